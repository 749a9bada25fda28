// Crafted pictures and sounds, one small file each, refused by the check with
// the fault they carry; the loaders then give null and say why on stderr.
// Their well-formed twins (the builders' defaults) pass.
#include <gtest/gtest.h>

#include <filesystem>

#include "ContentBuilders.h"
#include "ContentCheck.h"
#include "Fixtures.h"

using vorn::ContentCheck;
namespace b = builders;

namespace {

// One crafted file and the answer it must draw. The bytes are a std::string, so zero bytes inside
// a file count towards its length like others.
struct Crafted {
    // Doubles as the file's stem and the trace label, so it must be unique within a test's list
    // and valid in a file name.
    const char* what;
    std::string bytes;
    const char* fault;  // a part of the answer
};

// GoogleTest builds a new fixture object for each test, so no test leans on files written by
// another. Table tests go through expectRefused, which asks the check first and then hands its
// full answer to expectLoadRefused.
class ContentCheckTest : public ::testing::Test {
protected:
    // Each case in a file of its own name, so that every refusal is new to
    // the loaders' once-per-file report.
    void expectRefused(const char* extension, const std::vector<Crafted>& cases) {
        // The expectations here are not fatal, so one failing case still lets the rest of the
        // table run; the trace tells which case spoke.
        for (const Crafted& c : cases) {
            const std::string name = std::string(c.what) + "." + extension;
            SCOPED_TRACE(name);
            fixtures::writeFile(name, c.bytes);
            // The case knows only a part of the answer, while the loaders' report is compared in
            // full, so the whole text is kept and passed on. An empty answer, meaning the file
            // passed, fails the search below because a non-empty part cannot be found in it.
            const std::string fault = ContentCheck::check(name);
            EXPECT_NE(fault.find(c.fault), std::string::npos) << "answer: \"" << fault << "\"";
            expectLoadRefused(name, fault);
        }
    }

    // Takes the check's own answer as the expected reason, which ties the loaders' wording to that
    // of check. The name must have at least four characters, or the substr below would throw.
    static void expectLoadRefused(const std::string& name, const std::string& fault) {
        const bool sound = name.substr(name.size() - 4) == ".wav";
        ::testing::internal::CaptureStderr();
        // Capture is already on, so the text compared at the end is all that both calls wrote.
        if (sound) {
            EXPECT_EQ(ContentCheck::checked_load_sample(name), nullptr);
            EXPECT_EQ(ContentCheck::checked_load_sample(name), nullptr);
        } else {
            // Two different loaders ask about the same picture, and a single line is expected from
            // the pair: the once-per-file report is shared between them.
            EXPECT_EQ(ContentCheck::checked_load_bitmap(name), nullptr);
            EXPECT_EQ(ContentCheck::checked_load_font(name), nullptr);
        }
        // Asked twice, told once.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), name + ": refused: " + fault + "\n");
    }

    // Files are named without a directory throughout, also in the calls to std::filesystem, so
    // writing, resizing and loading must all see the same current directory.
    fixtures::ScratchDir dir;
};

// Only the depth is set; bmpFile derives the rest. At 24 bits a row is 39 bytes padded to 40, so
// the file is 54 + 7 * 40 = 334 bytes. At 8 bits a palette of 256 * 4 bytes comes first, and the
// pixels start at 54 + 1024 = 1078.
b::Bmp bmp(int bits) {
    b::Bmp picture;
    picture.bits = bits;
    return picture;
}

// Changes a copy of the description before any byte is written, so fields that the builder derives
// follow the change, and a case states only what it bends.
template <typename T, typename F>
std::string with(T value, F change) {
    change(value);
    // The branch is picked while compiling, because bmpFile would not accept a Pcx. Types other
    // than Bmp go to pcxFile.
    if constexpr (std::is_same_v<T, b::Bmp>)
        return b::bmpFile(value);
    else
        return b::pcxFile(value);
}

}  // namespace

