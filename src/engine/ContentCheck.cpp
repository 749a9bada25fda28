#include "ContentCheck.h"

#include <allegro.h>
#include <loadpng.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <set>

namespace vorn {

namespace {

enum class Kind { Bmp, Pcx, Png, Wav, None };

std::string say(const char* format, ...) {
    char text[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

long fileLength(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    return std::ftell(file);
}

bool readAt(std::FILE* file, long at, unsigned char* out, std::size_t count) {
    return std::fseek(file, at, SEEK_SET) == 0 && std::fread(out, 1, count, file) == count;
}

uint32_t le16(const unsigned char* p) { return p[0] | p[1] << 8; }
uint32_t le32(const unsigned char* p) { return le16(p) | static_cast<uint32_t>(le16(p + 2)) << 16; }
uint32_t be32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// A chunk name fit to print, whatever bytes it holds.
std::string chunkName(const unsigned char* p) {
    std::string name;
    for (int i = 0; i < 4; ++i) name += (p[i] >= 32 && p[i] < 127) ? static_cast<char>(p[i]) : '?';
    return name;
}

std::string sizeFault(long width, long height) {
    return say("%ld x %ld pixels (at most %ld x %ld)", width, height, ContentCheck::kMaxSide,
               ContentCheck::kMaxSide);
}

bool outOfBounds(long width, long height) {
    return width < 1 || height < 1 || width > ContentCheck::kMaxSide ||
           height > ContentCheck::kMaxSide;
}

// The masks the library turns into the right colours (555, 565, 888).
bool usualBitFields(uint32_t bits, const unsigned char* masks) {
    const uint32_t red = le32(masks), green = le32(masks + 4), blue = le32(masks + 8);
    if (bits == 16) {
        return blue == 0x1F &&
               ((red == 0x7C00 && green == 0x3E0) || (red == 0xF800 && green == 0x7E0));
    }
    return bits == 32 && red == 0xFF0000 && green == 0xFF00 && blue == 0xFF;
}

std::string wavFormatFault(const unsigned char* f, uint32_t* align) {
    const uint32_t tag = le16(f), channels = le16(f + 2), rate = le32(f + 4);
    const uint32_t byteRate = le32(f + 8), bits = le16(f + 14);
    *align = le16(f + 12);
    if (tag != 1) return say("sample format %u (only PCM is read)", tag);
    if (channels != 1 && channels != 2) return say("%u channels", channels);
    if (bits != 8 && bits != 16) return say("%u bits a sample", bits);
    if (rate < ContentCheck::kMinRate || rate > ContentCheck::kMaxRate) {
        return say("%u samples a second", rate);
    }
    if (*align != channels * bits / 8 || byteRate != rate * *align) {
        return "a frame size or byte rate that does not fit the format";
    }
    return "";
}

std::string wavDataFault(uint32_t size, uint32_t align) {
    if (size == 0) return "no samples";
    if (size > ContentCheck::kMaxSoundBytes) {
        return say("%u bytes of samples (at most %ld)", size, ContentCheck::kMaxSoundBytes);
    }
    if (size % align != 0) return "samples that end inside a frame";
    return "";
}

// What a PNG header says about its pixels.
struct PngHeader {
    long width = 0;
    long height = 0;
    unsigned depth = 0;
    unsigned type = 0;
    unsigned interlace = 0;
};

std::string pngHeaderFault(const unsigned char* h, PngHeader* header) {
    header->width = be32(h);
    header->height = be32(h + 4);
    header->depth = h[8];
    header->type = h[9];
    header->interlace = h[12];
    if (outOfBounds(header->width, header->height)) return sizeFault(header->width, header->height);
    const unsigned depth = header->depth;
    const bool eightOrSixteen = depth == 8 || depth == 16;
    const bool upToEight = depth == 1 || depth == 2 || depth == 4 || depth == 8;
    bool valid = false;
    switch (header->type) {
        case 0:
            valid = upToEight || depth == 16;
            break;
        case 3:
            valid = upToEight;
            break;
        case 2:
        case 4:
        case 6:
            valid = eightOrSixteen;
            break;
    }
    if (!valid) return say("colour type %u at %u bits", header->type, depth);
    if (h[10] != 0 || h[11] != 0 || h[12] > 1) return "an unknown compression, filter or interlace";
    return "";
}

// The bytes libpng inflates the pixel data to: each row of each pass
// (one pass unless interlaced) with its filter byte.
long long pngRawBytes(const PngHeader& header) {
    static const int channels[] = {1, 0, 3, 1, 2, 0, 4};
    static const int passes[8][4] = {{0, 0, 1, 1}, {0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8},
                                     {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    const int bitsPerPixel = channels[header.type] * static_cast<int>(header.depth);
    long long total = 0;
    for (int p = header.interlace != 0 ? 1 : 0; p < (header.interlace != 0 ? 8 : 1); ++p) {
        const long width = (header.width - passes[p][0] + passes[p][2] - 1) / passes[p][2];
        const long height = (header.height - passes[p][1] + passes[p][3] - 1) / passes[p][3];
        if (width > 0 && height > 0) total += ((width * bitsPerPixel + 7) / 8 + 1) * height;
    }
    return total;
}

bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// What the chunk walk learns: enough to ask for the pixel data's size and
// where that data lies.
struct PngLayout {
    PngHeader header;
    bool palette = false;
    bool transparency = false;
    bool data = false;         // an IDAT chunk seen
    long long compressed = 0;  // bytes of IDAT data
};

// One chunk's place in the order libpng insists on; "" when it fits.
std::string pngChunkFault(const std::string& id, uint32_t size, const std::string& previous,
                          PngLayout* layout) {
    const bool afterData = layout->data;
    if (id == "PLTE") {
        const uint32_t entries = size / 3;
        const unsigned type = layout->header.type;
        const uint32_t most = type == 3 ? 1u << layout->header.depth : 256;
        if (size % 3 != 0 || entries == 0 || entries > most || type == 0 || type == 4) {
            return say("a palette of %u bytes", size);
        }
        if (layout->palette || afterData) return "a palette out of place";
        layout->palette = true;
    } else if (id == "IDAT") {
        if (layout->data && previous != "IDAT") return "pixel data in pieces apart";
        layout->data = true;
        layout->compressed += size;
    } else if (id == "tRNS") {
        layout->transparency = true;
    } else if (id[0] >= 'A' && id[0] <= 'Z' && id != "IEND") {
        return "unknown critical chunk " + id;
    }
    return "";
}

// The chunks in order, each inside the file, from IHDR to an IEND that ends it.
std::string pngLayoutFault(std::FILE* file, long length, PngLayout* layout) {
    unsigned char h[13];
    std::string previous;
    for (long at = 8;;) {
        if (length - at < 12 || !readAt(file, at, h, 8)) return "no IEND chunk";
        const std::string id = chunkName(h + 4);
        const uint32_t size = be32(h);
        if (!isLetter(h[4]) || !isLetter(h[5]) || !isLetter(h[6]) || !isLetter(h[7])) {
            return "a chunk named " + id;
        }
        if (size > 0x7FFFFFFFu || size > length - at - 12)
            return "chunk " + id + " runs past the end";
        if ((at == 8) != (id == "IHDR")) return at == 8 ? "no IHDR chunk first" : "two IHDR chunks";
        if (id == "IHDR") {
            if (size != 13 || !readAt(file, at + 8, h, 13))
                return "an IHDR chunk of the wrong size";
            const std::string fault = pngHeaderFault(h, &layout->header);
            if (!fault.empty()) return fault;
        } else if (id == "IEND") {
            return at + 12 + static_cast<long>(size) == length ? "" : "bytes after the IEND chunk";
        } else {
            const std::string fault = pngChunkFault(id, size, previous, layout);
            if (!fault.empty()) return fault;
        }
        previous = id;
        at += 12 + static_cast<long>(size);
    }
}

// The pixel data inflated as libpng will inflate it, only counted.
class Inflation {
public:
    explicit Inflation(long long expected) : expected(expected) {
        started = inflateInit(&stream) == Z_OK;
    }
    ~Inflation() {
        if (started) inflateEnd(&stream);
    }
    Inflation(const Inflation&) = delete;
    Inflation& operator=(const Inflation&) = delete;

    // False once the stream is damaged, goes on past its end or inflates to
    // more than expected.
    bool feed(const unsigned char* data, std::size_t count) {
        stream.next_in = const_cast<unsigned char*>(data);
        stream.avail_in = static_cast<uInt>(count);
        do {
            if (!started || ended) return started && stream.avail_in == 0;
            unsigned char out[16384];
            stream.next_out = out;
            stream.avail_out = sizeof out;
            const int result = inflate(&stream, Z_NO_FLUSH);
            produced += static_cast<long long>(sizeof out - stream.avail_out);
            if (produced > expected) return false;
            if (result == Z_STREAM_END) ended = true;
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) return false;
        } while (stream.avail_in > 0 || stream.avail_out == 0);
        return true;
    }
    bool complete() const { return ended && produced == expected; }

private:
    z_stream stream = {};
    bool started = false;
    bool ended = false;
    long long produced = 0;
    long long expected;  // bytes the header calls for
};

// Every chunk's checksum, and the pixel data inflating to exactly its size:
// libpng stops at a fault in either, and the add-on then loses the picture
// it was filling (a leak on every try).
std::string pngIntegrityFault(std::FILE* file, long length, const PngLayout& layout) {
    Inflation pixels(pngRawBytes(layout.header));
    unsigned char block[16384];
    for (long at = 8; at < length;) {
        if (!readAt(file, at, block, 8)) return "cannot be read";
        const uint32_t size = be32(block);
        const std::string id = chunkName(block + 4);
        const bool data = id == "IDAT";
        uLong crc = crc32(0L, block + 4, 4);
        for (uint32_t done = 0; done < size;) {
            const std::size_t count = std::min<std::size_t>(sizeof block, size - done);
            if (std::fread(block, 1, count, file) != count) return "cannot be read";
            crc = crc32(crc, block, static_cast<uInt>(count));
            if (data && !pixels.feed(block, count)) return "damaged or oversized pixel data";
            done += static_cast<uint32_t>(count);
        }
        if (std::fread(block, 1, 4, file) != 4 || be32(block) != crc) {
            return "a wrong checksum on chunk " + id;
        }
        at += 12 + static_cast<long>(size);
    }
    return pixels.complete() ? "" : "pixel data that ends early";
}

std::string pngFault(std::FILE* file, bool* alpha) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const long length = fileLength(file);
    unsigned char h[8];
    if (length < 8 || !readAt(file, 0, h, 8) || std::memcmp(h, signature, 8) != 0) {
        return "not a PNG";
    }
    PngLayout layout;
    const std::string fault = pngLayoutFault(file, length, &layout);
    if (!fault.empty()) return fault;
    if (layout.header.type == 3 && !layout.palette) return "no palette for its colour indexes";
    if (layout.compressed == 0) return "no pixel data";
    // Deflate turns a byte into at most 1032: less data than that needs
    // claims a picture larger than the file can hold.
    if (layout.compressed * 1032 < pngRawBytes(layout.header)) {
        return "too little pixel data for its size";
    }
    *alpha = layout.transparency || (layout.header.type & 4) != 0;
    return pngIntegrityFault(file, length, layout);
}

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

std::string ContentCheck::checkBmp(std::FILE* file) {
    const long length = fileLength(file);
    unsigned char h[66];
    if (length < 54 || !readAt(file, 0, h, 54)) return "too short for a BMP header";
    if (h[0] != 'B' || h[1] != 'M') return "not a BMP";
    const uint32_t offset = le32(h + 10), infoSize = le32(h + 14);
    const long width = static_cast<int32_t>(le32(h + 18));
    const long height = static_cast<int32_t>(le32(h + 22));
    const uint32_t planes = le16(h + 26), bits = le16(h + 28), compression = le32(h + 30);
    const uint32_t imageSize = le32(h + 34), colours = le32(h + 46);
    if (infoSize != 40) return say("a %u-byte info header (only 40 bytes is read)", infoSize);
    if (compression == 1 || compression == 2) return "RLE compression";
    if (height < 0) return "stored top down";
    if (outOfBounds(width, height)) return sizeFault(width, height);
    if (planes != 1) return say("%u planes", planes);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return say("%u bits a pixel", bits);
    }
    long masks = 0;
    if (compression == 3) {
        if (length < 66 || !readAt(file, 54, h + 54, 12) || !usualBitFields(bits, h + 54)) {
            return say("unusual bit fields at %u bits a pixel", bits);
        }
        masks = 12;
    } else if (compression != 0) {
        return say("compression method %u", compression);
    }
    const uint32_t most = bits <= 8 ? 1u << bits : 256;
    if (colours > most) return say("a palette of %u colours at %u bits a pixel", colours, bits);
    const long paletteBytes = 4L * (colours != 0 ? colours : (bits <= 8 ? most : 0));
    if (offset < 54 + masks + paletteBytes) return "pixel data inside the header or palette";
    const long long need = (static_cast<long long>(width) * bits + 31) / 32 * 4 * height;
    if (offset + need > length) return "pixel data runs past the end of the file";
    if (imageSize != 0 &&
        (imageSize < need || offset + static_cast<long long>(imageSize) > length)) {
        return say("an image size of %u bytes where %lld are needed", imageSize, need);
    }
    return "";
}

std::string ContentCheck::checkPcx(std::FILE* file) {
    const long length = fileLength(file);
    unsigned char h[128];
    if (length < 128 || !readAt(file, 0, h, 128)) return "too short for a PCX header";
    if (h[0] != 10) return "not a PCX";
    if (h[1] > 5 || h[1] == 1) return say("version %u", h[1]);
    if (h[2] != 1) return "not run-length encoded";
    const unsigned bits = h[3], planes = h[65];
    if (bits != 8 || (planes != 1 && planes != 3)) {
        return say("%u planes of %u bits (1 or 3 planes of 8 bits are read)", planes, bits);
    }
    const long xMin = le16(h + 4), yMin = le16(h + 6), xMax = le16(h + 8), yMax = le16(h + 10);
    if (xMax < xMin || yMax < yMin) return "a window that ends before it starts";
    const long width = xMax - xMin + 1, height = yMax - yMin + 1;
    if (outOfBounds(width, height)) return sizeFault(width, height);
    // A line is the width, padded by at most one byte to an even count.
    const long lineBytes = le16(h + 66);
    if (lineBytes < width || lineBytes > width + 1) {
        return say("%ld bytes a line for %ld pixels", lineBytes, width);
    }
    long data = length - 128;
    if (planes == 1) {
        unsigned char mark = 0;
        if (data < 769 || !readAt(file, length - 769, &mark, 1) || mark != 12) {
            return "no 256-colour palette at the end";
        }
        data -= 769;
    }
    // A run (two bytes) stands for at most 63 bytes.
    const long long decoded = static_cast<long long>(height) * planes * lineBytes;
    if (data < 2 * ((decoded + 62) / 63)) return "too little pixel data for its size";
    // The library reads on to the palette: no more than the longest encoding.
    if (data > 2 * decoded) return "more data than its size needs";
    return "";
}

std::string ContentCheck::checkWav(std::FILE* file) {
    const long length = fileLength(file);
    unsigned char h[16];
    if (length < 12 || !readAt(file, 0, h, 12)) return "too short for a WAV header";
    if (std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVE", 4) != 0) {
        return "not a RIFF WAVE file";
    }
    if (length > kMaxWavBytes)
        return say("a file of %ld bytes (at most %ld)", length, kMaxWavBytes);
    if (static_cast<long long>(le32(h + 4)) + 8 != length) {
        return say("a RIFF size of %u in a file of %ld bytes", le32(h + 4), length);
    }
    bool format = false, data = false;
    uint32_t align = 0;
    for (long at = 12; at < length;) {
        if (length - at < 8 || !readAt(file, at, h, 8)) return "a chunk header cut short";
        const std::string id = chunkName(h);
        const uint32_t size = le32(h + 4);
        if (size > length - at - 8) return "chunk " + id + " runs past the end";
        const long next = at + 8 + static_cast<long>(size);
        // The library skips no pad byte, so it would read what follows an
        // odd chunk one byte off.
        if (size % 2 != 0 && length - next > 1) return "chunk " + id + " of odd length";
        std::string fault;
        if (id == "fmt ") {
            if (format || data) return "a second format chunk";
            if (size < 16 || !readAt(file, at + 8, h, 16)) return "a format chunk cut short";
            fault = wavFormatFault(h, &align);
            format = true;
        } else if (id == "data") {
            if (!format) return "samples before the format";
            if (data) return "a second data chunk";
            fault = wavDataFault(size, align);
            data = true;
        }
        if (!fault.empty()) return fault;
        at = next + static_cast<long>(size % 2);
    }
    if (!data) return "no data chunk";
    return "";
}

std::string ContentCheck::checkPng(std::FILE* file) {
    bool alpha = false;
    return pngFault(file, &alpha);
}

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
