// Every fuzz seed, past findings included, through what its fuzz target does,
// held to its known answer: what the reader made of it, or that it refused it
// and why. So the normal and sanitizer suites guard the seeds, and a change
// in any reader's verdict fails here. A seed added without an answer fails
// too, with the answer it gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "AllegroTimer.h"
#include "Animation.h"
#include "Exercise.h"
#include "ExerciseSettings.h"
#include "Fixtures.h"
#include "PackExercise.h"
#include "ReplayExercise.h"
#include "ResultsExercise.h"
#include "TmxExercise.h"
#include "ToolsExercise.h"

namespace fs = std::filesystem;

namespace {

// Seed file name -> its answer.
using Answers = std::map<std::string, std::string>;

// Binary mode keeps a seed's bytes exact, such as the line ends of crlf.cfg, on systems that
// translate text. An empty file gives "", and so does one that cannot be opened, which would then
// show up as the wrong answer for that seed rather than as a read error.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The pointer borrows the string's own storage, so callers keep the string in a local for the
// whole call and pass its size alongside. NULs inside a seed therefore do not end it.
const std::uint8_t* bytesOf(const std::string& text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

// Each seed of the kind answers as the table says, and each answer in the
// table has its seed.
void expectAnswers(const char* kind, const Answers& known,
                   const std::function<std::string(const fs::path&)>& answer) {
    // Names met on disk, kept for the reverse check after the loop.
    std::set<std::string> seen;
    // The order of a directory walk is unspecified, which does no harm because each seed is looked
    // up by name. A missing folder throws here and so fails the test.
    for (const auto& entry : fs::directory_iterator(fs::path(FUZZ_CORPUS_DIR) / kind)) {
        const std::string name = entry.path().filename().string();
        seen.insert(name);
        // Run before the lookup, so that a seed without an entry can still print the answer to put
        // in the table.
        const std::string got = answer(entry.path());
        const auto found = known.find(name);
        if (found == known.end()) {
            // Not fatal: the loop goes on, and one run reports all the new or changed seeds of
            // this kind.
            ADD_FAILURE() << kind << "/" << name << " has no known answer; it answers\n" << got;
            continue;
        }
        EXPECT_EQ(got, found->second) << kind << "/" << name;
    }
    // The other direction: an entry whose seed was deleted or renamed would otherwise go
    // unchecked. Here answer is the table's text and hides the function of that name.
    for (const auto& [name, answer] : known) {
        EXPECT_EQ(seen.count(name), 1u) << kind << "/" << name << " is gone from the corpus";
    }
}

// Ground for the map, content and sprite tests, which need a scratch folder, tile sheets and an
// animation clock. GoogleTest builds a new object for each test, so no files or clock carry over
// from one to the next. The tests further down use plain TEST because their readers need none of
// this.
class FuzzSeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Animation is handed a pointer to this object's own clock, so the pointer must not
        // outlive the fixture.
        vorn::Animation::setTimer(&clock);
        fixtures::saveSheet("tiles.bmp", 32, 32, 10, 10);
        fixtures::saveSheet("sheet.bmp", 32, 32, 4, 3);
    }
    // Takes the clock back before the members are destroyed; otherwise Animation would be left
    // pointing into a dead fixture.
    void TearDown() override { vorn::Animation::setTimer(nullptr); }

    // Built before SetUp() runs, so the folder is there when the sheets are saved.
    fixtures::ScratchDir dir;
    vorn::AllegroTimer clock;
};

}  // namespace

