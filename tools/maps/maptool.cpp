// maptool: course maps from and to the forms people edit them in (a text layout, Tiled), and
// the course checker. Each subcommand is one row of kCommands and one short cmd_* function.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "CourseCells.h"
#include "CourseCheck.h"
#include "Replay.h"
#include "Verify.h"
#include "map_file.h"
#include "map_layout.h"
#include "tmx_file.h"

namespace {

using Arguments = std::vector<std::string>;

constexpr int kFailure = 1;
constexpr int kUsageError = 2;

// Thrown by a subcommand whose arguments do not fit its usage line.
struct UsageError {};

std::string read_text(const std::string& path) {
    const std::vector<std::uint8_t> bytes = content::read_bytes(path, 1u << 20);
    return std::string(bytes.begin(), bytes.end());
}

void write_map(const std::string& path, const content::MapData& map) {
    content::write_bytes(path, content::encode_map(map));
}

int cmd_build(const Arguments& args) {
    if (args.size() != 2) throw UsageError();
    write_map(args[1], content::parse_layout(read_text(args[0])));
    return 0;
}

int cmd_print(const Arguments& args) {
    if (args.size() != 1) throw UsageError();
    std::cout << content::print_layout(content::decode_map(content::read_bytes(args[0])));
    return 0;
}

content::TmxOptions tmx_options(const Arguments& args) {
    content::TmxOptions options;
    for (std::size_t i = 2; i < args.size(); i += 2) {
        if (i + 1 >= args.size() || args[i + 1].empty()) throw UsageError();
        if (args[i] == "--layer") {
            options.layer = args[i + 1];
        } else if (args[i] == "--sheet") {
            options.sheet = args[i + 1];
        } else {
            throw UsageError();
        }
    }
    return options;
}

int cmd_import_tmx(const Arguments& args) {
    if (args.size() < 2) throw UsageError();
    const content::TmxImport result = content::read_tmx(args[0], tmx_options(args));
    for (const std::string& warning : result.warnings) {
        std::cerr << "maptool: " << args[0] << ": warning: " << warning << "\n";
    }
    write_map(args[1], result.map);
    return 0;
}

int cmd_export_tmx(const Arguments& args) {
    if (args.size() != 2) throw UsageError();
    content::export_tmx(args[0], args[1]);
    return 0;
}

// The checker's best run as a replay, for --replay and --verify.
bool write_plan(const std::string& path, const std::string& course_path,
                const rules::CourseCells& course, const check::Result& result) {
    replay::Replay plan;
    plan.courseHash = course.contentHash();
    plan.courseName = courseFileName(course_path);
    plan.ticks = result.plan;
    plan.end = result.end;
    std::string error;
    if (replay::writeFile(path, plan, &error)) return true;
    std::cerr << "maptool: " << error << "\n";
    return false;
}

// Like grep: 0 finishable, 1 not, 2 trouble (the course or the plan file).
int cmd_check(const Arguments& args) {
    if (args.size() != 1 && (args.size() != 3 || args[1] != "--plan")) throw UsageError();
    rules::CourseCells course;
    std::string error;
    if (!course.load(args[0], &error)) {
        std::cerr << "maptool: " << error << "\n";
        return kUsageError;
    }
    if (course.getMissingCells() > 0) {
        std::cerr << "maptool: " << args[0] << ": warning: the file ends " << course.getMissingCells()
                  << " cells early; the game reads them as 0\n";
    }
    const check::Result result = check::checkCourse(course);
    std::cout << check::report(result);
    if (args.size() == 3 && !write_plan(args[2], args[0], course, result)) return kUsageError;
    return result.finishable ? 0 : kFailure;
}

struct Command {
    const char* name;
    const char* arguments;  // as the usage line shows them
    int (*run)(const Arguments&);
};

const Command kCommands[] = {
    {"build", "LAYOUT.txt OUT.map", cmd_build},
    {"print", "IN.map", cmd_print},
    {"import-tmx", "IN.tmx OUT.map [--layer NAME] [--sheet NAME]", cmd_import_tmx},
    {"export-tmx", "IN.map OUT.tmx", cmd_export_tmx},
    {"check", "COURSE.map [--plan OUT.replay]", cmd_check},
};

int help() {
    std::cout << "usage:\n";
    for (const Command& command : kCommands) {
        std::cout << "  maptool " << command.name << " " << command.arguments << "\n";
    }
    return 0;
}

int usage(const Command* command) {
    if (command != nullptr) {
        std::cerr << "usage: maptool " << command->name << " " << command->arguments << "\n";
    } else {
        std::cerr << "usage: maptool COMMAND ARGUMENTS... (maptool --help lists the commands)\n";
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
    const Arguments args(argv + std::min(argc, 2), argv + argc);
    const std::string name = argc > 1 ? argv[1] : "";
    if (name == "--help") return help();
    const Command* command = find_command(name);
    if (command == nullptr) return usage(nullptr);
    try {
        return command->run(args);
    } catch (const UsageError&) {
        return usage(command);
    } catch (const content::MapError& error) {
        std::cerr << "maptool: " << (args.empty() ? "" : args[0]) << ": " << error.what() << "\n";
        return kFailure;
    }
}
