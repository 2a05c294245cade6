// The display's texts for screen readers: the window named after each one and
// an alert raised for it, the display's objects handed to readers that ask,
// and all of it let go when the display goes.
#include "accessibility/com_declarations.h" // first: it declares the interfaces as C does

#include "accessibility/accessibility.h"

#include "accessibility/accessible_name.h"
#include "accessibility/display_object.h"
#include "accessibility/reader_references.h"
#include "accessibility/system_libraries.h"
#include "plugin/plugin.h"

namespace {

// COM brings a reader's calls to the display's objects to this thread only in
// a single-threaded apartment, through the host's message loop. The plug-in
// never starts COM on the host's thread itself: where the host has none, or
// a multi-threaded one, the system's default object answers instead.
bool hostThreadHasSingleThreadedApartment() {
    HRESULT(WINAPI * apartmentType)(APTTYPE*, APTTYPEQUALIFIER*) = nullptr;
    lookUp(GetModuleHandleA("ole32.dll"), "CoGetApartmentType", apartmentType);
    APTTYPE type = APTTYPE_CURRENT;
    APTTYPEQUALIFIER qualifier = APTTYPEQUALIFIER_NONE;
    return apartmentType && SUCCEEDED(apartmentType(&type, &qualifier)) &&
           (type == APTTYPE_STA || type == APTTYPE_MAINSTA);
}

} // namespace

// The window's text is the display's, ampersands and all, as a control's
// text is: what tools that read titles see, and what the system's default
// object names it after where the display's own object cannot answer. One
// alert a text: NVDA speaks it whichever program is in front, and would
// speak a UI Automation notification beside it a second time while the
// host is in front.
void announceText(HWND window, const char* text) {
    SetWindowTextA(window, text);
    char name[OSD_TEXT_SIZE];
    accessibleName(text, name, sizeof name);
    if (name[0] == '\0') {
        return;
    }
    NotifyWinEvent(EVENT_SYSTEM_ALERT, window, OBJID_CLIENT, CHILDID_SELF);
}

LRESULT answerObjectRequest(HWND window, WPARAM flags, LPARAM objectId) {
    // The object's number is a 32-bit value, whichever way lParam widened it.
    const auto object = static_cast<LONG>(static_cast<DWORD>(objectId));
    if (object == OBJID_CLIENT && hostThreadHasSingleThreadedApartment() &&
        loadAccessibilityLibraries()) {
        setHostMayUnload(false);
        const LRESULT reference = accessibilitySystem().lresultFromObject(
            IID_IAccessible, flags, reinterpret_cast<IUnknown*>(displayObjectFor(window)));
        if (reference > 0) { // otherwise an error code
            return reference;
        }
    }
    return DefWindowProcA(window, WM_GETOBJECT, flags, objectId);
}

// Readers in other processes are disconnected while the host still holds
// the module; one in the host's process that holds an object directly can
// only be answered CO_E_OBJNOTCONNECTED, from code kept loaded for it.
void releaseAccessibility() {
    detachDisplayObject();
    releaseAccessibilityLibraries();
    setHostMayUnload(true);
}

bool readersKeepTheModuleLoaded() {
    return readersHoldReferences();
}
