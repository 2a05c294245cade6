// Where the display's windows belong: the system's monitors, what chooses
// among them, and the placement kept from the settings.
#include "display/display_placement.h"

#include "display/display_geometry.h"
#include "display/screen_density.h"
#include "display/screen_layout.h"
#include "plugin/plugin.h"
#include "settings/settings.h"

#include <windows.h>

#include <cstring>

namespace {

DisplayPlacement keptPlacement;
Lookout lookoutAtLastReading;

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

// Only what the choice looks at: each reading costs a text some time. No
// window in front leaves an empty one, which stands on no monitor.
Lookout readLookout() {
    Lookout lookout = {};
    const MonitorChoice choice = keptPlacement.monitor;
    if (choice == MonitorChoice::Host || choice == MonitorChoice::Active) {
        RECT window = {};
        GetWindowRect(choice == MonitorChoice::Host ? hostWnd : GetForegroundWindow(), &window);
        lookout.window = toScreenRect(window);
    } else if (choice == MonitorChoice::Cursor) {
        POINT cursor = {};
        GetCursorPos(&cursor);
        lookout.cursorX = cursor.x;
        lookout.cursorY = cursor.y;
    }
    return lookout;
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

void keepPlacement(const DisplayPlacement& placement) {
    keptPlacement = placement;
}

bool readDisplayPlaces(DisplayPlaces& places, bool onlyWhenChooserMoved) {
    const Lookout lookout = readLookout();
    if (onlyWhenChooserMoved && std::memcmp(&lookout, &lookoutAtLastReading, sizeof lookout) == 0) {
        return false;
    }
    lookoutAtLastReading = lookout;
    places = displayPlaces(keptPlacement, readScreenLayout(), lookout);
    return true;
}
