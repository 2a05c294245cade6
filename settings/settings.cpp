// The plug-in's settings and their reader, which takes them from the settings file at start.
#include "settings/settings.h"

#include "plugin/host_api.h"
#include "plugin/host_calls.h"
#include "settings/module_path.h"
#include "settings/setting_keys.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

OsdSettings osdSettings = DEFAULT_SETTINGS;

namespace {

constexpr std::array<std::string_view, 2> SETTINGS_FILE_NAMES = {"glimrarc", "glimra.rc"};

// Folds only A to Z, whatever the C library's locale would do with other bytes.
char foldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Just past word where text begins with it, letter case aside; null where it
// does not. A shorter text stops at its NUL.
const char* afterWord(const char* text, const char* word) {
    for (; *word != '\0'; ++text, ++word) {
        if (foldCase(*text) != foldCase(*word)) {
            return nullptr;
        }
    }
    return text;
}

// The value after the key's name and its one blank; null when line does not
// begin with that key.
const char* valueAfterKey(const char* line, const char* name) {
    const char* rest = afterWord(line, KEY_PREFIX);
    rest = rest ? afterWord(rest, name) : nullptr;
    return rest && *rest == ' ' ? rest + 1 : nullptr;
}

// A blank, a tab, the line's end, or its carriage return or line feed, which
// a host may leave in its buffer: no control character is part of a word.
bool endsWord(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

} // namespace

int keyWordIndex(const char* text, SettingKey key) {
    int index = 0;
    for (const char* word : settingKeyEntry(key).words) {
        const char* end = afterWord(text, word);
        if (end && endsWord(*end)) {
            return index;
        }
        ++index;
    }
    return -1;
}

namespace {

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Writes each settings file name behind the last backslash of path until one
// exists. A name that would not fit in the buffer is skipped, never cut short.
bool findInDirectoryOf(char (&path)[HOST_PATH_SIZE]) {
    path[HOST_PATH_SIZE - 1] = '\0'; // the platform or the host may have filled it to the end
    const char* lastBackslash = std::strrchr(path, '\\');
    const size_t nameStart = lastBackslash ? static_cast<size_t>(lastBackslash - path) + 1 : 0;
    for (const std::string_view name : SETTINGS_FILE_NAMES) {
        if (nameStart + name.size() >= HOST_PATH_SIZE) {
            continue;
        }
        std::memcpy(path + nameStart, name.data(), name.size());
        path[nameStart + name.size()] = '\0';
        if (callFileExists(path) != 0) {
            return true;
        }
    }
    return false;
}

} // namespace

int fontPixelHeight(int dotsPerInch, int32_t fontHeight) {
    return static_cast<int>(static_cast<uint32_t>(dotsPerInch) * static_cast<uint32_t>(fontHeight) /
                            100);
}

const char* skipBlanks(const char* text) {
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    return text;
}

uint32_t parseHexColor(const char* text) {
    uint32_t value = 0;
    for (; hexDigitValue(*text) >= 0; ++text) {
        value = value * 16 +
                static_cast<uint32_t>(hexDigitValue(*text)); // wraps: the last 8 digits count
    }
    return value;
}

DisplayPosition parseDisplayPosition(const char* text) {
    return static_cast<DisplayPosition>(keyWordIndex(text, SettingKey::Position) +
                                        1); // -1: ScreenCorner
}

MonitorChoice parseMonitorChoice(const char* text) {
    const int index = keyWordIndex(text, SettingKey::Monitor);
    return index < 0 ? MonitorChoice::Primary : static_cast<MonitorChoice>(index);
}

const char* monitorChoiceName(MonitorChoice choice) {
    return MONITOR_WORDS[static_cast<size_t>(choice)];
}

FullScreenChoice parseFullScreenChoice(const char* text) {
    const int index = keyWordIndex(text, SettingKey::FullScreen);
    return index >= 0 && index <= static_cast<int>(FullScreenChoice::Delay)
               ? static_cast<FullScreenChoice>(index)
               : FullScreenChoice::Show;
}

const char* fullScreenChoiceName(FullScreenChoice choice) {
    return FULLSCREEN_WORDS[static_cast<size_t>(choice)];
}

// Read as atoi reads, but never past 32 bits, whatever the C runtime's long holds.
int32_t parseOffset(const char* text) {
    const char* digits = text + std::strspn(text, " \t\n\v\f\r");
    if (*digits == '-') {
        return 0;
    }
    digits += *digits == '+' ? 1 : 0;
    int64_t value = 0;
    for (; *digits >= '0' && *digits <= '9' && value <= INT32_MAX; ++digits) {
        value = value * 10 + (*digits - '0');
    }
    return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}

namespace {

// Just past the percentage at text, "0%" to "100%", with its value in
// percent; null where there is none.
const char* afterPercentage(const char* text, uint8_t& percent) {
    int value = 0;
    const char* digit = text;
    for (; *digit >= '0' && *digit <= '9' && value <= 100; ++digit) {
        value = (value * 10) + (*digit - '0');
    }
    if (digit == text || value > 100 || *digit != '%') {
        return nullptr;
    }
    percent = static_cast<uint8_t>(value);
    return digit + 1;
}

} // namespace

bool parseDisplaySpot(const char* text, DisplaySpot& spot) {
    DisplaySpot read = {};
    const char* rest = afterPercentage(text, read.across);
    rest = rest && *rest == ',' ? afterPercentage(rest + 1, read.down) : nullptr;
    if (!rest || !endsWord(*rest)) {
        return false;
    }
    spot = read;
    return true;
}

const char* displayPositionName(DisplayPosition position) {
    const auto place = static_cast<size_t>(position);
    return place >= 1 && place <= POSITION_WORDS.size() ? POSITION_WORDS[place - 1] : "";
}

SettingKey applySettingsLine(const char* line, OsdSettings& settings) {
    for (const SettingKeyEntry& entry : SETTING_KEYS) {
        if (const char* value = valueAfterKey(line, entry.name)) {
            entry.apply(skipBlanks(value), settings);
            return entry.key;
        }
    }
    return SettingKey::None;
}

void readSettingsFile(const char* path, OsdSettings& settings) {
    HostFile file = callFileOpen(path);
    char line[HOST_LINE_SIZE];
    while (callReadNextCommand(file, line, HOST_LINE_SIZE) != 0) {
        line[HOST_LINE_SIZE - 1] = '\0'; // a host may fill the buffer to the end
        applySettingsLine(line, settings);
    }
    callFileClose(file);
}

bool findSettingsFile(InstanceHandle instance, char (&path)[HOST_PATH_SIZE]) {
    getModuleFilePath(instance, path, HOST_PATH_SIZE);
    if (findInDirectoryOf(path)) {
        return true;
    }
    callGetTarvexPath(path, HOST_PATH_SIZE);
    return findInDirectoryOf(path);
}

void readSettings(InstanceHandle instance) {
    char path[HOST_PATH_SIZE] = {};
    if (findSettingsFile(instance, path)) {
        readSettingsFile(path, osdSettings);
    }
}
