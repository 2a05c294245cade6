// The display at the place of the work area that GLIMRA.position names, above
// a taskbar's band: its window on the work area's edges, its text aligned to
// the same side and raised above another topmost window there; and, without
// the key or with a word it does not know, at the screen's 0,0 as ever. On two
// monitors side by side: on the one GLIMRA.monitor chooses, GLIMRA.offset from
// the edges, and placed again as the resolution or the work area changes.
#include "host/host.h"
#include "host/host_functions.h"
#include "host/screen_capture.h"
#include "plugin_session.h"
#include "reference_drawing.h"
#include "screen_checks.h"
#include "two_monitors.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

struct Place {
    const char* word;
    RECT window; // 800 x 102 on the work area 0,0 to 1024,728
    UINT alignment;
};

// A band of 40 pixels at the bottom of the 1024 x 768 screen: every place
// stands above it, and the text of each is aligned to its side; so do spots,
// whose percentages are of the work area.
TEST(Placement, PlacesStandInTheWorkAreaWithTheirTextAlignedToTheirSide) {
    const TaskbarBand taskbar(TaskbarBand::Bottom, 40);
    ASSERT_TRUE(taskbar.holds());
    const Backdrop backdrop(WHOLE_SCREEN);
    for (const Place& place :
         {Place{"Bottom-Right", {224, 626, 1024, 728}, DT_RIGHT},
          Place{"center", {112, 313, 912, 415}, DT_CENTER},
          Place{"TOP", {112, 0, 912, 102}, DT_CENTER}, Place{"left", {0, 313, 800, 415}, DT_LEFT},
          Place{"100%,25%", {224, 156, 1024, 258}, DT_RIGHT},
          Place{"50%,100%", {112, 626, 912, 728}, DT_CENTER}}) {
        PluginSession session(std::string("GLIMRA.position ") + place.word + "\n");
        ASSERT_EQ(session.begin(), 0);
        HWND osd = session.osdWindow();
        const RECT rect = windowRect(osd);
        EXPECT_TRUE(EqualRect(&rect, &place.window)) << place.word << ": " << describe(rect);

        const ScreenImage expected = expectedDisplay(
            "Glimra", placedAt(place.window, place.alignment), WHITE, NEAR_BLACK, WHOLE_SCREEN);
        const ScreenImage image = showAndCapture(osd, "Glimra", WHOLE_SCREEN);
        EXPECT_EQ(firstDifference(image, expected), "") << place.word;
        // Measured apart from the drawing above: where the white letters lie.
        const RECT letters = boundsOfColour(image, WHITE);
        EXPECT_LT(letters.bottom, 728) << place.word << ": letters on the taskbar's band";
        EXPECT_GT(letters.top, place.window.top + 10) << place.word;
        const LONG middle = (letters.left + letters.right) / 2;
        switch (place.alignment) {
        case DT_RIGHT:
            EXPECT_NEAR(letters.right, 1024 - 10, 3) << place.word << ": 10 from the right edge";
            break;
        case DT_CENTER:
            EXPECT_NEAR(middle, 512, 3) << place.word << ": centred on the screen";
            break;
        default:
            EXPECT_NEAR(letters.left, 10, 4) << place.word << ": 10 from the left edge";
        }

        // Another topmost window over the whole screen, raised after the start:
        // the next text stands above it, in place.
        HWND cover = createBackdrop(GetModuleHandleA(nullptr), BACKDROP_COLOUR, WHOLE_SCREEN.cx,
                                    WHOLE_SCREEN.cy);
        SetWindowPos(cover, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        EXPECT_EQ(firstDifference(showAndCapture(osd, "Glimra", WHOLE_SCREEN), expected), "")
            << place.word << ": raised above a topmost window";
        DestroyWindow(cover);
    }
}

// A band of 40 pixels at the top: the display without the key, or with a
// word that names no place, covers it at the screen's 0,0 with today's
// pixels; top-left, a place of the work area, stands below it.
TEST(Placement, WithoutAPlaceTheDisplayStaysAtTheScreensCorner) {
    const TaskbarBand taskbar(TaskbarBand::Top, 40);
    ASSERT_TRUE(taskbar.holds());
    const Backdrop backdrop;
    const RECT corner = {0, 0, 800, 102};
    for (const char* settings :
         {"", "GLIMRA.position middle\n", "GLIMRA.position 0\n", "GLIMRA.position\tbottom\n"}) {
        PluginSession session(settings);
        ASSERT_EQ(session.begin(), 0);
        const RECT rect = windowRect(session.osdWindow());
        EXPECT_TRUE(EqualRect(&rect, &corner)) << settings << describe(rect);
        EXPECT_EQ(firstDifference(showAndCapture(session.osdWindow(), "Glimra"),
                                  expectedDisplay("Glimra", 72)),
                  "")
            << settings;
    }

    PluginSession session("GLIMRA.position top-left\n");
    ASSERT_EQ(session.begin(), 0);
    const RECT belowTheBand = {0, 40, 800, 142};
    const RECT rect = windowRect(session.osdWindow());
    EXPECT_TRUE(EqualRect(&rect, &belowTheBand)) << describe(rect);
    EXPECT_EQ(firstDifference(
                  showAndCapture(session.osdWindow(), "Glimra"),
                  expectedDisplay("Glimra", placedAt(belowTheBand, DT_LEFT), WHITE, NEAR_BLACK)),
              "");
}

// bottom-right moves with the primary's resolution at once while it shows,
// and stands at its place again for the next text after a change while hidden.
TEST(PlacementOnTwoMonitors, ResolutionChangesMoveTheDisplayShownOrHidden) {
    ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    const Backdrop backdrop(TWO_MONITORS);
    PluginSession session("GLIMRA.position bottom-right\n");
    ASSERT_EQ(session.begin(), 0);
    HWND osd = session.osdWindow();
    sendHostText("Glimra");
    expectShownAt(osd, PRIMARY_BOTTOM_RIGHT, DT_RIGHT, "at the start");
    {
        const PrimaryMode smaller(1024, 768);
        ASSERT_TRUE(smaller.holds());
        expectShownAt(osd, {224, 666, 1024, 768}, DT_RIGHT, "1024 x 768 while shown");
        waitUntilHidden(osd);
    }
    pumpMessagesFor(200);
    sendHostText("Glimra");
    expectShownAt(osd, PRIMARY_BOTTOM_RIGHT, DT_RIGHT, "after 1280 x 800 while hidden");
}

// The host's window, moved from one monitor to the other between two texts,
// takes the display along; so does the pointer, and 40 pixels stay between
// the display and both edges of its corner.
TEST(PlacementOnTwoMonitors, TheHostsWindowOrThePointerChoosesTheMonitor) {
    const Backdrop backdrop(TWO_MONITORS);
    auto* const host = static_cast<HWND>(hostAnswers.mainWindow);
    const auto moveHost = [host](int left) {
        SetWindowPos(host, nullptr, left, 100, 600, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    {
        PluginSession session("GLIMRA.position bottom-right\nGLIMRA.monitor HOST\n");
        ASSERT_EQ(session.begin(), 0);
        SetCursorPos(300, 300); // the pointer on the other monitor each time
        moveHost(1400);
        sendHostText("Glimra");
        expectShownAt(session.osdWindow(), {1504, 666, 2304, 768}, DT_RIGHT, "host on the second");
        SetCursorPos(1500, 300);
        moveHost(100);
        sendHostText("Glimra");
        expectShownAt(session.osdWindow(), PRIMARY_BOTTOM_RIGHT, DT_RIGHT, "host on the primary");
    }
    PluginSession session(
        "GLIMRA.position bottom-right\nGLIMRA.monitor cursor\nGLIMRA.offset 40\n");
    ASSERT_EQ(session.begin(), 0);
    for (const auto& [x, window] : {std::pair<int, RECT>{1500, {1464, 626, 2264, 728}},
                                    std::pair<int, RECT>{300, {440, 658, 1240, 760}}}) {
        SetCursorPos(x, 300);
        sendHostText("Glimra");
        expectShownAt(session.osdWindow(), window, DT_RIGHT,
                      "pointer at " + std::to_string(x) + ", offset 40");
    }
}

// A taskbar that appears while the display shows moves it above its band at
// once; without any key the display stays at 0,0 through every change.
TEST(PlacementOnTwoMonitors, WorkAreaChangesMoveAShownDisplayButNeverOneWithoutKeys) {
    const Backdrop backdrop(TWO_MONITORS);
    {
        PluginSession session("GLIMRA.position bottom\n");
        ASSERT_EQ(session.begin(), 0);
        expectShownAt(session.osdWindow(), {240, 698, 1040, 800}, DT_CENTER, "at the start");
        const TaskbarBand taskbar(TaskbarBand::Bottom, 120, true);
        ASSERT_TRUE(taskbar.holds());
        expectShownAt(session.osdWindow(), {240, 578, 1040, 680}, DT_CENTER, "above the band");
    }
    PluginSession session;
    ASSERT_EQ(session.begin(), 0);
    const RECT corner = {0, 0, 800, 102};
    expectShownAt(session.osdWindow(), corner, DT_LEFT, "no key");
    const TaskbarBand taskbar(TaskbarBand::Top, 120, true);
    expectShownAt(session.osdWindow(), corner, DT_LEFT, "no key, a band at the top");
    const PrimaryMode smaller(1024, 768);
    ASSERT_TRUE(smaller.holds());
    expectShownAt(session.osdWindow(), corner, DT_LEFT, "no key, 1024 x 768");
}

} // namespace
