// The warnings about where the display stands: an unknown place or monitor,
// an offset that is no number, and one that moves nothing.
#include "place_lint.h"
#include "settings_lint.h"

#include "settings/settings.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

void warn(SettingsLint& lint, int lineNumber, const std::string& message) {
    lint.warnings.push_back({lineNumber, message});
}

std::string wordAt(const char* text) {
    return std::string(text, std::strcspn(text, " \t\r\n"));
}

// The nine words, for a warning: "top-left, top, ..., bottom-right".
std::string knownPositions() {
    std::string names;
    for (int i = static_cast<int>(DisplayPosition::TopLeft);
         i <= static_cast<int>(DisplayPosition::BottomRight); ++i) {
        names += (names.empty() ? "" : ", ");
        names += displayPositionName(static_cast<DisplayPosition>(i));
    }
    return names;
}

} // namespace

// An unknown word leaves the display in the screen's corner. A known one may
// be the first half of a place written in two words, of which only it counts.
void lintPosition(SettingsLint& lint, int lineNumber, const char* value, DisplayPosition result) {
    const std::string word = wordAt(value);
    if (result == DisplayPosition::ScreenCorner) {
        warn(lint, lineNumber,
             (word.empty() ? std::string("position has no word")
                           : "position '" + word + "' is not a place") +
                 " (known: " + knownPositions() +
                 "): the display stands at the screen's top-left corner");
        return;
    }
    const std::string next = wordAt(skipBlanks(value + word.size()));
    const DisplayPosition joined = parseDisplayPosition((word + "-" + next).c_str());
    if (!next.empty() && joined != DisplayPosition::ScreenCorner) {
        warn(lint, lineNumber,
             "position '" + word + " " + next + "' reads as " + word + ": write " +
                 displayPositionName(joined) + " as one word");
    }
}

// Any word but the three leaves the display on the primary monitor.
void lintMonitor(SettingsLint& lint, int lineNumber, const char* value, MonitorChoice result) {
    std::string word = wordAt(value);
    const std::string written = word;
    for (char& c : word) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (result == MonitorChoice::Primary && word != "primary") {
        warn(lint, lineNumber,
             (written.empty() ? std::string("monitor has no word")
                              : "monitor '" + written + "' is not a monitor") +
                 " (known: primary, host, cursor): the display stands on the primary monitor");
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

void lintPlaceEffects(SettingsLint& lint, const OsdSettings& settings) {
    if (settings.offset > 0 && settings.position == DisplayPosition::ScreenCorner &&
        settings.monitor == MonitorChoice::Primary) {
        warn(lint, 0,
             "offset " + std::to_string(settings.offset) +
                 " moves nothing without GLIMRA.position or GLIMRA.monitor: the display stands "
                 "at the screen's top-left corner");
    } else if (settings.offset > 0 && settings.position == DisplayPosition::Center) {
        warn(lint, 0, "offset " + std::to_string(settings.offset) + " moves nothing at center");
    }
}
