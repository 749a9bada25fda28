#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ContentCheck.h"
#include "ContentCheckBytes.h"

namespace vorn {

using namespace checkbytes;

namespace {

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

}  // namespace

std::string checkbytes::pngFault(std::FILE* file, bool* alpha) {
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

std::string ContentCheck::checkPng(std::FILE* file) {
    bool alpha = false;
    return pngFault(file, &alpha);
}

}  // namespace vorn
