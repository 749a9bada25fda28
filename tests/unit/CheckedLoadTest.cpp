// What passes the check loads exactly as the library's own loaders load it:
// the shipped files, other depths and forms the library reads well, a larger
// sheet; and PNG sheets, made here, cut and drawn by the engine.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "AllegroTimer.h"
#include "Animation.h"
#include "ContentBuilders.h"
#include "ContentCheck.h"
#include "Fixtures.h"
#include "GridTileRipper.h"
#include "Map.h"
#include "Sprite.h"
#include "Tileset.h"

using vorn::ContentCheck;
namespace b = builders;

namespace {

// Lets a bitmap be freed when a failed ASSERT leaves a test early. unique_ptr does not call the
// deleter for a null pointer.
struct BitmapDeleter {
    void operator()(BITMAP* bitmap) const { destroy_bitmap(bitmap); }
};
using BitmapPtr = std::unique_ptr<BITMAP, BitmapDeleter>;

// The fixture works inside a scratch directory, so shipped files are named by their full path; a
// relative SHIPPED_DATA_DIR would be looked up in the scratch directory.
std::string shipped(const char* name) { return std::string(SHIPPED_DATA_DIR) + "/" + name; }

// Pixels of a that differ from b; -1 when either is missing or the sizes differ.
long differing(BITMAP* a, BITMAP* b) {
    // The answer -1 is not 0, so a caller that expects 0 also fails on a missing picture, even
    // when both are missing.
    if (a == nullptr || b == nullptr || a->w != b->w || a->h != b->h) return -1;
    long count = 0;
    for (int y = 0; y < a->h; ++y) {
        // Raw pixel values are compared, so both bitmaps need the same colour depth for equal
        // colours to count as equal.
        for (int x = 0; x < a->w; ++x) count += getpixel(a, x, y) != getpixel(b, x, y);
    }
    return count;
}

// Pixels further than tolerance (any channel) from the expected colour.
long awayFrom(BITMAP* image, const std::function<b::Rgb(int, int)>& expected, int tolerance) {
    // The image is read without a null check, so callers assert that it loaded first. The channels
    // are taken apart with the 32-bit macros, which expect 32-bit pixels.
    long count = 0;
    for (int y = 0; y < image->h; ++y) {
        for (int x = 0; x < image->w; ++x) {
            const int c = getpixel(image, x, y);
            const b::Rgb e = expected(x, y);
            // A pixel counts once however many channels are off. With tolerance 8, a channel 8
            // away still passes and one 9 away does not.
            count += std::abs(getr32(c) - e.r) > tolerance ||
                     std::abs(getg32(c) - e.g) > tolerance || std::abs(getb32(c) - e.b) > tolerance;
        }
    }
    return count;
}

// These two give the colour expected at a pixel of an indexed picture, by looking up the pattern's
// palette index among 2 or 16 colours.
b::Rgb indexed2(int x, int y) { return b::paletteColour(b::sourceIndex(x, y, 2)); }
b::Rgb indexed16(int x, int y) { return b::paletteColour(b::sourceIndex(x, y, 16)); }

// Text drawn with a font, for comparing two fonts by what they draw.
BitmapPtr drawn(FONT* font) {
    // Two lines are drawn in different ways: the first has background -1, which leaves the canvas
    // showing between the strokes, the second paints its own background. A difference in either
    // glyph shapes or spacing changes pixels.
    BitmapPtr canvas(create_bitmap(420, 40));
    clear_to_color(canvas.get(), makecol(0, 0, 40));
    textout_ex(canvas.get(), font, "Health: 100%  FPS: 60  YOU WIN! ~{}", 2, 2, makecol(255, 0, 0),
               -1);
    textout_ex(canvas.get(), font, "YOU LOSE! 0123456789 @#", 2, 20, makecol(255, 255, 255),
               makecol(9, 9, 9));
    return canvas;
}

// Loads one file through the check and through Allegro, then compares format, length and sample
// data. It returns void because the ASSERT macros leave the function with a plain return.
void expectSameSample(const std::string& name) {
    SCOPED_TRACE(name);
    SAMPLE* mine = ContentCheck::checked_load_sample(name);
    SAMPLE* theirs = load_sample(name.c_str());
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(mine->bits, theirs->bits);
    EXPECT_EQ(mine->stereo, theirs->stereo);
    EXPECT_EQ(mine->freq, theirs->freq);
    // The byte comparison below runs over this length in both buffers, so a mismatch has to stop
    // the function here.
    ASSERT_EQ(mine->len, theirs->len);
    // Allegro counts len in sample frames, not bytes: 40 frames of 16-bit stereo are 40 * 2 * 2 =
    // 160 bytes.
    const std::size_t bytes = mine->len * (mine->stereo ? 2 : 1) * (mine->bits / 8);
    EXPECT_EQ(std::memcmp(mine->data, theirs->data, bytes), 0);
    destroy_sample(mine);
    destroy_sample(theirs);
}

void expectSameFont(const std::string& name) {
    SCOPED_TRACE(name);
    FONT* mine = ContentCheck::checked_load_font(name);
    FONT* theirs = load_font(name.c_str(), nullptr, nullptr);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(is_mono_font(mine), is_mono_font(theirs));
    // Fonts are compared by their drawn text, which works for mono and colour fonts alike. The two
    // temporary canvases live until the whole comparison is done.
    EXPECT_EQ(differing(drawn(mine).get(), drawn(theirs).get()), 0);
    destroy_font(mine);
    destroy_font(theirs);
}

class CheckedLoadTest : public ::testing::Test {
protected:
    // The file loaded both ways: the same picture, close to what was written.
    static void expectAsLibrary(const std::string& name,
                                const std::function<b::Rgb(int, int)>& expected, int tolerance) {
        SCOPED_TRACE(name);
        BitmapPtr mine(ContentCheck::checked_load_bitmap(name));
        BitmapPtr theirs(load_bitmap(name.c_str(), nullptr));
        // awayFrom reads this bitmap directly, so a null must stop here. A null from the library
        // needs no such stop, since differing answers -1 for it.
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(differing(mine.get(), theirs.get()), 0);
        EXPECT_EQ(awayFrom(mine.get(), expected, tolerance), 0);
    }