// The counterpart of the tables below: without it, a check that refused everything would satisfy
// them.
TEST_F(ContentCheckTest, WellFormedFilesPass) {
    const std::vector<std::pair<std::string, std::string>> files = {
        {"plain.bmp", b::bmpFile(bmp(24))},
        {"indexed.bmp", b::bmpFile(bmp(8))},
        {"plain.pcx", b::pcxFile({})},
        {"plain.wav", b::plainWav()},
        {"plain.png", b::pngFile(b::plainPng())}};
    for (const auto& file : files) {
        fixtures::writeFile(file.first, file.second);
        // An empty string is the answer for a file without fault.
        EXPECT_EQ(ContentCheck::check(file.first), "") << file.first;
    }
}

TEST_F(ContentCheckTest, CraftedBmpsAreRefused) {
    using B = b::Bmp;
    // The shifts bend a field and leave the data alone. With a shift of -4 the 8-bit file's pixel
    // offset reads 1074 instead of 1078, four bytes inside the palette. A cut of 1 leaves 333 of
    // 334 bytes, so the last row overruns by one. The image size claims 279 or 284 where 280 bytes
    // are written. For the height of -7, bmpFile still writes seven rows, so the sign is the only
    // fault.
    expectRefused(
        "bmp",
        {
            {"short", "BM" + b::le32(60), "too short"},
            {"not-bm", "XX" + b::bmpFile(bmp(24)).substr(2), "not a BMP"},
            // The library's RLE decoders let runs overshoot their rows.
            {"rle8", with(bmp(8), [](B& p) { p.compression = 1; }), "RLE compression"},
            {"rle4", with(bmp(4), [](B& p) { p.compression = 2; }), "RLE compression"},
            {"v5-header", with(bmp(24), [](B& p) { p.infoSize = 124; }), "124-byte info header"},
            {"os2-header", with(bmp(24), [](B& p) { p.infoSize = 12; }), "12-byte info header"},
            {"top-down", with(bmp(24), [](B& p) { p.height = -7; }), "stored top down"},
            {"wide-1-bit",
             with(bmp(1),
                  [](B& p) {
                      // At 1 bit a pixel a row would take 2^30 / 8 bytes, which is 128 MiB.
                      p.width = 1 << 30;
                      // Setting dataBytes skips the row loop in bmpFile, so the giant exists only
                      // in the header: 54 bytes, 8 of palette and these 64.
                      p.dataBytes = 64;
                  }),
             "1073741824 x 7 pixels"},
            {"tall",
             with(bmp(24),
                  [](B& p) {
                      // One more than 8192, a side that the last PNG case claims and gets a
                      // different answer for.
                      p.height = 8193;
                      p.dataBytes = 64;
                  }),
             "x 8193 pixels"},
            {"no-width", with(bmp(24), [](B& p) { p.width = 0; }), "0 x 7 pixels"},
            {"negative-width", with(bmp(24), [](B& p) { p.width = -13; }), "-13 x 7 pixels"},
            {"two-planes", with(bmp(24), [](B& p) { p.planes = 2; }), "2 planes"},
            {"bits-7",
             with(bmp(24),
                  [](B& p) {
                      // Being 8 or less, this also makes bmpFile write a palette, of 1 << 7 = 128
                      // entries.
                      p.bits = 7;
                      // Needed here because bmpRow emits a byte when exactly 8 bits are gathered.
                      // Steps of 7 go 7, 14, 21 and miss it, and the final shift would be
                      // negative.
                      p.dataBytes = 64;
                  }),
             "7 bits a pixel"},
            {"compression-9", with(bmp(24), [](B& p) { p.compression = 9; }),
             "compression method 9"},
            {"fields-24",
             with(bmp(24),
                  [](B& p) {
                      p.compression = 3;
                      // These masks put red in the lowest byte, the reverse of the blue, green,
                      // red order that bmpRow writes.
                      p.masks = b::masks(0xFF, 0xFF00, 0xFF0000);
                  }),
             "unusual bit fields"},
            {"fields-odd",
             with(bmp(32),
                  [](B& p) {
                      p.compression = 3;
                      // Three oddities at once: red lies in two separate runs of bits, green has
                      // none, and blue covers all 32 and so overlaps red.
                      p.masks = b::masks(0xF0F0, 0, ~0u);
                  }),
             "unusual bit fields"},
            {"fields-cut",
             with(bmp(16),
                  [](B& p) {
                      p.compression = 3;
                      // With no masks set and no pixels, the file is the 54 header bytes alone and
                      // ends where the three masks should stand.
                      p.dataBytes = 0;
                  }),
             "unusual bit fields"},
            {"palette-300", with(bmp(8), [](B& p) { p.colours = 300; }),
             "a palette of 300 colours"},
            {"palette-17-at-4", with(bmp(4), [](B& p) { p.colours = 17; }),
             "a palette of 17 colours"},
            {"data-in-palette", with(bmp(8), [](B& p) { p.offsetShift = -4; }),
             "inside the header"},
            {"truncated", with(bmp(24), [](B& p) { p.cut = 1; }), "runs past the end"},
            {"offset-past-end", with(bmp(24), [](B& p) { p.offsetShift = 1 << 20; }),
             "runs past the end"},
            {"image-size-small", with(bmp(24), [](B& p) { p.imageSizeShift = -1; }),
             "an image size"},
            {"image-size-large", with(bmp(24), [](B& p) { p.imageSizeShift = 4; }),
             "an image size"},
        });
}

