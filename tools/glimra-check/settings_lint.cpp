// Finds the lines of a settings file that are probably mistakes, and settings
// that together make the display invisible or unreadable.
#include "settings_lint.h"
#include "place_lint.h"
#include "plugin/host_api.h"
#include "settings/setting_keys.h"
#include "settings/settings.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// One less than HOST_LINE_SIZE, this is the number of characters the plug-in reads of a line;
// lintSettingsLine warns of any longer line, giving its full length and this number.
constexpr long LONGEST_LINE_READ = HOST_LINE_SIZE - 1;
// Bold letters of fewer pixels than this are dots and strokes, not letters.
constexpr int SMALLEST_READABLE_PIXELS = 8;

// Compares byte by byte, ignoring ASCII case, until the prefix ends. A text shorter than the
// prefix meets its NUL against a prefix letter and returns false there, so it is never read past
// its end. An empty prefix matches anything. The cast to unsigned char keeps tolower defined for
// bytes above 127.
bool startsWithIgnoringCase(const char* text, const char* prefix) {
    for (; *prefix; ++text, ++prefix) {
        if (std::tolower(static_cast<unsigned char>(*text)) !=
            std::tolower(static_cast<unsigned char>(*prefix))) {
            return false;
        }
    }
    return true;
}

// The bare name without KEY_PREFIX; it begins the warnings about a key's value.
std::string keyName(SettingKey key) {
    return std::string(settingKeyEntry(key).name);
}

// "GLIMRA.timeout, GLIMRA.fontHeight, ..." for a warning.
std::string knownKeys() {
    // The separator goes only before the second and later names, so the list has no leading comma.
    std::string names;
    for (const SettingKeyEntry& entry : SETTING_KEYS) {
        names += (names.empty() ? "" : ", ") + std::string(KEY_PREFIX) + std::string(entry.name);
    }
    return names;
}

// Names the character that follows a key, for warnings. '\0' means the key ended the line, so
// "GLIMRA.timeout" alone reads "the end of the line", and "GLIMRA.timeout:5000" reads "a colon".
std::string describeCharacter(char c) {
    switch (c) {
    case '\0':
        return "the end of the line";
    case '\t':
        return "a tab";
    case ':':
        return "a colon";
    default:
        return std::string("'") + c + "'";
    }
}

// Warnings are kept in the order they are raised; a lineNumber of 0 marks one about the whole
// file.
void warn(SettingsLint& lint, int lineNumber, const std::string& message) {
    lint.warnings.push_back({lineNumber, message});
}

// A line the plug-in ignores, but whose writer probably meant a setting.
void lintIgnoredLine(SettingsLint& lint, int lineNumber, const char* line) {
    // Blanks are skipped first so that an indented key is still recognised; text != line below
    // then tells that blanks came before it.
    const char* text = skipBlanks(line);
    if (!startsWithIgnoringCase(text, KEY_PREFIX)) {
        return; // a comment or anything else that is plainly not a setting
    }
    // Each known name is tried as a case-blind prefix of what follows KEY_PREFIX.
    const char* name = text + std::strlen(KEY_PREFIX);
    for (const SettingKeyEntry& entry : SETTING_KEYS) {
        const std::string known = std::string(entry.name);
        if (!startsWithIgnoringCase(name, known.c_str())) {
            continue;
        }
        // Reading one past the matched name stays inside the string, because every character of
        // known matched. For "GLIMRA.timeout\t5000", after is a tab and the line is warned of; for
        // "GLIMRA.timeoutx 5", after is 'x', so it is treated as a longer, unknown name.
        const char after = name[known.size()];
        if (text != line && after == ' ') {
            warn(lint, lineNumber, "blank before the key GLIMRA." + known + ": line ignored");
        } else if (!std::isalpha(static_cast<unsigned char>(after))) {
            warn(lint, lineNumber,
                 "GLIMRA." + known + " is followed by " + describeCharacter(after) +
                     ", not one blank: line ignored");
        } else {
            continue; // a longer name that merely begins like a known one
        }
        return;
    }
    // No known name fitted. The key is quoted up to the first blank, tab, colon or '=', so
    // "GLIMRA.colour=FF" is quoted as 'GLIMRA.colour'.
    warn(lint, lineNumber,
         "unknown key '" + std::string(text, std::strcspn(text, " \t:=")) +
             "' (known: " + knownKeys() + "): line ignored");
}

