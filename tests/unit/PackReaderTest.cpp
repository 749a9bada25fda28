// A course pack is outside input: every hostile archive, every damaged or
// lying entry, every pack whose course the game could not play is refused
// with one line naming the pack and the fault, and nothing is written
// anywhere. The maker's run alone may be left out with a note.
#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>

#include "Fixtures.h"
#include "PackBuilders.h"
#include "PackInstall.h"
#include "PackReader.h"
#include "ZipEntries.h"

using packtest::ZipFile;

namespace {

// A pack in in/ of a scratch folder, opened into a player folder of its own.
class PackReaderTest : public ::testing::Test {
protected:
    // The player folder is named but not created, so any folder openPack made before refusing a
    // pack would appear as a new path in the listing that refusal() compares.
    void SetUp() override {
        fixtures::writeFile("placeholder", "");  // the scratch folder holds a file of its own
        mkdir("in", 0700);
        places.playerFolder = dir.path + "/data/canyon-run";
        places.coursesFolder = places.playerFolder + "/courses";
    }

    // The smallest pack the reader takes: a course and an about.txt with the matching hash. The
    // order matters to the tests, which damage the course through index 0 and count later entries
    // on from these two.
    std::vector<ZipFile> goodFiles() const {
        return {{"course.map", course}, {"about.txt", packtest::aboutFor(course)}};
    }

    // The line openPack answers for the pack's bytes, after "PATH: "; and
    // that nothing at all was written.
    std::string refusal(const std::string& bytes) {
        fixtures::writeFile(packPath, bytes);
        // Listed after the pack is written, so the pack belongs to the state before opening and
        // only what openPack does can change the list.
        const std::set<std::string> before = packtest::treeOf(dir.path);
        packs::Installed installed;
        std::string error;
        EXPECT_FALSE(packs::openPack(packPath, places, installed, &error));
        EXPECT_EQ(packtest::treeOf(dir.path), before) << "something was written";
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        const std::string named = packPath + ": ";
        EXPECT_EQ(error.compare(0, named.size(), named), 0) << error;
        // The fault is returned without the path, so the tables can give it alone. If the path is
        // missing in front, the whole line comes back and the caller's comparison shows it in
        // full.
        return error.compare(0, named.size(), named) == 0 ? error.substr(named.size()) : error;
    }

    // Declared first because packPath is built from dir.path. The course has 20 x 40 cells and 21
    // bytes before them, 821 in all, a number that several expected messages below repeat.
    fixtures::ScratchDir dir;
    const std::string course = packtest::courseBytes(40);
    const std::string packPath = dir.path + "/in/friend.canyon";
    packs::PackPlaces places;
};

// Both entries AES-encrypted, as libzip writes them.
std::string encryptedByLibzip(const std::vector<ZipFile>& files) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    // Opening an archive from a source hands the source over, and closing the archive releases it.
    // The extra reference taken here keeps the buffer alive past zip_close, so that the finished
    // bytes can be read back; the zip_source_free at the end gives it up.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    for (const ZipFile& file : files) {
        // The last argument 0 leaves the data with the caller. libzip reads it only when the
        // archive is closed, so the entries must outlive zip_close, which they do as they belong
        // to the caller's vector.
        zip_source_t* source = zip_source_buffer(archive, file.data.data(), file.data.size(), 0);
        const zip_int64_t index = zip_file_add(archive, file.name.c_str(), source, 0);
        zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256,
                                "secret");
    }
    // The archive is compressed, encrypted and written into the buffer at this point; before it
    // the buffer holds nothing to read.
    zip_close(archive);
    zip_source_open(target);
    // The size is known only from the finished buffer, and the string is made that long before a
    // single read fills it.
    zip_stat_t stat;
    zip_source_stat(target, &stat);
    std::string out(static_cast<std::size_t>(stat.size), '\0');
    zip_source_read(target, &out[0], stat.size);
    zip_source_close(target);
    zip_source_free(target);
    return out;
}

}  // namespace

