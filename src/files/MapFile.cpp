#include "MapFile.h"

#include <algorithm>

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
    for (std::size_t i = kNameAt; i < kNameAt + kSheetNameBytes && byteAt(i) != 0; ++i) {
        map.sheetName += static_cast<char>(byteAt(i));
    }
    const std::size_t count = static_cast<std::size_t>(map.width) * map.height;
    const std::size_t present = bytes.size() > static_cast<std::size_t>(kHeaderBytes)
                                    ? std::min(count, bytes.size() - kHeaderBytes)
                                    : 0;
    map.cells.assign(count, 0);
    if (present > 0) std::copy_n(bytes.begin() + kHeaderBytes, present, map.cells.begin());
    map.missingCells = static_cast<int>(count - present);
    return map;
}

bool MapFile::exact(const std::string& bytes, std::string* fault) {
    if (bytes.size() < static_cast<std::size_t>(kHeaderBytes)) {
        return fail(fault, "the file is shorter than the 21-byte map header");
    }
    const auto nameBegin = bytes.begin() + kNameAt;
    const auto nameEnd = nameBegin + kSheetNameBytes;
    const auto nul = std::find(nameBegin, nameEnd, '\0');
    if (std::any_of(nul, nameEnd, [](char b) { return b != '\0'; })) {
        return fail(fault, "the tile sheet name has bytes after its terminating NUL");
    }
    const MapContents map = read(bytes);
    const std::size_t count = map.cells.size();
    if (bytes.size() != kHeaderBytes + count) {
        return fail(fault, "the file holds " + std::to_string(bytes.size() - kHeaderBytes) +
                               " cell bytes but the header says " + std::to_string(count));
    }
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
