// The system's accessibility libraries, loaded when a reader first asks and
// released when the display goes; and COM's disconnection of an object.
#include "accessibility/com_declarations.h" // first: it declares the interfaces as C does

#include "accessibility/system_libraries.h"

#include <cstring>
#include <initializer_list>

namespace {

AccessibilitySystem loaded;
bool librariesLoaded;

// From the system's own directory only: a DLL of that name beside the host
// must not be loaded in its place.
HMODULE loadSystemLibrary(const char* name) {
    char path[MAX_PATH];
    const size_t length = GetSystemDirectoryA(path, MAX_PATH);
    const size_t nameSize = std::strlen(name) + 1;
    if (length == 0 || length + 1 + nameSize > MAX_PATH) {
        return nullptr;
    }
    path[length] = '\\';
    std::memcpy(path + length + 1, name, nameSize);
    return LoadLibraryA(path);
}

} // namespace

const AccessibilitySystem& accessibilitySystem() {
    return loaded;
}

bool loadAccessibilityLibraries() {
    AccessibilitySystem& system = loaded;
    if (!librariesLoaded) {
        librariesLoaded = true;
        system.oleacc = loadSystemLibrary("oleacc.dll");
        system.oleaut32 = loadSystemLibrary("oleaut32.dll");
        lookUp(system.oleacc, "LresultFromObject", system.lresultFromObject);
        lookUp(system.oleacc, "AccessibleObjectFromWindow", system.accessibleObjectFromWindow);
        lookUp(system.oleaut32, "SysAllocString", system.sysAllocString);
        lookUp(system.oleaut32, "SysFreeString", system.sysFreeString);
    }
    return system.lresultFromObject && system.accessibleObjectFromWindow && system.sysAllocString &&
           system.sysFreeString;
}

void releaseAccessibilityLibraries() {
    for (HMODULE library : {loaded.oleacc, loaded.oleaut32}) {
        if (library) {
            FreeLibrary(library);
        }
    }
    loaded = {};
    librariesLoaded = false;
}

void disconnectFromOtherApartments(IUnknown* object) {
    HRESULT(WINAPI * disconnect)(LPUNKNOWN, DWORD) = nullptr;
    lookUp(GetModuleHandleA("ole32.dll"), "CoDisconnectObject", disconnect);
    if (disconnect) {
        disconnect(object, 0);
    }
}
