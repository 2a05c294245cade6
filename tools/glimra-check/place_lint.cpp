// The warnings about a key's words and where the display stands: a word the
// key does not take, a place in two words, a spot that is none, an offset that
// is no number, and one that moves nothing.
#include "place_lint.h"
#include "settings_lint.h"

#include "display/display_geometry.h"
#include "settings/setting_keys.h"
#include "settings/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void warn(SettingsLint& lint, int lineNumber, const std::string& message) {
    lint.warnings.push_back({lineNumber, message});
}

std::string wordAt(const char* text) {
    return std::string(text, std::strcspn(text, " \t\r\n"));
}

// A key's words, for a warning: "primary, host, cursor".
std::string wordsOf(const SettingKeyEntry& entry) {
    std::string names;
    for (const std::string_view word : entry.words) {
        names += (names.empty() ? "" : ", ") + std::string(word);
    }
    return entry.kind == ValueKind::Place ? names + ", or a spot such as 25%,100%" : names;
}

bool beginsSpot(char c) {
    return c != '\0' && std::strchr("0123456789+-%,", c) != nullptr;
}

// A value meant as a spot rather than a word: "50%", "120%,0%", "50,50".
bool meantAsSpot(const std::string& word) {
    return !word.empty() && (beginsSpot(word[0]) || word.find('%') != std::string::npos);
}

// What keeps word, meant as a spot, from being one; "" when nothing plainer
// than the rule tells it.
std::string spotFault(const std::string& word) {
    if (word.find_first_of("+-") != std::string::npos) {
        return "a sign: a percentage is written without one";
    }
    for (size_t at = word.find_first_of("0123456789"); at != std::string::npos;
         at = word.find_first_of("0123456789", at)) {
        const size_t end = std::min(word.find_first_not_of("0123456789", at), word.size());
        const std::string number = word.substr(at, end - at);
        int value = 0;
        for (size_t digit = 0; digit < number.size() && value <= 100; ++digit) {
            value = (value * 10) + (number[digit] - '0');
        }
        if (value > 100) {
            return number + " is over 100";
        }
        if (end == word.size() || word[end] != '%') {
            return number + " has no % after it";
        }
        at = end;
    }
    if (std::count(word.begin(), word.end(), '%') < 2) {
        return "one percentage where a spot has two";
    }
    return word.find(',') == std::string::npos ? "no comma between its two percentages" : "";
}

// A spot the reader does not take, and why: a blank inside, a number beyond
// 0 to 100, a missing "%" or comma.
void lintSpot(SettingsLint& lint, int lineNumber, const SettingKeyEntry& entry, const char* value) {
    std::string written = wordAt(value);
    const char* next = skipBlanks(value + written.size());
    std::string fault;
    if (next != value + written.size() && beginsSpot(*next) &&
        std::strchr("0123456789%,", written.back()) != nullptr) {
        written = std::string(value, next) + wordAt(next);
        fault = "a blank inside";
    } else {
        fault = spotFault(written);
    }
    warn(lint, lineNumber,
         std::string(entry.name) + " '" + written + "' is no spot (" +
             (fault.empty() ? "" : fault + "; ") +
             "a spot is two whole numbers from 0 to 100, each followed by %, joined by a comma "
             "without blanks, as 25%,100%): reads as no position: " +
             std::string(entry.otherwise));
}

// Where a place written in two words reads only the first: "bottom right".
void lintPlaceInTwoWords(SettingsLint& lint, int lineNumber, const std::string& word,
                         const char* value) {
    const std::string next = wordAt(skipBlanks(value + word.size()));
    const DisplayPosition joined = parseDisplayPosition((word + "-" + next).c_str());
    if (!next.empty() && joined != DisplayPosition::ScreenCorner) {
        warn(lint, lineNumber,
             "position '" + word + " " + next + "' reads as " + word + ": write " +
                 displayPositionName(joined) + " as one word");
    }
}

} // namespace

// A word that is none of the key's gives what the table says. A known place
// may be the first half of one written in two words, of which only it counts;
// a spot is checked as one.
void lintWord(SettingsLint& lint, int lineNumber, const SettingKeyEntry& entry, const char* value) {
    const std::string word = wordAt(value);
    const std::string name(entry.name);
    DisplaySpot spot = {};
    if (entry.kind == ValueKind::Place && parseDisplaySpot(value, spot)) {
        return;
    }
    if (entry.kind == ValueKind::Place && meantAsSpot(word)) {
        lintSpot(lint, lineNumber, entry, value);
    } else if (keyWordIndex(value, entry.key) < 0) {
        warn(lint, lineNumber,
             (word.empty() ? name + " has no word" : name + " '" + word + "' is unknown") +
                 " (known: " + wordsOf(entry) + "): " + std::string(entry.otherwise));
    } else if (entry.key == SettingKey::Position) {
        lintPlaceInTwoWords(lint, lineNumber, word, value);
    }
}

void lintOffset(SettingsLint& lint, int lineNumber, const char* value, int32_t result) {
    const char* sign = value + std::strspn(value, " \t\n\v\f\r");
    const char* digits = sign + ((*sign == '+' || *sign == '-') ? 1 : 0);
    if (!std::isdigit(static_cast<unsigned char>(*digits))) {
        warn(lint, lineNumber, "offset has no digits: reads as 0");
    } else if (*sign == '-' && std::strspn(digits, "0") < std::strspn(digits, "0123456789")) {
        warn(lint, lineNumber, "offset " + wordAt(sign) + " is negative: reads as 0");
    } else if (result == INT32_MAX) {
        warn(lint, lineNumber,
             "offset " + wordAt(sign) +
                 " is wider than any screen: the display stands on the work area's far edges");
    }
}

// Asks the display's own placing whether the offset moves it at all.
void lintPlaceEffects(SettingsLint& lint, const OsdSettings& settings) {
    if (settings.offset <= 0) {
        return;
    }
    const std::string offset = "offset " + std::to_string(settings.offset);
    if (!followsTheScreen(settings)) {
        warn(lint, 0,
             offset + " moves nothing without GLIMRA.position or GLIMRA.monitor: the display "
                      "stands at the screen's top-left corner");
        return;
    }
    const DisplayGeometry display = {72, 800, 102, 10};
    const ScreenRect area = {0, 0, 1920, 1040};
    DisplayPlacement placement = displayPlacement(settings, display, 96, 96);
    placement.offset = 1;
    const ScreenRect moved = displayRectOn(placement, area);
    placement.offset = 0;
    const ScreenRect unmoved = displayRectOn(placement, area);
    if (moved.left == unmoved.left && moved.top == unmoved.top) {
        const bool spot = settings.position == DisplayPosition::Spot;
        warn(lint, 0,
             offset + " moves nothing at " + placeName(settings) +
                 (spot ? ": it keeps a spot off the edge only where one of its percentages is "
                         "0% or 100%"
                       : ""));
    }
}

std::string placeName(const OsdSettings& settings) {
    if (settings.position == DisplayPosition::Spot) {
        return std::to_string(settings.spot.across) + "%," + std::to_string(settings.spot.down) +
               "%";
    }
    return displayPositionName(settings.position == DisplayPosition::ScreenCorner
                                   ? DisplayPosition::TopLeft
                                   : settings.position);
}
