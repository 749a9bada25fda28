// Tiled's map files (.tmx) and tilesets (.tsx), read into a course map and written from one.
//
// Reading takes what the game can play: an orthogonal, fixed-size map of 32 x 32 tiles, at most
// 255 x 255 cells, whose course layer draws from a single tileset (embedded or in a .tsx) and
// uses its first 256 tiles. A cell becomes its gid minus the tileset's firstgid; an empty cell
// becomes 0; flip and rotation flags are dropped with a warning, since a map cell cannot hold
// them. Everything else is refused with a MapError that says what to change, and the reader
// never trusts a size it has not checked: files, nesting and decompressed data are all bounded.
//
// Writing gives a CSV map and a .tsx describing the game's grid sheet (10 x 10 tiles of 32 x 32
// with one-pixel lines, i.e. margin 1 and spacing 1), which the reader turns back into the same
// map byte for byte.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "map_file.h"

namespace content {

// A 255 x 255 layer in Tiled's most verbose form (<tile gid> elements) is under 2 MiB; the rest
// leaves room for other layers and objects a designer keeps in the same file.
constexpr std::size_t kTmxMaxBytes = 16u << 20;
constexpr std::size_t kTsxMaxBytes = 4u << 20;
// Group layers nest; Tiled's own files never go deeper than a handful of levels.
constexpr int kTmxMaxDepth = 64;

struct TmxOptions {
    std::string layer;  // the tile layer to import by name; empty for the first one
    std::string sheet;  // the sheet name to store; empty for the tileset image's file name
};

struct TmxImport {
    MapData map;
    std::vector<std::string> warnings;  // what the import had to drop, one sentence each
    // The image of the tileset the course uses, relative to the map's folder as Tiled resolves
    // it; empty when none is named.
    std::string image;
};

// Gives the text of an external tileset, `source` as the map writes it (relative to the map's
// folder). Throws MapError when there is none.
using TsxLoader = std::function<std::string(const std::string& source)>;

// The whole import over a document in memory; throws MapError for anything refused.
TmxImport parse_tmx(const std::string& text, const TsxLoader& load_tsx, const TmxOptions& options);
// Reads `path` and any .tsx it names (relative to its folder), both bounded in size; warns when
// the tileset's image is not there.
TmxImport read_tmx(const std::string& path, const TmxOptions& options);

// The .tmx text for `map`, naming its tileset as the external file `tsx_source`.
std::string tmx_text(const MapData& map, const std::string& tsx_source);
// The .tsx text for the grid sheet `image_source` (relative to the .tsx) called `name`.
std::string tsx_text(const std::string& name, const std::string& image_source);

// The .tsx file name export_tmx writes for a sheet: its name with ".tsx" for the extension.
std::string tsx_name_for(const std::string& sheet);
// Writes `tmx_path` and the sheet's .tsx beside it, each atomically, for `map` as read from
// `map_path`. The .tsx points at the sheet beside `map_path` when it is there, so Tiled shows
// the tiles; else just at its name.
void export_tmx(const MapData& map, const std::string& map_path, const std::string& tmx_path);

}  // namespace content
