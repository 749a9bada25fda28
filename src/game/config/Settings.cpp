/*
 * Reads, shows, steps, compares and writes the player's settings from one table with a row per
 * setting. A row points at the Settings field it stands for, or names the action of a key, so the
 * functions work on any row without knowing the setting. Text comes in through parseSettings and
 * readValue and goes out through fileValue and formatSettings. SettingsFile needs load before
 * remember: load fixes the defaults, remember marks the changed rows, and save lays those over a
 * fresh reading of the file. The row order is shared, since the named and touched flags are
 * indexed by it.
 */
#include "Settings.h"

#include <allegro.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <utility>

#include "FileBytes.h"
#include "FileLock.h"
#include "Program.h"
#include "UserFolders.h"
#include "WholeNumber.h"

namespace {

const std::size_t kMaxMessages = 10;  // then one line saying how many more
// A longer name is refused by isKeyName, so the key keeps the binding it had.
const std::size_t kMaxKeyName = 32;
const std::size_t kShownValue = 40;  // of a value from the file, in a message

// The rows, made readable: one function a type, then what the Options
// screen does with it.
SettingRow rowOf(const char* section, const char* name, SettingType type) {
    SettingRow row;
    row.section = section;
    row.name = name;
    row.type = type;
    return row;
}

// The member pointer lets the other functions reach the field as s.*row.flag. Both defaults are
// texts in the file's own spelling, read by readValue like a player's line, so they must be words
// the row accepts.
SettingRow onOff(const char* section, const char* name, bool Settings::*flag,
                 const char* plainDefault, const char* frontEndDefault, const char* help) {
    SettingRow row = rowOf(section, name, SettingType::Switch);
    row.flag = flag;
    row.plainDefault = plainDefault;
    row.frontEndDefault = frontEndDefault;
    row.help = help;
    return row;
}

// low and high bound what the file may say, and the default texts are read against them too. A
// default that is a word, such as "auto" for scale, works only if withZeroWord gives the row that
// word.
SettingRow number(const char* section, const char* name, int Settings::*field, int low, int high,
                  const char* plainDefault, const char* frontEndDefault, const char* help) {
    SettingRow row = rowOf(section, name, SettingType::Number);
    row.number = field;
    row.low = low;
    row.high = high;
    row.plainDefault = plainDefault;
    row.frontEndDefault = frontEndDefault;
    row.help = help;
    return row;
}

// A key has no field pointer: its action is the index into Settings::keys. Plain play and the
// front end start with the same key, so one text fills both defaults.
SettingRow binding(const char* name, Action action, const char* key, const char* label,
                   const char* help) {
    SettingRow row = rowOf("keys", name, SettingType::Key);
    row.action = action;
    row.plainDefault = key;
    row.frontEndDefault = key;
    row.help = help;
    row.label = label;
    row.step = OptionStep::Bind;
    row.effect = SettingEffect::Keys;
    return row;
}

// Replaces yes and no in the file for this row. The words must be in lower case, because readValue
// lowers the player's text before comparing, and both must be given, because a falseWord alone
// makes the other functions use trueWord too.
SettingRow withWords(SettingRow row, const char* falseWord, const char* trueWord) {
    row.falseWord = falseWord;
    row.trueWord = trueWord;
    return row;
}

// The word stands for 0 in the file, both ways. It is matched before the number is parsed, so 0
// can lie outside low..high: scale runs from 1, yet "auto" stores 0. Lower case, as in withWords.
SettingRow withZeroWord(SettingRow row, const char* word) {
    row.zeroWord = word;
    return row;
}

SettingRow onScreen(SettingRow row, const char* label, OptionStep step,
                    SettingEffect effect = SettingEffect::None) {
    row.label = label;
    row.step = step;
    row.effect = effect;
    return row;
}

// Changes the Options screen only; the file keeps its own words. The mute row needs it because its
// label is "Sound": mute == false shows "on" there and is still written as "mute = no".
SettingRow shownAs(SettingRow row, const char* shownFalse, const char* shownTrue) {
    row.shownFalse = shownFalse;
    row.shownTrue = shownTrue;
    return row;
}

// The values must be in ascending order and not empty, as nextInCycle takes the first larger one
// for a value outside the list and the last one when none is larger.
SettingRow cycling(SettingRow row, std::vector<int> values, const char* shownZero) {
    row.cycle = std::move(values);
    row.shownZero = shownZero;
    return row;
}

std::vector<SettingRow> makeRows() {
    using E = SettingEffect;
    using S = OptionStep;
    // Rows of one section stand together, because formatSettings opens a new header whenever the
    // section changes. Section and setting names are in lower case, which isKnown relies on. The
    // helpers nest: each takes a row by value and hands back a changed copy.
    return {
        onScreen(onOff("display", "fullscreen", &Settings::fullscreen, "no", "no",
                       "yes: start full screen"),
                 "Full screen", S::Toggle, E::Screen),
        onScreen(cycling(number("display", "max_fps", &Settings::maxFps, 0, kMaxFpsLimit, "0",
                                "120", "at most this many frames a second; 0: no cap"),
                         {0, 30, 60, 120, 144}, "off"),
                 "Frame cap", S::Cycle),
        onScreen(onOff("display", "pause_on_focus_loss", &Settings::pauseOnFocusLoss, "no", "no",
                       "yes: pause when the window loses the focus (for longer than 0.3 s)"),
                 "Pause on focus loss", S::Toggle),
        withZeroWord(number("display", "scale", &Settings::scale, 1, kMaxScale, "1", "auto",
                            "the window this many times 640x480, or auto: the largest the desktop "
                            "has room for"),
                     "auto"),
        withWords(
            onOff("display", "fullscreen_mode", &Settings::desktopFullscreen, "switch", "desktop",
                  "full screen as a 640x480 mode (switch), or at the desktop's own size "
                  "with the picture at the largest whole scale that fits, centred on "
                  "black (desktop)"),
            "switch", "desktop"),
        onScreen(shownAs(onOff("sound", "mute", &Settings::mute, "no", "no",
                               "yes: no sound at all, music included"),
                         "on", "muted"),
                 "Sound", S::Toggle, E::SoundLevel),
        onScreen(number("sound", "volume", &Settings::volume, 0, kMaxVolume, "100", "100",
                        "the level of all the game's sound"),
                 "Volume", S::Level, E::SoundLevel),
        onScreen(onOff("sound", "music", &Settings::music, "no", "yes",
                       "yes: play the music (music.wav), looped"),
                 "Music", S::Toggle, E::Music),
        onScreen(number("sound", "music_volume", &Settings::musicVolume, 0, kMaxVolume, "100",
                        "100", "the music's own level under the sound's"),
                 "Music volume", S::Level, E::Music),
        binding("left", Action::Left, "Left", "Steer left", "the key that steers left"),
        binding("right", Action::Right, "Right", "Steer right", "the key that steers right"),
        binding("pause", Action::Pause, "P", "Pause", "the key that pauses and goes on"),
        binding("fullscreen", Action::FullScreen, "F11", "Full screen key",
                "the key that switches between the window and full screen"),
        binding("mute", Action::Mute, "M", "Mute key", "the key that turns the sound off and on"),
        binding("volume_down", Action::VolumeDown, "Minus", "Volume down",
                "the key that turns the volume down a step"),
        binding("volume_up", Action::VolumeUp, "Equal", "Volume up",
                "the key that turns the volume up a step"),
        binding("restart", Action::Restart, "R", "Restart key",
                "the key that starts the front end's play again at once, the run not kept"),
        onOff("replay", "keep_last", &Settings::keepLastReplay, "no", "no",
              "yes: keep the last run as a replay (last.replay in the data folder)"),
        onScreen(onOff("play", "ghost", &Settings::ghost, "no", "yes",
                       "yes: the front end flies a ghost of the course's best run beside the "
                       "play"),
                 "Ghost of the best run", S::Toggle),
        onScreen(onOff("play", "practice", &Settings::practice, "no", "no",
                       "yes: in plays started from the course editor crashes cost no health"),
                 "Practice: crashes cost no health", S::Toggle),
        onScreen(onOff("play", "screen_shake", &Settings::screenShake, "no", "yes",
                       "yes: a crash shakes the picture for a moment"),
                 "Screen shake", S::Toggle),
    };
}

// Touches only A to Z, whatever the locale, which is enough for setting names and words in plain
// ASCII.
std::string lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Leaves value as it was when the word is none of the eight, so a bad line in the file cannot
// change a setting.
bool parseBool(const std::string& text, bool& value) {
    const std::string word = lower(text);
    if (word == "yes" || word == "true" || word == "on" || word == "1") {
        value = true;
        return true;
    }
    if (word == "no" || word == "false" || word == "off" || word == "0") {
        value = false;
        return true;
    }
    return false;
}

// Checks the shape only, not whether such a key exists. Space is refused along with control
// characters, so "Page Up" fails. Bytes from 0x80 up fail whether char is signed (below 0x20) or
// unsigned (above 0x7f).
bool isKeyName(const std::string& text) {
    if (text.empty() || text.size() > kMaxKeyName) return false;
    for (char c : text) {
        if (c <= 0x20 || c >= 0x7f) return false;
    }
    return true;
}

// The middle of the fault line parseSettings builds, so it starts with "is not". A bad volume
// reads: [sound] volume: "loud" is not a whole number in range; using 100, when 100 is the
// default.
std::string expected(const SettingRow& row) {
    switch (row.type) {
        case SettingType::Switch:
            if (row.falseWord != nullptr) {
                return std::string("is not ") + row.falseWord + " or " + row.trueWord;
            }
            return "is not yes or no";
        case SettingType::Number:
            if (row.zeroWord != nullptr) {
                return std::string("is not a whole number in range or ") + row.zeroWord;
            }
            return "is not a whole number in range";
        case SettingType::Key:
            return "is not a key name";
    }
    return "";
}

// Settings over the given default text of every row.
Settings fromDefaults(const char* SettingRow::*which) {
    // Starts out with the plain defaults from the constructor; the loop then writes the chosen
    // column over every row.
    Settings s;
    for (const SettingRow& row : settingRows()) readValue(row, row.*which, s);
    return s;
}

// Only the file's side is lowered, so "[Display] Max_FPS" matches the row display, max_fps. A row
// named with a capital would be reported as unknown.
bool isKnown(const std::string& section, const std::string& name) {
    for (const SettingRow& row : settingRows()) {
        if (lower(section) == row.section && lower(name) == row.name) return true;
    }
    return false;
}

// The library lists sections with their brackets; the entries before the
// first section sit in an unnamed one.
std::vector<std::pair<std::string, std::string>> listEntries() {
    // Reads whatever config is current in the library, so it must run while parseSettings'
    // ConfigText is alive.
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<std::string> sections{""};
    const char** names = nullptr;
    const int sectionCount = list_config_sections(&names);
    for (int i = 0; i < sectionCount; ++i) {
        // Copied into strings here, because the list is freed before the sections are walked.
        if (names[i] != nullptr) sections.push_back(names[i]);
    }
    free_config_entries(&names);
    for (std::string& section : sections) {
        // "[display]" becomes "display", the form the rows use. The size test keeps a lone "["
        // from being cut.
        if (section.size() >= 2 && section.front() == '[' && section.back() == ']') {
            section = section.substr(1, section.size() - 2);
        }
        const char** keys = nullptr;
        const int keyCount = list_config_entries(section.c_str(), &keys);
        for (int k = 0; k < keyCount; ++k) {
            if (keys[k] != nullptr) entries.emplace_back(section, keys[k]);
        }
        free_config_entries(&keys);
    }
    return entries;
}

// Collects the faults of one reading and caps their number. It keeps references to the list and
// the file name, so both must outlive it.
class Messages {
public:
    Messages(std::vector<std::string>& out, const std::string& file) : out(out), file(file) {}
    // Adds the closing line when the reading ends, however it returns: 13 faults give ten lines
    // and "and 3 more faults not shown". It calls add directly, as fault would only count the line
    // as dropped.
    ~Messages() {
        if (dropped > 0) {
            add("and " + std::to_string(dropped) + " more faults not shown");
        }
    }
    void fault(const std::string& text) {
        if (shownCount < kMaxMessages) {
            add(text);
            ++shownCount;
        } else {
            ++dropped;
        }
    }

private:
    void add(const std::string& text) {
        out.push_back(programMessage(printable(file) + ": " + text));
    }
    std::vector<std::string>& out;
    const std::string& file;
    std::size_t shownCount = 0;
    std::size_t dropped = 0;
};

// The rows' values the file's text names, as the library's parser reads
// them; the library's own config is put back after.
class ConfigText {
public:
    explicit ConfigText(const std::string& text) {
        // The library's parser decodes its text as UTF-8 and loops for ever
        // on some malformed sequences; every setting is plain ASCII, so
        // anything else (and NUL, which would end a line early) is made a
        // mark it reads as an ordinary character.
        ascii = text;
        for (char& c : ascii) {
            if (c == '\0' || static_cast<unsigned char>(c) >= 0x80) c = '?';
        }
        push_config_state();
        set_config_data(ascii.data(), static_cast<int>(ascii.size()));
    }
    ~ConfigText() { pop_config_state(); }
    // A copy would pop the library's config state a second time for a single push.
    ConfigText(const ConfigText&) = delete;
    ConfigText& operator=(const ConfigText&) = delete;

