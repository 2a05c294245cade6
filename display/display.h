// The on-screen display: a see-through, topmost, click-through window at the
// screen's 0,0 or at a place or spot of the chosen monitor (a window on each
// for all), drawn for the screen's density, that shows one text at a time
// and announces it to screen readers.
#pragma once

#include "plugin/plugin.h"

constexpr const char* OSD_CLASS_NAME = "osd_window";
constexpr DWORD OSD_EX_STYLE = WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST;
// The display never takes the keyboard: it is made hidden and shown without
// activation, and it is disabled, so that the system does not activate it
// either when the window the user was in goes away. Clicks pass through it anyway.
constexpr DWORD OSD_STYLE = WS_POPUP | WS_DISABLED;
static_assert(OSD_EX_STYLE == 0x800A8 && OSD_STYLE == 0x88000000);

// The timers run on the display's first window, record.hwnd.
// The window's one timer: it hides the display when the text's time is up.
constexpr UINT_PTR OSD_HIDE_TIMER = 1;
// While a text is held back for a full-screen program: looks whether it left.
constexpr UINT_PTR OSD_HELD_TEXT_TIMER = 2;
// While a text shows: looks whether a window came in front over the display.
constexpr UINT_PTR OSD_FRONT_WATCH_TIMER = 3;

// Where the text starts, this far from the window's left and top edges: 10,
// scaled with the window where it is drawn at a scaled screen's own density.
extern int osdTextMargin;

// Makes the font, the window class and the window; false when one of them
// failed, leaving what was made in record for destroyDisplay.
bool createDisplay(OsdWindow& record);

// Shows text at once, replacing what was shown, and hides it after milliseconds.
void showText(OsdWindow& record, const char* text, UINT milliseconds);

// Destroys the window, cuts screen readers off from it, unregisters its class
// and deletes the font.
void destroyDisplay(OsdWindow& record);

LRESULT CALLBACK osdWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Draws record's text in window, one of the display's, in the letter colour
// over a one-pixel diagonal outline.
LRESULT paintOutlinedText(HWND window, const OsdWindow& record);
