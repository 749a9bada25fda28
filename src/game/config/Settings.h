// The player's settings: their defaults, reading them from the config file
// and writing them back. The game asks this unit and never the library's
// config functions.
//
// The file is in the library's config format ("[section]" lines, then
// "name = value" lines, "#" comments), read with the library's own parser
// from a copy of at most kMaxConfigBytes. The file is hostile input: whatever
// cannot be used keeps its default and yields one message naming the file,
// the setting and the fault; nothing in it can stop the game.
//
// Writing replaces the whole file atomically (a temporary file in the same
// folder, flushed to disk, then renamed over it), so a failed write leaves
// the old file as it was. The library's own writer is not used: it cannot
// report a failed write.
#ifndef SETTINGS_H
#define SETTINGS_H

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// What the player can bind to a key; indexes Settings::keys.
enum class Action { Left, Right, Pause, FullScreen, Mute, VolumeDown, VolumeUp };
const int kActionCount = 7;

const std::size_t kMaxConfigBytes = 64 * 1024;
const int kMaxVolume = 100;
const int kVolumeStep = 10;     // of kMaxVolume: a press of a volume key, a step of the options
const int kMaxFpsLimit = 1000;  // a higher cap would not be a cap
const int kMaxScale = 4;        // the window at most 4 x 640 by 4 x 480
const int kAutoScale = 0;       // scale: the largest the desktop has room for

struct Settings {
    bool fullscreen = false;
    bool mute = false;
    int volume = kMaxVolume;        // 0..kMaxVolume, of the sound's full level
    int maxFps = 0;                 // frames drawn a second, 0..kMaxFpsLimit; 0: no cap
    bool pauseOnFocusLoss = false;  // pause when the window loses the focus
    bool keepLastReplay = false;    // keep the last run as a replay
    int scale = 1;                  // the window's, 1..kMaxScale, or kAutoScale
    // Full screen at the desktop's own size (true) or a 640x480 mode switch.
    bool desktopFullscreen = false;
    bool music = false;            // play the music track
    int musicVolume = kMaxVolume;  // 0..kMaxVolume, the music's own level
    bool ghost = false;            // fly a ghost of a replay beside the craft, when given one
    // Key names as the keyboard driver names them (case ignored), by Action.
    std::array<std::string, kActionCount> keys = {"Left", "Right", "P",    "F11",
                                                  "M",    "Minus", "Equal"};

    bool operator==(const Settings& other) const {
        return fullscreen == other.fullscreen && mute == other.mute && volume == other.volume &&
               maxFps == other.maxFps && pauseOnFocusLoss == other.pauseOnFocusLoss &&
               keepLastReplay == other.keepLastReplay && keys == other.keys &&
               scale == other.scale && desktopFullscreen == other.desktopFullscreen &&
               music == other.music && musicVolume == other.musicVolume && ghost == other.ghost;
    }
    bool operator!=(const Settings& other) const { return !(*this == other); }
};

// What the front end (--menu) starts from where the file is silent: the
// plain game's defaults are what the plain game has always done, the front
// end's are what a player starting from the desktop expects.
Settings frontEndDefaults();

// "section", "name" of each Action's binding in the file.
const char* keySection();
const char* actionName(Action action);
inline const std::string& keyName(const Settings& s, Action a) {
    return s.keys[static_cast<int>(a)];
}

// The settings in text (the bytes of a config file called name, for the
// messages), over defaults where the text is silent or unusable. Every
// message is one line without its newline.
// named (when given) answers, field by field in the file's order, whether
// the text names that setting.
Settings parseSettings(const std::string& text, const std::string& name,
                       std::vector<std::string>& messages, const Settings& defaults = Settings(),
                       std::vector<bool>* named = nullptr);

// Where the config file lives: $XDG_CONFIG_HOME/canyon-run/canyon-run.cfg,
// or ~/.config/... when that is unset or not absolute; empty when neither
// variable helps (nothing is then read or written). Either may be null.
std::string defaultConfigPath(const char* xdgConfigHome, const char* home);

// The config file at one path: what it said, and writing it back.
class SettingsFile {
public:
    explicit SettingsFile(std::string path);  // empty path: no file at all
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // Reads the file. Missing: the defaults, no message. Unreadable or
    // larger than kMaxConfigBytes: the defaults, one message, and the file
    // is never overwritten. Otherwise parseSettings over base.
    const Settings& load(std::vector<std::string>& messages, const Settings& base = Settings());
    const Settings& saved() const { return settings; }
    const std::string& path() const { return filePath; }

    // Changes one setting and writes the file at once; false (and a message)
    // when that did not work, the old file then unchanged.
    bool rememberFullscreen(bool on, std::string& message);
    bool rememberMute(bool on, std::string& message);
    bool rememberVolume(int volume, std::string& message);
    // Remembers these settings whole (the front end's options screen, which
    // changes any of them) and writes the file at once, as above.
    bool remember(const Settings& changed, std::string& message);

private:
    bool save(std::string& message);

    std::string filePath;
    Settings settings;  // as the file has them, with what was remembered
    // What the file was read over. A setting the file does not name and the
    // player has not changed is written as a comment, so that the plain game
    // and the front end each keep their own defaults for it.
    Settings defaults;
    std::vector<bool> named;  // by setting, in the file's order: the file names it
    bool writable;            // false when a file is there that could not be read
};

// The text of a file that names only the settings named (by setting, in the
// file's order) or set apart from defaults; the others are comments showing
// their values.
std::string formatSettings(const Settings& s, const Settings& defaults,
                           const std::vector<bool>& named);
// The file's text for s, every setting written out.
std::string formatSettings(const Settings& s);

#endif
