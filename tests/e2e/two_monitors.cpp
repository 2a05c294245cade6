// Checks of the display's windows on two monitors, read from the screen.
#include "two_monitors.h"

#include "host/host.h"
#include "host/screen_capture.h"
#include "reference_drawing.h"
#include "screen_checks.h"
#include "wine_faults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

RECT windowRect(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

std::string describe(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " to " +
           std::to_string(rect.right) + "," + std::to_string(rect.bottom);
}

// The fixed 800 x 102 size matches PRIMARY_BOTTOM_RIGHT (480..1280 by 698..800) and
// SECOND_BOTTOM_RIGHT; only the origin follows the window.
DisplayPlacement placedAt(const RECT& window, UINT alignment) {
    return {72, 10, 800, 102, {window.left, window.top}, alignment};
}

namespace {

// Returns TRUE every time, so every top-level window is visited. Only windows of this process
// whose class is osd_window are collected.
BOOL CALLBACK addDisplayWindow(HWND window, LPARAM found) {
    char name[16] = {};
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && GetClassNameA(window, name, sizeof name) &&
        std::strcmp(name, "osd_window") == 0) {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    }
    return TRUE;
}

} // namespace

std::vector<HWND> displayWindows() {
    std::vector<HWND> windows;
    EnumWindows(addDisplayWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

void expectShownAt(const std::vector<HWND>& osds, const std::vector<RECT>& windows, UINT alignment,
                   const std::string& when, const std::vector<RECT>& unread) {
    // A count mismatch ends the check here, since the rectangles could not be paired.
    ASSERT_EQ(osds.size(), windows.size()) << when;
    // The whole virtual screen: Wine copies nothing of an area reaching beyond it.
    const bool secondReadable = wineMajorVersion() < 9;
    const SIZE screen = {GetSystemMetrics(secondReadable ? SM_CXVIRTUALSCREEN : SM_CXSCREEN),
                         GetSystemMetrics(secondReadable ? SM_CYVIRTUALSCREEN : SM_CYSCREEN)};
    // One capture is taken for all windows, settled through the first window.
    const ScreenImage image = settleAndCapture(osds[0], screen);
    ScreenImage expected = {};
    for (size_t i = 0; i < osds.size(); ++i) {
        const RECT rect = windowRect(osds[i]);
        EXPECT_TRUE(EqualRect(&rect, &windows[i])) << when << ": " << describe(rect);
        EXPECT_TRUE(IsWindowVisible(osds[i])) << when;
        EXPECT_NE(GetWindowLongA(osds[i], GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << when;
        EXPECT_NE(GetForegroundWindow(), osds[i]) << when;
        EXPECT_NE(GetActiveWindow(), osds[i]) << when;
        // Each window's part of the screen as it alone would draw it.
        const ScreenImage alone =
            expectedDisplay("Glimra", placedAt(windows[i], alignment), WHITE, NEAR_BLACK, screen);
        // The first window's picture is the base and holds the backdrop everywhere else. Later
        // windows overwrite only their own rectangles, clipped to the capture. SECOND_BOTTOM_RIGHT
        // starts at x 1504, so on a 1280-wide capture nothing is copied.
        if (i == 0) {
            expected = alone;
        }
        for (LONG y = std::max(windows[i].top, 0L); y < std::min(windows[i].bottom, screen.cy);
             ++y) {
            for (LONG x = std::max(windows[i].left, 0L); x < std::min(windows[i].right, screen.cx);
                 ++x) {
                expected.pixels[(y * screen.cx) + x] = alone.at(x, y);
            }
        }
    }
    // Unread areas are copied from the capture itself, so they always match.
    for (const RECT& other : unread) {
        for (LONG y = std::max(other.top, 0L); y < std::min(other.bottom, screen.cy); ++y) {
            for (LONG x = std::max(other.left, 0L); x < std::min(other.right, screen.cx); ++x) {
                expected.pixels[(y * screen.cx) + x] = image.at(x, y);
            }
        }
    }
    EXPECT_EQ(firstDifference(image, expected), "") << when;
}

void expectShownAt(HWND osd, const RECT& window, UINT alignment, const std::string& when) {
    expectShownAt(std::vector<HWND>{osd}, std::vector<RECT>{window}, alignment, when);
}

void waitUntilHidden(HWND osd) {
    // Waits at most 50 pumps of 100 ms, about five seconds, before the assertion.
    for (int i = 0; i < 50 && IsWindowVisible(osd); ++i) {
        pumpMessagesFor(100);
    }
    ASSERT_FALSE(IsWindowVisible(osd));
}
