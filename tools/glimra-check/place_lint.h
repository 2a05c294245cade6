// The warnings about where the display stands: GLIMRA.position,
// GLIMRA.monitor and GLIMRA.offset.
#pragma once

#include "settings_lint.h"

#include "settings/settings.h"

#include <cstdint>

// value is the text after the key and its blanks; result what the plug-in read.
void lintPosition(SettingsLint& lint, int lineNumber, const char* value, DisplayPosition result);
void lintMonitor(SettingsLint& lint, int lineNumber, const char* value, MonitorChoice result);
void lintOffset(SettingsLint& lint, int lineNumber, const char* value, int32_t result);

// After the last line: an offset that moves nothing.
void lintPlaceEffects(SettingsLint& lint, const OsdSettings& settings);
