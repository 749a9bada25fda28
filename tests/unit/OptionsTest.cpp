// The command line as main sees it: argument vectors in, the options or the
// exit (status, stdout, stderr) out. Nothing here needs a display.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Options.h"
#include "Settings.h"

namespace {

// Arguments go through parseCommandLine, and the CommandLine it returns is checked whole. Either
// the game is to run, with exit false, the options filled and both texts empty, or the run ends
// with a status and text for one of the two streams. Tables of cases hold the arguments and what
// should come of them, and expectFaults shares the checks for the failing ones. The program's name
// is put in front because parsing starts after argv[0]. No null pointer follows the last argument,
// so the parser has to go by the count.
CommandLine parse(std::vector<const char*> args) {
    args.insert(args.begin(), "canyon-run");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

// An empty dataDir means that no folder was given.
struct RunCase {
    std::vector<const char*> args;
    std::string dataDir;
};

TEST(OptionsTest, ArgumentsThatRunTheGameFillTheOptions) {
    // Only the first equals sign separates name from value, so "--data=a=b" gives "a=b". When an
    // option is repeated the last one counts, and a bare "--" with nothing after it is no fault.
    const RunCase cases[] = {
        {{}, ""},
        {{"--data", "/srv/run"}, "/srv/run"},
        {{"--data=/srv/run"}, "/srv/run"},
        {{"--data=a=b"}, "a=b"},
        {{"--data", "--help"}, "--help"},  // a value is taken as it stands
        {{"--data", "a", "--data=b"}, "b"},
        {{"--data", "x", "--"}, "x"},
    };
    for (const RunCase& c : cases) {
        // The loop runs many cases through the same lines, so the arguments are printed with a
        // failure to tell which case it was.
        const std::string shown = ::testing::PrintToString(c.args);
        const CommandLine line = parse(c.args);
        EXPECT_FALSE(line.exit) << shown;
        EXPECT_EQ(line.options.dataDir, c.dataDir) << shown;
        // A run that goes ahead must print nothing on either stream.
        EXPECT_EQ(line.out, "") << shown;
        EXPECT_EQ(line.err, "") << shown;
    }
}

struct FaultCase {
    std::vector<const char*> args;
    std::string err;  // the line without the pointer to --help
};

// Each case ends the run at once: its one line on stderr, nothing on
// stdout, status 2.
void expectFaults(const std::vector<FaultCase>& cases) {
    // The ending is the same for each fault, so the tables leave it out. The comparison is exact,
    // down to the newline, so a change in the wording has to be made here too.
    const std::string tail = " (try 'canyon-run --help')\n";
    for (const FaultCase& c : cases) {
        const std::string shown = ::testing::PrintToString(c.args);
        const CommandLine line = parse(c.args);
        EXPECT_TRUE(line.exit) << shown;
        EXPECT_EQ(line.status, 2) << shown;
        EXPECT_EQ(line.err, c.err + tail) << shown;
        EXPECT_EQ(line.out, "") << shown;
    }
}

TEST(OptionsTest, UsageFaultsEndWithOneLineAndStatusTwo) {
    // An unknown option is named without its value, so "--bogus=1" is reported as '--bogus', and a
    // shortened name such as "--dat" is not taken for "--data". A lone "-" and an empty string
    // count as arguments, as does "--help" after "--". Numbers are tried just outside their range,
    // 101 for a limit of 100, and with a letter behind a digit, as in "6O". The word auto must be
    // in lower case.
    expectFaults({
        {{"--bogus"}, "canyon-run: unknown option '--bogus'"},
        {{"--bogus=1"}, "canyon-run: unknown option '--bogus'"},
        {{"--dat", "x"}, "canyon-run: unknown option '--dat'"},
        {{"-d"}, "canyon-run: unknown option '-d'"},
        {{"---data", "x"}, "canyon-run: unknown option '---data'"},
        {{"--data"}, "canyon-run: option '--data' requires an argument"},
        {{"--data="}, "canyon-run: option '--data': empty folder name"},
        {{"--data", ""}, "canyon-run: option '--data': empty folder name"},
        {{"--help=yes"}, "canyon-run: option '--help' takes no argument"},
        {{"course.map"}, "canyon-run: unexpected argument 'course.map'"},
        {{"-"}, "canyon-run: unexpected argument '-'"},
        {{""}, "canyon-run: unexpected argument ''"},
        {{"--", "--help"}, "canyon-run: unexpected argument '--help'"},
        {{"--bogus", "--help"}, "canyon-run: unknown option '--bogus'"},
        {{"--data", "x", "--version=2"}, "canyon-run: option '--version' takes no argument"},
        {{"--volume", "101"},
         "canyon-run: option '--volume': '101' is not a whole number from 0 to 100"},
        {{"--volume=-1"},
         "canyon-run: option '--volume': '-1' is not a whole number from 0 to 100"},
        {{"--volume", "loud"},
         "canyon-run: option '--volume': 'loud' is not a whole number from 0 to 100"},
        {{"--max-fps", "1001"},
         "canyon-run: option '--max-fps': '1001' is not a whole number from 0 to 1000"},
        {{"--max-fps", "6O"},
         "canyon-run: option '--max-fps': '6O' is not a whole number from 0 to 1000"},
        {{"--max-fps"}, "canyon-run: option '--max-fps' requires an argument"},
        {{"--config="}, "canyon-run: option '--config': empty file name"},
        {{"--mute=yes"}, "canyon-run: option '--mute' takes no argument"},
        {{"--scale", "5"},
         "canyon-run: option '--scale': '5' is not a whole number from 1 to 4, or auto"},
        {{"--scale=0"},
         "canyon-run: option '--scale': '0' is not a whole number from 1 to 4, or auto"},
        {{"--scale", "Auto"},
         "canyon-run: option '--scale': 'Auto' is not a whole number from 1 to 4, or auto"},
        {{"--scale"}, "canyon-run: option '--scale' requires an argument"},
        {{"--ghost="}, "canyon-run: option '--ghost': empty file name"},
    });
}

TEST(OptionsTest, ScaleIsAWholeFactorOrAuto) {
    // -1 marks the option as not given, which keeps it apart from the factors 1 to 4 and from
    // auto.
    EXPECT_EQ(parse({}).options.scale, -1);  // as the settings say
    EXPECT_EQ(parse({"--scale", "1"}).options.scale, 1);
    EXPECT_EQ(parse({"--scale=4"}).options.scale, 4);
    EXPECT_EQ(parse({"--scale", "auto"}).options.scale, kAutoScale);
    // A repeated option is no fault; the later value replaces the earlier one.
    EXPECT_EQ(parse({"--scale", "2", "--scale", "3"}).options.scale, 3);
}

// Status and stderr have no field here, since they are the same for each case: 0 and empty.
struct ExitCase {
    std::vector<const char*> args;
    std::string out;
};

TEST(OptionsTest, CourseAndReplayFilesAreTakenAsGiven) {
    const CommandLine line = parse({"--course", "my.map", "--record=runs/a.replay"});
    EXPECT_FALSE(line.exit);
    EXPECT_EQ(line.options.course, "my.map");
    EXPECT_EQ(line.options.record, "runs/a.replay");
    // A replay may be given together with a course; only the pairs refused in the next test
    // exclude each other.
    EXPECT_EQ(parse({"--replay", "a.replay", "--course", "b.map"}).options.replay, "a.replay");
    EXPECT_EQ(parse({"--verify=a.replay"}).options.verify, "a.replay");
    // A ghost flies beside any play, recorded or played back.
    const CommandLine ghost = parse({"--ghost", "best.replay", "--record", "new.replay"});
    EXPECT_FALSE(ghost.exit);
    EXPECT_EQ(ghost.options.ghost, "best.replay");
    EXPECT_EQ(parse({"--ghost=a", "--replay", "b"}).options.ghost, "a");
}

TEST(OptionsTest, AReplayIsRecordedPlayedOrVerifiedOneAtATime) {
    // The message names the two options in a fixed order, not in the order typed: "--verify a
    // --record b" is reported as --record and --verify. --menu comes before the options it
    // excludes, and --edit comes before --menu. Giving both options the same file does not help,
    // as the replay and verify case shows.
    expectFaults({
        {{"--record", "a", "--replay", "b"},
         "canyon-run: --record and --replay cannot be combined"},
        {{"--verify", "a", "--record", "b"},
         "canyon-run: --record and --verify cannot be combined"},
        {{"--replay", "a", "--verify", "a"},
         "canyon-run: --replay and --verify cannot be combined"},
        {{"--course", ""}, "canyon-run: option '--course': empty file name"},
        {{"--record="}, "canyon-run: option '--record': empty file name"},
        {{"--verify"}, "canyon-run: option '--verify' requires an argument"},
        // The front end chooses its own courses and keeps its own runs.
        {{"--menu", "--course", "a.map"}, "canyon-run: --menu and --course cannot be combined"},
        {{"--record", "a", "--menu"}, "canyon-run: --menu and --record cannot be combined"},
        {{"--menu", "--verify", "a"}, "canyon-run: --menu and --verify cannot be combined"},
        {{"--menu", "--ghost", "r"}, "canyon-run: --menu and --ghost cannot be combined"},
        // The editor has its own course and keeps no run.
        {{"--edit", "a.map", "--menu"}, "canyon-run: --edit and --menu cannot be combined"},
        {{"--course", "b.map", "--edit", "a.map"},
         "canyon-run: --edit and --course cannot be combined"},
        {{"--edit", "a.map", "--record", "r"},
         "canyon-run: --edit and --record cannot be combined"},
        {{"--edit", "a.map", "--ghost", "r"}, "canyon-run: --edit and --ghost cannot be combined"},
        {{"--edit="}, "canyon-run: option '--edit': empty file name"},
    });
}

// The order decides between this test and the one for usage faults: "--help --bogus" prints the
// help and ends with 0, while "--bogus --help" stops at the unknown option with 2.
TEST(OptionsTest, HelpAndVersionPrintAndEndWithStatusZero) {
    // As in getopt's GNU programs, they act where they stand: what comes
    // after them is not read, what comes before them is.
    const ExitCase cases[] = {
        {{"--help"}, usageText()},
        {{"--help", "--bogus"}, usageText()},
        {{"--data", "x", "--help"}, usageText()},
        {{"--help", "--version"}, usageText()},
        {{"--version"}, versionText()},
        {{"--version", "--help"}, versionText()},
        {{"--version", "stray"}, versionText()},
    };
    for (const ExitCase& c : cases) {
        const std::string shown = ::testing::PrintToString(c.args);
        const CommandLine line = parse(c.args);
        // exit is true here as it is for a fault; the status and the stream used tell the two
        // apart.
        EXPECT_TRUE(line.exit) << shown;
        EXPECT_EQ(line.status, 0) << shown;
        EXPECT_EQ(line.out, c.out) << shown;
        EXPECT_EQ(line.err, "") << shown;
    }
}

TEST(OptionsTest, PlayerOptionsFillTheOptions) {
    // These are the values that mean nothing was asked for. Volume and frame cap use -1 because 0
    // is a value a player may give. Fullscreen has three states: 0 for not given, 1 for full
    // screen and -1 for a window.
    Options none = parse({}).options;
    EXPECT_EQ(none.fullscreen, 0);
    EXPECT_FALSE(none.mute);
    EXPECT_EQ(none.volume, -1);
    EXPECT_EQ(none.maxFps, -1);
    EXPECT_EQ(none.configFile, "");

    // Volume 0 is chosen on purpose: it has to arrive as 0 and not be taken for an option left
    // out. Both ways of writing a value, after a space and after an equals sign, are mixed in one
    // line.
    const CommandLine line =
        parse({"--fullscreen", "--mute", "--volume", "0", "--max-fps=60", "--config", "my.cfg"});
    EXPECT_FALSE(line.exit) << line.err;
    EXPECT_EQ(line.options.fullscreen, 1);
    EXPECT_TRUE(line.options.mute);
    EXPECT_EQ(line.options.volume, 0);
    EXPECT_EQ(line.options.maxFps, 60);
    EXPECT_EQ(line.options.configFile, "my.cfg");
    // The last of --fullscreen and --windowed wins.
    EXPECT_EQ(parse({"--fullscreen", "--windowed"}).options.fullscreen, -1);
    EXPECT_EQ(parse({"--windowed", "--fullscreen"}).options.fullscreen, 1);
    // 0 and 100 are the ends of their ranges and must be accepted, where -1 and 101 are refused as
    // faults.
    EXPECT_EQ(parse({"--max-fps", "0", "--volume=100"}).options.maxFps, 0);
    EXPECT_EQ(parse({"--max-fps", "0", "--volume=100"}).options.volume, 100);
}

TEST(OptionsTest, UsageListsEachOptionOnALineUnderEightyColumns) {
    const std::string usage = usageText();
    // rfind with position 0 can match only at the very start, so this checks that the text begins
    // with the usage line.
    EXPECT_EQ(usage.rfind("Usage: canyon-run [OPTION]...\n", 0), 0u);
    // The two spaces in front and the one behind are part of each label. They tie the match to the
    // option's own entry, so a mention inside another option's description is less likely to pass
    // for it.
    for (const char* label :
         {"  --data DIR ", "  --help ", "  --version ", "  --fullscreen ", "  --windowed ",
          "  --mute ", "  --volume N ", "  --max-fps N ", "  --config FILE ", "  --course FILE ",
          "  --record FILE ", "  --replay FILE ", "  --verify FILE "}) {
        EXPECT_NE(usage.find(label), std::string::npos) << label;
    }
    // The ranges the options take, as the settings bound them.
    for (int high : {kMaxVolume, kMaxFpsLimit}) {
        // The range is built from the constants in Settings.h, so raising a limit without updating
        // the help text fails here.
        const std::string range = "from 0 to " + std::to_string(high);
        EXPECT_NE(usage.find(range), std::string::npos) << range;
    }
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) {
        // The limit is strict, so 79 characters is the longest line allowed. size() counts bytes,
        // and a character outside ASCII would count as more than one.
        EXPECT_LT(line.size(), 80u) << line;
    }
}

}  // namespace
