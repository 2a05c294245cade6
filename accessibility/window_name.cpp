// The accessible name of the display's window, as a string readers free.
#include "accessibility/com_declarations.h" // first: it declares the interfaces as C does

#include "accessibility/window_name.h"

#include "accessibility/accessible_name.h"
#include "accessibility/system_libraries.h"
#include "plugin/plugin.h"

HRESULT accessibleNameOf(HWND window, BSTR* name) {
    *name = nullptr;
    if (!window) {
        return CO_E_OBJNOTCONNECTED;
    }
    WCHAR text[OSD_TEXT_SIZE] = {};
    GetWindowTextW(window, text, OSD_TEXT_SIZE);
    WCHAR heard[OSD_TEXT_SIZE];
    accessibleName(text, heard, OSD_TEXT_SIZE);
    *name = accessibilitySystem().sysAllocString(heard);
    return *name ? S_OK : E_OUTOFMEMORY;
}
