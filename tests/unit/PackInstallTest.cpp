// Packs made and opened as two players meet them: the maker packs a course
// with their best run, the friend opens it with fresh folders and gets the
// course byte for byte, listed, with the maker's run verified beside it; a
// course they have already is not copied again, a name taken by another
// course gets a suffix, and what cannot go in is refused before anything is
// written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "CourseList.h"
#include "Fixtures.h"
#include "PackBuilders.h"
#include "PackInstall.h"
#include "PackWriter.h"
#include "Verify.h"

namespace {

// Reads in binary so that files compare byte for byte. A path that cannot be opened gives an empty
// string and no failure of its own, so a missing file shows only where the caller expects some
// content.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The maker's files in mine/, the friend's player folder in friend/.
class PackInstallTest : public ::testing::Test {
protected:
    // The folder is made by a relative name and the files are written through dir.path, so the
    // working directory must be the scratch folder while a test runs. Nothing under friend/ is
    // made here: openPack has to create the whole chain of folders down to courses itself.
    void SetUp() override {
        mkdir("mine", 0700);
        fixtures::writeFile(coursePath, course);
        fixtures::writeFile(runPath, packtest::planBytes(course));
        places.playerFolder = dir.path + "/friend/canyon-run";
        places.coursesFolder = places.playerFolder + "/courses";
    }

    // The maker's pack of the course (and run), opened by the friend.
    packs::Installed madeAndOpened(const packs::PackSource& source) {
        std::string error;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this helper returns
        // one. After a failed write the open still runs and reports its own fault. Each call
        // writes to the same packPath, so a later pack replaces the earlier one and asks for the
        // same course name, canyon.
        EXPECT_TRUE(packs::writePack(source, packPath, &error)) << error;
        packs::Installed installed;
        EXPECT_TRUE(packs::openPack(packPath, places, installed, &error)) << error;
        return installed;
    }

    // The title stays unset on purpose: the round trip expects "canyon" in its place. The shipped
    // folder is unset as well, and since no tiles.bmp lies in mine/, the pack carries no sheet and
    // the course installs as a single map file.
    packs::PackSource withRun() const {
        packs::PackSource source;
        source.coursePath = coursePath;
        source.runPath = runPath;
        source.author = "Anna";
        return source;
    }

    // Must stay the first member: the paths below are built from dir.path in order of declaration,
    // and the scratch folder is destroyed after them. The test framework makes a new fixture for
    // each test, so no installed course carries over from one test to the next.
    fixtures::ScratchDir dir;
    const std::string course = packtest::courseBytes(60);
    const std::string coursePath = dir.path + "/mine/canyon.map";
    const std::string runPath = dir.path + "/mine/best.replay";
    const std::string packPath = dir.path + "/mine/canyon.canyon";
    packs::PackPlaces places;
};

}  // namespace

TEST_F(PackInstallTest, ARoundTripGivesTheCourseByteForByteAndTheMakersRunVerified) {
    const packs::Installed installed = madeAndOpened(withRun());
    EXPECT_TRUE(installed.copied);
    // A course without a sheet of its own lies directly in the courses folder; one with a sheet
    // gets a folder, as the next test shows.
    EXPECT_EQ(installed.coursePath, places.coursesFolder + "/canyon.map");
    EXPECT_EQ(slurp(installed.coursePath), course);
    EXPECT_EQ(installed.hash, packtest::hashOf(course));
    EXPECT_EQ(installed.about.title, "canyon");
    EXPECT_EQ(installed.about.author, "Anna");
    EXPECT_TRUE(installed.notes.empty());
    // The race: the maker's run, found by the course's hash, flies the course to its end.
    EXPECT_EQ(installed.makersRun, packs::makersRunPath(places.playerFolder, installed.hash));
    EXPECT_EQ(installed.makersRun,
              places.playerFolder + "/makers/" + rules::hashText(installed.hash) + ".replay");
    std::string line;
    // The verifier answers 0 when the replay fits the course. It is given the two installed files,
    // not the maker's, so this proves that the copies work together on the friend's side.
    EXPECT_EQ(verifyReplay(installed.makersRun, installed.coursePath, true, &line), 0) << line;
    EXPECT_EQ(slurp(installed.makersRun), slurp(runPath));
    // The title lists it, and nothing else was left in the courses folder.
    const std::vector<menu::CourseEntry> listed = menu::listCourses("", places.coursesFolder);
    // ASSERT here, since back() on an empty list is undefined. The count is taken from the shipped
    // list, so a new shipped course does not break this line.
    ASSERT_EQ(listed.size(), menu::shippedCourses().size() + 1);
    EXPECT_EQ(listed.back().name, "canyon");
    EXPECT_TRUE(listed.back().playable);
    EXPECT_EQ(packtest::treeOf(places.coursesFolder), std::set<std::string>{"canyon.map"});
}

