// How a line of the settings file is matched to a key and how its value reads.
#include "display/display_geometry.h"
#include "settings/setting_keys.h"
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

// Each line starts from DEFAULT_SETTINGS and is applied in order, and the returned key is ignored.
// A later line therefore overrides an earlier one, and a line that matches no key leaves every
// field as it was.
OsdSettings afterLines(std::initializer_list<const char*> lines) {
    OsdSettings settings = DEFAULT_SETTINGS;
    for (const char* line : lines) {
        applySettingsLine(line, settings);
    }
    return settings;
}

TEST(SettingsKeys, LetterCaseOfTheKeyDoesNotMatter) {
    EXPECT_EQ(afterLines({"glimra.TIMEOUT 5000"}).timeout, 5000);
    EXPECT_EQ(afterLines({"Glimra.FontHeight 90"}).fontHeight, 90);
    EXPECT_EQ(afterLines({"GLIMRA.CLROSD 0000ff"}).clrOSD, 0xFFu);
    EXPECT_EQ(afterLines({"glimra.clroutline 123"}).clrOutline, 0x123u);
}

// Only a single space may follow the key. A colon, a tab, '=' or a bare key makes the line match
// nothing, so the field keeps its default. Compare "GLIMRA.clrOSD" here, which keeps the default,
// with "GLIMRA.clrOSD " further down, which reads an empty value and gives 0.
TEST(SettingsKeys, KeyMustBeFollowedByOneBlank) {
    const OsdSettings defaults = DEFAULT_SETTINGS;
    EXPECT_EQ(afterLines({"GLIMRA.timeout: 5000"}).timeout, defaults.timeout);
    EXPECT_EQ(afterLines({"GLIMRA.timeout\t5000"}).timeout, defaults.timeout);
    EXPECT_EQ(afterLines({"GLIMRA.timeout"}).timeout, defaults.timeout);
    EXPECT_EQ(afterLines({"GLIMRA.clrOSD"}).clrOSD, defaults.clrOSD);
    EXPECT_EQ(afterLines({"GLIMRA.fontHeight=100"}).fontHeight, defaults.fontHeight);
}

// "timeoutX" fails even though it begins with "timeout", because the key's name must be followed
// at once by the blank.
TEST(SettingsKeys, KeyMustStartTheLine) {
    const OsdSettings defaults = DEFAULT_SETTINGS;
    EXPECT_EQ(afterLines({" GLIMRA.timeout 5000"}).timeout, defaults.timeout);
    EXPECT_EQ(afterLines({"\tGLIMRA.clrOSD 0000FF"}).clrOSD, defaults.clrOSD);
    EXPECT_EQ(afterLines({"# GLIMRA.fontHeight 100"}).fontHeight, defaults.fontHeight);
    EXPECT_EQ(afterLines({"GLIMRA.timeoutX 5000"}).timeout, defaults.timeout);
}

// applySettingsLine returns the SettingKey that the line set, or None for an unknown key or an
// empty line, whether or not the value was a known word.
TEST(SettingsKeys, ReportsWhichKeyALineSet) {
    OsdSettings settings = DEFAULT_SETTINGS;
    EXPECT_EQ(applySettingsLine("GLIMRA.timeout 1", settings), SettingKey::Timeout);
    EXPECT_EQ(applySettingsLine("GLIMRA.fontHeight 1", settings), SettingKey::FontHeight);
    EXPECT_EQ(applySettingsLine("GLIMRA.clrOSD 1", settings), SettingKey::ClrOSD);
    EXPECT_EQ(applySettingsLine("GLIMRA.clrOutline 1", settings), SettingKey::ClrOutline);
    EXPECT_EQ(applySettingsLine("GLIMRA.position top", settings), SettingKey::Position);
    EXPECT_EQ(applySettingsLine("GLIMRA.monitor host", settings), SettingKey::Monitor);
    EXPECT_EQ(applySettingsLine("GLIMRA.offset 1", settings), SettingKey::Offset);
    EXPECT_EQ(applySettingsLine("GLIMRA.fullscreen hide", settings), SettingKey::FullScreen);
    EXPECT_EQ(applySettingsLine("GLIMRA.other 1", settings), SettingKey::None);
    EXPECT_EQ(applySettingsLine("", settings), SettingKey::None);
}

