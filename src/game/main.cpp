// Starts the library's services in a fixed order, stopping with a message
// and status 1 at the first that fails; then the logo splash and the play.
#include <allegro.h>

#include "AllegroTimer.h"
#include "Animation.h"
#include "ContentCheck.h"
#include "Game.h"
#include "Util.h"

namespace {

bool startLibrary() {
    if (allegro_init() != 0) {
        allegro_message("Cannot Initialize Allegro.\n");
        return false;
    }
    if (install_keyboard() != 0) {
        allegro_message("Cannot Initialize Keyboard.\n");
        return false;
    }
    if (install_timer() != 0) {
        allegro_message("Cannot Initialize Timer \n.");
        return false;
    }
    // Every animation reads this clock from its first construction on; it
    // lives as long as the process.
    vorn::Animation::setTimer(new vorn::AllegroTimer());
    if (install_mouse() < 0) {
        allegro_message("Cannot Initialize Mouse.\n");
        return false;
    }
    set_volume_per_voice(0);
    if (install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) != 0) {
        allegro_message("Failed to initialise sound driver!\n%s\n", allegro_error);
        return false;
    }
    set_color_depth(32);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0) {
        allegro_message("Cannot Initialize Screen.\n");
        return false;
    }
    return true;
}

// Without a readable logo there is nothing to fade: the play starts at once.
void showSplash() {
    BITMAP* logo = vorn::ContentCheck::checked_load_bitmap("logo.bmp");
    if (logo == nullptr) return;
    vorn::Util::fade_in_hc(logo);
    rest(2000);
    vorn::Util::fade_screen_hc(logo);
    destroy_bitmap(logo);
}

}  // namespace

int main(int, char**) {
    if (!startLibrary()) return 1;
    {
        Game game;
        showSplash();
        game.startGame();
    }
    return 0;
}
END_OF_MAIN()
