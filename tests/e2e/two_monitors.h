// The two monitors side by side that the groups named ...OnTwoMonitors run
// on, and checks of the display's windows there, read from the screen.
#pragma once

#include "reference_drawing.h"

#include <windows.h>

#include <string>
#include <vector>

// The primary, 1280 x 800 at 0,0, and a second monitor, 1024 x 768 at 1280,0.
constexpr SIZE TWO_MONITORS = {2304, 800};
constexpr RECT PRIMARY_BOTTOM_RIGHT = {480, 698, 1280, 800};
constexpr RECT SECOND_BOTTOM_RIGHT = {1504, 666, 2304, 768};

RECT windowRect(HWND window);
std::string describe(const RECT& rect);

// The default display's font, margin and size at window's place.
DisplayPlacement placedAt(const RECT& window, UINT alignment);

// The display's windows in this process, in the system's order, hidden ones too.
std::vector<HWND> displayWindows();

// Each of osds stands at its window, shown above the backdrop with its text
// aligned there, without a new text; topmost, and never the active window.
// Wine 10 reads the second monitor of TigerVNC's server as black, the
// backdrop too: there the pixels are read on the primary, the windows'
// places on both. Pixels within unread, where other windows stand, are not
// compared.
void expectShownAt(const std::vector<HWND>& osds, const std::vector<RECT>& windows, UINT alignment,
                   const std::string& when, const std::vector<RECT>& unread = {});
void expectShownAt(HWND osd, const RECT& window, UINT alignment, const std::string& when);

void waitUntilHidden(HWND osd);