// The engine's map, then the tools' reading of the same bytes.
TEST_F(FuzzSeedTest, MapSeedsGiveTheirAnswers) {
    // The engine's sizes for foreign files are their fifth and sixth bytes read as width and
    // height. A PNG signature has 13 and 10 there, "<?xml " has 'l' and a space (108x32), and
    // header-only.map stops after the fifth, giving 5x0. The tools name the foreign kind instead,
    // and want the exact length: 21 header bytes plus one per cell, so 10 x 10 needs 121 and
    // short.map's 51 are refused. A change to either reader should move only its own half of an
    // answer.
    const Answers known = {
        {"big.map",
         "engine: 255x255, cells summing to 8290560; tools: 255x255 on tiles.bmp, cells summing to "
         "8290560"},
        {"course.map",
         "engine: 20x40, cells summing to 33224; tools: 20x40 on tiles.bmp, cells summing to "
         "33224"},
        {"empty.map",
         "engine: 0x0, cells summing to 0; tools: 0x0 on tiles.bmp, cells summing to 0"},
        {"header-only.map",
         "engine: 5x0, cells summing to 0; tools: refused (not a map file: 5 bytes; a map's header "
         "alone has 21)"},
        {"high-cells.map",
         "engine: 4x4, cells summing to 2416; tools: 4x4 on tiles.bmp, cells summing to 2416"},
        {"name15.map",
         "engine: 2x2, cells summing to 10; tools: 2x2 on abcdefghijk.bmp, cells summing to 10"},
        {"no-sheet.map",
         "engine: 3x3, cells summing to 9; tools: 3x3 on missing.bmp, cells summing to 9"},
        {"png-header.map",
         "engine: 13x10, cells summing to 254; tools: refused (is a PNG image, not a map file)"},
        {"settings.map",
         "engine: 112x108, cells summing to 0; tools: refused (is a text file, not a map file "
         "(maptool build makes a map of a layout))"},
        {"short.map",
         "engine: 10x10, cells summing to 150; tools: refused (not a map file: 51 bytes; a 10 x 10 "
         "map "
         "has 121)"},
        {"tiled.tmj.map",
         "engine: 111x109, cells summing to 5107; tools: refused (is Tiled JSON, which is not "
         "read: save it as .tmx)"},
        {"tiled.tmx.map",
         "engine: 108x32, cells summing to 12315; tools: refused (is a Tiled map: use "
         "canyon-run-maptool import-tmx)"},
        {"tiny.map",
         "engine: 3x2, cells summing to 15; tools: 3x2 on tiles.bmp, cells summing to 15"},
    };
    // The engine opens the file by its path while the tools get the bytes from memory, so bytes
    // has to live until both have answered.
    expectAnswers("map", known, [](const fs::path& file) {
        const std::string bytes = contents(file);
        return "engine: " + fuzzing::exerciseMap(file.string()) +
               "; tools: " + fuzzing::exerciseToolsMap(bytesOf(bytes), bytes.size());
    });
}

