/*
 * Walks the chunks of a WAV file and returns a text naming the first fault, or an empty string
 * when none is found. The file's real length is the bound: the RIFF size must match it and no
 * chunk may run past it. The format chunk supplies the frame size by which the data chunk's length
 * is judged, so it must come first. The samples themselves are not read.
 */
#include <cstdint>
#include <cstring>

#include "ContentCheck.h"
#include "ContentCheckBytes.h"

namespace vorn {

using namespace checkbytes;

namespace {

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
    // Channels and bits have passed by now, so an accepted frame size is 1, 2 or 4 bytes: 16-bit
    // stereo needs 2 * 16 / 8 = 4. That keeps the later remainder by it from dividing by zero.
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

}  // namespace

std::string ContentCheck::checkWav(std::FILE* file) {
    const long length = fileLength(file);
    unsigned char h[16];
    if (length < 12 || !readAt(file, 0, h, 12)) return "too short for a WAV header";
    if (std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVE", 4) != 0) {
        return "not a RIFF WAVE file";
    }
    if (length > kMaxWavBytes)
        return say("a file of %ld bytes (at most %ld)", length, kMaxWavBytes);
    // The RIFF size leaves out the 8 bytes up to its own end, so a 44-byte file must state 36. The
    // sum is made in 64 bits, where a size near 2^32 cannot wrap.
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
        // Steps over the pad byte of an odd last chunk; if the file ends without one, at passes
        // length by one and the loop still ends.
        at = next + static_cast<long>(size % 2);
    }
    if (!data) return "no data chunk";
    return "";
}

}  // namespace vorn
