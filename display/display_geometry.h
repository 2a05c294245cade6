// The display's size, text origin and place on the screen, in the screen's own
// pixels, for a host that may see the screen at another density than it has.
#pragma once

#include "settings/settings.h"

#include <cstdint>

struct DisplayGeometry {
    int fontPixels; // the font's cell height
    int width;
    int height;
    int textMargin; // the text's origin, this far from the left and top edges
};

// At hostDotsPerInch the display is 800 wide, the font's height plus 30 tall,
// with its text from (10, 10). Where the screen has another density, as a host
// that is not DPI-aware is shown 96 on a scaled screen, the system would
// stretch that display: this is the same size and place at the screen's own
// density, with a font made for it. Equal densities give the display unscaled.
DisplayGeometry displayGeometry(int ownDotsPerInch, int hostDotsPerInch, int32_t fontHeight);

// A rectangle of the screen: left and top inside it, right and bottom just beyond.
struct ScreenRect {
    int left;
    int top;
    int right;
    int bottom;
};

// Whether the display stands on a monitor's work area at all: without a place
// and on the primary monitor it stays at the screen's 0,0 for good.
bool followsTheScreen(const OsdSettings& settings);

// Where the display stands and how large it is: the settings' place, monitor
// and offset, the offset scaled once as displayGeometry scales the display.
// Made once, with the display, and read by every placing after.
struct DisplayPlacement {
    int width; // the display's size, as displayGeometry made it
    int height;
    bool followsTheScreen; // false: at the screen's 0,0 for good
    MonitorChoice monitor;
    DisplaySpot spot; // in the work area; 0%,0% without a place
    int offset;       // pixels from each edge the spot stands on, 0% or 100%
};

// The nine places are nine spots: 0%, 50% or 100% across and down, in rows of
// three from TopLeft on. Without a place, the top-left.
DisplaySpot spotOf(DisplayPosition position, DisplaySpot spot);

// The settings' placement for a display of geometry, made at ownDotsPerInch
// for a host that sees hostDotsPerInch. Any offset wider than a screen
// stands for the far edge.
DisplayPlacement displayPlacement(const OsdSettings& settings, const DisplayGeometry& geometry,
                                  int ownDotsPerInch, int hostDotsPerInch);

// The display's window in workArea at placement's spot: its own point at the
// spot's percentages stands at the same percentages of the work area, rounded
// towards its top-left. At 0% or 100% it keeps the offset from that edge;
// an offset that would take it off the work area leaves it on the far edge.
// A display wider or taller than the work area is cut to it: the cut part
// would stand off the screen, where it shows nothing, and Wine 10 leaves a
// window whose left part is off the screen unpainted at its right end.
ScreenRect displayRectOn(const DisplayPlacement& placement, const ScreenRect& workArea);

// The values are those of the platform's DT_LEFT, DT_CENTER and DT_RIGHT.
enum class TextAlignment : uint8_t { Left = 0, Center = 1, Right = 2 };

// The side of the window the text is aligned to: that of the column nearest
// the spot across (left below 25%, right from 75%, centred between), so that
// of the place: centred for top, center and bottom, left for the screen's corner.
TextAlignment textAlignment(DisplayPosition position, DisplaySpot spot);