    // Null when the text does not name the setting. The pointer belongs to the library's current
    // config, so it must be used before this object is destroyed.
    const char* value(const SettingRow& row) const {
        return get_config_string(row.section, row.name, nullptr);
    }

private:
    std::string ascii;
};

}  // namespace

// Steps may be negative. The result is held within 0..kMaxVolume, so a step down from 0 stays at 0
// and a step up from the top stays there.
int steppedLevel(int level, int steps) {
    const int next = level + steps * kVolumeStep;
    return next < 0 ? 0 : next > kMaxVolume ? kMaxVolume : next;
}

// Built on first use, so a Settings constructed during static initialisation still finds the
// table. makeRows must not construct a Settings itself, because the constructor calls back here.
// The vector stays unchanged, which keeps references to rows and rowIndex valid.
const std::vector<SettingRow>& settingRows() {
    static const std::vector<SettingRow> rows = makeRows();
    return rows;
}

const SettingRow& keyRow(Action action) {
    for (const SettingRow& row : settingRows()) {
        // The type is tested first, because rows of other types have an action that binding never
        // set and that could match by chance.
        if (row.type == SettingType::Key && row.action == action) return row;
    }
    return settingRows().front();  // every Action has its row (a test holds it)
}

const SettingRow& settingRow(bool Settings::*flag) {
    for (const SettingRow& row : settingRows()) {
        if (row.type == SettingType::Switch && row.flag == flag) return row;
    }
    return settingRows().front();  // every field has its row (a test holds it)
}

