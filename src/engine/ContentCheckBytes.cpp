/*
 * Gives the format checks their file reads, byte-order conversions and fault wording. Numbers are
 * assembled byte by byte, so results don't depend on the machine's own byte order.
 */
#include "ContentCheckBytes.h"

#include <cstdarg>

#include "ContentCheck.h"

namespace vorn {

namespace checkbytes {

std::string say(const char* format, ...) {
    char text[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

long fileLength(std::FILE* file) {
    // Leaves the file positioned at its end; readAt seeks for itself, so callers need not rewind.
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    return std::ftell(file);
}

bool readAt(std::FILE* file, long at, unsigned char* out, std::size_t count) {
    // Success leaves the position just past the bytes read, and the PNG checksum pass continues
    // from there with plain fread.
    return std::fseek(file, at, SEEK_SET) == 0 && std::fread(out, 1, count, file) == count;
}

uint32_t le16(const unsigned char* p) { return p[0] | p[1] << 8; }
uint32_t le32(const unsigned char* p) { return le16(p) | static_cast<uint32_t>(le16(p + 2)) << 16; }
uint32_t be32(const unsigned char* p) {
    // The top byte is widened before shifting, since 0x80 or more shifted by 24 would not fit a
    // signed int.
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

}  // namespace checkbytes

}  // namespace vorn