TEST_F(ContentCheckTest, CraftedPcxsAreRefused) {
    using P = b::Pcx;
    // The default file has 128 header bytes, 7 * 13 pixels of two bytes each, and a palette of 1 +
    // 768 bytes. A paletteMark of -1 drops the whole palette, while 13 keeps the colours behind a
    // wrong mark. In the not-pcx case the lambda repeats the default version; the fault is the
    // replaced first byte.
    expectRefused(
        "pcx",
        {
            {"short", std::string(100, '\n'), "too short"},
            {"not-pcx", with(P(), [](P& p) { p.version = 5; }).replace(0, 1, "\x09"), "not a PCX"},
            {"version-1", with(P(), [](P& p) { p.version = 1; }), "version 1"},
            {"unencoded", with(P(), [](P& p) { p.encoding = 0; }), "not run-length encoded"},
            {"four-bits", with(P(), [](P& p) { p.bits = 4; }), "1 planes of 4 bits"},
            {"two-planes", with(P(), [](P& p) { p.planes = 2; }), "2 planes of 8 bits"},
            // The window ends before it starts: the library makes a bitmap of
            // negative size.
            {"backwards",
             with(P(),
                  [](P& p) {
                      p.xMin = 500;
                      // pcxFile writes xMax as xMin + width - 1, here 500 - 496 - 1 = 3, which
                      // lies left of 500.
                      p.width = -496;
                      // Given outright, because the default of -1 would take over the negative
                      // width. Four bytes match columns 0 to 3.
                      p.lineBytes = 4;
                      p.dataBytes = 64;
                  }),
             "ends before it starts"},
            // 65536 x 65536: the library's size sums overflow and it crashes.
            {"huge",
             with(P(),
                  [](P& p) {
                      // xMax becomes 65535, the largest value its 16-bit field holds, so no window
                      // starting at 0 can be wider.
                      p.width = 65536;
                      p.height = 65536;
                      // 65536 would be cut to 0 by le16, so the line length stays one below the
                      // width.
                      p.lineBytes = 65535;
                      p.dataBytes = 64;
                  }),
             "65536 x 65536 pixels"},
            {"short-lines", with(P(), [](P& p) { p.lineBytes = 12; }), "12 bytes a line for 13"},
            {"long-lines", with(P(), [](P& p) { p.lineBytes = 15; }), "15 bytes a line for 13"},
            {"no-palette", with(P(), [](P& p) { p.paletteMark = -1; }), "no 256-colour palette"},
            {"palette-mark", with(P(), [](P& p) { p.paletteMark = 13; }), "no 256-colour palette"},
            {"too-little",
             with(P(),
                  [](P& p) {
                      // The size is within what a picture may claim, so the amount of data has to
                      // give it away. A PCX run of two bytes covers at most 63 pixels, so 1000
                      // bytes reach 31500 at best, against 64 million.
                      p.width = 8000;
                      p.height = 8000;
                      p.lineBytes = 8000;
                      p.dataBytes = 1000;
                  }),
             "too little pixel data"},
            {"too-much", with(P(), [](P& p) { p.extra = std::string(400, '\0'); }),
             "more data than"},
        });
}

