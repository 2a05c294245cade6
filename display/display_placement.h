// Where the display window stands on the screen and when it moves there: on
// the monitor the settings choose, placed again when the screen or a work
// area changes, and when the chosen monitor may have changed at a text.
#pragma once

#include "display/display_geometry.h"
#include "display/screen_layout.h"

#include <windows.h>

// Keeps the display's size and its offset from the edges, both in the pixels
// it is made in; drawnAtOwnDensity: made while the thread was system-aware,
// as every later reading of the screen then is too.
void keepDisplaySize(const DisplayGeometry& geometry, int offset, bool drawnAtOwnDensity);

// The system's monitors and their work areas, in the calling thread's pixels.
ScreenLayout readScreenLayout();

// Where the display stands now, read in the calling thread's pixels.
ScreenRect displayPlaceNow();

// After the resolution, the monitors or a work area changed: moves window to
// where the settings now put it, shown or hidden, without activating it or
// changing its order; a display without a place and monitor stays at 0,0.
void placeDisplayAgain(HWND window);

// Before a text: moves window when the host's window or the pointer that
// chooses its monitor has moved since it was placed.
void followChosenMonitor(HWND window);
