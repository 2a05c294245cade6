// Choosing the display's monitor from the list the system gives, its places
// there, and whether a full-screen program stands in front on it.
#include "display/screen_layout.h"

#include "display/display_geometry.h"
#include "settings/settings.h"

#include <cstdint>

namespace {

// The length two spans share, up to 65535 pixels, more than any monitor has:
// the product of two fits 32 bits.
uint32_t sharedLength(int start1, int end1, int start2, int end2) {
    // The shared length is the smaller end less the larger start, worked in 64 bits so that
    // coordinates far apart cannot overflow; spans 0..1920 and 1800..2400 share 1920 - 1800 = 120
    // pixels, and a result of zero or less means the spans do not meet.
    const int64_t length = int64_t{end1 < end2 ? end1 : end2} - (start1 > start2 ? start1 : start2);
    constexpr int64_t longest = 65535;
    if (length <= 0) {
        return 0;
    }
    return static_cast<uint32_t>(length < longest ? length : longest);
}

// Right and bottom edges are exclusive here, so rectangles that only touch along an edge share an
// area of 0.
uint32_t overlapArea(const ScreenRect& a, const ScreenRect& b) {
    return sharedLength(a.left, a.right, b.left, b.right) *
           sharedLength(a.top, a.bottom, b.top, b.bottom);
}

// A point on the border between two side-by-side monitors, say x = 1920 for 0..1920 and
// 1920..3840, lies only in the right-hand one.
bool holds(const ScreenRect& rect, int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// With no monitor marked primary the first listed one stands in, so -1 comes only from an empty
// layout.
int primaryMonitor(const ScreenLayout& layout) {
    for (int i = 0; i < layout.count; ++i) {
        if (layout.monitors[i].primary) {
            return i;
        }
    }
    return layout.count > 0 ? 0 : -1;
}

} // namespace

bool coversMonitor(const ScreenRect& window, const ScreenRect& monitor) {
    return window.left <= monitor.left && window.top <= monitor.top &&
           window.right >= monitor.right && window.bottom >= monitor.bottom;
}

bool isFullScreenProgram(const FrontWindow& front, const ScreenRect& monitor) {
    return !front.hostsOwn && !front.desktopOrShell && coversMonitor(front.rect, monitor);
}

int chosenMonitor(const ScreenLayout& layout, MonitorChoice choice, const Lookout& lookout) {
    int chosen = -1;
    uint32_t largest = 0;
    for (int i = 0; i < layout.count; ++i) {
        const ScreenRect& bounds = layout.monitors[i].bounds;
        // The strict comparison keeps the earlier monitor on a tie, and a window touching no
        // monitor leaves largest at 0 and chosen at -1. A window spanning x 1800..2400 over
        // monitors 0..1920 and 1920..3840 of equal height shares 120 and 480 columns, so the
        // second is chosen.
        const bool byWindow = choice == MonitorChoice::Host || choice == MonitorChoice::Active;
        if (byWindow && overlapArea(bounds, lookout.window) > largest) {
            largest = overlapArea(bounds, lookout.window);
            chosen = i;
        } else if (choice == MonitorChoice::Cursor && chosen < 0 &&
                   holds(bounds, lookout.cursorX, lookout.cursorY)) {
            chosen = i;
        }
    }
    return chosen >= 0 ? chosen : primaryMonitor(layout);
}

DisplayPlaces displayPlaces(const DisplayPlacement& placement, const ScreenLayout& layout,
                            const Lookout& lookout) {
    DisplayPlaces places = {};
    const int monitor = chosenMonitor(layout, placement.monitor, lookout);
    // Without following the screen, or with no monitor, the single window takes placement's own
    // size at the screen's origin.
    if (!placement.followsTheScreen || monitor < 0) {
        places.windows[0] = {0, 0, placement.width, placement.height};
        places.count = 1;
    } else if (placement.monitor == MonitorChoice::All) {
        // The count advances as each window is filled, so it ends equal to layout.count.
        for (; places.count < layout.count; ++places.count) {
            places.windows[places.count] =
                displayRectOn(placement, layout.monitors[places.count].workArea);
        }
    } else {
        places.windows[0] = displayRectOn(placement, layout.monitors[monitor].workArea);
        places.count = 1;
    }
    return places;
}