TEST_F(ContentCheckTest, CraftedWavsAreRefused) {
    // Sixteen bytes: tag at 0, channels at 2, rate at 4, byte rate at 8, frame size at 12 and bits
    // at 14. The cases that splice this string rely on those offsets.
    const std::string format = b::wavFormat(1, 22050, 16);
    const std::string samples = b::wavSamples(50, 1, 16);
    // The shift moves the RIFF size field alone. For the usual two chunks the field should read 4
    // + 24 + 108 = 136, so shifts of 2 and -2 make it 138 and 134.
    const auto wav = [](std::vector<b::Chunk> chunks, long riffShift = 0) {
        return b::wavFile(chunks, riffShift);
    };
    // wavFormat works out frame size and byte rate from its arguments, so a strange rate or
    // channel count comes with matching sums. The lying cases overwrite those sums afterwards: a
    // stereo 16-bit frame of 4 bytes is given as 2, and a byte rate of 44100 as 1. In part-frame,
    // 101 bytes make fifty frames of two bytes and one left over.
    expectRefused(
        "wav",
        {
            {"short", "RIFF", "too short"},
            {"not-riff", "RIFX" + b::plainWav().substr(4), "not a RIFF WAVE"},
            {"riff-large", wav({{"fmt ", format}, {"data", samples}}, 2), "a RIFF size of"},
            {"riff-small", wav({{"fmt ", format}, {"data", samples}}, -2), "a RIFF size of"},
            // The library asks for as much memory as the chunk claims.
            {"data-past-end", wav({{"fmt ", format}, {"data", samples, 0x7FFFFF00}}),
             "data runs past"},
            {"list-past-end", wav({{"fmt ", format}, {"LIST", "ab", 100}}), "LIST runs past"},
            {"odd-list", wav({{"fmt ", format}, {"LIST", "abc"}, {"data", samples}}),
             "LIST of odd length"},
            {"cut-header", "RIFF" + b::le32(7) + "WAVEfmt", "a chunk header cut short"},
            {"two-formats", wav({{"fmt ", format}, {"fmt ", format}, {"data", samples}}),
             "a second format"},
            {"format-short", wav({{"fmt ", format.substr(0, 14)}, {"data", samples}}),
             "format chunk cut short"},
            {"adpcm", wav({{"fmt ", b::wavFormat(1, 22050, 16, 2)}, {"data", samples}}),
             "sample format 2"},
            {"no-channels", wav({{"fmt ", b::wavFormat(0, 22050, 16)}, {"data", samples}}),
             "0 channels"},
            {"nine-channels", wav({{"fmt ", b::wavFormat(9, 22050, 16)}, {"data", samples}}),
             "9 channels"},
            {"bits-12", wav({{"fmt ", b::wavFormat(1, 22050, 12)}, {"data", samples}}),
             "12 bits a sample"},
            {"rate-low", wav({{"fmt ", b::wavFormat(1, 10, 16)}, {"data", samples}}),
             "10 samples a second"},
            {"rate-high", wav({{"fmt ", b::wavFormat(1, 400000, 16)}, {"data", samples}}),
             "400000 samples a second"},
            {"frame-lies",
             wav({{"fmt ", b::wavFormat(2, 22050, 16).replace(12, 2, b::le16(2))},
                  {"data", samples}}),
             "frame size or byte rate"},
            {"rate-lies",
             wav({{"fmt ", format.substr(0, 8) + b::le32(1) + format.substr(12)},
                  {"data", samples}}),
             "frame size or byte rate"},
            {"data-first", wav({{"data", samples}, {"fmt ", format}}), "samples before the format"},
            // The library keeps the second and loses the first.
            {"two-data", wav({{"fmt ", format}, {"data", samples}, {"data", samples}}),
             "a second data chunk"},
            {"no-data", wav({{"fmt ", format}}), "no data chunk"},
            {"empty-data", wav({{"fmt ", format}, {"data", ""}}), "no samples"},
            // 8-bit stereo: the library copies the odd byte past its sample.
            {"part-frame",
             wav({{"fmt ", b::wavFormat(2, 22050, 8)}, {"data", std::string(101, 'x')}}),
             "end inside a frame"},
        });
}