// Each seed is one kind of file: what that kind's loader made of it. No
// other loader may take it.
TEST_F(FuzzSeedTest, ContentSeedsGiveTheirAnswers) {
    // The seeds' names carry no extension, so the table says which loader should take each one.
    // The kind is matched as text and must be spelled as exerciseContent() spells its keys.
    struct Known {
        const char* kind;  // the extension it is loaded as: bmp, pcx, png or wav
        const char* answer;
    };
    // A refusal is pinned with its full reason, so a seed that starts failing at a different check
    // is noticed too. bmp-1-bit-wide, for one, is only 1 pixel high and must be stopped by its
    // width alone, 100000000 against the 8192 allowed.
    const std::map<std::string, Known> known = {
        {"bmp-1-bit", {"bmp", "13x7, no font"}},
        {"bmp-1-bit-wide", {"bmp", "refused (100000000 x 1 pixels (at most 8192 x 8192))"}},
        {"bmp-16-bit", {"bmp", "13x7, no font"}},
        {"bmp-16-fields-565", {"bmp", "13x7, no font"}},
        {"bmp-32-bit", {"bmp", "13x7, no font"}},
        {"bmp-32-fields", {"bmp", "13x7, no font"}},
        {"bmp-4-bit", {"bmp", "13x7, no font"}},
        {"bmp-8-bit", {"bmp", "13x7, no font"}},
        {"bmp-big-palette", {"bmp", "refused (a palette of 100000 colours at 8 bits a pixel)"}},
        {"bmp-gap", {"bmp", "13x7, no font"}},
        {"bmp-rle4-overshoot", {"bmp", "refused (RLE compression)"}},
        {"bmp-rle8-absolute", {"bmp", "refused (RLE compression)"}},
        {"bmp-rle8-overshoot", {"bmp", "refused (RLE compression)"}},
        {"bmp-top-down", {"bmp", "refused (stored top down)"}},
        {"font-bmp-no-glyph-box", {"bmp", "13x7, no font"}},
        {"font-png-no-glyph-box", {"png", "13x7, no font"}},
        {"pcx-24-bit", {"pcx", "133x5, no font"}},
        {"pcx-8-bit", {"pcx", "133x5, no font"}},
        {"pcx-backwards", {"pcx", "refused (a window that ends before it starts)"}},
        {"pcx-huge", {"pcx", "refused (65536 x 65536 pixels (at most 8192 x 8192))"}},
        {"pcx-long-lines", {"pcx", "refused (60000 bytes a line for 4 pixels)"}},
        {"pcx-short-lines", {"pcx", "refused (2 bytes a line for 1000 pixels)"}},
        {"png-grey-1-bit", {"png", "13x7, no font"}},
        {"png-huge", {"png", "refused (100000 x 100000 pixels (at most 8192 x 8192))"}},
        {"png-indexed-4-bit", {"png", "13x7, no font"}},
        {"png-rgb", {"png", "13x7, no font"}},
        {"png-rgba", {"png", "13x7, no font"}},
        {"png-short-data", {"png", "refused (pixel data that ends early)"}},
        {"png-too-little", {"png", "refused (too little pixel data for its size)"}},
        {"shipped-crash-wav",
         {"wav", "13230 frames of 16 bits, mono, 22050 Hz, bytes summing to 3375614"}},
        {"shipped-galtfont-pcx", {"pcx", "172x76, a font"}},
        {"shipped-player-bmp", {"bmp", "133x100, no font"}},
        {"shipped-smoke-bmp", {"bmp", "16x16, no font"}},
        {"wav-data-first", {"wav", "refused (samples before the format)"}},
        {"wav-data-past-end", {"wav", "refused (chunk data runs past the end)"}},
        {"wav-odd-data", {"wav", "refused (samples that end inside a frame)"}},
        {"wav-part-frame", {"wav", "refused (samples that end inside a frame)"}},
        {"wav-two-data", {"wav", "refused (a second data chunk)"}},
    };
    ::testing::internal::CaptureStderr();  // the refusals
    // Seed name, then kind, then that loader's answer. All loaders run before any comparison, so
    // the capture of stderr spans just their refusals. expectAnswers() does not fit here, as it
    // takes one answer per seed and this gives one per loader.
    std::map<std::string, std::map<std::string, std::string>> got;
    for (const auto& entry : fs::directory_iterator(fs::path(FUZZ_CORPUS_DIR) / "content")) {
        got[entry.path().filename().string()] = fuzzing::exerciseContent(contents(entry.path()));
    }
    ::testing::internal::GetCapturedStderr();
    for (const auto& [name, byKind] : got) {
        const auto found = known.find(name);
        if (found == known.end()) {
            // Lists what each loader said, so that the kind and the answer for a new entry can
            // both be picked from the message.
            std::string all;
            for (const auto& [kind, answer] : byKind) all += kind + ": " + answer + "\n";
            ADD_FAILURE() << "content/" << name << " has no known answer; it answers\n" << all;
            continue;
        }
        for (const auto& [kind, answer] : byKind) {
            if (kind == found->second.kind) {
                EXPECT_EQ(answer, found->second.answer) << "content/" << name;
            } else {
                // Searching from position 0 makes this a test of the beginning: "refused (RLE
                // compression)" gives 0, while "13x7, no font" gives npos and fails. The reason is
                // left open, since only the seed's own loader is held to its wording.
                EXPECT_EQ(answer.rfind("refused (", 0), 0u)
                    << "content/" << name << " as " << kind << ": " << answer;
            }
        }
    }
    // As in expectAnswers(), an entry without its seed is a failure.
    for (const auto& [name, answer] : known) {
        EXPECT_EQ(got.count(name), 1u) << "content/" << name << " is gone from the corpus";
    }
}

