// data/ is generated, never edited: running the generator must give back exactly what is
// committed, and give it every time.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "ContentFiles.h"

namespace content_test {
namespace {

// Checked as an exact set of names and then file by file, so a file added to the generator must be
// added here too.
const char* const kGeneratedFiles[] = {
    "logo.bmp",    "galtfont.pcx", "tiles.bmp",    "player.bmp", "player.xml",   "smoke.bmp",
    "crash.wav",   "music.wav",    "test.map",     "meadow.map", "gauntlet.map", "rockslide.map",
    "icefall.map", "backdrop.pcx", "headfont.pcx", "medals.bmp"};

// Does not descend, but a subdirectory's own name is listed and so counts as an unexpected entry.
std::set<std::string> names_in(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Passes the output directory first and the course layout second. The result is the exit status,
// or -1 when the shell did not exit normally, so only a clean finish gives 0.
int generate_into(const std::string& dir) {
    return run_command(quoted(GEN_CONTENT_PATH) + " " + quoted(dir) + " " +
                       quoted(COURSE_LAYOUT_PATH));
}

// What GeneratedTwice asks for; the tag ends up in the names of the two scratch folders.
struct ContentGenerator {
    static const char* tag() { return "gen"; }
    static int generate(const std::string& dir) { return generate_into(dir); }
};

using Determinism = GeneratedTwice<ContentGenerator>;

TEST_F(Determinism, GeneratorSucceedsAndWritesExactlyTheContentFiles) {
    ASSERT_EQ(first_status_, 0);
    ASSERT_EQ(second_status_, 0);
    const std::set<std::string> expected(std::begin(kGeneratedFiles), std::end(kGeneratedFiles));
    EXPECT_EQ(names_in(first_->path()), expected);
}

TEST_F(Determinism, TwoRunsGiveIdenticalBytes) {
    ASSERT_EQ(first_status_, 0);
    for (const char* name : kGeneratedFiles) {
        SCOPED_TRACE(name);
        const auto bytes = file_bytes(first_->file(name));
        // file_bytes gives an empty vector for a file it cannot open, so without this two missing
        // files would compare as equal.
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, file_bytes(second_->file(name)));
    }
}

// One run is enough here, as the test above already holds the second run to the first.
TEST_F(Determinism, CommittedDataMatchesTheGenerator) {
    ASSERT_EQ(first_status_, 0);
    for (const char* name : kGeneratedFiles) {
        SCOPED_TRACE(std::string(name) + " differs from data/; rebuild the 'content' target");
        EXPECT_EQ(file_bytes(first_->file(name)), file_bytes(data_path(name)));
    }
}

TEST(GeneratorErrors, BadArgumentsAndBrokenCourseFail) {
    ScratchDir scratch("gen-errors");
    // The map rows are two and three cells wide, which makes the course ragged. The temporary
    // stream closes at the end of this statement, so the text is on disk before the generator
    // reads it.
    std::ofstream(scratch.file("broken.txt")) << "sheet tiles.bmp\ntile . 0\nmap\n..\n...\n";
    struct Case {
        std::string arguments;
        const char* why;
    };
    const Case cases[] = {
        {"", "no output directory"},
        {quoted(scratch.file("out")) + " " + quoted(scratch.file("missing.txt")), "no course"},
        {quoted(scratch.file("out")) + " " + quoted(scratch.file("broken.txt")), "ragged course"},
        {"a b c", "too many arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NE(run_command(quoted(GEN_CONTENT_PATH) + " " + c.arguments + " 2>/dev/null"), 0);
    }
}

}  // namespace
}  // namespace content_test
