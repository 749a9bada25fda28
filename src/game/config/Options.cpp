#include "Options.h"

#include <algorithm>
#include <utility>

#include "Settings.h"

#ifndef CANYON_RUN_VERSION
#error "the build defines CANYON_RUN_VERSION"
#endif

namespace {

const char* const kProgram = "canyon-run";

// Plain decimal digits within [low, high], else -1.
int wholeNumber(const std::string& text, int low, int high) {
    if (text.empty() || text.size() > 9) return -1;
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
    }
    return number >= low && number <= high ? number : -1;
}

struct OptionRow {
    const char* name;   // without the leading "--"
    const char* value;  // the value's name in the usage; null: takes none
    // Stores the value into the options; answers why it is refused, or an
    // empty text when it is taken.
    std::string (*apply)(Options& options, const std::string& value);
    const char* help;
};

std::string setFile(std::string& field, const std::string& value) {
    if (value.empty()) return "empty file name";
    field = value;
    return std::string();
}

const OptionRow kOptions[] = {
    {"data", "DIR",
     [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("empty folder name");
         o.dataDir = v;
         return std::string();
     },
     "read the game's content files from DIR"},
    {"fullscreen", nullptr,
     [](Options& o, const std::string&) {
         o.fullscreen = 1;
         return std::string();
     },
     "play full screen (F11 or Alt+Enter switches in play)"},
    {"windowed", nullptr,
     [](Options& o, const std::string&) {
         o.fullscreen = -1;
         return std::string();
     },
     "play in a window"},
    {"mute", nullptr,
     [](Options& o, const std::string&) {
         o.mute = true;
         return std::string();
     },
     "play without sound (M switches in play)"},
    {"volume", "N",
     [](Options& o, const std::string& v) {
         o.volume = wholeNumber(v, 0, kMaxVolume);
         return o.volume < 0 ? "'" + v + "' is not a whole number from 0 to 100" : std::string();
     },
     "sound volume from 0 to 100 (default 100)"},
    {"max-fps", "N",
     [](Options& o, const std::string& v) {
         o.maxFps = wholeNumber(v, 0, kMaxFpsLimit);
         return o.maxFps < 0 ? "'" + v + "' is not a whole number from 0 to 1000" : std::string();
     },
     "draw at most N frames a second; 0 (default): no cap"},
    {"scale", "N",
     [](Options& o, const std::string& v) {
         o.scale = v == "auto" ? kAutoScale : wholeNumber(v, 1, kMaxScale);
         return o.scale < 0 ? "'" + v + "' is not a whole number from 1 to 4, or auto"
                            : std::string();
     },
     "window N times 640x480, 1 to 4, or auto: the largest that fits"},
    {"config", "FILE",
     [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("empty file name");
         o.configFile = v;
         return std::string();
     },
     "read and remember the settings in FILE"},
    {"menu", nullptr,
     [](Options& o, const std::string&) {
         o.menu = true;
         return std::string();
     },
     "start at the title screen: courses, results, options"},
    {"course", "FILE", [](Options& o, const std::string& v) { return setFile(o.course, v); },
     "play the course in map file FILE, or FILE(.map) of the content\n"
     "folder (default: test.map)"},
    {"record", "FILE", [](Options& o, const std::string& v) { return setFile(o.record, v); },
     "write the run to FILE as a replay when the play ends"},
    {"replay", "FILE", [](Options& o, const std::string& v) { return setFile(o.replay, v); },
     "play the replay in FILE back; the arrows do not steer"},
    {"ghost", "FILE", [](Options& o, const std::string& v) { return setFile(o.ghost, v); },
     "fly a ghost craft along the replay in FILE beside the play"},
    {"verify", "FILE", [](Options& o, const std::string& v) { return setFile(o.verify, v); },
     "check the replay in FILE without a window, then exit"},
    {"help", nullptr,
     [](Options& o, const std::string&) {
         o.help = true;
         return std::string();
     },
     "show this help and exit"},
    {"version", nullptr,
     [](Options& o, const std::string&) {
         o.version = true;
         return std::string();
     },
     "show the version and exit"},
};

