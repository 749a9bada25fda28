/*
 * Turns a map's bytes into cells and back, and decides whether a file is exactly one map. Decoding
 * is lenient, and the size check is built on it: it decodes the start, takes the number of cells
 * announced there and compares the resulting total with the file's size. Loading from disk and the
 * stricter test of the name's padding both go through that check, so they refuse a file in the
 * same words.
 */
#include "MapFile.h"

#include <algorithm>
#include <filesystem>

#include "FileBytes.h"
#include "FileKind.h"

namespace vorn {

namespace {

const char kLead[MapFile::kLeadBytes] = {'V', 'M', 'A', 'P'};
const std::size_t kWidthAt = MapFile::kLeadBytes;
const std::size_t kHeightAt = kWidthAt + 1;
const std::size_t kNameAt = kHeightAt + 1;

bool fail(std::string* fault, const std::string& text) {
    if (fault != nullptr) *fault = text;
    return false;
}

}  // namespace

MapContents MapFile::read(const std::string& bytes) {
    auto byteAt = [&](std::size_t i) {
        return i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : std::uint8_t{0};
    };
    MapContents map;
    map.width = byteAt(kWidthAt);
    map.height = byteAt(kHeightAt);
    // Bytes past the end read as 0, so a file cut inside the name ends the name as a NUL does.
    for (std::size_t i = kNameAt; i < kNameAt + kSheetNameBytes && byteAt(i) != 0; ++i) {
        map.sheetName += static_cast<char>(byteAt(i));
    }
    const std::size_t count = static_cast<std::size_t>(map.width) * map.height;
    // The sizes are unsigned, so the subtraction is made only when there are bytes after the
    // header. A 20 x 10 map in a file of 121 bytes has 200 cells, 100 present and 100 missing.
    const std::size_t present = bytes.size() > static_cast<std::size_t>(kHeaderBytes)
                                    ? std::min(count, bytes.size() - kHeaderBytes)
                                    : 0;
    map.cells.assign(count, 0);
    if (present > 0) std::copy_n(bytes.begin() + kHeaderBytes, present, map.cells.begin());
    map.missingCells = static_cast<int>(count - present);
    return map;
}

std::string MapFile::fault(const std::string& start, std::size_t fileSize) {
    // The decoder sizes the cells from width and height even when the start is cut short, so a 20
    // x 255 map gives 21 + 5100 = 5121.
    const std::size_t whole = kHeaderBytes + static_cast<std::size_t>(read(start).cells.size());
    if (fileSize >= static_cast<std::size_t>(kHeaderBytes) && fileSize == whole) return "";
    const FileKind::Kind kind = FileKind::of(start);
    // Tested before the general refusal, which would name the kind but not the import command.
    if (kind == FileKind::TiledMap) return "is a Tiled map: use canyon-run-maptool import-tmx";
    const std::string other = FileKind::notA(start, FileKind::Map, "a map file");
    if (!other.empty()) return other;
    const std::string size = "not a map file: " + std::to_string(fileSize) + " bytes; ";
    if (fileSize == 0) return "is empty, not a map file";
    if (fileSize < static_cast<std::size_t>(kHeaderBytes)) {
        return size + "a map's header alone has " + std::to_string(kHeaderBytes);
    }
    if (fileSize > kMaxBytes) return size + "a map has at most " + std::to_string(kMaxBytes);
    const MapContents map = read(start);
    return size + "a " + std::to_string(map.width) + " x " + std::to_string(map.height) +
           " map has " + std::to_string(whole);
}

bool MapFile::exact(const std::string& bytes, std::string* fault) {
    const std::string why = MapFile::fault(bytes, bytes.size());
    if (!why.empty()) return fail(fault, why);
    // The empty fault above means at least the whole header is there, so these iterators stay
    // inside bytes.
    const auto nameBegin = bytes.begin() + kNameAt;
    const auto nameEnd = nameBegin + kSheetNameBytes;
    // A name of 15 characters has no NUL: the search then ends at nameEnd and the range tested
    // next is empty, which passes.
    const auto nul = std::find(nameBegin, nameEnd, '\0');
    if (std::any_of(nul, nameEnd, [](char b) { return b != '\0'; })) {
        return fail(fault, "the tile sheet name has bytes after its terminating NUL");
    }
    return true;
}

bool MapFile::readWhole(const std::string& path, std::string& bytes, std::string* fault,
                        ReadFault* readFault) {
    ReadFault unread;
    ReadFault& why = readFault != nullptr ? *readFault : unread;
    why = ReadFault();
    // The extra byte tells a file of exactly the largest size from a longer one.
    if (!FileBytes::readStart(path, kMaxBytes + 1, bytes, &why)) return fail(fault, why.text);
    std::size_t size = bytes.size();
    if (size > kMaxBytes) {
        // The size alone, for the message: the rest is never read.
        std::error_code sizeError;
        const auto actual = std::filesystem::file_size(path, sizeError);
        // If the size cannot be had, it stays at one above the limit, which is still refused.
        if (!sizeError) size = static_cast<std::size_t>(actual);
    }
    const std::string refusal = MapFile::fault(bytes, size);
    if (!refusal.empty()) return fail(fault, refusal);
    return true;
}

std::string MapFile::write(const MapContents& map) {
    std::string bytes = header(map.width, map.height, map.sheetName);
    bytes.append(map.cells.begin(), map.cells.end());
    return bytes;
}

std::string MapFile::header(int width, int height, const std::string& sheetName) {
    std::string bytes(kLead, kLeadBytes);
    bytes += static_cast<char>(width);
    bytes += static_cast<char>(height);
    std::string name = sheetName.substr(0, kSheetNameBytes);
    name.resize(kSheetNameBytes, '\0');
    return bytes + name;
}

}  // namespace vorn
