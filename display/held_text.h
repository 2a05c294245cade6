// Texts held back while a full-screen program is in front, as
// GLIMRA.fullscreen asks: dropped for hide, the latest kept for delay.
#pragma once

#include "plugin/plugin.h"

#include <windows.h>

// A text waiting for the full-screen program to leave, and its time on screen.
struct HeldText {
    char text[OSD_TEXT_SIZE];
    UINT milliseconds;
};

// Whether text must not show now on window: a full-screen program is in
// front on its monitor and the settings hold texts back then. With delay the
// text is kept in place of any held before, and window's held-text timer
// looks for the program's leaving.
bool holdBackForFullScreen(HWND window, const char (&text)[OSD_TEXT_SIZE], UINT milliseconds);

// At the held-text timer: true, with the held text in held, once no
// full-screen program is in front any longer; the timer then stops.
bool takeHeldTextOnceFree(HWND window, HeldText& held);

// Forgets a held text: a newer one is shown, or the display goes.
void forgetHeldText(HWND window);
