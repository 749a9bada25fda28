// Files that are no map and no replay, as a player hands them to the game or
// the tools by mistake: the first bytes of each kind, enough to tell it by,
// followed by a little of what such a file goes on with. Each comes with the
// words it is named by ("a PNG image") where a reader says what it is.
#ifndef TESTS_OTHER_KINDS_H
#define TESTS_OTHER_KINDS_H

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

struct OtherKind {
    const char* what;  // a short name for the test's trace
    std::string bytes;
    const char* name;  // as FileKind names it
};

inline std::string bytesOf(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) bytes += static_cast<char>(value);
    return bytes;
}

// Bytes with no pattern, the same for the same seed, sure to hold some that
// no text has.
inline std::string noiseBytes(std::size_t size, std::uint32_t seed) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
        seed = seed * 1664525u + 1013904223u;
        bytes += static_cast<char>(seed >> 24);
    }
    bytes[size / 2] = '\x01';
    return bytes;
}

const char* const kTmx =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<map version=\"1.10\" tiledversion=\"1.10.2\" orientation=\"orthogonal\" "
    "renderorder=\"right-down\" width=\"20\" height=\"30\" tilewidth=\"32\" tileheight=\"32\" "
    "infinite=\"0\" nextlayerid=\"2\" nextobjectid=\"1\">\n"
    " <tileset firstgid=\"1\" source=\"tiles.tsx\"/>\n";

const char* const kTsx =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<tileset version=\"1.10\" tiledversion=\"1.10.2\" name=\"tiles\" tilewidth=\"32\" "
    "tileheight=\"32\" spacing=\"1\" margin=\"1\" tilecount=\"100\" columns=\"10\">\n";

const char* const kTmj =
    "{ \"compressionlevel\":-1,\n \"height\":30,\n \"infinite\":false,\n \"layers\":[\n"
    "        {\n         \"data\":[97, 97, 97, 97, 1, 1, 1, 1,";

// The kinds a reader names, in the order FileKind knows them.
inline std::vector<OtherKind> otherKinds() {
    return {
        {"PNG", bytesOf({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,   0, 0, 13, 'I', 'H', 'D',
                         'R',  0,   0,   1,   64,   0,    0,    0,    240, 8, 6, 0,  0,   0}),
         "a PNG image"},
        {"JPEG", bytesOf({0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 72}),
         "a JPEG image"},
        {"GIF", std::string("GIF89a") + bytesOf({64, 1, 240, 0, 0xF7, 0, 0}), "a GIF image"},
        {"BMP", std::string("BM") + bytesOf({0x36, 0x10, 0,  0, 0, 0, 0,  0, 0x36, 0, 0, 0, 40, 0,
                                             0,    0,    32, 0, 0, 0, 32, 0, 0,    0, 1, 0, 24, 0}),
         "a BMP image"},
        {"PCX", bytesOf({0x0A, 5, 1, 8, 0, 0, 0, 0, 7, 0, 6, 1, 72, 0, 72, 0}), "a PCX image"},
        {"WAV", std::string("RIFF") + bytesOf({36, 16, 0, 0}) + "WAVEfmt " + bytesOf({16, 0, 0, 0}),
         "a WAV sound"},
        {"ZIP", std::string("PK") + bytesOf({3, 4, 20, 0, 0, 0, 8, 0}) + "course.map",
         "a ZIP archive"},
        {"TMX", kTmx, "a Tiled map"},
        {"TMX after a comment", std::string("\xEF\xBB\xBF<!-- made by hand -->\n") + "<map>",
         "a Tiled map"},
        {"TSX", kTsx, "a Tiled tileset"},
        {"other XML", "<?xml version=\"1.0\"?>\n<sprite tileset=\"player.bmp\">\n", "an XML file"},
        {"TMJ", kTmj, "Tiled JSON"},
        {"other JSON", "{\"volume\": 7, \"muted\": false}\n", "a JSON file"},
        {"text", "[sound]\nvolume = 7\n", "a text file"},
        {"replay", std::string("CRPL") + bytesOf({1, 44, 0, 0, 0, 9, 8, 7, 6, 8}) + "test.map",
         "a Canyon Run replay"},
    };
}

}  // namespace fixtures

#endif