    // Its constructor changes into a new directory, so the plain file names in these tests are
    // written there and vanish with the fixture.
    fixtures::ScratchDir dir;
};

}  // namespace

TEST_F(CheckedLoadTest, ShippedFilesLoadAsBefore) {
    for (const char* name : {"logo.bmp", "player.bmp", "tiles.bmp", "smoke.bmp"}) {
        SCOPED_TRACE(name);
        BitmapPtr mine(ContentCheck::checked_load_bitmap(shipped(name)));
        BitmapPtr theirs(load_bitmap(shipped(name).c_str(), nullptr));
        ASSERT_NE(theirs, nullptr);
        EXPECT_EQ(differing(mine.get(), theirs.get()), 0);
    }
    expectSameFont(shipped("galtfont.pcx"));
    expectSameSample(shipped("crash.wav"));
}

TEST_F(CheckedLoadTest, FontsOfOtherDepthsDrawAsBefore) {
    // The shipped font's picture as a 24-bit PCX and as an 8-bit BMP.
    const int conversion = get_color_conversion();
    // Without this, load_bitmap would convert the 8-bit picture to the current depth, and the
    // palette indices wanted for the 8-bit copy would be lost.
    set_color_conversion(COLORCONV_NONE);
    PALETTE palette;
    BITMAP* glyphs = load_bitmap(shipped("galtfont.pcx").c_str(), palette);
    // Restored before the assertion, so a failed load does not leave the global setting changed
    // for later tests.
    set_color_conversion(conversion);
    ASSERT_NE(glyphs, nullptr);
    save_bitmap("font8.bmp", glyphs, palette);
    // The blit from 8 to 32 bits turns indices into colours through the selected palette, so the
    // font's own palette must be in place until the blit is done.
    select_palette(palette);
    BITMAP* deep = create_bitmap_ex(32, glyphs->w, glyphs->h);
    blit(glyphs, deep, 0, 0, 0, 0, glyphs->w, glyphs->h);
    unselect_palette();
    // Allegro writes a bitmap deeper than 8 bits as a 24-bit PCX, which is how the 32-bit copy
    // becomes the 24-bit file.
    save_bitmap("font24.pcx", deep, nullptr);
    destroy_bitmap(deep);
    destroy_bitmap(glyphs);
    expectSameFont("font8.bmp");
    expectSameFont("font24.pcx");
}