TEST_F(FuzzSeedTest, SpriteSeedsGiveTheirAnswers) {
    // A file that is not ready must leave nothing behind: 0 animations and 0 images. Being ready
    // does not promise pictures, though: no-frames.xml loads an animation with nothing to show,
    // and width0.xml and width300.xml keep all 3 animations but show none. valid.xml is the
    // yardstick, with 192 images over 3 animations, or 64 apiece.
    const Answers known = {
        {"comments.xml", "ready, 3 animations, 192 images shown"},
        {"cut-character.xml", "not ready, 0 animations, 0 images shown"},
        {"duplicate.xml", "ready, 2 animations, 128 images shown"},
        {"huge-grid.xml", "ready, 3 animations, 192 images shown"},
        {"long-value.xml", "ready, 3 animations, 128 images shown"},
        {"missing-attr.xml", "not ready, 0 animations, 0 images shown"},
        {"no-frames.xml", "ready, 1 animations, 0 images shown"},
        {"no-list.xml", "not ready, 0 animations, 0 images shown"},
        {"renamed.xml", "ready, 3 animations, 192 images shown"},
        {"valid.xml", "ready, 3 animations, 192 images shown"},
        {"width0.xml", "ready, 3 animations, 0 images shown"},
        {"width300.xml", "ready, 3 animations, 0 images shown"},
    };
    expectAnswers("sprite", known, [](const fs::path& file) {
        const std::string text = contents(file);
        // Each seed overwrites the same input.xml, so the answer cannot depend on the seed's own
        // name or folder. The text is passed as well and must match what was just written.
        fixtures::writeFile("input.xml", text);
        return fuzzing::exerciseSprite("input.xml", text);
    });
}

TEST(FuzzSeedSettingsTest, SettingsSeedsGiveTheirAnswers) {
    // An answer lists the settings that differ from the defaults, then the faults, parted by " |
    // ". In faults.cfg every bad value falls back, so the list is just "the defaults". Key names
    // are listed as written even when another key is used: odd-names.cfg shows keys.left = [x]
    // beside the fault that says Left is used.
    const Answers known = {
        {"control-in-section.cfg", "the defaults | no such setting (3)"},
        {"crlf.cfg", "display.max_fps = 1000, sound.volume = 0"},
        {"empty.cfg", "the defaults"},
        {"faults.cfg",
         "the defaults | \"maybe\" is not yes or no; using no | \"101\" is not a whole number in "
         "range; using 100 | \"two words\" is not a key name; using Left | no such setting (4)"},
        {"full.cfg",
         "display.fullscreen = yes, display.max_fps = 60, display.pause_on_focus_loss = yes, "
         "sound.mute = yes, sound.volume = 35, keys.left = a, keys.right = d, keys.pause = space, "
         "keys.fullscreen = F2, keys.mute = Escape, replay.keep_last = yes | no key has that name; "
         "using Right | Escape always quits; using M"},
        {"junk.cfg", "the defaults | no such setting (10) | and 9 more faults not shown"},
        {"malformed-utf8.cfg", "the defaults | no such setting (6)"},
        {"odd-names.cfg",
         "keys.left = [x], keys.right = a=b, keys.pause = # | no key has that name; using Left | "
         "no key has that name; using Right | no key has that name; using P"},
        {"sight.cfg",
         "display.scale = auto, display.fullscreen_mode = desktop, sound.music = yes, "
         "sound.music_volume = 35, play.ghost = yes"},
    };
    // The reader works on text alone, so the seed is handed over as a string and no file is
    // written.
    expectAnswers("settings", known,
                  [](const fs::path& file) { return fuzzing::exerciseSettings(contents(file)); });
}

// Plain: the replay reader needs no library, working folder or sheet.
TEST(ReplayFuzzSeeds, GiveTheirAnswers) {
    // Each seed is answered twice, as it stands and resealed. Sound replays must answer alike both
    // times; damaged ones may get further the second time. truncated.replay is first stopped by
    // its length, 27 of 34 bytes, and once resealed by a header that runs past the end. A replay
    // of 0 ticks is valid, as quit-at-0.replay shows, while a file of 0 bytes is not.
    const Answers known = {
        {"a-map.replay",
         "refused (is a Canyon Run map, not a replay); resealed: refused (is a Canyon Run map, not "
         "a replay)"},
        {"empty.replay", "refused (truncated: 0 bytes); resealed: refused (truncated: 0 bytes)"},
        {"meadow-plan.replay",
         "864 ticks of 'meadow.map', won at tick 864, health 10; resealed: 864 ticks of "
         "'meadow.map', won at tick 864, health 10"},
        {"png-header.replay",
         "refused (is a PNG image, not a replay); resealed: refused (not a replay file)"},
        {"quit-at-0.replay",
         "0 ticks of 'test.map', quit at tick 0, health 10; resealed: 0 ticks of 'test.map', quit "
         "at tick 0, health 10"},
        {"steering.replay",
         "255 ticks of 'own.map', lost at tick 255, health 0; resealed: 255 ticks of 'own.map', "
         "lost at tick 255, health 0"},
        {"tiled-json.replay",
         "refused (is Tiled JSON, which is not read: save it as .tmx); resealed: refused (is Tiled "
         "JSON, which is not read: save it as .tmx)"},
        {"tiled-xml.replay",
         "refused (is a Tiled map, not a replay); resealed: refused (is a Tiled map, not a "
         "replay)"},
        {"truncated.replay",
         "refused (truncated: 27 of 34 bytes); resealed: refused (damaged: the header runs past "
         "the end)"},
        {"version-2.replay",
         "refused (unknown replay version 2 (this game reads version 1)); resealed: refused "
         "(unknown replay version 2 (this game reads version 1))"},
    };
    expectAnswers("replay", known, [](const fs::path& file) {
        const std::string bytes = contents(file);
        return fuzzing::exerciseReplay(bytesOf(bytes), bytes.size());
    });
}

