/*
 * Sets up and undoes the screen conditions the display tests run under, and turns what the screen
 * shows into checks. Backdrop, TaskbarBand and PrimaryMode each make their change in the
 * constructor and undo it in the destructor, so a change lasts exactly as long as the object's
 * scope. settleAndCapture pumps messages before reading the screen so that painting has finished.
 * The comparison helpers scan rows top to bottom and each row left to right, so the pixel they
 * report is the first one in that order.
 */
#include "screen_checks.h"

#include "host/host.h"
#include "host/screen_capture.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// clicks() subtracts the count read here, so it reports only the clicks made since this backdrop
// was created.
Backdrop::Backdrop(SIZE size)
    : handle(createBackdrop(GetModuleHandleA(nullptr), BACKDROP_COLOUR, size.cx, size.cy)),
      clicksBefore(backdropClickCount()) {
    // Gives the new window time to paint before a test reads the screen behind the display.
    pumpMessagesFor(200);
}

Backdrop::~Backdrop() {
    DestroyWindow(handle);
}

int Backdrop::clicks() const {
    return backdropClickCount() - clicksBefore;
}

ScreenImage settleAndCapture(HWND osd, SIZE shot) {
    // The first pump lets pending messages such as new text arrive, UpdateWindow forces any
    // outstanding paint of osd, and the second pump lets the remaining painting finish before the
    // capture.
    pumpMessagesFor(250);
    UpdateWindow(osd);
    pumpMessagesFor(150);
    return captureScreen(shot.cx, shot.cy);
}

ScreenImage showAndCapture(HWND osd, const char* text, SIZE shot) {
    sendHostText(text);
    return settleAndCapture(osd, shot);
}

// The destructor reuses these flags, so a told band is also told when it goes. Example: Bottom
// with 40 pixels on a 1024 x 768 screen gives a work area of 0,0 to 1024,728.
TaskbarBand::TaskbarBand(Side side, int pixels, bool told)
    : flags(told ? SPIF_UPDATEINIFILE | SPIF_SENDCHANGE : 0) {
    readAsTheScreenIs([this, side, pixels] {
        // The earlier work area is saved before it is replaced, so the destructor can put it back.
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &previous, 0);
        // The area is built from the full screen size rather than the earlier work area, so any
        // band already present is not added to.
        area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        if (side == Top) {
            area.top += pixels;
        } else {
            area.bottom -= pixels;
        }
        return SystemParametersInfoA(SPI_SETWORKAREA, 0, &area, flags);
    });
}

TaskbarBand::~TaskbarBand() {
    readAsTheScreenIs(
        [this] { return SystemParametersInfoA(SPI_SETWORKAREA, 0, &previous, flags); });
}

bool TaskbarBand::holds() const {
    const RECT reported = readAsTheScreenIs([] {
        RECT workArea = {};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
        return workArea;
    });
    // Only an exact match of all four edges counts as holding.
    return EqualRect(&reported, &area) != FALSE;
}

PrimaryMode::PrimaryMode(int width, int height) {
    // dmSize has to be set before EnumDisplaySettingsA fills in the current mode.
    previous.dmSize = sizeof(previous);
    EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &previous);
    DEVMODEA mode = previous;
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    // holds() reports this result, which is false if the system refused the mode.
    changed =
        ChangeDisplaySettingsExA(nullptr, &mode, nullptr, 0, nullptr) == DISP_CHANGE_SUCCESSFUL;
}

PrimaryMode::~PrimaryMode() {
    // Only width and height are marked, so restoring changes exactly what the constructor changed.
    previous.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    ChangeDisplaySettingsExA(nullptr, &previous, nullptr, 0, nullptr);
}

std::string firstDifference(const ScreenImage& actual, const ScreenImage& expected) {
    // Sizes are checked first so that the pixel loop reads both images within the same bounds.
    if (actual.width != expected.width || actual.height != expected.height) {
        return "the images differ in size";
    }
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (actual.at(x, y) != expected.at(x, y)) {
                char description[80];
                // COLORREF holds 0x00BBGGRR, so RED where BLUE was expected at 3,0 reads "pixel
                // 3,0 is 0x0000FF, not 0xFF0000".
                std::snprintf(description, sizeof description,
                              "pixel %d,%d is 0x%06lX, not 0x%06lX", x, y,
                              static_cast<unsigned long>(actual.at(x, y)),
                              static_cast<unsigned long>(expected.at(x, y)));
                return description;
            }
        }
    }
    return "";
}

int countColour(const ScreenImage& image, COLORREF colour) {
    int count = 0;
    for (const COLORREF pixel : image.pixels) {
        // Only exact matches are counted; there is no tolerance for near colours.
        count += pixel == colour ? 1 : 0;
    }
    return count;
}

std::string firstForeignPixel(const ScreenImage& image, const std::vector<COLORREF>& allowed) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const COLORREF pixel = image.at(x, y);
            bool known = false;
            // With an empty allowed list, the first pixel is always reported.
            for (const COLORREF colour : allowed) {
                known = known || pixel == colour;
            }
            if (!known) {
                char description[80];
                std::snprintf(description, sizeof description, "pixel %d,%d is 0x%06lX", x, y,
                              static_cast<unsigned long>(pixel));
                return description;
            }
        }
    }
    return "";
}

RECT boundsOfColour(const ScreenImage& image, COLORREF colour) {
    // The bounds start inverted (left at the width, right at 0), so the first match sets them.
    // Right and bottom are exclusive: a single pixel at 5,2 gives 5,2 to 6,3.
    RECT bounds = {image.width, image.height, 0, 0};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y) == colour) {
                bounds.left = std::min<LONG>(bounds.left, x);
                bounds.top = std::min<LONG>(bounds.top, y);
                bounds.right = std::max<LONG>(bounds.right, x + 1);
                bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
            }
        }
    }
    // Right stays 0 only when no pixel matched, and then an empty rectangle is returned.
    if (bounds.right == 0) {
        return RECT{0, 0, 0, 0};
    }
    return bounds;
}
