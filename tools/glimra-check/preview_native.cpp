// Elsewhere than Windows there is no screen to ask and no display to show.
#include "display/screen_layout.h"
#include "preview.h"
#include "settings/settings.h"

namespace {

// Windows' own default, and what the plug-in's sizes are usually read at.
constexpr int ASSUMED_DOTS_PER_INCH = 96;
// A common screen, 1920 x 1080, less a taskbar of 40 pixels at its bottom.
constexpr MonitorArea ASSUMED_MONITOR = {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true};

} // namespace

CheckedScreen checkedScreen() {
    return {ASSUMED_DOTS_PER_INCH, ASSUMED_DOTS_PER_INCH, {{ASSUMED_MONITOR}, 1}, {}, false};
}

bool previewSupported() {
    return false;
}

bool runPreview(const OsdSettings& /*settings*/, const PreviewRequest& /*request*/) {
    return false;
}
