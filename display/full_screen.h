// Full-screen programs in front of the display: whether one stands on the
// display's monitor, and the display raised above one.
#pragma once

#include "plugin/plugin.h"

#include <windows.h>

// While window shows a text: its watch timer looks, ten times a second,
// whether another window came in front; one that covers the whole monitor
// that one of the display's windows stands on is put below that window again. Wine shows such a
// window above the display while the system's order still has the display on top, and the look
// costs the texts themselves nothing.
void watchTheFront(HWND window);
void lookAtTheFront(const OsdWindow& record);
void stopWatchingTheFront(HWND window);

// Whether a full-screen program of another process is in front on the
// monitor that window stands on: its window, not the desktop's or the
// taskbar's, covering that monitor, or the system's word that a Direct3D
// full-screen program or presentation mode runs.
bool fullScreenProgramInFrontOf(HWND window);