// True when the digits at text, with their sign, lie outside a 32-bit int.
bool beyond32Bits(const char* sign, const char* digits) {
    // A negative number may be one larger, since -2147483648 fits in 32 bits and 2147483648 does
    // not. The check after each digit returns before value can grow beyond ten times the limit, so
    // the int64 never overflows. Leading zeros keep value at 0, so a long run of zeros is still in
    // range.
    const int64_t limit = *sign == '-' ? int64_t{INT32_MAX} + 1 : INT32_MAX;
    int64_t value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*digits)); ++digits) {
        value = value * 10 + (*digits - '0');
        if (value > limit) {
            return true;
        }
    }
    return false;
}

void lintWholeNumber(SettingsLint& lint, int lineNumber, SettingKey key, const char* value,
                     int32_t result) {
    // Skips the same leading white space atoi skips, then at most one sign, so that sign and
    // digits point where atoi starts reading.
    const char* sign = value + std::strspn(value, " \t\n\v\f\r");
    const char* digits = sign + ((*sign == '+' || *sign == '-') ? 1 : 0);
    // The flag is assigned on every line of this key, not only raised, so a later in-range value
    // clears an earlier one. The report and lintDisplayEffects read whatever the last line left.
    bool& outOfRange = lint.outOfRange[static_cast<int>(key)];
    outOfRange = beyond32Bits(sign, digits);
    // No digit after the optional sign: atoi stops at once and gives 0.
    if (!std::isdigit(static_cast<unsigned char>(*digits))) {
        warn(lint, lineNumber, keyName(key) + " has no digits: reads as 0");
    } else if (outOfRange) {
        // Quotes the sign and its run of digits as written; for "-99999999999 ms", that is
        // "-99999999999".
        warn(lint, lineNumber,
             keyName(key) + " " +
                 std::string(sign, std::strspn(digits, "0123456789") +
                                       static_cast<size_t>(digits - sign)) +
                 " is outside the 32-bit range (-2147483648 to 2147483647): what the plug-in "
                 "reads then depends on the C runtime");
    } else if (result <= 0) {
        // A font of height 0 is the system's default size, which fits the window.
        const bool timeout = key == SettingKey::Timeout;
        // A negative result falls here first; a result of 0 replaces this text below.
        const char* effect =
            timeout ? "texts stay up for about 24 days" : "the font becomes enormous";
        if (result == 0) {
            effect = timeout ? "texts disappear at once"
                             : "small letters of the system's default size, in a window "
                               "30 pixels tall";
        }
        warn(lint, lineNumber, keyName(key) + " is " + std::to_string(result) + ": " + effect);
        // Marks the effect as told, so that lintDisplayEffects does not say the same again for
        // this key.
        lint.effectTold[static_cast<int>(key)] = true;
    }
}