// The front end's results file: plain text, no library.
TEST(ResultsFuzzSeeds, GiveTheirAnswers) {
    // The hash comes first, then how the run ended, its tick and the health left. One bad line
    // refuses the whole file. The refusal says results.cfg, not the seed's name, because only the
    // bytes are passed in.
    const Answers known = {
        {"edges", "ffffffff: won at tick 4096, health 1"},
        {"short", "refused (results.cfg: line 1: not \"HASH = END TICK HEALTH\")"},
        {"two", "0badf00d: won at tick 1880, health 10; 12345678: lost at tick 300, health 0"},
    };
    expectAnswers("results", known, [](const fs::path& file) {
        const std::string bytes = contents(file);
        return fuzzing::exerciseResults(bytesOf(bytes), bytes.size());
    });
}

// The Tiled importer, option by option: as it stands, with --layer course,
// and with --sheet tiles.bmp.
TEST(TmxFuzzSeedAnswers, GiveTheirAnswers) {
    // The nine seeds that import must all give 4x3 and 315, whichever way their cells are encoded,
    // compressed or grouped; a decoder that misreads a cell would shift the sum. flags.tmx gives
    // the same 315 because the flip marks are dropped with a warning and do not end up in the tile
    // numbers. In two-sets.tmx the second set starts at 101, so a tile number from there on
    // belongs to 'b'.
    const Answers known = {
        {"base64.tmx", "4x3 on tiles.bmp, cells summing to 315"},
        {"csv.tmx", "4x3 on tiles.bmp, cells summing to 315"},
        {"external.tmx", "4x3 on tiles.bmp, cells summing to 315"},
        {"flags.tmx",
         "4x3 on tiles.bmp, cells summing to 315, warned: 5 cells are flipped or rotated; a map "
         "cell cannot store that, so they are imported unflipped"},
        {"groups.tmx", "4x3 on tiles.bmp, cells summing to 315"},
        {"gzip.tmx", "4x3 on tiles.bmp, cells summing to 315"},
        {"infinite.tmx",
         "refused (the map is infinite; make it fixed-size in Tiled (Map > Map Properties, untick "
         "Infinite), then save it again)"},
        {"regression-cut-utf8.tmx",
         "refused (the map is not UTF-8 text (a broken character at offset 251))"},
        {"tiles.tmx", "4x3 on tiles.bmp, cells summing to 315"},
        {"two-sets.tmx",
         "refused (the course layer uses tiles from two tilesets, 'a' (firstgid 1) and 'b' "
         "(firstgid 101) (first at cell (3, 1)); a course draws from one tile sheet)"},
        {"zlib.tmx", "4x3 on tiles.bmp, cells summing to 315"},
        {"zstd.tmx", "4x3 on tiles.bmp, cells summing to 315"},
    };
    expectAnswers("tmx", known,
                  [](const fs::path& file) { return fuzzing::exerciseTmx(contents(file)); });
}

