// The windows the benchmark covers the display and its floor with: another
// topmost window of its own, and another program's window over the whole
// screen in front.
#pragma once

#include <windows.h>

#include <string>

// Another topmost window over the display's top-left corner and the floor's,
// as a player that keeps itself on top is: 200 by 100 pixels beyond the
// lower of the two corners.
HWND createCover(HINSTANCE instance, HWND osd);

// Raises cover above every window, the display and the floor included.
void raiseAbove(HWND cover);

struct CoveringProgram {
    PROCESS_INFORMATION process;
    HWND window;        // null when it showed none
    HWND benchesWindow; // a small window of the benchmark's that takes the front between texts
};

// Starts other_program.exe from directory over the whole screen, in front,
// and waits until its window shows.
CoveringProgram startFullScreenProgram(const std::string& directory);

// Has the benchmark's own window take the foreground, then the program's
// again, as a user switching back to a film does, and lets the system's news
// of it arrive: the film then stands above both sides on the screen.
void bringInFront(const CoveringProgram& program);

// Closes the program's window and waits until it has ended.
void endProgram(CoveringProgram& program);
