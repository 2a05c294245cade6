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
HWND heldFor; // the window whose timer looks; null while nothing is held

} // namespace

bool holdsBackTexts(HWND window) {
    return osdSettings.fullscreen != FullScreenChoice::Show && fullScreenProgramInFrontOf(window);
}

void holdText(HWND window, const char (&text)[OSD_TEXT_SIZE], UINT milliseconds, bool heard) {
    if (osdSettings.fullscreen == FullScreenChoice::Delay) {
        std::memcpy(heldText.text, text, OSD_TEXT_SIZE);
        heldText.milliseconds = milliseconds;
        heldText.heard = heard;
        heldFor = window;
        SetTimer(window, OSD_HELD_TEXT_TIMER, HELD_TEXT_LOOK_MILLISECONDS, nullptr);
    }
}

bool takeHeldTextOnceFree(HWND window, HeldText& held) {
    if (heldFor && fullScreenProgramInFrontOf(window)) {
        return false;
    }
    const bool had = heldFor != nullptr;
    held = heldText;
    forgetHeldText();
    return had;
}

void forgetHeldText() {
    if (heldFor) {
        KillTimer(heldFor, OSD_HELD_TEXT_TIMER);
    }
    heldFor = nullptr;
}
