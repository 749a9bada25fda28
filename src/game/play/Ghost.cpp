/*
 * Flies a recorded run again: step puts one recorded tick through the game's rules and keeps the
 * facing, and image hands out that facing's sprite.
 */
#include "Ghost.h"

#include "ContentFiles.h"

Ghost::Ghost(const std::vector<rules::TickInput>& ticks)
    : ticks(ticks),
      ended(ticks.empty()),
      direction(rules::kFaceDown),
      down(kCraftFile),
      right(kCraftFile),
      left(kCraftFile) {
    down.setAnimation(kCraftAnimations[rules::kFaceDown]);
    right.setAnimation(kCraftAnimations[rules::kFaceRight]);
    left.setAnimation(kCraftAnimations[rules::kFaceLeft]);
}

void Ghost::step(const vorn::Map& course) {
    if (ended) return;
    // In range: an empty run starts ended, and the test below ends a run once its tick reaches the
    // size.
    const rules::TickInput input = ticks[static_cast<std::size_t>(run.tick)];
    direction = rules::facing(input);
    const rules::Outcome outcome = rules::step(run, input, course);
    ended =
        outcome != rules::Outcome::Playing || static_cast<std::size_t>(run.tick) >= ticks.size();
}

BITMAP* Ghost::image() {
    if (ended) return nullptr;
    // Indexed by direction, so the order must follow the facing values.
    vorn::Sprite* const kSprites[] = {&down, &right, &left};
    return kSprites[direction]->getImage();
}
