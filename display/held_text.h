// Texts held back while a full-screen program is in front, as
// GLIMRA.fullscreen asks: dropped for hide, the latest kept for delay.
#pragma once

#include "plugin/plugin.h"

#include <windows.h>

// A text waiting for the full-screen program to leave, its time on screen,
// and whether it was announced already, shown on another monitor.
struct HeldText {
    char text[OSD_TEXT_SIZE];
    UINT milliseconds;
    bool heard;
};

// Whether texts must not show on window now: a full-screen program is in
// front on its monitor and the settings hold texts back then.
bool holdsBackTexts(HWND window);

// With delay, keeps text until no full-screen program is in front on
// window's monitor: window's held-text timer looks for the program's leaving.
void holdText(HWND window, const char (&text)[OSD_TEXT_SIZE], UINT milliseconds, bool heard);

// At the held-text timer of window: true, with the held text in held, once
// no full-screen program is in front there any longer; the timer then stops.
bool takeHeldTextOnceFree(HWND window, HeldText& held);

// Forgets a held text: a newer one came, or the display goes.
void forgetHeldText();
