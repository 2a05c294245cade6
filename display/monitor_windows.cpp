// The display's windows on the monitors: made, moved, shown and hidden
// together, one on each monitor for GLIMRA.monitor all.
#include "display/monitor_windows.h"

#include "display/display.h"
#include "display/display_geometry.h"
#include "display/display_placement.h"
#include "display/screen_density.h"
#include "display/screen_layout.h"
#include "plugin/plugin.h"

#include <cstring>

namespace {

static_assert(MOST_DISPLAY_WINDOWS == MOST_MONITORS, "a window for each monitor looked at");

// Where each window was put last, and whether the screen is read as the
// display was made.
DisplayPlaces placed;
bool readsAtOwnDensity;

HWND& windowSlot(OsdWindow& record, int index) {
    return index == 0 ? record.hwnd : record.otherWindows[index - 1];
}

// served: the record, for the host's window; null for the others, which the
// window procedure then neither registers with the host nor takes a record
// from. Every pure black pixel of a window becomes see-through.
HWND makeWindowAt(const OsdWindow& record, const ScreenRect& at, OsdWindow* served) {
    HWND window = CreateWindowExA(OSD_EX_STYLE, OSD_CLASS_NAME, nullptr, OSD_STYLE, at.left, at.top,
                                  at.right - at.left, at.bottom - at.top, GetDesktopWindow(),
                                  nullptr, record.instance, served);
    pSetLayeredWindowAttributes(window, RGB(0, 0, 0), 0, LWA_COLORKEY);
    return window;
}

bool isDisplayWindow(const OsdWindow& record, HWND window) {
    for (int i = 0; HWND own = displayWindowAt(record, i); ++i) {
        if (own == window) {
            return true;
        }
    }
    return false;
}

// Whether a visible window stands before window in the system's order: a
// full-screen player that keeps itself on top, a taskbar moved to the top,
// another program's overlay. Hidden windows there cover nothing, nor do the
// display's windows on other monitors. Usually window is the top window
// itself, and one question to the system tells.
bool anotherWindowIsAbove(const OsdWindow& record, HWND window) {
    for (HWND above = GetTopWindow(nullptr); above && above != window;
         above = GetWindow(above, GW_HWNDNEXT)) {
        if (IsWindowVisible(above) && !isDisplayWindow(record, above)) {
            return true;
        }
    }
    return false;
}

// Windows past places.count go; the first stays whatever happens.
void putWindowsAt(OsdWindow& record, const DisplayPlaces& places) {
    const bool showing = IsWindowVisible(record.hwnd) != FALSE;
    for (int i = 0; i < MOST_DISPLAY_WINDOWS; ++i) {
        HWND& window = windowSlot(record, i);
        const ScreenRect& at = places.windows[i];
        if (i >= places.count) {
            if (i > 0 && window) {
                DestroyWindow(window);
                window = nullptr;
            }
        } else if (!window) {
            window = makeWindowAt(record, at, nullptr);
            if (showing) {
                showOnTop(record, window);
            }
        } else if (std::memcmp(&at, &placed.windows[i], sizeof at) != 0) {
            SetWindowPos(window, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                         SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
            InvalidateRect(window, nullptr, TRUE);
        }
    }
    placed = places;
}

} // namespace

bool makeDisplayWindows(OsdWindow& record, bool atOwnDensity) {
    readsAtOwnDensity = atOwnDensity;
    readDisplayPlaces(placed, false);
    record.hwnd = makeWindowAt(record, placed.windows[0], &record);
    if (record.hwnd) {
        putWindowsAt(record, placed);
    }
    return record.hwnd != nullptr;
}

void placeDisplayWindows(OsdWindow& record, bool onlyWhenChooserMoved) {
    DPI_AWARENESS_CONTEXT hostAwareness = readsAtOwnDensity ? seeTheScreenAsItIs() : nullptr;
    DisplayPlaces places = {};
    if (readDisplayPlaces(places, onlyWhenChooserMoved)) {
        putWindowsAt(record, places);
    }
    restoreDpiAwareness(hostAwareness);
}

// Raised only when another window stands above it: a raise restacks the
// window under Wine on every call and made a text cost three times as much.
void showOnTop(const OsdWindow& record, HWND window) {
    if (anotherWindowIsAbove(record, window)) {
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else {
        ShowWindow(window, SW_SHOWNOACTIVATE); // in place, already at the very top
    }
}

void hideDisplayWindows(const OsdWindow& record) {
    for (int i = 0; HWND window = displayWindowAt(record, i); ++i) {
        ShowWindow(window, SW_HIDE);
    }
}

void destroyDisplayWindows(OsdWindow& record) {
    for (int i = 0; i < MOST_DISPLAY_WINDOWS; ++i) {
        HWND& window = windowSlot(record, i);
        DestroyWindow(window);
        window = nullptr;
    }
}