TEST_F(PackReaderTest, RefusesEveryHostileArchiveWritingNothing) {
    // Asked for encryption (the 1), not decryption. Without AES in the library the helper could
    // not build its archive, and that case would fail for a reason that has nothing to do with the
    // reader.
    ASSERT_TRUE(zip_encryption_method_supported(ZIP_EM_AES_256, 1)) << "libzip without AES";
    const std::string about = packtest::aboutFor(course);
    const std::string zeros(1 << 20, '\0');
    std::vector<ZipFile> seventeen = goodFiles();
    // Two good entries and 15 extra make 17, one more than allowed.
    for (int i = 0; i < 15; ++i) seventeen.push_back({"extra" + std::to_string(i) + ".txt", "x"});
    std::vector<ZipFile> lyingBomb = goodFiles();
    // The data is 821 + 1048576 bytes, but both headers claim 821. Measured by the claim the entry
    // does not expand too much, so the check on declared sizes lets it pass, and the reader has to
    // notice while unpacking that more bytes come than were declared.
    lyingBomb[0].data = course + zeros;  // expands to a megabyte, declares the map's size
    lyingBomb[0].declared = static_cast<long>(course.size());
    std::vector<ZipFile> damaged = goodFiles();
    // Stored, so that the map's bytes lie in the archive as they are and the flip below hits a
    // known cell: 30 bytes of local header, 10 of the name course.map and 21 before the cells give
    // offset 61. The cell goes from 97 to 96 and no size changes, so only the checksum can tell.
    damaged[0].deflate = false;
    const std::string good = packtest::zipOf(goodFiles());
    std::string flipped = packtest::zipOf(damaged);
    flipped[30 + 10 + 21] ^= 1;  // a cell of the stored map: the checksum no longer matches
    struct Case {
        const char* what;
        std::string bytes;
        std::string fault;
    };
    // Several packs lack about.txt or even course.map and still expect the fault of the entry, so
    // entries are checked before the pack is searched for what it needs. The Unix file type sits
    // in the upper 16 bits of the attributes: 0120000 a link, 040000 a folder, 020000 a character
    // device. For system 0 the folder bit is 0x10, and that name has no trailing slash to give it
    // away.
    const Case cases[] = {
        {"a name with ..", packtest::zipOf({{"../course.map", course}, {"about.txt", about}}),
         "the entry '../course.map' has '..' in its name"},
        {"a .. inside a name", packtest::zipOf({{"maps/../../x.txt", "x"}}),
         "the entry 'maps/../../x.txt' has '..' in its name"},
        {"an absolute name", packtest::zipOf({{"/etc/cron.d/x", "x"}}),
         "the entry '/etc/cron.d/x' is an absolute path"},
        {"a drive letter", packtest::zipOf({{"C:course.map", course}}),
         "the entry 'C:course.map' starts with a drive letter"},
        {"a backslash", packtest::zipOf({{"..\\course.map", course}}),
         "the entry '..\\course.map' has a backslash in its name"},
        {"an unprintable name", packtest::zipOf({{"course\x1b[2J.map", course}}),
         "the entry 'course?[2J.map' has unprintable bytes in its name"},
        {"a symbolic link",
         packtest::zipOf({{"course.map", "/etc/passwd", false, 3, 0120777u << 16}}),
         "the entry 'course.map' is a symbolic link"},
        {"a folder", packtest::zipOf({{"maps/", "", false, 3, 040755u << 16}}),
         "the entry 'maps/' is a folder"},
        {"a folder by its DOS attribute", packtest::zipOf({{"maps", "", false, 0, 0x10}}),
         "the entry 'maps' is a folder"},
        {"a device", packtest::zipOf({{"course.map", "", false, 3, 020644u << 16}}),
         "the entry 'course.map' is not a plain file"},
        {"two entries with one name",
         packtest::zipOf({{"course.map", course}, {"about.txt", about}, {"course.map", course}}),
         "two entries are named 'course.map'"},
        {"an encrypted entry (the flag)",
         packtest::zipOf(
             {{"course.map", course, true, 3, 0100644u << 16, 1}, {"about.txt", about}}),
         "the entry 'course.map' is encrypted"},
        {"an encrypted entry (AES)", encryptedByLibzip(goodFiles()),
         "the entry 'course.map' is encrypted"},
        {"17 entries", packtest::zipOf(seventeen),
         "17 entries, more than the 16 a course pack may hold"},
        {"a bomb that says so",
         packtest::zipOf({{"course.map", course}, {"about.txt", about}, {"tiles.bmp", zeros}}),
         "the entry 'tiles.bmp' expands more than 100 times (1048576 bytes from " +
             std::to_string(packtest::deflated(zeros).size()) + ")"},
        {"a bomb that lies", packtest::zipOf(lyingBomb),
         "the entry 'course.map' gives more bytes than the " + std::to_string(course.size()) +
             " it declares"},
        {"a damaged entry", flipped,
         "the entry 'course.map' is damaged: its checksum does not match"},
        {"not a ZIP", "title: my course\nI made it myself\n", "not a ZIP archive"},
        {"an empty file", "", "not a ZIP archive"},
        {"cut short", good.substr(0, good.size() / 2),
         "cut short: the end of the archive is missing"},
        {"cut by a byte", good.substr(0, good.size() - 1),
         "cut short: the end of the archive is missing"},
    };
    // Each pack is written over the one before at the same path, and refusal() takes a new listing
    // every time, so the cases do not depend on each other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refusal(c.bytes), c.fault);
    }
}

