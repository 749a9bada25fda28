// The config file as hostile input: every junk or edge value leaves its
// default with one message, and writing back is atomic.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Fixtures.h"
#include "Settings.h"

namespace fs = std::filesystem;

namespace {

// Gives the bytes as they lie on disk. A file that cannot be opened reads as an empty string, so a
// test learns of a missing file by comparing the text.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// No file is touched here: "test.cfg" is only the name the parser puts into its messages, and the
// tests for bad values expect it at the front.
Settings parse(const std::string& text, std::vector<std::string>& messages) {
    return parseSettings(text, "test.cfg", messages);
}

// A change in play as the game makes it: one setting over what the file has.
bool rememberMute(SettingsFile& file, bool on, std::string& message) {
    // Starting from saved() leaves mute as the one field that can differ, so whatever else changes
    // on disk afterwards is the doing of remember() itself. The two helpers below work the same
    // way.
    Settings changed = file.saved();
    changed.mute = on;
    return file.remember(changed, message);
}

bool rememberVolume(SettingsFile& file, int volume, std::string& message) {
    Settings changed = file.saved();
    changed.volume = volume;
    return file.remember(changed, message);
}

bool rememberFullscreen(SettingsFile& file, bool on, std::string& message) {
    Settings changed = file.saved();
    changed.fullscreen = on;
    return file.remember(changed, message);
}

}  // namespace

TEST(SettingsTest, EmptyFileAndCommentsAreTheDefaults) {
    // An empty value is no value.
    for (const char* text : {"", "\n\n", "# only a comment\n", "[sound]\n", "[display]\n# x\n",
                             "[sound]\nvolume =\n", "[keys]\npause =\n"}) {
        // A fresh list for each text, so a message is blamed on the text that caused it.
        std::vector<std::string> messages;
        EXPECT_TRUE(parse(text, messages) == Settings()) << text;
        EXPECT_TRUE(messages.empty()) << text;
    }
}

// Without a file the game plays as it always did: in a window, uncapped,
// never pausing by itself, at full sound, keeping nothing.
TEST(SettingsTest, DefaultsAreThePlainGame) {
    // A default-constructed Settings is also what a missing file loads as, and what the parser
    // starts from when it is given no other defaults.
    const Settings s;
    EXPECT_FALSE(s.fullscreen);
    EXPECT_EQ(s.maxFps, 0);
    EXPECT_FALSE(s.pauseOnFocusLoss);
    EXPECT_FALSE(s.mute);
    EXPECT_EQ(s.volume, kMaxVolume);
    EXPECT_FALSE(s.keepLastReplay);
    EXPECT_FALSE(s.screenShake);
}

TEST(SettingsTest, EverySettingIsRead) {
    std::vector<std::string> messages;
    // Wherever DefaultsAreThePlainGame pins a default, the value here is a different one, so a
    // setting the parser dropped could not pass by luck. The switches use yes, true and on, which
    // all mean the same.
    const Settings s = parse(
        "[display]\nfullscreen = yes\nmax_fps = 60\npause_on_focus_loss = yes\nscale = 3\n"
        "fullscreen_mode = desktop\n"
        "[sound]\nmute = true\nvolume = 35\nmusic = yes\nmusic_volume = 40\n"
        "[keys]\nleft = a\nright = d\npause = Space\nfullscreen = F2\nmute = s\n"
        "volume_down = KP_Subtract\nvolume_up = KP_Add\nrestart = F5\n"
        "[replay]\nkeep_last = on\n"
        "[play]\nghost = yes\nscreen_shake = yes\n",
        messages);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.maxFps, 60);
    EXPECT_TRUE(s.pauseOnFocusLoss);
    EXPECT_TRUE(s.mute);
    EXPECT_EQ(s.volume, 35);
    EXPECT_TRUE(s.keepLastReplay);
    EXPECT_EQ(s.scale, 3);
    EXPECT_TRUE(s.desktopFullscreen);
    EXPECT_TRUE(s.music);
    EXPECT_EQ(s.musicVolume, 40);
    EXPECT_TRUE(s.ghost);
    EXPECT_TRUE(s.screenShake);
    // The keys are indexed by Action, so the order of this list matters: comparing the whole array
    // also catches a key that was stored under the wrong action.
    const std::array<std::string, kActionCount> keys = {"a", "d",           "Space",  "F2",
                                                        "s", "KP_Subtract", "KP_Add", "F5"};
    EXPECT_EQ(s.keys, keys);
}

