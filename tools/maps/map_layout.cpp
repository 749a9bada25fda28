/*
 * Turns the text form of a course map into a MapData and back. Reading goes once through the
 * lines: header lines fill the sheet name, the legend and an optional size, a bare 'map' line ends
 * them, each later line that is neither blank nor a comment becomes a row, and a last step holds
 * the rows against the size. Faults in the text leave as MapError with a line number. Printing
 * gives each value in use a character while characters last and {N} after that, so that reading
 * the result gives the same cells.
 */
#include "map_layout.h"

#include <array>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "Rules.h"
#include "WholeNumber.h"

namespace content {
namespace {

constexpr char kComment = ';';
constexpr char kEscapeOpen = '{';
constexpr char kEscapeClose = '}';

// print hands these out in order; solid cells get the heavy-looking ones first so that a printed
// course still shows its walls at a glance.
const std::string kSolidChars = "#%@&X";
// Together with kSolidChars this holds each of the 92 characters is_legend_char accepts, once: 5
// there and 87 here. A character listed twice could give a legend that parse_tile refuses as a
// repeat.
const std::string kOpenChars =
    ".,:'`-~=+^\"abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWYZ!$()*/<>?[\\]_|}";

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // A CRLF ending leaves '\r' on the line, which parse_cells would take for a cell outside
        // the legend.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> split_words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::optional<int> parse_byte(const std::string& digits) {
    int value = 0;
    if (!parseWholeNumber(digits, 0, 255, value)) return std::nullopt;
    return value;
}

bool is_skippable(const std::string& line) {
    // Only a ';' in the first column makes a comment; behind a space it is read as a header word
    // or as part of a row.
    return split_words(line).empty() || line[0] == kComment;
}

// Holds the state of one reading, so one object serves one parse(): the rows gather in map_, and a
// second call would refuse its own 'sheet' line as a repeat.
class LayoutParser {
public:
    explicit LayoutParser(const std::string& text) : lines_(split_lines(text)) {}
    LayoutParser(const LayoutParser&) = delete;
    LayoutParser& operator=(const LayoutParser&) = delete;

    MapData parse() {
        std::size_t next = parse_header();
        for (; next < lines_.size(); ++next) {
            if (!is_skippable(lines_[next])) parse_row(next);
        }
        return finish();
    }

private:
    [[noreturn]] void fail(std::size_t index, const std::string& message) const {
        throw MapError("line " + std::to_string(index + 1) + ": " + message);
    }

    // Returns the index of the first row line.
    std::size_t parse_header() {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (is_skippable(lines_[i])) continue;
            const std::vector<std::string> words = split_words(lines_[i]);
            // With more words after it, 'map' does not end the header and parse_header_line
            // refuses the line.
            if (words[0] == "map" && words.size() == 1) return i + 1;
            parse_header_line(i, words);
        }
        fail(lines_.size(), "no 'map' line before the rows");
    }

    void parse_header_line(std::size_t index, const std::vector<std::string>& words) {
        if (words[0] == "sheet") return parse_sheet(index, words);
        if (words[0] == "tile") return parse_tile(index, words);
        if (words[0] == "size") return parse_size(index, words);
        fail(index, "unknown keyword '" + words[0] + "' (expected sheet, size, tile or map)");
    }

    void parse_sheet(std::size_t index, const std::vector<std::string>& words) {
        if (words.size() != 2) fail(index, "expected 'sheet NAME'");
        if (!map_.sheet.empty()) fail(index, "a second 'sheet' line");
        try {
            check_sheet_name(words[1]);
        } catch (const MapError& error) {
            fail(index, error.what());
        }
        map_.sheet = words[1];
    }

    void parse_tile(std::size_t index, const std::vector<std::string>& words) {
        if (words.size() != 3) fail(index, "expected 'tile CHAR VALUE'");
        if (words[1].size() != 1 || !is_legend_char(words[1][0])) {
            fail(index, "'" + words[1] +
                            "' cannot stand for a tile (one printable character, "
                            "not ';' or '{')");
        }
        const std::optional<int> value = parse_byte(words[2]);
        if (!value) fail(index, "tile value '" + words[2] + "' is not a number from 0 to 255");
        // emplace leaves an existing entry alone and reports false, so a character keeps one
        // meaning. Two characters may still share a value.
        if (!legend_.emplace(words[1][0], *value).second) {
            fail(index, "'" + words[1] + "' is already in the legend");
        }
    }

    void parse_size(std::size_t index, const std::vector<std::string>& words) {
        if (words.size() != 3) fail(index, "expected 'size WIDTH HEIGHT'");
        const std::optional<int> width = parse_byte(words[1]);
        const std::optional<int> height = parse_byte(words[2]);
        if (!width || !height) fail(index, "size values must be numbers from 0 to 255");
        size_ = {*width, *height};
    }

    void parse_row(std::size_t index) {
        const std::vector<std::uint8_t> row = parse_cells(index, lines_[index]);
        if (row.size() > static_cast<std::size_t>(kMapMaxSide)) {
            fail(index, "more than 255 columns");
        }
        // Tested before the row is counted: the 255th row finds height 254 and passes, the 256th
        // finds 255 and is refused.
        if (map_.height == kMapMaxSide) fail(index, "more than 255 rows");
        // The first row sets the width for the rest. It has at least one cell, since blank lines
        // are skipped and each character or escape gives a cell or fails.
        if (map_.height == 0) map_.width = static_cast<int>(row.size());
        if (static_cast<int>(row.size()) != map_.width) {
            fail(index, "row has " + std::to_string(row.size()) + " cells but the first row has " +
                            std::to_string(map_.width));
        }
        map_.cells.insert(map_.cells.end(), row.begin(), row.end());
        ++map_.height;
        last_row_ = index;
    }

