/*
 * Checks a BMP from its headers alone, without reading any pixels. The fields are read first, then
 * tested so that each later sum rests on values already bounded: the size before the pixel byte
 * count, the palette count before the palette's length. The first fault found is returned.
 */
#include <cstdint>

#include "ContentCheck.h"
#include "ContentCheckBytes.h"

namespace vorn {

using namespace checkbytes;

namespace {

// The masks the library turns into the right colours (555, 565, 888).
bool usualBitFields(uint32_t bits, const unsigned char* masks) {
    const uint32_t red = le32(masks), green = le32(masks + 4), blue = le32(masks + 8);
    if (bits == 16) {
        return blue == 0x1F &&
               ((red == 0x7C00 && green == 0x3E0) || (red == 0xF800 && green == 0x7E0));
    }
    return bits == 32 && red == 0xFF0000 && green == 0xFF00 && blue == 0xFF;
}

}  // namespace

std::string ContentCheck::checkBmp(std::FILE* file) {
    const long length = fileLength(file);
    unsigned char h[66];
    if (length < 54 || !readAt(file, 0, h, 54)) return "too short for a BMP header";
    if (h[0] != 'B' || h[1] != 'M') return "not a BMP";
    const uint32_t offset = le32(h + 10), infoSize = le32(h + 14);
    // Read as signed, so that a top-down picture's negative height shows up as such.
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
    // A count of 0 means a full palette up to 8 bits and none above: an 8-bit file with 0 here has
    // 256 * 4 = 1024 bytes, so its pixels start at 1078 or later.
    const long paletteBytes = 4L * (colours != 0 ? colours : (bits <= 8 ? most : 0));
    if (offset < 54 + masks + paletteBytes) return "pixel data inside the header or palette";
    // Rows are padded to whole 4-byte words: 5 pixels at 24 bits are 120 bits, rounded up to 4
    // words, or 16 bytes.
    const long long need = (static_cast<long long>(width) * bits + 31) / 32 * 4 * height;
    if (offset + need > length) return "pixel data runs past the end of the file";
    // A stored size of 0 is accepted as unstated; any other must cover the pixels and stay inside
    // the file.
    if (imageSize != 0 &&
        (imageSize < need || offset + static_cast<long long>(imageSize) > length)) {
        return say("an image size of %u bytes where %lld are needed", imageSize, need);
    }
    return "";
}

}  // namespace vorn
