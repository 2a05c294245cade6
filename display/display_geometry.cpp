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

// Where a span of length lies on the axis from start to end, for step 0, 1 or
// 2: offset from start, in the middle, or offset before end; never beyond
// either end. A longer span is the axis.
AxisSpan placeOnAxis(int step, int start, int end, int length, int offset) {
    if (length >= end - start) {
        return {start, end};
    }
    const int room = end - start - length;
    const int inset = std::clamp(offset, 0, room);
    int from = start + (room / 2); // step 1
    if (step == 0) {
        from = start + inset;
    } else if (step == 2) {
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

int displayOffset(int ownDotsPerInch, int hostDotsPerInch, int32_t offset) {
    if (ownDotsPerInch == hostDotsPerInch || ownDotsPerInch <= 0 || hostDotsPerInch <= 0) {
        return offset;
    }
    // Any offset wider than a screen stands for the far edge: 2^20 pixels is one.
    constexpr int32_t widest = 1 << 20;
    return scaled(offset < widest ? offset : widest, ownDotsPerInch, hostDotsPerInch);
}

ScreenRect displayRect(const DisplayGeometry& geometry, DisplayPosition position,
                       const ScreenRect& workArea, int offset) {
    if (position == DisplayPosition::ScreenCorner) {
        return {0, 0, geometry.width, geometry.height};
    }
    // Three rows of three places: the column and the row are each 0 (left,
    // top), 1 (the middle) or 2 (right, bottom).
    const int place = static_cast<int>(position) - 1;
    const AxisSpan across =
        placeOnAxis(place % 3, workArea.left, workArea.right, geometry.width, offset);
    const AxisSpan down =
        placeOnAxis(place / 3, workArea.top, workArea.bottom, geometry.height, offset);
    return {across.start, down.start, across.end, down.end};
}
