// The player's settings: one table describes every setting once (its place
// in the file, its values, its defaults, its line on the Options screen and
// its help), and everything else comes from that table: reading and writing
// the file, comparing two sets, the Options screen, what the front end does
// when one changes, and the settings list in the manual and the man page
// (SettingsReference.h).
// Adding a setting is one row of settingRows() in Settings.cpp, one field
// here, and the code that uses it.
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
// report a failed write. Two copies of the game may run at once: each write
// reads the file again under its lock (FileLock.h: canyon-run.cfg.lock
// beside it) and changes only what this copy's player changed, so neither
// undoes the other's.
#ifndef SETTINGS_H
#define SETTINGS_H

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// What the player can bind to a key; indexes Settings::keys.
// Restart acts in the front end's plays only.
enum class Action { Left, Right, Pause, FullScreen, Mute, VolumeDown, VolumeUp, Restart };
const int kActionCount = 8;

const std::size_t kMaxConfigBytes = 64 * 1024;
const int kMaxVolume = 100;
const int kVolumeStep = 10;     // of kMaxVolume: a press of a volume key, a step of the options
const int kMaxFpsLimit = 1000;  // a higher cap would not be a cap
const int kMaxScale = 4;        // the window at most 4 x 640 by 4 x 480
const int kAutoScale = 0;       // scale: the largest the desktop has room for

// A sound level `steps` volume steps on from level, kept within 0..kMaxVolume.
int steppedLevel(int level, int steps);

// Every field is a row of settingRows(); a new set holds the plain game's
// defaults.
struct Settings {
    Settings();

    bool fullscreen;
    bool mute;
    int volume;              // 0..kMaxVolume, of the sound's full level
    int maxFps;              // frames drawn a second, 0..kMaxFpsLimit; 0: no cap
    bool pauseOnFocusLoss;   // pause when the window loses the focus
    bool keepLastReplay;     // keep the last run as a replay
    int scale;               // the window's, 1..kMaxScale, or kAutoScale
    bool desktopFullscreen;  // full screen at the desktop's own size, not a 640x480 mode
    bool music;              // play the music track
    int musicVolume;         // 0..kMaxVolume, the music's own level
    bool ghost;              // fly a ghost of the course's best run beside the craft
    bool practice;           // the editor's test plays: crashes cost no health
    bool screenShake;        // a crash shakes the picture for a moment
    // Key names as the keyboard driver names them (case ignored), by Action.
    std::array<std::string, kActionCount> keys;

    bool operator==(const Settings& other) const;  // every row alike
    bool operator!=(const Settings& other) const { return !(*this == other); }
};

// What the front end (--menu) starts from where the file is silent: the
// plain game's defaults are what the plain game has always done, the front
// end's are what a player starting from the desktop expects.
Settings frontEndDefaults();

// How a setting is written in the file.
enum class SettingType {
    Switch,  // two words: yes/no (or the row's own pair, such as switch/desktop)
    Number,  // a whole number within a range, maybe a word for 0 (scale's "auto")
    Key,     // a key name
};

// How the Options screen changes a setting.
enum class OptionStep {
    None,    // not on the Options screen
    Toggle,  // any press turns it over
    Level,   // Left and Right by kVolumeStep, stopping at the ends; Enter wraps round
    Cycle,   // through the row's list of values, wrapping
    Bind,    // Enter, then the new key
};

// What must happen at once when the setting changes in the front end; the
// others hold from the next play on.
enum class SettingEffect { None, SoundLevel, Music, Screen, Keys };