TEST_F(CheckedLoadTest, SoundsOfOtherFormsLoadAsBefore) {
    fixtures::writeFile("mono8.wav", b::plainWav(1, 8, 51));
    fixtures::writeFile("stereo8.wav", b::plainWav(2, 8, 40));
    fixtures::writeFile("stereo16.wav", b::plainWav(2, 16, 40));
    // Chunks the library skips, before and after the samples; an odd
    // data chunk at the very end.
    fixtures::writeFile("chunks.wav", b::wavFile({{"LIST", std::string(26, 'i')},
                                                  {"fmt ", b::wavFormat(1, 11025, 8) + b::le16(0)},
                                                  {"data", b::wavSamples(33, 1, 8)}}));
    // Here the chunk to skip comes after the samples, and the format is 16-bit at 44100 Hz, while
    // chunks.wav has it in front.
    fixtures::writeFile("listed.wav", b::wavFile({{"fmt ", b::wavFormat(1, 44100, 16)},
                                                  {"data", b::wavSamples(20, 1, 16)},
                                                  {"LIST", std::string(8, 'i')}}));
    for (const char* name :
         {"mono8.wav", "stereo8.wav", "stereo16.wav", "chunks.wav", "listed.wav"}) {
        // An empty answer means the file passed. Asking first shows the refusal's text, where the
        // load alone would show only a null pointer.
        EXPECT_EQ(ContentCheck::check(name), "") << name;
        expectSameSample(name);
    }
}

TEST_F(CheckedLoadTest, BmpsOfEveryDepthTheLibraryReadsWell) {
    // Compression 3 is the BMP form that carries its own channel masks. 0x7C00, 0x3E0 and 0x1F
    // give five bits to each channel, while 0xF800, 0x7E0 and 0x1F give green six. Five bits make
    // 32 levels about 8 apart, which is why the tolerance below is 8.
    const struct {
        const char* name;
        int bits;
        uint32_t compression;
        std::string masks;
        std::function<b::Rgb(int, int)> expected;
    } cases[] = {
        {"bits1.bmp", 1, 0, "", indexed2},
        {"bits4.bmp", 4, 0, "", indexed16},
        {"bits8.bmp", 8, 0, "", indexed16},
        {"bits16.bmp", 16, 0, "", b::sourceColour},
        {"fields555.bmp", 16, 3, b::masks(0x7C00, 0x3E0, 0x1F), b::sourceColour},
        {"fields565.bmp", 16, 3, b::masks(0xF800, 0x7E0, 0x1F), b::sourceColour},
        {"bits24.bmp", 24, 0, "", b::sourceColour},
        {"bits32.bmp", 32, 0, "", b::sourceColour},
        {"fields888.bmp", 32, 3, b::masks(0xFF0000, 0xFF00, 0xFF), b::sourceColour},
    };
    for (const auto& c : cases) {
        b::Bmp picture;
        picture.bits = c.bits;
        picture.compression = c.compression;
        picture.masks = c.masks;
        fixtures::writeFile(c.name, b::bmpFile(picture));
        // Palettes go through the library's 6-bit palette, 16 bits keep 5
        // or 6 bits of each channel.
        expectAsLibrary(c.name, c.expected, 8);
    }
    // A short palette and a gap before the pixels are ordinary too.
    b::Bmp gap;
    gap.bits = 8;
    gap.paletteEntries = 16;
    std::string bytes = b::bmpFile(gap);
    // The headers take 14 + 40 = 54 bytes and the 16 palette entries 4 bytes each, so the pixels
    // began at 118. Ten filler bytes put there move them to 128.
    bytes.insert(54 + 64, std::string(10, 'g'));
    // Bytes 10 to 13 of a BMP hold the offset of the pixels. Unless this is changed to 128, the
    // filler would be read as picture data.
    bytes.replace(10, 4, b::le32(54 + 64 + 10));
    fixtures::writeFile("gap.bmp", bytes);
    expectAsLibrary("gap.bmp", indexed16, 8);
}

