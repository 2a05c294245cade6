// The display's windows: one, or one on each monitor for GLIMRA.monitor all;
// made at their places, moved when the screen changes, shown and hidden
// together, and never given the keyboard.
#pragma once

#include "plugin/plugin.h"

#include <windows.h>

// Makes the display's windows where they belong, record.hwnd first, which
// alone is the host's and serves the record; false when it was not made.
// atOwnDensity: made while the thread is system-aware, as every later move
// then reads the screen too.
bool makeDisplayWindows(OsdWindow& record, bool atOwnDensity);

// After the resolution, the monitors or a work area changed, or, with
// onlyWhenChooserMoved, before a text: moves each window to where the
// settings now put it, makes one for a monitor that came and destroys the
// one of a monitor that went. Their order, visibility and the keyboard stay
// as they are; a window made while the display shows shows too.
void placeDisplayWindows(OsdWindow& record, bool onlyWhenChooserMoved);

// Shows window, one of record's, above every other window, topmost ones
// included, without activating it.
void showOnTop(const OsdWindow& record, HWND window);

// Hides every window of the display.
void hideDisplayWindows(const OsdWindow& record);

// Destroys every window of the display.
void destroyDisplayWindows(OsdWindow& record);