// Sizes a test need not write out: files made long by a sparse hole.
TEST_F(ContentCheckTest, SoundsBeyondTheBoundsAreRefused) {
    // One 16-bit mono frame above the bound, so the data is still whole frames.
    const long samples = ContentCheck::kMaxSoundBytes + 2;
    // Only 44 bytes are written: 12 of RIFF header, 24 of format chunk and 8 of data header. The
    // same shift goes to the data size and the RIFF size, so the two fields agree with each other.
    fixtures::writeFile(
        "long.wav",
        b::wavFile({{"fmt ", b::wavFormat(1, 22050, 16)}, {"data", "", samples}}, samples));
    // Stretches the file to the length both fields claim, leaving the amount of samples as the
    // fault. Without this step the data chunk would run past the end instead.
    std::filesystem::resize_file("long.wav", 44 + samples);
    EXPECT_NE(ContentCheck::check("long.wav").find("bytes of samples (at most"), std::string::npos);

    fixtures::writeFile("huge.wav", b::plainWav());
    // One byte above the bound on the file as a whole; the headers still describe the short sound.
    std::filesystem::resize_file("huge.wav", ContentCheck::kMaxWavBytes + 1);
    EXPECT_NE(ContentCheck::check("huge.wav").find("a file of"), std::string::npos);
}

