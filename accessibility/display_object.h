// The display's object for readers that use Active Accessibility: an alert
// without children, named as the display draws its text.
#pragma once

#include "accessibility/com_declarations.h"

// The display's object, answering for window from now on; the caller gets no
// reference of its own with it.
IAccessible* displayObjectFor(HWND window);

// Cuts every reader off: each question is answered CO_E_OBJNOTCONNECTED from
// now on, and readers in other apartments or processes are disconnected.
void detachDisplayObject();
