// GLIMRA.monitor all and active on two monitors side by side: a display on
// each monitor, showing and hiding together and heard once, placed again as
// the screen changes and gone with the plug-in; and the display on the
// monitor of the window in front, whichever program's.
#include "host/host.h"
#include "host/host_functions.h"
#include "other_program.h"
#include "plugin_session.h"
#include "screen_checks.h"
#include "screen_reader.h"
#include "two_monitors.h"
#include "typing_window.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

const char* const ALL_AT_BOTTOM_RIGHT = "GLIMRA.position bottom-right\nGLIMRA.monitor all\n";

// Whether both windows are shown, or both hidden, at each look until both hid.
bool hideTogether(HWND first, HWND second) {
    for (int i = 0; i < 200; ++i) {
        const bool firstShown = IsWindowVisible(first) != FALSE;
        if (firstShown != (IsWindowVisible(second) != FALSE)) {
            return false;
        }
        if (!firstShown) {
            return true;
        }
        pumpMessagesFor(50);
    }
    return false;
}

// A window on each monitor, the first the host's: each text shows on both at
// once and is heard once; both hide on the one timer; the keyboard stays
// with the user; nothing of either is left once the plug-in ends.
TEST(EveryMonitorOnTwoMonitors, AllShowsEachTextOnEveryMonitorHeardOnceAndHiddenTogether) {
    ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    const Backdrop backdrop(TWO_MONITORS);
    const ComApartment apartment;
    const TypingWindow user;
    ScreenReader reader;
    // Long enough for the reader's round trips under load; the wait above is longer.
    PluginSession session(std::string(ALL_AT_BOTTOM_RIGHT) + "GLIMRA.timeout 5000\n");
    ASSERT_EQ(session.begin(), 0);
    EXPECT_EQ(reader.nextLine(), heardAlert(ROLE_ALERT, "Glimra")) << "the start-up name";
    EXPECT_EQ(reader.nextLine(1000), "") << "the start-up name heard again";
    const std::vector<HWND> osds = displayWindows();
    ASSERT_EQ(osds.size(), 2U);
    HWND second = osds[0] == session.osdWindow() ? osds[1] : osds[0];
    const std::vector<HWND> both = {session.osdWindow(), second};
    const std::vector<RECT> typing = {windowRect(user.window)};
    expectShownAt(both, {PRIMARY_BOTTOM_RIGHT, SECOND_BOTTOM_RIGHT}, DT_RIGHT, "at the start",
                  typing);
    EXPECT_EQ(hostRegistrations().size(), 1U) << "only the first window is the host's";
    user.expectStillHasTheKeyboard("at the start");

    EXPECT_EQ(sendHostText("Glimra"), 1);
    EXPECT_EQ(reader.nextLine(), heardAlert(ROLE_ALERT, "Glimra"));
    EXPECT_EQ(reader.nextLine(1000), "") << "heard once a monitor";
    expectShownAt(both, {PRIMARY_BOTTOM_RIGHT, SECOND_BOTTOM_RIGHT}, DT_RIGHT, "a host text",
                  typing);
    EXPECT_TRUE(hideTogether(both[0], both[1])) << "a host text";
    user.expectStillHasTheKeyboard("after a host text");

    session.end();
    EXPECT_TRUE(displayWindows().empty());
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    EXPECT_EQ(GetClassInfoExA(session.plugin.module, "osd_window", &windowClass), FALSE);
}

// The primary at 1024 x 768 while a text shows: its window moves there at
// once, the other stays on its monitor, each still at its bottom-right.
TEST(EveryMonitorOnTwoMonitors, AllPlacesEachWindowAgainAfterAResolutionChange) {
    const Backdrop backdrop(TWO_MONITORS);
    PluginSession session(ALL_AT_BOTTOM_RIGHT);
    ASSERT_EQ(session.begin(), 0);
    const PrimaryMode smaller(1024, 768);
    ASSERT_TRUE(smaller.holds());
    std::vector<HWND> osds = displayWindows();
    ASSERT_EQ(osds.size(), 2U);
    if (osds[0] != session.osdWindow()) {
        std::swap(osds[0], osds[1]);
    }
    MONITORINFO second = {};
    second.cbSize = sizeof second;
    GetMonitorInfoA(MonitorFromPoint({2000, 100}, MONITOR_DEFAULTTONEAREST), &second);
    const RECT& area = second.rcWork;
    expectShownAt(
        osds,
        {{224, 666, 1024, 768}, {area.right - 800, area.bottom - 102, area.right, area.bottom}},
        DT_RIGHT, "the primary at 1024 x 768");
}

// The window in front, another program's or the host's, chooses the
// monitor at each text; the host's own main window, left on the primary,
// does not.
TEST(EveryMonitorOnTwoMonitors, ActiveFollowsTheWindowInFrontFromOneMonitorToTheOther) {
    const Backdrop backdrop(TWO_MONITORS);
    SetWindowPos(static_cast<HWND>(hostAnswers.mainWindow), nullptr, 100, 100, 600, 400,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    PluginSession session("GLIMRA.position bottom-right\nGLIMRA.monitor active\n");
    ASSERT_EQ(session.begin(), 0);
    const RECT onSecond = {1400, 100, 1900, 500};
    OtherProgram player("full-screen", RGB(0, 0, 200), &onSecond);
    ASSERT_EQ(GetForegroundWindow(), player.window());
    sendHostText("Glimra");
    expectShownAt({session.osdWindow()}, {SECOND_BOTTOM_RIGHT}, DT_RIGHT, "a window in front there",
                  {onSecond});
    player.close();
    const RECT onPrimary = {100, 100, 600, 500};
    const OtherProgram editor("full-screen", RGB(0, 200, 0), &onPrimary);
    ASSERT_EQ(GetForegroundWindow(), editor.window());
    sendHostText("Glimra");
    expectShownAt({session.osdWindow()}, {PRIMARY_BOTTOM_RIGHT}, DT_RIGHT, "a window in front here",
                  {onPrimary});
    EXPECT_EQ(displayWindows().size(), 1U);
}

// The second monitor taken away while a text shows: its window goes, the
// primary's stays. Last in its run: the system refuses to bring it back.
TEST(EveryMonitorOnTwoMonitors, AllLeavesNoWindowOnAMonitorTakenAway) {
    const Backdrop backdrop(TWO_MONITORS);
    PluginSession session(ALL_AT_BOTTOM_RIGHT);
    ASSERT_EQ(session.begin(), 0);
    ASSERT_EQ(displayWindows().size(), 2U);
    DEVMODEA none = {};
    none.dmSize = sizeof none;
    none.dmFields = DM_POSITION | DM_PELSWIDTH | DM_PELSHEIGHT;
    ASSERT_EQ(ChangeDisplaySettingsExA("\\\\.\\DISPLAY2", &none, nullptr,
                                       CDS_UPDATEREGISTRY | CDS_NORESET, nullptr),
              DISP_CHANGE_SUCCESSFUL);
    ASSERT_EQ(ChangeDisplaySettingsExA(nullptr, nullptr, nullptr, 0, nullptr),
              DISP_CHANGE_SUCCESSFUL);
    pumpMessagesFor(500);
    ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
    const std::vector<HWND> osds = displayWindows();
    ASSERT_EQ(osds.size(), 1U);
    EXPECT_EQ(osds[0], session.osdWindow());
    expectShownAt(osds[0], PRIMARY_BOTTOM_RIGHT, DT_RIGHT, "one monitor left");
}

} // namespace
