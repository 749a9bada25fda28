// Picture and sound files written byte by byte, so that a test can make both
// ordinary files and crafted ones whose headers lie: Windows BMP, PCX, RIFF
// WAVE and PNG (its pixel data deflated and its chunks summed with zlib).
#ifndef TESTS_CONTENTBUILDERS_H
#define TESTS_CONTENTBUILDERS_H

#include <zlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace builders {

inline std::string le16(uint32_t v) { return {char(v), char(v >> 8)}; }
inline std::string le32(uint32_t v) { return le16(v) + le16(v >> 16); }
inline std::string be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

struct Rgb {
    int r, g, b;
};

// The picture every variant is made from: smooth ramps, so that each pixel
// differs from its neighbours.
inline Rgb sourceColour(int x, int y) {
    return {(x * 19) & 255, (y * 37) & 255, ((x + y) * 11) & 255};
}

// The 16 colours of the indexed variants and the index at each pixel.
inline Rgb paletteColour(int i) { return {(i * 17) & 255, (i * 53) & 255, (i * 91) & 255}; }
inline int sourceIndex(int x, int y, int colours) { return (x + 2 * y) % colours; }

// ---- BMP: 14-byte file header, 40-byte info header, bit fields, palette.

struct Bmp {
    int width = 13;
    int height = 7;
    int bits = 24;
    uint32_t compression = 0;
    uint32_t infoSize = 40;
    uint32_t planes = 1;
    int colours = -1;         // the colours-used field; -1: as many as written
    long offsetShift = 0;     // moves the data offset field, not the data
    long imageSizeShift = 0;  // moves the image size field
    long cut = 0;             // bytes removed from the end of the file
    std::string masks;        // bit fields, written after the info header
    int paletteEntries = -1;  // -1: 1 << bits for 8 bits or fewer, else none
    long dataBytes = -1;      // -1: the rows of the picture; else that many zeros
};

// One row, bottom-up order is the caller's; padded to 4 bytes.
inline std::string bmpRow(const Bmp& b, int y) {
    std::string row;
    if (b.bits <= 8) {
        const int colours = b.bits == 1 ? 2 : 16;
        uint32_t acc = 0;
        int filled = 0;
        for (int x = 0; x < b.width; ++x) {
            acc = acc << b.bits | sourceIndex(x, y, colours);
            filled += b.bits;
            if (filled == 8) {
                row += char(acc);
                acc = 0;
                filled = 0;
            }
        }
        if (filled > 0) row += char(acc << (8 - filled));
    } else {
        for (int x = 0; x < b.width; ++x) {
            const Rgb c = sourceColour(x, y);
            if (b.bits == 16 && b.masks.size() == 12 && b.masks[1] == char(0xF8)) {
                row += le16((c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3);
            } else if (b.bits == 16) {
                row += le16((c.r >> 3) << 10 | (c.g >> 3) << 5 | c.b >> 3);
            } else {
                row += {char(c.b), char(c.g), char(c.r)};
                if (b.bits == 32) row += '\0';
            }
        }
    }
    row.resize((row.size() + 3) / 4 * 4, '\0');
    return row;
}

inline std::string bmpFile(const Bmp& b) {
    std::string palette;
    const int entries = b.paletteEntries >= 0 ? b.paletteEntries : (b.bits <= 8 ? 1 << b.bits : 0);
    for (int i = 0; i < entries; ++i) {
        const Rgb c = paletteColour(i % 16);
        palette += {char(c.b), char(c.g), char(c.r), '\0'};
    }
    std::string pixels(b.dataBytes >= 0 ? b.dataBytes : 0, '\0');
    const int rows = b.height < 0 ? -b.height : b.height;
    for (int y = rows - 1; b.dataBytes < 0 && y >= 0; --y) pixels += bmpRow(b, y);
    const uint32_t offset = 54 + b.masks.size() + palette.size();
    std::string file = "BM" + le32(offset + pixels.size()) + le32(0) + le32(offset + b.offsetShift);
    file += le32(b.infoSize) + le32(b.width) + le32(b.height) + le16(b.planes) + le16(b.bits);
    file += le32(b.compression) + le32(pixels.size() + b.imageSizeShift) + le32(2835) + le32(2835);
    file += le32(b.colours >= 0 ? b.colours : entries) + le32(0);
    file += b.masks + palette + pixels;
    file.resize(file.size() - b.cut);
    return file;
}

inline std::string masks(uint32_t red, uint32_t green, uint32_t blue) {
    return le32(red) + le32(green) + le32(blue);
}

// ---- PCX: 128-byte header, run-length lines, 256-colour palette at the end.

struct Pcx {
    int width = 13;
    int height = 7;
    int planes = 1;  // 1: indexed, 3: red, green, blue planes per line
    int bits = 8;
    int version = 5;
    int encoding = 1;
    int lineBytes = -1;  // -1: the width
    int xMin = 0;        // the window; xMax and yMax follow from the size
    int yMin = 0;
    long paletteMark = 12;  // -1: no palette
    std::string extra;      // bytes between the lines and the palette
    long dataBytes = -1;    // -1: the encoded lines; else that many zeros
};

inline std::string pcxFile(const Pcx& p) {
    const int lineBytes = p.lineBytes >= 0 ? p.lineBytes : p.width;
    std::string file = {char(10), char(p.version), char(p.encoding), char(p.bits)};
    file += le16(p.xMin) + le16(p.yMin) + le16(p.xMin + p.width - 1) + le16(p.yMin + p.height - 1);
    file += le16(72) + le16(72) + std::string(48, '\0') + '\0' + char(p.planes) + le16(lineBytes);
    file += le16(1) + std::string(58, '\0');
    if (p.dataBytes >= 0) file += std::string(p.dataBytes, '\0');
    for (int y = 0; p.dataBytes < 0 && y < p.height; ++y) {
        for (int plane = 0; plane < p.planes; ++plane) {
            for (int x = 0; x < lineBytes; ++x) {
                const Rgb c = sourceColour(x < p.width ? x : 0, y);
                const int value = p.planes == 1 ? sourceIndex(x, y, 16)
                                                : (plane == 0   ? c.r
                                                   : plane == 1 ? c.g
                                                                : c.b);
                file += {char(0xC1), char(value)};
            }
        }
    }
    file += p.extra;
    if (p.paletteMark >= 0) {
        file += char(p.paletteMark);
        for (int i = 0; i < 256; ++i) {
            const Rgb c = paletteColour(i % 16);
            file += {char(c.r), char(c.g), char(c.b)};
        }
    }
    return file;
}

// ---- WAV: a RIFF of chunks.

struct Chunk {
    std::string id;
    std::string data;
    long sizeShift = 0;  // moves the size field only
};

inline std::string wavFormat(int channels, int rate, int bits, int tag = 1) {
    const int align = channels * bits / 8;
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
}

// A ramp of whole frames for the format.
inline std::string wavSamples(int frames, int channels, int bits) {
    std::string data;
    for (int i = 0; i < frames * channels; ++i) {
        data += bits == 8 ? std::string(1, char(i * 7)) : le16(i * 517);
    }
    return data;
}

inline std::string wavFile(const std::vector<Chunk>& chunks, long riffShift = 0) {
    std::string body = "WAVE";
    for (const Chunk& c : chunks) {
        body += c.id + le32(c.data.size() + c.sizeShift) + c.data;
        if (c.data.size() % 2 != 0 && &c != &chunks.back()) body += '\0';
    }
    return "RIFF" + le32(body.size() + riffShift) + body;
}

inline std::string plainWav(int channels = 1, int bits = 16, int frames = 50) {
    return wavFile(
        {{"fmt ", wavFormat(channels, 22050, bits)}, {"data", wavSamples(frames, channels, bits)}});
}

// ---- PNG: signature, chunks with their CRC, deflated rows.

inline std::string pngChunk(const std::string& id, const std::string& data) {
    const std::string body = id + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size());
    return be32(data.size()) + body + be32(crc);
}