const SettingRow& settingRow(int Settings::*number) {
    for (const SettingRow& row : settingRows()) {
        if (row.type == SettingType::Number && row.number == number) return row;
    }
    return settingRows().front();
}

// Works by address, so row must be a reference into settingRows() and not a copy. The max_fps row,
// second in the table, gives 1.
int rowIndex(const SettingRow& row) { return static_cast<int>(&row - settingRows().data()); }

// The zeros only give the fields a definite value before readValue runs. The real defaults come
// from the table, so changing a default means changing its row and not this list.
Settings::Settings()
    : fullscreen(false),
      mute(false),
      volume(0),
      maxFps(0),
      pauseOnFocusLoss(false),
      keepLastReplay(false),
      scale(0),
      desktopFullscreen(false),
      music(false),
      musicVolume(0),
      ghost(false),
      practice(false),
      screenShake(false) {
    for (const SettingRow& row : settingRows()) readValue(row, row.plainDefault, *this);
}

// Compares row by row, so a field without a row in the table does not count.
bool Settings::operator==(const Settings& other) const {
    for (const SettingRow& row : settingRows()) {
        if (!sameSetting(row, *this, other)) return false;
    }
    return true;
}

Settings frontEndDefaults() { return fromDefaults(&SettingRow::frontEndDefault); }

