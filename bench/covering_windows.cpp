// The windows the benchmark covers the display and its floor with.
#include "covering_windows.h"

#include "benchmark_floor.h"
#include "host/host.h"

#include <algorithm>
#include <string>

// The cover spans both top-left corners: with the display at 0,0 and the floor at 1920,0 it runs
// from 0,0 to 2120,100, a window 2120 by 100.
HWND createCover(HINSTANCE instance, HWND osd) {
    RECT osdRect = {};
    GetWindowRect(osd, &osdRect);
    RECT floorRect = {};
    GetWindowRect(floorDisplay.windows[0], &floorRect);
    const LONG left = std::min(osdRect.left, floorRect.left);
    const LONG top = std::min(osdRect.top, floorRect.top);
    const LONG right = std::max(osdRect.left, floorRect.left) + 200;
    const LONG bottom = std::max(osdRect.top, floorRect.top) + 100;
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = "cover_window";
    RegisterClassExA(&windowClass);
    // Made without WS_VISIBLE, it stays hidden until raiseAbove shows it with SWP_SHOWWINDOW.
    return CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "cover_window", nullptr, WS_POPUP,
                           left, top, right - left, bottom - top, nullptr, nullptr, instance,
                           nullptr);
}

void raiseAbove(HWND cover) {
    SetWindowPos(cover, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

CoveringProgram startFullScreenProgram(const std::string& directory) {
    CoveringProgram program = {};
    // The quotes keep a directory with spaces as one argument; CreateProcessA may write to the
    // command line, hence a non-const string.
    std::string commandLine = "\"" + directory + "other_program.exe\" full-screen 00C800";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &program.process)) {
        // On failure the program comes back zeroed, its window null, and endProgram returns at
        // once for it.
        return program;
    }
    // Polls every 10 ms for up to 30 s, pumping the host's messages meanwhile; on timeout window
    // may stay null.
    const ULONGLONG deadline = GetTickCount64() + 30000;
    while (GetTickCount64() < deadline &&
           !((program.window = FindWindowA("other_program", nullptr)) &&
             IsWindowVisible(program.window))) {
        pumpMessagesFor(10);
    }
    program.benchesWindow =
        CreateWindowExA(0, "STATIC", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                        GetModuleHandleA(nullptr), nullptr);
    pumpMessagesFor(300); // its paint, and the X server's restacking
    return program;
}

void bringInFront(const CoveringProgram& program) {
    SetForegroundWindow(program.benchesWindow);
    // SendMessageA returns only once the program has handled the message; the pump then dispatches
    // what that caused here.
    SendMessageA(program.window, WM_APP, 0, 0);
    pumpMessagesFor(0);
}

void endProgram(CoveringProgram& program) {
    if (!program.process.hProcess) {
        return;
    }
    if (program.window) {
        PostMessageA(program.window, WM_CLOSE, 0, 0);
    }
    // Ten seconds to close after WM_CLOSE, then the process is ended by force.
    if (WaitForSingleObject(program.process.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(program.process.hProcess, 1);
    }
    CloseHandle(program.process.hThread);
    CloseHandle(program.process.hProcess);
    DestroyWindow(program.benchesWindow);
    // Zeroed, a second call returns at the hProcess check.
    program = {};
}