TEST_F(CheckedLoadTest, PcxsOfBothFormsTheLibraryReads) {
    b::Pcx indexed;
    b::Pcx padded;
    // The picture expected is the same as for indexed.pcx, so the stored line length must not
    // change what is seen.
    padded.lineBytes = 14;
    b::Pcx rgb;
    rgb.planes = 3;
    rgb.paletteMark = -1;
    fixtures::writeFile("indexed.pcx", b::pcxFile(indexed));
    fixtures::writeFile("padded.pcx", b::pcxFile(padded));
    fixtures::writeFile("rgb.pcx", b::pcxFile(rgb));
    // A 6-bit palette drops the two low bits of each channel, at most 3 levels, hence tolerance 3.
    // The three-plane file holds full 8-bit channels and must match exactly.
    expectAsLibrary("indexed.pcx", indexed16, 3);
    expectAsLibrary("padded.pcx", indexed16, 3);
    expectAsLibrary("rgb.pcx", b::sourceColour, 0);
}

TEST_F(CheckedLoadTest, PngsOfEveryColourTypeLoadAsStored) {
    // One grey pattern from 0 to 255 feeds both the samples written and the colours expected, so
    // the two cannot drift apart.
    const auto grey8 = [](int x, int y) { return (x * 19 + y * 7) & 255; };
    // The grey a loader should give: the top bits that the depth keeps, stretched back to 0..255.
    // Pixel (5, 3) has grey 116; at depth 2 that is level 1 and 1 * 255 / 3 = 85, at depth 4 level
    // 7 and 119. For depth 16 the shift is held at 0, as a negative one is undefined, and the
    // 8-bit grey itself is expected.
    const auto greyAt = [grey8](int depth) {
        return [grey8, depth](int x, int y) {
            const int level = grey8(x, y) >> (8 - (depth > 8 ? 8 : depth));
            const int value = depth == 16 ? grey8(x, y) : level * 255 / ((1 << depth) - 1);
            return b::Rgb{value, value, value};
        };
    };
    // The value stored in the file for sample s. Times 257 repeats a byte in both halves of 16
    // bits: 116 becomes 29812, or 0x7474, so the high byte is again 116.
    const auto greySample = [grey8](int depth) {
        return [grey8, depth](int x, int y, int s) {
            if (s == 1) return depth == 16 ? 65535 : 255;  // alpha of grey + alpha
            return depth == 16 ? grey8(x, y) * 257 : grey8(x, y) >> (8 - depth);
        };
    };
    const auto rgb16 = [](int x, int y, int s) { return b::rgbSample(x, y, s) * 257; };
    // Depths 1 and 2 use all 2 or 4 indices they can hold, depths 4 and 8 use 16. indexedColour
    // must make the same choice, or the expected colours would belong to other indices.
    const auto index = [](int depth) {
        return [depth](int x, int y, int) {
            return b::sourceIndex(x, y, depth == 1 ? 2 : depth == 2 ? 4 : 16);
        };
    };
    const auto indexedColour = [](int depth) {
        return [depth](int x, int y) {
            return b::paletteColour(b::sourceIndex(x, y, depth == 1 ? 2 : depth == 2 ? 4 : 16));
        };
    };
    // The type numbers are those of the PNG standard: 0 grey, 2 RGB, 3 indexed, 4 grey with alpha,
    // 6 RGB with alpha. The sample function says what is written, expected what must be seen after
    // loading.
    const struct {
        const char* name;
        int type, depth, interlace;
        std::function<int(int, int, int)> sample;
        std::function<b::Rgb(int, int)> expected;
        std::string beforeData;
    } cases[] = {
        {"rgb8.png", 2, 8, 0, b::rgbSample, b::sourceColour, ""},
        {"rgb16.png", 2, 16, 0, rgb16, b::sourceColour, ""},
        {"rgba8.png", 6, 8, 0, b::rgbSample, b::sourceColour, ""},
        {"rgba16.png", 6, 16, 0, rgb16, b::sourceColour, ""},
        {"interlaced.png", 2, 8, 1, b::rgbSample, b::sourceColour, ""},
        // A gamma note is not applied: pixels as stored.
        {"gamma.png", 2, 8, 0, b::rgbSample, b::sourceColour, b::pngChunk("gAMA", b::be32(100000))},
        {"grey1.png", 0, 1, 0, greySample(1), greyAt(1), ""},
        {"grey2.png", 0, 2, 0, greySample(2), greyAt(2), ""},
        {"grey4.png", 0, 4, 0, greySample(4), greyAt(4), ""},
        {"grey8.png", 0, 8, 0, greySample(8), greyAt(8), ""},
        {"grey16.png", 0, 16, 0, greySample(16), greyAt(16), ""},
        {"greyalpha.png", 4, 8, 0, greySample(8), greyAt(8), ""},
        {"index1.png", 3, 1, 0, index(1), indexedColour(1), ""},
        {"index2.png", 3, 2, 0, index(2), indexedColour(2), ""},
        {"index4.png", 3, 4, 0, index(4), indexedColour(4), ""},
        {"index8.png", 3, 8, 0, index(8), indexedColour(8), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        b::Png png;
        png.type = c.type;
        png.depth = c.depth;
        png.interlace = c.interlace;
        png.sample = c.sample;
        png.beforeData = c.beforeData;
        fixtures::writeFile(c.name, b::pngFile(png));
        // Allegro 4 has no PNG loader of its own, so the pixels are held against the pattern they
        // were made from, not against a second load.
        BitmapPtr image(ContentCheck::checked_load_bitmap(c.name));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->w, 13);
        EXPECT_EQ(image->h, 7);
        // Indexed pictures pass through the library's 6-bit palette.
        EXPECT_EQ(awayFrom(image.get(), c.expected, c.type == 3 ? 3 : 0), 0);
    }
}

