// Reads the command line whole first (a usage fault, --help or --version end
// there, before any window opens). Then starts the library's services in a
// fixed order, stopping with a message and status 1 at the first that fails;
// then the logo splash and the play.
#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "AllegroTimer.h"
#include "Animation.h"
#include "CloseButton.h"
#include "DataFolder.h"
#include "Game.h"
#include "Options.h"
#include "Util.h"

#ifdef ALLEGRO_WITH_XWINDOWS
// The X11 driver gives its window this XPM picture as the icon, read when
// the library starts; the picture is the content generator's (icons/).
extern "C" void* allegro_icon;
#include "canyon-run.xpm"
#endif

namespace {

bool startLibrary() {
#ifdef ALLEGRO_WITH_XWINDOWS
    allegro_icon = canyon_run_xpm;
#endif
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
    set_window_title("Canyon Run");
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0) {
        allegro_message("Cannot Initialize Screen.\n");
        return false;
    }
    installCloseButton();
    return true;
}

// Without a readable logo there is nothing to fade: the play starts at once.
void showSplash() {
    BITMAP* logo = load_bitmap("logo.bmp", nullptr);
    if (logo == nullptr) return;
    vorn::Util::fade_in_hc(logo);
    // The 2 s hold, cut short by the close button.
    for (int held = 0; held < 2000 && !closeRequested(); held += 10) rest(10);
    if (!closeRequested()) vorn::Util::fade_screen_hc(logo);
    destroy_bitmap(logo);
}

// Every content file is read by name from the folder changed into here.
// Answers 0, or the status to end with.
int enterDataFolder(const std::string& option) {
    const DataFolder folder = findDataFolder(dataSearch(option), isFolder);
    std::fputs(folder.message.c_str(), stderr);
    if (folder.status != 0) return folder.status;
    if (!folder.path.empty() && chdir(folder.path.c_str()) != 0) {
        std::fprintf(stderr, "canyon-run: cannot enter the data folder '%s': %s\n",
                     folder.path.c_str(), std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine commandLine = parseCommandLine(argc, argv);
    if (commandLine.exit) {
        std::fputs(commandLine.out.c_str(), stdout);
        std::fputs(commandLine.err.c_str(), stderr);
        return commandLine.status;
    }
    const int dataStatus = enterDataFolder(commandLine.options.dataDir);
    if (dataStatus != 0) return dataStatus;
    if (!startLibrary()) return 1;
    {
        Game game;
        showSplash();
        game.startGame();
    }
    return 0;
}
END_OF_MAIN()