// The inverse of readValue: what it returns, readValue turns back into the same field value. With
// scale 0 it gives "auto"; with max_fps 0 it gives "0", as that row has no word for zero.
std::string fileValue(const SettingRow& row, const Settings& s) {
    switch (row.type) {
        case SettingType::Switch:
            if (row.falseWord != nullptr) return s.*row.flag ? row.trueWord : row.falseWord;
            return s.*row.flag ? "yes" : "no";
        case SettingType::Number:
            if (row.zeroWord != nullptr && s.*row.number == 0) return row.zeroWord;
            return std::to_string(s.*row.number);
        case SettingType::Key:
            return keyName(s, row.action);
    }
    return "";
}

// Returns false for text the row does not accept. parseSettings counts on the field then keeping
// its earlier value, since its message says the default is in use.
bool readValue(const SettingRow& row, const std::string& text, Settings& s) {
    switch (row.type) {
        case SettingType::Switch: {
            if (row.falseWord == nullptr) return parseBool(text, s.*row.flag);
            const std::string word = lower(text);
            // Rows with their own words take those alone: "yes" is refused for fullscreen_mode.
            if (word != row.falseWord && word != row.trueWord) return false;
            s.*row.flag = word == row.trueWord;
            return true;
        }
        case SettingType::Number:
            if (row.zeroWord != nullptr && lower(text) == row.zeroWord) {
                s.*row.number = 0;
                return true;
            }
            return parseWholeNumber(text, row.low, row.high, s.*row.number);
        case SettingType::Key:
            if (!isKeyName(text)) return false;
            s.keys[static_cast<int>(row.action)] = text;
            return true;
    }
    return false;
}

