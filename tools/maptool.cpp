// maptool: turns a hand-edited course layout into a map file and back, and
// checks that a course can be finished.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "CourseCells.h"
#include "CourseCheck.h"
#include "Replay.h"
#include "Verify.h"
#include "map_file.h"
#include "map_layout.h"

namespace {

constexpr int kUsageError = 2;

using Args = std::vector<std::string>;  // the subcommand's own arguments

// Binary mode hands the parser the file's line endings as they are. An empty file gives an empty
// string.
std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw content::MapError("cannot open " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int build(const Args& args) {
    // Parsing and encoding both finish before write_bytes is called, so a MapError from either
    // leaves the output path untouched.
    const content::MapData map = content::parse_layout(read_text(args[0]));
    content::write_bytes(args[1], content::encode_map(map));
    return 0;
}

int print(const Args& args) {
    std::cout << content::print_layout(content::decode_map(content::read_bytes(args[0])));
    return 0;
}

// Like grep: 0 finishable, 1 not, 2 trouble (the course or the plan file).
int check(const Args& args) {
    const std::string& path = args[0];
    rules::CourseCells course;
    std::string error;
    if (!course.load(path, &error)) {
        std::cerr << "maptool: " << error << "\n";
        return 2;
    }
    // A short file only earns a warning: the check goes on with the missing cells as 0, as the
    // game would.
    if (course.getMissingCells() > 0) {
        std::cerr << "maptool: " << path << ": warning: the file ends " << course.getMissingCells()
                  << " cells early; the game reads them as 0\n";
    }
    const check::Result result = check::checkCourse(course);
    std::cout << check::report(result);
    // Command::fits lets through one argument or three, so three means that args[1] is --plan and
    // args[2] is the output path. The plan is written whether or not the course is finishable; a
    // failed write returns 2 even though the report is already printed.
    if (args.size() == 3) {
        replay::Replay plan;
        plan.courseHash = course.contentHash();
        plan.courseName = courseFileName(path);
        plan.ticks = result.plan;
        plan.end = result.end;
        if (!replay::writeFile(args[2], plan, &error)) {
            std::cerr << "maptool: " << error << "\n";
            return 2;
        }
    }
    return result.finishable ? 0 : 1;
}

struct Command {
    const char* name;
    const char* arguments;  // for the usage text
    int (*run)(const Args& args);
    // Accepts the argument list's shape; the command itself checks the rest.
    bool (*fits)(const Args& args);
};

// run() and usage() both walk this table, so a new row is enough to add a subcommand. Each fits
// must guarantee every index its command reads, since the commands use args[0] to args[2]
// unchecked.
const Command kCommands[] = {
    {"build", "LAYOUT.txt OUT.map", build, [](const Args& a) { return a.size() == 2; }},
    {"print", "IN.map", print, [](const Args& a) { return a.size() == 1; }},
    {"check", "COURSE.map [--plan OUT.replay]", check,
     [](const Args& a) { return a.size() == 1 || (a.size() == 3 && a[1] == "--plan"); }},
};

int usage() {
    const char* lead = "usage: ";
    for (const Command& command : kCommands) {
        std::cerr << lead << "maptool " << command.name << " " << command.arguments << "\n";
        lead = "       ";
    }
    return kUsageError;
}

int run(int argc, char** argv) {
    const std::string name = argc > 1 ? argv[1] : "";
    // With no subcommand the range starts at argv + argc and is empty, where argv + 2 would lie
    // past its end. For "maptool build a.txt b.map", argc is 4 and args holds the two file names.
    const Args args(argv + (argc > 1 ? 2 : argc), argv + argc);
    for (const Command& command : kCommands) {
        // A known name with the wrong arguments falls through to the usage text.
        if (name == command.name && command.fits(args)) return command.run(args);
    }
    return usage();
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const content::MapError& error) {
        std::cerr << "maptool: " << (argc > 2 ? argv[2] : "") << ": " << error.what() << "\n";
        return 1;
    }
}
