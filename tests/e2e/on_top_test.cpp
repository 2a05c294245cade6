// The display above other programs' windows on the same desktop: a topmost
// one raised after the plug-in started (a player that keeps itself on top, a
// taskbar moved to the top, another program's overlay) and a full-screen one
// that is not topmost (a borderless game), while the user types into the host;
// and texts held back while a full-screen program is in front, as
// GLIMRA.fullscreen asks, with all only on the program's monitor. The
// FullScreen groups take the foreground, which a window manager would keep
// from another program: they run without one.
#include "host/host.h"
#include "host/screen_capture.h"
#include "other_program.h"
#include "plugin_session.h"
#include "reference_drawing.h"
#include "screen_checks.h"
#include "screen_reader.h"
#include "timing_checks.h"
#include "two_monitors.h"
#include "typing_window.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

constexpr COLORREF OTHER_PROGRAMS_GREEN = RGB(0, 200, 0);

// What the display must show for text over the other program's window.
ScreenImage expectedOverTheOtherProgram(const char* text) {
    ScreenImage image = expectedDisplay(text, 72);
    std::replace(image.pixels.begin(), image.pixels.end(), BACKDROP_COLOUR, OTHER_PROGRAMS_GREEN);
    return image;
}

// Nothing of the display shows: the other program's window covers the shot.
void expectCoveredByTheOtherProgram(HWND osd, const char* when) {
    EXPECT_EQ(countColour(settleAndCapture(osd), OTHER_PROGRAMS_GREEN), SHOT_WIDTH * SHOT_HEIGHT)
        << when;
}

void expectShownAbove(HWND osd, const OtherProgram& other, const char* text, const char* when) {
    EXPECT_EQ(firstDifference(showAndCapture(osd, text), expectedOverTheOtherProgram(text)), "")
        << when;
    EXPECT_TRUE(standsAbove(osd, other.window())) << when;
}

TEST(OnTop, TextGoesAboveATopmostWindowRaisedOverTheHiddenOrTheShowingDisplay) {
    const TypingWindow user;
    PluginSession session("GLIMRA.timeout 60000\n");
    ASSERT_EQ(session.begin(), 0);
    HWND osd = session.osdWindow();
    SendMessageA(osd, WM_TIMER, 1, 0); // the start-up name's time is up
    ASSERT_FALSE(IsWindowVisible(osd));

    const OtherProgram player("topmost", OTHER_PROGRAMS_GREEN);
    ASSERT_NE(player.window(), nullptr);
    expectCoveredByTheOtherProgram(osd, "raised over the hidden display");
    ASSERT_TRUE(standsAbove(player.window(), osd));
    expectShownAbove(osd, player, "Above it", "a text after it was raised over the hidden display");
    EXPECT_EQ(user.type('a'), "a");
    user.expectStillHasTheKeyboard("a text shown above the hidden display's cover");

    player.raiseAgain();
    ASSERT_TRUE(IsWindowVisible(osd));
    expectCoveredByTheOtherProgram(osd, "raised over the showing display");
    expectShownAbove(osd, player, "Above again", "a text after it was raised over the showing one");
    EXPECT_EQ(user.type('b'), "ab");
    user.expectStillHasTheKeyboard("a text shown above the showing display's cover");
}

// A game's borderless window over the whole screen takes the foreground but
// is not topmost: the display's texts stay above it. (Started while the
// display shows, it would cover the display on an X screen with no window
// manager, where Wine raises a window that it activates above all others on
// the screen, whatever Windows' own order says.)
TEST(OnTop, FullScreenWindowThatIsNotTopmostStaysBeneath) {
    PluginSession session("GLIMRA.timeout 60000\n");
    ASSERT_EQ(session.begin(), 0);
    HWND osd = session.osdWindow();
    SendMessageA(osd, WM_TIMER, 1, 0);
    const OtherProgram game("full-screen", OTHER_PROGRAMS_GREEN);
    ASSERT_NE(game.window(), nullptr);
    expectCoveredByTheOtherProgram(osd, "the display hidden, the game in the foreground");
    EXPECT_EQ(GetForegroundWindow(), game.window());

    expectShownAbove(osd, game, "Over the game", "a text while the game runs");
}