// Each unusable value: its default kept, one message naming the file, the
// setting and the value.
TEST(SettingsTest, UnusableValuesKeepTheirDefaultWithOneMessage) {
    struct Case {
        const char* text;
        const char* named;  // the message names this
    };
    const Case cases[] = {
        {"[sound]\nvolume = 101\n", "[sound] volume: \"101\""},
        {"[sound]\nvolume = -1\n", "[sound] volume"},
        {"[sound]\nvolume = 0x10\n", "[sound] volume"},
        {"[sound]\nvolume = 5.5\n", "[sound] volume"},
        {"[sound]\nvolume = 99999999999999999999\n", "[sound] volume"},
        {"[sound]\nmute = maybe\n", "[sound] mute: \"maybe\" is not yes or no"},
        {"[display]\nmax_fps = 1001\n", "[display] max_fps"},
        {"[display]\nfullscreen = 2\n", "[display] fullscreen"},
        {"[keys]\nleft = two words\n", "[keys] left"},
        {"[keys]\nright = \x1b[31mred\n", "[keys] right: \"?[31mred\""},
        {"[display]\nframes = 60\n", "[display] frames: no such setting"},
        {"[sounds]\nvolume = 50\n", "[sounds] volume: no such setting"},
        {"volume = 50\n", "volume: no such setting"},
        {"[s\x18ound]\nvolume = 1\n", "[s?ound] volume: no such setting"},
        {"[sound]\nvolume = 5\xc3\xa9\n", "[sound] volume: \"5??\""},
        {"[display]\nscale = 5\n", "[display] scale: \"5\" is not a whole number in range or auto"},
        {"[display]\nscale = 0\n", "[display] scale: \"0\""},
        {"[display]\nscale = automatic\n", "[display] scale"},
        {"[display]\nfullscreen_mode = yes\n",
         "[display] fullscreen_mode: \"yes\" is not switch or desktop; using switch"},
        {"[sound]\nmusic = loud\n", "[sound] music: \"loud\" is not yes or no"},
        {"[sound]\nmusic_volume = 101\n", "[sound] music_volume"},
        {"[play]\nghost = 2\n", "[play] ghost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> messages;
        // The whole set is compared, so a bad value that leaked into some other setting would fail
        // here as well.
        EXPECT_TRUE(parse(c.text, messages) == Settings());
        // ASSERT_EQ would leave the test at the first wrong count and skip the remaining cases.
        // Adding a failure and going on keeps them running, and the continue keeps messages[0]
        // from being read in an empty list.
        if (messages.size() != 1u) {
            ADD_FAILURE() << messages.size() << " messages";
            continue;
        }
        // rfind with position 0 can only match at the very start, so this asks whether the message
        // begins with the program and file name.
        EXPECT_EQ(messages[0].rfind("canyon-run: test.cfg: ", 0), 0u) << messages[0];
        EXPECT_NE(messages[0].find(c.named), std::string::npos) << messages[0];
        // A raw escape byte printed to a terminal could change its colours or move its cursor, so
        // none may get through from the file.
        EXPECT_EQ(messages[0].find('\x1b'), std::string::npos);
    }
}

TEST(SettingsTest, EdgeValuesAreUsed) {
    std::vector<std::string> messages;
    // Both ends of a range belong to it: 0 and 100 are volumes and 1000 is a frame cap, while 101
    // and 1001 are refused in the test above.
    Settings s = parse("[sound]\nvolume = 0\n[display]\nmax_fps = 1000\n", messages);
    EXPECT_EQ(s.volume, 0);
    EXPECT_EQ(s.maxFps, 1000);
    // Words are matched whatever their case, here and in the two texts below: No, TRUE, AUTO,
    // Desktop and SWITCH all count.
    s = parse("[sound]\nvolume = 100\nmute = No\n[display]\nfullscreen = TRUE\n", messages);
    EXPECT_EQ(s.volume, 100);
    EXPECT_FALSE(s.mute);
    EXPECT_TRUE(s.fullscreen);
    s = parse("[display]\nscale = AUTO\nfullscreen_mode = Desktop\n[sound]\nmusic_volume = 0\n",
              messages);
    EXPECT_EQ(s.scale, kAutoScale);
    EXPECT_TRUE(s.desktopFullscreen);
    EXPECT_EQ(s.musicVolume, 0);
    s = parse("[display]\nscale = 4\nfullscreen_mode = SWITCH\n", messages);
    EXPECT_EQ(s.scale, 4);
    EXPECT_FALSE(s.desktopFullscreen);
    EXPECT_TRUE(messages.empty());
}

TEST(SettingsTest, OneBadValueSpoilsNothingElse) {
    std::vector<std::string> messages;
    // The bad line comes first, so the mute after it shows that reading goes on past a fault.
    const Settings s = parse("[sound]\nvolume = loud\nmute = yes\n", messages);
    EXPECT_EQ(s.volume, 100);
    EXPECT_TRUE(s.mute);
    EXPECT_EQ(messages.size(), 1u);
}

TEST(SettingsTest, JunkGivesDefaultsAndFewPrintableLines) {
    std::string junk;
    // A fixed seed gives the same 4096 bytes on each run, so a failure can be repeated.
    unsigned state = 7;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245u + 12345u;
        // The byte is taken from bits 16 to 23, because the low bits of a generator like this one
        // repeat after very few steps.
        junk += static_cast<char>((state >> 16) & 0xff);
        // Every 37th byte is followed by a separator, a line break and an equals sign in turn: a
        // break after byte 0, " = " after 37, a break after 74. Without them the junk would hold
        // few lines shaped like a setting, and the parser would have little to refuse.
        if (i % 37 == 0) junk += i % 74 == 0 ? "\n" : " = ";
    }
    std::vector<std::string> messages;
    EXPECT_TRUE(parse(junk, messages) == Settings());
    ASSERT_FALSE(messages.empty());
    // The last line is the note that there is more, which leaves room for ten faults before it. A
    // broken file thus cannot flood the terminal.
    EXPECT_LE(messages.size(), 11u);
    EXPECT_NE(messages.back().find("more faults not shown"), std::string::npos);
    for (const std::string& line : messages) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first comparison;
        // where it is unsigned they fail the second.
        for (char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << line;
    }
}

