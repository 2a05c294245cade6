// The benchmark's floor: the display's twin, with no settings and no host: a
// window of its class style, cursor, styles, colour key, size, DPI awareness
// and font on each monitor the display has one on, that takes a text by
// message, copies it, shows its windows on top together as the display does,
// arms a timer, gives screen readers the text as the display does, and paints
// it with the same five DrawTextA calls in each window.
#pragma once

#include <windows.h>

#include <string>

constexpr UINT_PTR HIDE_TIMER = 1;        // the display's, and the floor's
constexpr UINT_PTR FRONT_WATCH_TIMER = 3; // likewise
constexpr UINT FLOOR_TEXT = WM_APP;

// As many as the display makes at most, one a monitor.
constexpr int MOST_FLOOR_WINDOWS = 16;

struct Floor {
    // The first takes the texts, runs the timers and is heard; the others,
    // on the other monitors, show and hide with it.
    HWND windows[MOST_FLOOR_WINDOWS];
    int count;
    HFONT font;
    int textMargin;
    UINT alignment;       // DT_LEFT, DT_CENTER or DT_RIGHT, as the display's text
    HWND frontAtLastLook; // the window in front at the front watch's last look
    bool watching;        // the front watch runs while the floor shows
    char text[128];
};
extern Floor floorDisplay;

// The DrawTextA alignment of a display at that GLIMRA.position word (given
// in lower case): the side the place names, centred for top, center and bottom.
UINT alignmentAt(const std::string& position);

// Made as the display's windows were, a window on the monitor of each of
// them and away from it, with its text aligned so.
void createFloor(HINSTANCE instance, const HWND* displayWindows, int count, UINT alignment);

void destroyFloor();