// The window in front since the display showed a text covers the whole
// screen: the next texts still show above it.
TEST(FullScreen, TextsShowOverAProgramThatCameInFrontWhileTheDisplayShowed) {
    PluginSession session("GLIMRA.timeout 60000\n");
    ASSERT_EQ(session.begin(), 0);
    HWND osd = session.osdWindow();
    sendHostText("Before the film");
    const OtherProgram film("full-screen", OTHER_PROGRAMS_GREEN);
    ASSERT_EQ(GetForegroundWindow(), film.window());
    ASSERT_TRUE(IsWindowVisible(osd));
    expectShownAbove(osd, film, "Over the film", "the first text after it came in front");
    expectShownAbove(osd, film, "And again", "the next text");
}

// What hide holds back: texts while another program fills the monitor in
// front, neither shown nor heard; not while the host's own window or a
// framed window leaving the edges free is in front, nor after it closed.
TEST(FullScreen, HideDropsOnlyTextsThatComeWhileAnotherProgramFillsTheMonitor) {
    const Backdrop hostsOwn(WHOLE_SCREEN);
    PluginSession session("GLIMRA.timeout 60000\nGLIMRA.fullscreen HIDE\n");
    ASSERT_EQ(session.begin(), 0);
    HWND osd = session.osdWindow();
    SendMessageA(osd, WM_TIMER, 1, 0);
    SetForegroundWindow(hostsOwn.window());
    ASSERT_EQ(GetForegroundWindow(), hostsOwn.window());
    EXPECT_EQ(firstDifference(showAndCapture(osd, "Own window"), expectedDisplay("Own window", 72)),
              "")
        << "the host's own window over the screen";
    {
        const OtherProgram framed("captioned", OTHER_PROGRAMS_GREEN);
        ASSERT_EQ(GetForegroundWindow(), framed.window());
        const SIZE aboveIt = {SHOT_WIDTH, 40}; // the band the framed window leaves free
        const DisplayPlacement corner = {72, 10, 800, 102};
        EXPECT_EQ(firstDifference(showAndCapture(osd, "Framed", aboveIt),
                                  expectedDisplay("Framed", corner, WHITE, NEAR_BLACK, aboveIt)),
                  "")
            << "a framed window leaving the screen's edges free";
    }
    SendMessageA(osd, WM_TIMER, 1, 0);
    OtherProgram film("full-screen", OTHER_PROGRAMS_GREEN);
    ASSERT_EQ(GetForegroundWindow(), film.window());
    sendHostText("Held back");
    expectCoveredByTheOtherProgram(osd, "a text while the film is in front");
    EXPECT_FALSE(IsWindowVisible(osd));
    char title[32] = {};
    GetWindowTextA(osd, title, sizeof title);
    EXPECT_STREQ(title, "Framed") << "a text held back is not announced";

    film.close();
    EXPECT_EQ(firstDifference(showAndCapture(osd, "After the film"),
                              expectedDisplay("After the film", 72)),
              "");
}

// delay keeps the latest text and shows it, heard once, within a second of
// the program's leaving, for its whole time.
TEST(FullScreen, DelayShowsTheLatestHeldTextOnceTheProgramLeaves) {
    const ComApartment apartment;
    const Backdrop backdrop(WHOLE_SCREEN);
    ScreenReader reader;
    PluginSession session("GLIMRA.timeout 1500\nGLIMRA.fullscreen delay\n");
    ASSERT_EQ(session.begin(), 0);
    HWND osd = session.osdWindow();
    ASSERT_EQ(reader.nextLine(), heardAlert(ROLE_ALERT, "Glimra"));
    SendMessageA(osd, WM_TIMER, 1, 0);
    OtherProgram film("full-screen", OTHER_PROGRAMS_GREEN);
    ASSERT_EQ(GetForegroundWindow(), film.window());
    sendHostText("First held");
    sendHostText("Latest held");
    EXPECT_EQ(reader.nextLine(1500), "") << "heard while held back";
    EXPECT_FALSE(IsWindowVisible(osd));

    film.close();
    const double closed = nowMilliseconds();
    while (!IsWindowVisible(osd) && nowMilliseconds() - closed < 3000) {
        pumpMessagesFor(1);
    }
    const double shown = nowMilliseconds();
    EXPECT_LT(shown - closed, 1000 + HIDE_LATE_MARGIN_MS) << "shown within a second";
    EXPECT_EQ(firstDifference(settleAndCapture(osd), expectedDisplay("Latest held", 72)), "");
    EXPECT_EQ(reader.nextLine(), heardAlert(ROLE_ALERT, "Latest held"));
    EXPECT_EQ(reader.nextLine(500), "") << "heard twice";
    expectHiddenAfter(osd, shown, 1500);
}