// Each key's default as the table writes it for the sample file and the
// guide reads as the built-in default; a key without one changes nothing.
TEST(SettingsKeys, EachKeysWrittenDefaultIsTheBuiltInOne) {
    // For an entry with an empty default, the built line ends in the blank after the key. The
    // check below still requires that reading it changes no field.
    for (const SettingKeyEntry& entry : SETTING_KEYS) {
        const std::string line = std::string(KEY_PREFIX) + std::string(entry.name) + " " +
                                 std::string(entry.defaultValue);
        OsdSettings settings = DEFAULT_SETTINGS;
        EXPECT_EQ(applySettingsLine(line.c_str(), settings), entry.key) << line;
        const OsdSettings& defaults = DEFAULT_SETTINGS;
        EXPECT_TRUE(
            settings.timeout == defaults.timeout && settings.fontHeight == defaults.fontHeight &&
            settings.clrOSD == defaults.clrOSD && settings.clrOutline == defaults.clrOutline &&
            settings.position == defaults.position && settings.monitor == defaults.monitor &&
            settings.offset == defaults.offset && settings.fullscreen == defaults.fullscreen)
            << line;
    }
}

// Repeated keys overwrite each other field by field, so each field's last line wins, whatever
// lines come between.
TEST(SettingsKeys, LastOfRepeatedKeysWins) {
    const OsdSettings settings = afterLines({"GLIMRA.timeout 1000", "GLIMRA.clrOSD 0000FF",
                                             "GLIMRA.timeout 2000", "GLIMRA.clrOSD FF0000"});
    EXPECT_EQ(settings.timeout, 2000);
    EXPECT_EQ(settings.clrOSD, 0xFF0000u);
}

TEST(SettingsPositionValues, NineWordsInAnyLetterCase) {
    const std::pair<const char*, DisplayPosition> words[] = {
        {"top-left", DisplayPosition::TopLeft},        {"Top", DisplayPosition::Top},
        {"TOP-RIGHT", DisplayPosition::TopRight},      {"lEfT", DisplayPosition::Left},
        {"Center", DisplayPosition::Center},           {"right", DisplayPosition::Right},
        {"Bottom-Left", DisplayPosition::BottomLeft},  {"BOTTOM", DisplayPosition::Bottom},
        {"bottom-RIGHT", DisplayPosition::BottomRight}};
    for (const auto& [word, position] : words) {
        EXPECT_EQ(afterLines({(std::string("GLIMRA.position ") + word).c_str()}).position, position)
            << word;
    }
    // Extra blanks after the one required space are skipped before the word is read.
    EXPECT_EQ(afterLines({"glimra.POSITION   center"}).position, DisplayPosition::Center);
    EXPECT_EQ(DEFAULT_SETTINGS.position, DisplayPosition::ScreenCorner);
}

// The word ends at a blank, a tab or the line's end, as a value does.
TEST(SettingsPositionValues, WordEndsAtABlankATabOrTheLinesEnd) {
    // Anything after the first blank or tab is ignored, so "top\tleft" reads as "top" and "bottom
    // right" as "bottom". A carriage return ends the word as the line's end does.
    EXPECT_EQ(afterLines({"GLIMRA.position bottom-right # where I look"}).position,
              DisplayPosition::BottomRight);
    EXPECT_EQ(afterLines({"GLIMRA.position top\tleft"}).position, DisplayPosition::Top);
    EXPECT_EQ(afterLines({"GLIMRA.position bottom right"}).position, DisplayPosition::Bottom);
    EXPECT_EQ(afterLines({"GLIMRA.position left\r\n"}).position, DisplayPosition::Left);
}

