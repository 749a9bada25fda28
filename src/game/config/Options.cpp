/*
 * Turns the command line into options, or into a text and an exit status, and builds the help
 * text. The table kOptions drives both: parseCommandLine finds an argument's row and lets its
 * apply function store or refuse the value, and usageText prints the same rows. Once the arguments
 * are read, clashOf refuses combinations that make no sense together. A refusal at any stage goes
 * through fault, which ends with status 2. withOptions later lays the options that were given over
 * the player's settings.
 */
#include "Options.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Program.h"
#include "Settings.h"
#include "WholeNumber.h"

#ifndef CANYON_RUN_VERSION
#error "the build defines CANYON_RUN_VERSION"
#endif

namespace {

// "from LOW to HIGH", as the help and the faults both say a range.
std::string range(int low, int high) {
    return "from " + std::to_string(low) + " to " + std::to_string(high);
}

// A whole number within [low, high] into field, or why it is refused.
std::string setNumber(int& field, const std::string& value, int low, int high) {
    // The same bounds go to the parser and into the message, so the range a player is told is the
    // one that was applied.
    if (parseWholeNumber(value, low, high, field)) return std::string();
    return "'" + value + "' is not a whole number " + range(low, high);
}

// One command line option: how it is spelled, whether it takes a value, how it is stored and what
// the help says. A null value name is what makes the parser refuse "--name=x".
struct OptionRow {
    const char* name;   // without the leading "--"
    const char* value;  // the value's name in the usage; null: takes none
    // Stores the value into the options; answers why it is refused, or an
    // empty text when it is taken.
    std::string (*apply)(Options& options, const std::string& value);
    std::string help;
};

std::string setFile(std::string& field, const std::string& value) {
    // Empty is refused because clashOf reads an empty field as an option that was not given.
    if (value.empty()) return "empty file name";
    field = value;
    return std::string();
}

// The order of the rows is the order of the help. The lambdas capture nothing, which lets them
// convert to the plain function pointer in OptionRow; whatever they change has to be reached
// through the Options argument.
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
         // 1 asks for full screen and -1 for a window, while withOptions takes 0 as neither asked
         // for. Both options write this one field, so the later one on the command line wins.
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
     [](Options& o, const std::string& v) { return setNumber(o.volume, v, 0, kMaxVolume); },
     "sound volume " + range(0, kMaxVolume) + " (default " + std::to_string(kMaxVolume) + ")"},
    {"max-fps", "N",
     [](Options& o, const std::string& v) { return setNumber(o.maxFps, v, 0, kMaxFpsLimit); },
     "cap frames a second at N, " + range(0, kMaxFpsLimit) + " (default 0: none)"},
    {"scale", "N",
     [](Options& o, const std::string& v) {
         // The word is tested before the number, as setNumber would refuse it.
         if (v == "auto") {
             o.scale = kAutoScale;
             return std::string();
         }
         // A refusal gets the extra choice added at its end, as in "'x' is not a whole number from
         // 1 to ..., or auto"; an empty text means the number was taken and must stay empty.
         const std::string fault = setNumber(o.scale, v, 1, kMaxScale);
         return fault.empty() ? fault : fault + ", or auto";
     },
     "window N times 640x480, " + range(1, kMaxScale) + ", or auto (what fits)"},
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
    {"edit", "FILE", [](Options& o, const std::string& v) { return setFile(o.edit, v); },
     "edit the course in map file FILE (new when there is none)"},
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

// Looks for the exact name, without its dashes, so a shortened form such as "vol" finds nothing.
// The pointer returned is into the static table and stays valid.
const OptionRow* findOption(const std::string& name) {
    for (const OptionRow& row : kOptions) {
        if (name == row.name) return &row;
    }
    return nullptr;
}

CommandLine fault(const std::string& what) {
    // Starts from a fresh result, so options stored before the fault are not handed on.
    CommandLine result;
    result.exit = true;
    result.status = 2;
    result.err = programMessage(what + " (try '" + kProgram + " --help')") + "\n";
    return result;
}

