// Full-screen programs in front of the display: whether one stands on the
// display's monitor, and the display raised above one.
#pragma once

#include <windows.h>

// Whether the window in front covers the whole monitor that window stands
// on, whichever program it belongs to: only then can it hide the display in
// a way that the system's order does not tell.
bool frontWindowCoversTheMonitorOf(HWND window);

// Whether a full-screen program of another process is in front on the
// monitor that window stands on: its window, not the desktop's or the
// taskbar's, covering that monitor, or the system's word that a Direct3D
// full-screen program or presentation mode runs.
bool fullScreenProgramInFrontOf(HWND window);

// Shows window above a full-screen window that came in front after it,
// without activating it: Wine keeps a topmost window that is merely raised
// again beneath such a window, but restacks one that stops being topmost and
// becomes topmost again.
void raiseAboveFullScreen(HWND window);
