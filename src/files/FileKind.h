// What a file is, told by its first bytes, so that a reader refusing a file
// can say what it was given instead: "is a PNG image, not a replay". It
// knows the pictures, sounds and archives a content folder is full of, the
// XML and JSON Tiled saves, plain text, and our own replays and maps (by the
// lead our writer puts in a map file; the map format itself has no
// signature, so this never decides whether a file is a map).
//
// Looks only at the bytes it is handed, however few: a reader passes what it
// has read of the file, and a cut XML or JSON start is still XML or JSON.
#ifndef VORN_FILEKIND_H
#define VORN_FILEKIND_H

#include <string>

namespace vorn {

class FileKind {
public:
    enum Kind {
        Unknown,  // none of the below; also an empty start
        Png,
        Jpeg,
        Gif,
        Bmp,
        Pcx,
        Wave,
        Zip,
        TiledMap,      // XML whose root is <map>: a .tmx
        TiledTileset,  // XML whose root is <tileset>: a .tsx
        Xml,           // any other XML
        TiledJson,     // JSON that Tiled wrote: a .tmj or .tsj
        Json,          // any other JSON
        Text,          // every byte printable ASCII, a tab or a line end
        Replay,        // a Canyon Run replay ("CRPL")
        Map            // a Canyon Run map as our writer makes it ("VMAP")
    };

    FileKind() = delete;

    static Kind of(const std::string& start);
    // "a PNG image", "Tiled JSON"; empty for Unknown.
    static std::string name(Kind kind);

    // The refusal of start where `wanted` was asked for (no file name): "is
    // a PNG image, not a replay"; Tiled JSON is said to be unread, with what
    // to do about it. Empty when the kind is Unknown or is `wanted` itself.
    static std::string notA(const std::string& start, Kind wanted, const std::string& wantedName);
};

}  // namespace vorn

#endif