// usageText calls this once to measure the column and again to print, so both passes see the same
// label.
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
    // Holds the name of the mode already seen; the next one found clashes with it. With --record
    // and --verify given, the loop stores "--record", passes over --replay as unset, and answers
    // "--record and --verify cannot be combined".
    const char* first = nullptr;
    // The editor has its course, and plays it only to test it.
    if (!options.edit.empty()) {
        // Testing this pair first means that the --menu block below never overwrites a stored
        // "--edit".
        if (options.menu) return "--edit and --menu cannot be combined";
        if (!options.course.empty()) return "--edit and --course cannot be combined";
        if (!options.ghost.empty()) return "--edit and --ghost cannot be combined";
        first = "--edit";
    }
    // The front end chooses its own courses and keeps its own runs.
    if (options.menu) {
        if (!options.course.empty()) return "--menu and --course cannot be combined";
        if (!options.ghost.empty()) return "--menu and --ghost cannot be combined";
        // From here on a recording, a replay or a check counts as a second mode, so the loop
        // refuses each of them beside --menu.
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
    std::vector<std::string> files;
    // Starts at 1 because argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A lone "-" and an empty argument count as files. The size test also has to come before
        // arg[0] is looked at. After "--", even "-x.map" is a file.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        // Without an equals sign find gives npos, and substr then takes the whole argument.
        // "--volume=5" gives the name "--volume".
        const std::string name = arg.substr(0, equals);
        // Only a double dash is looked up; "-x" leaves a null row and is reported as an unknown
        // option.
        const OptionRow* row = arg.compare(0, 2, "--") == 0 ? findOption(name.substr(2)) : nullptr;
        if (row == nullptr) return fault("unknown option '" + name + "'");
        std::string value;
        if (row->value == nullptr) {
            if (equals != std::string::npos) {
                return fault("option '" + name + "' takes no argument");
            }
        } else if (equals != std::string::npos) {
            // Only the first equals sign divides: "--data=a=b" gives "a=b". "--data=" gives an
            // empty value, which the row's apply function refuses.
            value = arg.substr(equals + 1);
        } else if (i + 1 < argc) {
            // The next argument is taken whatever it looks like, so "--course --menu" names a
            // course called "--menu". Advancing i keeps it from being read again as an option.
            value = argv[++i];
        } else {
            return fault("option '" + name + "' requires an argument");
        }
        // An option given twice is applied twice, and the later value stays.
        const std::string refusal = row->apply(result.options, value);
        if (!refusal.empty()) return fault("option '" + name + "': " + refusal);
        // Like getopt's GNU programs: help and version act where they stand.
        if (result.options.help || result.options.version) break;
    }
    // Help and version win over stray files and over clashes among the options before them; an
    // unknown option or a bad value that came earlier has already returned a fault.
    const bool exits = result.options.help || result.options.version;
    if (!exits && !files.empty()) {
        // Only the front end opens a file given so, and only one.
        if (!result.options.menu) return fault("unexpected argument '" + files[0] + "'");
        // The second file is the one named in the fault, since the first would have been accepted
        // alone.
        if (files.size() > 1) return fault("unexpected argument '" + files[1] + "'");
        if (files[0].empty()) return fault("--menu: empty file name");
        result.options.open = files[0];
    }
    const std::string clash = clashOf(result.options);
    if (!clash.empty() && !exits) return fault(clash);
    // The loop stops at the first of the two options, so at most one of these flags is set.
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
    // The longest label sets the width of the column, so a new row with a longer name moves all
    // the help texts along with it.
    for (const OptionRow& row : kOptions) width = std::max(width, optionLabel(row).size());
    std::string text = std::string("Usage: ") + kProgram + " [OPTION]...\n" + "  or:  " + kProgram +
                       " --menu [OPTION]... [FILE.map | NAME.canyon]\n" +
                       "Fly a craft down a scrolling canyon; arrows steer, P pauses, "
                       "Escape quits.\n\n";
    for (const OptionRow& row : kOptions) {
        const std::string label = optionLabel(row);
        // A help of two lines goes on under its first.
        std::string help = row.help;
        for (std::size_t at = help.find('\n'); at != std::string::npos;
             at = help.find('\n', at + 1)) {
            // The indent is the two spaces before the label, the column width and the two spaces
            // after it, hence width + 4. The insertion holds no line break, so the search from at
            // + 1 finds the next real one.
            help.insert(at + 1, std::string(width + 4, ' '));
        }
        // width is at least the label's size, so the unsigned subtraction cannot wrap and the
        // longest label still has two spaces after it.
        text += "  " + label + std::string(width - label.size() + 2, ' ') + help + "\n";
    }
    // This part is written out by hand and does not follow the table or the code that looks for
    // folders; a change to the defaults or the search order has to be repeated here.
    text +=
        "\nShipped courses: test.map (the default), meadow.map (easy), gauntlet.map\n"
        "and rockslide.map (hard), icefall.map (expert); --course meadow plays\n"
        "meadow.map from the content folder.\n"
        "Without --course, --replay and --verify play the course the replay names,\n"
        "found beside the replay, else in the content folder.\n"
        "\nWithout --data the content comes from $CANYON_RUN_DATA, else the working\n"
        "directory when it holds any of the game's content files, else the folder\n"
        "installed with the game (or the source tree's data/ for a built game), else\n"
        "the working directory.\n"
        "Without --config the settings are read from\n"
        "$XDG_CONFIG_HOME/canyon-run/canyon-run.cfg (~/.config/canyon-run/...); the\n"
        "game writes that file only when full screen, mute or the volume change in play,\n"
        "or a setting changes on the --menu options screen. It pauses by itself when\n"
        "the window loses the focus only when that file says pause_on_focus_loss = yes.\n"
        "--menu keeps the best run of each course in $XDG_DATA_HOME/canyon-run/\n"
        "(~/.local/share/canyon-run/); --menu FILE.map opens it with that course chosen,\n"
        "--menu NAME.canyon the course pack's course, laid into the player's courses.\n";
    return text;
}

// Works on a copy, so the caller's settings keep their values and only the returned ones carry the
// options. A negative number means the option was not given, because 0 is a real choice for the
// volume and the frame cap. Mute can only be switched on here: without --mute the stored setting
// stands.
Settings withOptions(Settings settings, const Options& options) {
    if (options.fullscreen != 0) settings.fullscreen = options.fullscreen > 0;
    if (options.mute) settings.mute = true;
    if (options.volume >= 0) settings.volume = options.volume;
    if (options.maxFps >= 0) settings.maxFps = options.maxFps;
    if (options.scale >= 0) settings.scale = options.scale;
    return settings;
}

std::string versionText() { return std::string(kProgram) + " " + CANYON_RUN_VERSION + "\n"; }
