/*
 * Turns the text of a map layer into one 32-bit gid per cell, and writes gids back as CSV. Base64
 * data passes through up to three stages: text to bytes, bytes through zlib or zstd if the layer
 * is compressed, and then four bytes to a gid. CSV goes straight from text to numbers. Each path
 * ends by comparing what it got with the cell count, and a mismatch or malformed input throws
 * MapError, so callers never receive a partial layer.
 */
#include "layer_data.h"

#include <zlib.h>
#include <zstd.h>
#include <zstd_errors.h>

#include <cctype>
#include <limits>

#include "WholeNumber.h"
#include "map_file.h"

namespace content {
namespace {

// The cast matters: std::isspace is undefined for negative values, which a plain char can hold for
// bytes above 127.
bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && is_space(text[begin])) ++begin;
    while (end > begin && is_space(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Digits only, at most 2^32 - 1; anything else is not a gid.
bool parse_gid(const std::string& item, std::uint32_t& gid) {
    std::uint64_t value = 0;
    if (!parseWholeNumber(item, std::numeric_limits<std::uint32_t>::max(), value)) return false;
    gid = static_cast<std::uint32_t>(value);
    return true;
}

// Returns -1 for anything outside the alphabet, including '=' and white space, which decode_base64
// deals with before it calls this.
int base64_value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Quotes visible characters and gives others as a number, so a control byte can't garble the error
// message.
std::string printable(char c) {
    if (c > ' ' && c < 127) return std::string("'") + c + "'";
    return "byte " + std::to_string(static_cast<unsigned char>(c));
}

std::string size_fault(std::size_t got, std::size_t size) {
    return "decompresses to " + std::to_string(got) + " bytes; the layer needs exactly " +
           std::to_string(size);
}

std::vector<std::uint32_t> little_endian_gids(const std::vector<std::uint8_t>& bytes,
                                              std::size_t cells) {
    if (bytes.size() != cells * 4) {
        throw MapError("the data holds " + std::to_string(bytes.size()) +
                       " bytes; the layer needs exactly " + std::to_string(cells * 4) +
                       " (4 per cell)");
    }
    std::vector<std::uint32_t> gids(cells);
    for (std::size_t i = 0; i < cells; ++i) {
        const std::uint8_t* b = &bytes[i * 4];
        // Shifting the bytes together gives the same result whatever the machine's own byte order:
        // 1, 2, 0, 0 becomes 1 + 2 * 256 = 513. Each byte is widened first, since a large b[3]
        // shifted by 24 would not fit a signed int.
        gids[i] = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                  static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }
    return gids;
}

}  // namespace

// Blank text yields no gids, which suits only a layer of zero cells. An empty item between two
// commas is an error, not a zero.
std::vector<std::uint32_t> decode_csv(const std::string& text, std::size_t cells) {
    std::vector<std::uint32_t> gids;
    std::size_t start = 0;
    const std::string body = trimmed(text);
    while (!body.empty()) {
        const std::size_t comma = body.find(',', start);
        // With no comma left, `comma - start` is still a huge count and substr stops at the end of
        // the text. After a final comma `start` equals the size, for which substr returns an empty
        // string.
        const std::string item = trimmed(body.substr(start, comma - start));
        // A comma after the last cell is harmless: some writers end every row with one.
        if (item.empty() && comma == std::string::npos && !gids.empty()) break;
        std::uint32_t gid = 0;
        if (!parse_gid(item, gid)) {
            throw MapError("CSV item " + std::to_string(gids.size() + 1) + " ('" +
                           item.substr(0, 20) + "') is not a tile number");
        }
        gids.push_back(gid);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (gids.size() != cells) {
        throw MapError("the CSV data holds " + std::to_string(gids.size()) +
                       " cells; the layer has " + std::to_string(cells));
    }
    return gids;
}

// Collects six bits per character and emits a byte as soon as eight are held. For "TW" that is 19
// and 22, so bits = 19 * 64 + 22 = 1238, and 1238 >> 4 = 77 is the first byte, with four bits
// still held.
std::vector<std::uint8_t> decode_base64(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int held = 0;     // bits waiting in `bits`
    int padding = 0;  // '=' seen; nothing but more '=' may follow
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (is_space(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int value = base64_value(c);
        if (value < 0 || padding > 0) {
            throw MapError("the base64 data has " + printable(c) + " at offset " +
                           std::to_string(i) +
                           (value < 0 ? ", which is not base64" : " after '='"));
        }
        // Bits already emitted are not cleared: they move up and out of the 32-bit value, and the
        // cast to a byte drops them.
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> held));
        }
    }
    // Six bits left over cannot end a whole byte: a character is missing or extra.
    if (held == 6 || padding > 2) throw MapError("the base64 data has a wrong length");
    return bytes;
}

// The spare output byte tells a stream that is too long from one that fits: filling it proves
// there is more than `size`. It also keeps the buffer non-empty when `size` is 0.
std::vector<std::uint8_t> inflate_exact(const std::vector<std::uint8_t>& packed, std::size_t size) {
    z_stream stream{};
    // 15 + 32: the largest window, and a zlib or gzip header recognised by itself.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) throw MapError("zlib cannot start");
    std::vector<std::uint8_t> out(size + 1);
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&stream, Z_FINISH);
    // The results are copied out before inflateEnd releases the stream's state.
    const std::string message = stream.msg != nullptr ? stream.msg : "";
    const std::size_t got = stream.total_out;
    const std::size_t left = stream.avail_in;
    const bool full = stream.avail_out == 0;
    inflateEnd(&stream);
    // Reaching the end is not enough: leftover input, such as a second gzip member, and a short
    // result are both refused.
    if (status == Z_STREAM_END) {
        if (left != 0) {
            throw MapError("the compressed data has " + std::to_string(left) +
                           " bytes after its end");
        }
        if (got != size) throw MapError("the compressed data " + size_fault(got, size));
        // Drops the spare byte, which this stream did not fill.
        out.pop_back();
        return out;
    }
    // Z_BUF_ERROR covers both running out of room and running out of input; a full output buffer
    // tells which it was.
    if (status == Z_BUF_ERROR && full) {
        throw MapError("the compressed data decompresses to more than " + std::to_string(size) +
                       " bytes, the layer's size");
    }
    if (status == Z_BUF_ERROR) throw MapError("the compressed data ends early");
    throw MapError("the compressed data is damaged (zlib: " + message + ")");
}

