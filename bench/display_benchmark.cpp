// Times the real GLIMRA.dll in a host: beginPlugin, and each text from
// HOST_MSG_TEXT to the end of its paint, beside the floor: the least that
// any display of this kind costs here, measured in the same run, text by
// text in turn, so that machine noise falls on both alike. Then checks
// that a hidden display leaves no timer running and gets no wake-ups. Prints
// figures; run as
//   tarvex.exe --plugin PATH\GLIMRA.dll [--texts N] [--position WORD] [--monitor WORD]
// --position times the display at that GLIMRA.position, --monitor on that
// GLIMRA.monitor: a copy of the DLL is loaded from a temporary folder beside a
// settings file naming them, and the floor aligns its text as the display does
// there. The floor does not choose a monitor: that is the plug-in's own cost.
#include "benchmark_floor.h"
#include "covering_windows.h"

#include "display/screen_density.h"
#include "host/host.h"
#include "host/host_startup.h"
#include "host/plugin_loader.h"
#include "plugin/host_api.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double secondsPerTick() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1.0 / static_cast<double>(frequency.QuadPart);
}

LONGLONG now() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

// A 127-byte text: the longest the display keeps whole.
std::string benchmarkText() {
    std::string text = "Glimra benchmark text ";
    while (text.size() < 127) {
        text += static_cast<char>('a' + (text.size() % 26));
    }
    return text;
}

double percentile(std::vector<double> milliseconds, double share) {
    std::sort(milliseconds.begin(), milliseconds.end());
    return milliseconds[static_cast<size_t>(share * static_cast<double>(milliseconds.size() - 1))];
}

void printPercentiles(const char* what, const std::vector<double>& milliseconds) {
    std::printf("%s over %zu texts: median %.3f ms, p99 %.3f ms, max %.3f ms\n", what,
                milliseconds.size(), percentile(milliseconds, 0.5), percentile(milliseconds, 0.99),
                percentile(milliseconds, 1.0));
}

// Each side's time per text, and that time split into the message and the
// paint, to see where a difference comes from.
struct Timings {
    std::vector<double> perText;
    std::vector<double> message;
    std::vector<double> paint;
};

// One text to a window by message, to the end of its paint, in milliseconds.
void timeOneText(Timings& timings, HWND window, UINT message, const std::string& text,
                 double tick) {
    pumpMessagesFor(0); // the host's loop runs between texts, untimed
    const LONGLONG start = now();
    SendMessageA(window, message, 0, reinterpret_cast<LPARAM>(text.c_str()));
    const LONGLONG handled = now();
    UpdateWindow(window);
    const LONGLONG painted = now();
    timings.perText.push_back(static_cast<double>(painted - start) * tick);
    timings.message.push_back(static_cast<double>(handled - start) * tick);
    timings.paint.push_back(static_cast<double>(painted - handled) * tick);
}

void printTimings(const char* what, const Timings& timings) {
    printPercentiles(what, timings.perText);
    printPercentiles("  of which the message itself", timings.message);
    printPercentiles("  of which the paint", timings.paint);
}

// The common case: no window above the side about to be timed. Both sides
// stay on top, and the one timed last stands above the other: left so, each
// would find the other above it at every change of side and raise itself, at
// half its texts.
void putAtTop(HWND window) {
    if (GetTopWindow(nullptr) != window) {
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// What comes over both sides before each text of a round, untimed: nothing
// (the side to be timed is put at the very top), another topmost window
// raised above everything, or another program's full-screen window brought
// in front.
struct Covering {
    HWND cover;
    const CoveringProgram* program;
};

// Times both sides text by text in turn, in pairs whose order alternates.
void timeInTurn(int textCount, HWND osd, const std::string& text, double tick,
                const Covering& covering, Timings& pluginTimes, Timings& floorTimes) {
    for (int pair = 0; pair < textCount; ++pair) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool pluginsTurn = (pair + turn) % 2 == 0;
            HWND window = pluginsTurn ? osd : floorDisplay.window;
            if (covering.cover) {
                raiseAbove(covering.cover);
            } else if (covering.program) {
                bringInFront(*covering.program);
            } else {
                putAtTop(window);
            }
            if (pluginsTurn) {
                timeOneText(pluginTimes, osd, HOST_MSG_TEXT, text, tick);
            } else {
                timeOneText(floorTimes, window, FLOOR_TEXT, text, tick);
            }
        }
    }
}

