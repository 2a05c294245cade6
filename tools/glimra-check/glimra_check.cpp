// glimra-check: shows how the Glimra plug-in will read a settings file, and
// warns about each line that is probably a mistake; given directories, also
// checks that GLIMRA.dll there is this plug-in, built for the host beside it.
// On Windows, --show then shows a text with those settings as the plug-in would.
//
//   glimra-check FILE         reads that file
//   glimra-check DIR [DIR]    checks the plug-in's directory, then the host's
//   glimra-check --show [--text TEXT] [--screenshot FILE.bmp] [FILE | DIR [DIR]]
//   glimra-check --help
//
// Exit status: 1 any warning; otherwise 2 no settings file found or not
// readable, no preview, or a command line it does not take; otherwise 0.
#include "checker_host.h"
#include "installation_check.h"
#include "plugin/host_api.h"
#include "preview.h"
#include "settings_lint.h"
#include "settings_report.h"

#include "display/display_geometry.h"
#include "host/line_reader.h"
#include "settings/settings.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int EXIT_CLEAN = 0;
constexpr int EXIT_WARNINGS = 1;
constexpr int EXIT_NO_FILE = 2;
constexpr int LINE_BUFFER_SIZE = 1 << 16;
constexpr const char* SAMPLE_TEXT = "Glimra preview";
// The names the plug-in reads, and what Notepad saves them as when it hides
// the ".txt" it adds.
constexpr std::array<const char*, 2> SETTINGS_FILE_NAMES = {"glimrarc", "glimra.rc"};
constexpr const char* NOTEPAD_EXTENSION = ".txt";

struct CheckerOptions {
    bool help = false;
    bool show = false;
    PreviewRequest preview = {SAMPLE_TEXT, ""};
    bool previewOptionGiven = false; // --text or --screenshot
    std::vector<std::string> places; // a file, or the plug-in's and the host's directories
};

// Finds the file as the plug-in would; "" when there is none.
std::string findAsThePluginWould(const std::string& pluginDirectory,
                                 const std::string& hostDirectory) {
    setSearchDirectories(pluginDirectory, hostDirectory);
    char path[HOST_PATH_SIZE] = {};
    return findSettingsFile(nullptr, path) ? nativeSettingsPath(path) : std::string();
}

// Lints each line as the host would hand it to the plug-in.
bool lintFile(const std::string& path, SettingsLint& lint) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    std::vector<char> line(LINE_BUFFER_SIZE);
    long length = 0;
    for (int number = 1; readLine(file, line.data(), LINE_BUFFER_SIZE, &length); ++number) {
        const size_t kept = static_cast<size_t>(std::min<long>(length, LINE_BUFFER_SIZE - 1));
        const bool hasNul = std::memchr(line.data(), '\0', kept) != nullptr;
        line[std::min<size_t>(kept, HOST_LINE_SIZE - 1)] = '\0';
        lintSettingsLine(lint, number, line.data(), length, hasNul);
    }
    std::fclose(file);
    return true;
}

// Asked for, the usage goes to standard output; after a wrong command line, to errors.
int usage(std::FILE* out, int status) {
    std::fprintf(out, "usage: glimra-check FILE\n"
                      "       glimra-check PLUGIN_DIR [HOST_DIR]\n"
                      "       glimra-check --show [--text TEXT] [--screenshot FILE.bmp] [FILE | "
                      "PLUGIN_DIR [HOST_DIR]]\n"
                      "       glimra-check --help\n"
                      "Shows how the Glimra plug-in reads its settings file and warns about\n"
                      "lines that are probably mistakes. Given directories, also checks that\n"
                      "GLIMRA.dll there is Glimra, built for the tarvex.exe beside it: run it\n"
                      "on the release's x86 folder and the host's before installing, and it\n"
                      "says which DLL the host needs.\n"
                      "--show (Windows only) then shows TEXT, or a sample, on the screen with\n"
                      "those settings exactly as the plug-in would, until it hides; the current\n"
                      "directory is searched when none is given. --screenshot saves the display\n"
                      "and the screen 40 pixels around it, wherever it stands (with monitor all,\n"
                      "its first window), once the text is painted.\n"
                      "Exit status: 0 all well; 1 any warning; otherwise 2 when no settings\n"
                      "file was found or it could not be read, the preview could not be shown,\n"
                      "or the command line was wrong.\n");
    return status;
}

bool parseOptions(int argc, char** argv, CheckerOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--help" || argument == "-h" || argument == "/?") {
            options.help = true;
            return true;
        }
        if (argument == "--show") {
            options.show = true;
        } else if (argument == "--text" && hasValue) {
            options.preview.text = argv[++i];
            options.previewOptionGiven = true;
        } else if (argument == "--screenshot" && hasValue) {
            options.preview.screenshotPath = argv[++i];
            options.previewOptionGiven = true;
        } else if (argument[0] == '-') {
            return false;
        } else {
            options.places.push_back(argument);
        }
    }
    if (options.show && options.places.empty()) {
        options.places.emplace_back(".");
    }
    const size_t count = options.places.size();
    return count >= 1 && (count == 1 || (count == 2 && isDirectory(options.places[0]))) &&
           (options.show || !options.previewOptionGiven);
}

