// The gate between content files and the library's loaders. Pictures, fonts
// and sounds may come from strangers (shared courses, edited files), and the
// library's BMP, PCX and WAV readers trust their headers: overshooting RLE
// runs, absurd widths and sizes that disagree with the file corrupt its heap
// or make it ask for gigabytes. So every file is opened once, its header is
// checked against itself, against the file's length and against what a game
// needs, and only then is the same open file handed to the library, which
// still does all the decoding.
//
// Each check reads what it needs from the start of an open file and answers
// "" for a file the library may read, else the fault in a few words. The
// loaders pick the check by the name's extension, as the library picks its
// reader (case ignored): .bmp, .pcx and .png pictures (and fonts drawn as
// such pictures, which must hold a glyph box and be at most kMaxFontSide
// pixels each way), .wav sounds. A missing file gives null quietly; a refused
// one gives null and one line on stderr naming the file and the fault (once
// per file and fault, since some callers retry every tick).
//
// PNG goes through Allegro's loadpng add-on, called directly rather than
// registered with load_bitmap, so that no unchecked path to it exists. Its
// libpng state is private to the add-on (load_png_pf makes and ends it), so
// libpng's own limits (png_set_user_limits) cannot be set; the check bounds
// the size from the header instead, and inflates the pixel data to count it. Pixels with alpha
// below one half become the mask colour, the others opaque, so that a PNG sheet draws like a BMP
// sheet with bright pink.
#ifndef VORN_CONTENTCHECK_H
#define VORN_CONTENTCHECK_H

#include <cstdio>
#include <string>

struct BITMAP;
struct FONT;
struct SAMPLE;

namespace vorn {

class ContentCheck {
public:
    ContentCheck() = delete;

    static const long kMaxSide = 8192;  // pixels, each way
    // A font picture makes a glyph of every box on it: far above the 95 a
    // font needs, far below what memory allows.
    static const long kMaxFontSide = 2048;
    static const long kMaxSoundBytes = 8L << 20;  // bytes of samples
    // The whole sound file: the library reads every chunk, named or not.
    static const long kMaxWavBytes = 2 * kMaxSoundBytes;
    static const long kMinRate = 1000;  // samples a second
    static const long kMaxRate = 192000;

    // Uncompressed Windows BMP, 40-byte header, 1/4/8/16/24/32 bits, bottom-up;
    // 16 and 32 bits may carry the usual 555, 565 or 888 bit fields.
    static std::string checkBmp(std::FILE* file);
    // Run-length PCX of 8 bits in 1 plane (with its 256-colour palette at the
    // end) or 3 planes, its data no shorter than the shortest encoding of its
    // size and no longer than the longest.
    static std::string checkPcx(std::FILE* file);
    // RIFF WAVE with one PCM format chunk (1 or 2 channels of 8 or 16 bits)
    // and one data chunk after it, at most kMaxSoundBytes; every chunk inside
    // the file, an odd-sized one only at its end.
    static std::string checkWav(std::FILE* file);
    // PNG of any colour type and depth the format allows, plain or interlaced:
    // chunks in libpng's order, no unknown critical one, every checksum
    // right, ending at its IEND, and pixel data that inflates (zlib) to
    // exactly the size of the picture. libpng stops at any of these faults,
    // and the add-on then leaks the picture it was filling.
    static std::string checkPng(std::FILE* file);

    // The check for a file name: by its extension; a name with no check of
    // its own is refused. "" when the file may be read, "missing" when it
    // cannot be opened.
    static std::string check(const std::string& fileName);

    // Each loads like the library's own call with no palette (load_bitmap,
    // load_font, load_sample) after the check. Null when the file is missing
    // or refused. The caller owns what is returned.
    static BITMAP* checked_load_bitmap(const std::string& fileName);
    static FONT* checked_load_font(const std::string& fileName);
    static SAMPLE* checked_load_sample(const std::string& fileName);
};

}  // namespace vorn

#endif
