// What a file is, by its first bytes: the look-alikes that must not be taken
// for the kinds they resemble, and starts cut anywhere.
#include <gtest/gtest.h>

#include <string>

#include "FileKind.h"
#include "OtherKinds.h"

using vorn::FileKind;

// Recognition and naming are tested as one chain: the sample's bytes must give a kind, and that
// kind's name must be the one the fixture states. A failure may lie in either half; the printed
// description tells which sample it was.
TEST(FileKind, NamesEveryKindItKnows) {
    for (const fixtures::OtherKind& kind : fixtures::otherKinds()) {
        EXPECT_EQ(FileKind::name(FileKind::of(kind.bytes)), kind.name) << kind.what;
    }
}

TEST(FileKind, TellsLookAlikesApart) {
    const struct {
        const char* what;
        // Built with an explicit length where the bytes hold a NUL, since a bare literal would end
        // there: "ab\0" without its 3 would be plain "ab" and count as text.
        std::string start;
        FileKind::Kind kind;
    } cases[] = {
        {"nothing", "", FileKind::Unknown},
        {"an INI section is no JSON array", "[network]\nport = 7\n", FileKind::Text},
        {"a JSON array", "[ null, 1 ]", FileKind::Json},
        {"a '<' before noise", std::string("<\x01\x02\x03", 4), FileKind::Unknown},
        {"a '<' in text", "<3 this course\n", FileKind::Text},
        {"XML cut in its declaration", "<?xml version=", FileKind::Xml},
        {"a map root in another name", "<mapping>", FileKind::Xml},
        {"a DOCTYPE before the root", "<!DOCTYPE map>\n<map>", FileKind::TiledMap},
        {"BM with no header after it", "BM and more words than that", FileKind::Text},
        {"BM too short", "BM", FileKind::Text},
        {"RIFF of another kind", std::string("RIFF\x04\x00\x00\x00AVI LIST", 16),
         FileKind::Unknown},
        {"a map cut in its lead", "VMA", FileKind::Text},
        {"a map", fixtures::bytesOf({'V', 'M', 'A', 'P', 1, 1, 't', 0}), FileKind::Map},
        {"a JSON object cut after its brace", "{", FileKind::Text},
        {"Tiled JSON cut before its layers' data", "{ \"compressionlevel\":-1,",
         FileKind::TiledJson},
        {"a tab and line ends are text", "a\tb\r\n", FileKind::Text},
        {"a NUL is not", std::string("ab\0", 3), FileKind::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileKind::of(c.start), c.kind) << c.what;
    }
}

TEST(FileKind, RefusesOnlyWhatItCanName) {
    // The messages below name a PNG image, so the first entry of otherKinds() has to stay the PNG
    // sample.
    const std::string png = fixtures::otherKinds().front().bytes;
    EXPECT_EQ(FileKind::notA(png, FileKind::Replay, "a replay"), "is a PNG image, not a replay");
    EXPECT_EQ(FileKind::notA(png, FileKind::Png, "a picture"), "");
    // An empty answer means no objection, not a match: these two bytes have no kind to name, so
    // the caller must find its own fault with them.
    EXPECT_EQ(FileKind::notA(std::string("\x01\x02", 2), FileKind::Replay, "a replay"), "");
    EXPECT_EQ(FileKind::notA(fixtures::kTmj, FileKind::TiledMap, "a Tiled map"),
              "is Tiled JSON, which is not read: save it as .tmx");
}
