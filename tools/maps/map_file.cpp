#include "map_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace content {
namespace {

// The reader skips these four bytes; a fixed tag makes our files easy to recognise in a hex dump.
const char kMagic[4] = {'V', 'M', 'A', 'P'};

bool is_name_char(char c) { return c > ' ' && c < 127; }

void check_sheet_name(const std::string& name) {
    if (name.empty()) throw MapError("the tile sheet name is empty");
    if (name.size() > static_cast<std::size_t>(kSheetNameMax)) {
        throw MapError("the tile sheet name '" + name + "' is longer than 15 characters");
    }
    if (!std::all_of(name.begin(), name.end(), is_name_char)) {
        throw MapError("the tile sheet name '" + name + "' has spaces or unprintable characters");
    }
}

}  // namespace

std::uint8_t MapData::at(int column, int row) const {
    return cells.at(static_cast<std::size_t>(row) * width + column);
}

void check_map(const MapData& map) {
    check_sheet_name(map.sheet);
    if (map.width < 0 || map.width > kMapMaxSide) {
        throw MapError("width " + std::to_string(map.width) + " is outside 0..255");
    }
    if (map.height < 0 || map.height > kMapMaxSide) {
        throw MapError("height " + std::to_string(map.height) + " is outside 0..255");
    }
    if (map.cells.size() != static_cast<std::size_t>(map.width) * map.height) {
        throw MapError("the cell count does not match width x height");
    }
}

std::vector<std::uint8_t> encode_map(const MapData& map) {
    check_map(map);
    std::vector<std::uint8_t> bytes(std::begin(kMagic), std::end(kMagic));
    bytes.push_back(static_cast<std::uint8_t>(map.width));
    bytes.push_back(static_cast<std::uint8_t>(map.height));
    for (int i = 0; i < kSheetNameMax; ++i) {
        const bool inside = i < static_cast<int>(map.sheet.size());
        bytes.push_back(inside ? static_cast<std::uint8_t>(map.sheet[i]) : 0);
    }
    bytes.insert(bytes.end(), map.cells.begin(), map.cells.end());
    return bytes;
}

namespace {

bool is_text_byte(std::uint8_t b) {
    return (b >= ' ' && b < 127) || b == '\t' || b == '\n' || b == '\r';
}

std::string plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The name field of a file we are asked to read: anything our writer could not have put there
// means the file is something else.
std::string read_sheet_name(const std::vector<std::uint8_t>& bytes) {
    const auto name_begin = bytes.begin() + 6;
    const auto name_end = name_begin + kSheetNameMax;
    const auto nul = std::find(name_begin, name_end, 0);
    if (nul == name_begin) throw MapError("not a map file: it names no tile sheet");
    if (std::any_of(nul, name_end, [](std::uint8_t b) { return b != 0; })) {
        throw MapError("not a map file: bytes follow the end of its tile sheet name");
    }
    if (!std::all_of(name_begin, nul,
                     [](std::uint8_t b) { return is_name_char(static_cast<char>(b)); })) {
        throw MapError("not a map file: its tile sheet name holds spaces or unprintable bytes");
    }
    return std::string(name_begin, nul);
}

}  // namespace

MapData read_map(const std::vector<std::uint8_t>& bytes, std::vector<std::string>& warnings) {
    if (bytes.empty()) throw MapError("an empty file (0 bytes), not a map file");
    if (bytes.size() < static_cast<std::size_t>(kMapHeaderSize)) {
        throw MapError("only " + plural(bytes.size(), "byte", "bytes") +
                       ", shorter than the 21-byte map header: not a map file");
    }
    MapData map;
    map.width = bytes[4];
    map.height = bytes[5];
    const std::size_t count = static_cast<std::size_t>(map.width) * map.height;
    const std::size_t whole = kMapHeaderSize + count;
    // A map's cells are mostly bytes below 32; a text whose length happens to fit its own
    // "header" exactly is the one kind let through.
    if (bytes.size() != whole && std::all_of(bytes.begin(), bytes.end(), is_text_byte)) {
        throw MapError("a text file, not a map file (maptool build makes a map of a layout)");
    }
    map.sheet = read_sheet_name(bytes);
    const std::size_t present = std::min(bytes.size(), whole) - kMapHeaderSize;
    map.cells.assign(bytes.begin() + kMapHeaderSize, bytes.begin() + kMapHeaderSize + present);
    map.cells.resize(count, 0);
    if (present < count) {
        warnings.push_back("the file ends " + plural(count - present, "cell", "cells") +
                           " early; the game reads them as 0");
    }
    if (bytes.size() > whole) {
        warnings.push_back("the file has " + plural(bytes.size() - whole, "byte", "bytes") +
                           " after its last cell; the game never reads them");
    }
    return map;
}

MapData decode_map(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::string> faults;
    MapData map = read_map(bytes, faults);
    if (!faults.empty()) throw MapError(faults.front());
    return map;
}

std::vector<std::uint8_t> read_bytes(const std::string& path, std::size_t max_bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileError(path, std::strerror(errno));
    struct stat status;
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(fd);
        throw FileError(path, std::strerror(EISDIR));
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[4096];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int fault = errno;
            ::close(fd);
            throw FileError(path, std::strerror(fault));
        }
        if (got == 0) break;
        if (bytes.size() + static_cast<std::size_t>(got) > max_bytes) {
            ::close(fd);
            throw FileError(path, "larger than " + std::to_string(max_bytes) +
                                      " bytes, more than such a file can need");
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    return bytes;
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    std::remove(temp.c_str());  // a leftover of an earlier run that died
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (out == nullptr) throw FileError(path, std::string("cannot write: ") + std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() &&
                         std::fflush(out) == 0 && ::fsync(::fileno(out)) == 0;
    const int fault = errno;
    if (std::fclose(out) != 0 || !written) {
        std::remove(temp.c_str());
        throw FileError(path,
                        std::string("cannot write: ") + std::strerror(written ? errno : fault));
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int renameFault = errno;
        std::remove(temp.c_str());
        throw FileError(path, std::string("cannot write: ") + std::strerror(renameFault));
    }
}

}  // namespace content
