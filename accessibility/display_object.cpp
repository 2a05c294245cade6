// The display's object for readers that use Active Accessibility: a record
// with a table of functions, as COM lays it out, that stands for the
// display's client area, an alert without children.
#include "accessibility/com_declarations.h" // first: it declares the interfaces as C does

#include "accessibility/display_object.h"

#include "accessibility/reader_references.h"
#include "accessibility/system_libraries.h"
#include "accessibility/window_name.h"

namespace {

// ROLE_SYSTEM_ALERT: readers speak an alert at once, interrupting what they say.
constexpr LONG DISPLAY_ROLE = ROLE_SYSTEM_ALERT;
// One for the module: a display that starts again after its end, in the same
// load of the module, is the same display to readers.
struct DisplayAccessible {
    IAccessible face; // first, so that the interface's address is the record's
    HWND window;      // null once the display is gone
    LONG references;  // readers' own, each of which keeps the module loaded
};

DisplayAccessible* recordOf(IAccessible* face) {
    return reinterpret_cast<DisplayAccessible*>(face);
}

bool isSelf(VARIANT child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

void setLong(VARIANT* variant, LONG value) {
    variant->vt = VT_I4;
    variant->lVal = value;
}

// IUnknown and IDispatch. A reader asks by name and role, never by dispatch.

ULONG STDMETHODCALLTYPE accessibleAddRef(IAccessible* self) {
    return readerReferenceTaken(recordOf(self)->references);
}

ULONG STDMETHODCALLTYPE accessibleRelease(IAccessible* self) {
    return readerReferenceReleased(recordOf(self)->references);
}

HRESULT STDMETHODCALLTYPE accessibleQueryInterface(IAccessible* self, REFIID interfaceId,
                                                   void** object) {
    const bool known = IsEqualIID(interfaceId, IID_IUnknown) ||
                       IsEqualIID(interfaceId, IID_IDispatch) ||
                       IsEqualIID(interfaceId, IID_IAccessible);
    *object = known ? self : nullptr;
    if (!known) {
        return E_NOINTERFACE;
    }
    accessibleAddRef(self);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE noTypeInfoCount(IAccessible* /*self*/, UINT* count) {
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE noTypeInfo(IAccessible* /*self*/, UINT /*index*/, LCID /*locale*/,
                                     ITypeInfo** info) {
    *info = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE noIdsOfNames(IAccessible* /*self*/, REFIID /*reserved*/,
                                       LPOLESTR* /*names*/, UINT /*count*/, LCID /*locale*/,
                                       DISPID* /*ids*/) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE noInvoke(IAccessible* /*self*/, DISPID /*member*/, REFIID /*reserved*/,
                                   LCID /*locale*/, WORD /*flags*/, DISPPARAMS* /*parameters*/,
                                   VARIANT* /*result*/, EXCEPINFO* /*exception*/,
                                   UINT* /*badArgument*/) {
    return E_NOTIMPL;
}

// IAccessible: the client area of the window, an alert without children.

HRESULT STDMETHODCALLTYPE getParent(IAccessible* self, IDispatch** parent) {
    *parent = nullptr;
    HWND window = recordOf(self)->window;
    if (!window) {
        return CO_E_OBJNOTCONNECTED;
    }
    return accessibilitySystem().accessibleObjectFromWindow(
        window, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch, reinterpret_cast<void**>(parent));
}

HRESULT STDMETHODCALLTYPE getChildCount(IAccessible* /*self*/, LONG* count) {
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE getChild(IAccessible* /*self*/, VARIANT /*child*/, IDispatch** object) {
    *object = nullptr;
    return E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE getName(IAccessible* self, VARIANT child, BSTR* name) {
    *name = nullptr;
    return isSelf(child) ? accessibleNameOf(recordOf(self)->window, name) : E_INVALIDARG;
}

// Value, description, help, keyboard shortcut and default action: none.
HRESULT STDMETHODCALLTYPE noText(IAccessible* /*self*/, VARIANT /*child*/, BSTR* text) {
    *text = nullptr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT STDMETHODCALLTYPE getRole(IAccessible* self, VARIANT child, VARIANT* role) {
    role->vt = VT_EMPTY;
    if (!isSelf(child)) {
        return E_INVALIDARG;
    }
    if (!recordOf(self)->window) {
        return CO_E_OBJNOTCONNECTED;
    }
    setLong(role, DISPLAY_ROLE);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE getState(IAccessible* self, VARIANT child, VARIANT* state) {
    state->vt = VT_EMPTY;
    HWND window = recordOf(self)->window;
    if (!isSelf(child)) {
        return E_INVALIDARG;
    }
    if (!window) {
        return CO_E_OBJNOTCONNECTED;
    }
    setLong(state, STATE_SYSTEM_READONLY | (IsWindowVisible(window) ? 0 : STATE_SYSTEM_INVISIBLE));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE noHelpTopic(IAccessible* /*self*/, BSTR* file, VARIANT /*child*/,
                                      LONG* topic) {
    *file = nullptr;
    *topic = 0;
    return DISP_E_MEMBERNOTFOUND;
}

// Focus and selection: the display takes neither.
HRESULT STDMETHODCALLTYPE noChildren(IAccessible* /*self*/, VARIANT* children) {
    children->vt = VT_EMPTY;
    return S_FALSE;
}

HRESULT STDMETHODCALLTYPE noSelect(IAccessible* /*self*/, LONG /*flags*/, VARIANT /*child*/) {
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT STDMETHODCALLTYPE getLocation(IAccessible* self, LONG* left, LONG* top, LONG* width,
                                      LONG* height, VARIANT child) {
    *left = *top = *width = *height = 0;
    HWND window = recordOf(self)->window;
    if (!isSelf(child)) {
        return E_INVALIDARG;
    }
    RECT rect = {};
    if (!window || !GetWindowRect(window, &rect)) {
        return CO_E_OBJNOTCONNECTED;
    }
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE noNavigation(IAccessible* /*self*/, LONG /*direction*/, VARIANT /*start*/,
                                       VARIANT* end) {
    end->vt = VT_EMPTY;
    return S_FALSE;
}

HRESULT STDMETHODCALLTYPE hitTest(IAccessible* self, LONG x, LONG y, VARIANT* hit) {
    hit->vt = VT_EMPTY;
    HWND window = recordOf(self)->window;
    RECT rect = {};
    if (!window || !GetWindowRect(window, &rect)) {
        return CO_E_OBJNOTCONNECTED;
    }
    if (!PtInRect(&rect, POINT{x, y})) {
        return S_FALSE;
    }
    setLong(hit, CHILDID_SELF);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE noDefaultAction(IAccessible* /*self*/, VARIANT /*child*/) {
    return DISP_E_MEMBERNOTFOUND;
}

// Name and value are the display's own to set.
HRESULT STDMETHODCALLTYPE noPut(IAccessible* /*self*/, VARIANT /*child*/, BSTR /*text*/) {
    return E_NOTIMPL;
}

constexpr IAccessibleVtbl ACCESSIBLE_FUNCTIONS = {
    accessibleQueryInterface,
    accessibleAddRef,
    accessibleRelease,
    noTypeInfoCount,
    noTypeInfo,
    noIdsOfNames,
    noInvoke,
    getParent,
    getChildCount,
    getChild,
    getName,
    noText, // value
    noText, // description
    getRole,
    getState,
    noText, // help
    noHelpTopic,
    noText,     // keyboard shortcut
    noChildren, // focus
    noChildren, // selection
    noText,     // default action
    noSelect,
    getLocation,
    noNavigation,
    hitTest,
    noDefaultAction,
    noPut, // name
    noPut, // value
};

DisplayAccessible displayAccessible = {{&ACCESSIBLE_FUNCTIONS}, nullptr, 0};

} // namespace

IAccessible* displayObjectFor(HWND window) {
    displayAccessible.window = window;
    return &displayAccessible.face;
}

void detachDisplayObject() {
    displayAccessible.window = nullptr;
    if (displayAccessible.references > 0) {
        disconnectFromOtherApartments(reinterpret_cast<IUnknown*>(&displayAccessible.face));
    }
}
