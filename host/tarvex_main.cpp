// tarvex.exe: a small reference host. It loads a plug-in, starts it, sends it
// texts from the command line and standard input, and ends it again.
#include "host/host.h"
#include "host/host_functions.h"
#include "host/host_startup.h"
#include "host/line_reader.h"
#include "host/plugin_loader.h"
#include "host/screen_capture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int EXIT_REFUSED = 1;
constexpr int EXIT_USAGE = 2;
// The screenshot and the backdrop share this size, so a screenshot holds the backdrop's whole
// area.
constexpr int SCREENSHOT_WIDTH = 840;
constexpr int SCREENSHOT_HEIGHT = 160;
// How often, and how far apart, the screen is read until two reads agree.
constexpr int SETTLING_READS = 20;
// At most 19 pauses of 100 ms follow the first read, so settling waits about two seconds at the
// longest.
constexpr DWORD SETTLING_MILLISECONDS = 100;

struct HostOptions {
    std::string pluginPath;
    std::string hostPath; // what GetTarvexPath answers, when not this program's own
    // Used both after the plug-in starts and after each text; a hold of 0 ends the plug-in right
    // after the screenshot.
    DWORD pauseMilliseconds = 1500;
    DWORD holdMilliseconds = 0;
    bool readStandardInput = false;
    std::string screenshotPath;
    bool showBackdrop = false;
    COLORREF backdropColour = 0;
    std::vector<std::string> texts;
};

void printUsage() {
    std::puts("usage: tarvex.exe [--plugin PATH] [--pause MS] [--hold MS] [--stdin]\n"
              "                  [--host-path PATH] [--backdrop BBGGRR] [--screenshot FILE.bmp]\n"
              "                  [TEXT ...]\n"
              "Loads the plug-in (GLIMRA.dll beside tarvex.exe unless PATH is given),\n"
              "starts it, sends each TEXT and then each line of standard input with\n"
              "--pause milliseconds after each, saves a screenshot of the screen's\n"
              "top-left corner after the last text, once the screen has settled,\n"
              "waits --hold milliseconds and ends the plug-in. --backdrop lays a\n"
              "window of that colour (hex, blue first, as in the plug-in's\n"
              "settings) under the display.\n"
              "Exit status: 0 done, 1 the plug-in refused to start, 2 bad usage or\n"
              "no plug-in could be loaded.");
}

// Takes this executable's path up to and including its last backslash and appends GLIMRA.dll; with
// no backslash the bare name is left. The explicit terminator keeps a path cut off at MAX_PATH a
// valid string.
std::string pluginBesideHost() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    path[MAX_PATH - 1] = '\0';
    char* lastBackslash = std::strrchr(path, '\\');
    const std::string directory =
        lastBackslash ? std::string(path, lastBackslash + 1) : std::string();
    return directory + "GLIMRA.dll";
}

// Arguments are read in order, so a later --plugin overrides an earlier one. An option with no
// value after it falls through to the "--" prefix check and is bad usage. A number strtoul cannot
// read becomes 0, so "--pause abc" means no pause.
bool parseOptions(int argc, char** argv, HostOptions& options) {
    options.pluginPath = pluginBesideHost();
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--plugin" && hasValue) {
            options.pluginPath = argv[++i];
        } else if (argument == "--pause" && hasValue) {
            options.pauseMilliseconds = static_cast<DWORD>(std::strtoul(argv[++i], nullptr, 10));
        } else if (argument == "--hold" && hasValue) {
            options.holdMilliseconds = static_cast<DWORD>(std::strtoul(argv[++i], nullptr, 10));
        } else if (argument == "--host-path" && hasValue) {
            options.hostPath = argv[++i];
        } else if (argument == "--screenshot" && hasValue) {
            options.screenshotPath = argv[++i];
        } else if (argument == "--backdrop" && hasValue) {
            options.showBackdrop = true;
            // Read as hex, "0000FF" gives 0xFF, the low byte of a COLORREF, which is red.
            options.backdropColour = static_cast<COLORREF>(std::strtoul(argv[++i], nullptr, 16));
        } else if (argument == "--stdin") {
            options.readStandardInput = true;
        } else if (argument.rfind("--", 0) == 0) {
            return false;
        } else {
            options.texts.push_back(argument);
        }
    }
    return true;
}