std::vector<std::uint8_t> unzstd_exact(const std::vector<std::uint8_t>& packed, std::size_t size) {
    std::vector<std::uint8_t> out(size + 1);
    const std::size_t got = ZSTD_decompress(out.data(), out.size(), packed.data(), packed.size());
    // A size and an error code come back in the same value, so this test must precede the
    // comparison with `size`.
    if (ZSTD_isError(got)) {
        if (ZSTD_getErrorCode(got) == ZSTD_error_dstSize_tooSmall) {
            throw MapError("the zstd data decompresses to more than " + std::to_string(size) +
                           " bytes, the layer's size");
        }
        throw MapError(std::string("the zstd data is damaged (zstd: ") + ZSTD_getErrorName(got) +
                       ")");
    }
    if (got != size) throw MapError("the zstd data " + size_fault(got, size));
    out.pop_back();
    return out;
}

std::vector<std::uint32_t> decode_base64_gids(const std::string& text,
                                              const std::string& compression, std::size_t cells) {
    const std::vector<std::uint8_t> bytes = decode_base64(text);
    if (compression.empty()) return little_endian_gids(bytes, cells);
    if (compression == "zlib" || compression == "gzip") {
        return little_endian_gids(inflate_exact(bytes, cells * 4), cells);
    }
    if (compression == "zstd") return little_endian_gids(unzstd_exact(bytes, cells * 4), cells);
    // Only the first 20 characters of the name are quoted, to keep the message short whatever the
    // file holds.
    throw MapError("the layer data uses compression '" + compression.substr(0, 20) +
                   "', which maptool cannot read; in Tiled choose CSV or Base64 "
                   "(uncompressed, zlib, gzip or Zstandard) as the layer format");
}

// `width` must be above zero, since it divides the cell number. Gids 1 to 4 at width 2 give a
// newline, "1,2,", a newline, "3,4" and a newline, which decode_csv accepts.
std::string encode_csv(const std::vector<std::uint32_t>& gids, int width) {
    std::string text = "\n";
    for (std::size_t i = 0; i < gids.size(); ++i) {
        text += std::to_string(gids[i]);
        if (i + 1 < gids.size()) text += ',';
        if ((i + 1) % static_cast<std::size_t>(width) == 0) text += '\n';
    }
    return text;
}

}  // namespace content
