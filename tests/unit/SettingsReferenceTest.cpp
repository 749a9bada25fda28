// The settings list of the manual and the man page is the settings table's:
// a row added or changed without `cmake --build build --target
// settings-docs` fails here, so the docs never drift from what the game
// reads.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Settings.h"
#include "SettingsReference.h"

namespace {

std::string sourceFile(const std::string& name) {
    std::ifstream in(std::string(SOURCE_TREE_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SettingsReference, TheDocsListTheTableAsItIs) {
    struct Case {
        const char* file;
        DocFormat format;
    };
    for (const Case& c : {Case{"docs/manual.md", DocFormat::Markdown},
                          Case{"dist/canyon-run.6.in", DocFormat::Roff}}) {
        SCOPED_TRACE(c.file);
        const std::string committed = sourceFile(c.file);
        std::string written = committed;
        ASSERT_TRUE(withSettingsReference(written, c.format)) << "no settings markers";
        EXPECT_EQ(written, committed)
            << "the settings list is not the table's: cmake --build build --target settings-docs";
    }
}

// Every setting is in each list, by its section and name.
TEST(SettingsReference, NamesEverySetting) {
    const std::string markdown = settingsReference(DocFormat::Markdown);
    const std::string roff = settingsReference(DocFormat::Roff);
    for (const SettingRow& row : settingRows()) {
        EXPECT_NE(markdown.find(std::string("\n") + row.name + " = " + row.plainDefault + "\n"),
                  std::string::npos)
            << row.name;
        EXPECT_NE(roff.find(std::string("[") + row.section + "] "), std::string::npos) << row.name;
    }
    std::string noMarkers = "no markers here\n";
    EXPECT_FALSE(withSettingsReference(noMarkers, DocFormat::Markdown));
    EXPECT_EQ(noMarkers, "no markers here\n");
}

}  // namespace
