// Where the display stands: its window at each place of a work area, and on
// which of a list of monitors, at what distance from the edges.
#include "display/display_geometry.h"
#include "display/screen_layout.h"
#include "settings/settings.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <utility>

namespace {

using Corners = std::array<int, 4>; // left, top, right, bottom

Corners corners(const ScreenRect& window) {
    return {window.left, window.top, window.right, window.bottom};
}

OsdSettings placedBy(DisplayPosition position, MonitorChoice monitor, int32_t offset = 0) {
    OsdSettings settings = DEFAULT_SETTINGS;
    settings.position = position;
    settings.monitor = monitor;
    settings.offset = offset;
    return settings;
}

// The window that a display of geometry's size has for settings on a single
// monitor whose work area is workArea.
Corners windowAt(const DisplayGeometry& geometry, const OsdSettings& settings,
                 const ScreenRect& workArea) {
    const ScreenLayout alone = {{{workArea, workArea, true}}, 1};
    const DisplayPlaces places =
        displayPlaces(displayPlacement(settings, geometry, 96, 96), alone, {});
    EXPECT_EQ(places.count, 1);
    return corners(places.windows[0]);
}

Corners windowAt(const DisplayGeometry& geometry, DisplayPosition position,
                 const ScreenRect& workArea, int32_t offset = 0) {
    return windowAt(geometry, placedBy(position, MonitorChoice::Primary, offset), workArea);
}

OsdSettings spotAt(int across, int down, int32_t offset = 0) {
    OsdSettings settings = placedBy(DisplayPosition::Spot, MonitorChoice::Primary, offset);
    settings.spot = {static_cast<uint8_t>(across), static_cast<uint8_t>(down)};
    return settings;
}

// The window for each place of a 1920 x 1080 screen less its taskbar, and the
// side its text is aligned to; without the key, the screen's own 0,0.
TEST(DisplayPlaces, WindowStandsOnTheWorkAreasEdgesAndAlignsItsTextThere) {
    struct Expected {
        DisplayPosition position;
        Corners taskbarBelow; // work area 0,0 to 1920,1040
        Corners taskbarAbove; // work area 0,40 to 1920,1080
        TextAlignment alignment;
    };
    const Expected places[] = {
        {DisplayPosition::ScreenCorner, {0, 0, 800, 102}, {0, 0, 800, 102}, TextAlignment::Left},
        {DisplayPosition::TopLeft, {0, 0, 800, 102}, {0, 40, 800, 142}, TextAlignment::Left},
        {DisplayPosition::Top, {560, 0, 1360, 102}, {560, 40, 1360, 142}, TextAlignment::Center},
        {DisplayPosition::TopRight,
         {1120, 0, 1920, 102},
         {1120, 40, 1920, 142},
         TextAlignment::Right},
        {DisplayPosition::Left, {0, 469, 800, 571}, {0, 509, 800, 611}, TextAlignment::Left},
        {DisplayPosition::Center,
         {560, 469, 1360, 571},
         {560, 509, 1360, 611},
         TextAlignment::Center},
        {DisplayPosition::Right,
         {1120, 469, 1920, 571},
         {1120, 509, 1920, 611},
         TextAlignment::Right},
        {DisplayPosition::BottomLeft,
         {0, 938, 800, 1040},
         {0, 978, 800, 1080},
         TextAlignment::Left},
        {DisplayPosition::Bottom,
         {560, 938, 1360, 1040},
         {560, 978, 1360, 1080},
         TextAlignment::Center},
        {DisplayPosition::BottomRight,
         {1120, 938, 1920, 1040},
         {1120, 978, 1920, 1080},
         TextAlignment::Right}};
    const DisplayGeometry at96 = displayGeometry(96, 96, 75);
    for (const Expected& place : places) {
        const char* name = displayPositionName(place.position);
        EXPECT_EQ(windowAt(at96, place.position, {0, 0, 1920, 1040}), place.taskbarBelow)
            << name << ", taskbar below";
        EXPECT_EQ(windowAt(at96, place.position, {0, 40, 1920, 1080}), place.taskbarAbove)
            << name << ", taskbar above";
        EXPECT_EQ(textAlignment(place.position, {}), place.alignment) << name;
        if (place.position != DisplayPosition::ScreenCorner) {
            const DisplaySpot spot = spotOf(place.position, {});
            EXPECT_EQ(windowAt(at96, spotAt(spot.across, spot.down), {0, 40, 1920, 1080}),
                      place.taskbarAbove)
                << name << " as the spot " << int{spot.across} << "%," << int{spot.down} << "%";
        }
    }
}

// The display's own point at X% and Y% of it stands at X% and Y% of the work
// area, not of the screen: with a taskbar of 40 above, 25% down is 40 + 244.
// The text aligns as the nearest column does.
TEST(DisplayPlaces, ASpotPlacesTheDisplaysOwnPointThereAndAlignsItsTextAsTheNearestColumn) {
    const DisplayGeometry at96 = displayGeometry(96, 96, 75); // 800 x 102
    const ScreenRect workArea = {0, 40, 1920, 1080};          // room 1120 x 938
    EXPECT_EQ(windowAt(at96, spotAt(25, 25), workArea), (Corners{280, 274, 1080, 376}));
    EXPECT_EQ(windowAt(at96, spotAt(1, 99), workArea), (Corners{11, 968, 811, 1070}));
    EXPECT_EQ(windowAt(at96, spotAt(33, 67), {100, 0, 1100, 500}), (Corners{166, 266, 966, 368}));
    const std::pair<int, TextAlignment> columns[] = {
        {0, TextAlignment::Left},    {24, TextAlignment::Left},   {25, TextAlignment::Center},
        {50, TextAlignment::Center}, {74, TextAlignment::Center}, {75, TextAlignment::Right},
        {100, TextAlignment::Right}};
    for (const auto& [across, alignment] : columns) {
        EXPECT_EQ(textAlignment(DisplayPosition::Spot,
                                {static_cast<uint8_t>(across), static_cast<uint8_t>(0)}),
                  alignment)
            << across << "%";
    }
    // The offset keeps the display from the edges it stands on, 0% and 100%, only.
    EXPECT_EQ(windowAt(at96, spotAt(100, 50, 40), workArea), (Corners{1080, 509, 1880, 611}));
    EXPECT_EQ(windowAt(at96, spotAt(50, 0, 40), workArea), (Corners{560, 80, 1360, 182}));
    EXPECT_EQ(windowAt(at96, spotAt(99, 1, 40), workArea), (Corners{1108, 49, 1908, 151}));
}

// The stretched display of a host that sees 96 on a 144 dpi screen (2880 x
// 1620, taskbar of 60 below), in the screen's own pixels; and one wider or
// taller than its work area, cut to it at a place, whole at the screen's corner.
TEST(DisplayPlaces, ScaledDisplaysKeepTheirSizeAndOversizedOnesAreCutToTheWorkArea) {
    const DisplayGeometry at144 = displayGeometry(144, 96, 75); // 1200 x 153
    const ScreenRect workArea = {0, 0, 2880, 1560};
    EXPECT_EQ(windowAt(at144, DisplayPosition::ScreenCorner, workArea), (Corners{0, 0, 1200, 153}));
    EXPECT_EQ(windowAt(at144, DisplayPosition::BottomRight, workArea),
              (Corners{1680, 1407, 2880, 1560}));
    EXPECT_EQ(windowAt(at144, DisplayPosition::Center, workArea), (Corners{840, 703, 2040, 856}));
    EXPECT_EQ(windowAt(at144, DisplayPosition::Top, workArea), (Corners{840, 0, 2040, 153}));
    EXPECT_EQ(windowAt(at144, DisplayPosition::Left, {62, 0, 2880, 1620}),
              (Corners{62, 733, 1262, 886}));

    const ScreenRect narrow = {40, 0, 1064, 708};
    EXPECT_EQ(windowAt(at144, DisplayPosition::ScreenCorner, narrow), (Corners{0, 0, 1200, 153}));
    EXPECT_EQ(windowAt(at144, DisplayPosition::BottomRight, narrow), (Corners{40, 555, 1064, 708}));
    const DisplayGeometry tall = displayGeometry(96, 96, 1100); // 800 x 1086
    EXPECT_EQ(windowAt(tall, DisplayPosition::Bottom, {0, 40, 1920, 1080}),
              (Corners{560, 40, 1360, 1080}));
}

// The primary, 1280 x 800 less a 40-pixel taskbar, listed after a second
// monitor to its right, 1024 x 768 less a taskbar of its own at the bottom.
constexpr ScreenLayout TWO_MONITORS = {{{{1280, 0, 2304, 768}, {1280, 0, 2304, 728}, false},
                                        {{0, 0, 1280, 800}, {0, 0, 1280, 760}, true}},
                                       2};

TEST(DisplayPlaces, TheChosenMonitorIsTheHostWindowsTheFrontWindowsOrThePointersElseThePrimary) {
    const Lookout onSecond = {{1200, 100, 1900, 500}, 1500, 10}; // 80 pixels wide on the primary
    const Lookout onNone = {{-32000, -32000, -31840, -31973}, 5000, 5000}; // minimised
    EXPECT_EQ(chosenMonitor(TWO_MONITORS, MonitorChoice::Primary, onSecond), 1);
    EXPECT_EQ(chosenMonitor(TWO_MONITORS, MonitorChoice::Host, onSecond), 0);
    EXPECT_EQ(chosenMonitor(TWO_MONITORS, MonitorChoice::Host, {{600, 0, 1400, 90}, 1500, 10}), 1);
    EXPECT_EQ(chosenMonitor(TWO_MONITORS, MonitorChoice::Host, onNone), 1);
    EXPECT_EQ(chosenMonitor(TWO_MONITORS, MonitorChoice::Cursor, onSecond), 0);
    EXPECT_EQ(
        chosenMonitor(TWO_MONITORS, MonitorChoice::Cursor, {{1200, 100, 1900, 500}, 1279, 799}), 1);
    EXPECT_EQ(chosenMonitor(TWO_MONITORS, MonitorChoice::Cursor, onNone), 1);
    EXPECT_EQ(chosenMonitor(TWO_MONITORS, MonitorChoice::Active, onSecond), 0);
    EXPECT_EQ(chosenMonitor(TWO_MONITORS, MonitorChoice::Active, {}), 1) << "none in front";
    EXPECT_EQ(chosenMonitor(TWO_MONITORS, MonitorChoice::All, onSecond), 1);
    EXPECT_EQ(chosenMonitor({{}, 0}, MonitorChoice::Host, onSecond), -1);

    // On the second monitor, above its own taskbar; without a place, at the
    // top-left of its work area; without a place on the primary, at 0,0 for good.
    const DisplayGeometry at96 = displayGeometry(96, 96, 75);
    const auto placed = [&](DisplayPosition position, MonitorChoice monitor, const Lookout& at) {
        const DisplayPlaces places = displayPlaces(
            displayPlacement(placedBy(position, monitor, 40), at96, 96, 96), TWO_MONITORS, at);
        EXPECT_EQ(places.count, 1);
        return corners(places.windows[0]);
    };
    EXPECT_EQ(placed(DisplayPosition::BottomRight, MonitorChoice::Host, onSecond),
              (Corners{1464, 586, 2264, 688}));
    EXPECT_EQ(placed(DisplayPosition::BottomRight, MonitorChoice::Host, onNone),
              (Corners{440, 618, 1240, 720}));
    EXPECT_EQ(placed(DisplayPosition::ScreenCorner, MonitorChoice::Cursor, onSecond),
              (Corners{1320, 40, 2120, 142}));
    EXPECT_EQ(placed(DisplayPosition::ScreenCorner, MonitorChoice::Primary, onSecond),
              (Corners{0, 0, 800, 102}));
    EXPECT_EQ(placed(DisplayPosition::Top, MonitorChoice::Active, onSecond),
              (Corners{1392, 40, 2192, 142}));
}

// A window on every monitor at once, in the layout's order, each at the place
// and offset on its own work area; at the screen's 0,0 alone without a place.
TEST(DisplayPlaces, AllPutsAWindowOnEveryMonitorsWorkArea) {
    const DisplayGeometry at96 = displayGeometry(96, 96, 75);
    const auto placesFor = [&](const OsdSettings& settings, const ScreenLayout& layout) {
        return displayPlaces(displayPlacement(settings, at96, 96, 96), layout, {});
    };
    const DisplayPlaces both =
        placesFor(placedBy(DisplayPosition::BottomRight, MonitorChoice::All, 40), TWO_MONITORS);
    ASSERT_EQ(both.count, 2);
    EXPECT_EQ(corners(both.windows[0]), (Corners{1464, 586, 2264, 688}));
    EXPECT_EQ(corners(both.windows[1]), (Corners{440, 618, 1240, 720}));
    OsdSettings spot = spotAt(50, 0);
    spot.monitor = MonitorChoice::All;
    const DisplayPlaces spots = placesFor(spot, TWO_MONITORS);
    ASSERT_EQ(spots.count, 2);
    EXPECT_EQ(corners(spots.windows[0]), (Corners{1392, 0, 2192, 102}));
    EXPECT_EQ(corners(spots.windows[1]), (Corners{240, 0, 1040, 102}));

    ScreenLayout many = {};
    for (int i = 0; i < MOST_MONITORS; ++i) {
        const ScreenRect monitor = {i * 1000, 0, (i * 1000) + 1000, 500};
        many.monitors[i] = {monitor, monitor, i == 0};
    }
    many.count = MOST_MONITORS;
    const DisplayPlaces sixteen =
        placesFor(placedBy(DisplayPosition::Left, MonitorChoice::All), many);
    ASSERT_EQ(sixteen.count, 16);
    EXPECT_EQ(corners(sixteen.windows[15]), (Corners{15000, 199, 15800, 301}));
    EXPECT_EQ(placesFor(placedBy(DisplayPosition::Left, MonitorChoice::All), {{}, 0}).count, 1);
}

// 40 pixels from each edge a place stands on, none from the others; an
// offset too large for the work area leaves the display on its far edge.
TEST(DisplayPlaces, TheOffsetKeepsEachPlaceFromTheEdgesItStandsOn) {
    const std::pair<DisplayPosition, Corners> places[] = {
        {DisplayPosition::TopLeft, {40, 40, 840, 142}},
        {DisplayPosition::Top, {560, 40, 1360, 142}},
        {DisplayPosition::TopRight, {1080, 40, 1880, 142}},
        {DisplayPosition::Left, {40, 469, 840, 571}},
        {DisplayPosition::Center, {560, 469, 1360, 571}},
        {DisplayPosition::Right, {1080, 469, 1880, 571}},
        {DisplayPosition::BottomLeft, {40, 898, 840, 1000}},
        {DisplayPosition::Bottom, {560, 898, 1360, 1000}},
        {DisplayPosition::BottomRight, {1080, 898, 1880, 1000}}};
    const DisplayGeometry at96 = displayGeometry(96, 96, 75);
    const ScreenRect workArea = {0, 0, 1920, 1040};
    for (const auto& [position, expected] : places) {
        EXPECT_EQ(windowAt(at96, position, workArea, 40), expected)
            << displayPositionName(position);
    }
    EXPECT_EQ(windowAt(at96, DisplayPosition::BottomRight, workArea, 2147483647),
              (Corners{0, 0, 800, 102}));
    EXPECT_EQ(windowAt(at96, DisplayPosition::TopLeft, workArea, 1500),
              (Corners{1120, 938, 1920, 1040}));
    EXPECT_EQ(windowAt(at96, DisplayPosition::Center, workArea, 1500),
              (Corners{560, 469, 1360, 571}));
    // Scaled once, as the display is.
    const auto offsetAt = [](int own, int host, int32_t offset) {
        return displayPlacement(placedBy(DisplayPosition::Top, MonitorChoice::Primary, offset),
                                displayGeometry(own, host, 75), own, host)
            .offset;
    };
    EXPECT_EQ(offsetAt(144, 96, 40), 60);
    EXPECT_EQ(offsetAt(144, 144, 40), 40);
    EXPECT_EQ(offsetAt(144, 96, 2147483647), 1572864); // still beyond any screen
}

// A 640 x 480 second monitor: the 144-dpi display, 1200 x 153, is cut to it
// at every place, and a display taller than it too.
TEST(DisplayPlaces, ADisplayLargerThanASmallSecondMonitorIsCutToIt) {
    const ScreenLayout small = {{{{0, 0, 1280, 800}, {0, 0, 1280, 760}, true},
                                 {{1280, 0, 1920, 480}, {1280, 0, 1920, 480}, false}},
                                2};
    const Lookout onSmall = {{1300, 10, 1900, 400}, 1300, 10};
    const auto placed = [&](int own, int32_t fontHeight, int32_t offset) {
        const OsdSettings settings =
            placedBy(DisplayPosition::BottomRight, MonitorChoice::Cursor, offset);
        return corners(
            displayPlaces(displayPlacement(settings, displayGeometry(own, 96, fontHeight), own, 96),
                          small, onSmall)
                .windows[0]);
    };
    EXPECT_EQ(placed(144, 75, 40), (Corners{1280, 267, 1920, 420}));
    EXPECT_EQ(placed(96, 1100, 0), (Corners{1280, 0, 1920, 480}));
}

} // namespace