inline std::string deflated(const std::string& raw) {
    uLongf size = compressBound(raw.size());
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(raw.data()),
             raw.size());
    out.resize(size);
    return out;
}

struct Png {
    int width = 13;
    int height = 7;
    int depth = 8;
    int type = 2;  // 0 grey, 2 RGB, 3 indexed, 4 grey + alpha, 6 RGBA
    int interlace = 0;
    // Sample s (0 red/grey/index, 1 green, 2 blue, then alpha) at a pixel,
    // at the full depth.
    std::function<int(int x, int y, int s)> sample;
    std::string beforeData;  // chunks between the header (and palette) and IDAT
};

inline int pngChannels(int type) { return type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1; }

// Filter type 0 rows of a w x h picture (or an interlace pass of it).
inline std::string pngRows(const Png& p, int x0, int y0, int dx, int dy) {
    std::string raw;
    for (int y = y0; y < p.height; y += dy) {
        if (x0 >= p.width) break;
        raw += '\0';
        uint32_t acc = 0;
        int filled = 0;
        for (int x = x0; x < p.width; x += dx) {
            for (int s = 0; s < pngChannels(p.type); ++s) {
                const int v = p.sample(x, y, s);
                if (p.depth == 16) {
                    raw += {char(v >> 8), char(v)};
                } else {
                    acc = acc << p.depth | v;
                    filled += p.depth;
                    if (filled == 8) {
                        raw += char(acc);
                        acc = filled = 0;
                    }
                }
            }
        }
        if (filled > 0) raw += char(acc << (8 - filled));
    }
    return raw;
}

inline std::string pngPixels(const Png& p) {
    if (p.interlace == 0) return pngRows(p, 0, 0, 1, 1);
    static const int pass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::string raw;
    for (const auto& q : pass) raw += pngRows(p, q[0], q[1], q[2], q[3]);
    return raw;
}

inline std::string pngHeader(uint32_t width, uint32_t height, int depth, int type, int interlace) {
    return be32(width) + be32(height) + std::string{char(depth), char(type), 0, 0, char(interlace)};
}

inline std::string pngPalette(int entries = 16) {
    std::string palette;
    for (int i = 0; i < entries; ++i) {
        const Rgb c = paletteColour(i);
        palette += {char(c.r), char(c.g), char(c.b)};
    }
    return palette;
}

inline const std::string& pngSignature() {
    static const std::string signature = "\x89PNG\r\n\x1a\n";
    return signature;
}

inline std::string pngFile(const Png& p) {
    std::string file = pngSignature();
    file += pngChunk("IHDR", pngHeader(p.width, p.height, p.depth, p.type, p.interlace));
    if (p.type == 3) file += pngChunk("PLTE", pngPalette(p.depth < 4 ? 1 << p.depth : 16));
    file += p.beforeData;
    file += pngChunk("IDAT", deflated(pngPixels(p)));
    file += pngChunk("IEND", "");
    return file;
}

// The source picture as 8-bit RGB samples.
inline int rgbSample(int x, int y, int s) {
    const Rgb c = sourceColour(x, y);
    return s == 0 ? c.r : s == 1 ? c.g : s == 2 ? c.b : 255;
}

inline Png plainPng() {
    Png p;
    p.sample = rgbSample;
    return p;
}

}  // namespace builders

#endif
