// The display's size and text origin, stretched as the system would stretch a
// host's window, but drawn at the screen's own density; and its place.
#include "display/display_geometry.h"

#include "settings/settings.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int OSD_WIDTH = 800;
constexpr int OSD_HEIGHT_BEYOND_FONT = 30;
constexpr int OSD_TEXT_MARGIN = 10;

// pixels * to / from, rounded to the nearest whole pixel, as MulDiv rounds.
// Taken in double, which holds every such product exactly and rounds no
// quotient across a half: a 64-bit division would link the compiler's own
// division routine, with its unwind table, into the 32-bit DLL.
int scaled(int64_t pixels, int to, int from) {
    const double exact = static_cast<double>(pixels) * to / from;
    return static_cast<int>(exact >= 0 ? exact + 0.5 : exact - 0.5);
}

struct AxisSpan {
    int start;
    int end;
};

// Where a span of length lies on the axis from start to end at percent of
// the room it leaves: offset from start at 0%, offset before end at 100%;
// never beyond either end. A longer span is the axis.
AxisSpan placeOnAxis(int percent, int start, int end, int length, int offset) {
    if (length >= end - start) {
        return {start, end};
    }
    const int room = end - start - length;
    const int inset = std::clamp(offset, 0, room);
    int from = start + (room * percent / 100);
    if (percent == 0) {
        from = start + inset;
    } else if (percent == 100) {
        from = end - length - inset;
    }
    return {from, from + length};
}

} // namespace

DisplayGeometry displayGeometry(int ownDotsPerInch, int hostDotsPerInch, int32_t fontHeight) {
    const int hostFontPixels = fontPixelHeight(hostDotsPerInch, fontHeight);
    const int64_t hostHeight = static_cast<int64_t>(hostFontPixels) + OSD_HEIGHT_BEYOND_FONT;
    if (ownDotsPerInch == hostDotsPerInch || ownDotsPerInch <= 0 || hostDotsPerInch <= 0) {
        return {hostFontPixels, OSD_WIDTH, static_cast<int>(hostHeight), OSD_TEXT_MARGIN};
    }
    return {fontPixelHeight(ownDotsPerInch, fontHeight),
            scaled(OSD_WIDTH, ownDotsPerInch, hostDotsPerInch),
            scaled(hostHeight, ownDotsPerInch, hostDotsPerInch),
            scaled(OSD_TEXT_MARGIN, ownDotsPerInch, hostDotsPerInch)};
}

bool followsTheScreen(const OsdSettings& settings) {
    return settings.position != DisplayPosition::ScreenCorner ||
           settings.monitor != MonitorChoice::Primary;
}

DisplaySpot spotOf(DisplayPosition position, DisplaySpot spot) {
    if (position == DisplayPosition::Spot) {
        return spot;
    }
    const int place =
        position == DisplayPosition::ScreenCorner ? 0 : static_cast<int>(position) - 1;
    return {static_cast<uint8_t>(place % 3 * 50), static_cast<uint8_t>(place / 3 * 50)};
}

TextAlignment textAlignment(DisplayPosition position, DisplaySpot spot) {
    return position == DisplayPosition::ScreenCorner
               ? TextAlignment::Left
               : static_cast<TextAlignment>((spotOf(position, spot).across + 25) / 50);
}

DisplayPlacement displayPlacement(const OsdSettings& settings, const DisplayGeometry& geometry,
                                  int ownDotsPerInch, int hostDotsPerInch) {
    // Scaled, any offset wider than a screen stands for the far edge: 2^20 pixels is one.
    constexpr int32_t widest = 1 << 20;
    int offset = settings.offset;
    if (ownDotsPerInch != hostDotsPerInch && ownDotsPerInch > 0 && hostDotsPerInch > 0) {
        offset = scaled(offset < widest ? offset : widest, ownDotsPerInch, hostDotsPerInch);
    }
    return {geometry.width,
            geometry.height,
            followsTheScreen(settings),
            settings.monitor,
            spotOf(settings.position, settings.spot),
            offset};
}

ScreenRect displayRectOn(const DisplayPlacement& placement, const ScreenRect& workArea) {
    const AxisSpan across = placeOnAxis(placement.spot.across, workArea.left, workArea.right,
                                        placement.width, placement.offset);
    const AxisSpan down = placeOnAxis(placement.spot.down, workArea.top, workArea.bottom,
                                      placement.height, placement.offset);
    return {across.start, down.start, across.end, down.end};
}