// "GLIMRA.position " matches the key and sets ScreenCorner from its empty word. "GLIMRA.position"
// and the tab or colon forms match nothing and only keep the default, which is also ScreenCorner.
TEST(SettingsPositionValues, UnknownWordsAndMalformedKeysLeaveTheScreensCorner) {
    for (const char* line :
         {"GLIMRA.position middle", "GLIMRA.position 0", "GLIMRA.position top-lefts",
          "GLIMRA.position to", "GLIMRA.position bottom_right", "GLIMRA.position centre",
          "GLIMRA.position ", "GLIMRA.position", "GLIMRA.position\tcenter",
          "GLIMRA.position: center", "GLIMRA.positioncenter", " GLIMRA.position center"}) {
        EXPECT_EQ(afterLines({line}).position, DisplayPosition::ScreenCorner) << line;
    }
    // A later line wins, even one that names no place.
    EXPECT_EQ(afterLines({"GLIMRA.position top", "GLIMRA.position middle"}).position,
              DisplayPosition::ScreenCorner);
    // These literals are the built-in defaults, so setting position is shown to leave the other
    // fields alone.
    const OsdSettings others = afterLines({"GLIMRA.position center"});
    EXPECT_EQ(others.timeout, 3000);
    EXPECT_EQ(others.fontHeight, 75);
    EXPECT_EQ(others.clrOSD, 0xFFFFFFu);
    EXPECT_EQ(others.clrOutline, 0x010101u);
}

// Two whole percentages from 0 to 100 joined by a comma, the rest as a word ends.
TEST(SettingsPositionValues, ASpotIsTwoPercentagesJoinedByAComma) {
    // The lambda checks that the line gave a Spot, then returns its two percentages as a pair for
    // comparison.
    const auto spotAfter = [](const char* line) {
        const OsdSettings settings = afterLines({line});
        EXPECT_EQ(settings.position, DisplayPosition::Spot) << line;
        return std::pair<int, int>(settings.spot.across, settings.spot.down);
    };
    EXPECT_EQ(spotAfter("GLIMRA.position 50%,100%"), std::make_pair(50, 100));
    EXPECT_EQ(spotAfter("glimra.POSITION   0%,0%"), std::make_pair(0, 0));
    EXPECT_EQ(spotAfter("GLIMRA.position 100%,25% # a quarter down"), std::make_pair(100, 25));
    // Leading zeros are accepted, so "007" reads as 7, and the CRLF ends the value.
    EXPECT_EQ(spotAfter("GLIMRA.position 007%,33%\r\n"), std::make_pair(7, 33));
    // Each bad value is applied after a valid spot of 10%,20%. Ending in ScreenCorner therefore
    // proves that a rejected spot resets the position and does not keep the earlier one.
    // 4294967346 is 2^32 + 50, so a 32-bit wrap would give 50; it is refused instead.
    for (const char* line :
         {"GLIMRA.position 101%,50%", "GLIMRA.position 50%,1000%", "GLIMRA.position 50,50",
          "GLIMRA.position 50%50%", "GLIMRA.position 50%, 50%", "GLIMRA.position 50% ,50%",
          "GLIMRA.position -5%,50%", "GLIMRA.position 50%,", "GLIMRA.position %,50%",
          "GLIMRA.position 50%,50%x", "GLIMRA.position 50%;50%", "GLIMRA.position 50%",
          "GLIMRA.position 4294967346%,50%"}) {
        const OsdSettings settings = afterLines({"GLIMRA.position 10%,20%", line});
        EXPECT_EQ(settings.position, DisplayPosition::ScreenCorner) << line;
    }
    // A known word after a spot replaces it with an ordinary place.
    EXPECT_EQ(afterLines({"GLIMRA.position 10%,20%", "GLIMRA.position top"}).position,
              DisplayPosition::Top);
}

