// The checker's report of the settings the plug-in will read, and where
// the display will stand with them.
#pragma once

#include "preview.h"
#include "settings_lint.h"

#include "settings/settings.h"

// Prints each setting, what it means on screen, and the display's window on
// each monitor; a value beyond 32 bits is said to depend on the C runtime.
void printSettings(const OsdSettings& settings, const SettingsLint& lint,
                   const CheckedScreen& screen);
