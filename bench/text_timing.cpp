// Timing texts on the display and on its floor, text by text in turn.
#include "text_timing.h"

#include "covering_windows.h"

#include "host/host.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

double percentile(std::vector<double> milliseconds, double share) {
    std::sort(milliseconds.begin(), milliseconds.end());
    return milliseconds[static_cast<size_t>(share * static_cast<double>(milliseconds.size() - 1))];
}

void printPercentiles(const char* what, const std::vector<double>& milliseconds) {
    std::printf("%s over %zu texts: median %.3f ms, p99 %.3f ms, max %.3f ms\n", what,
                milliseconds.size(), percentile(milliseconds, 0.5), percentile(milliseconds, 0.99),
                percentile(milliseconds, 1.0));
}

void printTimings(const char* what, const Timings& timings) {
    printPercentiles(what, timings.perText);
    printPercentiles("  of which the message itself", timings.message);
    printPercentiles("  of which the paint", timings.paint);
}

// One text to a side by message, to the end of the paint of each of its
// windows, in milliseconds.
void timeOneText(Timings& timings, const Side& side, const std::string& text, double tick) {
    pumpMessagesFor(0); // the host's loop runs between texts, untimed
    const LONGLONG start = now();
    SendMessageA(side.windows[0], side.message, 0, reinterpret_cast<LPARAM>(text.c_str()));
    const LONGLONG handled = now();
    for (int i = 0; i < side.count; ++i) {
        UpdateWindow(side.windows[i]);
    }
    const LONGLONG painted = now();
    timings.perText.push_back(static_cast<double>(painted - start) * tick);
    timings.message.push_back(static_cast<double>(handled - start) * tick);
    timings.paint.push_back(static_cast<double>(painted - handled) * tick);
}

// The common case: no window above the side about to be timed, its windows
// at the very top in their order. Both sides stay on top, and the one timed
// last stands above the other: left so, each would find the other above it
// at every change of side and raise itself, at half its texts.
void putAtTop(const Side& side) {
    HWND expected = GetTopWindow(nullptr);
    bool atTop = true;
    for (int i = 0; i < side.count && atTop; ++i) {
        atTop = expected == side.windows[i];
        expected = GetWindow(expected, GW_HWNDNEXT);
    }
    for (int i = side.count - 1; i >= 0 && !atTop; --i) {
        SetWindowPos(side.windows[i], HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

} // namespace

double millisecondsPerTick() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 / static_cast<double>(frequency.QuadPart);
}

LONGLONG now() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

void timeInTurn(int textCount, const Side& plugin, const Side& floor, const std::string& text,
                const Covering& covering, Timings& pluginTimes, Timings& floorTimes) {
    const double tick = millisecondsPerTick();
    for (int pair = 0; pair < textCount; ++pair) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool pluginsTurn = (pair + turn) % 2 == 0;
            const Side& side = pluginsTurn ? plugin : floor;
            if (covering.cover) {
                raiseAbove(covering.cover);
            } else if (covering.program) {
                bringInFront(*covering.program);
            } else {
                putAtTop(side);
            }
            timeOneText(pluginsTurn ? pluginTimes : floorTimes, side, text, tick);
        }
    }
}

void printComparison(const char* pluginWhat, const Timings& pluginTimes, const char* floorWhat,
                     const Timings& floorTimes) {
    printTimings(pluginWhat, pluginTimes);
    printTimings(floorWhat, floorTimes);
    std::printf("plug-in / floor, text by text: median %.2f, p99 %.2f\n",
                percentile(pluginTimes.perText, 0.5) / percentile(floorTimes.perText, 0.5),
                percentile(pluginTimes.perText, 0.99) / percentile(floorTimes.perText, 0.99));
}
