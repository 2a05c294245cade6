// The user guide, the sample settings file and README against the keys' table
// that the reader uses: a key the reader knows cannot be left out of them.
#include "settings/setting_keys.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <ios>
#include <sstream>
#include <string>
#include <string_view>

namespace {

std::string sourceFile(const char* path) {
    const std::ifstream file(std::string(GLIMRA_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string keyOf(const SettingKeyEntry& entry) {
    return std::string(KEY_PREFIX) + std::string(entry.name);
}

// A key's block in the guide: from the line that names it alone to the next blank line.
std::string guideBlock(const std::string& guide, const std::string& key) {
    const size_t start = guide.find("\n" + key + "\n");
    if (start == std::string::npos) {
        return "";
    }
    return guide.substr(start + 1, guide.find("\n\n", start + 1) - start - 1);
}

TEST(ReleaseTexts, TheGuideGivesEachKeyItsDefaultWordsAndAnExampleTheReaderTakes) {
    const std::string guide = sourceFile("release/USER-GUIDE.txt");
    for (const SettingKeyEntry& entry : SETTING_KEYS) {
        const std::string block = guideBlock(guide, keyOf(entry));
        ASSERT_FALSE(block.empty()) << keyOf(entry) << " has no block of its own";
        const std::string written =
            *entry.defaultValue == '\0' ? "none" : std::string(entry.defaultValue);
        EXPECT_NE(block.find("\n    Default: " + written), std::string::npos) << block;
        for (const std::string_view word : entry.words) {
            EXPECT_NE(block.find(std::string(word)), std::string::npos) << word << "\n" << block;
        }
        const size_t example = block.find("Example: ");
        ASSERT_NE(example, std::string::npos) << block;
        const std::string line = block.substr(example + 9, block.find('\n', example) - example - 9);
        OsdSettings settings = DEFAULT_SETTINGS;
        EXPECT_EQ(applySettingsLine(line.c_str(), settings), entry.key) << line;
    }
}

// Each key set to its default, or, for one without, shown commented out.
TEST(ReleaseTexts, TheSampleWritesEachKeyWithItsDefaultAndReadmeNamesIt) {
    const std::string sample = sourceFile("release/glimrarc");
    const std::string readme = sourceFile("README.md");
    for (const SettingKeyEntry& entry : SETTING_KEYS) {
        const std::string line =
            *entry.defaultValue == '\0'
                ? "\n# " + keyOf(entry) + " "
                : "\n" + keyOf(entry) + " " + std::string(entry.defaultValue) + "\n";
        EXPECT_NE(sample.find(line), std::string::npos) << line;
        EXPECT_NE(readme.find("`" + std::string(entry.name) + "`"), std::string::npos)
            << entry.name;
    }
}

} // namespace
