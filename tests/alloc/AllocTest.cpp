// Play must not touch the heap once it runs, apart from what the rules
// create: a frame allocates nothing, and a logic tick allocates exactly its
// puff of smoke (the particle and its list node). Measured on the heaviest
// scene the rules allow: eight fires burning, 59 puffs, the craft spinning.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "AllegroTimer.h"
#include "Animation.h"
#include "Content.h"
#include "CountingNew.h"
#include "Game.h"
#include "HeapCount.h"

namespace {

struct Allocations {
    unsigned long news;    // calls of operator new
    unsigned long blocks;  // heap blocks from any allocator, news included
};

template <class Work>
Allocations countAllocations(Work&& work) {
    if (heap_count_start() == 0) return {~0ul, ~0ul};
    counting_new::start();
    work();
    counting_new::stop();
    heap_count_stop();
    return {counting_new::calls(), heap_count_blocks()};
}

const int kCraftColumns[] = {9, 10};  // under the craft's starting place

// Solid cells under the craft on every row: it crashes whenever it may.
int crashCell(int column, int row) {
    for (int solid : kCraftColumns) {
        if (column == solid) return 99;
    }
    return (column + row) % 90;
}

const char* const kPlayerXml =
    "<sprite>\n"
    "  <tileset type=\"grid\" width=\"32\" height=\"32\" type_numx=\"3\" type_numy=\"1\""
    " fileName=\"player.bmp\"/>\n"
    "  <animations>\n"
    "    <animation name=\"Down\"><frame num=\"0\" delay=\"10\"/></animation>\n"
    "    <animation name=\"Right\"><frame num=\"1\" delay=\"10\"/></animation>\n"
    "    <animation name=\"Left\"><frame num=\"2\" delay=\"10\"/></animation>\n"
    "  </animations>\n"
    "</sprite>\n";

bool writeText(const std::string& path, const char* text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fputs(text, file) >= 0;
    return std::fclose(file) == 0 && written;
}

// Three craft tiles in a one-pixel grid, as the sprite file describes them.
bool writePlayerSheet(const std::string& path) {
    BITMAP* sheet = create_bitmap(3 * 33 + 1, 34);
    BITMAP* craft = vorn_content::makeCraft();
    bool saved = false;
    if (sheet != nullptr && craft != nullptr) {
        clear_to_color(sheet, makecol(0, 0, 0));
        for (int k = 0; k < 3; ++k) blit(craft, sheet, 0, 0, k * 33 + 1, 1, 32, 32);
        saved = vorn_content::saveImage(path, sheet);
    }
    if (sheet != nullptr) destroy_bitmap(sheet);
    if (craft != nullptr) destroy_bitmap(craft);
    return saved;
}

bool writeContent(const std::string& dir) {
    BITMAP* smoke = vorn_content::makeSmoke();
    const bool smokeSaved = vorn_content::saveImage(dir + "/smoke.bmp", smoke);
    if (smoke != nullptr) destroy_bitmap(smoke);
    return smokeSaved && writeText(dir + "/player.xml", kPlayerXml) &&
           writePlayerSheet(dir + "/player.bmp") &&
           vorn_content::writeCourse(dir, "test.map", "tiles.bmp", 20, 200, crashCell);
}

// The game presents its frames on `screen`; without a display a memory
// bitmap stands in for it.
class ScreenStandIn {
public:
    ScreenStandIn() : previous(screen) { screen = create_bitmap(640, 480); }
    ~ScreenStandIn() {
        if (screen != nullptr) destroy_bitmap(screen);
        screen = previous;
    }
    ScreenStandIn(const ScreenStandIn&) = delete;
    ScreenStandIn& operator=(const ScreenStandIn&) = delete;

private:
    BITMAP* previous;
};

class AllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.ok());
        ASSERT_TRUE(writeContent(dir.path()));
        inside = std::make_unique<vorn_content::WorkingDirectory>(dir.path());
        vorn::Animation::setTimer(&clock);
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override {
        vorn::Animation::setTimer(nullptr);
        inside.reset();
    }

    vorn_content::TempDir dir;
    std::unique_ptr<vorn_content::WorkingDirectory> inside;
    vorn::AllegroTimer clock;
    ScreenStandIn standIn;
};

TEST_F(AllocationTest, HeavyFrameAllocatesNothingAndATickOnlyItsSmoke) {
    Game game;
    ASSERT_NE(game.getBuffer(), nullptr);
    ASSERT_TRUE(game.getPlayer().initialized());
    // A crash every 32 ticks, each fire burning 240: after eight crashes all
    // eight fires burn and the craft is still spinning from the last.
    while (game.getHealth() > 2) ASSERT_EQ(game.runTick(), Game::Outcome::Playing);
    ASSERT_EQ(game.runTick(), Game::Outcome::Playing);
    ASSERT_GT(game.getSpinTicks(), 0);

    const Allocations first = countAllocations([&] { game.drawGame(); });
    const Allocations frame = countAllocations([&] { game.drawGame(); });
    const Allocations tick = countAllocations([&] { game.runTick(); });
    std::printf("first frame: %lu new, %lu heap blocks\n", first.news, first.blocks);
    std::printf("heavy frame: %lu new, %lu heap blocks\n", frame.news, frame.blocks);
    std::printf("logic tick:  %lu new, %lu heap blocks\n", tick.news, tick.blocks);

    EXPECT_EQ(first.news, 0u);
    EXPECT_EQ(first.blocks, 0u);
    EXPECT_EQ(frame.news, 0u);
    EXPECT_EQ(frame.blocks, 0u);
    EXPECT_EQ(tick.news, 2u) << "the puff of smoke and its list node";
    EXPECT_EQ(tick.blocks, 2u) << "the same two, and nothing below them";
}

// The counters themselves: a count that cannot see allocations proves
// nothing about the game.
TEST_F(AllocationTest, CountsSeeCAndCxxAllocations) {
    const Allocations none = countAllocations([] {});
    EXPECT_EQ(none.news, 0u);
    EXPECT_EQ(none.blocks, 0u);
    const Allocations cxx = countAllocations([] {
        int* volatile kept = new int(7);  // volatile: the pair cannot be elided
        delete kept;
    });
    EXPECT_EQ(cxx.news, 1u);
    EXPECT_EQ(cxx.blocks, 1u);
    const Allocations library = countAllocations([] { destroy_bitmap(create_bitmap(8, 8)); });
    EXPECT_EQ(library.news, 0u);
    EXPECT_GE(library.blocks, 1u) << "the library's own malloc went unseen";
}

}  // namespace
