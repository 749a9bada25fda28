// What stands between a file from outside and TinyXML, for every XML reader
// (sprite definitions, Tiled's maps and tilesets). The parser trusts its text
// in three ways such a file must not be trusted:
// - it recurses once per level of nesting, with no limit of its own, so a
//   deep document would exhaust the stack: the nesting is measured first;
// - it steps over a UTF-8 character by its first byte alone, so a character
//   cut short at the end carries it past the end of the text: only whole
//   characters pass, and the copy it parses ends in a few NULs even so;
// - it stops at a NUL byte, dropping whatever follows: a NUL is refused.
// Line ends are folded (CR LF and a lone CR to LF), as the parser's own file
// loader folds them.
#ifndef VORN_XMLGUARD_H
#define VORN_XMLGUARD_H

#include <tinyxml.h>

#include <cstddef>
#include <string>

namespace vorn {

struct XmlLimits {
    std::size_t maxBytes;  // of the text
    int maxDepth;          // levels of nested elements
};

class XmlGuard {
public:
    XmlGuard() = delete;

    // Parses text into document with the given encoding once it passes every
    // check; the parser's own verdict is then the document's (Error()).
    // False, with nothing parsed, when a check fails; *fault then says why
    // in words that follow the document's name: "nests elements more than
    // 64 levels deep".
    static bool parse(const std::string& text, const XmlLimits& limits, TiXmlEncoding encoding,
                      TiXmlDocument& document, std::string* fault);

    // Offset of the first byte that does not begin a whole UTF-8 character;
    // npos when every byte does.
    static std::size_t brokenUtf8At(const std::string& text);
    // Whether no element lies deeper than maxDepth levels. Every tag that is
    // not plainly closing or self-closing counts as opening one.
    static bool nestingWithin(const std::string& text, int maxDepth);
};

}  // namespace vorn

#endif
