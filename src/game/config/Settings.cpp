#include "Settings.h"

#include <allegro.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <set>
#include <utility>

#include "FileBytes.h"
#include "Program.h"
#include "WholeNumber.h"

namespace {

const std::size_t kMaxMessages = 10;  // then one line saying how many more
const std::size_t kMaxKeyName = 32;

enum class Kind { Bool, Int, Key };

struct Field {
    const char* section;
    const char* name;
    Kind kind;
    bool Settings::*flag;                    // Kind::Bool
    int Settings::*number;                   // Kind::Int
    int low, high;                           // Kind::Int
    Action action;                           // Kind::Key
    const char* zeroWord = nullptr;          // Kind::Int: a word that stands for 0, or none
    const char* const* boolWords = nullptr;  // Kind::Bool: the words for no and yes, or none
};

const char* const kFullscreenModes[] = {"switch", "desktop"};

const Field kFields[] = {
    {"display", "fullscreen", Kind::Bool, &Settings::fullscreen, nullptr, 0, 0, Action::Left},
    {"display", "max_fps", Kind::Int, nullptr, &Settings::maxFps, 0, kMaxFpsLimit, Action::Left},
    {"display", "pause_on_focus_loss", Kind::Bool, &Settings::pauseOnFocusLoss, nullptr, 0, 0,
     Action::Left},
    {"display", "scale", Kind::Int, nullptr, &Settings::scale, 1, kMaxScale, Action::Left, "auto"},
    {"display", "fullscreen_mode", Kind::Bool, &Settings::desktopFullscreen, nullptr, 0, 0,
     Action::Left, nullptr, kFullscreenModes},
    {"sound", "mute", Kind::Bool, &Settings::mute, nullptr, 0, 0, Action::Left},
    {"sound", "volume", Kind::Int, nullptr, &Settings::volume, 0, kMaxVolume, Action::Left},
    {"sound", "music", Kind::Bool, &Settings::music, nullptr, 0, 0, Action::Left},
    {"sound", "music_volume", Kind::Int, nullptr, &Settings::musicVolume, 0, kMaxVolume,
     Action::Left},
    {"keys", "left", Kind::Key, nullptr, nullptr, 0, 0, Action::Left},
    {"keys", "right", Kind::Key, nullptr, nullptr, 0, 0, Action::Right},
    {"keys", "pause", Kind::Key, nullptr, nullptr, 0, 0, Action::Pause},
    {"keys", "fullscreen", Kind::Key, nullptr, nullptr, 0, 0, Action::FullScreen},
    {"keys", "mute", Kind::Key, nullptr, nullptr, 0, 0, Action::Mute},
    {"keys", "volume_down", Kind::Key, nullptr, nullptr, 0, 0, Action::VolumeDown},
    {"keys", "volume_up", Kind::Key, nullptr, nullptr, 0, 0, Action::VolumeUp},
    {"replay", "keep_last", Kind::Bool, &Settings::keepLastReplay, nullptr, 0, 0, Action::Left},
    {"play", "ghost", Kind::Bool, &Settings::ghost, nullptr, 0, 0, Action::Left},
};

std::string lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Text from the file, safe to print on a terminal: no control bytes, short.
std::string printable(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (out.size() >= 40) return out + "...";
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return out;
}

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

// One of two words (case ignored): the first false, the second true.
bool parseWord(const std::string& text, const char* const* words, bool& value) {
    const std::string word = lower(text);
    if (word != words[0] && word != words[1]) return false;
    value = word == words[1];
    return true;
}

bool isKeyName(const std::string& text) {
    if (text.empty() || text.size() > kMaxKeyName) return false;
    for (char c : text) {
        if (c <= 0x20 || c >= 0x7f) return false;
    }
    return true;
}

std::string shown(const Field& field, const Settings& s) {
    switch (field.kind) {
        case Kind::Bool:
            if (field.boolWords != nullptr) return field.boolWords[s.*field.flag ? 1 : 0];
            return s.*field.flag ? "yes" : "no";
        case Kind::Int:
            if (field.zeroWord != nullptr && s.*field.number == 0) return field.zeroWord;
            return std::to_string(s.*field.number);
        case Kind::Key:
            return keyName(s, field.action);
    }
    return "";
}

std::string expected(const Field& field) {
    switch (field.kind) {
        case Kind::Bool:
            if (field.boolWords != nullptr) {
                return std::string("is not ") + field.boolWords[0] + " or " + field.boolWords[1];
            }
            return "is not yes or no";
        case Kind::Int:
            if (field.zeroWord != nullptr) {
                return std::string("is not a whole number in range or ") + field.zeroWord;
            }
            return "is not a whole number in range";
        case Kind::Key:
            return "is not a key name";
    }
    return "";
}

// One field from the parsed config; false when the value is there but unusable.
bool readField(const Field& field, Settings& s) {
    const char* raw = get_config_string(field.section, field.name, nullptr);
    if (raw == nullptr) return true;
    const std::string text = raw;
    switch (field.kind) {
        case Kind::Bool:
            if (field.boolWords != nullptr) return parseWord(text, field.boolWords, s.*field.flag);
            return parseBool(text, s.*field.flag);
        case Kind::Int:
            if (field.zeroWord != nullptr && lower(text) == field.zeroWord) {
                s.*field.number = 0;
                return true;
            }
            return parseWholeNumber(text, field.low, field.high, s.*field.number);
        case Kind::Key:
            if (!isKeyName(text)) return false;
            s.keys[static_cast<int>(field.action)] = text;
            return true;
    }
    return false;
}

bool isKnown(const std::string& section, const std::string& name) {
    for (const Field& field : kFields) {
        if (lower(section) == field.section && lower(name) == field.name) return true;
    }
    return false;
}

// The library lists sections with their brackets; the entries before the
// first section sit in an unnamed one.
std::vector<std::pair<std::string, std::string>> listEntries() {
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<std::string> sections{""};
    const char** names = nullptr;
    const int sectionCount = list_config_sections(&names);
    for (int i = 0; i < sectionCount; ++i) {
        if (names[i] != nullptr) sections.push_back(names[i]);
    }
    free_config_entries(&names);
    for (std::string& section : sections) {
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

class Messages {
public:
    Messages(std::vector<std::string>& out, const std::string& file) : out(out), file(file) {}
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

}  // namespace

const char* keySection() { return "keys"; }

const char* actionName(Action action) {
    for (const Field& field : kFields) {
        if (field.kind == Kind::Key && field.action == action) return field.name;
    }
    return "";
}

Settings frontEndDefaults() {
    Settings settings;
    settings.maxFps = 120;
    settings.scale = kAutoScale;
    settings.desktopFullscreen = true;
    settings.music = true;
    settings.ghost = true;
    return settings;
}

Settings parseSettings(const std::string& text, const std::string& name,
                       std::vector<std::string>& messages, const Settings& defaults,
                       std::vector<bool>* named) {
    Settings settings = defaults;
    if (named != nullptr) named->assign(std::size(kFields), false);
    Messages faults(messages, name);
    if (text.size() > kMaxConfigBytes) {
        faults.fault("larger than " + std::to_string(kMaxConfigBytes) + " bytes, not read");
        return settings;
    }
    // The library's parser decodes its text as UTF-8 and loops for ever on
    // some malformed sequences; every setting is plain ASCII, so anything
    // else (and NUL, which would end a line early) is made a mark it reads
    // as an ordinary character.
    std::string ascii = text;
    for (char& c : ascii) {
        if (c == '\0' || static_cast<unsigned char>(c) >= 0x80) c = '?';
    }
    // The library's parser works on its current config; ours is swapped in
    // for the reading and the library's own pinned one put back after.
    push_config_state();
    set_config_data(ascii.data(), static_cast<int>(ascii.size()));
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        const Field& field = kFields[i];
        if (named != nullptr) {
            (*named)[i] = get_config_string(field.section, field.name, nullptr) != nullptr;
        }
        if (readField(field, settings)) continue;
        faults.fault(std::string("[") + field.section + "] " + field.name + ": \"" +
                     printable(get_config_string(field.section, field.name, "")) + "\" " +
                     expected(field) + "; using " + shown(field, defaults));
    }
    std::set<std::pair<std::string, std::string>> reported;
    for (const auto& entry : listEntries()) {
        if (isKnown(entry.first, entry.second) || !reported.insert(entry).second) continue;
        const std::string where = entry.first.empty() ? "" : "[" + printable(entry.first) + "] ";
        faults.fault(where + printable(entry.second) + ": no such setting");
    }
    pop_config_state();
    return settings;
}

std::string defaultConfigPath(const char* xdgConfigHome, const char* home) {
    std::string base;
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
        base = xdgConfigHome;
    } else if (home != nullptr && home[0] == '/') {
        base = std::string(home) + "/.config";
    } else {
        return "";
    }
    return base + "/canyon-run/canyon-run.cfg";
}

std::string formatSettings(const Settings& s, const Settings& defaults,
                           const std::vector<bool>& named) {
    std::string text =
        "# Canyon Run settings. The game rewrites this file when full screen,\n"
        "# mute or the volume change in play; comments are not kept. A setting\n"
        "# after \"#\" is left to the game, shown with the value it takes.\n";
    const char* section = "";
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        const Field& field = kFields[i];
        if (std::strcmp(section, field.section) != 0) {
            section = field.section;
            text += std::string("\n[") + section + "]\n";
        }
        const std::string value = shown(field, s);
        const bool kept = (i < named.size() && named[i]) || value != shown(field, defaults);
        text += std::string(kept ? "" : "# ") + field.name + " = " + value + "\n";
    }
    return text;
}