TEST(SettingsTest, TooLargeIsNotRead) {
    std::vector<std::string> messages;
    // The two setting lines take 20 bytes, so the text is 20 bytes over the limit.
    const std::string big = "[sound]\nvolume = 10\n" + std::string(kMaxConfigBytes, '#');
    // The valid volume of 10 stands at the very front. Getting 100 instead shows that a text over
    // the limit is refused whole, not cut at the limit and read that far.
    EXPECT_EQ(parse(big, messages).volume, 100);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("larger than"), std::string::npos);
}

TEST(SettingsTest, WrittenFileReadsBackTheSame) {
    Settings s;
    s.fullscreen = true;
    s.mute = true;
    s.volume = 0;
    s.maxFps = 144;
    s.pauseOnFocusLoss = true;
    s.keepLastReplay = true;
    // Keys are stored as names at the index of their action, hence the cast.
    s.keys[static_cast<int>(Action::Pause)] = "Space";
    s.scale = kAutoScale;
    s.desktopFullscreen = true;
    s.music = true;
    s.musicVolume = 30;
    s.ghost = true;
    std::vector<std::string> messages;
    // The parser accepts several spellings of a word, so reading the text back would not show
    // which one was written. The two searches pin the words themselves for settings that are held
    // as a number and a bool.
    const std::string text = formatSettings(s);
    EXPECT_NE(text.find("scale = auto\n"), std::string::npos) << text;
    EXPECT_NE(text.find("fullscreen_mode = desktop\n"), std::string::npos) << text;
    EXPECT_TRUE(parse(text, messages) == s);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(parse(formatSettings(Settings()), messages) == Settings());
}

