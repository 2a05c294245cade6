// The checker's report of the settings the plug-in will read, and where
// the display will stand with them.
#include "settings_report.h"

#include "preview.h"
#include "settings_lint.h"

#include "display/display_geometry.h"
#include "display/screen_layout.h"
#include "settings/settings.h"

#include <cstdint>
#include <cstdio>

namespace {

void printColour(const char* name, uint32_t colour) {
    const char* note = "";
    if (colour == 0) {
        note = "; see-through";
    } else if (colour > 0xFFFFFF) {
        note = "; high byte set";
    }
    std::printf("%-11s %06X  (red %u, green %u, blue %u%s)\n", name, colour, colour & 0xFF,
                (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, note);
}

// A value beyond 32 bits is not printed: the plug-in's C runtime decides it.
bool printIfOutOfRange(const char* name, const SettingsLint& lint, SettingKey key) {
    if (!lint.outOfRange[static_cast<int>(key)]) {
        return false;
    }
    std::printf("%-11s outside the 32-bit range: depends on the C runtime\n", name);
    return true;
}

const char* monitorMeaning(MonitorChoice choice) {
    switch (choice) {
    case MonitorChoice::Host:
        return "the one with the largest part of the host's window at each text; else the primary";
    case MonitorChoice::Cursor:
        return "the one under the mouse pointer at each text";
    case MonitorChoice::Primary:
        break;
    }
    return "the primary monitor, the default";
}

// Where the display stands, and its window in the screen's own pixels on the
// chosen monitor, then on each other one, unless its size depends on the C runtime.
void printPosition(const OsdSettings& settings, const DisplayGeometry& display, bool sizeKnown,
                   const CheckedScreen& screen) {
    const bool corner = !followsTheScreen(settings);
    const char* place = displayPositionName(settings.position);
    if (settings.position == DisplayPosition::ScreenCorner) {
        place = corner ? "the screen's top-left corner, the default"
                       : "top-left of the monitor's work area";
    }
    std::printf("%-11s %s", "position", place);
    const ScreenLayout& layout = screen.layout;
    const int chosen = chosenMonitor(layout, settings.monitor, screen.lookout);
    const DisplayPlacement placement =
        displayPlacement(settings, display, screen.dotsPerInch, screen.hostDotsPerInch);
    const int offset = placement.offset;
    for (int i = 0; sizeKnown && i < layout.count; ++i) {
        // The chosen monitor first, then the others in the system's order.
        const int monitor = i == 0 ? chosen : i - static_cast<int>(i <= chosen);
        ScreenLayout alone = {{layout.monitors[monitor]}, 1};
        alone.monitors[0].primary = true;
        const ScreenRect window = displayPlaces(placement, alone, {}).windows[0];
        const ScreenRect& area = alone.monitors[0].workArea;
        if (i == 0) {
            std::printf("  (window %d,%d to %d,%d", window.left, window.top, window.right,
                        window.bottom);
        } else {
            std::printf("%-11s window %d,%d to %d,%d", "", window.left, window.top, window.right,
                        window.bottom);
        }
        if (layout.count > 1) {
            std::printf(" on monitor %d%s", monitor + 1,
                        layout.monitors[monitor].primary ? " (primary)" : "");
        }
        if (!corner) {
            const char* whose = i == 0 ? "this screen's" : "its";
            std::printf(" in %s work area %d,%d to %d,%d", screen.measured ? whose : "an assumed",
                        area.left, area.top, area.right, area.bottom);
        }
        std::printf(i == 0 ? ")\n" : "\n");
        if (corner) {
            break;
        }
    }
    if (!sizeKnown) {
        std::printf("\n");
    }
    std::printf("%-11s %s  (%s)\n", "monitor", monitorChoiceName(settings.monitor),
                monitorMeaning(settings.monitor));
    std::printf("%-11s %d pixels from the edges it stands on", "offset", settings.offset);
    if (offset != settings.offset) {
        std::printf(" (%d on this screen)", offset);
    }
    std::printf("\n");
}

const char* fullScreenMeaning(FullScreenChoice choice) {
    switch (choice) {
    case FullScreenChoice::Hide:
        return "a text that comes while another program fills the display's monitor in front "
               "is neither shown nor heard";
    case FullScreenChoice::Delay:
        return "the latest text that came while another program filled the display's monitor "
               "in front shows once it leaves";
    case FullScreenChoice::Show:
        break;
    }
    return "texts show over full-screen programs too, the default";
}

} // namespace

void printSettings(const OsdSettings& settings, const SettingsLint& lint,
                   const CheckedScreen& screen) {
    if (!printIfOutOfRange("timeout", lint, SettingKey::Timeout)) {
        std::printf("%-11s %d ms\n", "timeout", settings.timeout);
    }
    const DisplayGeometry display =
        displayGeometry(screen.dotsPerInch, screen.hostDotsPerInch, settings.fontHeight);
    const bool sizeKnown = !printIfOutOfRange("fontHeight", lint, SettingKey::FontHeight);
    if (sizeKnown) {
        std::printf("%-11s %d  (%d pixels at %s %d dots per inch; window %d x %d)\n", "fontHeight",
                    settings.fontHeight, display.fontPixels,
                    screen.measured ? "this screen's" : "an assumed", screen.dotsPerInch,
                    display.width, display.height);
    }
    if (screen.dotsPerInch != screen.hostDotsPerInch) {
        std::printf("%-11s the host sees %d dots per inch, and the system would stretch its "
                    "windows: the display is drawn at the screen's own\n",
                    "", screen.hostDotsPerInch);
    }
    printColour("clrOSD", settings.clrOSD);
    printColour("clrOutline", settings.clrOutline);
    printPosition(settings, display, sizeKnown, screen);
    std::printf("%-11s %s  (%s)\n", "fullscreen", fullScreenChoiceName(settings.fullscreen),
                fullScreenMeaning(settings.fullscreen));
}