TEST_F(PackReaderTest, RefusesEntriesLargerThanTheirFormatAllows) {
    // Bytes that barely compress: a bomb check must not be what refuses them.
    auto noise = [](std::size_t size) {
        std::string bytes(size, '\0');
        // The fixed seed gives the same bytes on every run, so the expected sizes and faults stay
        // stable.
        std::uint32_t state = 12345;
        for (char& b : bytes) {
            state = state * 1103515245u + 12345u;
            // Takes the top byte of the state: in a generator that wraps at 32 bits the lowest
            // bits repeat after a few steps, and a pattern like that would compress well.
            b = static_cast<char>(state >> 24);
        }
        return bytes;
    };
    const std::string about = packtest::aboutFor(course);
    struct Case {
        const char* what;
        ZipFile entry;  // replaces or joins the good pack's
        std::string fault;
    };
    // The map and the sheet are one byte over their limits: 255 x 255 cells + 21 = 65046 for a
    // map, 4 x 1048576 for a sheet. The about.txt grows by 6 + 4096 + 1 = 4103 bytes and is
    // stored, because a long row of one letter would shrink so far that the expansion check could
    // answer first. The noise is no valid map or replay, so the size has to be checked before the
    // content.
    const Case cases[] = {
        {"a map",
         {"course.map", noise(65047)},
         "the entry 'course.map' declares 65047 bytes, more than the 65046 a map can be"},
        {"a sheet",
         {"tiles.bmp", noise((4u << 20) + 1), false},
         "the entry 'tiles.bmp' declares 4194305 bytes, more than the 4194304 a tile sheet can be"},
        {"a replay",
         {"best.replay", noise(replay::kMaxFileBytes + 1)},
         "the entry 'best.replay' declares " + std::to_string(replay::kMaxFileBytes + 1) +
             " bytes, more than the " + std::to_string(replay::kMaxFileBytes) + " a replay can be"},
        {"an about.txt",
         {"about.txt", about + "note: " + std::string(4096, 'x') + "\n", false},
         "the entry 'about.txt' declares " + std::to_string(about.size() + 4103) +
             " bytes, more than the 4096 an about.txt can be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ZipFile> files = goodFiles();
        bool replaced = false;
        for (ZipFile& file : files) {
            // An entry of the same name must take the good one's place: added beside it, the pack
            // would be refused for two entries with one name instead of for the size. The sheet
            // and the replay have no counterpart and are appended.
            if (file.name == c.entry.name) {
                file = c.entry;
                replaced = true;
            }
        }
        if (!replaced) files.push_back(c.entry);
        EXPECT_EQ(refusal(packtest::zipOf(files)), c.fault);
    }
    // The whole file is bounded before any of it is looked at.
    EXPECT_EQ(refusal(noise(packs::kMaxPackBytes + 1)),
              "larger than 8388608 bytes, more than a course pack can be");
}

TEST_F(PackReaderTest, RefusesAPackWhoseCourseTheGameCouldNotPlay) {
    const std::string about = packtest::aboutFor(course);
    const std::string walled = packtest::walled(packtest::courseBytes(60));
    // Two bytes past the last cell give 823 where the header calls for 821. The reader wants the
    // exact length, so nothing can ride along behind the cells.
    std::string longer = course + "xy";
    const std::string escaping = packtest::courseBytes(40, "../../x.bmp");
    // A well-formed file with no cells: it passes as a map and is refused for being empty, a
    // separate check from the one on length.
    const std::string empty = vorn::MapFile::write({0, 0, "tiles.bmp", {}, 0});
    const std::string text = packtest::courseBytes(40, "notes.txt");
    struct Case {
        const char* what;
        std::vector<ZipFile> files;
        std::string fault;
    };
    // The table also fixes the order of the checks. The sheet name cases carry the about.txt of
    // another course and still expect the sheet name fault, so that comes before the hash. The
    // walled course with the wrong hash expects the hash fault, so the hash is compared before the
    // checker looks for a winning run. The map cut to 30 bytes keeps its 21-byte header, so the
    // message can still name 20 x 40.
    const Case cases[] = {
        {"no course", {{"about.txt", about}}, "no course.map in it"},
        {"no about.txt", {{"course.map", course}}, "no about.txt in it"},
        {"a map with bytes after its cells",
         {{"course.map", longer}, {"about.txt", about}},
         "course.map: not a map file: 823 bytes; a 20 x 40 map has 821"},
        {"a map cut short",
         {{"course.map", course.substr(0, 30)}, {"about.txt", about}},
         "course.map: not a map file: 30 bytes; a 20 x 40 map has 821"},
        {"an empty course",
         {{"course.map", empty}, {"about.txt", packtest::aboutFor(empty)}},
         "course.map: an empty course (0 x 0 cells)"},
        {"a sheet name that leaves the folder",
         {{"course.map", escaping}, {"about.txt", about}},
         "course.map: the tile sheet name '../../x.bmp' is not a plain file name"},
        {"a sheet that is no picture",
         {{"course.map", text}, {"about.txt", about}},
         "course.map: the tile sheet name 'notes.txt' is not a .bmp, .pcx or .png picture"},
        {"an empty sheet",
         {{"course.map", course}, {"about.txt", about}, {"tiles.bmp", ""}},
         "the tile sheet 'tiles.bmp' is empty"},
        {"an unfinishable course",
         {{"course.map", walled}, {"about.txt", packtest::aboutFor(walled)}},
         "the course cannot be finished: no run wins it"},
        {"another course's hash",
         {{"course.map", walled}, {"about.txt", about}},
         "about.txt gives the course's hash as " + rules::hashText(packtest::hashOf(course)) +
             ", but it is " + rules::hashText(packtest::hashOf(walled))},
        {"an about.txt without a title",
         {{"course.map", course}, {"about.txt", "par: 0\n"}},
         "about.txt: no title line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refusal(packtest::zipOf(c.files)), c.fault);
    }
}

TEST_F(PackReaderTest, LeavesOutAMakersRunThatDoesNotFitWithANote) {
    const std::string plan = packtest::planBytes(course);
    const std::string otherPlan = packtest::planBytes(packtest::courseBytes(40, "tiles.bmp", 6));
    replay::Replay quit;
    // The hash fits this pack's course, so the run gets past the check for another course and is
    // left out for being quit.
    quit.courseHash = packtest::hashOf(course);
    quit.ticks.assign(10, rules::TickInput{});
    quit.end.tick = 10;
    quit.end.health = 10;
    const std::vector<std::uint8_t> quitBytes = replay::encode(quit);
    std::vector<std::uint8_t> shortened(plan.begin(), plan.end());
    replay::Replay cut;
    std::string ignored;
    ASSERT_TRUE(replay::decode(shortened.data(), shortened.size(), cut, &ignored));
    // Takes one tick off both the inputs and the recorded end, then encodes again, so the file is
    // consistent and its checksum is right. It still claims a win, but the craft is one tick short
    // of it when played. Only a replay of the whole run finds this, and the expected note
    // therefore has the same tick and health on both sides, with "won" against "quit".
    cut.end.tick -= 1;
    cut.ticks.pop_back();
    const std::vector<std::uint8_t> cutBytes = replay::encode(cut);
    struct Case {
        const char* what;
        std::string run;
        std::string note;  // after "PATH: the maker's run is left out: "; empty: kept
    };
    const Case cases[] = {
        {"the checker's run", plan, ""},
        {"another course's run", otherPlan,
         "best.replay: recorded on another course (course.map), not on this pack's course"},
        {"a quit run", std::string(quitBytes.begin(), quitBytes.end()),
         "it was quit, not finished"},
        {"a run a tick short", std::string(cutBytes.begin(), cutBytes.end()),
         "best.replay: does not reach its recorded end here: recorded won at tick " +
             std::to_string(cut.end.tick) + ", health " + std::to_string(cut.end.health) +
             ", played quit at tick " + std::to_string(cut.end.tick) + ", health " +
             std::to_string(cut.end.health)},
        {"a damaged replay", plan.substr(0, plan.size() - 1) + "x",
         "best.replay: damaged: the checksum does not match"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ZipFile> files = goodFiles();
        files.push_back({"best.replay", c.run});
        packs::Pack pack;
        std::string error;
        // ASSERT on success for every case: a bad run costs the pack its run, never the course.
        // The pack is read from memory, and packPath serves the name and the messages.
        ASSERT_TRUE(packs::readPackBytes(packPath, packtest::zipOf(files), pack, &error)) << error;
        EXPECT_EQ(pack.hasRun, c.note.empty());
        if (c.note.empty()) {
            EXPECT_TRUE(pack.notes.empty());
            // A kept run is one that wins; the pack offers no other kind to race against.
            EXPECT_EQ(pack.run.end.kind, EndKind::Won);
        } else {
            // Compares the whole list, so the run must be left out with exactly one note and not
            // with a second one for the same fault.
            EXPECT_EQ(pack.notes, std::vector<std::string>{
                                      packPath + ": the maker's run is left out: " + c.note});
        }
    }
}

TEST_F(PackReaderTest, TakesWhatTheGameNeedsAndLetsOtherEntriesBe) {
    std::vector<ZipFile> files = goodFiles();
    files.push_back({"readme.txt", "Made for Bo. Have fun!\n"});
    // The course names tiles.bmp, so this entry becomes the sheet without being checked as a
    // picture; the reader asks only that it is not empty. It is the fourth entry, which files[3]
    // below relies on.
    files.push_back({"tiles.bmp", "BM not really a picture, but the game checks it when drawn"});
    files.push_back({"other.bmp", "a sheet the course does not name"});
    packs::Pack pack;
    std::string error;
    // No file lies at this path. It gives the pack its name, without folder and extension, while
    // the content comes from the bytes passed in.
    ASSERT_TRUE(packs::readPackBytes("/x/Bo's Canyon.canyon", packtest::zipOf(files), pack, &error))
        << error;
    EXPECT_EQ(pack.name, "Bo's Canyon");
    EXPECT_EQ(pack.course, course);
    EXPECT_EQ(pack.sheetName, "tiles.bmp");
    EXPECT_EQ(pack.sheet, files[3].data);
    EXPECT_EQ(pack.about.title, "Test run");
    EXPECT_EQ(pack.about.author, "Anna");
    EXPECT_EQ(pack.about.hash, packtest::hashOf(course));
    EXPECT_FALSE(pack.hasRun);
    // The readme and the sheet the course does not name are passed over without a note.
    EXPECT_TRUE(pack.notes.empty());
}

TEST(PackAbout, ReadsItsLinesAndRefusesWhatItCannotShow) {
    const std::string hash = "hash: 0badf00d\n";
    struct Case {
        const char* what;
        std::string text;
        std::string fault;  // empty: read
    };
    // The second case is read again after the loop by its index, so it has to keep its place. The
    // limits are tried one step beyond: 41 characters of title, 33 of author, par 10, a hash of
    // seven digits. In the last case blank lines fill the text past 4096 bytes; they are allowed
    // elsewhere, so only the size can be at fault.
    const Case cases[] = {
        {"every line", "title: Canyon of Doom\nauthor: Anna\npar: 2\n" + hash, ""},
        {"no author, CRLF, blank lines and an unknown key",
         "title:  Spaced  \r\n\r\npar: 9\r\nmood: sunny\r\n" + hash, ""},
        {"an unprintable byte", "title: Zo\xc3\xab\npar: 0\n" + hash, "line 1: unprintable bytes"},
        {"a line without a key", "title: x\npar: 0\njust words\n" + hash,
         "line 3: not \"key: value\""},
        {"a key twice", "title: x\ntitle: y\npar: 0\n" + hash, "line 2: a second title line"},
        {"no par", "title: x\n" + hash, "no par line"},
        {"no hash", "title: x\npar: 0\n", "no hash line"},
        {"an empty title", "title:\npar: 0\n" + hash, "the title is empty"},
        {"a long title", "title: " + std::string(41, 'x') + "\npar: 0\n" + hash,
         "the title is longer than 40 characters"},
        {"a long author", "title: x\nauthor: " + std::string(33, 'y') + "\npar: 0\n" + hash,
         "the author is longer than 32 characters"},
        {"par past the last crash", "title: x\npar: 10\n" + hash,
         "the par '10' is not a number of crashes from 0 to 9"},
        {"par in words", "title: x\npar: none\n" + hash,
         "the par 'none' is not a number of crashes from 0 to 9"},
        {"a short hash", "title: x\npar: 0\nhash: 0badf00\n",
         "the hash '0badf00' is not eight lowercase hex digits"},
        {"too large", "title: x\npar: 0\n" + hash + std::string(4096, '\n'),
         "larger than 4096 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        packs::About about;
        std::string fault;
        EXPECT_EQ(packs::parseAbout(c.text, about, &fault), c.fault.empty());
        // On success the fault must still be empty, so the parser may not write to it unless it
        // refuses the text.
        EXPECT_EQ(fault, c.fault);
    }
    packs::About about;
    // The null pointer shows that a caller may do without the reason. The text has CRLF ends,
    // spaces around the title, an unknown key and no author: the spaces and line ends are trimmed,
    // the key is ignored and the author is left empty.
    ASSERT_TRUE(packs::parseAbout(cases[1].text, about, nullptr));
    EXPECT_EQ(about.title, "Spaced");
    EXPECT_EQ(about.author, "");
    EXPECT_EQ(about.par, 9);
    EXPECT_EQ(about.hash, 0x0badf00du);
    packs::About back;
    // Formats, parses and formats again. Comparing the two texts covers whatever formatAbout
    // writes, here with the author missing, without listing the fields one by one.
    ASSERT_TRUE(packs::parseAbout(packs::formatAbout(about), back, nullptr));
    EXPECT_EQ(packs::formatAbout(back), packs::formatAbout(about));
}