TEST_F(ContentCheckTest, CraftedPngsAreRefused) {
    const std::string sig = b::pngSignature();
    const std::string end = b::pngChunk("IEND", "");
    // Pixel data for one shape only: seven rows of a filter byte and 39 sample bytes, 280 bytes
    // once inflated. Cases that pair it with another header depend on that number.
    const std::string pixels = b::pngChunk("IDAT", b::deflated(b::pngPixels(b::plainPng())));
    // pngChunk sums whatever it is given, so a lying header still carries a right checksum and is
    // refused for its fields.
    const auto header = [](uint32_t w, uint32_t h, int depth, int type, int interlace = 0) {
        return b::pngChunk("IHDR", b::pngHeader(w, h, depth, type, interlace));
    };
    const std::string plain = header(13, 7, 8, 2);
    // Against the 280 bytes, a height of 8 needs 320 and ends early, and a height of 6 needs 240
    // and has too much. Interlacing the same picture needs 287, since its seven passes hold 14
    // rows, each with a filter byte, in place of 7. At 1 bit an index reaches two colours, or 6
    // palette bytes, so 9 are too many; 10 is no multiple of 3.
    expectRefused(
        "png",
        {
            {"not-png", "\x89PNX\r\n\x1a\n" + plain + pixels + end, "not a PNG"},
            {"huge", sig + header(100000, 100000, 8, 6) + pixels + end, "100000 x 100000 pixels"},
            {"wide", sig + header(8193, 1, 8, 2) + pixels + end, "8193 x 1 pixels"},
            {"empty", sig + header(0, 7, 8, 2) + pixels + end, "0 x 7 pixels"},
            {"rgb-4-bits", sig + header(13, 7, 4, 2) + pixels + end, "colour type 2 at 4 bits"},
            {"indexed-16", sig + header(13, 7, 16, 3) + pixels + end, "colour type 3 at 16 bits"},
            {"type-5", sig + header(13, 7, 8, 5) + pixels + end, "colour type 5"},
            {"interlace-2", sig + header(13, 7, 8, 2, 2) + pixels + end, "unknown compression"},
            {"data-first", sig + pixels + plain + end, "no IHDR chunk first"},
            {"two-headers", sig + plain + plain + pixels + end, "two IHDR"},
            {"header-13+1",
             sig + b::pngChunk("IHDR", b::pngHeader(13, 7, 8, 2, 0) + "x") + pixels + end,
             "IHDR chunk of the wrong size"},
            {"past-end", sig + plain + pixels.substr(0, pixels.size() - 5), "IDAT runs past"},
            {"no-end", sig + plain + pixels, "no IEND"},
            {"after-end", sig + plain + pixels + end + "x", "bytes after the IEND"},
            {"no-palette", sig + header(13, 7, 4, 3) + pixels + end, "no palette"},
            {"palette-3-at-1",
             sig + header(13, 7, 1, 3) + b::pngChunk("PLTE", std::string(9, 'p')) + pixels + end,
             "a palette of 9 bytes"},
            {"palette-odd",
             sig + header(13, 7, 8, 3) + b::pngChunk("PLTE", std::string(10, 'p')) + pixels + end,
             "a palette of 10 bytes"},
            {"grey-palette",
             sig + header(13, 7, 8, 0) + b::pngChunk("PLTE", std::string(9, 'p')) + pixels + end,
             "a palette of 9 bytes"},
            {"no-data", sig + plain + end, "no pixel data"},
            // libpng stops at each of these, and the add-on then leaks its picture.
            {"wrong-crc", sig + plain + pixels.substr(0, pixels.size() - 1) + "?" + end,
             "a wrong checksum on chunk IDAT"},
            {"damaged-stream", sig + plain + b::pngChunk("IDAT", "\x78\x9c\xff\xff\xff\xff") + end,
             "damaged or oversized pixel data"},
            {"short-data", sig + header(13, 8, 8, 2) + pixels + end, "pixel data that ends early"},
            {"long-data", sig + header(13, 6, 8, 2) + pixels + end, "damaged or oversized"},
            {"after-stream",
             sig + plain + b::pngChunk("IDAT", b::deflated(b::pngPixels(b::plainPng())) + "x") +
                 end,
             "damaged or oversized"},
            {"interlace-size", sig + header(13, 7, 8, 2, 1) + pixels + end, "ends early"},
            {"unknown-critical", sig + plain + b::pngChunk("ABCD", "") + pixels + end,
             "unknown critical chunk ABCD"},
            {"bad-name", sig + plain + b::pngChunk("ab1d", "") + pixels + end,
             "a chunk named ab1d"},
            {"data-apart", sig + plain + pixels + b::pngChunk("tEXt", "a") + pixels + end,
             "pixel data in pieces apart"},
            {"palette-late",
             sig + header(13, 7, 8, 2) + pixels + b::pngChunk("PLTE", std::string(9, 'p')) + end,
             "a palette out of place"},
            // 256 MiB of pixels claimed by 60 bytes of deflate.
            {"too-little", sig + header(8192, 8192, 8, 6) + pixels + end, "too little pixel data"},
        });
}

