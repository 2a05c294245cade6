// Keeps this module loaded while readers hold the display's objects, as an
// in-process COM server stays loaded while its objects are referenced, and
// lets it go once the last reference is released.
#include "accessibility/reader_references.h"

#include <windows.h>

namespace {

// The last release may come after the host unloaded the module, and it runs
// the module's own code, which must still be there when it returns: the
// module is let go from a thread of its own, this long afterwards.
constexpr DWORD LET_GO_DELAY_MILLISECONDS = 1000;

LONG readerReferences;
HMODULE keptModule; // this module, with the reference that keeps it; null when not kept
bool hostMayUnload;

using GetModuleHandleExFunction = BOOL(WINAPI*)(DWORD, LPCSTR, HMODULE*);

// This module with one more reference on it: by an address in it where the
// system can (Windows XP on), by its own file name before.
HMODULE referenceThisModule() {
    const auto getModuleHandleEx =
        reinterpret_cast<GetModuleHandleExFunction>(reinterpret_cast<void (*)()>(
            GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetModuleHandleExA")));
    const auto* const address = reinterpret_cast<LPCSTR>(&readersHoldReferences);
    HMODULE module = nullptr;
    if (getModuleHandleEx) {
        getModuleHandleEx(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, address, &module);
        return module;
    }
    MEMORY_BASIC_INFORMATION region = {};
    char path[MAX_PATH];
    if (!VirtualQuery(address, &region, sizeof region) ||
        !GetModuleFileNameA(static_cast<HMODULE>(region.AllocationBase), path, MAX_PATH)) {
        return nullptr;
    }
    return LoadLibraryA(path);
}

// FreeLibraryAndExitThread never returns into the code it may unload.
DWORD WINAPI letGoLater(void* module) {
    Sleep(LET_GO_DELAY_MILLISECONDS);
    FreeLibraryAndExitThread(static_cast<HMODULE>(module), 0);
}

void letGoOfModule() {
    HMODULE module = keptModule;
    keptModule = nullptr;
    if (!module) {
        return;
    }
    if (!hostMayUnload) {
        FreeLibrary(module); // the host's own reference keeps it loaded
        return;
    }
    HANDLE thread = CreateThread(nullptr, 0, letGoLater, module, 0, nullptr);
    if (thread) {
        CloseHandle(thread);
    } // else kept for good: letting go here could unload the code still running
}

} // namespace

// Readers call on the host's thread, through its COM apartment; the count is
// kept atomic all the same, as a count of references is.
ULONG readerReferenceTaken(LONG& objectReferences) {
    if (InterlockedIncrement(&readerReferences) == 1 && !keptModule) {
        keptModule = referenceThisModule();
    }
    return static_cast<ULONG>(InterlockedIncrement(&objectReferences));
}

// The object's count is read before the module may be let go.
ULONG readerReferenceReleased(LONG& objectReferences) {
    const auto left = static_cast<ULONG>(InterlockedDecrement(&objectReferences));
    if (InterlockedDecrement(&readerReferences) == 0) {
        letGoOfModule();
    }
    return left;
}

bool readersHoldReferences() {
    return readerReferences > 0;
}

void setHostMayUnload(bool mayUnload) {
    hostMayUnload = mayUnload;
}