TEST_F(CheckedLoadTest, PngAlphaBelowHalfIsTransparent) {
    b::Png png;
    png.type = 6;
    // Alpha rises by 20 per column: column 6 has 120 and turns transparent, column 7 has 140 and
    // stays opaque.
    png.sample = [](int x, int y, int s) { return s < 3 ? b::rgbSample(x, y, s) : x * 20; };
    fixtures::writeFile("alpha.png", b::pngFile(png));
    BitmapPtr image(ContentCheck::checked_load_bitmap("alpha.png"));
    ASSERT_NE(image, nullptr);
    BitmapPtr canvas(create_bitmap(13, 7));
    // draw_sprite skips pixels in the mask colour, so this background shows through wherever the
    // loader made a pixel transparent.
    clear_to_color(canvas.get(), makecol(1, 2, 3));
    draw_sprite(canvas.get(), image.get(), 0, 0);
    const auto expected = [](int x, int y) {
        return x * 20 < 128 ? b::Rgb{1, 2, 3} : b::sourceColour(x, y);
    };
    EXPECT_EQ(awayFrom(canvas.get(), expected, 0), 0);
}

TEST_F(CheckedLoadTest, LargerSheetCutsAsBefore) {
    // With a grid line around each tile the sheet measures 40 * 33 + 1 = 1321 pixels each way.
    fixtures::saveSheet("large.bmp", 32, 32, 40, 40);
    vorn::Tileset tiles("large.bmp", new vorn::GridTileRipper(32, 32, 40, 40));
    ASSERT_EQ(tiles.getNumTiles(), 1600);
    // The fixture's colours stay distinct for the first 190 tiles.
    for (int k = 0; k < 190; k += 7) EXPECT_TRUE(fixtures::isTile(tiles.getTile(k), k)) << k;
    // The last tile is only checked to exist, since tileColour(1599) would ask for channel values
    // outside 0..255.
    EXPECT_NE(tiles.getTile(1599), nullptr);
    BitmapPtr mine(ContentCheck::checked_load_bitmap("large.bmp"));
    BitmapPtr theirs(load_bitmap("large.bmp", nullptr));
    EXPECT_EQ(differing(mine.get(), theirs.get()), 0);
}

