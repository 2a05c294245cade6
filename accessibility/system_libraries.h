// The system's accessibility libraries, loaded from the system's own
// directory only once a reader first asks for the display's object, and what
// the display looks up in them.
#pragma once

#include "accessibility/com_declarations.h"

// Each is null where the system lacks it, and all are null until the
// libraries are loaded.
struct AccessibilitySystem {
    HMODULE oleacc;
    HMODULE oleaut32;
    LRESULT(WINAPI* lresultFromObject)(REFIID, WPARAM, LPUNKNOWN);
    HRESULT(WINAPI* accessibleObjectFromWindow)(HWND, DWORD, REFIID, void**);
    BSTR(WINAPI* sysAllocString)(const OLECHAR*);
    void(WINAPI* sysFreeString)(BSTR);
};

// What was looked up in the loaded libraries.
const AccessibilitySystem& accessibilitySystem();

// Loads the libraries the first time; true when the display's object can be
// handed out.
bool loadAccessibilityLibraries();

// Releases the libraries; a later question loads them again.
void releaseAccessibilityLibraries();

// Sets function to name's address in module; null where either is missing.
template <typename Function> void lookUp(HMODULE module, const char* name, Function& function) {
    function =
        module
            ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)))
            : nullptr;
}

// Cuts every reader in another apartment or process off from object: COM
// answers their calls itself from now on and lets go of the references it held.
void disconnectFromOtherApartments(IUnknown* object);