TEST(SettingsPositionValues, MonitorIsOneOfFiveWordsInAnyLetterCase) {
    EXPECT_EQ(DEFAULT_SETTINGS.monitor, MonitorChoice::Primary);
    EXPECT_EQ(afterLines({"glimra.MONITOR Host"}).monitor, MonitorChoice::Host);
    EXPECT_EQ(afterLines({"GLIMRA.monitor CURSOR # where I point"}).monitor, MonitorChoice::Cursor);
    EXPECT_EQ(afterLines({"GLIMRA.monitor All"}).monitor, MonitorChoice::All);
    EXPECT_EQ(afterLines({"GLIMRA.monitor ACTIVE\r\n"}).monitor, MonitorChoice::Active);
    EXPECT_EQ(afterLines({"GLIMRA.monitor host", "GLIMRA.monitor PriMary"}).monitor,
              MonitorChoice::Primary);
    // Each line follows "cursor", so an unknown or empty word is seen to reset the choice to
    // Primary and not to keep Cursor.
    for (const char* line : {"GLIMRA.monitor second", "GLIMRA.monitor 2", "GLIMRA.monitor hosts",
                             "GLIMRA.monitor ", "GLIMRA.monitor mouse", "GLIMRA.monitor every",
                             "GLIMRA.monitor al", "GLIMRA.monitor actives"}) {
        EXPECT_EQ(afterLines({"GLIMRA.monitor cursor", line}).monitor, MonitorChoice::Primary)
            << line;
    }
    // A tab after the key makes the line match nothing, so the default Primary remains.
    EXPECT_EQ(afterLines({"GLIMRA.monitor\thost"}).monitor, MonitorChoice::Primary);
}

TEST(SettingsPositionValues, FullScreenIsOneOfThreeWordsInAnyLetterCase) {
    EXPECT_EQ(DEFAULT_SETTINGS.fullscreen, FullScreenChoice::Show);
    EXPECT_EQ(afterLines({"glimra.FULLSCREEN Hide"}).fullscreen, FullScreenChoice::Hide);
    EXPECT_EQ(afterLines({"GLIMRA.fullScreen dELAY # until the film ends"}).fullscreen,
              FullScreenChoice::Delay);
    EXPECT_EQ(afterLines({"GLIMRA.fullscreen hide", "GLIMRA.fullscreen SHOW"}).fullscreen,
              FullScreenChoice::Show);
    // One of these lines holds a literal tab after the key.
    for (const char* line :
         {"GLIMRA.fullscreen later", "GLIMRA.fullscreen hidden", "GLIMRA.fullscreen ",
          "GLIMRA.fullscreen 1", "GLIMRA.fullscreen	hide", "GLIMRA.fullscreen: delay"}) {
        // line[17] is the character right after "GLIMRA.fullscreen", which is 17 characters long.
        // If it is a space, the key matched and the unknown word resets to Show. If it is a tab or
        // ':', the line matched nothing and the earlier Delay stays.
        EXPECT_EQ(afterLines({"GLIMRA.fullscreen delay", line}).fullscreen,
                  line[17] == ' ' ? FullScreenChoice::Show : FullScreenChoice::Delay)
            << line;
    }
}

// Pixels from the edges: never negative, and one beyond 32 bits is the far edge.
TEST(SettingsDecimalValues, OffsetIsAWholeNumberOfPixelsFromZeroUp) {
    // The offset is clamped where timeout is not: a negative number becomes 0, a non-number or an
    // empty value gives 0, and a number beyond 32 bits stops at 2147483647.
    EXPECT_EQ(DEFAULT_SETTINGS.offset, 0);
    EXPECT_EQ(afterLines({"Glimra.Offset 40"}).offset, 40);
    // Blanks and tabs after the required space, and a leading '+', are skipped; reading stops at "
    // px".
    EXPECT_EQ(afterLines({"GLIMRA.offset \t +140 px"}).offset, 140);
    EXPECT_EQ(afterLines({"GLIMRA.offset -40"}).offset, 0);
    EXPECT_EQ(afterLines({"GLIMRA.offset wide"}).offset, 0);
    EXPECT_EQ(afterLines({"GLIMRA.offset 40", "GLIMRA.offset "}).offset, 0);
    EXPECT_EQ(afterLines({"GLIMRA.offset 2147483647"}).offset, 2147483647);
    EXPECT_EQ(afterLines({"GLIMRA.offset 99999999999999999999"}).offset, 2147483647);
}