// One setting, described once.
struct SettingRow {
    const char* section = nullptr;
    const char* name = nullptr;
    SettingType type = SettingType::Switch;
    bool Settings::*flag = nullptr;   // Switch
    int Settings::*number = nullptr;  // Number
    Action action = Action::Left;     // Key
    int low = 0;                      // Number: the file's range
    int high = 0;
    const char* zeroWord = nullptr;  // Number: the file's word for 0, or null
    // Switch: the file's words for false and true; null: yes and no (and
    // true/false, on/off, 1/0 when read).
    const char* falseWord = nullptr;
    const char* trueWord = nullptr;
    const char* plainDefault = nullptr;     // as the file writes it
    const char* frontEndDefault = nullptr;  // as the file writes it
    const char* help = nullptr;             // one line for the manual and the man page
    // The Options screen.
    const char* label = nullptr;  // null: not on the screen
    OptionStep step = OptionStep::None;
    const char* shownFalse = nullptr;  // Switch: how the screen reads it; null: "no" and "yes"
    const char* shownTrue = nullptr;
    const char* shownZero = nullptr;  // Number: the screen's word for 0; null: "0"
    std::vector<int> cycle;           // Cycle: the values in order
    SettingEffect effect = SettingEffect::None;
};

// Every setting, in the file's order (sections in the order they come).
const std::vector<SettingRow>& settingRows();
// The row of Action's key binding, and the rows of the other fields.
const SettingRow& keyRow(Action action);
const SettingRow& settingRow(bool Settings::*flag);
const SettingRow& settingRow(int Settings::*number);
// Where row stands in settingRows().
int rowIndex(const SettingRow& row);

// The row's value in s as the file writes it ("yes", "120", "auto", "F11").
std::string fileValue(const SettingRow& row, const Settings& s);
// Sets the row's value in s from the file's text; false (s unchanged) when
// the text is not a value of the row.
bool readValue(const SettingRow& row, const std::string& text, Settings& s);
// The row's value as the Options screen reads it ("< 70 >", "muted", "off").
std::string shownValue(const SettingRow& row, const Settings& s);
// Copies the row's setting from one set to the other.
void copySetting(const SettingRow& row, const Settings& from, Settings& to);
bool sameSetting(const SettingRow& row, const Settings& a, const Settings& b);
// The Options screen's change of the row in s, step places on (-1 or 1;
// wrap: Enter's round trip for a Level); false when nothing changed. Bind
// rows change through their key, not here.
bool stepSetting(const SettingRow& row, int step, bool wrap, Settings& s);

// "section", "name" of each Action's binding in the file.
const char* keySection();
const char* actionName(Action action);
inline const std::string& keyName(const Settings& s, Action a) {
    return s.keys[static_cast<int>(a)];
}

// The settings in text (the bytes of a config file called name, for the
// messages), over defaults where the text is silent or unusable. Every
// message is one line without its newline.
// named (when given) answers, row by row, whether the text names that
// setting.
Settings parseSettings(const std::string& text, const std::string& name,
                       std::vector<std::string>& messages, const Settings& defaults = Settings(),
                       std::vector<bool>* named = nullptr);

// The text of a file that names only the settings named (by row) or set
// apart from defaults; the others are comments showing their values.
std::string formatSettings(const Settings& s, const Settings& defaults,
                           const std::vector<bool>& named);
// The file's text for s, every setting written out.
std::string formatSettings(const Settings& s);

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

    // Remembers the rows of `changed` that differ from what this copy read
    // or remembered before, and writes the file at once: under the lock the
    // file is read again, and only those rows (and the ones remembered
    // before) are written over what is there now. False (and a message)
    // when that did not work, the old file then unchanged.
    bool remember(const Settings& changed, std::string& message);

private:
    bool save(std::string& message);

    std::string filePath;
    Settings settings;  // as the file has them, with what was remembered
    // What the file was read over. A setting the file does not name and the
    // player has not changed is written as a comment, so that the plain game
    // and the front end each keep their own defaults for it.
    Settings defaults;
    std::vector<bool> named;    // by row: the file names it
    std::vector<bool> touched;  // by row: this copy's player changed it
    bool writable;              // false when a file is there that could not be read
};

// Where the config file lives: the user's config folder (UserFolders.h)
// and canyon-run/canyon-run.cfg in it; empty when there is none.
std::string defaultConfigPath(const char* xdgConfigHome, const char* home);

#endif
