/*
 * Starts other_program.exe as a process of its own, with arguments built from the kind, colour and
 * optional rectangle, and waits for its window to show, keeping the process and window handles in
 * the object. close, also run by the destructor, posts WM_CLOSE and ends the process by force if
 * it outlives ten seconds. raiseAgain and clicks reach the window through WM_APP and its title.
 */
#include "other_program.h"

#include "host/host.h"
#include "plugin_session.h"
#include "screen_checks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Under an emulated x86 a program takes some seconds to show its window.
constexpr DWORD SHOW_WAIT_MILLISECONDS = 30000;

// Each test runs in a Wine prefix of its own, with one other program at a time.
HWND shownWindow() {
    // A window that exists but is not yet visible counts as not shown, so the wait goes on.
    HWND window = FindWindowA("other_program", nullptr);
    return window && IsWindowVisible(window) ? window : nullptr;
}

} // namespace

OtherProgram::OtherProgram(const char* kind, COLORREF colour, const RECT* place) {
    char arguments[96];
    if (std::string(kind) == "topmost") {
        std::snprintf(arguments, sizeof arguments, " topmost %06lX %d %d",
                      static_cast<unsigned long>(colour), SHOT_WIDTH, SHOT_HEIGHT);
    } else if (place) {
        // The rectangle goes as left, top, width, height: {1280, 0, 2304, 768} becomes "1280 0
        // 1024 768".
        std::snprintf(arguments, sizeof arguments, " %s %06lX %ld %ld %ld %ld", kind,
                      static_cast<unsigned long>(colour), place->left, place->top,
                      place->right - place->left, place->bottom - place->top);
    } else {
        std::snprintf(arguments, sizeof arguments, " %s %06lX", kind,
                      static_cast<unsigned long>(colour));
    }
    std::string commandLine = quotedProgramBesideThePlugin("other_program.exe") + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        ADD_FAILURE() << "cannot start " << commandLine;
        return;
    }
    const ULONGLONG deadline = GetTickCount64() + SHOW_WAIT_MILLISECONDS;
    // The wait stops at the first shown window, at the deadline, or when the process has already
    // ended.
    while (!(handle = shownWindow()) && GetTickCount64() < deadline &&
           WaitForSingleObject(process.hProcess, 10) == WAIT_TIMEOUT) {
        pumpMessagesFor(0);
    }
    EXPECT_NE(handle, nullptr) << commandLine << " showed no window";
    pumpMessagesFor(300); // its paint, and the X server's restacking
}

OtherProgram::~OtherProgram() {
    close();
}

void OtherProgram::close() {
    if (!process.hProcess) {
        return;
    }
    if (handle) {
        PostMessageA(handle, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Emptied so that a later close, such as the destructor's after an explicit one, returns at
    // once.
    process = {};
    handle = nullptr;
}

void OtherProgram::raiseAgain() const {
    SendMessageA(handle, WM_APP, 0, 0);
    pumpMessagesFor(300);
}

int OtherProgram::clicks() const {
    char title[32] = {};
    GetWindowTextA(handle, title, sizeof title);
    int count = -1;
    // The count stays -1 when the title does not read "clicks N".
    std::sscanf(title, "clicks %d", &count);
    return count;
}

bool standsAbove(HWND upper, HWND lower) {
    // The walk starts at the top of the order, so whichever of the two comes first is the higher;
    // false if neither is found.
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (window == upper || window == lower) {
            return window == upper;
        }
    }
    return false;
}
