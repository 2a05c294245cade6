// The benchmark's floor windows, made and painted as the display's are, and
// the alignment of a display at a place.
#include "benchmark_floor.h"

#include "display/screen_density.h"

#include <cstring>
#include <string>

Floor floorDisplay;

namespace {

constexpr int FLOOR_TOP = 300; // away from the display, so that neither covers the other

bool isFloorWindow(HWND window) {
    for (int i = 0; i < floorDisplay.count; ++i) {
        if (floorDisplay.windows[i] == window) {
            return true;
        }
    }
    return false;
}

// Any display that stays on top must ask, at each text, whether a visible
// window stands above it, and raise itself when one does; the floor asks and
// raises exactly as the display does, its own windows on the other monitors
// covering nothing, so that the ratio is the plug-in's own cost alone.
bool anotherWindowIsAbove(HWND window) {
    for (HWND above = GetTopWindow(nullptr); above && above != window;
         above = GetWindow(above, GW_HWNDNEXT)) {
        if (IsWindowVisible(above) && !isFloorWindow(above)) {
            return true;
        }
    }
    return false;
}

void showOnTop(HWND window) {
    if (anotherWindowIsAbove(window)) {
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else {
        ShowWindow(window, SW_SHOWNOACTIVATE);
    }
}

// While it shows, ten times a second, as the display does: a window new in
// front that covers a floor window's monitor is put below that window again.
void lookAtTheFront() {
    HWND front = GetForegroundWindow();
    if (front == floorDisplay.frontAtLastLook) {
        return;
    }
    floorDisplay.frontAtLastLook = front;
    RECT rect = {};
    GetWindowRect(front, &rect);
    for (int i = 0; i < floorDisplay.count; ++i) {
        HWND window = floorDisplay.windows[i];
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
        if (rect.left <= monitor.rcMonitor.left && rect.top <= monitor.rcMonitor.top &&
            rect.right >= monitor.rcMonitor.right && rect.bottom >= monitor.rcMonitor.bottom) {
            constexpr UINT inPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
            SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, inPlace);
            SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, inPlace);
        }
    }
}

LRESULT onFloorTimer(HWND window, WPARAM timer) {
    if (timer == FRONT_WATCH_TIMER) {
        lookAtTheFront();
        return 0;
    }
    for (int i = 0; i < floorDisplay.count; ++i) {
        ShowWindow(floorDisplay.windows[i], SW_HIDE);
    }
    KillTimer(window, HIDE_TIMER);
    KillTimer(window, FRONT_WATCH_TIMER);
    floorDisplay.watching = false;
    floorDisplay.frontAtLastLook = nullptr;
    return 0;
}

// The text shows in every window at once; one timer hides them all, and
// readers hear it once, from the first.
LRESULT onFloorText(const char* text) {
    std::memset(floorDisplay.text, 0, sizeof floorDisplay.text);
    std::memcpy(floorDisplay.text, text, strnlen(text, sizeof floorDisplay.text - 1));
    for (int i = 0; i < floorDisplay.count; ++i) {
        showOnTop(floorDisplay.windows[i]);
        InvalidateRect(floorDisplay.windows[i], nullptr, TRUE);
    }
    HWND first = floorDisplay.windows[0];
    if (!floorDisplay.watching) {
        floorDisplay.watching = true;
        SetTimer(first, FRONT_WATCH_TIMER, 100, nullptr);
    }
    SetTimer(first, HIDE_TIMER, 3000, nullptr);
    // Any display that screen readers hear makes the text its window's own
    // and raises an alert for it; with no reader listening, the alert costs
    // nothing, the window's text one call to the system.
    SetWindowTextA(first, floorDisplay.text);
    NotifyWinEvent(EVENT_SYSTEM_ALERT, first, OBJID_CLIENT, CHILDID_SELF);
    return 0;
}

