// The craft: player.xml describes a grid sheet in player.bmp with the three animations the game
// asks for, and the frames must show a bright craft flying down the screen.
#include <allegro.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ContentFiles.h"

namespace content_test {
namespace {

// The mask colour as a 32-bit pixel value. It compares equal to getpixel's result just when the
// bitmap is 32 bits deep, because makecol32 packs for that depth.
int pink() { return makecol32(255, 0, 255); }

// The size is that of one frame in pixels, without its grid lines; columns and rows count frames.
struct Sheet {
    int width = 0;
    int height = 0;
    int columns = 0;
    int rows = 0;
    std::string file;
};

// num counts cells row by row from 0. The default -1 is no valid cell.
struct Frame {
    int num = -1;
    int delay = 0;
};

// SetUp reads the XML first, because the XML names the bitmap to load. A fatal failure there keeps
// the test body from running, so the tests can use sheet_ and bitmap_ unchecked.
class Player : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(document_.LoadFile(data_path("player.xml").c_str())) << document_.ErrorDesc();
        const TiXmlElement* root = document_.RootElement();
        ASSERT_NE(root, nullptr);
        ASSERT_STREQ(root->Value(), "sprite");
        const TiXmlElement* tileset = root->FirstChildElement();
        ASSERT_NE(tileset, nullptr);
        ASSERT_STREQ(tileset->Value(), "tileset");
        ASSERT_EQ(tileset->QueryIntAttribute("width", &sheet_.width), TIXML_SUCCESS);
        ASSERT_EQ(tileset->QueryIntAttribute("height", &sheet_.height), TIXML_SUCCESS);
        ASSERT_EQ(tileset->QueryIntAttribute("type_numx", &sheet_.columns), TIXML_SUCCESS);
        ASSERT_EQ(tileset->QueryIntAttribute("type_numy", &sheet_.rows), TIXML_SUCCESS);
        ASSERT_NE(tileset->Attribute("fileName"), nullptr);
        sheet_.file = tileset->Attribute("fileName");
        const TiXmlElement* list = tileset->NextSiblingElement();
        ASSERT_NE(list, nullptr);
        for (const TiXmlElement* a = list->FirstChildElement(); a; a = a->NextSiblingElement()) {
            // A failed ASSERT inside the helper returns from the helper alone. SetUp goes on, but
            // the failure is recorded and the test body is still skipped.
            read_animation(a);
        }
        bitmap_ = load_data_bitmap(sheet_.file);
        ASSERT_NE(bitmap_, nullptr);
    }

    void read_animation(const TiXmlElement* animation) {
        ASSERT_STREQ(animation->Value(), "animation");
        ASSERT_NE(animation->Attribute("name"), nullptr);
        // Indexing creates the entry even when the animation has no frames, and a repeated name
        // adds its frames to the earlier list.
        std::vector<Frame>& frames = animations_[animation->Attribute("name")];
        for (const TiXmlElement* f = animation->FirstChildElement(); f;
             f = f->NextSiblingElement()) {
            Frame frame;
            ASSERT_EQ(f->QueryIntAttribute("num", &frame.num), TIXML_SUCCESS);
            ASSERT_EQ(f->QueryIntAttribute("delay", &frame.delay), TIXML_SUCCESS);
            frames.push_back(frame);
        }
    }

    // A one-pixel line precedes each cell. With 32-pixel frames in 4 columns, frame 5 is column 1,
    // row 1, so its left and top are both 33 * 1 + 1 = 34.
    int frame_left(int num) const { return (sheet_.width + 1) * (num % sheet_.columns) + 1; }
    int frame_top(int num) const { return (sheet_.height + 1) * (num / sheet_.columns) + 1; }

    bool opaque(int num, int x, int y) const {
        return getpixel(bitmap_.get(), frame_left(num) + x, frame_top(num) + y) != pink();
    }

    // Pixels go in row by row, so two frames give equal vectors exactly when their pictures match.
    std::vector<int> pixels_of(int num) const {
        std::vector<int> pixels;
        for (int y = 0; y < sheet_.height; ++y) {
            for (int x = 0; x < sheet_.width; ++x) {
                pixels.push_back(getpixel(bitmap_.get(), frame_left(num) + x, frame_top(num) + y));
            }
        }
        return pixels;
    }

    // Mean x of the opaque pixels over all frames of an animation.
    double centroid_x(const std::string& name) const {
        double sum = 0;
        int count = 0;
        for (const Frame& frame : animations_.at(name)) {
            for (int y = 0; y < sheet_.height; ++y) {
                for (int x = 0; x < sheet_.width; ++x) {
                    if (!opaque(frame.num, x, y)) continue;
                    sum += x;
                    ++count;
                }
            }
        }
        // Without one opaque pixel this is 0.0 / 0, a NaN. Comparisons with NaN are false, so the
        // banking test then fails.
        return sum / count;
    }

