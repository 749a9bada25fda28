#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "Map.h"
#include "MapView.h"

using vorn::Map;
using vorn::MapView;

namespace {

const int kW = 640;
const int kH = 480;
const int kNoTile = 150;  // past the sheet's 100 tiles

// Every pixel of every tile tells its tile, column and row apart, so that a
// row or a column out of place shows.
void saveRichSheet() {
    BITMAP* sheet = fixtures::makeSheet(32, 32, 10, 10);
    for (int k = 0; k < 100; ++k) {
        const int left = 1 + (k % 10) * 33;
        const int top = 1 + (k / 10) * 33;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x)
                putpixel(sheet, left + x, top + y, makecol(k, 8 * x, 8 * y));
        }
    }
    save_bitmap("tiles.bmp", sheet, nullptr);
    destroy_bitmap(sheet);
}

void writeMap(const std::string& name, int columns, int rows, int holeRow = -1) {
    std::vector<int> cells;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            cells.push_back(r == holeRow && c == 7 ? kNoTile : (c * 7 + r * 13) % 100);
        }
    }
    fixtures::writeFile(name, fixtures::mapBytes(columns, rows, "tiles.bmp", cells));
}

// The first row where two bitmaps differ, or -1.
int firstDifferentRow(BITMAP* a, BITMAP* b) {
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(a->line[y], b->line[y], static_cast<std::size_t>(a->w) * 4) != 0) return y;
    }
    return -1;
}

// One step of a play as the view meets it: the camera moves, the map is drawn,
// then boxes land on it, as particles and the craft do.
struct Step {
    int cameraX;
    int cameraY;
    int boxes;
};

std::vector<Step> scrollingPlay(int frames, std::mt19937& random) {
    std::vector<Step> steps;
    int y = 0;
    for (int frame = 0; frame < frames; ++frame) {
        if (random() % 3 != 0) y += 4;  // one tick between two frames, or none
        steps.push_back({0, y, static_cast<int>(random() % 12)});
    }
    return steps;
}

class MapViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        saveRichSheet();
        writeMap("course.map", 20, 120);
        kept = create_bitmap(kW, kH);
        plain = create_bitmap(kW, kH);
        clear_to_color(kept, makecol(1, 2, 3));
        clear_to_color(plain, makecol(1, 2, 3));
    }
    void TearDown() override {
        destroy_bitmap(kept);
        destroy_bitmap(plain);
    }

    // The same boxes on both bitmaps, reported to the view.
    void dropBoxes(MapView& view, int count, std::mt19937& random) {
        for (int k = 0; k < count; ++k) {
            const int x = static_cast<int>(random() % (kW + 80)) - 40;
            const int y = static_cast<int>(random() % (kH + 80)) - 40;
            const int w = 1 + static_cast<int>(random() % 100);
            const int h = 1 + static_cast<int>(random() % 100);
            const int colour = makecol(200, static_cast<int>(random() % 256), 7);
            rectfill(kept, x, y, x + w - 1, y + h - 1, colour);
            rectfill(plain, x, y, x + w - 1, y + h - 1, colour);
            view.cover(x, y, w, h);
        }
    }

    // Frame by frame, the view's bitmap against the whole course drawn afresh.
    void playBoth(Map& map, MapView& view, const std::vector<Step>& steps, unsigned seed) {
        std::mt19937 random(seed);
        for (std::size_t frame = 0; frame < steps.size(); ++frame) {
            map.moveCamera(steps[frame].cameraX, steps[frame].cameraY);
            view.draw(map);
            map.drawMap(plain, 0, 0, kW, kH);
            ASSERT_EQ(firstDifferentRow(kept, plain), -1)
                << "frame " << frame << " camera " << steps[frame].cameraX << ","
                << steps[frame].cameraY;
            dropBoxes(view, steps[frame].boxes, random);
        }
    }

    fixtures::ScratchDir dir;
    BITMAP* kept = nullptr;
    BITMAP* plain = nullptr;
};

}  // namespace

