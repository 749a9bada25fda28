/*
 * Moves course maps between MapData and Tiled's XML. An import checks the map element, takes one
 * tile layer, turns its global tile ids into cell bytes counted from the one tileset they belong
 * to, and takes the sheet name from the options or from that tileset's image. What a map cannot
 * hold is mostly refused with MapError; flipped tiles and a differently cut sheet only give
 * warnings. Elements are plain pointers into TinyXML documents, so a document has to outlive the
 * work on its elements. An export writes a .tmx and, beside it, the .tsx it refers to.
 */
#include "tmx_file.h"

#include <sys/stat.h>
#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>

#include "FileKind.h"
#include "WholeNumber.h"
#include "XmlGuard.h"
#include "layer_data.h"

namespace content {
namespace {

namespace fs = std::filesystem;

constexpr int kTileSide = vorn::MapFile::kCellPixels;
constexpr std::uint32_t kFlipFlags = 0xF0000000u;  // horizontal, vertical, diagonal, hexagonal
// The game's sheets, with a one-pixel line around and between the tiles.
constexpr int kSheetColumns = vorn::MapFile::kSheetColumns;
constexpr int kSheetTiles = kSheetColumns * vorn::MapFile::kSheetRows;
// Each tile brings one line pixel with it and one more line closes the sheet: 10 columns of 32
// pixels make 10 * 33 + 1 = 331.
constexpr int kSheetPixels = kSheetColumns * (kTileSide + 1) + 1;

// ---- XML in

// A file that is plainly no XML (a picture, Tiled's JSON, one of our maps) is said to be what
// it is; XML of any kind is left to the parser and the checks of its elements.
void refuse_other_kinds(const std::string& text) {
    const vorn::FileKind::Kind kind = vorn::FileKind::of(text);
    // A Tiled tileset is XML too, so it passes here and is refused by check_map_element, which
    // names its root element.
    if (kind == vorn::FileKind::Unknown || kind == vorn::FileKind::Xml ||
        kind == vorn::FileKind::TiledTileset) {
        return;
    }
    const std::string other = vorn::FileKind::notA(text, vorn::FileKind::TiledMap, "a Tiled map");
    if (!other.empty()) throw MapError(other);
}

// `what` names the document in messages: "the map" or "the tileset file 'x.tsx'".
std::unique_ptr<TiXmlDocument> parse_xml(const std::string& text, const std::string& what) {
    // The caller gets ownership of the whole tree. Each TiXmlElement pointer taken from it dies
    // with this document.
    auto document = std::make_unique<TiXmlDocument>();
    std::string fault;
    if (!vorn::XmlGuard::parse(text, {kTmxMaxBytes, kTmxMaxDepth}, TIXML_ENCODING_UTF8, *document,
                               &fault)) {
        throw MapError(what + " " + fault);
    }
    // A document without a root element is refused even when the parser reports no error, so
    // callers may use RootElement() without a null check.
    if (document->Error() || document->RootElement() == nullptr) {
        fault = document->ErrorDesc();
        // The description goes inside brackets in the middle of a sentence, so its closing full
        // stop is dropped.
        if (!fault.empty() && fault.back() == '.') fault.pop_back();
        // TinyXML counts rows from 1 and gives 0 when it has no position, in which case none is
        // named.
        if (document->ErrorRow() > 0) {
            fault += " at line " + std::to_string(document->ErrorRow()) + ", column " +
                     std::to_string(document->ErrorCol());
        }
        throw MapError(what + " is not well-formed XML (" + fault + "); is it cut short?");
    }
    return document;
}

std::string text_attribute(const TiXmlElement* element, const char* name) {
    const char* value = element->Attribute(name);
    // An absent attribute and an empty one look the same to callers, which treat both as not
    // given.
    return value != nullptr ? value : "";
}

// Above any count a map can hold; ten digits, as far as the checks that
// follow need to see.
const std::uint64_t kMaxCount = 9999999999u;

// A whole non-negative decimal number, or `fallback` when the attribute is absent.
long long count_attribute(const TiXmlElement* element, const char* name, long long fallback) {
    const char* value = element->Attribute(name);
    if (value == nullptr) return fallback;
    const std::string digits = value;
    std::uint64_t number = 0;
    // A number above kMaxCount is refused with the same message as one that is no number. What
    // passes fits a long long, so the cast below cannot overflow.
    if (!parseWholeNumber(digits, kMaxCount, number)) {
        throw MapError("<" + std::string(element->Value()) + "> has " + name + "=\"" +
                       digits.substr(0, 20) + "\", which is not a whole number");
    }
    return static_cast<long long>(number);
}

std::string cells_text(long long width, long long height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// ---- the map element

void check_map_element(const TiXmlElement* map) {
    // The checks go from the general to the particular, so a wrong kind of document is named as
    // such before its numbers are looked at. For the tile size and the map size the fallback is 0,
    // which fails the range tests: leaving those attributes out is a fault, while leaving out
    // 'infinite' means a fixed-size map.
    if (std::string(map->Value()) != "map") {
        throw MapError("the root element is <" + std::string(map->Value()).substr(0, 20) +
                       ">, not <map>: this is not a Tiled map");
    }
    const std::string orientation = text_attribute(map, "orientation");
    if (orientation != "orthogonal") {
        throw MapError("the map's orientation is '" + orientation.substr(0, 20) +
                       "'; a course must be orthogonal");
    }
    if (count_attribute(map, "infinite", 0) != 0) {
        throw MapError(
            "the map is infinite; make it fixed-size in Tiled (Map > Map Properties, "
            "untick Infinite), then save it again");
    }
    const long long tile_width = count_attribute(map, "tilewidth", 0);
    const long long tile_height = count_attribute(map, "tileheight", 0);
    if (tile_width != kTileSide || tile_height != kTileSide) {
        throw MapError("the map's tiles are " + cells_text(tile_width, tile_height) +
                       " pixels; a course's tiles are 32 x 32");
    }
    const long long width = count_attribute(map, "width", 0);
    const long long height = count_attribute(map, "height", 0);
    // Later code leans on these bounds: parse_tmx casts both sides to int, cell_text divides by
    // the width, and a layer has at most 255 * 255 = 65025 cells.
    if (width < 1 || height < 1 || width > kMapMaxSide || height > kMapMaxSide) {
        throw MapError("the map is " + cells_text(width, height) +
                       " cells; a course has 1 to 255 columns and 1 to 255 rows");
    }
}

// ---- the course layer

// Tile layers in the order Tiled lists them, group layers opened.
void collect_layers(const TiXmlElement* parent, std::vector<const TiXmlElement*>& layers) {
    for (const TiXmlElement* child = parent->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        const std::string kind = child->Value();
        if (kind == "layer") layers.push_back(child);
        // A group is opened at its own place among its siblings, so the list keeps document order.
        // The recursion goes no deeper than the nesting parse_xml let through.
        if (kind == "group") collect_layers(child, layers);
    }
}

const TiXmlElement* find_layer(const TiXmlElement* map, const std::string& name) {
    std::vector<const TiXmlElement*> layers;
    collect_layers(map, layers);
    if (layers.empty()) throw MapError("the map has no tile layer");
    // Without a name the first tile layer in document order is the course, even if it lies inside
    // a group.
    if (name.empty()) return layers.front();
    std::string names;
    for (const TiXmlElement* layer : layers) {
        // When several layers share the name, the first one is taken. The names passed over are
        // gathered only for the message below.
        if (text_attribute(layer, "name") == name) return layer;
        names += (names.empty() ? "'" : ", '") + text_attribute(layer, "name") + "'";
    }
    throw MapError("the map has no tile layer named '" + name + "' (its tile layers: " + names +
                   ")");
}

std::vector<std::uint32_t> tile_element_gids(const TiXmlElement* data, std::size_t cells) {
    std::vector<std::uint32_t> gids;
    for (const TiXmlElement* tile = data->FirstChildElement("tile"); tile != nullptr;
         tile = tile->NextSiblingElement("tile")) {
        // Tested before the push, so the list never grows past the cell count; too few elements
        // are found after the loop.
        if (gids.size() == cells) throw MapError("the data holds more <tile> elements than cells");
        // A <tile> without a gid counts as 0, an empty cell.
        const long long gid = count_attribute(tile, "gid", 0);
        // The flip flags sit in the top four bits, so a valid gid may use all 32. kMaxCount lies
        // above that limit, which lets a ten-digit number such as 4294967296 get this far and be
        // named here.
        if (gid > 0xFFFFFFFFLL) throw MapError("a <tile> has gid " + std::to_string(gid));
        gids.push_back(static_cast<std::uint32_t>(gid));
    }
    if (gids.size() != cells) {
        throw MapError("the data holds " + std::to_string(gids.size()) +
                       " <tile> elements; the layer has " + std::to_string(cells) + " cells");
    }
    return gids;
}

std::vector<std::uint32_t> layer_gids(const TiXmlElement* layer, const MapData& shape) {
    // One side is widened first so that the product is worked out as size_t. The decoders get this
    // count as the number of ids the layer must supply.
    const std::size_t cells = static_cast<std::size_t>(shape.width) * shape.height;
    const TiXmlElement* data = layer->FirstChildElement("data");
    // The messages here begin with 'it' because read_layer puts the layer's name before them.
    if (data == nullptr) throw MapError("it has no <data>");
    const std::string encoding = text_attribute(data, "encoding");
    const std::string compression = text_attribute(data, "compression");
    const char* text = data->GetText();
    const std::string payload = text != nullptr ? text : "";
    // The encoding decides which reader runs: none means one <tile> element per cell, CSV must be
    // uncompressed, and Base64 passes its compression on to the decoder. Every other pair ends in
    // the message below.
    if (encoding.empty() && compression.empty()) return tile_element_gids(data, cells);
    if (encoding == "csv" && compression.empty()) return decode_csv(payload, cells);
    if (encoding == "base64") return decode_base64_gids(payload, compression, cells);
    throw MapError("its data is encoded as '" + encoding.substr(0, 20) + "' with compression '" +
                   compression.substr(0, 20) +
                   "', which maptool cannot read; in Tiled choose CSV or Base64 as the layer "
                   "format");
}

std::vector<std::uint32_t> read_layer(const TiXmlElement* layer, const MapData& shape) {
    const std::string name = "layer '" + text_attribute(layer, "name") + "'";
    try {
        // A layer that leaves out its size takes the map's, so only a stated and different size is
        // refused.
        const long long width = count_attribute(layer, "width", shape.width);
        const long long height = count_attribute(layer, "height", shape.height);
        if (width != shape.width || height != shape.height) {
            throw MapError("it is " + cells_text(width, height) + " cells but the map is " +
                           cells_text(shape.width, shape.height));
        }
        return layer_gids(layer, shape);
    } catch (const MapError& error) {
        // Faults from the size check and from the decoders are thrown again with the layer named,
        // as in "layer 'course': it has no <data>".
        throw MapError(name + ": " + error.what());
    }
}

// ---- tilesets

struct TilesetRef {
    std::uint32_t firstgid = 0;
    const TiXmlElement* element = nullptr;  // in the map: embedded, or naming its .tsx
};

std::vector<TilesetRef> tileset_refs(const TiXmlElement* map) {
    std::vector<TilesetRef> refs;
    for (const TiXmlElement* element = map->FirstChildElement("tileset"); element != nullptr;
         element = element->NextSiblingElement("tileset")) {
        const long long firstgid = count_attribute(element, "firstgid", 0);
        // The upper bound is the highest number without flip flags. to_cells clears those bits
        // from each gid before comparing, so a firstgid above it could never own a tile.
        if (firstgid < 1 || firstgid > 0x0FFFFFFF) {
            throw MapError("a tileset has firstgid " + std::to_string(firstgid) +
                           "; Tiled numbers tiles from 1");
        }
        refs.push_back({static_cast<std::uint32_t>(firstgid), element});
    }
    // owner_of stops at the first firstgid above the gid it looks for, so it needs this order.
    std::sort(refs.begin(), refs.end(),
              [](const TilesetRef& a, const TilesetRef& b) { return a.firstgid < b.firstgid; });
    return refs;
}

// The tileset holding `gid`: the one with the highest firstgid not above it; -1 for none.
int owner_of(const std::vector<TilesetRef>& refs, std::uint32_t gid) {
    // With firstgids 1 and 101, gid 100 belongs to index 0 and gid 101 to index 1. A gid below the
    // first firstgid leaves -1. Only the starts are compared, not how many tiles a tileset has.
    int owner = -1;
    for (std::size_t i = 0; i < refs.size() && refs[i].firstgid <= gid; ++i) {
        owner = static_cast<int>(i);
    }
    return owner;
}

std::string tileset_label(const TilesetRef& ref) {
    const std::string source = text_attribute(ref.element, "source");
    const std::string name = text_attribute(ref.element, "name");
    // A reference to a .tsx is named by its source, as the name is kept in the .tsx itself; an
    // embedded tileset is named by its own name and firstgid.
    if (!source.empty()) return "'" + source + "'";
    return "'" + name + "' (firstgid " + std::to_string(ref.firstgid) + ")";
}

std::string cell_text(std::size_t index, int width) {
    // Column first, then row, both from 0: index 23 in a map 10 wide is cell (3, 2). The width
    // must not be 0.
    return "cell (" + std::to_string(index % width) + ", " + std::to_string(index / width) + ")";
}

// What to_cells learns in its one pass over the layer: the cells to store, the tileset they count
// from, and how many cells lost a flip.
struct LayerCells {
    std::vector<std::uint8_t> cells;
    int tileset = -1;  // index into the refs of the one tileset the layer draws from; -1 if none
    std::size_t flipped = 0;
};

LayerCells to_cells(const std::vector<std::uint32_t>& gids, const std::vector<TilesetRef>& refs,
                    int width) {
    LayerCells out;
    out.cells.reserve(gids.size());
    for (std::size_t i = 0; i < gids.size(); ++i) {
        // Counted before the flags are masked off. Gid 0x80000005 counts as flipped and goes on as
        // 5, which with firstgid 1 becomes cell value 4.
        if ((gids[i] & kFlipFlags) != 0) ++out.flipped;
        const std::uint32_t gid = gids[i] & ~kFlipFlags;
        if (gid == 0) {
            // An empty cell is stored as 0, the same value as the tileset's first tile. It does
            // not settle which tileset the layer uses.
            out.cells.push_back(0);
            continue;
        }
        const int owner = owner_of(refs, gid);
        if (owner < 0) {
            throw MapError(cell_text(i, width) + " holds tile " + std::to_string(gid) +
                           ", which no tileset of the map has");
        }
        // The first tile that is not empty fixes the tileset, and later ones must come from it:
        // cell values carry no tileset, so tile 3 of two sheets would become the same byte.
        if (out.tileset >= 0 && owner != out.tileset) {
            throw MapError("the course layer uses tiles from two tilesets, " +
                           tileset_label(refs[out.tileset]) + " and " + tileset_label(refs[owner]) +
                           " (first at " + cell_text(i, width) +
                           "); a course draws from one tile sheet");
        }
        out.tileset = owner;
        const std::uint32_t local = gid - refs[owner].firstgid;
        // gid is at least firstgid here, as owner_of chose it so, and the subtraction cannot wrap.
        // The test has to come before the cast, which would turn 256 into 0.
        if (local > 255) {
            throw MapError(cell_text(i, width) + " uses tile " + std::to_string(local) + " of " +
                           tileset_label(refs[owner]) + "; a map cell holds tiles 0 to 255");
        }
        out.cells.push_back(static_cast<std::uint8_t>(local));
    }
    return out;
}

// The <tileset> element that describes the tileset: embedded, or the root of its .tsx.
struct TilesetFile {
    std::unique_ptr<TiXmlDocument> document;  // owns `element` when the tileset is external
    const TiXmlElement* element = nullptr;
    std::string what;  // how messages name it
};

TilesetFile open_tileset(const TilesetRef& ref, const TsxLoader& load_tsx) {
    TilesetFile file;
    const std::string source = text_attribute(ref.element, "source");
    if (source.empty()) {
        // An embedded tileset lives in the map's document, so `document` stays null and the map's
        // must outlive the result.
        file.element = ref.element;
        file.what = "tileset '" + text_attribute(ref.element, "name") + "'";
        return file;
    }
    file.what = "the tileset file '" + source + "'";
    file.document = parse_xml(load_tsx(source), file.what);
    // The element belongs to file.document. Moving the TilesetFile hands over the same heap
    // object, so the pointer stays good.
    file.element = file.document->RootElement();
    if (std::string(file.element->Value()) != "tileset") {
        throw MapError(file.what + " has <" + std::string(file.element->Value()).substr(0, 20) +
                       "> at its root, not <tileset>");
    }
    return file;
}

std::string file_name_of(const std::string& path) {
    // Both kinds of slash count, so "art\rocks.png" gives "rocks.png" on every platform.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void check_tileset(const TilesetFile& file, std::vector<std::string>& warnings) {
    const long long tile_width = count_attribute(file.element, "tilewidth", 0);
    const long long tile_height = count_attribute(file.element, "tileheight", 0);
    // A wrong tile size stops the import, while the differences below only warn: the tile numbers
    // still import as they are, and only the pictures shown for them would differ.
    if (tile_width != kTileSide || tile_height != kTileSide) {
        throw MapError(file.what + " has tiles of " + cells_text(tile_width, tile_height) +
                       " pixels; a course's sheet has tiles of 32 x 32");
    }
    const long long margin = count_attribute(file.element, "margin", 0);
    const long long spacing = count_attribute(file.element, "spacing", 0);
    if (margin != 1 || spacing != 1) {
        warnings.push_back(file.what + " has margin " + std::to_string(margin) + " and spacing " +
                           std::to_string(spacing) +
                           "; the game cuts its sheet with margin 1 and spacing 1 (one-pixel "
                           "lines), so the tiles will look shifted");
    }
    // A tileset that does not state its columns is taken to match; a margin or spacing left out
    // counts as 0 and brings the warning above.
    const long long columns = count_attribute(file.element, "columns", kSheetColumns);
    if (columns != kSheetColumns) {
        warnings.push_back(file.what + " is " + std::to_string(columns) +
                           " tiles wide; the game reads its sheet as 10 tiles wide, so tiles "
                           "will show other pictures");
    }
}

std::string sheet_from_tileset(const TilesetFile& file) {
    // Only an <image> directly under the tileset counts. A tileset made as a collection of images
    // keeps them inside its <tile> elements and so names no sheet.
    const TiXmlElement* image = file.element->FirstChildElement("image");
    const std::string source = image != nullptr ? text_attribute(image, "source") : "";
    if (source.empty()) {
        throw MapError(file.what +
                       " has no single image to name the tile sheet; give the sheet's "
                       "name with --sheet NAME");
    }
    return file_name_of(source);
}

void check_sheet_name(const std::string& sheet, const std::string& from) {
    // Spaces, control characters and bytes beyond ASCII all fail, whether char is signed or not.
    // An empty name would pass, so callers test for that first.
    const bool printable =
        std::all_of(sheet.begin(), sheet.end(), [](char c) { return c > ' ' && c < 127; });
    if (sheet.size() > static_cast<std::size_t>(kSheetNameMax) || !printable) {
        // `from` tells where the name came from, the option or a tileset's image. The name is cut
        // to 64 characters for the message only.
        throw MapError("the tile sheet name '" + sheet.substr(0, 64) + "' (" + from + ") " +
                       (printable ? "is longer than 15 characters, the most a map stores"
                                  : "has spaces or unprintable characters") +
                       "; give a shorter name with --sheet NAME and save the sheet under it");
    }
}

// The tileset image's path as the map's folder sees it: a .tsx's image is relative to the .tsx.
std::string image_path(const TilesetRef& ref, const TilesetFile& file) {
    const TiXmlElement* image = file.element->FirstChildElement("image");
    const std::string source = image != nullptr ? text_attribute(image, "source") : "";
    if (source.empty()) return source;
    const fs::path tsx = text_attribute(ref.element, "source");
    // For "../tiles/rocks.tsx" with image "rocks.png" this gives "../tiles/rocks.png". An embedded
    // tileset has no source, so the parent is empty and the image path stays as it is; an absolute
    // image path replaces the folder.
    return (tsx.parent_path() / source).generic_string();
}

// The sheet name the map stores, from --sheet or the image of the tileset the layer uses; the
// image's path goes to *image.
std::string choose_sheet(int tileset, const std::vector<TilesetRef>& refs,
                         const TsxLoader& load_tsx, const TmxOptions& options,
                         std::vector<std::string>& warnings, std::string* image) {
    // A layer of empty cells still names its sheet through the map's first tileset.
    if (tileset < 0 && !refs.empty()) tileset = 0;
    // Still negative means the map has no tileset at all. *image is left untouched on this way
    // out.
    if (tileset < 0) {
        if (options.sheet.empty()) {
            throw MapError(
                "the map has no tileset to name the tile sheet; give it with --sheet NAME");
        }
        return options.sheet;
    }
    const TilesetFile file = open_tileset(refs[tileset], load_tsx);
    // The tileset is opened and checked even when --sheet gives the name, so its faults, its
    // warnings and the image path come out either way.
    check_tileset(file, warnings);
    *image = image_path(refs[tileset], file);
    if (!options.sheet.empty()) return options.sheet;
    const std::string sheet = sheet_from_tileset(file);
    check_sheet_name(sheet, "the file name of the image of " + file.what);
    return sheet;
}

// ---- XML out

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        // One pass over the characters, so the '&' of an entity just written is not escaped again.
        // The results go into double-quoted attributes, where an apostrophe may stand as it is.
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

std::string stem_of(const std::string& sheet) {
    const std::size_t dot = sheet.find_last_of('.');
    // "rocks.png" gives "rocks" and "a.b.png" gives "a.b". A name whose only dot is its first
    // character stays whole, as it would otherwise leave an empty stem.
    return dot == std::string::npos || dot == 0 ? sheet : sheet.substr(0, dot);
}

std::string read_text(const std::string& path, std::size_t max_bytes) {
    const std::vector<std::uint8_t> bytes = read_bytes(path, max_bytes);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TmxImport parse_tmx(const std::string& text, const TsxLoader& load_tsx, const TmxOptions& options) {
    // The option is judged before the map is parsed, so choose_sheet can return it without another
    // check.
    if (!options.sheet.empty()) check_sheet_name(options.sheet, "given with --sheet");
    refuse_other_kinds(text);
    // Must stay alive to the end of the function: root, the tileset refs and the chosen layer all
    // point into it.
    const std::unique_ptr<TiXmlDocument> document = parse_xml(text, "the map");
    const TiXmlElement* root = document->RootElement();
    check_map_element(root);

    TmxImport result;
    result.map.width = static_cast<int>(count_attribute(root, "width", 0));
    result.map.height = static_cast<int>(count_attribute(root, "height", 0));
    const std::vector<TilesetRef> refs = tileset_refs(root);
    // The width and height set above are the shape the layer is checked against, so they have to
    // be in place before this call.
    const std::vector<std::uint32_t> gids = read_layer(find_layer(root, options.layer), result.map);
    LayerCells layer = to_cells(gids, refs, result.map.width);
    // Only the cells are moved out; the tileset index and the flip count are still read below.
    result.map.cells = std::move(layer.cells);
    if (layer.flipped > 0) {
        result.warnings.push_back(std::to_string(layer.flipped) +
                                  " cells are flipped or rotated; a map cell cannot store that, "
                                  "so they are imported unflipped");
    }
    result.map.sheet =
        choose_sheet(layer.tileset, refs, load_tsx, options, result.warnings, &result.image);
    check_map(result.map);
    return result;
}

TmxImport read_tmx(const std::string& path, const TmxOptions& options) {
    // Paths in the map count from the folder the map is in, not from the folder the tool was
    // started in. The loader keeps its own copy of it.
    const fs::path folder = fs::path(path).parent_path();
    const TsxLoader beside_map = [folder](const std::string& source) {
        const std::string tsx = (folder / source).string();
        std::error_code error;
        // The form with an error code does not throw, so a path that cannot be examined is
        // reported as missing too.
        if (!fs::is_regular_file(tsx, error)) {
            throw MapError("the tileset file '" + source + "' is missing (looked for " + tsx + ")");
        }
        return read_text(tsx, kTsxMaxBytes);
    };
    TmxImport result = parse_tmx(read_text(path, kTmxMaxBytes), beside_map, options);
    // Tiled would show no tiles, and the game finds the sheet only if it is beside the map or
    // in its content folder: worth a word, though the map itself is whole.
    const std::string image = (folder / result.image).string();
    struct stat status;
    // An empty path means no tileset image was found; joined to the folder it would name the
    // folder itself, so it is skipped. stat is used because it leaves the reason in errno for the
    // warning.
    if (!result.image.empty() && ::stat(image.c_str(), &status) != 0) {
        result.warnings.push_back("the tileset's image " + image + ": " + std::strerror(errno) +
                                  "; the game looks for the sheet '" + result.map.sheet +
                                  "' beside the map, then in its content folder");
    }
    return result;
}

std::string tmx_text(const MapData& map, const std::string& tsx_source) {
    check_map(map);
    if (map.width == 0 || map.height == 0) {
        throw MapError("the map has no cells, and Tiled cannot open a map without any");
    }
    // Widened to 32 bits before the step below, since cell value 255 becomes gid 256 and would
    // wrap to 0 in a byte. to_cells undoes the step by taking off firstgid 1.
    std::vector<std::uint32_t> gids(map.cells.begin(), map.cells.end());
    for (std::uint32_t& gid : gids) ++gid;  // tile 0 is gid 1: the tileset starts at firstgid 1
    const std::string w = std::to_string(map.width);
    const std::string h = std::to_string(map.height);
    // The fixed attributes are those check_map_element asks for, orthogonal, not infinite and
    // 32-pixel tiles, so an exported map can be imported again.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" +
           w + "\" height=\"" + h +
           "\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\" nextlayerid=\"2\" "
           "nextobjectid=\"1\">\n"
           " <tileset firstgid=\"1\" source=\"" +
           escaped(tsx_source) + "\"/>\n <layer id=\"1\" name=\"course\" width=\"" + w +
           "\" height=\"" + h + "\">\n  <data encoding=\"csv\">" + encode_csv(gids, map.width) +
           "</data>\n </layer>\n</map>\n";
}

std::string tsx_text(const std::string& name, const std::string& image_source) {
    const std::string side = std::to_string(kSheetPixels);
    // Margin, spacing and columns are the values check_tileset expects, so importing the tileset
    // again brings no warning about its cut.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<tileset version=\"1.10\" name=\"" +
           escaped(name) +
           "\" tilewidth=\"32\" tileheight=\"32\" spacing=\"1\" margin=\"1\" tilecount=\"" +
           std::to_string(kSheetTiles) + "\" columns=\"" + std::to_string(kSheetColumns) +
           "\">\n <image source=\"" + escaped(image_source) + "\" width=\"" + side +
           "\" height=\"" + side + "\"/>\n</tileset>\n";
}

// export_tmx uses this name both for the file it writes and for the source inside the .tmx; the
// two must agree or Tiled will not find the tileset.
std::string tsx_name_for(const std::string& sheet) { return stem_of(sheet) + ".tsx"; }

void export_tmx(const MapData& map, const std::string& map_path, const std::string& tmx_path) {
    const fs::path tsx_path = fs::path(tmx_path).parent_path() / tsx_name_for(map.sheet);
    // The sheet is looked for beside the map file, not beside the output. It is made absolute
    // because lexically_relative only compares path text and needs both paths in the same form.
    const fs::path sheet =
        fs::absolute(fs::path(map_path).parent_path() / map.sheet).lexically_normal();
    std::error_code error;
    // When no sheet lies beside the map, the .tsx names the bare file, as if it were in its own
    // folder.
    std::string image = map.sheet;
    if (fs::is_regular_file(sheet, error)) {
        const fs::path tsx_folder = fs::absolute(tsx_path).lexically_normal().parent_path();
        // With the map and sheet in "courses" and the .tmx going to "edit" next to it, the image
        // becomes "../courses/rocks.png".
        image = sheet.lexically_relative(tsx_folder).generic_string();
    }
    // Both texts are built before anything is written, so a map that tmx_text refuses leaves no
    // .tsx behind.
    const std::string tmx = tmx_text(map, tsx_name_for(map.sheet));
    const std::string tsx = tsx_text(stem_of(map.sheet), image);
    // The .tsx goes first, so if writing it throws, no .tmx is written that refers to it.
    write_bytes(tsx_path.string(), std::vector<std::uint8_t>(tsx.begin(), tsx.end()));
    write_bytes(tmx_path, std::vector<std::uint8_t>(tmx.begin(), tmx.end()));
}

}  // namespace content
