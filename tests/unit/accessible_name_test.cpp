// What a screen reader hears of a text: the letters the display draws, the
// ampersands that only underline left out.
#include "accessibility/accessible_name.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

// The buffer is filled with "unchanged" before each call, so the result shows what accessibleName
// wrote; size is passed on as the limit and stays at most 128, the array's length.
std::string heard(const char* text, size_t size = 128) {
    char name[128] = "unchanged";
    accessibleName(text, name, size);
    return name;
}

TEST(AccessibleName, LeavesOutTheAmpersandsThatOnlyUnderline) {
    EXPECT_EQ(heard("Volume 40 %"), "Volume 40 %");
    EXPECT_EQ(heard("&Mute"), "Mute");
    EXPECT_EQ(heard("R&&D"), "R&D");
    EXPECT_EQ(heard("a&b&c"), "abc");
    // The first two ampersands give one literal '&', and the third only underlines x, so it is
    // dropped.
    EXPECT_EQ(heard("&&&x"), "&x");
    EXPECT_EQ(heard("&&&&"), "&&");
    EXPECT_EQ(heard("end&"), "end") << "a last '&' marks nothing";
    EXPECT_EQ(heard("&"), "");
    EXPECT_EQ(heard(""), "");
    EXPECT_EQ(heard("line 1\nline 2"), "line 1\nline 2");
    EXPECT_EQ(heard("Lautst\xE4rke"), "Lautst\xE4rke") << "other bytes pass as they are";
}

TEST(AccessibleName, StaysWithinItsBufferAndEndsWithANul) {
    // A size of 4 holds three characters and the terminating NUL, so "Volume" is cut to "Vol".
    EXPECT_EQ(heard("Volume", 4), "Vol");
    // The doubled ampersand counts as one '&', so "R&" and its NUL fill all three places.
    EXPECT_EQ(heard("R&&D", 3), "R&");
    EXPECT_EQ(heard("anything", 1), "");
    char untouched[4] = "abc";
    // With a size of 0 nothing is written, not even a NUL, so the earlier "abc" remains.
    accessibleName("x", untouched, 0);
    EXPECT_STREQ(untouched, "abc");

    wchar_t wide[8] = {};
    // The same rules hold for wide characters through the wchar_t form of the call.
    accessibleName(L"R&&D", wide, 8);
    EXPECT_EQ(std::wstring(wide), L"R&D") << "the window's own text, as Windows gives it";
}

} // namespace
