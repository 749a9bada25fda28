// Reads the command line whole first (a usage fault, --help or --version end
// there, before any window opens). A replay to verify is checked right
// after, with no library started at all. Then starts the library's services
// in a fixed order, stopping with a message and status 1 at the first that
// fails; then the play (with its logo splash), recorded or played back from
// a replay when the options ask, or, with --menu, the front end.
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
#include "ContentFiles.h"
#include "CourseCells.h"
#include "CourseFile.h"
#include "CoursePath.h"
#include "DataFolder.h"
#include "EditorLoop.h"
#include "FrontEnd.h"
#include "LastRun.h"
#include "Music.h"
#include "Options.h"
#include "PlaySession.h"
#include "PlayerInput.h"
#include "Program.h"
#include "Replay.h"
#include "Screen.h"
#include "Settings.h"
#include "UserFolders.h"
#include "Verify.h"
#include "WindowClass.h"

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
    // The X11 port makes its window as the library starts.
    setWindowClass(kWindowClass);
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

std::string currentFolder() {
    char* here = getcwd(nullptr, 0);
    const std::string folder = here != nullptr ? here : ".";
    std::free(here);
    return folder;
}

// Every content file is read by name from the folder changed into here.
// Answers 0, or the status to end with. sayLacking: beyond the plain default
// path, before a play, a folder that lacks some content files is named.
int enterDataFolder(const std::string& option, bool sayLacking, bool courseGiven) {
    const DataSearch search = dataSearch(option);
    const DataFolder folder = findDataFolder(search, isFolder);
    std::fputs(folder.message.c_str(), stderr);
    if (folder.status != 0) return folder.status;
    const std::string workingFolder = currentFolder();
    if (!folder.path.empty() && chdir(folder.path.c_str()) != 0) {
        complain("cannot enter the data folder '" + folder.path + "': " + std::strerror(errno));
        return 1;
    }
    if (!holdsContent(isFile)) {
        std::fputs(noContentNote(search, workingFolder, isFolder).c_str(), stderr);
        return 0;
    }
    const std::vector<std::string> lacking = lackingContent(isFile, courseGiven);
    if (sayLacking && !lacking.empty()) {
        std::fputs(lackingNote(currentFolder(), lacking).c_str(), stderr);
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

// Files named on the command line are the player's, relative to where the
// game was started, not to the data folder it changes into.
void anchorFiles(Options& options) {
    for (std::string* file : {&options.course, &options.record, &options.replay, &options.verify,
                              &options.ghost, &options.open, &options.edit}) {
        if (file->empty()) continue;
        std::error_code error;
        const std::filesystem::path anchored = std::filesystem::absolute(*file, error);
        if (!error) *file = anchored.string();
    }
}

int verify(const std::string& replayFile, const std::string& course, bool courseGiven) {
    std::string line;
    const int status = verifyReplay(replayFile, course, courseGiven, &line);
    if (status != 0) {
        complain(line);
        return status;
    }
    std::printf("%s\n", line.c_str());
    return 0;
}

// A replay read whole and recorded on the course, before any window opens.
bool loadReplayOf(const std::string& replayFile, const std::string& course,
                  const rules::CourseCells& cells, replay::Replay& run) {
    std::string error;
    if (replay::readFile(replayFile, run, &error) &&
        replay::recordedOn(run, cells.contentHash(), replayFile, course, &error)) {
        return true;
    }
    complain(error);
    return false;
}

// Writes the finished run to each target; a folder of the player's own
// (the last run's) is made when missing. Answers 0, or 1 after a failure.
int saveRun(const std::vector<std::string>& targets, const replay::Replay& run) {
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
// else the course the replay to watch or check names; else the default
// course. Answers 0, or 1 when the replay's course is nowhere to be found.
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

// What the plain game reads beside the Game: the course's cells when a
// course is named or a replay is played back or flown as a ghost (before the
// window opens), or when the run is kept (its content hash); else the Game
// alone reads the course.
struct PlainPlay {
    std::string course;
    rules::CourseCells cells;
    bool cellsRead = false;
    replay::Replay playback;  // when --replay
    replay::Replay ghost;     // when --ghost
};

// A missing default course plays as an empty one, and is kept as such.
void readCells(PlainPlay& play) {
    if (play.cellsRead) return;
    std::string ignored;
    play.cells.load(play.course, &ignored);
    play.cellsRead = true;
}

// Answers 0, or the status to end with before any window opens.
int preparePlain(const Options& options, PlainPlay& play) {
    // A course named on the command line must be a whole map file.
    const bool named = !options.course.empty();
    if (named || !options.replay.empty()) {
        std::string error;
        play.cellsRead = true;
        const bool read = named ? play.cells.loadWhole(play.course, &error)
                                : play.cells.load(play.course, &error);
        if (!read) {
            complain(error);
            return named ? 2 : 1;
        }
    }
    if (!options.ghost.empty()) readCells(play);
    if (!options.replay.empty() &&
        !loadReplayOf(options.replay, play.course, play.cells, play.playback)) {
        return 1;
    }
    if (!options.ghost.empty() &&
        !loadReplayOf(options.ghost, play.course, play.cells, play.ghost)) {
        return 1;
    }
    return 0;
}

// One play in the window with the player's settings; recorded when --record
// or the keep_last setting asks, played back from a replay when given one.
int runPlain(const Options& options, PlainPlay& play, SettingsFile& file) {
    if (!startServices()) return 1;
    std::vector<std::string> messages;
    PlayRequest request;
    request.settings = withOptions(file.load(messages), options);
    say(messages);
    Screen display(request.settings.scale, request.settings.desktopFullscreen);
    if (!openWindow(display, request.settings.fullscreen)) return 1;
    messages.clear();
    request.keys = bindKeys(request.settings, scancode_to_name, file.path(), messages);
    say(messages);
    const bool playsBack = !options.replay.empty();
    const std::vector<std::string> targets =
        playsBack ? std::vector<std::string>()
                  : replayTargets(options.record, request.settings.keepLastReplay);
    request.course = play.course;
    request.playback = playsBack ? &play.playback.ticks : nullptr;
    request.ghost = options.ghost.empty() ? nullptr : &play.ghost.ticks;
    request.record = !targets.empty();
    if (request.record) readCells(play);
    request.splash = true;
    std::unique_ptr<Music> music;
    if (request.settings.music) music = std::make_unique<Music>();
    const PlayResult result = runPlay(request, display, music.get());
    rememberChanges(file, result);
    if (playsBack) return reportPlayback(options.replay, play.playback, result.end);
    return saveRun(targets,
                   replay::runOn(play.cells.contentHash(), play.course, result.ticks, result.end));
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
    Music music;
    FrontEnd frontEnd(settings, file, userDataFolder(), display, music, options.open);
    return frontEnd.run();
}

// The course editor, on a window of its own with no splash: a tool. A file
// that is there but no course is refused before any window opens.
int runEditor(const Options& options, SettingsFile& file) {
    vorn::MapContents course;
    bool missing = false;
    std::string error;
    if (!editor::readCourse(options.edit, course, &missing, &error) && !missing) {
        complain(error);
        return 2;
    }
    if (!startServices()) return 1;
    std::vector<std::string> messages;
    const Settings settings = withOptions(file.load(messages), options);
    say(messages);
    Screen display(settings.scale, settings.desktopFullscreen);
    if (!openWindow(display, settings.fullscreen)) return 1;
    return editCourseFile(options.edit, display, settings, file);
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
    // The plain default path: no option, no CANYON_RUN_DATA.
    const char* dataVariable = std::getenv("CANYON_RUN_DATA");
    const bool plainPath = argc == 1 && (dataVariable == nullptr || *dataVariable == '\0');
    const int dataStatus = enterDataFolder(options.dataDir, !plainPath && options.verify.empty(),
                                           !givenCourse.empty());
    if (dataStatus != 0) return dataStatus;
    PlainPlay play;
    if (chooseCourse(options, givenCourse, &play.course) != 0) return 1;
    // Before the library: it would start its timer, which needs a display.
    if (!options.verify.empty()) return verify(options.verify, play.course, !givenCourse.empty());
    if (options.menu) return runFrontEnd(options, file);
    if (!options.edit.empty()) return runEditor(options, file);
    const int status = preparePlain(options, play);
    if (status != 0) return status;
    return runPlain(options, play, file);
}
END_OF_MAIN()
