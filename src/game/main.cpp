// Reads the command line whole first (a usage fault, --help or --version end
// there, before any window opens). A replay to verify is checked right
// after, with no library started at all. Then starts the library's services
// in a fixed order, stopping with a message and status 1 at the first that
// fails; then the logo splash and the play, recorded or played back from a
// replay when the options ask, or, with --menu, the front end.
#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllegroTimer.h"
#include "Animation.h"
#include "CloseButton.h"
#include "ContentCheck.h"
#include "CourseCells.h"
#include "CoursePath.h"
#include "DataFolder.h"
#include "FileBytes.h"
#include "FrontEnd.h"
#include "Game.h"
#include "Ghost.h"
#include "LastRun.h"
#include "Music.h"
#include "Options.h"
#include "PlayerInput.h"
#include "Program.h"
#include "Replay.h"
#include "ReplayInput.h"
#include "Screen.h"
#include "Settings.h"
#include "Util.h"
#include "Verify.h"

#ifdef ALLEGRO_WITH_XWINDOWS
// The X11 driver gives its window this XPM picture as the icon, read when
// the library starts; the picture is the content generator's (icons/).
extern "C" void* allegro_icon;
#include "canyon-run.xpm"
#endif

namespace {

bool startServices() {
#ifdef ALLEGRO_WITH_XWINDOWS
    allegro_icon = canyon_run_xpm;
#endif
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

bool openWindow(Screen& display, bool fullscreen) {
    // A gamepad is optional: with none (or no driver) the keys steer alone.
    install_joystick(JOY_TYPE_AUTODETECT);
    set_color_depth(32);
    set_window_title("Canyon Run");
    if (!display.open(fullscreen)) {
        allegro_message("Cannot Initialize Screen.\n");
        return false;
    }
    installCloseButton();
    return true;
}

void presentOn(BITMAP* picture, void* display) { static_cast<Screen*>(display)->present(picture); }

// Without a readable logo there is nothing to fade: the play starts at once.
// Every step is shown as a frame is, scaled and placed like the play.
void showSplash(Screen& display) {
    BITMAP* logo = vorn::ContentCheck::checked_load_bitmap("logo.bmp");
    if (logo == nullptr) return;
    vorn::Util::fade_in_hc(logo, presentOn, &display);
    // The 2 s hold, cut short by the close button.
    for (int held = 0; held < 2000 && !closeRequested(); held += 10) rest(10);
    if (!closeRequested()) vorn::Util::fade_screen_hc(logo, presentOn, &display);
    destroy_bitmap(logo);
}

// Every content file is read by name from the folder changed into here.
// Answers 0, or the status to end with.
int enterDataFolder(const std::string& option) {
    const DataSearch search = dataSearch(option);
    const DataFolder folder = findDataFolder(search, isFolder);
    std::fputs(folder.message.c_str(), stderr);
    if (folder.status != 0) return folder.status;
    char* started = getcwd(nullptr, 0);
    const std::string workingFolder = started != nullptr ? started : ".";
    std::free(started);
    if (!folder.path.empty() && chdir(folder.path.c_str()) != 0) {
        complain("cannot enter the data folder '" + folder.path + "': " + std::strerror(errno));
        return 1;
    }
    if (!holdsContent(isFile)) {
        std::fputs(noContentNote(search, workingFolder, isFolder).c_str(), stderr);
    }
    return 0;
}

// The config file: --config's (taken from the folder the game was started
// in), else the user's.
std::string configPath(const std::string& option) {
    if (option.empty()) {
        return defaultConfigPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    }
    if (option[0] == '/') return option;
    char* here = getcwd(nullptr, 0);
    const std::string path = here != nullptr ? std::string(here) + "/" + option : option;
    std::free(here);
    return path;
}

// The command line wins over the file for this play; the file keeps its own.
Settings withOptions(Settings settings, const Options& options) {
    if (options.fullscreen != 0) settings.fullscreen = options.fullscreen > 0;
    if (options.mute) settings.mute = true;
    if (options.volume >= 0) settings.volume = options.volume;
    if (options.maxFps >= 0) settings.maxFps = options.maxFps;
    if (options.scale >= 0) settings.scale = options.scale;
    return settings;
}

const char* const kDefaultCourse = "test.map";

// Files named on the command line are the player's, relative to where the
// game was started, not to the data folder it changes into.
void anchorFiles(Options& options) {
    for (std::string* file :
         {&options.course, &options.record, &options.replay, &options.verify, &options.ghost}) {
        if (file->empty()) continue;
        std::error_code error;
        const std::filesystem::path anchored = std::filesystem::absolute(*file, error);
        if (!error) *file = anchored.string();
    }
}

int verify(const std::string& replayFile, const std::string& course) {
    std::string line;
    const int status = verifyReplay(replayFile, course, &line);
    if (status != 0) {
        complain(line);
        return status;
    }
    std::printf("%s\n", line.c_str());
    return 0;
}

// The replay to play back, read and matched with the course before any
// window opens.
bool loadPlayback(const std::string& replayFile, const std::string& course,
                  const rules::CourseCells& cells, replay::Replay& run) {
    std::string error;
    if (!replay::readFile(replayFile, run, &error)) {
        complain(error);
        return false;
    }
    if (run.courseHash != cells.contentHash()) {
        complain(replayFile + ": recorded on another course (" + run.courseName + "), not on " +
                 course);
        return false;
    }
    return true;
}

// Writes the finished run to each target; a folder of the player's own
// (the last run's) is made when missing. Answers 0, or 1 after a failure.
int saveRun(const std::vector<std::string>& targets, const rules::CourseCells& cells,
            const std::string& course, const std::vector<rules::TickInput>& ticks,
            const PlayEnd& end) {
    replay::Replay run;
    run.courseHash = cells.contentHash();
    run.courseName = courseFileName(course);
    run.ticks = ticks;
    run.end = end;
    int status = 0;
    for (const std::string& target : targets) {
        std::string error;
        const bool kept = target == lastRunPath() ? replay::keepFile(target, run, &error)
                                                  : replay::writeFile(target, run, &error);
        if (!kept) {
            complain("cannot keep the replay: " + error);
            status = 1;
        }
    }
    return status;
}

// The end of a playback: the same as recorded, or the viewer quit early.
int reportPlayback(const std::string& replayFile, const replay::Replay& run, const PlayEnd& end) {
    std::printf("%s\n", describe(end).c_str());
    const bool quitEarly = end.kind == EndKind::Quit && end.tick < run.end.tick;
    if (end == run.end || quitEarly) return 0;
    complain(replayFile + ": the playback ended differently: recorded " + describe(run.end) +
             ", played " + describe(end));
    return 1;
}

// The course to play: --course's file, looked for in the content folder too;
// else the course the replay to watch or check names; else test.map. Answers
// 0, or 1 when the replay's course is nowhere to be found.
int chooseCourse(const Options& options, const std::string& given, std::string* path) {
    *path = kDefaultCourse;
    if (!given.empty()) {
        const std::string found = findCourse(given, options.course, isFile);
        // Found nowhere: the fault then names the file as the player gave it.
        *path = found.empty() ? options.course : found;
        return 0;
    }
    const std::string& replayFile = !options.verify.empty() ? options.verify : options.replay;
    replay::Replay run;
    std::string fault;  // said when the replay is read again for the play
    if (replayFile.empty() || !replay::readFile(replayFile, run, &fault)) return 0;
    *path = findReplayCourse(replayFile, run.courseName, isFile);
    if (!path->empty()) return 0;
    complain(replayFile + ": recorded on " + run.courseName +
             ", which is neither beside it nor in the content folder (give it with --course)");
    return 1;
}

// The course a play is on: its file and its cells as the rules read them.
struct Course {
    std::string path;
    rules::CourseCells cells;
    bool read = false;  // cells loaded; the plain game never needs them
};

// What a play is shown and heard with beside the Game itself (owned by main).
struct Surroundings {
    Screen* display;              // the screen, open
    const replay::Replay* ghost;  // the run a ghost flies, or null
};

// A missing default course plays as an empty one, and is kept as such.
void readCourse(Course& course) {
    if (course.read) return;
    std::string ignored;
    course.cells.load(course.path, &ignored);
    course.read = true;
}

// One play in the window with the player's settings; recorded when --record
// or the keep_last setting asks, played back from a replay when given one.
int play(const Options& options, Course& course, const replay::Replay* playback,
         const Settings& settings, SettingsFile& file, const Surroundings& around) {
    std::vector<std::string> messages;
    const KeyBindings keys = bindKeys(settings, scancode_to_name, file.path(), messages);
    say(messages);
    const std::vector<std::string> targets =
        playback != nullptr ? std::vector<std::string>()
                            : replayTargets(options.record, settings.keepLastReplay);
    if (!targets.empty()) readCourse(course);
    Game game(course.path);
    game.configure(settings, keys, &file);
    game.setScreen(around.display);
    std::unique_ptr<Ghost> ghost;
    if (around.ghost != nullptr) ghost = std::make_unique<Ghost>(around.ghost->ticks);
    game.setGhost(ghost.get());
    std::unique_ptr<Music> music;
    if (settings.music) music = std::make_unique<Music>();
    game.setMusic(music.get());
    ReplayInput replayInput(playback != nullptr ? playback->ticks
                                                : std::vector<rules::TickInput>());
    if (playback != nullptr) game.setInput(&replayInput);
    RecordingInput recorder(game.getInput(), targets.empty() ? 0 : replay::kMaxTicks);
    if (!targets.empty()) game.setInput(&recorder);
    showSplash(*around.display);
    if (music) music->play(settings.musicVolume);
    game.startGame();
    const PlayEnd end = game.getPlayEnd();
    if (playback != nullptr) return reportPlayback(options.replay, *playback, end);
    return saveRun(targets, course.cells, course.path, recorder.ticks(), end);
}

// The front end: the splash once, then the title, plays and results in
// the one window until the player quits. The settings start from the front
// end's defaults where the file is silent.
int runFrontEnd(const Options& options, SettingsFile& file) {
    if (!startServices()) return 1;
    std::vector<std::string> messages;
    const Settings settings = withOptions(file.load(messages, frontEndDefaults()), options);
    say(messages);
    Screen display(settings.scale, settings.desktopFullscreen);
    if (!openWindow(display, settings.fullscreen)) return 1;
    showSplash(display);
    if (closeRequested()) return 0;
    Music music;
    FrontEnd frontEnd(settings, file, playerDataFolder(), display, music);
    return frontEnd.run();
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine commandLine = parseCommandLine(argc, argv);
    if (commandLine.exit) {
        std::fputs(commandLine.out.c_str(), stdout);
        std::fputs(commandLine.err.c_str(), stderr);
        return commandLine.status;
    }
    Options options = commandLine.options;
    anchorFiles(options);
    const std::string givenCourse = commandLine.options.course;
    SettingsFile file(configPath(options.configFile));
    const int dataStatus = enterDataFolder(options.dataDir);
    if (dataStatus != 0) return dataStatus;
    Course course;
    if (chooseCourse(options, givenCourse, &course.path) != 0) return 1;
    // Before the library: it would start its timer, which needs a display.
    if (!options.verify.empty()) return verify(options.verify, course.path);
    if (options.menu) return runFrontEnd(options, file);

    // A course named on the command line must be there, and a replay must
    // be of its course, before any window opens. Otherwise the course is
    // the Game's to read.
    replay::Replay playback;
    if (!options.course.empty() || !options.replay.empty()) {
        std::string error;
        course.read = true;
        if (!course.cells.load(course.path, &error)) {
            complain(error);
            return options.course.empty() ? 1 : 2;
        }
        if (!options.replay.empty() &&
            !loadPlayback(options.replay, course.path, course.cells, playback)) {
            return 1;
        }
    }
    replay::Replay ghostRun;
    if (!options.ghost.empty()) {
        readCourse(course);
        if (!loadPlayback(options.ghost, course.path, course.cells, ghostRun)) return 1;
    }
    if (!startServices()) return 1;
    std::vector<std::string> messages;
    const Settings settings = withOptions(file.load(messages), options);
    say(messages);
    Screen display(settings.scale, settings.desktopFullscreen);
    if (!openWindow(display, settings.fullscreen)) return 1;
    const Surroundings around{&display, options.ghost.empty() ? nullptr : &ghostRun};
    return play(options, course, options.replay.empty() ? nullptr : &playback, settings, file,
                around);
}
END_OF_MAIN()