// As with atoi, a leading sign is honoured, reading stops at the first non-digit, and no digits at
// all give 0. Timeout keeps a negative value such as -40.
TEST(SettingsDecimalValues, ReadLikeAtoi) {
    EXPECT_EQ(afterLines({"GLIMRA.timeout 5000 ms"}).timeout, 5000);
    EXPECT_EQ(afterLines({"GLIMRA.timeout \t  250"}).timeout, 250);
    EXPECT_EQ(afterLines({"GLIMRA.timeout -40"}).timeout, -40);
    EXPECT_EQ(afterLines({"GLIMRA.timeout +40"}).timeout, 40);
    EXPECT_EQ(afterLines({"GLIMRA.timeout ms"}).timeout, 0);
    EXPECT_EQ(afterLines({"GLIMRA.timeout "}).timeout, 0);
    EXPECT_EQ(afterLines({"GLIMRA.fontHeight 100"}).fontHeight, 100);
    EXPECT_EQ(afterLines({"GLIMRA.fontHeight    100"}).fontHeight, 100);
    EXPECT_EQ(afterLines({"GLIMRA.fontHeight 0"}).fontHeight, 0);
    EXPECT_EQ(afterLines({"GLIMRA.fontHeight x50"}).fontHeight, 0);
}

// The digits are taken as one plain hex number with no reordering, so the lowest byte is red and
// the highest blue.
TEST(SettingsColourValues, AreHexInPlatformByteOrder) {
    EXPECT_EQ(afterLines({"GLIMRA.clrOSD 0000FF"}).clrOSD, 0x0000FFu); // red
    EXPECT_EQ(afterLines({"GLIMRA.clrOSD FF0000"}).clrOSD, 0xFF0000u); // blue
    EXPECT_EQ(afterLines({"GLIMRA.clrOutline    ff00ff"}).clrOutline, 0xFF00FFu);
    EXPECT_EQ(afterLines({"GLIMRA.clrOutline 00ff00 green"}).clrOutline, 0x00FF00u);
}

// Each new digit shifts the value four bits left in 32 bits, so a ninth digit pushes the first one
// out: "123456789" keeps 0x23456789.
TEST(SettingsColourValues, OnlyTheLastEightDigitsCount) {
    EXPECT_EQ(afterLines({"GLIMRA.clrOutline 123456789"}).clrOutline, 0x23456789u);
    EXPECT_EQ(afterLines({"GLIMRA.clrOutline FFFFFFFF"}).clrOutline, 0xFFFFFFFFu);
}

// Reading stops at the first non-hex character. '#' and 'w' stop it at once, and "0x00FF00" stops
// after the leading 0, so each gives 0.
TEST(SettingsColourValues, PrefixesAndMissingDigitsGiveBlack) {
    EXPECT_EQ(afterLines({"GLIMRA.clrOutline #00FF00"}).clrOutline, 0u);
    EXPECT_EQ(afterLines({"GLIMRA.clrOutline 0x00FF00"}).clrOutline, 0u);
    EXPECT_EQ(afterLines({"GLIMRA.clrOSD white"}).clrOSD, 0u);
    EXPECT_EQ(afterLines({"GLIMRA.clrOSD "}).clrOSD, 0u);
}

