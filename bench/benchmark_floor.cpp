// The benchmark's floor window, made and painted as the display is, and the
// alignment of a display at a place.
#include "benchmark_floor.h"

#include "display/screen_density.h"

#include <cstring>
#include <string>

Floor floorDisplay;

namespace {

constexpr int FLOOR_TOP = 300; // away from the display, so that neither covers the other

// Any display that stays on top must ask, at each text, whether a visible
// window stands above it, and raise itself when one does; the floor asks and
// raises exactly as the display does, so that the ratio is the plug-in's own
// cost alone.
bool anotherWindowIsAbove(HWND window) {
    for (HWND above = GetTopWindow(nullptr); above && above != window;
         above = GetWindow(above, GW_HWNDNEXT)) {
        if (IsWindowVisible(above)) {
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
// front that covers the screen is put below it again.
void lookAtTheFront(HWND window) {
    HWND front = GetForegroundWindow();
    if (front == floorDisplay.frontAtLastLook) {
        return;
    }
    floorDisplay.frontAtLastLook = front;
    RECT rect = {};
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetWindowRect(front, &rect);
    GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    if (rect.left <= monitor.rcMonitor.left && rect.top <= monitor.rcMonitor.top &&
        rect.right >= monitor.rcMonitor.right && rect.bottom >= monitor.rcMonitor.bottom) {
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

LRESULT onFloorTimer(HWND window, WPARAM timer) {
    if (timer == FRONT_WATCH_TIMER) {
        lookAtTheFront(window);
    } else {
        ShowWindow(window, SW_HIDE);
        KillTimer(window, HIDE_TIMER);
        KillTimer(window, FRONT_WATCH_TIMER);
        floorDisplay.watching = false;
        floorDisplay.frontAtLastLook = nullptr;
    }
    return 0;
}

LRESULT CALLBACK floorWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        return onFloorTimer(window, wParam);
    }
    if (message == FLOOR_TEXT) {
        const char* text = reinterpret_cast<const char*>(lParam);
        std::memset(floorDisplay.text, 0, sizeof floorDisplay.text);
        std::memcpy(floorDisplay.text, text, strnlen(text, sizeof floorDisplay.text - 1));
        showOnTop(window);
        if (!floorDisplay.watching) {
            floorDisplay.watching = true;
            SetTimer(window, FRONT_WATCH_TIMER, 100, nullptr);
        }
        InvalidateRect(window, nullptr, TRUE);
        SetTimer(window, HIDE_TIMER, 3000, nullptr);
        // Any display that screen readers hear makes the text its window's
        // own and raises an alert for it; with no reader listening, the alert
        // costs nothing, the window's text one call to the system.
        SetWindowTextA(window, floorDisplay.text);
        NotifyWinEvent(EVENT_SYSTEM_ALERT, window, OBJID_CLIENT, CHILDID_SELF);
        return 0;
    }
    if (message != WM_PAINT) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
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

} // namespace

UINT alignmentAt(const std::string& position) {
    if (position.size() >= 5 && position.compare(position.size() - 5, 5, "right") == 0) {
        return DT_RIGHT;
    }
    return position == "top" || position == "center" || position == "bottom" ? DT_CENTER : DT_LEFT;
}

// Made as the display was: on a scaled screen, where the display was made
// system-aware at the screen's own density, the floor is too. It stands 300
// pixels (at 96 dpi) down the screen's left edge, or at its top when the
// display is in that band.
void createFloor(HINSTANCE instance, HWND osd, UINT alignment) {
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
        SetThreadDpiAwarenessContext(GetWindowDpiAwarenessContext(osd));
    const int dotsPerInch = screenDotsPerInch(); // the display's density
    RECT osdRect = {};
    GetWindowRect(osd, &osdRect);
    const int height = osdRect.bottom - osdRect.top;
    int top = MulDiv(FLOOR_TOP, dotsPerInch, hostDotsPerInch);
    if (osdRect.top < top + height && osdRect.bottom > top) {
        top = 0;
    }
    floorDisplay.textMargin = MulDiv(10, dotsPerInch, hostDotsPerInch);
    floorDisplay.alignment = alignment;
    floorDisplay.font =
        CreateFontA(dotsPerInch * 75 / 100, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, 0, "Verdana");
    floorDisplay.window = CreateWindowExA(
        WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST, "floor_window",
        nullptr, WS_POPUP | WS_DISABLED, 0, top, osdRect.right - osdRect.left, height,
        GetDesktopWindow(), nullptr, instance, nullptr);
    SetThreadDpiAwarenessContext(hostAwareness);
    SetLayeredWindowAttributes(floorDisplay.window, RGB(0, 0, 0), 0, LWA_COLORKEY);
}
