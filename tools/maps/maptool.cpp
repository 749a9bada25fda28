// maptool: course maps from and to the forms people edit them in (a text layout, Tiled), the
// course checker, and course packs. Each subcommand is one row of kCommands and one short cmd_*
// function;
// --help is made from that table. Installed with the game as canyon-run-maptool.
//
// Every message names the file it is about: a fault of a file being read or written comes as a
// FileError that names it already, any other fault is put on the file the command was reading.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "CourseCells.h"
#include "CourseCheck.h"
#include "CourseGenerator.h"
#include "PackReader.h"
#include "PackWriter.h"
#include "Replay.h"
#include "Verify.h"
#include "WholeNumber.h"
#include "map_file.h"
#include "map_layout.h"
#include "tmx_file.h"

#ifndef CANYON_RUN_VERSION
#error "the build defines CANYON_RUN_VERSION"
#endif

namespace {

using Arguments = std::vector<std::string>;

constexpr int kFailure = 1;
constexpr int kUsageError = 2;

// How messages and the usage name the program: as it was started (maptool in the build,
// canyon-run-maptool installed), without its folder.
std::string program = "maptool";

// Thrown by a subcommand whose arguments do not fit its usage line; `why`, when given, is said
// on the same line.
struct UsageError {
    std::string why;
};

void say(const std::string& line) { std::cerr << program << ": " << line << "\n"; }

void warn(const std::string& path, const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings) say(path + ": warning: " + warning);
}

// Runs `read` on the file at `path`; a fault that does not name its file names that one.
template <class Read>
auto reading(const std::string& path, Read read) -> decltype(read()) {
    try {
        return read();
    } catch (const content::FileError&) {
        throw;
    } catch (const content::MapError& error) {
        throw content::FileError(path, error.what());
    }
}

// The positional arguments and the values of the options a command takes ("--name VALUE" or
// "--name=VALUE", anywhere among them; "--" ends the options).
struct Split {
    Arguments files;
    std::vector<std::pair<std::string, std::string>> values;  // in the order given

    std::string value(const std::string& name) const {
        std::string last;
        for (const auto& [option, value] : values) {
            if (option == name) last = value;
        }
        return last;
    }
};

Split split(const Arguments& args, const std::vector<std::string>& options) {
    Split result;
    bool ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (ended || arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            result.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            ended = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        if (std::find(options.begin(), options.end(), name) == options.end()) throw UsageError();
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        }
        if (value.empty()) throw UsageError();
        result.values.emplace_back(name, value);
    }
    return result;
}

std::string read_text(const std::string& path) {
    const std::vector<std::uint8_t> bytes = content::read_bytes(path, 1u << 20);
    return std::string(bytes.begin(), bytes.end());
}

void write_map(const std::string& path, const content::MapData& map, const std::string& from) {
    const std::vector<std::uint8_t> bytes = reading(from, [&] { return content::encode_map(map); });
    content::write_bytes(path, bytes);
}

int cmd_build(const Arguments& args) {
    if (args.size() != 2) throw UsageError();
    const content::MapData map =
        reading(args[0], [&] { return content::parse_layout(read_text(args[0])); });
    write_map(args[1], map, args[0]);
    return 0;
}

int cmd_print(const Arguments& args) {
    if (args.size() != 1) throw UsageError();
    std::cout << content::print_layout(content::read_map_file(args[0]));
    return 0;
}

int cmd_import_tmx(const Arguments& args) {
    const Split given = split(args, {"--layer", "--sheet"});
    if (given.files.size() != 2) throw UsageError();
    content::TmxOptions options;
    options.layer = given.value("--layer");
    options.sheet = given.value("--sheet");
    const std::string& tmx = given.files[0];
    const content::TmxImport result = reading(tmx, [&] { return content::read_tmx(tmx, options); });
    warn(tmx, result.warnings);
    write_map(given.files[1], result.map, tmx);
    return 0;
}

int cmd_export_tmx(const Arguments& args) {
    if (args.size() != 2) throw UsageError();
    const content::MapData map = content::read_map_file(args[0]);
    reading(args[0], [&] {
        content::export_tmx(map, args[0], args[1]);
        return 0;
    });
    return 0;
}

// The checker's best run as a replay, for --replay and --verify.
void write_plan(const std::string& path, const std::string& course_path,
                const rules::CourseCells& course, const check::Result& result) {
    const replay::Replay plan =
        replay::runOn(course.contentHash(), course_path, result.plan, result.end);
    std::string error;
    if (!replay::writeFile(path, plan, &error)) throw content::MapError(error);
}