// result is parseHexColor's reading of value, which starts after the key and its blanks.
void lintColour(SettingsLint& lint, int lineNumber, SettingKey key, const char* value,
                uint32_t result) {
    const std::string name = keyName(key);
    bool& effectTold = lint.effectTold[static_cast<int>(key)];
    // value[1] is read only when value[0] is '0', so it never goes past the string's NUL. The
    // return skips the digit-count warnings, which would only repeat the black reading.
    if (*value == '#' || (value[0] == '0' && (value[1] == 'x' || value[1] == 'X'))) {
        warn(lint, lineNumber,
             name + " has a '" + (*value == '#' ? "#" : std::string(value, 2)) +
                 "' prefix: reads as 000000, black, which is see-through");
        effectTold = true;
        return;
    }
    // Only the leading run of hex digits counts; anything after it is not part of the colour.
    const size_t digitCount = std::strspn(value, "0123456789abcdefABCDEF");
    if (digitCount == 0) {
        warn(lint, lineNumber,
             name + " has no hex digits: reads as 000000, black, "
                    "which is see-through");
        effectTold = true;
    } else if (digitCount < 6 && result != 0) {
        // 16 bytes hold %06X of any uint32_t: at most eight hex digits and the NUL.
        char readAs[16];
        std::snprintf(readAs, sizeof readAs, "%06X", result);
        warn(lint, lineNumber,
             name + " " + std::string(value, digitCount) + " has " + std::to_string(digitCount) +
                 " digits, not six: reads as " + readAs + " (red " + std::to_string(result & 0xFF) +
                 ", green " + std::to_string((result >> 8) & 0xFF) + ", blue " +
                 std::to_string((result >> 16) & 0xFF) + "); white is FFFFFF");
    } else if (digitCount > 6) {
        warn(lint, lineNumber,
             name + " has " + std::to_string(digitCount) +
                 " digits: only six are a colour (blue, green, red); the last eight are read");
    } else if (result == 0) {
        warn(lint, lineNumber, name + " is 000000, black, which is see-through");
        effectTold = true;
    }
}

// "GLIMRA.timeout = 5000": the key and its blank match, and the value the
// plug-in reads is "= 5000". True when the line is such a one.
bool lintSeparator(SettingsLint& lint, int lineNumber, const SettingKeyEntry& entry,
                   const char* value) {
    // value starts after the key's blank and any further blanks, so "GLIMRA.timeout = 5000"
    // arrives here as "= 5000".
    if (*value != '=' && *value != ':') {
        return false;
    }
    // Whole numbers and offsets keep this default reading of 0.
    std::string reading = "the value reads as 0";
    if (entry.kind == ValueKind::Colour) {
        reading = "the value reads as 000000, black, which is see-through";
    } else if (entry.kind == ValueKind::Word || entry.kind == ValueKind::Place) {
        reading = "the value is none of its words: " + std::string(entry.otherwise);
    }
    // A number's 0 is said once more for the whole file, with what it does.
    lint.effectTold[static_cast<int>(entry.key)] = entry.kind != ValueKind::WholeNumber;
    // The value probably meant is the word after the separator and its blanks. "= 5000" suggests
    // "GLIMRA.timeout 5000"; a bare "=" gets the general advice.
    const char* meant = skipBlanks(value + 1);
    const std::string key = std::string(KEY_PREFIX) + std::string(entry.name);
    const size_t meantLength = std::strcspn(meant, " \t\r\n");
    warn(lint, lineNumber,
         key + " is followed by a blank and " + describeCharacter(*value) + ": " + reading +
             "; write " +
             (meantLength == 0 ? "the key, one blank and the value"
                               : key + " " + std::string(meant, meantLength)));
    return true;
}

// value is the text after the key and its blanks.
void lintValue(SettingsLint& lint, int lineNumber, const SettingKeyEntry& entry,
               const char* value) {
    // Each kind goes to its own check with its own reading: atoi for whole numbers, parseHexColor
    // for colours and parseOffset for offsets; words and places go to lintWord. A kind with no
    // case here gets no value warnings.
    switch (entry.kind) {
    case ValueKind::WholeNumber:
        lintWholeNumber(lint, lineNumber, entry.key, value, std::atoi(value));
        break;
    case ValueKind::Colour:
        lintColour(lint, lineNumber, entry.key, value, parseHexColor(value));
        break;
    case ValueKind::Word:
    case ValueKind::Place:
        lintWord(lint, lineNumber, entry, value);
        break;
    case ValueKind::Offset:
        lintOffset(lint, lineNumber, value, parseOffset(value));
        break;
    }
}

} // namespace

