#include <algorithm>

#include "effects_art.h"
#include "noise.h"

namespace content {
namespace {

struct Blob {
    int x2;  // centre in half pixels
    int y2;
    int radius2;  // radius in half pixels
};

// Three overlapping blobs make a cloud shape rather than a plain disc.
constexpr Blob kBlobs[] = {{16, 18, 11}, {10, 12, 8}, {21, 11, 8}};

// How deep (x, y) lies inside the puff, in half pixels; negative is outside.
int puff_depth(int x, int y) {
    int best = -1000;
    for (const Blob& blob : kBlobs) {
        const int dx = 2 * x + 1 - blob.x2;
        const int dy = 2 * y + 1 - blob.y2;
        int distance = 0;
        while ((distance + 1) * (distance + 1) <= dx * dx + dy * dy) ++distance;
        best = std::max(best, blob.radius2 - distance);
    }
    return best;
}

}  // namespace

void paint_smoke(Canvas& puff) {
    for (int y = 0; y < puff.height(); ++y) {
        for (int x = 0; x < puff.width(); ++x) {
            const int depth = puff_depth(x, y) + static_cast<int>(hash3(x, y, 601) % 3u) - 1;
            if (depth < 0) continue;
            // Lit from the top left, darker and thinner towards the rim.
            const int light = 30 - (x + y) * 3;
            const int grey = std::clamp(150 + std::min(depth, 8) * 9 + light, 90, 240);
            puff.set(x, y, {grey, grey, std::min(grey + 6, 255)});
        }
    }
}

}  // namespace content
