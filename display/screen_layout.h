// The monitors the display can stand on, the one the settings choose, the
// display's windows there (one on each for all), and the full-screen rule.
// Needs no window system.
#pragma once

#include "display/display_geometry.h"
#include "settings/settings.h"

struct MonitorArea {
    ScreenRect bounds;   // the whole monitor
    ScreenRect workArea; // the monitor less its taskbars
    bool primary;
};

// The monitors as the system lists them; more than this many are not looked at.
constexpr int MOST_MONITORS = 16;
struct ScreenLayout {
    MonitorArea monitors[MOST_MONITORS];
    int count;
};

// What the choice of monitor looks at when a text is shown.
struct Lookout {
    ScreenRect window; // the host's main window for Host, the window in front for Active
    int cursorX;       // the mouse pointer
    int cursorY;
};

// The window in front, as the rule for a full-screen program sees it.
struct FrontWindow {
    ScreenRect rect;
    bool hostsOwn;       // a window of the host's own process
    bool desktopOrShell; // the desktop, its wallpaper or the taskbar
};

// Whether window covers the whole of monitor: a window larger than it does
// too, one a pixel short does not.
bool coversMonitor(const ScreenRect& window, const ScreenRect& monitor);

// Whether front is a full-screen program of another process on monitor: the
// host's own windows show what the host's texts are about, and the desktop is
// no program.
bool isFullScreenProgram(const FrontWindow& front, const ScreenRect& monitor);

// The index in layout of the monitor that choice names for lookout: for Host
// and Active the one holding the largest part of lookout's window, for Cursor
// the one under the pointer; the primary for Primary and All and when none
// is found; -1 in an empty layout.
int chosenMonitor(const ScreenLayout& layout, MonitorChoice choice, const Lookout& lookout);

// The display's windows, one for each monitor it stands on at once.
struct DisplayPlaces {
    ScreenRect windows[MOST_MONITORS];
    int count;
};

// Where placement puts the display on layout: on every monitor's work area
// for All, in the layout's order; otherwise on the chosen monitor's; at the
// screen's 0,0 where it does not follow the screen, or when layout lists no
// monitor at all.
DisplayPlaces displayPlaces(const DisplayPlacement& placement, const ScreenLayout& layout,
                            const Lookout& lookout);
