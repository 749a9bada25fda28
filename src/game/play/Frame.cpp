#include "Frame.h"

#include <cstdio>

#include "Rules.h"

namespace {
const int kFpsFromRight = 150;  // the counter's left edge, from the buffer's right
const int kTurnSlack = 2;       // pixels the library's turned image may round past its circle

// A turned image stays inside the circle through its corners, about its centre.
void coverTurned(const Frame& frame, const BITMAP* image, int x, int y) {
    if (frame.view == nullptr) return;
    const int reach = (image->w + image->h) / 2 + kTurnSlack;
    frame.view->cover(x + image->w / 2 - reach, y + image->h / 2 - reach, 2 * reach, 2 * reach);
}
}  // namespace

void drawGround(BITMAP* buffer, const Frame& frame) {
    if (frame.view != nullptr) {
        frame.view->begin(*frame.map);
        frame.particles->prepare(*frame.view);
        frame.view->finish(*frame.map);
    } else {
        frame.map->drawMap(buffer, 0, 0, rules::kViewW, rules::kViewH);
    }
    frame.particles->draw(buffer);
    if (frame.view != nullptr) frame.particles->cover(*frame.view);
}

void drawCraft(BITMAP* buffer, const Frame& frame) {
    if (frame.craft == nullptr) return;
    if (frame.craftAngle != 0) {
        rotate_sprite(buffer, frame.craft, frame.craftX, frame.craftY, itofix(frame.craftAngle));
    } else {
        draw_sprite(buffer, frame.craft, frame.craftX, frame.craftY);
    }
    coverTurned(frame, frame.craft, frame.craftX, frame.craftY);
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
    coverTurned(frame, frame.ghost, frame.ghostX, frame.craftY);
}

void drawText(BITMAP* buffer, const Frame& frame, const char* text, int x, int y, int colour,
              bool centred) {
    const int width = text_length(frame.font, text);
    // The library centres on the same half width.
    const int left = centred ? x - width / 2 : x;
    if (centred) {
        textout_centre_ex(buffer, frame.font, text, x, y, colour, -1);
    } else {
        textout_ex(buffer, frame.font, text, x, y, colour, -1);
    }
    if (frame.view != nullptr) frame.view->cover(left, y, width, text_height(frame.font));
}

// Formatted here rather than by the library's printf, which allocates on
// every call: a frame allocates nothing.
void drawTexts(BITMAP* buffer, const Frame& frame) {
    const int white = makecol(255, 255, 255);
    char text[32];
    std::snprintf(text, sizeof text, "Health: %d%%", frame.health * 10);
    drawText(buffer, frame, text, 0, 0, white, false);
    std::snprintf(text, sizeof text, "FPS: %d", frame.fps);
    drawText(buffer, frame, text, buffer->w - kFpsFromRight, 0, white, false);
}

void drawFrame(BITMAP* buffer, const Frame& frame) {
    drawGround(buffer, frame);
    drawGhost(buffer, frame);
    drawCraft(buffer, frame);
    drawTexts(buffer, frame);
}