TEST_F(PackInstallTest, ACourseWithItsOwnSheetGetsAFolderWithTheSheetBesideIt) {
    const std::string mine = packtest::courseBytes(60, "rock.png");
    fixtures::writeFile(coursePath, mine);
    fixtures::writeFile(dir.path + "/mine/rock.png", "PNG sheet bytes");
    packs::PackSource source;
    source.coursePath = coursePath;
    const packs::Installed installed = madeAndOpened(source);
    EXPECT_EQ(installed.coursePath, places.coursesFolder + "/canyon/canyon.map");
    EXPECT_EQ(slurp(installed.coursePath), mine);
    EXPECT_EQ(slurp(places.coursesFolder + "/canyon/rock.png"), "PNG sheet bytes");
    // The source names no run, and an absent run is an empty path, not a fault.
    EXPECT_EQ(installed.makersRun, "");
    // A second pack of the same name and sheet name but another course and look.
    const std::string other = packtest::courseBytes(60, "rock.png", 6);
    fixtures::writeFile(coursePath, other);
    fixtures::writeFile(dir.path + "/mine/rock.png", "another look");
    const packs::Installed second = madeAndOpened(source);
    EXPECT_EQ(second.coursePath, places.coursesFolder + "/canyon-2/canyon-2.map");
    EXPECT_EQ(slurp(places.coursesFolder + "/canyon-2/rock.png"), "another look");
    EXPECT_EQ(slurp(places.coursesFolder + "/canyon/rock.png"), "PNG sheet bytes");
    std::vector<std::string> names;
    for (const menu::CourseEntry& c : menu::listCourses("", places.coursesFolder))
        names.push_back(c.name);
    // Shipped courses come first in their fixed order, then the friend's own. The shipped names
    // are spelled out here, so a change to that list has to be repeated in this one.
    EXPECT_EQ(names, (std::vector<std::string>{"test", "meadow", "gauntlet", "rockslide", "icefall",
                                               "canyon", "canyon-2"}));
}

TEST_F(PackInstallTest, ACourseAlreadyThereIsNotCopiedAgainAndAnotherOneGetsASuffix) {
    const packs::Installed first = madeAndOpened(withRun());
    const packs::Installed again = madeAndOpened(withRun());
    // The course is recognised by what it holds, and the answer still points at the copy from the
    // first opening, so the caller can start it the same way in both cases.
    EXPECT_FALSE(again.copied);
    EXPECT_EQ(again.coursePath, first.coursePath);
    EXPECT_EQ(again.makersRun, first.makersRun);
    EXPECT_EQ(packtest::treeOf(places.coursesFolder), std::set<std::string>{"canyon.map"});

    const std::string other = packtest::courseBytes(60, "tiles.bmp", 6);
    fixtures::writeFile(coursePath, other);
    packs::PackSource source;
    source.coursePath = coursePath;
    const packs::Installed second = madeAndOpened(source);
    EXPECT_TRUE(second.copied);
    // The name canyon is taken by different content, so the file becomes canyon-2.map. The checks
    // below make sure that the first course was left as it was.
    EXPECT_EQ(second.coursePath, places.coursesFolder + "/canyon-2.map");
    EXPECT_EQ(slurp(second.coursePath), other);
    EXPECT_EQ(slurp(first.coursePath), course);
    EXPECT_EQ(second.makersRun, "") << "no run in that pack";
}

