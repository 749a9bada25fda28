#include "Ghost.h"

Ghost::Ghost(const std::vector<rules::TickInput>& ticks)
    : ticks(ticks),
      ended(ticks.empty()),
      direction(rules::kFaceDown),
      down("player.xml"),
      right("player.xml"),
      left("player.xml") {
    down.setAnimation("Down");
    right.setAnimation("Right");
    left.setAnimation("Left");
}

void Ghost::step(const vorn::Map& course) {
    if (ended) return;
    const rules::TickInput input = ticks[static_cast<std::size_t>(run.tick)];
    direction = rules::facing(input);
    const rules::Outcome outcome = rules::step(run, input, course);
    ended =
        outcome != rules::Outcome::Playing || static_cast<std::size_t>(run.tick) >= ticks.size();
}

BITMAP* Ghost::image() {
    if (ended) return nullptr;
    vorn::Sprite* const kSprites[] = {&down, &right, &left};
    return kSprites[direction]->getImage();
}