// The result is density times font height divided by 100, rounded down: 96 * 75 = 7200 gives 72,
// 120 * 75 = 9000 gives 90, and 96 * 1 = 96 gives 0.
TEST(SettingsHelpers, FontPixelHeightIsAShareOfAnInchRoundedDown) {
    EXPECT_EQ(fontPixelHeight(96, 75), 72);
    EXPECT_EQ(fontPixelHeight(96, 100), 96);
    EXPECT_EQ(fontPixelHeight(120, 75), 90);
    EXPECT_EQ(fontPixelHeight(96, 1), 0);
    EXPECT_EQ(fontPixelHeight(96, 0), 0);
    // The product wraps as an unsigned number: -1 gives (2^32 - 96) / 100.
    EXPECT_EQ(fontPixelHeight(96, -1), 42949672);
    // -5 gives 96 * -5 = -480, which wraps to 2^32 - 480 = 4294966816 and divides to 42949668.
    EXPECT_EQ(fontPixelHeight(96, -5), 42949668);
}

// The display a host at the second density would get, stretched by the system
// to the first, drawn at the first: font, width, height, text origin.
TEST(SettingsHelpers, DisplayGeometryIsTheStretchedDisplayAtTheScreensDensity) {
    // The results fit a display that, at the host's density, is the font height plus 30 high,
    // scaled by own over host. For 144 over 96 that is (72 + 30) * 1.5 = 153, a width of 800 * 1.5
    // = 1200 and a margin of 10 * 1.5 = 15, while the font is counted at 144 directly: 108.
    const auto expectGeometry = [](DisplayGeometry geometry, int font, int width, int height,
                                   int margin) {
        EXPECT_EQ(geometry.fontPixels, font);
        EXPECT_EQ(geometry.width, width);
        EXPECT_EQ(geometry.height, height);
        EXPECT_EQ(geometry.textMargin, margin);
    };
    expectGeometry(displayGeometry(96, 96, 75), 72, 800, 102, 10);
    expectGeometry(displayGeometry(144, 144, 75), 108, 800, 138, 10); // a DPI-aware host
    expectGeometry(displayGeometry(120, 96, 75), 90, 1000, 128, 13);  // 127.5 and 12.5 round up
    expectGeometry(displayGeometry(144, 96, 75), 108, 1200, 153, 15);
    expectGeometry(displayGeometry(192, 96, 75), 144, 1600, 204, 20);
    expectGeometry(displayGeometry(168, 96, 0), 0, 1400, 53, 18); // 30 * 1.75 = 52.5
    // The font at 96 wraps to 42949672; adding 30 and multiplying by 1.5 gives 64424553. At 144
    // the font wraps to 42949671.
    expectGeometry(displayGeometry(144, 96, -1), 42949671, 1200, 64424553, 15);
    // With a host density of 0 no scaling is done, leaving the width of 800, the margin of 10 and
    // a height of 30 over a font of 0.
    expectGeometry(displayGeometry(120, 0, 75), 0, 800, 30, 10); // no density to scale from
}

// Only spaces and tabs are skipped. A newline stops at once, and an empty string returns the same
// pointer.
TEST(SettingsHelpers, SkipBlanksPassesOnlySpacesAndTabs) {
    const char* text = " \t \tx";
    EXPECT_EQ(skipBlanks(text), text + 4);
    const char* newline = "\n x";
    EXPECT_EQ(skipBlanks(newline), newline);
    const char* empty = "";
    EXPECT_EQ(skipBlanks(empty), empty);
}

// Upper and lower case hex digits both count. "09g9" stops at 'g' and gives 0x09, and an empty
// string or a leading non-digit gives 0.
TEST(SettingsHelpers, ParseHexColorStopsAtTheFirstNonDigit) {
    EXPECT_EQ(parseHexColor("aBcDeF"), 0xABCDEFu);
    EXPECT_EQ(parseHexColor("09g9"), 0x09u);
    EXPECT_EQ(parseHexColor(""), 0u);
    EXPECT_EQ(parseHexColor("G"), 0u);
}

} // namespace