TEST_F(PackInstallTest, TheGamesOwnCoursesCountAsThereAlreadyAndTheirNamesAsTaken) {
    mkdir("shipped", 0700);
    fixtures::writeFile("shipped/test.map", course);
    const std::string otherCourse = packtest::courseBytes(60, "tiles.bmp", 6);
    fixtures::writeFile("shipped/meadow.map", otherCourse);
    // These paths count in two ways: a pack with the same course resolves to the known file, and a
    // different course may not take the name of one, even though the courses folder holds no such
    // file.
    places.knownCourses = {"shipped/test.map", "shipped/meadow.map"};
    // The friend shares a course the game ships, with their best run on it.
    const packs::Installed shipped = madeAndOpened(withRun());
    EXPECT_FALSE(shipped.copied);
    EXPECT_EQ(shipped.coursePath, "shipped/test.map");
    // The run is installed although the course was not copied: the maker's run is kept under the
    // player folder by hash, apart from where the course lies.
    EXPECT_FALSE(shipped.makersRun.empty());
    // An empty set means that the courses folder is either missing or empty, since treeOf answers
    // the same for both.
    EXPECT_EQ(packtest::treeOf(places.coursesFolder), std::set<std::string>{});
    // A different course in a pack named like a shipped one.
    const std::string mine = packtest::courseBytes(50);
    fixtures::writeFile(dir.path + "/mine/meadow.map", mine);
    packs::PackSource source;
    source.coursePath = dir.path + "/mine/meadow.map";
    std::string error;
    ASSERT_TRUE(packs::writePack(source, dir.path + "/mine/meadow.canyon", &error)) << error;
    packs::Installed installed;
    ASSERT_TRUE(packs::openPack(dir.path + "/mine/meadow.canyon", places, installed, &error))
        << error;
    EXPECT_EQ(installed.coursePath, places.coursesFolder + "/meadow-2.map");
}

TEST_F(PackInstallTest, ACourseThatCannotBePutInLeavesNothingBehind) {
    mkdir("friend", 0700);
    // A plain file stands where a folder is needed, so making courses below it fails with "Not a
    // directory".
    fixtures::writeFile("friend/canyon-run", "a file where the player's folder should be");
    std::string error;
    ASSERT_TRUE(packs::writePack(withRun(), packPath, &error)) << error;
    // Taken after the pack is written, so that the pack itself does not count as something left
    // behind.
    const std::set<std::string> before = packtest::treeOf(dir.path);
    packs::Installed installed;
    EXPECT_FALSE(packs::openPack(packPath, places, installed, &error));
    EXPECT_EQ(error, packPath + ": cannot make the folder " + places.playerFolder +
                         "/courses: Not a directory");
    EXPECT_EQ(packtest::treeOf(dir.path), before);
}