// Must be called for each line in file order, numbered from 1: lastLineOfKey and effectTold carry
// what earlier lines set.
void lintSettingsLine(SettingsLint& lint, int lineNumber, const char* line, long fullLength,
                      bool hasNul) {
    // The NUL and length warnings are given whether or not the line sets anything.
    if (hasNul) {
        warn(lint, lineNumber, "contains a NUL byte: the plug-in reads the line only up to it");
    }
    if (fullLength > LONGEST_LINE_READ) {
        warn(lint, lineNumber,
             "is " + std::to_string(fullLength) +
                 " characters long: the plug-in reads only the "
                 "first " +
                 std::to_string(LONGEST_LINE_READ));
    }

    // applySettingsLine is run on a throwaway copy of the defaults only to learn which key, if
    // any, the line sets.
    OsdSettings scratch = DEFAULT_SETTINGS;
    const SettingKey key = applySettingsLine(line, scratch);
    if (key == SettingKey::None) {
        lintIgnoredLine(lint, lineNumber, line);
        return;
    }
    // Cleared before this line's checks, so that a flag from an earlier line of the same key
    // cannot silence the file-wide warning about this later value.
    lint.effectTold[static_cast<int>(key)] = false;
    const SettingKeyEntry& entry = settingKeyEntry(key);
    // Steps over the prefix, the name and the one character after a recognised key, then over any
    // further blanks.
    const char* value = skipBlanks(line + std::strlen(KEY_PREFIX) + std::strlen(entry.name) + 1);
    // When a separator stands where the value should be, its warning replaces the value checks.
    if (!lintSeparator(lint, lineNumber, entry, value)) {
        lintValue(lint, lineNumber, entry, value);
    }

    int& lastLine = lint.lastLineOfKey[static_cast<int>(key)];
    if (lastLine != 0) {
        warn(lint, lineNumber,
             keyName(key) + " was already set on line " + std::to_string(lastLine) +
                 ": this later value wins");
    }
    lastLine = lineNumber;
}

// Uses the settings as they stand after the last line. untold skips any key whose last line
// already said its effect, or whose value beyond 32 bits is uncertain.
void lintDisplayEffects(SettingsLint& lint, const OsdSettings& settings, int fontPixels) {
    const auto untold = [&lint](SettingKey key) {
        return !lint.effectTold[static_cast<int>(key)] && !lint.outOfRange[static_cast<int>(key)];
    };
    lintPlaceEffects(lint, settings);
    if (settings.timeout == 0 && untold(SettingKey::Timeout)) {
        warn(lint, 0, "timeout 0 hides each text at once");
    }
    const std::string fontHeight = "fontHeight " + std::to_string(settings.fontHeight);
    // fontHeight 0 itself is left out, because lintWholeNumber has already warned of it.
    if (fontPixels == 0 && settings.fontHeight != 0 && untold(SettingKey::FontHeight)) {
        warn(lint, 0,
             fontHeight + " gives letters 0 pixels tall, which the system takes as its small "
                          "default size");
    } else if (fontPixels > 0 && fontPixels < SMALLEST_READABLE_PIXELS &&
               untold(SettingKey::FontHeight)) {
        warn(lint, 0,
             fontHeight + " gives letters only " + std::to_string(fontPixels) +
                 " pixels tall: too small to read");
    }
    const char* seeThrough = ", the see-through colour: ";
    // Both colours black is always warned of, even when each line was: no single line's warning
    // says that nothing shows.
    if (settings.clrOSD == 0 && settings.clrOutline == 0) {
        warn(lint, 0,
             std::string("letters and outline are both 000000") + seeThrough + "nothing shows");
    } else if (settings.clrOSD == 0 && untold(SettingKey::ClrOSD)) {
        warn(lint, 0,
             std::string("the letters are 000000") + seeThrough + "only their outline shows");
    } else if (settings.clrOutline == 0 && untold(SettingKey::ClrOutline)) {
        warn(lint, 0, std::string("the outline is 000000") + seeThrough + "the letters have none");
    } else if (settings.clrOSD == settings.clrOutline) {
        char colour[16];
        std::snprintf(colour, sizeof colour, "%06X", settings.clrOSD);
        warn(lint, 0,
             std::string("letters and outline are both ") + colour +
                 ": no outline shows around the letters");
    }
}