    std::vector<std::uint8_t> parse_cells(std::size_t index, const std::string& line) const {
        std::vector<std::uint8_t> row;
        for (std::size_t pos = 0; pos < line.size(); ++pos) {
            if (line[pos] == kEscapeOpen) {
                // parse_escape leaves pos on the '}', and the loop's own ++pos steps past it.
                row.push_back(parse_escape(index, line, pos));
                continue;
            }
            const auto found = legend_.find(line[pos]);
            if (found == legend_.end()) {
                fail(index, "column " + std::to_string(pos + 1) + ": '" +
                                std::string(1, line[pos]) + "' is not in the legend");
            }
            row.push_back(static_cast<std::uint8_t>(found->second));
        }
        return row;
    }

    // Reads "{N}" starting at pos and leaves pos on the closing brace.
    std::uint8_t parse_escape(std::size_t index, const std::string& line, std::size_t& pos) const {
        // In "#{200}." with pos 1, close is 5 and substr(2, 3) gives "200". A missing brace gives
        // no value and ends in the same message as a bad number.
        const std::size_t close = line.find(kEscapeClose, pos);
        const std::optional<int> value = close == std::string::npos
                                             ? std::nullopt
                                             : parse_byte(line.substr(pos + 1, close - pos - 1));
        if (!value) {
            fail(index, "column " + std::to_string(pos + 1) + ": expected {N} with N 0..255");
        }
        pos = close;
        return static_cast<std::uint8_t>(*value);
    }

    MapData finish() {
        if (map_.sheet.empty()) fail(lines_.size(), "no 'sheet NAME' line");
        // An empty course is won the moment it starts: only an explicit size asks for one.
        if (!size_ && map_.height == 0) {
            fail(lines_.size(),
                 "no rows after the 'map' line (a map without rows needs 'size W 0')");
        }
        if (!size_) return map_;
        const auto [width, height] = *size_;
        // Rows cannot show a size with a 0 side, so both numbers come from the size line: 'size 20
        // 0' makes a map 20 wide without cells.
        if (width == 0 || height == 0) {
            if (map_.height != 0) fail(last_row_, "rows given for a map of size 0");
            map_.width = width;
            map_.height = height;
        } else if (width != map_.width || height != map_.height) {
            fail(last_row_, "the rows make " + std::to_string(map_.width) + "x" +
                                std::to_string(map_.height) + " but 'size' says " +
                                std::to_string(width) + "x" + std::to_string(height));
        }
        return map_;
    }

    std::vector<std::string> lines_;
    std::map<char, int> legend_;
    std::optional<std::pair<int, int>> size_;
    MapData map_;
    std::size_t last_row_ = 0;
};

// Gives each value that occurs in the map a character, or '\0' when the pool has run dry and the
// value has to be written as {N}.
std::array<char, 256> choose_chars(const MapData& map) {
    std::array<bool, 256> used{};
    for (std::uint8_t cell : map.cells) used[cell] = true;
    std::array<char, 256> chars{};
    std::size_t next_solid = 0;
    std::size_t next_open = 0;
    for (int value = 0; value < 256; ++value) {
        if (!used[value]) continue;
        // Once the heavy characters are used up, a solid value draws from the open pool; an open
        // value does not draw from the solid one.
        if (rules::isSolid(value) && next_solid < kSolidChars.size()) {
            chars[value] = kSolidChars[next_solid++];
        } else if (next_open < kOpenChars.size()) {
            chars[value] = kOpenChars[next_open++];
        }
    }
    return chars;
}

}  // namespace

// Bytes beyond ASCII fail a range test whether char is signed or not. ';' could turn a row into a
// comment and '{' starts an escape, so neither can stand for a tile.
bool is_legend_char(char c) { return c > ' ' && c < 127 && c != kComment && c != kEscapeOpen; }

MapData parse_layout(const std::string& text) { return LayoutParser(text).parse(); }

std::string print_layout(const MapData& map) {
    check_map(map);
    const std::array<char, 256> chars = choose_chars(map);
    std::ostringstream out;
    out << "; printed by maptool; rebuild with: maptool build THIS_FILE OUT.map\n";
    out << "sheet " << map.sheet << "\n";
    // Written even when rows follow, because finish() refuses a map without rows unless its size
    // is stated. For 'size 0 5' the loop below prints 5 blank lines, which parsing skips before
    // taking 0 x 5 from here.
    out << "size " << map.width << " " << map.height << "\n";
    for (int value = 0; value < 256; ++value) {
        if (chars[value] != '\0') out << "tile " << chars[value] << " " << value << "\n";
    }
    out << "map\n";
    for (int row = 0; row < map.height; ++row) {
        for (int column = 0; column < map.width; ++column) {
            const std::uint8_t cell = map.at(column, row);
            // '\0' can only mean here that the characters ran out: a value absent from the map has
            // no cell to print.
            if (chars[cell] != '\0') {
                out << chars[cell];
            } else {
                out << kEscapeOpen << static_cast<int>(cell) << kEscapeClose;
            }
        }
        out << "\n";
    }
    return out.str();
}

}  // namespace content