// The library's font reader reads a glyph it never made from a picture with
// no glyph box, and makes one glyph of every box on a picture of any size.
TEST_F(ContentCheckTest, FontPicturesNeedAGlyphBoxAndABound) {
    b::Pcx noBox;  // pixels 0..15, no line colour 255
    fixtures::writeFile("nobox.pcx", b::pcxFile(noBox));
    b::Pcx lines = noBox;
    // One column above the font bound, yet far below what an ordinary picture may have.
    lines.width = 2049;
    lines.lineBytes = 2049;
    fixtures::writeFile("wide.pcx", b::pcxFile(lines));
    ::testing::internal::CaptureStderr();
    // These two refusals belong to the font loader: the same file loads as a bitmap further down.
    EXPECT_EQ(ContentCheck::checked_load_font("nobox.pcx"), nullptr);
    EXPECT_EQ(ContentCheck::checked_load_font("wide.pcx"), nullptr);
    // Compared whole, so the order of the lines and the limits quoted in the text are fixed here
    // as well.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "nobox.pcx: refused: no glyph box\n"
              "wide.pcx: refused: a font picture of 2049 x 7 pixels (at most 2048 x 2048)\n");
    // Both are fine pictures all the same.
    BITMAP* picture = ContentCheck::checked_load_bitmap("nobox.pcx");
    // Also shows that a refusal as a font is not held against the file when it is next asked for
    // as a bitmap.
    EXPECT_NE(picture, nullptr);
    // The loaded bitmap belongs to the caller, so the test has to free it.
    destroy_bitmap(picture);
}

TEST_F(ContentCheckTest, OnlyTheKindsTheGameReadsAreLoaded) {
    // Right bytes, wrong name: the library's readers go by the name too.
    fixtures::writeFile("picture.tga", b::bmpFile(bmp(24)));
    fixtures::writeFile("sound.voc", b::plainWav());
    // An extension the check knows, but one for sounds; the bitmap loader must turn it down by
    // kind.
    fixtures::writeFile("picture.wav", b::bmpFile(bmp(24)));
    // Here the name suits the bitmap loader, so the bytes are judged and found to start with RIFF.
    fixtures::writeFile("sound.bmp", b::plainWav());
    fixtures::writeFile("noextension", b::bmpFile(bmp(24)));
    // The answer comes from the name: two of these hold the bytes of a well-formed BMP and one
    // those of a well-formed WAVE.
    for (const char* name : {"picture.tga", "sound.voc", "noextension"}) {
        EXPECT_NE(ContentCheck::check(name).find("not a kind of file"), std::string::npos) << name;
    }
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ContentCheck::checked_load_bitmap("picture.wav"), nullptr);
    EXPECT_EQ(ContentCheck::checked_load_font("picture.tga"), nullptr);
    EXPECT_EQ(ContentCheck::checked_load_sample("sound.voc"), nullptr);
    EXPECT_EQ(ContentCheck::checked_load_bitmap("sound.bmp"), nullptr);
    // Four files were refused, but only the two whose name and content disagree across kinds have
    // their reasons looked up.
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("picture.wav: refused: not a kind of file"), std::string::npos) << said;
    EXPECT_NE(said.find("sound.bmp: refused: not a BMP"), std::string::npos) << said;
}

TEST_F(ContentCheckTest, MissingFilesAreQuiet) {
    // Absence has an answer of its own, so a caller of check can tell it from a file that passed.
    EXPECT_EQ(ContentCheck::check("absent.bmp"), "missing");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ContentCheck::checked_load_bitmap("absent.bmp"), nullptr);
    EXPECT_EQ(ContentCheck::checked_load_font("absent.pcx"), nullptr);
    EXPECT_EQ(ContentCheck::checked_load_sample("absent.wav"), nullptr);
    // Unlike the refusals above, a missing file gives null without a line on stderr, whichever of
    // the three loaders is asked.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}