void printRatios(const Timings& pluginTimes, const Timings& floorTimes) {
    std::printf("plug-in / floor, text by text: median %.2f, p99 %.2f\n",
                percentile(pluginTimes.perText, 0.5) / percentile(floorTimes.perText, 0.5),
                percentile(pluginTimes.perText, 0.99) / percentile(floorTimes.perText, 0.99));
}

// Counts the messages the hidden display gets while the host idles.
int idleMessagesTo(HWND osd, DWORD milliseconds) {
    int count = 0;
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    while (GetTickCount64() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            count += message.hwnd == osd ? 1 : 0;
            DispatchMessageA(&message);
        }
    }
    return count;
}

// A folder of its own holding a copy of the DLL at pluginPath and a settings
// file "glimrarc" of those settings; the copy's path, or "" when it cannot be
// made. The built DLL's folder is left as it is.
std::string copyBesideSettings(const char* pluginPath, const std::string& settings,
                               std::string& folder) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    folder = std::string(temp) + "glimra-bench-" + std::to_string(GetCurrentProcessId()) + "\\";
    std::string copy = folder + "GLIMRA.dll";
    if (!CreateDirectoryA(folder.c_str(), nullptr) || !CopyFileA(pluginPath, copy.c_str(), TRUE)) {
        return "";
    }
    std::FILE* file = std::fopen((folder + "glimrarc").c_str(), "wb");
    if (!file) {
        return "";
    }
    std::fwrite(settings.data(), 1, settings.size(), file);
    std::fclose(file);
    return copy;
}

// Nothing when there is no copy: the names alone would be the current folder's files.
void removeCopy(const std::string& folder) {
    if (folder.empty()) {
        return;
    }
    DeleteFileA((folder + "GLIMRA.dll").c_str());
    DeleteFileA((folder + "glimrarc").c_str());
    RemoveDirectoryA(folder.c_str());
}

} // namespace

