// Reads a sprite definition file into a Sprite.
//
// The document is read by position, never by element name, and only element
// children count (comments and text are passed over):
//   root
//     1st child: tileset   type, width, height, type_numx, type_numy, fileName
//     2nd child: animation list
//       each child: animation   name
//         each child: frame     num, delay
//     further children of the root are ignored
// Integers follow atoi's rules (leading digits; none reads as 0), saturating
// at the int range.
//
// A file that is too large or nested too deep for any real sprite, that is
// not UTF-8 text or holds a NUL byte (XmlGuard.h), that has no root, lacks
// the tileset or animation list, or lacks an attribute the sprite needs, is
// malformed: the answer is false and the sprite is left as it was. So it is
// when the sheet image cannot be loaded.
//
// The sheet is opened by its fileName as it stands, from the working
// directory; unlike a map's (Map.h), never beside the definition file.
#ifndef VORN_SPRITELOADERXML_H
#define VORN_SPRITELOADERXML_H

#include <string>

namespace vorn {

class Sprite;

class SpriteLoaderXML {
public:
    // Far above any real sprite definition (a few kilobytes, four levels).
    static const long kMaxFileBytes = 1L << 20;
    static const int kMaxDepth = 64;

    SpriteLoaderXML() = delete;

    // True when the sprite got its tileset (and the animations were filed).
    static bool loadSprite(Sprite* sprite, std::string fileName);
    // The C library's atoi rules, without its undefined overflow.
    static int parseInt(const char* text);
};

}  // namespace vorn

#endif