// The shipped courses' layouts, and broken ones.
TEST(LayoutFuzzSeeds, GiveTheirAnswers) {
    const Answers known = {
        {"comment-as-tile.txt",
         "refused (line 2: ';' cannot stand for a tile (one printable character, not ';' or '{'))"},
        {"duplicate-legend.txt", "refused (line 3: '.' is already in the legend)"},
        {"empty-course.txt", "7x0 on tiles.bmp, cells summing to 0"},
        {"escape-too-big.txt", "refused (line 4: column 2: expected {N} with N 0..255)"},
        {"escape-unclosed.txt", "refused (line 4: column 2: expected {N} with N 0..255)"},
        {"escapes-crlf.txt", "5x2 on tiles.bmp, cells summing to 648"},
        {"long-sheet-name.txt",
         "refused (line 1: the tile sheet name 'a-sheet-name-too-long.bmp' is longer than 15 "
         "characters)"},
        {"no-map-line.txt", "refused (line 5: no 'map' line before the rows)"},
        {"no-rows.txt",
         "refused (line 3: no rows after the 'map' line (a map without rows needs 'size W 0'))"},
        {"no-sheet.txt", "refused (line 4: no 'sheet NAME' line)"},
        {"ragged-rows.txt", "refused (line 6: row has 5 cells but the first row has 4)"},
        {"shipped-course.txt", "20x250 on tiles.bmp, cells summing to 298608"},
        {"shipped-gauntlet.txt", "20x245 on tiles.bmp, cells summing to 373803"},
        {"shipped-meadow.txt", "20x123 on tiles.bmp, cells summing to 122811"},
        {"size-mismatch.txt", "refused (line 5: the rows make 3x1 but 'size' says 3x2)"},
        {"too-many-columns.txt", "refused (line 4: more than 255 columns)"},
        {"too-many-rows.txt", "refused (line 259: more than 255 rows)"},
        {"unknown-char.txt", "refused (line 4: column 3: 'x' is not in the legend)"},
        {"unknown-keyword.txt",
         "refused (line 2: unknown keyword 'width' (expected sheet, size, tile or map))"},
        {"unprintable-sheet.txt",
         "refused (line 1: the tile sheet name 'til\001es.bmp' has spaces or unprintable "
         "characters)"},
    };
    expectAnswers("layout", known,
                  [](const fs::path& file) { return fuzzing::exerciseLayout(contents(file)); });
}

// Course packs: libzip and the pack's checks, no library, nothing written.
TEST(PackFuzzSeeds, GiveTheirAnswers) {
    // The name fuzz.canyon in the refusals is the same for every seed, as only bytes are passed
    // in. plain.canyon and with-run.canyon share the hash c6b7daaa although their titles, authors
    // and runs differ, so a change to how those are read must leave it alone. The 621 bytes that
    // lying.canyon declares are what a 20 x 30 map takes: 21 for the header and 600 cells.
    const Answers known = {
        {"cut.canyon", "refused (fuzz.canyon: cut short: the end of the archive is missing)"},
        {"dotdot.canyon", "refused (fuzz.canyon: the entry '../course.map' has '..' in its name)"},
        {"duplicate.canyon", "refused (fuzz.canyon: two entries are named 'course.map')"},
        {"encrypted-flag.canyon", "refused (fuzz.canyon: the entry 'course.map' is encrypted)"},
        {"folder.canyon", "refused (fuzz.canyon: the entry 'maps/' is a folder)"},
        {"lying.canyon",
         "refused (fuzz.canyon: the entry 'course.map' gives more bytes than the 621 it declares)"},
        {"plain.canyon",
         "'Small one' by 'Fuzz', 30 rows hashed c6b7daaa, sheet tiles.bmp (the game's), no run"},
        {"stored.canyon",
         "'open' by '', 255 rows hashed 784a72c3, sheet tiles.bmp (the game's), no run"},
        {"symlink.canyon", "refused (fuzz.canyon: the entry 'course.map' is a symbolic link)"},
        {"with-run.canyon",
         "'small' by '', 30 rows hashed c6b7daaa, sheet tiles.bmp (the game's), a run won at tick "
         "120, health 10"},
        {"with-sheet.canyon",
         "'rocky' by '', 26 rows hashed ebdd2d15, sheet rock.bmp (62 bytes), no run"},
    };
    // The archive is read from memory, so bytes must stay alive until exercisePack() has returned
    // its answer.
    expectAnswers("pack", known, [](const fs::path& file) {
        const std::string bytes = contents(file);
        return fuzzing::exercisePack(bytesOf(bytes), bytes.size());
    });
}
