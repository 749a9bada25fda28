#include "ContentCheck.h"

#include <allegro.h>
#include <loadpng.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <set>

#include "ContentCheckBytes.h"

namespace vorn {

using namespace checkbytes;

namespace {

enum class Kind { Bmp, Pcx, Png, Wav, None };

Kind kindOf(const std::string& fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) return Kind::None;
    std::string extension = fileName.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "bmp") return Kind::Bmp;
    if (extension == "pcx") return Kind::Pcx;
    if (extension == "png") return Kind::Png;
    if (extension == "wav") return Kind::Wav;
    return Kind::None;
}

std::string kindFault(std::FILE* file, Kind kind, bool* alpha) {
    *alpha = false;
    switch (kind) {
        case Kind::Bmp:
            return ContentCheck::checkBmp(file);
        case Kind::Pcx:
            return ContentCheck::checkPcx(file);
        case Kind::Png:
            return pngFault(file, alpha);
        case Kind::Wav:
            return ContentCheck::checkWav(file);
        case Kind::None:
            break;
    }
    return "not a kind of file the game reads here";
}

// Some callers retry a failed load every tick; one line per file and fault.
void report(const std::string& fileName, const std::string& fault) {
    static std::set<std::string> reported;
    const std::string line = fileName + ": refused: " + fault;
    if (reported.count(line) != 0 || reported.size() >= 256) return;
    reported.insert(line);
    std::fprintf(stderr, "%s\n", line.c_str());
}

// The open file, rewound, once it passed its check; null when it is missing
// or refused.
std::FILE* openChecked(const std::string& fileName, Kind kind, bool* alpha) {
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (file == nullptr) return nullptr;
    const std::string fault = kindFault(file, kind, alpha);
    if (fault.empty() && std::fseek(file, 0, SEEK_SET) == 0) return file;
    report(fileName, fault.empty() ? "cannot be read" : fault);
    std::fclose(file);
    return nullptr;
}

// The library reads the very file that was checked, through its own
// PACKFILE interface over the open stdio file (which stays the caller's).
int stdioClose(void*) { return 0; }
int stdioGetc(void* file) { return std::fgetc(static_cast<std::FILE*>(file)); }
int stdioUngetc(int c, void* file) { return std::ungetc(c, static_cast<std::FILE*>(file)); }
long stdioRead(void* out, long count, void* file) {
    if (count <= 0) return 0;
    return static_cast<long>(std::fread(out, 1, count, static_cast<std::FILE*>(file)));
}
int stdioPutc(int, void*) { return EOF; }
long stdioWrite(const void*, long, void*) { return 0; }
int stdioSeek(void* file, int offset) {
    return std::fseek(static_cast<std::FILE*>(file), offset, SEEK_CUR) == 0 ? 0 : -1;
}
int stdioEof(void* file) { return std::feof(static_cast<std::FILE*>(file)); }
int stdioError(void* file) { return std::ferror(static_cast<std::FILE*>(file)); }

PACKFILE_VTABLE stdioVtable = {stdioClose, stdioGetc, stdioUngetc, stdioRead, stdioPutc,
                               stdioWrite, stdioSeek, stdioEof,    stdioError};

// Alpha below one half becomes the mask colour and the rest opaque, as a BMP
// sheet's bright pink and its other colours are.
void flattenAlpha(BITMAP* image) {
    if (bitmap_color_depth(image) != 32) return;
    const int mask = bitmap_mask_color(image);
    for (int y = 0; y < image->h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(image->line[y]);
        for (int x = 0; x < image->w; ++x) {
            const int c = static_cast<int>(row[x]);
            row[x] = geta32(c) < 128 ? mask : makecol32(getr32(c), getg32(c), getb32(c));
        }
    }
}

