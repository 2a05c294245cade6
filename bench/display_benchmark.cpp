// Times the real GLIMRA.dll in a host: beginPlugin, and each text from
// HOST_MSG_TEXT to the end of the paint of each of the display's windows,
// beside the floor: the least that any display of this kind costs here,
// measured in the same run, text by text in turn, so that machine noise falls
// on both alike. Then checks that a hidden display leaves no timer running
// and gets no wake-ups. Prints figures; run as
//   tarvex.exe --plugin PATH\GLIMRA.dll [--texts N] [--position WORD] [--monitor WORD]
// --position times the display at that GLIMRA.position, --monitor on that
// GLIMRA.monitor: a copy of the DLL is loaded from a temporary folder beside a
// settings file naming them, and the floor aligns its text as the display does
// there. The floor does not choose a monitor: that is the plug-in's own cost;
// it has a window on the monitor of each of the display's, two for
// GLIMRA.monitor all on two monitors.
#include "benchmark_floor.h"
#include "covering_windows.h"
#include "text_timing.h"

#include "display/screen_density.h"
#include "host/host.h"
#include "host/host_startup.h"
#include "host/plugin_loader.h"
#include "plugin/host_api.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A 127-byte text: the longest the display keeps whole.
std::string benchmarkText() {
    std::string text = "Glimra benchmark text ";
    while (text.size() < 127) {
        text += static_cast<char>('a' + (text.size() % 26));
    }
    return text;
}

// The display's windows: the host's first, then the others of its class on
// this thread, one on each other monitor for GLIMRA.monitor all.
struct DisplayWindows {
    HWND windows[MOST_FLOOR_WINDOWS];
    int count;
    char className[64];
};

BOOL CALLBACK addDisplayWindow(HWND window, LPARAM data) {
    auto& found = *reinterpret_cast<DisplayWindows*>(data);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (window != found.windows[0] && found.count < MOST_FLOOR_WINDOWS &&
        std::strcmp(className, found.className) == 0) {
        found.windows[found.count++] = window;
    }
    return TRUE;
}