const OptionRow* findOption(const std::string& name) {
    for (const OptionRow& row : kOptions) {
        if (name == row.name) return &row;
    }
    return nullptr;
}

CommandLine fault(const std::string& what) {
    CommandLine result;
    result.exit = true;
    result.status = 2;
    result.err = std::string(kProgram) + ": " + what + " (try '" + kProgram + " --help')\n";
    return result;
}

std::string optionLabel(const OptionRow& row) {
    std::string label = std::string("--") + row.name;
    if (row.value != nullptr) label += std::string(" ") + row.value;
    return label;
}

// A replay is either played back, checked or recorded, one at a time.
std::string clashOf(const Options& options) {
    const std::pair<const char*, bool> given[] = {{"--record", !options.record.empty()},
                                                  {"--replay", !options.replay.empty()},
                                                  {"--verify", !options.verify.empty()}};
    const char* first = nullptr;
    // The front end chooses its own courses and keeps its own runs.
    if (options.menu) {
        if (!options.course.empty()) return "--menu and --course cannot be combined";
        first = "--menu";
    }
    for (const auto& [name, set] : given) {
        if (!set) continue;
        if (first != nullptr) return std::string(first) + " and " + name + " cannot be combined";
        first = name;
    }
    return std::string();
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const argv[]) {
    CommandLine result;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            return fault("unexpected argument '" + arg + "'");
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const OptionRow* row = arg.compare(0, 2, "--") == 0 ? findOption(name.substr(2)) : nullptr;
        if (row == nullptr) return fault("unknown option '" + name + "'");
        std::string value;
        if (row->value == nullptr) {
            if (equals != std::string::npos) {
                return fault("option '" + name + "' takes no argument");
            }
        } else if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            return fault("option '" + name + "' requires an argument");
        }
        const std::string refusal = row->apply(result.options, value);
        if (!refusal.empty()) return fault("option '" + name + "': " + refusal);
        // Like getopt's GNU programs: help and version act where they stand.
        if (result.options.help || result.options.version) break;
    }
    const std::string clash = clashOf(result.options);
    if (!clash.empty() && !result.options.help && !result.options.version) return fault(clash);
    if (result.options.help) {
        result.exit = true;
        result.out = usageText();
    } else if (result.options.version) {
        result.exit = true;
        result.out = versionText();
    }
    return result;
}

std::string usageText() {
    std::size_t width = 0;
    for (const OptionRow& row : kOptions) width = std::max(width, optionLabel(row).size());
    std::string text = std::string("Usage: ") + kProgram + " [OPTION]...\n" +
                       "Fly a craft down a scrolling canyon; arrows steer, P pauses, "
                       "Escape quits.\n\n";
    for (const OptionRow& row : kOptions) {
        const std::string label = optionLabel(row);
        // A help of two lines goes on under its first.
        std::string help = row.help;
        for (std::size_t at = help.find('\n'); at != std::string::npos;
             at = help.find('\n', at + 1)) {
            help.insert(at + 1, std::string(width + 4, ' '));
        }
        text += "  " + label + std::string(width - label.size() + 2, ' ') + help + "\n";
    }
    text +=
        "\nShipped courses: test.map (the default), meadow.map (easy), gauntlet.map\n"
        "(hard); --course meadow plays meadow.map from the content folder.\n"
        "Without --course, --replay and --verify play the course the replay names,\n"
        "found beside the replay, else in the content folder.\n"
        "\nWithout --data the content comes from $CANYON_RUN_DATA, else the folder\n"
        "installed with the game, else the working directory.\n"
        "Without --config the settings are read from\n"
        "$XDG_CONFIG_HOME/canyon-run/canyon-run.cfg (~/.config/canyon-run/...); the\n"
        "game writes that file only when full screen, mute or the volume change in play,\n"
        "or a setting changes on the --menu options screen. --menu keeps the best run\n"
        "of each course in $XDG_DATA_HOME/canyon-run/ (~/.local/share/canyon-run/).\n";
    return text;
}

std::string versionText() { return std::string(kProgram) + " " + CANYON_RUN_VERSION + "\n"; }
