/*
 * Checks a Sprite from the outside: a tileset and named animations go in, and getImage answers the
 * tile that the selected animation's current frame points at. The fixture saves a sheet of eight
 * tiles, numbered 0 to 7, and lends its own clock to the animations through a static slot. Time
 * moves only when a test calls tick, so a frame change comes at an exact count. Tests that expect
 * a picture file an animation and select it by name before they ask for the image.
 */
#include <gtest/gtest.h>

#include "AllegroTimer.h"
#include "Animation.h"
#include "Fixtures.h"
#include "GridTileRipper.h"
#include "LibrarySeams.h"
#include "Sprite.h"
#include "Tileset.h"

using vorn::AllegroTimer;
using vorn::Animation;
using vorn::AnimFrame;
using vorn::Sprite;
using vorn::Tileset;

namespace {

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The slot is static and the clock is a member of the fixture, so TearDown must empty it
        // before the clock is destroyed.
        Animation::setTimer(&clock);
        fixtures::saveSheet("sheet.bmp", 32, 32, 4, 2);
    }
    void TearDown() override { Animation::setTimer(nullptr); }

    // Nothing here is deleted by the tests: the ripper goes to the tileset, and the tileset to the
    // sprite that receives it.
    static Tileset* sheet() {
        return new Tileset("sheet.bmp", new vorn::GridTileRipper(32, 32, 4, 2));
    }
    // Every frame lasts 5 ticks, so {0, 1} shows tile 0 for ticks 0 to 4 and tile 1 from tick 5, a
    // loop of 10.
    static Animation* animation(const std::string& name, std::initializer_list<int> images,
                                int delayType = 0) {
        Animation* result = new Animation(name, delayType);
        for (int image : images) result->addFrame(new AnimFrame(image, 5));
        return result;
    }
    static void tick(int n) {
        // The counter is static: one step moves every AllegroTimer, not just the fixture's clock.
        for (int i = 0; i < n; ++i) AllegroTimer::increment_counter();
    }

    fixtures::ScratchDir dir;
    AllegroTimer clock;
};

}  // namespace

TEST_F(SpriteTest, NewSpriteIsEmpty) {
    Sprite plain;
    Sprite withNull(static_cast<Tileset*>(nullptr));
    for (Sprite* sprite : {&plain, &withNull}) {
        EXPECT_FALSE(sprite->initialized());
        EXPECT_EQ(sprite->numAnimations(), 0);
        EXPECT_EQ(sprite->getX(), 0);
        EXPECT_EQ(sprite->getY(), 0);
        EXPECT_EQ(sprite->getImage(), nullptr);
    }
}

TEST_F(SpriteTest, FirstAnimationOfANameWins) {
    Sprite sprite(sheet());
    Animation* loser = animation("Down", {3});
    EXPECT_TRUE(sprite.addAnimation(animation("Down", {1})));
    EXPECT_FALSE(sprite.addAnimation(loser));
    EXPECT_FALSE(sprite.addAnimation(nullptr));
    EXPECT_EQ(sprite.numAnimations(), 1);
    sprite.setAnimation("Down");
    EXPECT_TRUE(fixtures::isTile(sprite.getImage(), 1));
    delete loser;  // turned away: still ours
}

TEST_F(SpriteTest, UnknownNameClearsTheSelection) {
    Sprite sprite(sheet());
    sprite.addAnimation(animation("Down", {2}));
    sprite.setAnimation("Down");
    // Proves that the tileset and frame do give a picture, so the null below can only come from
    // the unknown name.
    ASSERT_NE(sprite.getImage(), nullptr);
    sprite.setAnimation("Sideways");
    EXPECT_EQ(sprite.getImage(), nullptr);
    sprite.setAnimation("Down");
    EXPECT_TRUE(fixtures::isTile(sprite.getImage(), 2));
}

TEST_F(SpriteTest, FramesOutsideTheTilesetShowNothing) {
    Sprite sprite(sheet());
    Animation* anim = new Animation("Mixed", 0);
    // With tiles 0 to 7, 8 is one past the end and -1 one before the start; 0 and 7 are the
    // outermost that show.
    for (int image : {0, 8, -1, 7}) anim->addFrame(new AnimFrame(image, 5));
    sprite.addAnimation(anim);
    sprite.setAnimation("Mixed");
    const bool shows[] = {true, false, false, true};
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(sprite.getImage() != nullptr, shows[frame]) << "frame " << frame;
        tick(5);
    }
}

