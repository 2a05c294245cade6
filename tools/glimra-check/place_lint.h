// The warnings about a key's words (GLIMRA.position, GLIMRA.monitor,
// GLIMRA.fullscreen), a spot, and GLIMRA.offset; the place's name.
#pragma once

#include "settings_lint.h"

#include "settings/setting_keys.h"
#include "settings/settings.h"

#include <cstdint>
#include <string>

// value is the text after the key and its blanks; result what the plug-in read.
void lintWord(SettingsLint& lint, int lineNumber, const SettingKeyEntry& entry, const char* value);
void lintOffset(SettingsLint& lint, int lineNumber, const char* value, int32_t result);

// After the last line: an offset that moves nothing.
void lintPlaceEffects(SettingsLint& lint, const OsdSettings& settings);

// The place as the settings file writes it: "bottom-right", "25%,100%";
// top-left where the display follows the screen without one.
std::string placeName(const OsdSettings& settings);
