// The checker's report of the settings the plug-in will read, and where
// the display will stand with them.
#include "settings_report.h"

#include "place_lint.h"
#include "preview.h"
#include "settings_lint.h"

#include "display/display_geometry.h"
#include "display/screen_layout.h"
#include "settings/settings.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Splits the colour as the report does elsewhere, with red in the low byte. 0x0000FF prints
// "0000FF  (red 255, green 0, blue 0)". Anything above 0xFFFFFF has a byte set beyond the three
// channels.
void printColour(const char* name, uint32_t colour) {
    const char* note = "";
    if (colour == 0) {
        note = "; see-through";
    } else if (colour > 0xFFFFFF) {
        note = "; high byte set";
    }
    // %-11s pads each setting's name to the column that every line of the report shares.
    std::printf("%-11s %06X  (red %u, green %u, blue %u%s)\n", name, colour, colour & 0xFF,
                (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, note);
}

// A value beyond 32 bits is not printed: the plug-in's C runtime decides it.
bool printIfOutOfRange(const char* name, const SettingsLint& lint, SettingKey key) {
    // Returns true when it has printed the line in the value's place, so that the caller prints
    // nothing more.
    if (!lint.outOfRange[static_cast<int>(key)]) {
        return false;
    }
    std::printf("%-11s outside the 32-bit range: depends on the C runtime\n", name);
    return true;
}

// Primary breaks out to the shared return, so a value outside the listed ones also gets the
// primary's text.
const char* monitorMeaning(MonitorChoice choice) {
    switch (choice) {
    case MonitorChoice::Host:
        return "the one with the largest part of the host's window at each text; else the primary";
    case MonitorChoice::Cursor:
        return "the one under the mouse pointer at each text";
    case MonitorChoice::All:
        return "every monitor at once, a window on each of the first 16; each text is announced "
               "once";
    case MonitorChoice::Active:
        return "the one with the largest part of the window in front, whichever program's, at "
               "each text; else the primary";
    case MonitorChoice::Primary:
        break;
    }
    return "the primary monitor, the default";
}

// One of the display's windows, on monitor, an index in the screen's layout;
// in its work area unless area is null.
void printWindow(const ScreenRect& window, const CheckedScreen& screen, int monitor,
                 const char* area) {
    // The monitor is given 1-based, and only when there is more than one.
    const ScreenLayout& layout = screen.layout;
    std::printf("window %d,%d to %d,%d", window.left, window.top, window.right, window.bottom);
    if (layout.count > 1) {
        std::printf(" on monitor %d%s", monitor + 1,
                    layout.monitors[monitor].primary ? " (primary)" : "");
    }
    if (area) {
        const ScreenRect& work = layout.monitors[monitor].workArea;
        std::printf(" in %s work area %d,%d to %d,%d", screen.measured ? area : "an assumed",
                    work.left, work.top, work.right, work.bottom);
    }
}

// The display's windows in the screen's own pixels: at the screen's corner;
// on each monitor for all, in the system's order; else on the chosen
// monitor, then where it would stand on each other one.
void printWindows(const DisplayPlacement& placement, const CheckedScreen& screen,
                  const Lookout& lookout) {
    const ScreenLayout& layout = screen.layout;
    const int chosen = chosenMonitor(layout, placement.monitor, lookout);
    // A display that does not follow the screen stands at 0,0 with the placement's size. It has no
    // work area to name.
    if (!placement.followsTheScreen) {
        std::printf("  (");
        printWindow({0, 0, placement.width, placement.height}, screen, chosen, nullptr);
        std::printf(")\n");
        return;
    }
    // displayPlaces gives one window for each monitor it places on, places.count of them, with
    // index i matching the layout's monitor i.
    if (placement.monitor == MonitorChoice::All) {
        const DisplayPlaces places = displayPlaces(placement, layout, lookout);
        std::printf("  (a window on every monitor)\n");
        for (int i = 0; i < places.count; ++i) {
            std::printf("%-11s ", "");
            printWindow(places.windows[i], screen, i, "its");
            std::printf("\n");
        }
        return;
    }
    for (int i = 0; i < layout.count; ++i) {
        // The chosen monitor comes first, then the rest in layout order without it. With three
        // monitors and chosen 1: i=1 gives 0, and i=2 gives 2, so the order is 1, 0, 2.
        const int monitor = i == 0 ? chosen : i - static_cast<int>(i <= chosen);
        // One monitor, marked primary and given an empty lookout, so displayPlaces puts its only
        // window on that monitor as if it were the whole screen.
        ScreenLayout alone = {{layout.monitors[monitor]}, 1};
        alone.monitors[0].primary = true;
        // The first window follows "position" in parentheses; the others are indented to the value
        // column.
        std::printf(i == 0 ? "  (" : "%-11s ", "");
        printWindow(displayPlaces(placement, alone, {}).windows[0], screen, monitor,
                    i == 0 ? "this screen's" : "its");
        std::printf(i == 0 ? ")\n" : "\n");
    }
}

// Where the display stands, its windows unless their size depends on the C
// runtime, the monitor and the offset.
void printPosition(const OsdSettings& settings, const DisplayGeometry& display, bool sizeKnown,
                   const CheckedScreen& screen) {
    std::string place = placeName(settings);
    if (settings.position == DisplayPosition::ScreenCorner) {
        place = followsTheScreen(settings) ? "top-left of the monitor's work area"
                                           : "the screen's top-left corner, the default";
    }
    std::printf("%-11s %s", "position", place.c_str());
    // Placement is in the screen's own pixels, derived from both the screen's and the host's dots
    // per inch.
    const DisplayPlacement placement =
        displayPlacement(settings, display, screen.dotsPerInch, screen.hostDotsPerInch);
    // The checker has no host window: host chooses the primary.
    Lookout lookout = screen.lookout;
    // Only "active" goes by the window in front; the other choices keep the cursor but get no
    // window.
    if (settings.monitor != MonitorChoice::Active) {
        lookout.window = {};
    }
    // A fontHeight beyond 32 bits leaves the window size unknown, so only the line's end is
    // printed.
    if (sizeKnown) {
        printWindows(placement, screen, lookout);
    } else {
        std::printf("\n");
    }
    std::printf("%-11s %s  (%s", "monitor", monitorChoiceName(settings.monitor),
                monitorMeaning(settings.monitor));
    if (settings.monitor == MonitorChoice::Active && screen.measured && screen.layout.count > 1) {
        std::printf("; now that is monitor %d",
                    chosenMonitor(screen.layout, MonitorChoice::Active, lookout) + 1);
    }
    std::printf(")\n%-11s %d pixels from the edges it stands on", "offset", settings.offset);
    // The offset on this screen is shown only when the two dots-per-inch values differ and the
    // scaling changed it.
    if (screen.dotsPerInch != screen.hostDotsPerInch && placement.offset != settings.offset) {
        std::printf(" (%d on this screen)", placement.offset);
    }
    std::printf("\n");
}

// As with monitorMeaning, Show and any unlisted value share the default's text.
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

// The geometry is computed even for an out-of-range fontHeight; its figures are printed only when
// sizeKnown.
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
    // The display is measured in the screen's pixels, so a host that sees a different dots per
    // inch is noted under fontHeight.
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
