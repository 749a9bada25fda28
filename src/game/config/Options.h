// The command line, read whole before anything starts: main turns every
// argument into one Options value and hands it on, or stops right there with
// the help, the version or a usage fault.
//
// GNU conventions: long options only, "--name VALUE" or "--name=VALUE", the
// last of a repeated option wins, "--" ends the options. Every option is one
// row of the table in Options.cpp (name, value, what it sets, help line); the
// usage text is generated from that table, so a new option is one row there
// and one field here, and an option that stands in for a setting for one
// play (--mute, --volume, ...) one line in withOptions too.
//
// --menu takes one file after the options: a course (FILE.map) to open the
// front end with, as a file manager's "Open with" passes it.
#ifndef OPTIONS_H
#define OPTIONS_H

#include <string>

#include "Settings.h"

struct Options {
    std::string dataDir;     // --data: the content folder; empty: look it up
    std::string course;      // --course: the map file to play; empty: test.map in the data folder
    std::string record;      // --record: where the run is written as a replay; empty: nowhere
    std::string replay;      // --replay: the replay to play back; empty: the keys steer
    std::string verify;      // --verify: the replay to check without a window; empty: play
    bool help = false;       // --help seen: print the usage, nothing else
    bool version = false;    // --version seen: print the version, nothing else
    int fullscreen = 0;      // --fullscreen 1, --windowed -1; 0: as the settings say
    bool mute = false;       // --mute: no sound for this play
    int volume = -1;         // --volume: 0..100; -1: as the settings say
    int maxFps = -1;         // --max-fps: frames a second, 0..1000, 0 no cap; -1: settings
    std::string configFile;  // --config: the settings file; empty: the user's
    int scale = -1;          // --scale: 1..4, or 0 for auto; -1: as the settings say
    std::string ghost;       // --ghost: the replay a ghost craft flies; empty: no ghost
    bool menu = false;       // --menu: the front end (title, courses, results, options)
    std::string open;        // --menu FILE: the course the front end opens with; empty: none
    std::string edit;        // --edit: the map file to edit; empty: no editor
};

// What main does with the command line: run with the options, or exit at
// once with the status after printing the texts.
struct CommandLine {
    Options options;
    bool exit = false;  // true: print out and err, then end with status
    int status = 0;     // 0 after --help or --version; 2 after a usage fault
    std::string out;    // for stdout: the usage or the version, else empty
    std::string err;    // for stderr: one line naming the fault, else empty
};

// argv[0] is the program's own name and is not read; argv[1..argc-1] are.
CommandLine parseCommandLine(int argc, const char* const argv[]);

// The settings for this play: the command line's choices over the file's;
// the file keeps its own.
Settings withOptions(Settings settings, const Options& options);

std::string usageText();    // ends with a newline; lines under 80 columns
std::string versionText();  // "canyon-run VERSION" and a newline

#endif