int main(int argc, char** argv) {
    const int textCount = std::max(1, std::atoi(optionValue(argc, argv, "--texts", "10000")));
    const char* pluginPath = optionValue(argc, argv, "--plugin", nullptr);
    const std::string position = optionValue(argc, argv, "--position", "");
    const std::string monitor = optionValue(argc, argv, "--monitor", "");
    const std::string settings = (position.empty() ? "" : "GLIMRA.position " + position + "\n") +
                                 (monitor.empty() ? "" : "GLIMRA.monitor " + monitor + "\n");
    // other_program.exe is built beside the DLL.
    const std::string built = pluginPath ? pluginPath : "";
    const std::string programsDirectory = built.substr(0, built.find_last_of("\\/") + 1);
    std::string copyFolder;
    std::string copiedPlugin;
    if (pluginPath && !settings.empty()) {
        copiedPlugin = copyBesideSettings(pluginPath, settings, copyFolder);
        if (copiedPlugin.empty()) {
            std::fprintf(stderr, "cannot copy %s beside a settings file in %s\n", pluginPath,
                         copyFolder.c_str());
            removeCopy(copyFolder);
            return 2;
        }
        pluginPath = copiedPlugin.c_str();
    }
    LoadedPlugin plugin;
    if (!startHost(pluginPath, plugin)) {
        std::fprintf(stderr,
                     "usage: tarvex.exe --plugin PATH\\GLIMRA.dll [--texts N] [--position WORD] "
                     "[--monitor WORD]\n");
        removeCopy(copyFolder);
        return 2;
    }
    const double tick = secondsPerTick() * 1000.0;

    const LONGLONG beginStart = now();
    if (plugin.begin(plugin.module) != 0) {
        std::fprintf(stderr, "beginPlugin refused to start\n");
        return 1;
    }
    std::printf("beginPlugin (settings, font, class, window): %.3f ms\n",
                static_cast<double>(now() - beginStart) * tick);
    HWND osd = registeredWindow();
    pumpMessagesFor(300);
    std::printf("screen: %d dots per inch; the host sees %d\n", nativeScreenDotsPerInch(),
                screenDotsPerInch());
    RECT osdRect = {};
    GetWindowRect(osd, &osdRect);
    std::printf("display at %s%s%s: %ld,%ld to %ld,%ld as the host sees the screen\n",
                position.empty() ? "the screen's corner (no GLIMRA.position)" : position.c_str(),
                monitor.empty() ? "" : " on monitor ", monitor.c_str(), osdRect.left, osdRect.top,
                osdRect.right, osdRect.bottom);

    createFloor(GetModuleHandleA(nullptr), osd, alignmentAt(position));
    const std::string text = benchmarkText();
    Timings pluginTimes;
    Timings floorTimes;
    // Text by text, in pairs whose order alternates: the slow texts come in
    // bursts of the machine's (Wine's own processes, the X server) lasting
    // some milliseconds, so a burst falls on both sides alike. Timed in
    // rounds of hundreds of texts, a burst fell on one side only and moved
    // the p99 ratio from 0.74 to 1.19 from run to run.
    timeInTurn(textCount, osd, text, tick, {}, pluginTimes, floorTimes);
    printTimings("HOST_MSG_TEXT to end of paint (127 bytes)", pluginTimes);
    printTimings("floor: the display's twin, same text", floorTimes);
    printRatios(pluginTimes, floorTimes);

    // Another topmost window raised over both before every text: each side
    // raises itself above it, as any display that stays on top must.
    HWND cover = createCover(GetModuleHandleA(nullptr), osd);
    Timings coveredPluginTimes;
    Timings coveredFloorTimes;
    const int coveredTexts = std::max(1, textCount / 10);
    timeInTurn(coveredTexts, osd, text, tick, {cover, nullptr}, coveredPluginTimes,
               coveredFloorTimes);
    printTimings("another topmost window raised before each text: HOST_MSG_TEXT to end of paint",
                 coveredPluginTimes);
    printTimings("floor, raised above it as the display is", coveredFloorTimes);
    printRatios(coveredPluginTimes, coveredFloorTimes);
    DestroyWindow(cover);

    // Another program's window over the whole screen, brought in front before
    // each text as a film in full screen that the user switches back to: each
    // side's front watch restacks it above the film, as any display on top
    // must there.
    CoveringProgram film = startFullScreenProgram(programsDirectory);
    if (!film.window) {
        std::fprintf(stderr, "other_program.exe in %s showed no window\n",
                     programsDirectory.c_str());
        return 1;
    }
    Timings fullScreenPluginTimes;
    Timings fullScreenFloorTimes;
    timeInTurn(coveredTexts, osd, text, tick, {nullptr, &film}, fullScreenPluginTimes,
               fullScreenFloorTimes);
    endProgram(film);
    printTimings("another program in front over the whole screen: HOST_MSG_TEXT to end of paint",
                 fullScreenPluginTimes);
    printTimings("floor, restacked above it as the display is", fullScreenFloorTimes);
    printRatios(fullScreenPluginTimes, fullScreenFloorTimes);
    DestroyWindow(floorDisplay.window);
    DeleteObject(floorDisplay.font);

    // Let the hide timer fire as it would after the last text.
    SendMessageA(osd, WM_TIMER, HIDE_TIMER, 0);
    const bool timerLeft = KillTimer(osd, HIDE_TIMER) != FALSE;
    const int wakeUps = idleMessagesTo(osd, 2000);
    std::printf(
        "hidden display: visible %s, hide timer left running %s, messages in 2 s idle: %d\n",
        IsWindowVisible(osd) ? "yes" : "no", timerLeft ? "yes" : "no", wakeUps);

    plugin.end(nullptr);
    unloadPlugin(plugin);
    removeCopy(copyFolder);
    return (timerLeft || wakeUps != 0) ? 1 : 0;
}
