// Choosing the display's monitor from the list the system gives, its place
// there, and whether a full-screen program stands in front on it.
#include "display/screen_layout.h"

#include "display/display_geometry.h"
#include "settings/settings.h"

#include <cstdint>

namespace {

int64_t overlapArea(const ScreenRect& a, const ScreenRect& b) {
    const int64_t width =
        int64_t{a.right < b.right ? a.right : b.right} - (a.left > b.left ? a.left : b.left);
    const int64_t height =
        int64_t{a.bottom < b.bottom ? a.bottom : b.bottom} - (a.top > b.top ? a.top : b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

bool holds(const ScreenRect& rect, int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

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

bool followsTheScreen(const OsdSettings& settings) {
    return settings.position != DisplayPosition::ScreenCorner ||
           settings.monitor != MonitorChoice::Primary;
}

int chosenMonitor(const ScreenLayout& layout, MonitorChoice choice, const Lookout& lookout) {
    int chosen = -1;
    int64_t largest = 0;
    for (int i = 0; i < layout.count; ++i) {
        const ScreenRect& bounds = layout.monitors[i].bounds;
        if (choice == MonitorChoice::Host && overlapArea(bounds, lookout.hostWindow) > largest) {
            largest = overlapArea(bounds, lookout.hostWindow);
            chosen = i;
        } else if (choice == MonitorChoice::Cursor && chosen < 0 &&
                   holds(bounds, lookout.cursorX, lookout.cursorY)) {
            chosen = i;
        }
    }
    return chosen >= 0 ? chosen : primaryMonitor(layout);
}

ScreenRect displayPlace(const DisplayGeometry& geometry, int offset, const OsdSettings& settings,
                        const ScreenLayout& layout, const Lookout& lookout) {
    const int monitor = chosenMonitor(layout, settings.monitor, lookout);
    if (!followsTheScreen(settings) || monitor < 0) {
        return displayRect(geometry, DisplayPosition::ScreenCorner, {}, 0);
    }
    const DisplayPosition place = settings.position == DisplayPosition::ScreenCorner
                                      ? DisplayPosition::TopLeft
                                      : settings.position;
    return displayRect(geometry, place, layout.monitors[monitor].workArea, offset);
}
