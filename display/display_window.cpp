// The display window: its font, class, creation, window procedure and timers,
// and a text's way onto the screen.
#include "display/display.h"

#include "accessibility/accessibility.h"
#include "display/display_geometry.h"
#include "display/display_placement.h"
#include "display/full_screen.h"
#include "display/held_text.h"
#include "display/monitor_windows.h"
#include "display/screen_density.h"
#include "plugin/host_api.h"
#include "plugin/plugin.h"
#include "settings/settings.h"

#include <cstring>

namespace {

// The host keeps this list for as long as the module is loaded.
constexpr UINT registeredMessages[] = {HOST_MSG_TEXT, 0};
static_assert(sizeof(registeredMessages[0]) == 4, "the host reads 32-bit message numbers");

// The record this window procedure serves, taken from the creation parameter.
OsdWindow* procRecord;

// Unsmoothed quality: every letter pixel is the text colour itself, never
// blended with the black background that the colour key removes. The default
// character set is the system's own, so a text's bytes become the letters of
// the code page the host wrote them in, not always Western ones.
HFONT createOsdFont(int pixelHeight) {
    return CreateFontA(pixelHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, 0,
                       "Verdana");
}

// The black background brush paints exactly the colour that the key makes see-through.
bool registerOsdClass(HINSTANCE instance) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = osdWndProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = OSD_CLASS_NAME;
    return RegisterClassExA(&windowClass) != 0;
}

// The display's other windows come without a record: they neither register
// with the host nor serve another record.
LRESULT onCreate(HWND window, LPARAM lParam) {
    auto* record =
        static_cast<OsdWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    if (record) {
        procRecord = record;
        SendMessageA(hostWnd, HOST_MSG_REGISTER, reinterpret_cast<WPARAM>(window),
                     reinterpret_cast<LPARAM>(registeredMessages));
    }
    return 0;
}

// A new resolution or new monitors, or a taskbar that appeared, grew or
// moved: each window hears it, the first places them all.
LRESULT onScreenChange(HWND window) {
    if (window == procRecord->hwnd) {
        placeDisplayWindows(*procRecord, false);
    }
    return 0;
}

// A change of the work area places the display again; any other setting is the system's.
LRESULT onSettingChange(HWND window, WPARAM setting, LPARAM section) {
    return setting == SPI_SETWORKAREA ? onScreenChange(window)
                                      : DefWindowProcA(window, WM_SETTINGCHANGE, setting, section);
}

void showOnDisplays(OsdWindow& record, const char* text, UINT milliseconds, bool heard);

LRESULT onTimer(HWND window, WPARAM timerId) {
    HeldText held = {};
    if (timerId == OSD_HIDE_TIMER) {
        hideDisplayWindows(*procRecord);
        KillTimer(window, OSD_HIDE_TIMER);
        stopWatchingTheFront(window);
    } else if (timerId == OSD_FRONT_WATCH_TIMER) {
        lookAtTheFront(*procRecord);
    } else if (timerId == OSD_HELD_TEXT_TIMER && takeHeldTextOnceFree(window, held)) {
        showOnDisplays(*procRecord, held.text, held.milliseconds, held.heard);
    }
    return 0;
}

// The bytes of text that fit the buffer with its NUL, cut where a character of
// the system's code page begins: a double-byte character is never split.
size_t fittingLength(const char* text) {
    size_t length = 0;
    while (text[length] != '\0') {
        const size_t characterSize =
            IsDBCSLeadByte(static_cast<BYTE>(text[length])) && text[length + 1] != '\0' ? 2 : 1;
        if (length + characterSize >= OSD_TEXT_SIZE) {
            break;
        }
        length += characterSize;
    }
    return length;
}

// A null text would crash the host; the display then stays as it is.
LRESULT onHostText(LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    if (text) {
        showText(*procRecord, text, static_cast<UINT>(osdSettings.timeout));
    }
    return 0;
}

} // namespace

int osdTextMargin = 10;

namespace {

bool createFontClassAndWindow(OsdWindow& record, const DisplayGeometry& geometry,
                              bool atOwnDensity) {
    record.font = createOsdFont(geometry.fontPixels);
    if (!record.font) {
        return false;
    }
    if (!registerOsdClass(record.instance)) {
        return false;
    }
    osdTextMargin = geometry.textMargin;
    // Placed here, where a scaled screen's monitors are in the window's own pixels.
    return makeDisplayWindows(record, atOwnDensity);
}

} // namespace

