// Where the display's windows belong on the screen: read from the system's
// monitors, the host's window, the window in front and the pointer, for the
// placement kept from the settings.
#pragma once

#include "display/display_geometry.h"
#include "display/screen_layout.h"

// Keeps placement, made from the settings with the display, for every later reading.
void keepPlacement(const DisplayPlacement& placement);

// The system's monitors and their work areas, in the calling thread's pixels.
ScreenLayout readScreenLayout();

// Reads where the display's windows belong now, in the calling thread's
// pixels, into places, noting what chose the monitor. With
// onlyWhenChooserMoved, reads nothing and gives false while the host's
// window, the window in front or the pointer that chooses it stays where it
// was at the last reading; the primary and all change only with the screen,
// which the system tells.
bool readDisplayPlaces(DisplayPlaces& places, bool onlyWhenChooserMoved);