TEST_F(PackInstallTest, TheWriterRefusesWhatTheReaderWouldAndWritesNothing) {
    // In a course of 60 rows this makes rows 8 to 51 solid: a well-formed map that only the
    // checker can refuse.
    fixtures::writeFile("mine/walled.map", packtest::walled(course));
    fixtures::writeFile("mine/other.replay",
                        packtest::planBytes(packtest::courseBytes(60, "tiles.bmp", 6)));
    replay::Replay quit;
    // The hash is the right one and the tick count matches the inputs, so that nothing but the way
    // the run ended can be the reason to refuse it. The kind of end keeps its default, which the
    // expected message calls a quit run.
    quit.courseHash = packtest::hashOf(course);
    quit.ticks.assign(5, rules::TickInput{});
    quit.end.tick = 5;
    quit.end.health = 10;
    const std::vector<std::uint8_t> quitBytes = replay::encode(quit);
    fixtures::writeFile("mine/quit.replay", std::string(quitBytes.begin(), quitBytes.end()));
    fixtures::writeFile("mine/text.map", "sheet tiles.bmp\ntile . 0\nmap\n....\n");
    struct Case {
        const char* what;
        packs::PackSource source;
        std::string error;
    };
    // The sources are filled by position: course, run, title and author are the first four
    // strings, so a new field in PackSource must not be put between them. Messages repeat a path
    // as it was given, relative or full. The title has 41 characters, one over the limit, and the
    // author holds a two-byte UTF-8 letter.
    const Case cases[] = {
        {"an unfinishable course",
         {"mine/walled.map", "", "", "", ""},
         "mine/walled.map: the course cannot be finished, and a pack takes only courses that can "
         "be"},
        {"not a map",
         {"mine/text.map", "", "", "", ""},
         "mine/text.map: is a text file, not a map file"},
        {"no such course",
         {"mine/missing.map", "", "", "", ""},
         "mine/missing.map: No such file or directory"},
        {"another course's run",
         {coursePath, "mine/other.replay", "", "", ""},
         "mine/other.replay: recorded on another course (course.map), not on " + coursePath},
        {"a quit run",
         {coursePath, "mine/quit.replay", "", "", ""},
         "mine/quit.replay: a quit run, not one to race"},
        {"a long title",
         {coursePath, "", std::string(41, 't'), "", ""},
         "the title is longer than 40 characters"},
        {"an author the font cannot draw",
         {coursePath, "", "", "Zo\xc3\xab", ""},
         "the author holds characters the game cannot show (plain ASCII only)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No pack has been written in this test yet, so even a half-made file at packPath would
        // show up as a new path.
        const std::set<std::string> before = packtest::treeOf(dir.path);
        std::string error;
        EXPECT_FALSE(packs::writePack(c.source, packPath, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(packtest::treeOf(dir.path), before);
    }
    std::string error;
    // The source is good this time and only the target is wrong: writePack does not create the
    // folder it writes into.
    EXPECT_FALSE(packs::writePack(withRun(), dir.path + "/nowhere/x.canyon", &error));
    EXPECT_EQ(error, dir.path + "/nowhere/x.canyon: cannot write: No such file or directory");
}

TEST_F(PackInstallTest, APlainBigCourseIsStoredSoThatItOpens) {
    // 255 rows of open ground: deflate would make it expand 700 times.
    const std::string big =
        vorn::MapFile::write({20, 255, "tiles.bmp", std::vector<std::uint8_t>(20 * 255, 0), 0});
    fixtures::writeFile(coursePath, big);
    packs::PackSource source;
    source.coursePath = coursePath;
    const packs::Installed installed = madeAndOpened(source);
    EXPECT_EQ(slurp(installed.coursePath), big);
}

TEST_F(PackInstallTest, TheGamesOwnSheetStaysOutOfThePack) {
    mkdir("content", 0700);
    fixtures::writeFile("content/tiles.bmp", "the game's sheet");
    // Same name and same bytes as the shipped sheet. The bytes decide: once they differ, further
    // down, the sheet goes in although the name is still tiles.bmp.
    fixtures::writeFile("mine/tiles.bmp", "the game's sheet");
    packs::PackSource source;
    source.coursePath = coursePath;
    source.shippedFolder = "content";
    std::string error;
    ASSERT_TRUE(packs::writePack(source, packPath, &error)) << error;
    packs::Pack pack;
    ASSERT_TRUE(packs::readPack(packPath, pack, &error)) << error;
    EXPECT_EQ(pack.sheet, "") << "the same bytes as the game's own";
    fixtures::writeFile("mine/tiles.bmp", "a repainted sheet");
    ASSERT_TRUE(packs::writePack(source, packPath, &error)) << error;
    ASSERT_TRUE(packs::readPack(packPath, pack, &error)) << error;
    EXPECT_EQ(pack.sheet, "a repainted sheet");
    // Made twice from the same files, the pack is the same bytes.
    const std::string once = slurp(packPath);
    // This holds only while nothing that varies from one write to the next, such as the time of
    // writing, gets into the archive.
    ASSERT_TRUE(packs::writePack(source, packPath, &error)) << error;
    EXPECT_EQ(slurp(packPath), once);
}

TEST_F(PackInstallTest, ShareWritesIntoTheSharedFolderAndSaysWhere) {
    std::string path;
    std::string error;
    // The player folder does not exist yet, so sharePack has to create it and shared/ inside it,
    // unlike writePack, which fails on a missing folder.
    ASSERT_TRUE(packs::sharePack(withRun(), places.playerFolder, &path, &error)) << error;
    EXPECT_EQ(path, places.playerFolder + "/shared/canyon.canyon");
    packs::Pack pack;
    ASSERT_TRUE(packs::readPack(path, pack, &error)) << error;
    EXPECT_TRUE(pack.hasRun);
    EXPECT_EQ(pack.course, course);
    struct stat info;
    ASSERT_EQ(stat((places.playerFolder + "/shared").c_str(), &info), 0);
    // The mask drops the file type bits from the mode and leaves the permissions: the folder is
    // open to its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(PackCourseName, APacksNameBecomesAPlainFileName) {
    // Separators and control characters turn into dashes, and leading dots do not survive, so a
    // name can neither leave the folder nor hide in it. When nothing usable remains, as with the
    // empty name or the two non-ASCII letters, the name is "course". The last one is cut at 40
    // characters, in the middle of "any".
    const std::pair<const char*, const char*> cases[] = {
        {"canyon", "canyon"},
        {"Bo's Canyon (1)", "Bo's Canyon (1)"},
        {"tab\there", "tab-here"},
        {"../../etc", "etc"},
        {".hidden", "hidden"},
        {"", "course"},
        {"\xc3\x84\xc3\x96", "course"},
        {"a/b\\c:d", "a-b-c-d"},
        {"fifty characters of a name, more than any list shows",
         "fifty characters of a name, more than an"},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(packs::courseNameOf(name), expected);
    }
}
