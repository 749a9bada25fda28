#include "FileKind.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace vorn {

namespace {

bool startsWith(const std::string& bytes, const std::string& lead) {
    return bytes.compare(0, lead.size(), lead) == 0;
}

std::uint8_t byteAt(const std::string& bytes, std::size_t i) {
    return i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : 0;
}

std::uint32_t le32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(byteAt(bytes, at)) |
           static_cast<std::uint32_t>(byteAt(bytes, at + 1)) << 8 |
           static_cast<std::uint32_t>(byteAt(bytes, at + 2)) << 16 |
           static_cast<std::uint32_t>(byteAt(bytes, at + 3)) << 24;
}

// "BM" alone is too little to go on: the header's size after it is one of
// the few the format has.
bool isBmp(const std::string& bytes) {
    if (!startsWith(bytes, "BM") || bytes.size() < 18) return false;
    const std::uint32_t infoSize = le32(bytes, 14);
    return infoSize == 12 || infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 64 ||
           infoSize == 108 || infoSize == 124;
}

// The maker byte, then a version, RLE or none, and a bit depth the format has.
bool isPcx(const std::string& bytes) {
    if (bytes.size() < 4 || byteAt(bytes, 0) != 0x0A) return false;
    const int version = byteAt(bytes, 1);
    const int encoding = byteAt(bytes, 2);
    const int bits = byteAt(bytes, 3);
    return (version <= 5 && version != 1) && encoding <= 1 &&
           (bits == 1 || bits == 2 || bits == 4 || bits == 8);
}

bool isTextByte(char c) {
    const auto b = static_cast<std::uint8_t>(c);
    return (b >= ' ' && b < 127) || b == '\t' || b == '\n' || b == '\r';
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t skipSpace(const std::string& bytes, std::size_t at) {
    while (at < bytes.size() && isSpace(bytes[at])) ++at;
    return at;
}

// Past a UTF-8 byte order mark and white space: where XML or JSON begins.
std::size_t contentStart(const std::string& bytes) {
    return skipSpace(bytes, startsWith(bytes, "\xEF\xBB\xBF") ? 3 : 0);
}

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }

bool isNameChar(char c) {
    return isNameStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.' ||
           c == ':';
}

// The element name at begin when it is one, ended as XML ends it; else empty.
std::string elementName(const std::string& bytes, std::size_t begin) {
    if (begin >= bytes.size() || !isNameStart(bytes[begin])) return "";
    std::size_t end = begin;
    while (end < bytes.size() && isNameChar(bytes[end])) ++end;
    if (end >= bytes.size() || std::string(" \t\r\n/>").find(bytes[end]) == std::string::npos) {
        return "";
    }
    return bytes.substr(begin, end - begin);
}

// The name of the first element, past the declaration, comments and a
// DOCTYPE; empty when the start ends before it or it is no element.
std::string rootElement(const std::string& bytes, std::size_t at) {
    while (at < bytes.size() && bytes[at] == '<') {
        const bool comment = bytes.compare(at, 4, "<!--") == 0;
        const bool prologue =
            bytes.compare(at, 5, "<?xml") == 0 || bytes.compare(at, 9, "<!DOCTYPE") == 0;
        if (!comment && !prologue) return elementName(bytes, at + 1);
        const std::size_t close = comment ? bytes.find("-->", at) : bytes.find('>', at);
        if (close == std::string::npos) return "";
        at = skipSpace(bytes, close + (comment ? 3 : 1));
    }
    return "";
}

// Unknown when a '<' starts something that is no XML after all.
FileKind::Kind xmlKind(const std::string& bytes, std::size_t at) {
    const std::string root = rootElement(bytes, at);
    if (root == "map") return FileKind::TiledMap;
    if (root == "tileset") return FileKind::TiledTileset;
    if (!root.empty() || bytes.compare(at, 5, "<?xml") == 0) return FileKind::Xml;
    return FileKind::Unknown;
}

// An object opens with a key or closes at once; an array opens with a value.
// "[section]" is an INI file's, not JSON.
bool opensJson(const std::string& bytes, std::size_t at) {
    const std::size_t next = skipSpace(bytes, at + 1);
    if (next >= bytes.size()) return false;
    const char c = bytes[next];
    if (bytes[at] == '{') return c == '"' || c == '}';
    if (bytes[at] != '[') return false;
    return c == '{' || c == '[' || c == '"' || c == ']' || c == '-' ||
           std::isdigit(static_cast<unsigned char>(c)) || bytes.compare(next, 4, "true") == 0 ||
           bytes.compare(next, 5, "false") == 0 || bytes.compare(next, 4, "null") == 0;
}

// Keys of Tiled's own: its maps begin with "compressionlevel" and "layers"
// (the keys come in order, "tiledversion" only after every layer's data), its
// tilesets name "tiledversion" within their first lines.
FileKind::Kind jsonKind(const std::string& bytes) {
    for (const char* key :
         {"\"compressionlevel\"", "\"layers\"", "\"tiledversion\"", "\"tilewidth\""}) {
        if (bytes.find(key) != std::string::npos) return FileKind::TiledJson;
    }
    return FileKind::Json;
}

}  // namespace

FileKind::Kind FileKind::of(const std::string& start) {
    if (startsWith(start, "\x89PNG\r\n\x1A\n")) return Png;
    if (startsWith(start, "\xFF\xD8\xFF")) return Jpeg;
    if (startsWith(start, "GIF87a") || startsWith(start, "GIF89a")) return Gif;
    if (isBmp(start)) return Bmp;
    if (start.size() >= 12 && startsWith(start, "RIFF") && start.compare(8, 4, "WAVE") == 0) {
        return Wave;
    }
    if (startsWith(start, "PK\x03\x04") || startsWith(start, "PK\x05\x06")) return Zip;
    if (startsWith(start, "CRPL")) return Replay;
    if (startsWith(start, "VMAP")) return Map;
    if (isPcx(start)) return Pcx;
    const std::size_t at = contentStart(start);
    const Kind xml = at < start.size() && start[at] == '<' ? xmlKind(start, at) : Unknown;
    if (xml != Unknown) return xml;
    if (at < start.size() && opensJson(start, at)) return jsonKind(start);
    if (!start.empty() && std::all_of(start.begin(), start.end(), isTextByte)) return Text;
    return Unknown;
}

std::string FileKind::name(Kind kind) {
    switch (kind) {
        case Png:
            return "a PNG image";
        case Jpeg:
            return "a JPEG image";
        case Gif:
            return "a GIF image";
        case Bmp:
            return "a BMP image";
        case Pcx:
            return "a PCX image";
        case Wave:
            return "a WAV sound";
        case Zip:
            return "a ZIP archive";
        case TiledMap:
            return "a Tiled map";
        case TiledTileset:
            return "a Tiled tileset";
        case Xml:
            return "an XML file";
        case TiledJson:
            return "Tiled JSON";
        case Json:
            return "a JSON file";
        case Text:
            return "a text file";
        case Replay:
            return "a Canyon Run replay";
        case Map:
            return "a Canyon Run map";
        case Unknown:
            break;
    }
    return "";
}

std::string FileKind::notA(const std::string& start, Kind wanted, const std::string& wantedName) {
    const Kind kind = of(start);
    if (kind == Unknown || kind == wanted) return "";
    if (kind == TiledJson) return "is Tiled JSON, which is not read: save it as .tmx";
    return "is " + name(kind) + ", not " + wantedName;
}

}  // namespace vorn
