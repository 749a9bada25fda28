// vorn-scroller DIR: the smallest game on the vorn engine. Opens a window, scrolls a tile map
// from DIR/test.map under an animated sprite from DIR/player.xml, and ends on Escape or the
// window's close button. Canyon Run's installed content folder
// (/usr/share/games/canyon-run) has both.
#include <allegro.h>
#include <unistd.h>
#include <vorn/AllegroTimer.h>
#include <vorn/Animation.h>
#include <vorn/Map.h>
#include <vorn/Sprite.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const int kWidth = 320;
const int kHeight = 240;

std::atomic<bool> closed{false};

void onClose() { closed = true; }

// Why the window did not open: the library's own word when it has one. Without an X display
// the library falls back to its no-system driver and sets no message at all.
std::string whyNoWindow() {
    if (allegro_error[0] != '\0') return allegro_error;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') return "no display (DISPLAY is not set)";
    return std::string("no display could be opened at ") + display;
}

// The library's timer needs a real system driver: without a display it would crash.
bool hasDisplay() { return system_driver != nullptr && system_driver->id != SYSTEM_NONE; }

bool start() {
    if (allegro_init() != 0 || !hasDisplay()) return false;
    if (install_keyboard() != 0 || install_timer() != 0) return false;
    // Sprites animate by this clock; it lives as long as the program.
    vorn::Animation::setTimer(new vorn::AllegroTimer());
    set_color_depth(32);
    set_window_title("vorn scroller");
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, kWidth, kHeight, 0, 0) != 0) return false;
    set_close_button_callback(onClose);
    return true;
}

// Scrolls until Escape; the map and sprite draw nothing where they failed to load.
void play(BITMAP* buffer) {
    vorn::Map map("test.map");
    vorn::Sprite sprite("player.xml");
    sprite.setAnimation("Down");
    const int travel = map.getHeight() - kHeight;
    for (int y = 0; !key[KEY_ESC] && !closed; y = travel > 0 ? (y + 1) % travel : 0) {
        clear_bitmap(buffer);
        map.moveCamera(0, y);
        map.drawMap(buffer, 0, 0, kWidth, kHeight);
        BITMAP* frame = sprite.getImage();
        if (frame != nullptr) {
            draw_sprite(buffer, frame, (kWidth - frame->w) / 2, (kHeight - frame->h) / 2);
        }
        blit(buffer, screen, 0, 0, 0, 0, kWidth, kHeight);
        rest(16);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vorn-scroller DIR (a folder with test.map and player.xml)\n");
        return 2;
    }
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 2;
    }
    if (!start()) {
        std::fprintf(stderr, "vorn-scroller: cannot open the window: %s\n", whyNoWindow().c_str());
        return 1;
    }
    BITMAP* buffer = create_bitmap(kWidth, kHeight);
    if (buffer == nullptr) return 1;
    play(buffer);
    destroy_bitmap(buffer);
    return 0;
}
END_OF_MAIN()
