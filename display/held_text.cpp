// The text held back while a full-screen program is in front, and the timer
// that watches for the program to leave.
#include "display/held_text.h"

#include "display/display.h"
#include "display/full_screen.h"
#include "plugin/plugin.h"
#include "settings/settings.h"

#include <cstring>

namespace {

// A held text shows within a second of the program's leaving.
constexpr UINT HELD_TEXT_LOOK_MILLISECONDS = 250;

HeldText heldText;
bool holding;

} // namespace

bool holdBackForFullScreen(HWND window, const char (&text)[OSD_TEXT_SIZE], UINT milliseconds) {
    if (osdSettings.fullscreen == FullScreenChoice::Show || !fullScreenProgramInFrontOf(window)) {
        return false;
    }
    if (osdSettings.fullscreen == FullScreenChoice::Delay) {
        std::memcpy(heldText.text, text, OSD_TEXT_SIZE);
        heldText.milliseconds = milliseconds;
        holding = true;
        SetTimer(window, OSD_HELD_TEXT_TIMER, HELD_TEXT_LOOK_MILLISECONDS, nullptr);
    }
    return true;
}

bool takeHeldTextOnceFree(HWND window, HeldText& held) {
    if (holding && fullScreenProgramInFrontOf(window)) {
        return false;
    }
    const bool had = holding;
    held = heldText;
    forgetHeldText(window);
    return had;
}

void forgetHeldText(HWND window) {
    if (holding) {
        KillTimer(window, OSD_HELD_TEXT_TIMER);
    }
    holding = false;
}