TEST_F(SpriteTest, ImageFollowsTheClockAndReselectingRestarts) {
    Sprite sprite(sheet());
    sprite.addAnimation(animation("Down", {0, 1}));
    sprite.addAnimation(animation("Free", {4, 5}, 3));
    sprite.setAnimation("Down");
    EXPECT_TRUE(fixtures::isTile(sprite.getImage(), 0));
    tick(5);
    EXPECT_TRUE(fixtures::isTile(sprite.getImage(), 1));
    sprite.setAnimation("Down");  // delay type 0: back to the start
    EXPECT_TRUE(fixtures::isTile(sprite.getImage(), 0));
    tick(5);
    sprite.setAnimation("Free");  // any other type carries on with the clock
    // Five ticks have passed since Down restarted, which falls in the second frame of Free, tile
    // 5. A restart on selection would show tile 4.
    EXPECT_TRUE(fixtures::isTile(sprite.getImage(), 5));
}

TEST_F(SpriteTest, RenamingAFiledAnimationDoesNotMoveIt) {
    Sprite sprite(sheet());
    Animation* anim = animation("Down", {6});
    sprite.addAnimation(anim);
    // The sprite looks animations up by the name they had when added, so changing the name
    // afterwards leaves the old key in force.
    anim->setName("Up");
    sprite.setAnimation("Up");
    EXPECT_EQ(sprite.getImage(), nullptr);
    sprite.setAnimation("Down");
    EXPECT_TRUE(fixtures::isTile(sprite.getImage(), 6));
}

TEST_F(SpriteTest, SetTilesetIgnoresNullAndReplacesTheOldOne) {
    Sprite sprite(sheet());
    sprite.addAnimation(animation("Down", {1}));
    sprite.setAnimation("Down");
    sprite.setTileset(nullptr);
    EXPECT_TRUE(fixtures::isTile(sprite.getImage(), 1));
    // A second sheet with other colours: tile 1 of it is tile 5's colour.
    BITMAP* other = fixtures::makeSheet(32, 32, 4, 2);
    // Copies the cell at column 1, row 1 (tile 1 * 4 + 1 = 5) over the cell at column 1, row 0,
    // which is tile 1. The source corner is (34, 34), the target (34, 1).
    blit(other, other, 1 + 33 * 1, 1 + 33, 1 + 33 * 1, 1, 32, 32);
    save_bitmap("other.bmp", other, nullptr);
    destroy_bitmap(other);
    sprite.setTileset(new Tileset("other.bmp", new vorn::GridTileRipper(32, 32, 4, 2)));
    // The selection outlives the change of tileset: Down still asks for tile 1, now found in the
    // new sheet without selecting again.
    EXPECT_TRUE(fixtures::isTile(sprite.getImage(), 5));
}

TEST_F(SpriteTest, TilesetWhoseImageFailedIsReadyButShowsNothing) {
    Sprite sprite(new Tileset("missing.bmp", new vorn::GridTileRipper(32, 32, 4, 2)));
    sprite.addAnimation(animation("Down", {0}));
    sprite.setAnimation("Down");
    // Being initialized means having a tileset, whether or not its sheet could be loaded.
    EXPECT_TRUE(sprite.initialized());
    EXPECT_EQ(sprite.getImage(), nullptr);
}

TEST_F(SpriteTest, InitOnALoadedSpriteFreesItsTileset) {
    Sprite sprite(sheet());
    sprite.addAnimation(animation("Down", {1}));
    sprite.setAnimation("Down");
    sprite.setX(12);
    // The count runs on through the whole program, so only the difference is meaningful.
    const long before = seams::destroyedBitmaps;
    sprite.init();
    EXPECT_EQ(seams::destroyedBitmaps - before, 8 + 1);  // its 8 tiles and their sheet
    EXPECT_FALSE(sprite.initialized());
    EXPECT_EQ(sprite.getImage(), nullptr);
    EXPECT_EQ(sprite.getX(), 0);
    EXPECT_EQ(sprite.numAnimations(), 1);
    sprite.setTileset(sheet());  // usable again, the table kept
    sprite.setAnimation("Down");
    EXPECT_TRUE(fixtures::isTile(sprite.getImage(), 1));
}

TEST_F(SpriteTest, PositionIsOnlyStored) {
    Sprite sprite;
    sprite.setX(-40);
    sprite.setY(9000);
    EXPECT_EQ(sprite.getX(), -40);
    EXPECT_EQ(sprite.getY(), 9000);
}