std::string formatSettings(const Settings& s) {
    return formatSettings(s, s, std::vector<bool>(std::size(kFields), true));
}

SettingsFile::SettingsFile(std::string path)
    : filePath(std::move(path)), named(std::size(kFields), false), writable(true) {}

const Settings& SettingsFile::load(std::vector<std::string>& messages, const Settings& base) {
    settings = base;
    defaults = base;
    named.assign(std::size(kFields), false);
    if (filePath.empty()) return settings;
    std::string text;
    vorn::ReadFault fault;
    if (!vorn::FileBytes::read(filePath, kMaxConfigBytes, text, &fault)) {
        if (fault.kind == vorn::ReadFault::Missing) return settings;
        writable = false;
        messages.push_back(programMessage(printable(filePath) + ": " + fault.text +
                                          ", not read; using the default settings"));
        return settings;
    }
    settings = parseSettings(text, filePath, messages, base, &named);
    return settings;
}

bool SettingsFile::rememberFullscreen(bool on, std::string& message) {
    settings.fullscreen = on;
    return save(message);
}

bool SettingsFile::rememberMute(bool on, std::string& message) {
    settings.mute = on;
    return save(message);
}

bool SettingsFile::rememberVolume(int volume, std::string& message) {
    settings.volume = volume;
    return save(message);
}

bool SettingsFile::remember(const Settings& changed, std::string& message) {
    settings = changed;
    return save(message);
}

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
    const std::string text = formatSettings(settings, defaults, named);
    if (vorn::FileBytes::writeAtomic(filePath, text, &reason)) return true;
    message = programMessage("cannot save the settings: cannot write " + printable(filePath) +
                             ": " + reason);
    return false;
}
