// Another program's window on the same desktop, in a process of its own
// (other_program.exe, built beside the DLL under test), as a player or a game
// is: to see the display stand above it.
#pragma once

#include <windows.h>

// Starts other_program.exe and waits until its window shows. kind is
// "topmost" (a window over the shot area, raised without taking the
// keyboard), "full-screen" (a window over the whole screen, or over the
// rectangle given, that is not topmost and takes the foreground) or
// "captioned" (a large framed window in the foreground that leaves the
// screen's edges uncovered).
class OtherProgram {
  public:
    OtherProgram(const char* kind, COLORREF colour, const RECT* place = nullptr);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Its window; null when it did not show.
    HWND window() const { return handle; }
    // Has the program raise its topmost window again, above the display.
    void raiseAgain() const;
    // The left clicks its window has received.
    int clicks() const;
    // Closes its window and waits until the program has ended.
    void close();

  private:
    PROCESS_INFORMATION process = {};
    HWND handle = nullptr;
};

// Whether upper stands before lower in the system's list of top-level windows.
bool standsAbove(HWND upper, HWND lower);