// Prints what is found of the DLL and the host; tells whether any of it is a warning.
bool printInstallation(const std::string& pluginDirectory, const std::string& hostDirectory) {
    bool warned = false;
    for (const InstallationFinding& finding : checkInstallation(pluginDirectory, hostDirectory)) {
        std::printf("%s%s\n", finding.isWarning ? "warning: " : "", finding.text.c_str());
        warned = warned || finding.isWarning;
    }
    return warned;
}

// Warns of a settings file saved with ".txt" in a directory the plug-in searches.
bool printMisnamedFiles(const std::string& directory) {
    bool warned = false;
    for (const char* name : SETTINGS_FILE_NAMES) {
        const std::string path =
            pathIgnoringCase(directory, (name + std::string(NOTEPAD_EXTENSION)).c_str());
        if (!path.empty()) {
            std::printf("warning: %s is not read: the plug-in reads only a file named glimrarc or "
                        "glimra.rc, without %s: rename it %s\n",
                        path.c_str(), NOTEPAD_EXTENSION, name);
            warned = true;
        }
    }
    return warned;
}

// Prints what is found in the plug-in's directory and then the host's, as the
// plug-in searches them: the DLL, the host, and settings files named as
// Notepad saves them. Gives the settings file the plug-in would read, or "".
std::string searchDirectories(const std::string& pluginDirectory, const std::string& hostDirectory,
                              bool& warned) {
    warned = printInstallation(pluginDirectory, hostDirectory);
    const bool besidePlugin = !findAsThePluginWould(pluginDirectory, pluginDirectory).empty();
    warned = printMisnamedFiles(pluginDirectory) || warned;
    // The plug-in looks beside the host only when it found no file beside itself.
    if (!besidePlugin && hostDirectory != pluginDirectory) {
        warned = printMisnamedFiles(hostDirectory) || warned;
    }
    return findAsThePluginWould(pluginDirectory, hostDirectory);
}

// Prints the report of the places given; settings gets what the plug-in would read.
int checkSettings(const std::vector<std::string>& places, OsdSettings& settings) {
    const CheckedScreen screen = checkedScreen();
    settings = DEFAULT_SETTINGS;
    std::string path;
    bool foldersWarned = false;
    if (isDirectory(places[0])) {
        const std::string& pluginDirectory = places[0];
        const std::string& hostDirectory = places.back();
        path = searchDirectories(pluginDirectory, hostDirectory, foldersWarned);
        if (path.empty()) {
            std::printf("no settings file (glimrarc or glimra.rc) in %s%s%s: the defaults stand\n",
                        pluginDirectory.c_str(), places.size() == 2 ? " or " : "",
                        places.size() == 2 ? hostDirectory.c_str() : "");
            printSettings(DEFAULT_SETTINGS, SettingsLint{}, screen);
            return foldersWarned ? EXIT_WARNINGS : EXIT_NO_FILE;
        }
    } else {
        path = places[0];
    }

    SettingsLint lint;
    if (!lintFile(path, lint)) {
        std::fprintf(stderr, "glimra-check: cannot read %s: %s\n", path.c_str(),
                     std::strerror(errno));
        return foldersWarned ? EXIT_WARNINGS : EXIT_NO_FILE;
    }
    readSettingsFile(path.c_str(), settings); // the plug-in's own reading
    lintDisplayEffects(
        lint, settings,
        displayGeometry(screen.dotsPerInch, screen.hostDotsPerInch, settings.fontHeight)
            .fontPixels);

    std::printf("settings file: %s\n", path.c_str());
    for (const LineWarning& warning : lint.warnings) {
        if (warning.lineNumber == 0) {
            std::printf("warning: %s\n", warning.message.c_str());
        } else {
            std::printf("line %d: warning: %s\n", warning.lineNumber, warning.message.c_str());
        }
    }
    printSettings(settings, lint, screen);
    return lint.warnings.empty() && !foldersWarned ? EXIT_CLEAN : EXIT_WARNINGS;
}

} // namespace

int main(int argc, char** argv) {
    CheckerOptions options;
    if (!parseOptions(argc, argv, options)) {
        return usage(stderr, EXIT_NO_FILE);
    }
    if (options.help) {
        return usage(stdout, EXIT_CLEAN);
    }
    if (options.show && !previewSupported()) {
        std::fprintf(stderr, "glimra-check: --show needs Windows: run glimra-check.exe there\n");
        return EXIT_NO_FILE;
    }
    OsdSettings settings = DEFAULT_SETTINGS;
    const int status = checkSettings(options.places, settings);
    std::fflush(stdout);
    if (!options.show || runPreview(settings, options.preview)) {
        return status;
    }
    return status == EXIT_WARNINGS ? status : EXIT_NO_FILE;
}