// A full-screen program: another process's window covering the whole of the
// display's monitor, here the second of two side by side.
TEST(FullScreenRule, AnotherProgramsWindowCoveringTheDisplaysMonitor) {
    const ScreenRect second = {1280, 0, 2304, 768};
    const auto program = [](ScreenRect rect) { return FrontWindow{rect, false, false}; };
    EXPECT_TRUE(isFullScreenProgram(program({1280, 0, 2304, 768}), second)) << "exactly";
    EXPECT_TRUE(isFullScreenProgram(program({1272, -8, 2312, 776}), second)) << "larger";
    EXPECT_TRUE(isFullScreenProgram(program({0, 0, 2304, 800}), second)) << "over both";
    EXPECT_FALSE(isFullScreenProgram(program({1280, 0, 2303, 768}), second)) << "a pixel short";
    EXPECT_FALSE(isFullScreenProgram(program({1280, 1, 2304, 768}), second)) << "a pixel low";
    EXPECT_FALSE(isFullScreenProgram(program({0, 0, 1280, 800}), second)) << "the other monitor";
    EXPECT_FALSE(isFullScreenProgram(program({1380, 100, 2080, 600}), second)) << "a window";
    EXPECT_FALSE(isFullScreenProgram({second, true, false}, second)) << "the host's own";
    EXPECT_FALSE(isFullScreenProgram({second, false, true}, second)) << "the desktop";
}