// A host that is not DPI-aware sees 96 dots per inch on a scaled screen, and
// the system stretches its windows, smoothing the unsmoothed letters. There
// the display is made while the thread is system-aware, so that it is drawn
// at the screen's own density, at the size and place of the stretched one;
// the host's thread gets its own awareness back whatever happens.
bool createDisplay(OsdWindow& record) {
    const int hostDotsPerInch = screenDotsPerInch();
    const int ownDotsPerInch = nativeScreenDotsPerInch();
    const DisplayGeometry geometry =
        displayGeometry(ownDotsPerInch, hostDotsPerInch, osdSettings.fontHeight);
    keepPlacement(displayPlacement(osdSettings, geometry, ownDotsPerInch, hostDotsPerInch));
    if (ownDotsPerInch == hostDotsPerInch) {
        return createFontClassAndWindow(record, geometry, false);
    }
    DPI_AWARENESS_CONTEXT hostAwareness = seeTheScreenAsItIs();
    const bool made = createFontClassAndWindow(record, geometry, true);
    restoreDpiAwareness(hostAwareness);
    return made;
}

namespace {

// Shows text on each of the display's windows but those on a monitor where a
// full-screen program holds texts back; heard: announced already, when it
// showed on another monitor before. A text held back on every window
// changes nothing on screen and is not heard; an earlier one still showing
// hides at its time.
void showOnDisplays(OsdWindow& record, const char* text, UINT milliseconds, bool heard) {
    // The rest of the buffer is NULs, as strncpy leaves it, and a long text is
    // cut to fit with its NUL.
    char fitting[OSD_TEXT_SIZE] = {};
    std::memcpy(fitting, text, fittingLength(text));
    placeDisplayWindows(record, true);
    bool heldBack[MOST_DISPLAY_WINDOWS] = {};
    HWND heldOn = nullptr;
    bool anyShows = false;
    for (int i = 0; HWND window = displayWindowAt(record, i); ++i) {
        heldBack[i] = holdsBackTexts(window);
        heldOn = heldBack[i] ? window : heldOn;
        anyShows = anyShows || !heldBack[i];
    }
    forgetHeldText();
    if (heldOn) {
        holdText(heldOn, fitting, milliseconds, anyShows || heard);
    }
    if (!anyShows) {
        return;
    }
    std::memcpy(record.text, fitting, OSD_TEXT_SIZE);
    for (int i = 0; HWND window = displayWindowAt(record, i); ++i) {
        if (heldBack[i]) {
            ShowWindow(window, SW_HIDE);
        } else {
            showOnTop(record, window);
        }
        InvalidateRect(window, nullptr, TRUE);
    }
    watchTheFront(record.hwnd);
    SetTimer(record.hwnd, OSD_HIDE_TIMER, milliseconds, nullptr); // restarts a running countdown
    if (!heard) {
        announceText(record.hwnd, record.text);
    }
}

} // namespace

void showText(OsdWindow& record, const char* text, UINT milliseconds) {
    showOnDisplays(record, text, milliseconds, false);
}

// Readers are cut off once the window is gone, when none can ask for it again.
void destroyDisplay(OsdWindow& record) {
    stopWatchingTheFront(record.hwnd);
    forgetHeldText();
    destroyDisplayWindows(record);
    releaseAccessibility();
    UnregisterClassA(OSD_CLASS_NAME, record.instance);
    if (record.font) {
        DeleteObject(record.font);
    }
}

LRESULT CALLBACK osdWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return onCreate(window, lParam);
    case WM_DESTROY:
        return 0;
    case WM_PAINT:
        if (procRecord->text[0] == '\0') {
            break;
        }
        return paintOutlinedText(window, *procRecord);
    case WM_TIMER:
        return onTimer(window, wParam);
    case HOST_MSG_TEXT:
        return onHostText(lParam);
    case WM_GETOBJECT: // the first window is the one readers know
        if (window != procRecord->hwnd) {
            break;
        }
        return answerObjectRequest(window, wParam, lParam);
    case WM_DISPLAYCHANGE:
        return onScreenChange(window);
    case WM_SETTINGCHANGE:
        return onSettingChange(window, wParam, lParam);
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
