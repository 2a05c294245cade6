// The settings file's keys, each named once: the reader, the checker's lint
// and its messages all read this table. Needs no window system.
#pragma once

#include "settings/settings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Every key begins so, in any letter case, and is followed by one blank.
constexpr const char* KEY_PREFIX = "GLIMRA.";

// How a key's value is written in the file.
enum class ValueKind : uint8_t {
    WholeNumber, // decimal digits with an optional sign, read as atoi reads them
    Colour,      // hexadecimal digits, blue, green, red
    Word,        // one of the key's words, letter case aside
    Place,       // one of the key's words, or a spot such as "25%,100%"
    Offset       // decimal digits; a negative number reads as 0
};

// The words a Word key takes, in the order of its enum. The table holds
// plain pointers to whole literals: the DLL keeps it as small as its code.
struct WordList {
    const char* const* first;
    size_t count;
    constexpr const char* const* begin() const { return first; }
    constexpr const char* const* end() const { return first + count; }
};

// The tables' arrays keep their own alignment: the compiler would align an
// array of 32 bytes or more to 32, padding the DLL.
constexpr size_t TABLE_ALIGNMENT = alignof(const char*);

// The nine places' words, in the order of DisplayPosition from TopLeft on.
alignas(TABLE_ALIGNMENT) inline constexpr std::array<const char*, 9> POSITION_WORDS = {
    "top-left", "top",         "top-right", "left",        "center",
    "right",    "bottom-left", "bottom",    "bottom-right"};
static_assert(POSITION_WORDS.size() == static_cast<size_t>(DisplayPosition::BottomRight));

inline constexpr std::array<const char*, 5> MONITOR_WORDS = {"primary", "host", "cursor", "all",
                                                             "active"};
static_assert(MONITOR_WORDS.size() == static_cast<size_t>(MonitorChoice::Active) + 1);

inline constexpr std::array<const char*, 3> FULLSCREEN_WORDS = {"show", "hide", "delay"};
static_assert(FULLSCREEN_WORDS.size() == static_cast<size_t>(FullScreenChoice::Delay) + 1);

template <size_t Count> constexpr WordList wordsOf(const std::array<const char*, Count>& words) {
    return {words.data(), Count};
}

// The two one-byte fields side by side: the DLL holds the table.
struct SettingKeyEntry {
    SettingKey key;
    ValueKind kind;
    const char* name;         // as written after "GLIMRA."
    WordList words;           // a Word or Place key's words; empty for the others
    const char* defaultValue; // as the sample file writes it; "" where the key has no value
    const char* otherwise;    // what a value that is none of the words gives
    // Stores the value that starts at value, past the blanks after the key.
    void (*apply)(const char* value, OsdSettings& settings);
};

alignas(TABLE_ALIGNMENT) inline constexpr std::array<SettingKeyEntry, 8> SETTING_KEYS = {{
    {SettingKey::Timeout,
     ValueKind::WholeNumber,
     "timeout",
     {},
     "3000",
     "",
     [](const char* value, OsdSettings& settings) { settings.timeout = std::atoi(value); }},
    {SettingKey::FontHeight,
     ValueKind::WholeNumber,
     "fontHeight",
     {},
     "75",
     "",
     [](const char* value, OsdSettings& settings) { settings.fontHeight = std::atoi(value); }},
    {SettingKey::ClrOSD,
     ValueKind::Colour,
     "clrOSD",
     {},
     "FFFFFF",
     "",
     [](const char* value, OsdSettings& settings) { settings.clrOSD = parseHexColor(value); }},
    {SettingKey::ClrOutline,
     ValueKind::Colour,
     "clrOutline",
     {},
     "010101",
     "",
     [](const char* value, OsdSettings& settings) { settings.clrOutline = parseHexColor(value); }},
    {SettingKey::Position, ValueKind::Place, "position", wordsOf(POSITION_WORDS), "",
     "the display stands at the screen's top-left corner",
     [](const char* value, OsdSettings& settings) {
         settings.position = parseDisplaySpot(value, settings.spot) ? DisplayPosition::Spot
                                                                    : parseDisplayPosition(value);
     }},
    {SettingKey::Monitor, ValueKind::Word, "monitor", wordsOf(MONITOR_WORDS), "primary",
     "the display stands on the primary monitor",
     [](const char* value, OsdSettings& settings) {
         settings.monitor = parseMonitorChoice(value);
     }},
    {SettingKey::Offset,
     ValueKind::Offset,
     "offset",
     {},
     "0",
     "",
     [](const char* value, OsdSettings& settings) { settings.offset = parseOffset(value); }},
    {SettingKey::FullScreen, ValueKind::Word, "fullscreen", wordsOf(FULLSCREEN_WORDS), "show",
     "texts show over full-screen programs",
     [](const char* value, OsdSettings& settings) {
         settings.fullscreen = parseFullScreenChoice(value);
     }},
}};

// One slot for each SettingKey, None included.
constexpr int SETTING_KEY_SLOTS = static_cast<int>(SETTING_KEYS.size()) + 1;

// The table's row for key, found by the key's number.
constexpr const SettingKeyEntry& settingKeyEntry(SettingKey key) {
    return SETTING_KEYS[static_cast<size_t>(key) - 1];
}

constexpr bool rowsFollowTheEnum() {
    for (size_t i = 0; i < SETTING_KEYS.size(); ++i) {
        if (static_cast<size_t>(SETTING_KEYS[i].key) != i + 1) {
            return false;
        }
    }
    return true;
}
static_assert(rowsFollowTheEnum(), "settingKeyEntry finds a row by its key's number");
