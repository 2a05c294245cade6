// The display's element for UI Automation, which names the display as its
// object for Active Accessibility does.
#pragma once

#include "accessibility/com_declarations.h"

// The display's element, answering for window from now on; the caller gets
// no reference of its own with it.
IRawElementProviderSimple* automationProviderFor(HWND window);

// Cuts UI Automation and every reader off: each question is answered
// CO_E_OBJNOTCONNECTED from now on.
void detachAutomationProvider();