// Where the rules let the course be played, and what of it the window never shows.
void report_lane(const std::string& path, int columns, int rows) {
    const check::Lane lane = check::laneOf(rows);
    const int last_row = std::min(lane.lastRow, rows - 1);
    std::cout << "lane: columns " << lane.firstColumn << "-" << lane.lastColumn;
    if (last_row >= lane.firstRow) {
        std::cout << ", rows " << lane.firstRow << "-" << last_row << " of " << rows;
    } else {
        std::cout << ", no rows of " << rows;
    }
    std::cout << " (the play is won when the last row reaches the window's bottom)\n";
    const int shown = lane.columnsShown;
    if (columns == shown) return;
    std::string what = "columns " + std::to_string(shown) + "-" + std::to_string(columns - 1) +
                       " never show and the craft never reaches them";
    if (columns < shown) {
        what = columns == 0
                   ? "the window shows no course at all"
                   : "the window shows nothing right of column " + std::to_string(columns - 1);
        if (columns <= lane.lastColumn) {
            what += ", and the craft flies over columns " +
                    std::to_string(std::max(columns, lane.firstColumn)) + "-" +
                    std::to_string(lane.lastColumn) + " where nothing is solid";
        }
    }
    say(path + ": warning: the course is " + std::to_string(columns) + " cells wide, not " +
        std::to_string(shown) + ": " + what);
}

// Like grep: 0 finishable, 1 not, 2 trouble (the course or the plan file).
int cmd_check(const Arguments& args) {
    const Split given = split(args, {"--plan"});
    if (given.files.size() != 1) throw UsageError();
    const std::string& path = given.files[0];
    const content::MapData map = content::read_map_file(path);
    rules::CourseCells course;
    course.set(map.width, map.height, map.cells);
    const check::Result result = check::checkCourse(course);
    std::cout << check::report(result);
    report_lane(path, map.width, map.height);
    const std::string plan = given.value("--plan");
    if (!plan.empty()) write_plan(plan, path, course, result);
    return result.finishable ? 0 : kFailure;
}

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A pack is written only when everything in it would open in the game.
int cmd_pack(const Arguments& args) {
    const Split given = split(args, {"--replay", "--title", "--author"});
    if (given.files.size() != 2) throw UsageError();
    const std::string& out = given.files[1];
    if (!ends_with(out, packs::kPackExtension)) {
        say(out + ": a course pack's name ends in " + packs::kPackExtension);
        return kUsageError;
    }
    packs::PackSource source;
    source.coursePath = given.files[0];
    source.runPath = given.value("--replay");
    source.title = given.value("--title");
    source.author = given.value("--author");
    std::string error;
    if (!packs::writePack(source, out, &error)) throw content::MapError(error);
    return 0;
}

// What the game will make of a pack, checked as the game checks it.
int cmd_inspect(const Arguments& args) {
    if (args.size() != 1) throw UsageError();
    packs::Pack pack;
    std::string error;
    if (!packs::readPack(args[0], pack, &error)) throw content::MapError(error);
    for (const std::string& note : pack.notes) say(note);
    rules::CourseCells course;
    course.read(pack.course);
    std::cout << "title: " << pack.about.title << "\n"
              << "author: " << (pack.about.author.empty() ? "(not said)" : pack.about.author)
              << "\n"
              << "par: " << pack.about.par << "\n"
              << "hash: " << rules::hashText(pack.about.hash) << "\n"
              << "course: " << course.getWidthCells() << " x " << course.getRows()
              << " cells, tile sheet " << pack.sheetName
              << (pack.sheet.empty()
                      ? " (the game's own)"
                      : " (in the pack, " + std::to_string(pack.sheet.size()) + " bytes)")
              << "\n"
              << "maker's run: " << (pack.hasRun ? describe(pack.run.end) : "none") << "\n";
    return 0;
}

// One new course from a seed, proven by the checker; the same arguments give the same bytes.
int cmd_generate(const Arguments& args) {
    const Split given = split(args, {"--seed", "--difficulty", "--rows"});
    if (given.files.size() != 1) throw UsageError();
    generate::Request request;
    if (given.value("--seed").empty()) throw UsageError{"--seed N is needed"};
    if (!parseWholeNumber(given.value("--seed"), UINT64_MAX, request.seed)) {
        throw UsageError{"--seed takes a whole number"};
    }
    const std::string difficulty = given.value("--difficulty");
    if (!difficulty.empty() && !generate::parseDifficulty(difficulty, request.difficulty)) {
        throw UsageError{"--difficulty is easy, normal or hard"};
    }
    const std::string rows = given.value("--rows");
    if (!rows.empty() &&
        !parseWholeNumber(rows, generate::kMinRows, generate::kMaxRows, request.rows)) {
        throw UsageError{"--rows takes " + std::to_string(generate::kMinRows) + " to " +
                         std::to_string(generate::kMaxRows)};
    }
    const std::string file = generate::courseFile(generate::generateCourse(request));
    content::write_bytes(given.files[0], std::vector<std::uint8_t>(file.begin(), file.end()));
    return 0;
}

