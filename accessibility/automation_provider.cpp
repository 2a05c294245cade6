// The display's element for UI Automation: a record with a table of
// functions, as COM lays it out, named as the display's object is; the
// system's provider of the window stands behind it for everything else.
#include "accessibility/com_declarations.h" // first: it declares the interfaces as C does

#include "accessibility/automation_provider.h"

#include "accessibility/reader_references.h"
#include "accessibility/system_libraries.h"
#include "accessibility/window_name.h"

namespace {

// The UI Automation name property, as <uiautomationclient.h> numbers it.
constexpr PROPERTYID NAME_PROPERTY = 30005;

// One for the module, as the display's object is.
struct DisplayProvider {
    IRawElementProviderSimple face; // first, so that the interface's address is the record's
    HWND window;                    // null once the display is gone
    LONG references;                // UI Automation's and readers', each keeping the module loaded
};

DisplayProvider* recordOf(IRawElementProviderSimple* face) {
    return reinterpret_cast<DisplayProvider*>(face);
}

// IRawElementProviderSimple: an element served on the window's thread, whose
// name is the window's; everything else UI Automation takes from the window.

ULONG STDMETHODCALLTYPE providerAddRef(IRawElementProviderSimple* self) {
    return readerReferenceTaken(recordOf(self)->references);
}

ULONG STDMETHODCALLTYPE providerRelease(IRawElementProviderSimple* self) {
    return readerReferenceReleased(recordOf(self)->references);
}

HRESULT STDMETHODCALLTYPE providerQueryInterface(IRawElementProviderSimple* self,
                                                 REFIID interfaceId, void** object) {
    const bool known = IsEqualIID(interfaceId, IID_IUnknown) ||
                       IsEqualIID(interfaceId, IID_IRawElementProviderSimple);
    *object = known ? self : nullptr;
    if (!known) {
        return E_NOINTERFACE;
    }
    providerAddRef(self);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE getProviderOptions(IRawElementProviderSimple* /*self*/,
                                             ProviderOptions* options) {
    // Flags combined, as UI Automation means them: no single enumerator is 34.
    // NOLINTNEXTLINE(clang-analyzer-optin.core.EnumCastOutOfRange)
    *options = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider |
                                            ProviderOptions_UseComThreading);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE noPatternProvider(IRawElementProviderSimple* /*self*/,
                                            PATTERNID /*pattern*/, IUnknown** provider) {
    *provider = nullptr;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE getPropertyValue(IRawElementProviderSimple* self, PROPERTYID property,
                                           VARIANT* value) {
    value->vt = VT_EMPTY;
    if (property != NAME_PROPERTY) {
        return S_OK;
    }
    const HRESULT result = accessibleNameOf(recordOf(self)->window, &value->bstrVal);
    value->vt = SUCCEEDED(result) ? VT_BSTR : VT_EMPTY;
    return result;
}

HRESULT STDMETHODCALLTYPE getHostProvider(IRawElementProviderSimple* self,
                                          IRawElementProviderSimple** host) {
    *host = nullptr;
    HWND window = recordOf(self)->window;
    return window ? accessibilitySystem().uiaHostProviderFromHwnd(window, host)
                  : CO_E_OBJNOTCONNECTED;
}

constexpr IRawElementProviderSimpleVtbl PROVIDER_FUNCTIONS = {
    providerQueryInterface, providerAddRef,   providerRelease, getProviderOptions,
    noPatternProvider,      getPropertyValue, getHostProvider,
};

DisplayProvider displayProvider = {{&PROVIDER_FUNCTIONS}, nullptr, 0};

} // namespace

IRawElementProviderSimple* automationProviderFor(HWND window) {
    displayProvider.window = window;
    return &displayProvider.face;
}

void detachAutomationProvider() {
    displayProvider.window = nullptr;
    if (displayProvider.references > 0) {
        const auto disconnect = accessibilitySystem().uiaDisconnectProvider;
        if (disconnect) {
            disconnect(&displayProvider.face);
        }
        disconnectFromOtherApartments(reinterpret_cast<IUnknown*>(&displayProvider.face));
    }
}
