// What a reader hears of the display's window: its text, as the display draws it.
#pragma once

#include "accessibility/com_declarations.h"

// Sets name to a new string of window's text as the display draws it, for the
// reader to free: S_OK; CO_E_OBJNOTCONNECTED with no window (the display is
// gone); E_OUTOFMEMORY. Needs the accessibility libraries loaded.
HRESULT accessibleNameOf(HWND window, BSTR* name);