TEST(SettingsTest, ConfigPathFollowsTheBaseDirectories) {
    // The arguments are the values of XDG_CONFIG_HOME and HOME, with null for a variable that is
    // not set. An empty first value counts as unset too, and the path then falls back to .config
    // under the home folder.
    EXPECT_EQ(defaultConfigPath("/x/cfg", "/home/u"), "/x/cfg/canyon-run/canyon-run.cfg");
    EXPECT_EQ(defaultConfigPath(nullptr, "/home/u"), "/home/u/.config/canyon-run/canyon-run.cfg");
    EXPECT_EQ(defaultConfigPath("", "/home/u"), "/home/u/.config/canyon-run/canyon-run.cfg");
    // Relative base directories are invalid and ignored.
    EXPECT_EQ(defaultConfigPath("rel", "/home/u"), "/home/u/.config/canyon-run/canyon-run.cfg");
    // With no absolute folder to start from the answer is an empty path, not one that would depend
    // on the directory the game was started in.
    EXPECT_EQ(defaultConfigPath(nullptr, nullptr), "");
    EXPECT_EQ(defaultConfigPath(nullptr, "rel"), "");
}

// GoogleTest builds a new fixture object for each test, so each one works in a ScratchDir of its
// own and no settings file carries over to the next.
class SettingsFileTest : public ::testing::Test {
protected:
    std::vector<std::string> entries(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
        // directory_iterator promises no order, so the names are sorted before they are compared
        // with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    fixtures::ScratchDir dir;
};

TEST_F(SettingsFileTest, MissingFileIsTheDefaultsAndWritesNothing) {
    SettingsFile file(dir.path + "/cfg/canyon-run/canyon-run.cfg");
    std::vector<std::string> messages;
    EXPECT_TRUE(file.load(messages) == Settings());
    EXPECT_TRUE(messages.empty());
    // The outermost folder is the one checked: had load() made any part of the path, it would be
    // there.
    EXPECT_FALSE(fs::exists(dir.path + "/cfg"));
}

TEST_F(SettingsFileTest, RememberingMakesTheFolderAndKeepsTheOtherSettings) {
    const std::string path = dir.path + "/cfg/canyon-run/canyon-run.cfg";
    // The file and both folders above it are missing at this point, so the first remember() has to
    // make them.
    SettingsFile file(path);
    std::vector<std::string> messages;
    file.load(messages);
    std::string message;
    ASSERT_TRUE(rememberMute(file, true, message)) << message;
    ASSERT_TRUE(rememberVolume(file, 30, message)) << message;
    // The lock file stays beside the settings after a write and belongs in the list. A temporary
    // file left behind would show up as a third name.
    EXPECT_EQ(entries(dir.path + "/cfg/canyon-run"),
              (std::vector<std::string>{"canyon-run.cfg", "canyon-run.cfg.lock"}));

    // What the player left alone is a comment, open to change by hand.
    std::string text = readFile(path);
    // The text searched for is 12 characters long with its line break, which is the count the
    // replace below uses. Editing the line where it stands keeps it under its own section heading.
    const std::size_t at = text.find("# pause = P\n");
    ASSERT_NE(at, std::string::npos) << text;
    fixtures::writeFile(path, text.replace(at, 12, "pause = Space\n"));
    // A new SettingsFile on the same path acts as the next run of the game: all it knows comes
    // from the disk.
    SettingsFile again(path);
    const Settings s = again.load(messages);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(s.mute);
    EXPECT_EQ(s.volume, 30);
    // This write comes after the edit by hand, so the key checked below has to come through a full
    // rewrite of the file.
    ASSERT_TRUE(rememberFullscreen(again, true, message));
    SettingsFile third(path);
    const Settings t = third.load(messages);
    EXPECT_TRUE(t.fullscreen);
    EXPECT_TRUE(t.mute);
    EXPECT_EQ(t.keys[static_cast<int>(Action::Pause)], "Space");

    // The front end's options remember a whole set at once.
    Settings changed = third.saved();
    changed.maxFps = 144;
    changed.keys[static_cast<int>(Action::Left)] = "a";
    ASSERT_TRUE(third.remember(changed, message)) << message;
    SettingsFile fourth(path);
    const Settings u = fourth.load(messages);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(u.maxFps, 144);
    EXPECT_EQ(u.keys[static_cast<int>(Action::Left)], "a");
    EXPECT_EQ(u.keys[static_cast<int>(Action::Pause)], "Space");
}

// A file written by the plain game must not pin the plain game's defaults on
// the front end, nor the front end's on the plain game; a setting the file
// names stays named, whatever its value.
TEST_F(SettingsFileTest, EachModeKeepsItsOwnDefaultsForWhatThePlayerLeftAlone) {
    const std::string path = dir.path + "/canyon-run.cfg";
    // A scale of 1 is the plain game's default but not the front end's, which is auto. It shows
    // that a line counts as set because it is in the file, not because its value differs from a
    // default.
    fixtures::writeFile(path, "[display]\nscale = 1\n");
    std::vector<std::string> messages;
    std::string message;
    SettingsFile plain(path);
    plain.load(messages);
    // The plain game has changed only mute, so that is all its write may settle for the front end.
    ASSERT_TRUE(rememberMute(plain, true, message)) << message;

    SettingsFile menu(path);
    const Settings front = menu.load(messages, frontEndDefaults());
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(front.mute);
    // Had the plain game's write put its own default into the file as a live line, this would be 0
    // and not the front end's 120.
    EXPECT_EQ(front.maxFps, frontEndDefaults().maxFps) << readFile(path);
    EXPECT_EQ(front.scale, 1) << "named in the file, so kept";
    EXPECT_EQ(front.music, frontEndDefaults().music);
    // Now the other way round: the front end saves a volume, and neither its frame cap nor its
    // music may reach the plain game loaded below.
    ASSERT_TRUE(rememberVolume(menu, 40, message)) << message;

    SettingsFile again(path);
    const Settings back = again.load(messages);
    EXPECT_TRUE(back.mute);
    EXPECT_EQ(back.volume, 40);
    EXPECT_EQ(back.maxFps, 0) << readFile(path);
    EXPECT_FALSE(back.music);
}

// A write that runs out of room (the file-size limit stands in for a full
// disk) leaves the old file whole and no temporary file behind.
TEST_F(SettingsFileTest, FailedWriteKeepsTheOldFile) {
    const std::string path = dir.path + "/canyon-run.cfg";
    const std::string old = "[sound]\nvolume = 20\n";
    fixtures::writeFile(path, old);
    SettingsFile file(path);
    std::vector<std::string> messages;
    EXPECT_EQ(file.load(messages).volume, 20);

    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tiny = saved;
    // Only the soft limit is lowered. A process without privileges can raise that again up to the
    // hard limit, but could not raise a lowered hard limit. Sixteen bytes are too few for even the
    // old text.
    tiny.rlim_cur = 16;
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Once it is ignored
    // the write fails with an error instead, so this has to come before the limit is set.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    std::string message;
    const bool saved_ok = rememberMute(file, true, message);
    // The limit and the signal hold for the whole process, so both are put back before anything is
    // checked. They go back in reverse order, so the signal is never deadly while the small limit
    // stands.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(saved_ok);
    EXPECT_NE(message.find("cannot save"), std::string::npos) << message;
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(entries(dir.path),
              (std::vector<std::string>{"canyon-run.cfg", "canyon-run.cfg.lock"}))
        << "no temporary file is left";
}

TEST_F(SettingsFileTest, FolderThatCannotBeMadeFailsCleanly) {
    // A plain file where a folder is needed stops every user, root included, which taking away
    // permissions would not.
    fixtures::writeFile(dir.path + "/blocked", "a file, not a folder");
    SettingsFile file(dir.path + "/blocked/canyon-run/canyon-run.cfg");
    std::vector<std::string> messages;
    file.load(messages);
    std::string message;
    EXPECT_FALSE(rememberMute(file, true, message));
    EXPECT_NE(message.find("cannot make the folder"), std::string::npos) << message;
}

// Something there that cannot be read (here a folder) is never replaced.
TEST_F(SettingsFileTest, UnreadableFileIsReportedAndNeverOverwritten) {
    const std::string path = dir.path + "/canyon-run.cfg";
    // A folder can be neither read as a settings file nor opened for writing, whoever runs the
    // test.
    fs::create_directory(path);
    SettingsFile file(path);
    std::vector<std::string> messages;
    EXPECT_TRUE(file.load(messages) == Settings());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("using the default settings"), std::string::npos);
    std::string message;
    // The defaults in memory say nothing about what is really at the path, so saving them could
    // destroy it. The second call passes the very set that was loaded: even with nothing changed,
    // remember() must answer false.
    EXPECT_FALSE(rememberMute(file, true, message));
    EXPECT_FALSE(file.remember(Settings(), message));
    EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(SettingsFileTest, OversizedFileIsNotReadNorOverwritten) {
    const std::string path = dir.path + "/canyon-run.cfg";
    // One byte over the limit is the smallest size that has to be refused.
    const std::string big(kMaxConfigBytes + 1, '#');
    fixtures::writeFile(path, big);
    SettingsFile file(path);
    std::vector<std::string> messages;
    file.load(messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("larger than"), std::string::npos);
    std::string message;
    EXPECT_FALSE(rememberMute(file, true, message));
    // The game ran on defaults without having read this file, so a write would have replaced
    // contents it never saw.
    EXPECT_EQ(readFile(path), big);
}

TEST(SettingsTest, FrontEndDefaultsHoldOnlyWhereTheFileIsSilent) {
    struct Case {
        const char* text;
        int maxFps;
        std::size_t messages;
    };
    const Case cases[] = {
        {"", 120, 0},                        // silent: the front end's cap
        {"[display]\nmax_fps = 0\n", 0, 0},  // the player asked for no cap
        {"[display]\nmax_fps = 45\n", 45, 0},
        {"[display]\nmax_fps = fast\n", 120, 1},  // unusable: the default it starts from
    };
    for (const Case& c : cases) {
        std::vector<std::string> messages;
        // The last argument is the set the parser starts from, and it fills in both for settings
        // that are absent and for values that cannot be used.
        const Settings s = parseSettings(c.text, "test.cfg", messages, frontEndDefaults());
        EXPECT_EQ(s.maxFps, c.maxFps) << c.text;
        EXPECT_EQ(messages.size(), c.messages) << c.text;
    }
    // The plain game's defaults are untouched by the front end's: a window
    // of 640x480, a mode switch, no music, no ghost.
    std::vector<std::string> messages;
    const Settings plain = parseSettings("", "test.cfg", messages);
    EXPECT_EQ(plain.maxFps, 0);
    EXPECT_EQ(plain.scale, 1);
    EXPECT_FALSE(plain.desktopFullscreen);
    EXPECT_FALSE(plain.music);
    EXPECT_FALSE(plain.ghost);
    const Settings front = parseSettings("", "test.cfg", messages, frontEndDefaults());
    EXPECT_EQ(front.scale, kAutoScale);
    EXPECT_TRUE(front.desktopFullscreen);
    EXPECT_TRUE(front.music);
    EXPECT_TRUE(front.ghost);
    // What the file says still wins over them.
    const Settings chosen = parseSettings(
        "[display]\nscale = 2\nfullscreen_mode = switch\n"
        "[sound]\nmusic = no\n[play]\nghost = no\n",
        "test.cfg", messages, frontEndDefaults());
    EXPECT_EQ(chosen.scale, 2);
    EXPECT_FALSE(chosen.desktopFullscreen);
    EXPECT_FALSE(chosen.music);
    EXPECT_FALSE(chosen.ghost);
    EXPECT_TRUE(messages.empty());
}

// Two copies of the game on one settings file: each writes what its own
// player changed over what is on disk at that moment, so neither undoes the
// other's change, however stale its own picture of the file.
TEST_F(SettingsFileTest, TwoCopiesNeverUndoEachOthersChanges) {
    const std::string path = dir.path + "/canyon-run.cfg";
    std::vector<std::string> messages;
    std::string message;
    SettingsFile first(path);
    SettingsFile second(path);
    first.load(messages);
    // Both copies load before either has written, so each begins with a picture of an empty path,
    // and with different defaults.
    second.load(messages, frontEndDefaults());
    ASSERT_TRUE(rememberVolume(first, 30, message)) << message;
    // The second copy still believes the volume is 100. If it wrote its whole set, it would undo
    // the 30 the first has just saved. The next write is the same trap for mute, which the first
    // copy believes is off.
    ASSERT_TRUE(rememberMute(second, true, message)) << message;
    ASSERT_TRUE(rememberFullscreen(first, true, message)) << message;
    Settings music = second.saved();
    // Music is on by the front end's defaults, so turning it off is a change for this copy,
    // although off is what the plain game has anyway.
    music.music = false;
    ASSERT_TRUE(second.remember(music, message)) << message;

    SettingsFile reader(path);
    const Settings s = reader.load(messages);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(s.volume, 30) << readFile(path);
    EXPECT_TRUE(s.mute) << readFile(path);
    EXPECT_TRUE(s.fullscreen) << readFile(path);
    // The reader uses the plain defaults, where music is off in any case, so only the text can
    // show that the choice was saved. The line break in front rules out a commented "# music =
    // no".
    EXPECT_NE(readFile(path).find("\nmusic = no\n"), std::string::npos) << readFile(path);
    EXPECT_EQ(second.saved().volume, 30) << "a write takes up what the other copy wrote";
}

// Every row of the table is wired to a field of its own: a value read into
// one row changes that setting alone, and the comparison sees it.
TEST(SettingsTable, EachRowIsOneSettingOfItsOwn) {
    const std::vector<SettingRow>& rows = settingRows();
    for (const SettingRow& row : rows) {
        SCOPED_TRACE(std::string(row.section) + "." + row.name);
        Settings plain;
        Settings front = frontEndDefaults();
        // The table holds each default as text, once for each mode. Comparing that with the value
        // of a default set keeps the table and the two sets in step.
        EXPECT_EQ(fileValue(row, plain), row.plainDefault);
        EXPECT_EQ(fileValue(row, front), row.frontEndDefault);
        Settings changed;
        const std::string yes = row.trueWord != nullptr ? row.trueWord : "yes";
        const std::string no = row.falseWord != nullptr ? row.falseWord : "no";
        // Takes whichever of the row's two words is not its default, so that reading it has to
        // change something. Rows without words of their own, unlike switch and desktop, use yes
        // and no.
        std::string other = fileValue(row, plain) == yes ? no : yes;
        if (row.type == SettingType::Key) other = "F5";
        // The number must lie in the row's range and differ from its default: a row that starts at
        // 0 gets 7, the others get 2, which is not the 1 that scale defaults to.
        if (row.type == SettingType::Number) other = row.low == 0 ? "7" : "2";
        ASSERT_TRUE(readValue(row, other, changed));
        EXPECT_TRUE(changed != plain);
        for (const SettingRow& each : rows) {
            // Rows are told apart by address, as both loops walk the same vector. The changed row
            // must compare as different and each other row as the same, so two rows wired to one
            // field would fail here.
            EXPECT_EQ(sameSetting(each, changed, plain), &each != &row) << each.name;
        }
        EXPECT_NE(row.help, nullptr);
        // A row with a label must also say how its value steps; a row without one is free to have
        // none.
        if (row.label != nullptr) {
            EXPECT_NE(row.step, OptionStep::None);
        }
    }
    for (int a = 0; a < kActionCount; ++a) {
        // Looking up a key by its action must lead back to that same action, so a key row that is
        // missing or filed under another action shows up here.
        EXPECT_EQ(keyRow(static_cast<Action>(a)).action, static_cast<Action>(a));
        EXPECT_EQ(keyRow(static_cast<Action>(a)).type, SettingType::Key);
    }
}

// A message names its file whole, however long its path: a path cut in the
// middle names no file. What came from the file is still cut short.
TEST(SettingsTest, MessagesNameTheFileWhole) {
    const std::string name = "/home/player-with-a-long-name/.config/canyon-run/canyon-run.cfg";
    std::vector<std::string> messages;
    parseSettings("[display]\nfullscreen = " + std::string(200, 'x') + "\n", name, messages);
    ASSERT_EQ(messages.size(), 1u);
    // The expected start runs up to the opening quote of the value, so the long path must be there
    // to its last letter.
    EXPECT_EQ(messages[0].rfind("canyon-run: " + name + ": [display] fullscreen: \"", 0), 0u)
        << messages[0];
    // The value alone is 200 characters long, so staying under 140 beyond the path is only
    // possible if it was cut.
    EXPECT_LT(messages[0].size(), name.size() + 140) << messages[0];
}
