// The player's craft: a top-down jet, nose pointing down the screen (the course scrolls up, so
// the craft flies down), drawn on kMaskPink.
#pragma once

#include <allegro.h>

#include <string>

#include "canvas.h"

namespace content {

constexpr int kCraftSize = 32;
constexpr int kCraftColumns = 4;
constexpr int kCraftRows = 3;
constexpr int kCraftFrameDelay = 6;  // ticks of 1/60 s

enum class Bank { kLeft = -1, kLevel = 0, kRight = 1 };

struct CraftAnimation {
    const char* name;
    Bank bank;
};

// One row of the sheet per animation, kCraftColumns frames each, in this order.
extern const CraftAnimation kCraftAnimations[kCraftRows];

// Paints a 32x32 frame; flame (0..3) picks the engine flicker.
void paint_craft(Canvas& frame, Bank bank, int flame);

// Frame k at ((32 + 1) * (k % 4) + 1, (32 + 1) * (k / 4) + 1), grid lines in kMaskPink.
// The caller owns the returned bitmap.
BITMAP* make_craft_sheet();

// The sprite description the game reads next to the sheet.
std::string craft_xml(const std::string& sheet_name);

}  // namespace content