// The count sendHostText returns is printed as the number of windows that showed the text;
// messages are then handled for the pause before the next text goes out.
void showText(const std::string& text, DWORD pauseMilliseconds) {
    std::printf("text: %s (%d window(s))\n", text.c_str(), sendHostText(text.c_str()));
    std::fflush(stdout);
    pumpMessagesFor(pauseMilliseconds);
}

// Command-line texts go first, then each standard-input line until readWholeLine reports no more.
void sendAllTexts(const HostOptions& options) {
    for (const std::string& text : options.texts) {
        showText(text, options.pauseMilliseconds);
    }
    if (!options.readStandardInput) {
        return;
    }
    std::string line;
    while (readWholeLine(stdin, line)) {
        showText(line, options.pauseMilliseconds);
    }
}

// The screen once it shows the windows' last paintings: read again, with
// messages handled between, until two reads agree. On a busy machine Wine has
// been read showing a window before its letters, black where they would
// stand, until the host handled its messages again.
ScreenImage captureSettledScreen() {
    ScreenImage shown = captureScreen(SCREENSHOT_WIDTH, SCREENSHOT_HEIGHT);
    for (int read = 1; read < SETTLING_READS; ++read) {
        pumpMessagesFor(SETTLING_MILLISECONDS);
        ScreenImage again = captureScreen(SCREENSHOT_WIDTH, SCREENSHOT_HEIGHT);
        // Whole pixel buffers are compared; if no two reads ever agree, the last of the 20 is
        // returned.
        if (again.pixels == shown.pixels) {
            break;
        }
        // The newest read becomes the one the next read is compared with.
        shown = std::move(again);
    }
    return shown;
}

void saveScreenshot(const std::string& path) {
    const bool saved = saveBitmap(captureSettledScreen(), path.c_str());
    std::printf(saved ? "screenshot: %s\n" : "screenshot: cannot write %s\n", path.c_str());
}

} // namespace

int main(int argc, char** argv) {
    HostOptions options;
    if (!parseOptions(argc, argv, options)) {
        printUsage();
        return EXIT_USAGE;
    }
    LoadedPlugin plugin;
    if (!startHost(options.pluginPath.c_str(), plugin)) {
        std::fprintf(stderr, "tarvex: cannot load a plug-in from %s\n", options.pluginPath.c_str());
        return EXIT_USAGE;
    }
    // Assigned after startHost, so a given --host-path replaces whatever hostAnswers held; an
    // empty one leaves it as it was.
    if (!options.hostPath.empty()) {
        hostAnswers.hostPath = options.hostPath;
    }
    // Made before the plug-in starts, so it already stands when the first text shows.
    if (options.showBackdrop) {
        createBackdrop(GetModuleHandleA(nullptr), options.backdropColour, SCREENSHOT_WIDTH,
                       SCREENSHOT_HEIGHT);
    }
    // Fields 1 to 6 are asked for before the plug-in is started.
    for (int field = 1; field <= 6; ++field) {
        std::printf("pluginInfo(%d): %s\n", field, plugin.info(field));
    }
    // Any nonzero answer is a refusal; the plug-in is still ended and unloaded before exit status
    // 1.
    if (plugin.begin(plugin.module) != 0) {
        std::puts("beginPlugin: the plug-in refused to start");
        plugin.end(nullptr);
        unloadPlugin(plugin);
        return EXIT_REFUSED;
    }
    std::puts("beginPlugin: started");
    std::fflush(stdout);
    // A pause after starting, before the first text, as after every text.
    pumpMessagesFor(options.pauseMilliseconds);

    sendAllTexts(options);
    if (!options.screenshotPath.empty()) {
        saveScreenshot(options.screenshotPath);
    }
    pumpMessagesFor(options.holdMilliseconds);

    // Ending, unloading and destroying the host window follow in this order, the plug-in ended
    // with the same null argument as on refusal.
    plugin.end(nullptr);
    unloadPlugin(plugin);
    destroyHostWindow();
    std::puts("endPlugin: done");
    return 0;
}