// The text on the Options screen, which can differ from the file's: a frame cap of 0 shows "off"
// but is saved as "0", a volume of 70 shows "< 70 >", and a key without a name shows "none".
std::string shownValue(const SettingRow& row, const Settings& s) {
    switch (row.type) {
        case SettingType::Switch: {
            const bool on = s.*row.flag;
            if (row.shownFalse != nullptr) return on ? row.shownTrue : row.shownFalse;
            return on ? "yes" : "no";
        }
        case SettingType::Number: {
            const int value = s.*row.number;
            if (value == 0 && row.shownZero != nullptr) return row.shownZero;
            if (row.step == OptionStep::Level) return "< " + std::to_string(value) + " >";
            return std::to_string(value);
        }
        case SettingType::Key:
            return keyName(s, row.action).empty() ? "none" : keyName(s, row.action);
    }
    return "";
}

// Copies one setting and leaves the rest of the target alone, which lets save merge two sets of
// settings row by row.
void copySetting(const SettingRow& row, const Settings& from, Settings& to) {
    switch (row.type) {
        case SettingType::Switch:
            to.*row.flag = from.*row.flag;
            return;
        case SettingType::Number:
            to.*row.number = from.*row.number;
            return;
        case SettingType::Key:
            to.keys[static_cast<int>(row.action)] = from.keys[static_cast<int>(row.action)];
            return;
    }
}

// Keys are compared by what keyName returns for them, the same text fileValue writes.
bool sameSetting(const SettingRow& row, const Settings& a, const Settings& b) {
    switch (row.type) {
        case SettingType::Switch:
            return a.*row.flag == b.*row.flag;
        case SettingType::Number:
            return a.*row.number == b.*row.number;
        case SettingType::Key:
            return keyName(a, row.action) == keyName(b, row.action);
    }
    return true;
}

namespace {

// A sound level one step on; Enter (wrap) goes round from the top to 0, the
// arrows stop at the ends.
bool stepLevel(int& level, int step, bool wrap) {
    const int next = wrap && step > 0 && level == kMaxVolume ? 0 : steppedLevel(level, step);
    // False tells the caller that nothing changed, as when an arrow is pressed at either end.
    if (next == level) return false;
    level = next;
    return true;
}

// The value after value, step places on in the list (wrapping); a value not
// in the list goes to the nearest listed one above it first (or the highest).
int nextInCycle(const std::vector<int>& values, int value, int step) {
    const int count = static_cast<int>(values.size());
    for (int i = 0; i < count; ++i) {
        // The remainder keeps its sign in C++, so count is added and taken off again. In {0, 30,
        // 60, 120, 144}, one step back from 0 gives (-1 + 5) % 5 = 4, which is 144.
        if (values[i] == value) return values[((i + step) % count + count) % count];
    }
    // The direction of the step plays no part here: a cap of 45 from the file goes to 60 on either
    // arrow, and 500 goes to 144.
    for (int value_at : values) {
        if (value_at > value) return value_at;
    }
    return values.back();
}

}  // namespace

