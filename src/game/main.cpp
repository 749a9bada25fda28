// Starts the library's services in a fixed order, stopping with a message
// and status 1 at the first that fails; then the logo splash and the play.
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllegroTimer.h"
#include "Animation.h"
#include "Game.h"
#include "PlayerInput.h"
#include "Screen.h"
#include "Settings.h"
#include "Util.h"

namespace {

void say(const std::vector<std::string>& messages) {
    for (const std::string& line : messages) std::fprintf(stderr, "%s\n", line.c_str());
}

bool startServices() {
    // The library would read its own settings (drivers, keymaps) from an
    // allegro.cfg beside the program, in the home folder or /etc, as it
    // starts. Ours live in our own file; the library's are pinned to none.
    set_config_file("/dev/null");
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
    return true;
}

bool openWindow(bool fullscreen) {
    // A gamepad is optional: with none (or no driver) the keys steer alone.
    install_joystick(JOY_TYPE_AUTODETECT);
    set_color_depth(32);
    if (!openScreen(fullscreen)) {
        allegro_message("Cannot Initialize Screen.\n");
        return false;
    }
    return true;
}

// Without a readable logo there is nothing to fade: the play starts at once.
void showSplash() {
    BITMAP* logo = load_bitmap("logo.bmp", nullptr);
    if (logo == nullptr) return;
    vorn::Util::fade_in_hc(logo);
    rest(2000);
    vorn::Util::fade_screen_hc(logo);
    destroy_bitmap(logo);
}

}  // namespace

int main(int, char**) {
    if (!startServices()) return 1;
    std::vector<std::string> messages;
    SettingsFile file(defaultConfigPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
    const Settings settings = file.load(messages);
    say(messages);
    if (!openWindow(settings.fullscreen)) return 1;
    {
        messages.clear();
        const KeyBindings keys = bindKeys(settings, scancode_to_name, file.path(), messages);
        say(messages);
        Game game;
        game.configure(settings, keys, &file);
        showSplash();
        game.startGame();
    }
    return 0;
}
END_OF_MAIN()
