// gen_content OUTDIR [COURSE.txt]: writes every picture, sound, font and map the game loads.
// COURSE.txt replaces the default course's layout; the other courses' layouts stay in
// tools/courses/. Everything is computed, nothing is random, so the output is identical on every
// run.
#include <allegro.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "canvas.h"
#include "craft_art.h"
#include "crash_sound.h"
#include "effects_art.h"
#include "map_file.h"
#include "map_layout.h"
#include "menu_art.h"
#include "music.h"
#include "pixel_font.h"
#include "tile_art.h"

namespace {

// Hands a bitmap back through Allegro's own destroy call; unique_ptr skips the deleter when it
// holds null.
struct BitmapDeleter {
    void operator()(BITMAP* bitmap) const { destroy_bitmap(bitmap); }
};
using BitmapPtr = std::unique_ptr<BITMAP, BitmapDeleter>;

// For failures the tool detects itself. main catches it as a std::exception and prints its text,
// so each message has to name the file concerned.
class GenerateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Takes ownership, so the bitmap is freed on success and on every throw. The null test sits here
// so that callers can pass a freshly made bitmap straight in. The palette pointer alone picks the
// format, null for BMP and anything else for PCX; the extension in path plays no part and must be
// kept in step by the caller.
void save_bitmap(const std::string& path, BitmapPtr bitmap, const RGB* palette) {
    if (!bitmap) throw GenerateError("out of memory making " + path);
    const int failed = palette == nullptr ? save_bmp(path.c_str(), bitmap.get(), nullptr)
                                          : save_pcx(path.c_str(), bitmap.get(), palette);
    if (failed != 0) throw GenerateError("cannot write " + path);
}

void save_text(const std::string& path, const std::string& text) {
    // Binary mode keeps line ends as they are in text, so the bytes are the same on each platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // One test after the insertion also catches a failed open, because the stream stays in its
    // failed state.
    if (!out) throw GenerateError("cannot write " + path);
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw GenerateError("cannot open " + path);
    std::ostringstream text;
    // An empty file gives an empty string: inserting no characters sets a fail bit on text, which
    // is not consulted.
    text << in.rdbuf();
    return text.str();
}

void write_logo(const std::string& dir) {
    content::Canvas logo(content::kLogoWidth, content::kLogoHeight, content::Rgb{});
    content::paint_logo(logo);
    save_bitmap(dir + "/logo.bmp", BitmapPtr(logo.to_bitmap()), nullptr);
}

void write_font(const std::string& dir) {
    PALETTE palette;
    BitmapPtr sheet(content::make_font_sheet(palette));
    save_bitmap(dir + "/galtfont.pcx", std::move(sheet), palette);
}

// The front end's pictures; the plain game reads none of them.
void write_menu_art(const std::string& dir) {
    content::Canvas backdrop(content::kBackdropWidth, content::kBackdropHeight, content::Rgb{});
    content::paint_backdrop(backdrop);
    // As PCX files, whose run-length rows keep the long even runs of these pictures small.
    PALETTE unused;
    // The palette is passed for being non-null, which is what makes save_bitmap choose PCX.
    save_bitmap(dir + "/backdrop.pcx", BitmapPtr(backdrop.to_bitmap()), unused);
    save_bitmap(dir + "/headfont.pcx", BitmapPtr(content::make_heading_font_sheet()), unused);
    // One row of kMedalCount squares. The ground starts as mask pink because paint_medals sets
    // only the pixels that belong to a medal.
    content::Canvas medals(content::kMedalSize * content::kMedalCount, content::kMedalSize,
                           content::kMaskPink);
    content::paint_medals(medals);
    save_bitmap(dir + "/medals.bmp", BitmapPtr(medals.to_bitmap()), nullptr);
}

void write_tiles(const std::string& dir) {
    save_bitmap(dir + "/tiles.bmp", BitmapPtr(content::make_tile_sheet()), nullptr);
}

void write_player(const std::string& dir) {
    save_bitmap(dir + "/player.bmp", BitmapPtr(content::make_craft_sheet()), nullptr);
    // The XML is given the bare file name of the sheet saved just above, so a rename has to change
    // both lines.
    save_text(dir + "/player.xml", content::craft_xml("player.bmp"));
}

void write_smoke(const std::string& dir) {
    content::Canvas puff(content::kSmokeSize, content::kSmokeSize, content::kMaskPink);
    content::paint_smoke(puff);
    save_bitmap(dir + "/smoke.bmp", BitmapPtr(puff.to_bitmap()), nullptr);
}

void write_crash(const std::string& dir) {
    // The rate must be the one the samples were made for: 13230 samples at 22050 per second last
    // 0.6 s.
    const auto bytes = content::wav_bytes(content::make_crash_samples(), content::kCrashRate);
    content::write_bytes(dir + "/crash.wav", bytes);
}

void write_music(const std::string& dir) {
    const auto bytes = content::wav_bytes(content::make_music_samples(), content::kMusicRate);
    content::write_bytes(dir + "/music.wav", bytes);
}

// Parsing and encoding finish before write_bytes is called, so a bad layout leaves no new map
// behind. A MapError gets the layout's path put in front of it; a GenerateError from read_text
// passes through, since it names the path already.
void write_course(const std::string& dir, const std::string& layout_path,
                  const std::string& map_name) {
    try {
        const content::MapData map = content::parse_layout(read_text(layout_path));
        content::write_bytes(dir + "/" + map_name, content::encode_map(map));
    } catch (const content::MapError& error) {
        throw GenerateError(layout_path + ": " + error.what());
    }
}

// The courses shipped beside the default one, each a layout in tools/courses/.
struct ExtraCourse {
    const char* layout;
    const char* map;
};
// A new row here is enough to have generate build another course.
const ExtraCourse kExtraCourses[] = {
    {"meadow.txt", "meadow.map"},
    {"gauntlet.txt", "gauntlet.map"},
    {"rockslide.txt", "rockslide.map"},
    {"icefall.txt", "icefall.map"},
};

// The folder comes first, as neither std::ofstream nor Allegro's savers create one. The first
// exception ends the run and leaves the files already written in place. Whatever layout is chosen,
// the default course is written as test.map.
void generate(const std::string& dir, const std::string& layout_path) {
    std::filesystem::create_directories(dir);
    write_logo(dir);
    write_font(dir);
    write_menu_art(dir);
    write_tiles(dir);
    write_player(dir);
    write_smoke(dir);
    write_crash(dir);
    write_music(dir);
    write_course(dir, layout_path, "test.map");
    for (const ExtraCourse& course : kExtraCourses) {
        write_course(dir, std::string(VORN_LAYOUT_DIR) + "/" + course.layout, course.map);
    }
}

}  // namespace

// Exit status is 2 for wrong arguments, 1 for a failure while starting or generating, and 0 when
// everything was written.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: gen_content OUTDIR [COURSE_LAYOUT.txt]\n";
        return 2;
    }
    // SYSTEM_NONE starts Allegro without a display or input, which is enough for memory bitmaps
    // and lets the tool run in a plain build shell.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::cerr << "gen_content: cannot start Allegro\n";
        return 1;
    }
    // Sets the depth create_bitmap uses by default, so it has to come before any picture is made.
    set_color_depth(32);
    try {
        generate(argv[1], argc == 3 ? argv[2] : VORN_COURSE_LAYOUT);
    } catch (const std::exception& error) {
        std::cerr << "gen_content: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
END_OF_MAIN()
