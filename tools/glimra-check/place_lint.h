// The warnings about a key's words (GLIMRA.position, GLIMRA.monitor,
// GLIMRA.fullscreen) and GLIMRA.offset.
#pragma once

#include "settings_lint.h"

#include "settings/setting_keys.h"
#include "settings/settings.h"

#include <cstdint>

// value is the text after the key and its blanks; result what the plug-in read.
void lintWord(SettingsLint& lint, int lineNumber, const SettingKeyEntry& entry, const char* value);
void lintOffset(SettingsLint& lint, int lineNumber, const char* value, int32_t result);

// After the last line: an offset that moves nothing.
void lintPlaceEffects(SettingsLint& lint, const OsdSettings& settings);
