// Screen fades for the logo splash and the palette copy the fire uses.
// Stateless; defined inline here.
//
// Both fades layer translucent black over a full-screen image on a
// true-colour screen, and leave the drawing mode translucent with the
// blender at 128: whatever draws next sets the mode it needs. Each step is
// blitted to the screen's top-left corner, or handed to a game's own
// presentation (a scaled or centred screen) when one is given; that
// presentation may also end the fade early (a splash the player skips).
#ifndef VORN_UTIL_H
#define VORN_UTIL_H

#include <allegro.h>

namespace vorn {

class Util {
public:
    Util() = delete;

    // Shows one 640x480 step of a fade; context is the caller's, passed on.
    // Answers false to end the fade after this step.
    using Show = bool (*)(BITMAP* step, void* context);

    // Fades a 640x480 image in from black: 60 steps, the veil falling from
    // 254 to 18 in steps of 4, each step redrawn from the untouched image,
    // 20 ms apart. A null image or a failed work bitmap does nothing.
    static inline void fade_in_hc(BITMAP* image, Show show = nullptr, void* context = nullptr) {
        BITMAP* work = create_bitmap(640, 480);
        if (work == nullptr) return;
        if (image == nullptr) {
            destroy_bitmap(work);
            return;
        }
        for (int s = 1; s <= 239; s += 4) {
            blit(image, work, 0, 0, 0, 0, work->w, work->h);
            set_trans_blender(255 - s, 255 - s, 255 - s, 255 - s);
            drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
            rectfill(work, 0, 0, SCREEN_W, SCREEN_H, makecol(0, 0, 0));
            if (!present(work, show, context)) break;
            rest(20);
        }
        destroy_bitmap(work);
        set_trans_blender(128, 128, 128, 128);
    }

    // Shows a 640x480 image at full brightness, then darkens it with 30
    // layers of black at opacity 8, 10 ms apart, each over the last.
    static inline void fade_screen_hc(BITMAP* image, Show show = nullptr, void* context = nullptr) {
        BITMAP* work = create_bitmap(640, 480);
        if (work == nullptr) return;
        if (image == nullptr) {
            destroy_bitmap(work);
            return;
        }
        blit(image, work, 0, 0, 0, 0, 640, 480);
        bool going = present(work, show, context);
        set_trans_blender(8, 8, 8, 8);
        drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
        for (int step = 0; step < 30 && going; ++step) {
            rectfill(work, 0, 0, 639, 479, makecol(0, 0, 0));
            going = present(work, show, context);
            rest(10);
        }
        destroy_bitmap(work);
        set_trans_blender(128, 128, 128, 128);
    }

    // Answers whether the fade goes on.
    static inline bool present(BITMAP* work, Show show, void* context) {
        if (show != nullptr) return show(work, context);
        blit(work, screen, 0, 0, 0, 0, work->w, work->h);
        return true;
    }

    // Copies count whole entries; a count of 0 or less copies nothing.
    static inline void copy_palette(RGB* dest, RGB* src, int count) {
        for (int i = 0; i < count; ++i) dest[i] = src[i];
    }
};

}  // namespace vorn

#endif
