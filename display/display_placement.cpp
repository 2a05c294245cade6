// The display's place read from the system's monitors, the host's window and
// the pointer, and its moves when they change.
#include "display/display_placement.h"

#include "display/display_geometry.h"
#include "display/screen_density.h"
#include "display/screen_layout.h"
#include "plugin/plugin.h"
#include "settings/settings.h"

namespace {

DisplayGeometry keptGeometry;
int keptOffset;
bool readsAtOwnDensity;
Lookout placedLookout;
ScreenRect placedRect;

ScreenRect toScreenRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// The primary's work area is where the system's and the monitor's agree: on
// two monitors Wine 8 leaves a work area that a program set out of the
// monitor's, and keeps the set one after the resolution changed. Windows
// keeps the two equal.
ScreenRect commonArea(const ScreenRect& system, const RECT& monitor) {
    const ScreenRect common = {system.left > monitor.left ? system.left : monitor.left,
                               system.top > monitor.top ? system.top : monitor.top,
                               system.right < monitor.right ? system.right : monitor.right,
                               system.bottom < monitor.bottom ? system.bottom : monitor.bottom};
    return common.left < common.right && common.top < common.bottom ? common
                                                                    : toScreenRect(monitor);
}

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC /*context*/, LPRECT /*clip*/, LPARAM data) {
    auto& layout = *reinterpret_cast<ScreenLayout*>(data);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (layout.count < MOST_MONITORS && GetMonitorInfoA(monitor, &info)) {
        const bool primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
        layout.monitors[layout.count++] = {toScreenRect(info.rcMonitor),
                                           primary ? commonArea(primaryWorkArea(), info.rcWork)
                                                   : toScreenRect(info.rcWork),
                                           primary};
    }
    return TRUE;
}

// Only what the choice looks at: each reading costs a text some time.
Lookout readLookout() {
    Lookout lookout = {};
    if (osdSettings.monitor == MonitorChoice::Host) {
        RECT host = {};
        GetWindowRect(hostWnd, &host);
        lookout.hostWindow = toScreenRect(host);
    } else if (osdSettings.monitor == MonitorChoice::Cursor) {
        POINT cursor = {};
        GetCursorPos(&cursor);
        lookout.cursorX = cursor.x;
        lookout.cursorY = cursor.y;
    }
    return lookout;
}

bool sameRect(const ScreenRect& a, const ScreenRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool sameLookout(const Lookout& a, const Lookout& b) {
    return sameRect(a.hostWindow, b.hostWindow) && a.cursorX == b.cursorX && a.cursorY == b.cursorY;
}

ScreenRect placeFor(const Lookout& lookout) {
    placedLookout = lookout;
    placedRect = displayPlace(keptGeometry, keptOffset, osdSettings, readScreenLayout(), lookout);
    return placedRect;
}

// Reads the screen as the display was made, and moves window only when its
// place changed: its order, its visibility and the keyboard stay as they are,
// and its text is drawn again there.
void moveWhenPlaceChanged(HWND window, bool onlyWhenLookoutMoved) {
    DPI_AWARENESS_CONTEXT hostAwareness = readsAtOwnDensity ? seeTheScreenAsItIs() : nullptr;
    const Lookout lookout = readLookout();
    const ScreenRect before = placedRect;
    if (!onlyWhenLookoutMoved || !sameLookout(lookout, placedLookout)) {
        const ScreenRect at = placeFor(lookout);
        if (!sameRect(at, before)) {
            SetWindowPos(window, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                         SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
            InvalidateRect(window, nullptr, TRUE);
        }
    }
    restoreDpiAwareness(hostAwareness);
}

} // namespace

// The primary's work area alone, should the system list no monitor.
ScreenLayout readScreenLayout() {
    ScreenLayout layout = {};
    EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&layout));
    if (layout.count == 0) {
        const ScreenRect area = primaryWorkArea();
        layout.monitors[0] = {area, area, true};
        layout.count = 1;
    }
    return layout;
}

void keepDisplaySize(const DisplayGeometry& geometry, int offset, bool drawnAtOwnDensity) {
    keptGeometry = geometry;
    keptOffset = offset;
    readsAtOwnDensity = drawnAtOwnDensity;
}

ScreenRect displayPlaceNow() {
    return placeFor(readLookout());
}

void placeDisplayAgain(HWND window) {
    if (followsTheScreen(osdSettings)) {
        moveWhenPlaceChanged(window, false);
    }
}

// The primary monitor changes only with the screen, which the system tells.
void followChosenMonitor(HWND window) {
    if (osdSettings.monitor != MonitorChoice::Primary) {
        moveWhenPlaceChanged(window, true);
    }
}