// Returns whether the value changed. A toggle flips whatever the size or sign of step, and a cycle
// always goes round, so wrap matters for levels alone.
bool stepSetting(const SettingRow& row, int step, bool wrap, Settings& s) {
    switch (row.step) {
        case OptionStep::Toggle:
            s.*row.flag = !(s.*row.flag);
            return true;
        case OptionStep::Level:
            return stepLevel(s.*row.number, step, wrap);
        case OptionStep::Cycle: {
            const int before = s.*row.number;
            s.*row.number = nextInCycle(row.cycle, before, step);
            return s.*row.number != before;
        }
        // A binding needs a key name, which no step can supply, so these rows stay as they are.
        case OptionStep::Bind:
        case OptionStep::None:
            break;
    }
    return false;
}

// Must stay the same as the section that binding gives its rows.
const char* keySection() { return "keys"; }

const char* actionName(Action action) { return keyRow(action).name; }

// Starts from the defaults and overwrites only what the text names with an acceptable value, so
// the result is complete even for empty or faulty text. Faults are appended to messages, and
// named, if given, gets one flag per row.
Settings parseSettings(const std::string& text, const std::string& name,
                       std::vector<std::string>& messages, const Settings& defaults,
                       std::vector<bool>* named) {
    const std::vector<SettingRow>& rows = settingRows();
    Settings settings = defaults;
    // Sized before the early return below, so the caller gets a flag for each row even when the
    // text is too large to read.
    if (named != nullptr) named->assign(rows.size(), false);
    Messages faults(messages, name);
    if (text.size() > kMaxConfigBytes) {
        faults.fault("larger than " + std::to_string(kMaxConfigBytes) + " bytes, not read");
        return settings;
    }
    // Stays in scope to the end, because the values below and listEntries both read the config it
    // installs.
    const ConfigText config(text);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const char* value = config.value(rows[i]);
        if (value == nullptr) continue;
        // Set before the value is judged: a line with a bad value still counts as named, so the
        // next save writes it as an active line with the value in use.
        if (named != nullptr) (*named)[i] = true;
        if (readValue(rows[i], value, settings)) continue;
        faults.fault(std::string("[") + rows[i].section + "] " + rows[i].name + ": \"" +
                     printable(value, kShownValue) + "\" " + expected(rows[i]) + "; using " +
                     fileValue(rows[i], defaults));
    }
    std::set<std::pair<std::string, std::string>> reported;
    for (const auto& entry : listEntries()) {
        // The set drops an unknown entry that is listed more than once, so each is reported a
        // single time and does not use up the message limit.
        if (isKnown(entry.first, entry.second) || !reported.insert(entry).second) continue;
        const std::string where =
            entry.first.empty() ? "" : "[" + printable(entry.first, kShownValue) + "] ";
        faults.fault(where + printable(entry.second, kShownValue) + ": no such setting");
    }
    return settings;
}

// Writes every row, but as a comment when the file did not name it and its value equals the
// default. Such a setting goes on following the default: with a default of 120, an unnamed cap of
// 120 gives "# max_fps = 120", while 60 gives "max_fps = 60".
std::string formatSettings(const Settings& s, const Settings& defaults,
                           const std::vector<bool>& named) {
    std::string text =
        "# Canyon Run settings. The game rewrites this file when full screen,\n"
        "# mute or the volume change in play; comments are not kept. A setting\n"
        "# after \"#\" is left to the game, shown with the value it takes.\n";
    const std::vector<SettingRow>& rows = settingRows();
    // No row has an empty section name, so the first row already opens a header.
    const char* section = "";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SettingRow& row = rows[i];
        if (std::strcmp(section, row.section) != 0) {
            section = row.section;
            text += std::string("\n[") + section + "]\n";
        }
        const std::string value = fileValue(row, s);
        // The size test lets a shorter named list stand for rows not named.
        const bool kept = (i < named.size() && named[i]) || value != fileValue(row, defaults);
        text += std::string(kept ? "" : "# ") + row.name + " = " + value + "\n";
    }
    return text;
}

std::string formatSettings(const Settings& s) {
    // With every row marked as named the defaults make no difference, so s can fill their place
    // and no line is commented out.
    return formatSettings(s, s, std::vector<bool>(settingRows().size(), true));
}

