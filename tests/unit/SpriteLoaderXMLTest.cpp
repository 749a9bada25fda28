/*
 * Checks what a sprite takes from an XML document and its tile sheet, what it refuses, and what a
 * failed or second load leaves in it. The tests swap pieces of one valid document, write the
 * result out and load it through Sprite. Animations are judged by the tiles they show while a test
 * clock is ticked by hand. Animation holds that clock for the whole class, so the fixture sets it
 * before each test and takes it away afterwards. The number parser used for attributes is checked
 * on its own at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "AllegroTimer.h"
#include "Animation.h"
#include "Fixtures.h"
#include "Sprite.h"
#include "SpriteLoaderXML.h"

using vorn::AllegroTimer;
using vorn::Animation;
using vorn::Sprite;
using vorn::SpriteLoaderXML;

namespace {

// The sheet has 4 by 2 tiles, numbered 0 to 7. Down shows tiles 0 and 1 for six ticks each, a loop
// of 12; Left shows 2, 3 and 4 for ten each, a loop of 30. The tests replace exact pieces of this
// text, spaces included, so a change of layout here changes what they load.
const char* kValid = R"(<sprite>
  <tileset type="grid" width="32" height="32" type_numx="4" type_numy="2" fileName="sheet.bmp"/>
  <animations>
    <animation name="Down"><frame num="0" delay="6"/><frame num="1" delay="6"/></animation>
    <animation name="Left"><frame num="2" delay="10"/><frame num="3" delay="10"/><frame num="4" delay="10"/></animation>
  </animations>
</sprite>)";

// Replaces the first match only. Where nothing matches, the text comes back as it was, so the
// piece to replace has to be spelt exactly as in the document.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class SpriteLoaderXMLTest : public ::testing::Test {
protected:
    void SetUp() override {
        Animation::setTimer(&clock);
        fixtures::saveSheet("sheet.bmp", 32, 32, 4, 2);
    }
    // The clock is a member of the fixture and dies with it, so Animation must not be left
    // pointing at it.
    void TearDown() override { Animation::setTimer(nullptr); }

    bool load(Sprite& sprite, const std::string& text) {
        fixtures::writeFile("sprite.xml", text);
        return sprite.loadSprite("sprite.xml");
    }
    // The tile indices an animation shows over one loop of `ticks`.
    std::vector<int> shown(Sprite& sprite, const std::string& name, int ticks) {
        // A tile is noted only when it differs from the one before, and -1 stands for no image or
        // one that matches no tile. Left over 40 ticks shows 2, 3 and 4 for ten ticks each and
        // starts again at tick 30, which gives 2, 3, 4, 2.
        sprite.setAnimation(name);
        std::vector<int> tiles;
        for (int t = 0; t < ticks; ++t) {
            BITMAP* image = sprite.getImage();
            int tile = -1;
            for (int k = 0; k < 8 && image; ++k) {
                if (fixtures::isTile(image, k)) tile = k;
            }
            if (tiles.empty() || tiles.back() != tile) tiles.push_back(tile);
            // The clock moves after the image is read, so the first reading is at the very start
            // of the animation.
            AllegroTimer::increment_counter();
        }
        return tiles;
    }

    fixtures::ScratchDir dir;
    AllegroTimer clock;
};

}  // namespace

TEST_F(SpriteLoaderXMLTest, LoadsTheTilesetAndTheAnimations) {
    Sprite sprite;
    ASSERT_TRUE(load(sprite, kValid));
    EXPECT_TRUE(sprite.initialized());
    EXPECT_EQ(sprite.numAnimations(), 2);
    EXPECT_EQ(sprite.getImage(), nullptr);  // nothing selected yet
    EXPECT_EQ(shown(sprite, "Down", 12), (std::vector<int>{0, 1}));
    EXPECT_EQ(shown(sprite, "Left", 40), (std::vector<int>{2, 3, 4, 2}));
}

TEST_F(SpriteLoaderXMLTest, ReadsByPositionNotByName) {
    // The first element inside the root is the tileset and the second the list of animations,
    // whatever they are called. Comments, loose text and an XML declaration do not count as
    // elements, and a third element is passed over.
    const std::string variants[] = {
        replaced(replaced(replaced(kValid, "<sprite>", "<a>"), "</sprite>", "</a>"), "<tileset",
                 "<zz"),
        replaced(replaced(kValid, "<animations>", "<!-- note --><list>text"), "</animations>",
                 "</list><ignored><x/></ignored>"),
        replaced(kValid, "type=\"grid\"", "type=\"whatever\""),
        replaced(kValid, "<sprite>", "<?xml version=\"1.0\"?><!-- head --><sprite><!-- c -->"),
    };
    for (const std::string& text : variants) {
        Sprite sprite;
        ASSERT_TRUE(load(sprite, text)) << text;
        EXPECT_EQ(sprite.numAnimations(), 2) << text;
        EXPECT_EQ(shown(sprite, "Down", 12), (std::vector<int>{0, 1})) << text;
    }
}

TEST_F(SpriteLoaderXMLTest, DuplicateNamesKeepTheFirst) {
    Sprite sprite;
    // Both animations are now called Down. The tiles below are 0 and 1, those of the first, and
    // not 2, 3 and 4.
    ASSERT_TRUE(load(sprite, replaced(kValid, "name=\"Left\"", "name=\"Down\"")));
    EXPECT_EQ(sprite.numAnimations(), 1);
    EXPECT_EQ(shown(sprite, "Down", 12), (std::vector<int>{0, 1}));
}

TEST_F(SpriteLoaderXMLTest, OddValuesLoadAndShowNothingWhereTheyMust) {
    // num at the tile count, a delay starting with a letter, an empty animation
    const std::string text =
        replaced(replaced(replaced(kValid, "num=\"1\" delay=\"6\"", "num=\"8\" delay=\"6\""),
                          "num=\"3\" delay=\"10\"", "num=\"3\" delay=\"x10\""),
                 "</animations>", "<animation name=\"Empty\"/></animations>");
    Sprite sprite;
    ASSERT_TRUE(load(sprite, text));
    EXPECT_EQ(sprite.numAnimations(), 3);
    // Tile 8 is one past the last, so the second frame keeps its six ticks but has no image.
    EXPECT_EQ(shown(sprite, "Down", 12), (std::vector<int>{0, -1}));
    // A delay of "x10" reads as 0, so tile 3 gets no time at all. The loop is 20 ticks long, and
    // tile 2 is back for the last ten of the 30.
    EXPECT_EQ(shown(sprite, "Left", 30), (std::vector<int>{2, 4, 2}));
    EXPECT_EQ(shown(sprite, "Empty", 5), (std::vector<int>{-1}));
}

TEST_F(SpriteLoaderXMLTest, MissingSheetAnswersFalse) {
    Sprite sprite;
    EXPECT_FALSE(load(sprite, replaced(kValid, "sheet.bmp", "nothere.bmp")));
    EXPECT_FALSE(sprite.initialized());
    EXPECT_EQ(sprite.numAnimations(), 0);
}

TEST_F(SpriteLoaderXMLTest, TileWidthOf300LoadsButNeverShows) {
    Sprite sprite;
    // The whole sheet is only 128 pixels wide, so not even the first tile of 300 fits in it. The
    // load succeeds all the same.
    EXPECT_TRUE(load(sprite, replaced(kValid, "width=\"32\"", "width=\"300\"")));
    EXPECT_TRUE(sprite.initialized());
    EXPECT_EQ(sprite.numAnimations(), 2);
    EXPECT_EQ(shown(sprite, "Down", 12), (std::vector<int>{-1}));
}

TEST_F(SpriteLoaderXMLTest, MalformedDocumentsAnswerFalseAndLeaveTheSprite) {
    // Beside the broken texts, each attribute the loader needs is taken out in turn, once from the
    // tileset, an animation or a frame.
    const std::string cases[] = {
        "",
        "not xml at all",
        "<sprite/>",
        "<sprite><tileset width=\"32\" height=\"32\" type_numx=\"4\" type_numy=\"2\" "
        "fileName=\"sheet.bmp\"/></sprite>",
        replaced(kValid, "width=\"32\" ", ""),
        replaced(kValid, "height=\"32\" ", ""),
        replaced(kValid, "type_numx=\"4\" ", ""),
        replaced(kValid, "type_numy=\"2\" ", ""),
        replaced(kValid, "fileName=\"sheet.bmp\"", ""),
        replaced(kValid, "name=\"Left\"", ""),
        replaced(kValid, "num=\"2\" ", ""),
        replaced(kValid, " delay=\"10\"", ""),
        // Text that ends inside a UTF-8 character, after a byte-order mark:
        // the parser would step over the whole character, past the end.
        std::string("\xEF\xBB\xBF<sprite name=\"\xE2\x82\xAC\xE2\x82\xAC") + "\xE2",
        "\xEF\xBB\xBF" + replaced(kValid, "</sprite>", "<a b=\"\xE2\x82\xAC\xE2\x82\xAC\xE2"),
    };
    for (const std::string& text : cases) {
        Sprite sprite;
        sprite.loadSprite("missing-file.xml");
        EXPECT_FALSE(sprite.initialized());
        EXPECT_FALSE(load(sprite, text)) << text;
        // Some cases go wrong only in the second animation, after a sound Down. A count of 0 shows
        // that nothing of a refused document stays behind.
        EXPECT_EQ(sprite.numAnimations(), 0) << text;
    }
    // A loaded sprite keeps its tileset and animations; its ready flag
    // follows the answer, and a good load makes it show them again.
    Sprite sprite;
    ASSERT_TRUE(load(sprite, kValid));
    EXPECT_FALSE(load(sprite, replaced(kValid, "name=\"Left\"", "")));
    EXPECT_FALSE(sprite.initialized());
    EXPECT_EQ(sprite.numAnimations(), 2);
    // Down is there already and Up is new, so Down, Left and Up make three.
    ASSERT_TRUE(load(sprite, replaced(kValid, "name=\"Left\"", "name=\"Up\"")));
    EXPECT_EQ(sprite.numAnimations(), 3);
    EXPECT_EQ(shown(sprite, "Down", 12), (std::vector<int>{0, 1}));
}

TEST_F(SpriteLoaderXMLTest, DeepOrHugeDocumentsAreRefusedBeforeParsing) {
    // A parser that calls itself for each level would run out of stack on nesting like this, so
    // the depth has to be checked on the text first.
    std::string deep = "<sprite>";
    for (int i = 0; i < 200000; ++i) deep += "<a>";
    std::string huge = kValid;
    // The document is valid and the comment harmless, so its size is the only thing to refuse.
    huge += "<!--" + std::string(SpriteLoaderXML::kMaxFileBytes, 'x') + "-->";
    std::string quoted = "<sprite>";  // a "/>" inside a value is no self-close
    for (int i = 0; i < 100000; ++i) quoted += "<a v=\"/>\">";
    for (const std::string* text : {&deep, &huge, &quoted}) {
        Sprite sprite;
        EXPECT_FALSE(load(sprite, *text));
    }
}

TEST_F(SpriteLoaderXMLTest, SecondFileAddsNewNamesAndReplacesTheSheet) {
    Sprite sprite;
    ASSERT_TRUE(load(sprite, kValid));
    fixtures::saveSheet("other.bmp", 32, 32, 8, 1);  // same colours, one row
    // The new document differs in three ways: another sheet, Right in place of Left, and a Down
    // that would begin with tile 7. That 7 must not appear, since the sprite has a Down already.
    const std::string second = replaced(
        replaced(replaced(kValid, "sheet.bmp", "other.bmp"), "name=\"Left\"", "name=\"Right\""),
        "num=\"0\" delay=\"6\"", "num=\"7\" delay=\"6\"");
    ASSERT_TRUE(load(sprite, replaced(second, "type_numx=\"4\" type_numy=\"2\"",
                                      "type_numx=\"8\" type_numy=\"1\"")));
    EXPECT_EQ(sprite.numAnimations(), 3);
    EXPECT_EQ(shown(sprite, "Down", 12), (std::vector<int>{0, 1}));  // first definition stays
    // Tile numbers follow the new grid: tile 4 is now the fifth in the only row, where it used to
    // begin the second row.
    EXPECT_EQ(shown(sprite, "Right", 40), (std::vector<int>{2, 3, 4, 2}));
}

// Leading blanks and one sign are skipped, then digits are read up to the first other character.
// "- 3" gives 0 because a digit must follow the sign directly. Values beyond an int stop at its
// limits, where atoi itself promises nothing.
TEST(ParseIntTest, FollowsAtoiAndSaturates) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"12", 12},
                 {"  -7", -7},
                 {"+5", 5},
                 {"12abc", 12},
                 {"x10", 0},
                 {"", 0},
                 {"- 3", 0},
                 {"99999999999", 2147483647},
                 {"-99999999999", -2147483648},
                 {"\t\n 42 ", 42},
                 {"2147483647", 2147483647}};
    for (const auto& c : cases) EXPECT_EQ(SpriteLoaderXML::parseInt(c.text), c.value) << c.text;
    EXPECT_EQ(SpriteLoaderXML::parseInt(nullptr), 0);
}