DisplayWindows displayWindowsOf(HWND osd) {
    DisplayWindows found = {{osd}, 1, {}};
    GetClassNameA(osd, found.className, sizeof found.className);
    EnumThreadWindows(GetCurrentThreadId(), addDisplayWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

bool isDisplayWindow(const DisplayWindows& display, HWND window) {
    for (int i = 0; i < display.count; ++i) {
        if (display.windows[i] == window) {
            return true;
        }
    }
    return false;
}

bool anyVisible(const DisplayWindows& display) {
    for (int i = 0; i < display.count; ++i) {
        if (IsWindowVisible(display.windows[i])) {
            return true;
        }
    }
    return false;
}

// Counts the messages the hidden display's windows get while the host idles.
int idleMessagesTo(const DisplayWindows& display, DWORD milliseconds) {
    int count = 0;
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    while (GetTickCount64() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            count += isDisplayWindow(display, message.hwnd) ? 1 : 0;
            DispatchMessageA(&message);
        }
    }
    return count;
}

// Each window's place, as the host sees the screen.
void printPlaces(const char* what, const HWND* windows, int count) {
    std::printf("%s:", what);
    for (int i = 0; i < count; ++i) {
        RECT rect = {};
        GetWindowRect(windows[i], &rect);
        std::printf("%s %ld,%ld to %ld,%ld", i == 0 ? "" : ";", rect.left, rect.top, rect.right,
                    rect.bottom);
    }
    std::printf("\n");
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
    const double tick = millisecondsPerTick();

    const LONGLONG beginStart = now();
    if (plugin.begin(plugin.module) != 0) {
        std::fprintf(stderr, "beginPlugin refused to start\n");
        return 1;
    }
    std::printf("beginPlugin (settings, font, class, windows): %.3f ms\n",
                static_cast<double>(now() - beginStart) * tick);
    HWND osd = registeredWindow();
    pumpMessagesFor(300);
    std::printf("screen: %d dots per inch; the host sees %d; %d monitor(s)\n",
                nativeScreenDotsPerInch(), screenDotsPerInch(), GetSystemMetrics(SM_CMONITORS));
    const DisplayWindows display = displayWindowsOf(osd);
    const std::string place =
        "display at " +
        (position.empty() ? std::string("the screen's corner (no GLIMRA.position)") : position) +
        (monitor.empty() ? "" : " on monitor " + monitor) + ", " + std::to_string(display.count) +
        " window(s), as the host sees the screen";
    printPlaces(place.c_str(), display.windows, display.count);

    createFloor(GetModuleHandleA(nullptr), display.windows, display.count, alignmentAt(position));
    printPlaces("floor", floorDisplay.windows, floorDisplay.count);
    const Side pluginSide = {display.windows, display.count, HOST_MSG_TEXT};
    const Side floorSide = {floorDisplay.windows, floorDisplay.count, FLOOR_TEXT};
    const std::string text = benchmarkText();
    Timings pluginTimes;
    Timings floorTimes;
    // Text by text, in pairs whose order alternates: the slow texts come in
    // bursts of the machine's (Wine's own processes, the X server) lasting
    // some milliseconds, so a burst falls on both sides alike. Timed in
    // rounds of hundreds of texts, a burst fell on one side only and moved
    // the p99 ratio from 0.74 to 1.19 from run to run.
    timeInTurn(textCount, pluginSide, floorSide, text, {}, pluginTimes, floorTimes);
    printComparison("HOST_MSG_TEXT to end of paint (127 bytes)", pluginTimes,
                    "floor: the display's twin, same text", floorTimes);

    // Another topmost window raised over both before every text: each side
    // raises itself above it, as any display that stays on top must.
    HWND cover = createCover(GetModuleHandleA(nullptr), osd);
    Timings coveredPluginTimes;
    Timings coveredFloorTimes;
    const int coveredTexts = std::max(1, textCount / 10);
    timeInTurn(coveredTexts, pluginSide, floorSide, text, {cover, nullptr}, coveredPluginTimes,
               coveredFloorTimes);
    printComparison("another topmost window raised before each text: HOST_MSG_TEXT to end of paint",
                    coveredPluginTimes, "floor, raised above it as the display is",
                    coveredFloorTimes);
    DestroyWindow(cover);

    // Another program's window over the whole primary monitor, brought in
    // front before each text as a film in full screen that the user switches
    // back to: each side's front watch restacks it above the film, as any
    // display on top must there.
    CoveringProgram film = startFullScreenProgram(programsDirectory);
    if (!film.window) {
        std::fprintf(stderr, "other_program.exe in %s showed no window\n",
                     programsDirectory.c_str());
        return 1;
    }
    Timings fullScreenPluginTimes;
    Timings fullScreenFloorTimes;
    timeInTurn(coveredTexts, pluginSide, floorSide, text, {nullptr, &film}, fullScreenPluginTimes,
               fullScreenFloorTimes);
    endProgram(film);
    printComparison("another program in front over the whole screen: HOST_MSG_TEXT to end of paint",
                    fullScreenPluginTimes, "floor, restacked above it as the display is",
                    fullScreenFloorTimes);
    destroyFloor();

    // Let the hide timer fire as it would after the last text.
    SendMessageA(osd, WM_TIMER, HIDE_TIMER, 0);
    const bool timerLeft = KillTimer(osd, HIDE_TIMER) != FALSE;
    const int wakeUps = idleMessagesTo(display, 2000);
    std::printf(
        "hidden display: visible %s, hide timer left running %s, messages in 2 s idle: %d\n",
        anyVisible(display) ? "yes" : "no", timerLeft ? "yes" : "no", wakeUps);

    plugin.end(nullptr);
    unloadPlugin(plugin);
    removeCopy(copyFolder);
    return (timerLeft || wakeUps != 0) ? 1 : 0;
}