struct Command {
    const char* name;
    const char* arguments;  // as the usage line shows them
    const char* summary;    // one line of --help
    int (*run)(const Arguments&);
    int failure;  // the status when a file is refused or cannot be written
};

const Command kCommands[] = {
    {"build", "LAYOUT.txt OUT.map", "build a map file from a text layout", cmd_build, kFailure},
    {"print", "IN.map", "print a map file as a text layout", cmd_print, kFailure},
    {"import-tmx", "IN.tmx OUT.map [--layer NAME] [--sheet NAME]",
     "make a map file of a Tiled map (the tile layer NAME; the sheet name NAME)", cmd_import_tmx,
     kFailure},
    {"export-tmx", "IN.map OUT.tmx", "write a map file as a Tiled map and a .tsx beside it",
     cmd_export_tmx, kFailure},
    {"check", "COURSE.map [--plan OUT.replay]",
     "find how few crashes the course can be finished with; its best run to OUT.replay", cmd_check,
     kUsageError},
    {"pack", "COURSE.map [--replay FILE] [--title T] [--author A] OUT.canyon",
     "make a course pack to share: the course, its own tile sheet, the run in FILE", cmd_pack,
     kFailure},
    {"inspect", "IN.canyon", "check a course pack as the game opens it and say what it holds",
     cmd_inspect, kFailure},
    {"generate", "--seed N [--difficulty easy|normal|hard] [--rows R] OUT.map",
     "make a new course from a seed, finishable with a par that fits the difficulty", cmd_generate,
     kFailure},
};

std::string usage_line(const Command& command) {
    return program + " " + command.name + " " + command.arguments;
}

int help() {
    std::cout << "Usage: " << program << " COMMAND ARGUMENT...\n"
              << "Make and check Canyon Run courses: map files from and to text layouts and\n"
              << "Tiled maps, the course checker, the course generator, and course packs to\n"
              << "share.\n\nCommands:\n";
    for (const Command& command : kCommands) {
        std::cout << "  " << command.name << " " << command.arguments << "\n      "
                  << command.summary << "\n";
    }
    std::cout << "\nOptions:\n"
              << "  --help     show this help and exit (COMMAND --help: that command's usage)\n"
              << "  --version  show the version and exit\n\n"
              << "Exit status: 0 done; 1 a file refused, or check: not finishable;\n"
              << "2 a usage error, or check: the course or the plan could not be read or\n"
              << "written. Outputs are written whole or not at all.\n";
    return 0;
}

int version() {
    std::cout << program << " (canyon-run) " << CANYON_RUN_VERSION << "\n";
    return 0;
}

int usage(const Command* command, const std::string& why = std::string()) {
    if (command != nullptr) {
        std::cerr << "usage: " << usage_line(*command) << (why.empty() ? "" : " (" + why + ")")
                  << "\n";
    } else {
        std::cerr << "usage: " << program << " COMMAND ARGUMENT... (" << program
                  << " --help lists the commands)\n";
    }
    return kUsageError;
}

const Command* find_command(const std::string& name) {
    for (const Command& command : kCommands) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 0 && argv[0] != nullptr && argv[0][0] != '\0') {
        const std::string invoked = argv[0];
        program = invoked.substr(invoked.find_last_of('/') + 1);
    }
    const Arguments args(argv + std::min(argc, 2), argv + argc);
    const std::string name = argc > 1 ? argv[1] : "";
    if (name == "--help") return help();
    if (name == "--version") return version();
    const Command* command = find_command(name);
    if (command == nullptr) {
        if (!name.empty()) say("unknown command '" + name + "'");
        return usage(nullptr);
    }
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        std::cout << "usage: " << usage_line(*command) << "\n  " << command->summary << "\n";
        return 0;
    }
    try {
        return command->run(args);
    } catch (const UsageError& error) {
        return usage(command, error.why);
    } catch (const content::MapError& error) {
        say(error.what());
        return command->failure;
    }
}