TEST_F(MapViewTest, EveryFrameIsTheWholeCourseDrawnAfresh) {
    writeMap("holed.map", 20, 120, 40);
    writeMap("narrow.map", 15, 120);
    std::mt19937 random(7);
    std::vector<Step> jumps;
    for (int y : {0, 4, 8, 8, 300, 296, 100, 579, 580, 1060, 1000, 1000, 2000, -20, 0, 4}) {
        jumps.push_back({0, y, 5});
    }
    std::vector<Step> sideways = {{0, 0, 3}, {0, 4, 3}, {5, 8, 3}, {5, 12, 3}, {0, 16, 3}};
    const struct {
        const char* name;
        const char* map;
        std::vector<Step> steps;
    } cases[] = {
        {"a play scrolling 4 pixels a tick", "course.map", scrollingPlay(400, random)},
        {"a row with a cell without a tile passes by", "holed.map", scrollingPlay(400, random)},
        {"a course narrower than the view", "narrow.map", scrollingPlay(60, random)},
        {"jumps back, forward, by the view's height and past the top", "course.map", jumps},
        {"the camera moves sideways", "course.map", sideways},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Map map(c.map);
        MapView view(kept);
        playBoth(map, view, c.steps, 11);
    }
}

TEST_F(MapViewTest, AnotherMapOrAClippedTargetIsDrawnWhole) {
    writeMap("other.map", 20, 120);
    Map course("course.map");
    Map other("other.map");
    other.moveCamera(0, 64);
    MapView view(kept);
    std::mt19937 random(3);
    playBoth(course, view, {{0, 0, 4}, {0, 4, 4}}, 5);
    for (BITMAP* target : {kept, plain}) set_clip_rect(target, 10, 20, 300, 400);
    course.moveCamera(0, 8);
    view.draw(course);
    course.drawMap(plain, 0, 0, kW, kH);
    EXPECT_EQ(firstDifferentRow(kept, plain), -1);
    for (BITMAP* target : {kept, plain}) set_clip_rect(target, 0, 0, kW - 1, kH - 1);
    view.draw(other);
    other.drawMap(plain, 0, 0, kW, kH);
    EXPECT_EQ(firstDifferentRow(kept, plain), -1);
}

// What makes the view fast: a frame draws only what changed. A pixel put
// there without telling the view stays, and rides up with a scroll.
TEST_F(MapViewTest, OnlyTheNewRowsAndTheCoveredCellsAreDrawn) {
    Map map("course.map");
    map.moveCamera(0, 100);
    MapView view(kept);
    view.draw(map);
    const int unreported = makecol(255, 0, 255);
    putpixel(kept, 50, 200, unreported);
    putpixel(kept, 400, 300, unreported);
    view.cover(400, 300, 1, 1);
    view.draw(map);
    EXPECT_EQ(getpixel(kept, 50, 200), unreported);
    EXPECT_NE(getpixel(kept, 400, 300), unreported);

    map.moveCamera(0, 104);
    view.draw(map);
    EXPECT_EQ(getpixel(kept, 50, 196), unreported);
    view.forget();
    view.draw(map);
    EXPECT_NE(getpixel(kept, 50, 196), unreported);
}

