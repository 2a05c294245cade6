// Another program on the same desktop, as a video player or a game is: a
// process of its own with one window of one solid colour, which the
// end-to-end tests start to see the display stand above it.
//
//   other_program.exe topmost BBGGRR WIDTH HEIGHT
//   other_program.exe full-screen BBGGRR [LEFT TOP WIDTH HEIGHT]
//   other_program.exe captioned BBGGRR
//
// "topmost" raises a topmost window of that size over the screen's top-left
// corner without taking the keyboard, and raises it again at each WM_APP, as
// a player that keeps itself on top does. "full-screen" shows a borderless
// window over the whole primary screen (or the given rectangle: another
// monitor) that is not topmost and takes the foreground, again at each
// WM_APP, as a game or a film in full screen does. "captioned" is a large window with a caption and
// a frame, the screen 40 pixels around it left uncovered, in the foreground. The window's title
// counts its left clicks ("clicks 1"). The program ends when its window is closed, or after a
// minute.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr UINT_PTR LIFETIME_TIMER = 1;
constexpr UINT LIFETIME_MILLISECONDS = 60000;
int clicks;
bool keepsOnTop; // the topmost kind; the others take the foreground

void raiseWithoutActivation(HWND window) {
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

LRESULT CALLBACK otherWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_APP:
        if (keepsOnTop) {
            raiseWithoutActivation(window);
        } else {
            SetForegroundWindow(window);
        }
        return 0;
    case WM_LBUTTONDOWN: {
        char title[32];
        std::snprintf(title, sizeof title, "clicks %d", ++clicks);
        SetWindowTextA(window, title);
        return 0;
    }
    case WM_TIMER:
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

int main(int argc, char** argv) {
    const bool topmost = argc == 5 && std::strcmp(argv[1], "topmost") == 0;
    const bool fullScreen = (argc == 3 || argc == 7) && std::strcmp(argv[1], "full-screen") == 0;
    const bool captioned = argc == 3 && std::strcmp(argv[1], "captioned") == 0;
    if (!topmost && !fullScreen && !captioned) {
        std::fprintf(stderr, "usage: other_program.exe topmost BBGGRR WIDTH HEIGHT | "
                             "full-screen BBGGRR [LEFT TOP WIDTH HEIGHT] | captioned BBGGRR\n");
        return 2;
    }
    keepsOnTop = topmost;
    const auto colour = static_cast<COLORREF>(std::strtoul(argv[2], nullptr, 16));
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = otherWndProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = CreateSolidBrush(colour);
    windowClass.lpszClassName = "other_program";
    RegisterClassExA(&windowClass);

    RECT place = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (topmost) {
        place = {0, 0, std::atoi(argv[3]), std::atoi(argv[4])};
    } else if (argc == 7) {
        place.left = std::atoi(argv[3]);
        place.top = std::atoi(argv[4]);
        place.right = place.left + std::atoi(argv[5]);
        place.bottom = place.top + std::atoi(argv[6]);
    } else if (captioned) {
        InflateRect(&place, -40, -40);
    }
    HWND window = CreateWindowExA(topmost ? WS_EX_TOPMOST : 0, "other_program", "clicks 0",
                                  captioned ? WS_OVERLAPPEDWINDOW : WS_POPUP, place.left, place.top,
                                  place.right - place.left, place.bottom - place.top, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    if (topmost) {
        raiseWithoutActivation(window);
    } else {
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
    }
    UpdateWindow(window);
    SetTimer(window, LIFETIME_TIMER, LIFETIME_MILLISECONDS, nullptr);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        DispatchMessageA(&message);
    }
    return 0;
}