BITMAP* decode(std::FILE* file, Kind kind, bool alpha) {
    PACKFILE* packfile = pack_fopen_vtable(&stdioVtable, file);
    if (packfile == nullptr) return nullptr;
    BITMAP* image = nullptr;
    if (kind == Kind::Bmp) image = load_bmp_pf(packfile, nullptr);
    if (kind == Kind::Pcx) image = load_pcx_pf(packfile, nullptr);
    if (kind == Kind::Png) {
        // Pixels as stored: no gamma from the file or from $SCREEN_GAMMA, so
        // a PNG sheet draws exactly like the same sheet as a BMP.
        _png_screen_gamma = 0.0;
        image = load_png_pf(packfile, nullptr);
        if (image != nullptr && alpha) flattenAlpha(image);
    }
    pack_fclose(packfile);
    return image;
}

// The library's font reader finds glyph boxes by their top-left corner: the
// line colour (255 in an 8-bit picture, yellow in others) there, right of it
// and below it, and another colour diagonally inside. A picture without one
// makes it read a first glyph it never made.
std::string fontFault(BITMAP* image) {
    if (image->w > ContentCheck::kMaxFontSide || image->h > ContentCheck::kMaxFontSide) {
        return say("a font picture of %d x %d pixels (at most %ld x %ld)", image->w, image->h,
                   ContentCheck::kMaxFontSide, ContentCheck::kMaxFontSide);
    }
    const int depth = bitmap_color_depth(image);
    const int line = depth == 8 ? 255 : makecol_depth(depth, 255, 255, 0);
    for (int y = 0; y + 1 < image->h; ++y) {
        for (int x = 0; x + 1 < image->w; ++x) {
            if (getpixel(image, x, y) == line && getpixel(image, x + 1, y) == line &&
                getpixel(image, x, y + 1) == line && getpixel(image, x + 1, y + 1) != line) {
                return "";
            }
        }
    }
    return "no glyph box";
}

Kind pictureKind(const std::string& fileName) {
    const Kind kind = kindOf(fileName);
    return kind == Kind::Wav ? Kind::None : kind;
}

}  // namespace

std::string ContentCheck::check(const std::string& fileName) {
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (file == nullptr) return "missing";
    bool alpha = false;
    const std::string fault = kindFault(file, kindOf(fileName), &alpha);
    std::fclose(file);
    return fault;
}

BITMAP* ContentCheck::checked_load_bitmap(const std::string& fileName) {
    const Kind kind = pictureKind(fileName);
    bool alpha = false;
    std::FILE* file = openChecked(fileName, kind, &alpha);
    if (file == nullptr) return nullptr;
    BITMAP* image = decode(file, kind, alpha);
    std::fclose(file);
    return image;
}

FONT* ContentCheck::checked_load_font(const std::string& fileName) {
    const Kind kind = pictureKind(fileName);
    bool alpha = false;
    std::FILE* file = openChecked(fileName, kind, &alpha);
    if (file == nullptr) return nullptr;
    // As the library's font reader does: the picture keeps its own depth, so
    // that an 8-bit font stays one colour, chosen by each text call.
    const int conversion = get_color_conversion();
    set_color_conversion(COLORCONV_NONE);
    BITMAP* image = decode(file, kind, alpha);
    set_color_conversion(conversion);
    std::fclose(file);
    if (image == nullptr) return nullptr;
    const std::string fault = fontFault(image);
    if (!fault.empty()) {
        report(fileName, fault);
        destroy_bitmap(image);
        return nullptr;
    }
    FONT* font = grab_font_from_bitmap(image);
    destroy_bitmap(image);
    return font;
}

SAMPLE* ContentCheck::checked_load_sample(const std::string& fileName) {
    const Kind kind = kindOf(fileName) == Kind::Wav ? Kind::Wav : Kind::None;
    bool alpha = false;
    std::FILE* file = openChecked(fileName, kind, &alpha);
    if (file == nullptr) return nullptr;
    PACKFILE* packfile = pack_fopen_vtable(&stdioVtable, file);
    SAMPLE* sample = packfile != nullptr ? load_wav_pf(packfile) : nullptr;
    if (packfile != nullptr) pack_fclose(packfile);
    std::fclose(file);
    return sample;
}

}  // namespace vorn