// What lets a frame leave the course out under a fire: a covered square of
// 8 pixels that an 8-bit image reported between begin() and finish() covers
// wholly with non-zero pixels is not drawn again (the fire will draw over
// it); one where the image has a 0, or that the image does not wholly
// cover, is. An image of another depth counts for nothing.
TEST_F(MapViewTest, SquaresAnOpaqueImageWhollyCoversAreNotDrawnAgain) {
    const int unreported = makecol(255, 0, 255);
    struct Mark {
        int x, y;
        bool stays;  // with the 8-bit image
    };
    // The camera 100 pixels down: squares start at screen rows 4, 12, 20.
    const Mark marks[] = {
        {41, 5, true},    // square at (40, 4), wholly lit
        {49, 5, true},    // square at (48, 4), wholly lit
        {41, 13, true},   // square at (40, 12), wholly lit
        {49, 13, false},  // square at (48, 12): the image has a 0 at (50, 14)
        {57, 5, false},   // square at (56, 4): the image ends at x 57
        {41, 21, false},  // square at (40, 20): the image ends at y 21
    };
    for (int depth : {8, 32}) {
        Map map("course.map");
        map.moveCamera(0, 100);
        MapView view(kept);
        view.draw(map);
        for (const Mark& mark : marks) putpixel(kept, mark.x, mark.y, unreported);
        view.cover(40, 4, 24, 24);
        BITMAP* image = create_bitmap_ex(depth, 20, 20);  // at (38, 2)
        clear_to_color(image, depth == 8 ? 7 : makecol(9, 9, 9));
        putpixel(image, 50 - 38, 14 - 2, 0);
        view.begin(map);
        view.opaque(38, 2, image);
        view.finish(map);
        for (const Mark& mark : marks) {
            EXPECT_EQ(getpixel(kept, mark.x, mark.y) == unreported, mark.stays && depth == 8)
                << depth << "-bit image, mark at " << mark.x << "," << mark.y;
        }
        destroy_bitmap(image);
    }
}

TEST_F(MapViewTest, TheTargetKeepsItsPictureWithItsRowsInOrderOnceTheViewIsGone) {
    Map map("course.map");
    std::mt19937 random(9);
    {
        MapView view(kept);
        playBoth(map, view, scrollingPlay(30, random), 2);
    }
    for (int y = 0; y < kH; ++y) ASSERT_EQ(kept->line[y], kept->line[0] + y * kW * 4) << y;
    EXPECT_EQ(firstDifferentRow(kept, plain), -1);
}

// The library's own drawing and copies reach a turned target's rows in
// their places.
TEST_F(MapViewTest, TheLibraryDrawsIntoATurnedTargetAsIntoAPlainOne) {
    Map map("course.map");
    MapView view(kept);
    playBoth(map, view, {{0, 0, 0}, {0, 36, 0}}, 1);
    ASSERT_NE(kept->line[0], kept->dat) << "the rows did not turn";
    BITMAP* sprite = create_bitmap(40, 30);
    clear_to_color(sprite, makecol(255, 0, 255));
    rectfill(sprite, 5, 5, 30, 20, makecol(9, 90, 200));
    BITMAP* copies[2] = {create_bitmap(kW, kH), create_bitmap(kW, kH)};
    BITMAP* targets[2] = {kept, plain};
    for (int k = 0; k < 2; ++k) {
        BITMAP* target = targets[k];
        rotate_sprite(target, sprite, 300, 250, itofix(40));
        draw_sprite(target, sprite, 20, 470);
        textout_ex(target, font, "Health: 30%", 0, 0, makecol(255, 255, 255), -1);
        set_trans_blender(128, 128, 128, 128);
        draw_trans_sprite(target, sprite, 600, 100);
        circlefill(target, 100, 400, 30, makecol(3, 4, 5));
        blit(target, copies[k], 0, 0, 0, 0, kW, kH);
    }
    EXPECT_EQ(firstDifferentRow(kept, plain), -1);
    EXPECT_EQ(firstDifferentRow(copies[0], copies[1]), -1);
    for (BITMAP* copy : copies) destroy_bitmap(copy);
    destroy_bitmap(sprite);
}

TEST_F(MapViewTest, ASubBitmapIsDrawnWholeEveryFrame) {
    BITMAP* part = create_sub_bitmap(kept, 0, 0, kW, kH);
    Map map("course.map");
    {
        MapView view(part);
        std::mt19937 random(4);
        playBoth(map, view, scrollingPlay(20, random), 8);
        putpixel(part, 10, 10, makecol(255, 0, 255));
        view.draw(map);
        EXPECT_NE(getpixel(part, 10, 10), makecol(255, 0, 255));
    }
    destroy_bitmap(part);
}