    TiXmlDocument document_;
    Sheet sheet_;
    std::map<std::string, std::vector<Frame>> animations_;
    BitmapPtr bitmap_;
};

const char* const kAnimations[] = {"Down", "Right", "Left"};

TEST_F(Player, DescribesA32PixelGridSheetThatFitsTheBitmap) {
    EXPECT_EQ(sheet_.file, "player.bmp");
    EXPECT_EQ(sheet_.width, 32);
    EXPECT_EQ(sheet_.height, 32);
    // The final + 1 is the closing grid line: 4 columns of 32 pixels need 133.
    EXPECT_GE(bitmap_->w, (sheet_.width + 1) * sheet_.columns + 1);
    EXPECT_GE(bitmap_->h, (sheet_.height + 1) * sheet_.rows + 1);
}

TEST_F(Player, HasTheThreeAnimationsWithSeveralValidFramesEach) {
    // Equal size plus each name found below means no extra animation can hide in the file.
    EXPECT_EQ(animations_.size(), std::size(kAnimations));
    for (const char* name : kAnimations) {
        SCOPED_TRACE(name);
        // Stops here if the name is absent, before at() would throw.
        ASSERT_EQ(animations_.count(name), 1u);
        const std::vector<Frame>& frames = animations_.at(name);
        EXPECT_GE(frames.size(), 3u);
        for (const Frame& frame : frames) {
            EXPECT_GE(frame.num, 0);
            EXPECT_LT(frame.num, sheet_.columns * sheet_.rows);
            EXPECT_GT(frame.delay, 0);
        }
    }
}

TEST_F(Player, EachAnimationFlickersAndTheyDifferFromEachOther) {
    std::set<std::vector<int>> all_frames;
    for (const char* name : kAnimations) {
        std::set<std::vector<int>> distinct;
        for (const Frame& frame : animations_.at(name)) {
            distinct.insert(pixels_of(frame.num));
            all_frames.insert(pixels_of(frame.num));
        }
        EXPECT_GE(distinct.size(), 2u) << name << " never changes";
    }
    // Six is two pictures for each of three animations. If each had just two and one were shared,
    // the set would hold five and fail.
    EXPECT_GE(all_frames.size(), 3u * 2u);
}

// Transparent corners, a craft big enough to see, and bright enough to stand out on the ground.
TEST_F(Player, FramesShowABrightCraftOnTheMaskColour) {
    // Goes over every cell of the sheet, including any that no animation uses.
    for (int num = 0; num < sheet_.columns * sheet_.rows; ++num) {
        SCOPED_TRACE("frame " + std::to_string(num));
        const int last = sheet_.width - 1;
        EXPECT_FALSE(opaque(num, 0, 0) || opaque(num, last, 0) || opaque(num, 0, last) ||
                     opaque(num, last, last));
        int count = 0;
        int brightness = 0;
        for (int y = 0; y < sheet_.height; ++y) {
            for (int x = 0; x < sheet_.width; ++x) {
                if (!opaque(num, x, y)) continue;
                ++count;
                brightness += luma_at(bitmap_.get(), frame_left(num) + x, frame_top(num) + y);
            }
        }
        EXPECT_GT(count, 250);
        // The count check above does not stop the test, so an empty frame reaches this line; max
        // keeps it from dividing by zero.
        EXPECT_GT(brightness / std::max(count, 1), 100);
    }
}

// Banking shifts the craft's weight towards the turn.
TEST_F(Player, BanksLeanTheWayTheyTurn) {
    // The means are in pixels and x grows to the right, so a right bank must move the mean by more
    // than 0.3 of a pixel.
    EXPECT_GT(centroid_x("Right"), centroid_x("Down") + 0.3);
    EXPECT_LT(centroid_x("Left"), centroid_x("Down") - 0.3);
}

// The course scrolls up, so the craft flies down: its cockpit (the blue pixels) sits in the
// lower half of the frame, ahead of the wings.
TEST_F(Player, NosePointsDownTheScreen) {
    for (const Frame& frame : animations_.at("Down")) {
        double sum = 0;
        int count = 0;
        for (int y = 0; y < sheet_.height; ++y) {
            for (int x = 0; x < sheet_.width; ++x) {
                const int c =
                    getpixel(bitmap_.get(), frame_left(frame.num) + x, frame_top(frame.num) + y);
                // Blue must lead red by at least 80: red 40 with blue 200 counts, while a grey
                // with equal parts does not.
                if (c == pink() || getb32(c) < getr32(c) + 80) continue;
                sum += y;
                ++count;
            }
        }
        // Also guards the division below.
        ASSERT_GT(count, 5);
        // y grows downwards, so a mean above 16 in a 32-pixel frame is the lower half.
        EXPECT_GT(sum / count, sheet_.height / 2);
    }
}

}  // namespace
}  // namespace content_test
