// Timing texts on the display and on its floor: a text from its message to
// the end of every window's paint, both sides text by text in turn, and the
// percentiles and ratios printed.
#pragma once

#include "covering_windows.h"

#include <windows.h>

#include <string>
#include <vector>

// One side of the comparison: its windows, the first of which takes the text
// by message, the others, on the other monitors, painting with it.
struct Side {
    const HWND* windows;
    int count;
    UINT message;
};

// Each side's time per text, and that time split into the message and the
// paint, to see where a difference comes from.
struct Timings {
    std::vector<double> perText;
    std::vector<double> message;
    std::vector<double> paint;
};

// What comes over both sides before each text of a round, untimed: nothing
// (the side to be timed is put at the very top), another topmost window
// raised above everything, or another program's full-screen window brought
// in front.
struct Covering {
    HWND cover;
    const CoveringProgram* program;
};

// Milliseconds a tick of the performance counter.
double millisecondsPerTick();
LONGLONG now();

// Times both sides text by text in turn, in pairs whose order alternates.
void timeInTurn(int textCount, const Side& plugin, const Side& floor, const std::string& text,
                const Covering& covering, Timings& pluginTimes, Timings& floorTimes);

// Each side's median, p99 and slowest, then the two ratios of plug-in to floor.
void printComparison(const char* pluginWhat, const Timings& pluginTimes, const char* floorWhat,
                     const Timings& floorTimes);
