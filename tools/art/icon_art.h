// The game's icon at any size: a rounded tile of canyon seen from above, red
// rock walls winding on both sides of a sandy floor, and the craft diving down
// it with its shadow on the sand. Drawn from one integer design grid, each
// pixel averaged over 4 x 4 samples, so every size is sharp and every run
// gives the same bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace content {

constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};
constexpr int kWindowIconSize = 32;  // the X11 window's icon

// size x size pixels, 4 bytes each (red, green, blue, alpha), rows top
// first; colours are not premultiplied.
std::vector<std::uint8_t> paint_icon(int size);
// The icon of a course pack file: a page with a folded corner, the game's
// icon on it; the same sizes and layout of pixels.
std::vector<std::uint8_t> paint_pack_icon(int size);

}  // namespace content
