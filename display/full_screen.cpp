// The window in front as the full-screen rule reads it, the system's own
// word on full-screen programs, and the raise above one.
#include "display/full_screen.h"

#include "display/display.h"
#include "display/display_geometry.h"
#include "display/screen_layout.h"
#include "plugin/plugin.h"

#include <cstring>

namespace {

// A window that comes in front over the showing display goes below it again
// within a tenth of a second.
constexpr UINT FRONT_WATCH_MILLISECONDS = 100;

// SHQueryUserNotificationState's QUNS_RUNNING_D3D_FULL_SCREEN and QUNS_PRESENTATION_MODE.
constexpr int D3D_FULL_SCREEN = 3;
constexpr int PRESENTATION_MODE = 4;

ScreenRect toScreenRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// The desktop and its wallpaper cover the monitor; the taskbar never does.
bool isDesktopOrShell(HWND front) {
    char className[9] = {}; // one more than "WorkerW" needs: a longer name differs
    return front == GetDesktopWindow() || front == GetShellWindow() ||
           (GetClassNameA(front, className, sizeof className) &&
            std::strcmp(className, "WorkerW") == 0);
}

// False when no window is in front.
bool readFrontWindow(FrontWindow& front) {
    HWND window = GetForegroundWindow();
    RECT rect = {};
    if (!window || !GetWindowRect(window, &rect)) {
        return false;
    }
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    front = {toScreenRect(rect), process == GetCurrentProcessId(), isDesktopOrShell(window)};
    return true;
}

ScreenRect monitorBoundsOf(HWND window) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info);
    return toScreenRect(info.rcMonitor);
}

// Vista on. Looked up only where the host has shell32 loaded already: the
// plug-in loads nothing into the host for it.
bool systemSaysAFullScreenProgramRuns() {
    HMODULE shell = GetModuleHandleA("shell32.dll");
    using Query = HRESULT(WINAPI*)(int*);
    const auto query = shell ? reinterpret_cast<Query>(reinterpret_cast<void (*)()>(
                                   GetProcAddress(shell, "SHQueryUserNotificationState")))
                             : nullptr;
    int state = 0;
    return query && SUCCEEDED(query(&state)) &&
           (state == D3D_FULL_SCREEN || state == PRESENTATION_MODE);
}

// Wine keeps a topmost window that is merely raised again beneath a window
// that came in front after it, but restacks one that stops being topmost and
// becomes topmost again. Neither activates it.
void raiseAboveFullScreen(HWND window) {
    constexpr UINT inPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, inPlace);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, inPlace);
}

// The window in front at the last look while the display shows, and whether
// the display looks at all: only while it shows can a window that comes in
// front cover it unbeknown to the system's order.
HWND frontAtLastLook;
bool watching;

} // namespace

void watchTheFront(HWND window) {
    if (!watching) {
        watching = true;
        SetTimer(window, OSD_FRONT_WATCH_TIMER, FRONT_WATCH_MILLISECONDS, nullptr);
    }
}

void stopWatchingTheFront(HWND window) {
    if (watching) {
        KillTimer(window, OSD_FRONT_WATCH_TIMER);
    }
    watching = false;
    frontAtLastLook = nullptr;
}

// Only a window new in front since the last look may have been raised over
// the display; the taskbar or a window that leaves part of the monitor free
// has not covered it.
void lookAtTheFront(const OsdWindow& record) {
    if (!watching) {
        return; // a stray timer message while the display is hidden
    }
    HWND front = GetForegroundWindow();
    if (front == frontAtLastLook) {
        return;
    }
    frontAtLastLook = front;
    FrontWindow seen = {};
    if (!readFrontWindow(seen) || seen.desktopOrShell) {
        return;
    }
    for (int i = 0; HWND window = displayWindowAt(record, i); ++i) {
        if (coversMonitor(seen.rect, monitorBoundsOf(window))) {
            raiseAboveFullScreen(window);
        }
    }
}

bool fullScreenProgramInFrontOf(HWND window) {
    FrontWindow front = {};
    return (readFrontWindow(front) && isFullScreenProgram(front, monitorBoundsOf(window))) ||
           systemSaysAFullScreenProgramRuns();
}