// Empty when there is no folder to use. SettingsFile takes an empty path as having no file: load
// returns the base and save succeeds without writing.
std::string defaultConfigPath(const char* xdgConfigHome, const char* home) {
    const std::string folder = userConfigFolder(xdgConfigHome, home);
    return folder.empty() ? folder : folder + "/canyon-run.cfg";
}

SettingsFile::SettingsFile(std::string path)
    : filePath(std::move(path)),
      named(settingRows().size(), false),
      touched(settingRows().size(), false),
      writable(true) {}

// Returns a reference to the object's own settings, which remember and save change later. base is
// also kept as the defaults that save parses and formats against, so it decides which lines are
// commented out.
const Settings& SettingsFile::load(std::vector<std::string>& messages, const Settings& base) {
    settings = base;
    defaults = base;
    named.assign(settingRows().size(), false);
    if (filePath.empty()) return settings;
    std::string text;
    vorn::ReadFault fault;
    if (!vorn::FileBytes::read(filePath, kMaxConfigBytes, text, &fault)) {
        // A file that does not exist yet is normal on a first start: no message, and saving stays
        // allowed.
        if (fault.kind == vorn::ReadFault::Missing) return settings;
        // Makes save refuse from now on, so a file that is there but could not be read is not
        // replaced by defaults.
        writable = false;
        messages.push_back(programMessage(printable(filePath) + ": " + fault.text +
                                          ", not read; using the default settings"));
        return settings;
    }
    settings = parseSettings(text, filePath, messages, base, &named);
    return settings;
}

// The new settings and their marks stay in memory even if the save fails, so the next successful
// save still writes them.
bool SettingsFile::remember(const Settings& changed, std::string& message) {
    const std::vector<SettingRow>& rows = settingRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Compared before settings is replaced below; the other way round no row would differ. A
        // mark stays after the save, so later saves put this copy's value over the file's again.
        if (!sameSetting(rows[i], changed, settings)) touched[i] = true;
    }
    settings = changed;
    return save(message);
}

// Returns false with a message when nothing was written. Without a path there is nothing to do,
// which counts as success.
bool SettingsFile::save(std::string& message) {
    if (filePath.empty()) return true;
    if (!writable) {
        message =
            programMessage(printable(filePath) + ": could not be read, so it is not overwritten");
        return false;
    }
    // The folder is made private to the player, as the XDG layout asks.
    const std::string folder = std::filesystem::path(filePath).parent_path().string();
    std::string reason;
    if (!vorn::FileBytes::makeFolders(folder, &reason)) {
        message = programMessage("cannot save the settings: " + printable(reason));
        return false;
    }
    // What another copy wrote since stays; what this copy's player changed
    // goes over it, and the lock keeps the other copy out in between.
    const vorn::FileLock lock(filePath);
    if (!lock.held()) {
        message = programMessage("cannot save the settings: " + lock.fault());
        return false;
    }
    std::string text;
    vorn::ReadFault fault;
    if (vorn::FileBytes::read(filePath, kMaxConfigBytes, text, &fault)) {
        std::vector<std::string> ignored;
        std::vector<bool> namedNow;
        // Parsed against the defaults from load, so a row the file no longer names returns to its
        // default unless it was touched here. Faults found in this reading go into a list nobody
        // reads.
        Settings onDisk = parseSettings(text, filePath, ignored, defaults, &namedNow);
        const std::vector<SettingRow>& rows = settingRows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // If this player muted the sound while another copy wrote "volume = 40", only mute is
            // copied over, and the file ends up with both changes.
            if (!touched[i]) continue;
            copySetting(rows[i], settings, onDisk);
            // A touched row that was an active line at load stays one, even if the file has lost
            // it since.
            namedNow[i] = namedNow[i] || named[i];
        }
        // This copy takes over the other copy's changes in memory too, so its next comparison in
        // remember starts from what is about to be written.
        settings = onDisk;
        named = namedNow;
    } else if (fault.kind != vorn::ReadFault::Missing) {
        writable = false;
        message =
            programMessage(printable(filePath) + ": " + fault.text + ", so it is not overwritten");
        return false;
    }
    if (vorn::FileBytes::writeAtomic(filePath, formatSettings(settings, defaults, named),
                                     &reason)) {
        return true;
    }
    message = programMessage("cannot save the settings: cannot write " + printable(filePath) +
                             ": " + reason);
    return false;
}