// A full-screen program on the second monitor holds back nothing of a
// display on the primary; one on the primary does.
TEST(FullScreenOnTwoMonitors, OnlyAProgramOnTheDisplaysMonitorHoldsTextsBack) {
    const Backdrop backdrop;
    PluginSession session("GLIMRA.timeout 60000\nGLIMRA.fullscreen hide\n");
    ASSERT_EQ(session.begin(), 0);
    HWND osd = session.osdWindow();
    SendMessageA(osd, WM_TIMER, 1, 0);
    {
        const RECT second = {1280, 0, 2304, 768};
        const OtherProgram game("full-screen", OTHER_PROGRAMS_GREEN, &second);
        ASSERT_EQ(GetForegroundWindow(), game.window());
        EXPECT_EQ(firstDifference(showAndCapture(osd, "Beside the game"),
                                  expectedDisplay("Beside the game", 72)),
                  "");
    }
    SendMessageA(osd, WM_TIMER, 1, 0);
    const RECT primary = {0, 0, 1280, 800};
    const OtherProgram game("full-screen", OTHER_PROGRAMS_GREEN, &primary);
    ASSERT_EQ(GetForegroundWindow(), game.window());
    sendHostText("Under the game");
    pumpMessagesFor(300);
    EXPECT_FALSE(IsWindowVisible(osd)) << "a full-screen program on the display's monitor";
}

// With all, a full-screen program on the second monitor holds back only the
// display there: the primary's shows the text at once, heard then; the
// second's shows it once the program left, not heard again.
TEST(FullScreenOnTwoMonitors, AllHoldsBackOnlyTheDisplayOnTheProgramsMonitor) {
    const Backdrop backdrop(TWO_MONITORS);
    const ComApartment apartment;
    ScreenReader reader;
    PluginSession session("GLIMRA.timeout 60000\nGLIMRA.fullscreen delay\n"
                          "GLIMRA.position bottom-right\nGLIMRA.monitor all\n");
    ASSERT_EQ(session.begin(), 0);
    ASSERT_EQ(reader.nextLine(), heardAlert(ROLE_ALERT, "Glimra"));
    std::vector<HWND> osds = displayWindows();
    ASSERT_EQ(osds.size(), 2U);
    if (osds[0] != session.osdWindow()) {
        std::swap(osds[0], osds[1]);
    }
    SendMessageA(osds[0], WM_TIMER, 1, 0);
    {
        const RECT second = {1280, 0, 2304, 768};
        const OtherProgram game("full-screen", OTHER_PROGRAMS_GREEN, &second);
        ASSERT_EQ(GetForegroundWindow(), game.window());
        sendHostText("Glimra");
        EXPECT_EQ(reader.nextLine(), heardAlert(ROLE_ALERT, "Glimra"));
        expectShownAt({osds[0]}, {PRIMARY_BOTTOM_RIGHT}, DT_RIGHT, "beside the game", {second});
        EXPECT_FALSE(IsWindowVisible(osds[1])) << "over the game";
    }
    for (int i = 0; i < 20 && !IsWindowVisible(osds[1]); ++i) {
        pumpMessagesFor(100);
    }
    expectShownAt(osds, {PRIMARY_BOTTOM_RIGHT, SECOND_BOTTOM_RIGHT}, DT_RIGHT,
                  "within 2 s of the game's close");
    EXPECT_EQ(reader.nextLine(1000), "") << "heard again";
}

} // namespace