LRESULT onFloorPaint(HWND window) {
    PAINTSTRUCT paint = {};
    HDC dc = BeginPaint(window, &paint);
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, floorDisplay.font);
    // The margin on the side the text is aligned to, both for centred text;
    // the outline's moves on the edges that place the text.
    const UINT alignment = floorDisplay.alignment;
    const int margin = floorDisplay.textMargin;
    RECT area;
    GetClientRect(window, &area);
    area.top += margin;
    area.left += alignment != DT_RIGHT ? margin : 0;
    area.right -= alignment != DT_LEFT ? margin : 0;
    const int length = static_cast<int>(std::strlen(floorDisplay.text));
    SetTextColor(dc, RGB(1, 1, 1));
    for (const POINT offset : {POINT{-1, -1}, POINT{1, 1}, POINT{-1, 1}, POINT{1, -1}}) {
        RECT moved = {area.left + (alignment != DT_RIGHT ? offset.x : 0), area.top + offset.y,
                      area.right + (alignment != DT_LEFT ? offset.x : 0), area.bottom};
        DrawTextA(dc, floorDisplay.text, length, &moved, alignment);
    }
    SetTextColor(dc, RGB(255, 255, 255));
    DrawTextA(dc, floorDisplay.text, length, &area, alignment);
    EndPaint(window, &paint);
    return 0;
}

LRESULT CALLBACK floorWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        return onFloorTimer(window, wParam);
    case FLOOR_TEXT:
        return onFloorText(reinterpret_cast<const char*>(lParam));
    case WM_PAINT:
        return onFloorPaint(window);
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

// On display's monitor, of its size, 300 pixels (at 96 dpi) down the
// monitor's left edge, or at its top when display is in that band.
HWND createFloorWindow(HINSTANCE instance, HWND display, int dotsPerInch, int hostDotsPerInch) {
    RECT displayRect = {};
    GetWindowRect(display, &displayRect);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(display, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const int height = displayRect.bottom - displayRect.top;
    int top = monitor.rcMonitor.top + MulDiv(FLOOR_TOP, dotsPerInch, hostDotsPerInch);
    if (displayRect.top < top + height && displayRect.bottom > top) {
        top = monitor.rcMonitor.top;
    }
    HWND window =
        CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST,
                        "floor_window", nullptr, WS_POPUP | WS_DISABLED, monitor.rcMonitor.left,
                        top, displayRect.right - displayRect.left, height, GetDesktopWindow(),
                        nullptr, instance, nullptr);
    SetLayeredWindowAttributes(window, RGB(0, 0, 0), 0, LWA_COLORKEY);
    return window;
}

} // namespace

UINT alignmentAt(const std::string& position) {
    if (position.size() >= 5 && position.compare(position.size() - 5, 5, "right") == 0) {
        return DT_RIGHT;
    }
    return position == "top" || position == "center" || position == "bottom" ? DT_CENTER : DT_LEFT;
}

// Made as the display was: on a scaled screen, where the display was made
// system-aware at the screen's own density, the floor is too.
void createFloor(HINSTANCE instance, const HWND* displayWindows, int count, UINT alignment) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = floorWndProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = "floor_window";
    RegisterClassExA(&windowClass);

    const int hostDotsPerInch = screenDotsPerInch();
    DPI_AWARENESS_CONTEXT hostAwareness =
        SetThreadDpiAwarenessContext(GetWindowDpiAwarenessContext(displayWindows[0]));
    const int dotsPerInch = screenDotsPerInch(); // the display's density
    floorDisplay.textMargin = MulDiv(10, dotsPerInch, hostDotsPerInch);
    floorDisplay.alignment = alignment;
    floorDisplay.font =
        CreateFontA(dotsPerInch * 75 / 100, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, 0, "Verdana");
    floorDisplay.count = count < MOST_FLOOR_WINDOWS ? count : MOST_FLOOR_WINDOWS;
    for (int i = 0; i < floorDisplay.count; ++i) {
        floorDisplay.windows[i] =
            createFloorWindow(instance, displayWindows[i], dotsPerInch, hostDotsPerInch);
    }
    SetThreadDpiAwarenessContext(hostAwareness);
}

void destroyFloor() {
    for (int i = 0; i < floorDisplay.count; ++i) {
        DestroyWindow(floorDisplay.windows[i]);
    }
    floorDisplay.count = 0;
    DeleteObject(floorDisplay.font);
}