// A grid sheet drawn by the fixtures, written as an RGB PNG.
void savePngSheet(const std::string& name, int w, int h, int columns, int rows) {
    BITMAP* sheet = fixtures::makeSheet(w, h, columns, rows);
    b::Png png;
    png.width = sheet->w;
    png.height = sheet->h;
    // The lambda holds only the pointer, so the sheet must live until pngFile has read its pixels;
    // it is destroyed after the file is written.
    png.sample = [sheet](int x, int y, int s) {
        const int c = getpixel(sheet, x, y);
        return s == 0 ? getr32(c) : s == 1 ? getg32(c) : getb32(c);
    };
    fixtures::writeFile(name, b::pngFile(png));
    destroy_bitmap(sheet);
}

TEST_F(CheckedLoadTest, PngSheetsServeMapsAndSprites) {
    savePngSheet("tiles.png", 32, 32, 10, 10);
    vorn::Tileset tiles("tiles.png", new vorn::GridTileRipper(32, 32, 10, 10));
    ASSERT_EQ(tiles.getNumTiles(), 100);
    for (int k = 0; k < 100; ++k) EXPECT_TRUE(fixtures::isTile(tiles.getTile(k), k)) << k;

    // A course naming a PNG sheet draws its cells from it.
    fixtures::writeFile("course.map",
                        fixtures::mapBytes(3, 2, "tiles.png", {5, 17, 99, 0, 42, 63}));
    vorn::Map map("course.map");
    BitmapPtr view(create_bitmap(96, 64));
    // A new bitmap's contents are undefined, so it is cleared to keep leftover pixels from passing
    // as tiles.
    clear_bitmap(view.get());
    map.moveCamera(0, 0);
    map.drawMap(view.get(), 0, 0, 96, 64);
    const int cells[] = {5, 17, 99, 0, 42, 63};
    for (int i = 0; i < 6; ++i) {
        // Cells run row by row, three to a row: i = 4 is column 1, row 1, so tile 42 must stand at
        // (32, 32).
        EXPECT_TRUE(fixtures::isTile(view.get(), cells[i], (i % 3) * 32, (i / 3) * 32)) << i;
    }

    // And a craft whose sheet is a PNG.
    vorn::AllegroTimer clock;
    vorn::Animation::setTimer(&clock);
    // Four columns by three rows make 12 tiles; the animation's frame 6 is the tile in column 2,
    // row 1, both counted from 0.
    savePngSheet("player.png", 32, 32, 4, 3);
    fixtures::writeFile("player.xml",
                        "<sprite><tileset type=\"grid\" width=\"32\" height=\"32\" type_numx=\"4\" "
                        "type_numy=\"3\" fileName=\"player.png\"/><animations><animation "
                        "name=\"Down\"><frame num=\"6\" delay=\"6\"/></animation></animations>"
                        "</sprite>");
    {
        // The craft lives in a block of its own, so it is gone before the timer is taken away.
        vorn::Sprite craft("player.xml");
        craft.setAnimation("Down");
        EXPECT_TRUE(fixtures::isTile(craft.getImage(), 6));
    }
    // The clock is local to this test, so the shared pointer must not outlast it.
    vorn::Animation::setTimer(nullptr);
}
