// The plug-in's settings and the reader that takes them from the settings
// file at start. Needs no window system.
#pragma once

#include "plugin/host_api.h"

#include <cstdint>

// Where the display stands: one of nine places of the work area (the screen
// less the taskbar), or, without GLIMRA.position, the screen's own corner.
enum class DisplayPosition : uint8_t {
    ScreenCorner, // the screen's 0,0, whatever the taskbar covers there
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
    Spot // a spot of the user's own, OsdSettings' spot
};

// A spot of the work area: the display's own point at across percent of its
// width and down percent of its height stands at across percent across and
// down percent down the work area. The nine places are nine of them.
struct DisplaySpot {
    uint8_t across; // 0 to 100
    uint8_t down;   // 0 to 100
};

// The monitor the display stands on, looked at each time a text is shown.
enum class MonitorChoice : uint8_t {
    Primary, // the primary monitor
    Host,    // the one with the largest part of the host's main window; else the primary
    Cursor,  // the one under the mouse pointer
    All,     // every monitor at once, a display on each
    Active   // the one with the largest part of the window in front; else the primary
};

// What a text does while a full-screen program of another process is in front
// on the display's monitor.
enum class FullScreenChoice : uint8_t {
    Show, // shown over it, as at any other time
    Hide, // neither shown nor announced
    Delay // the latest such text shown once the full-screen program left the front
};

struct OsdSettings {
    int32_t timeout;          // milliseconds a host text stays on screen
    int32_t fontHeight;       // letter cell height in percent of one logical inch
    uint32_t clrOSD;          // letter colour, 0x00BBGGRR
    uint32_t clrOutline;      // outline colour, 0x00BBGGRR
    DisplayPosition position; // after the four, which keep their order
    MonitorChoice monitor;
    int32_t offset; // pixels at 96 dpi between the display and the edges its place stands on
    FullScreenChoice fullscreen;
    DisplaySpot spot; // where the display stands for DisplayPosition::Spot
};

// Near-black, not black, for the outline: black is the see-through key.
constexpr OsdSettings DEFAULT_SETTINGS = {3000,
                                          75,
                                          0xFFFFFF,
                                          0x010101,
                                          DisplayPosition::ScreenCorner,
                                          MonitorChoice::Primary,
                                          0,
                                          FullScreenChoice::Show,
                                          {0, 0}};

// The module's settings: the defaults until readSettings has run.
extern OsdSettings osdSettings;

// Which setting a line of the settings file set; the keys' table (setting_keys.h)
// has a row for each but None, in this order.
enum class SettingKey : uint8_t {
    None,
    Timeout,
    FontHeight,
    ClrOSD,
    ClrOutline,
    Position,
    Monitor,
    Offset,
    FullScreen
};

// Finds the settings file beside the plug-in or the host and reads it into osdSettings.
void readSettings(InstanceHandle instance);

// Leaves in path the first settings file that exists ("glimrarc", then "glimra.rc",
// beside the plug-in, then beside the host); false when there is none.
bool findSettingsFile(InstanceHandle instance, char (&path)[HOST_PATH_SIZE]);

// Reads every line of the file at path into settings.
void readSettingsFile(const char* path, OsdSettings& settings);

// Applies one line of a settings file to settings and tells which key it set.
SettingKey applySettingsLine(const char* line, OsdSettings& settings);

// The font's cell height in pixels on a screen of dotsPerInch: fontHeight is a
// percentage of one logical inch. The product is taken unsigned, so a negative
// setting gives a huge height rather than a negative one.
int fontPixelHeight(int dotsPerInch, int32_t fontHeight);

// The first character of text that is neither a space nor a tab.
const char* skipBlanks(const char* text);

// The index among key's words (setting_keys.h) of the word at the start of
// text, letter case aside; the word ends at a blank, a tab, the line's end or
// any other control character. -1 when it is none of them.
int keyWordIndex(const char* text, SettingKey key);

// The value of the hexadecimal digits at the start of text; only the last
// eight count, and anything else (a "0x" or "#" too) ends the number.
uint32_t parseHexColor(const char* text);

// The place that the word at the start of text names, letter case aside; the
// word ends at a blank, a tab, the line's end or any other control character.
// Any other word, "middle" or "centre" say, gives ScreenCorner, as if the key
// were not there.
DisplayPosition parseDisplayPosition(const char* text);

// Reads the spot at the start of text into spot: two whole numbers from 0 to
// 100, each followed by "%", joined by a comma, as in "25%,100%", and ending
// where a word ends. False, leaving spot as it was, for anything else.
bool parseDisplaySpot(const char* text, DisplaySpot& spot);

// The word the settings file names position with; "" for ScreenCorner and Spot.
const char* displayPositionName(DisplayPosition position);

// The monitor that the word at the start of text names, letter case aside;
// any other word gives Primary.
MonitorChoice parseMonitorChoice(const char* text);

// The word the settings file names choice with.
const char* monitorChoiceName(MonitorChoice choice);

// The choice that the word at the start of text names, letter case aside;
// any other word gives Show.
FullScreenChoice parseFullScreenChoice(const char* text);

// The word the settings file names choice with.
const char* fullScreenChoiceName(FullScreenChoice choice);

// The whole number at the start of text as an offset: 0 for a negative one or
// none, the largest 32-bit one for one beyond it.
int32_t parseOffset(const char* text);
