#include "Frame.h"

#include <cstdio>

#include "Rules.h"

namespace {
const int kFpsFromRight = 150;  // the counter's left edge, from the buffer's right
}  // namespace

void drawGround(BITMAP* buffer, const Frame& frame) {
    frame.map->drawMap(buffer, 0, 0, rules::kViewW, rules::kViewH);
    frame.particles->draw(buffer);
}

void drawCraft(BITMAP* buffer, const Frame& frame) {
    if (frame.craft == nullptr) return;
    if (frame.craftAngle != 0) {
        rotate_sprite(buffer, frame.craft, frame.craftX, frame.craftY, itofix(frame.craftAngle));
    } else {
        draw_sprite(buffer, frame.craft, frame.craftX, frame.craftY);
    }
}

// Half transparent, at the blender the smoke uses too.
void drawGhost(BITMAP* buffer, const Frame& frame) {
    if (frame.ghost == nullptr) return;
    set_trans_blender(128, 128, 128, 128);
    if (frame.ghostAngle != 0) {
        rotate_sprite_trans(buffer, frame.ghost, frame.ghostX, frame.craftY,
                            itofix(frame.ghostAngle));
    } else {
        draw_trans_sprite(buffer, frame.ghost, frame.ghostX, frame.craftY);
    }
}

// Formatted here rather than by the library's printf, which allocates on
// every call: a frame allocates nothing.
void drawTexts(BITMAP* buffer, const Frame& frame) {
    const int white = makecol(255, 255, 255);
    char text[32];
    std::snprintf(text, sizeof text, "Health: %d%%", frame.health * 10);
    textout_ex(buffer, frame.font, text, 0, 0, white, -1);
    std::snprintf(text, sizeof text, "FPS: %d", frame.fps);
    textout_ex(buffer, frame.font, text, buffer->w - kFpsFromRight, 0, white, -1);
}

void drawFrame(BITMAP* buffer, const Frame& frame) {
    drawGround(buffer, frame);
    drawGhost(buffer, frame);
    drawCraft(buffer, frame);
    drawTexts(buffer, frame);
}
