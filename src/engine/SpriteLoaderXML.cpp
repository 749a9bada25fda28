#include "SpriteLoaderXML.h"

#include <tinyxml.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

#include "Animation.h"
#include "GridTileRipper.h"
#include "Sprite.h"
#include "Tileset.h"

namespace vorn {

namespace {

// Reads the whole file, refusing anything larger than a sprite could need.
bool readBounded(const std::string& fileName, std::string& text) {
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (file == nullptr) return false;
    char chunk[4096];
    std::size_t got = 0;
    bool fits = true;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        if (text.size() + got > static_cast<std::size_t>(SpriteLoaderXML::kMaxFileBytes)) {
            fits = false;
            break;
        }
        text.append(chunk, got);
    }
    std::fclose(file);
    return fits;
}

// Same line-end folding as the parser's own file loader.
std::string foldLineEnds(const std::string& text) {
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            folded += text[i];
        } else {
            folded += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
    }
    return folded;
}

std::size_t skipPast(const std::string& text, std::size_t from, const char* end) {
    const std::size_t found = text.find(end, from);
    return found == std::string::npos ? text.size() : found + std::strlen(end);
}

// End of a tag that starts at `from`, honouring quoted attribute values.
std::size_t tagEnd(const std::string& text, std::size_t from) {
    char quote = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return text.size();
}

// The parser recurses once per nesting level and has no limit of its own, so
// a deep document would exhaust the stack: measure the nesting first. Every
// tag that is not plainly closing or self-closing counts as an opening one.
bool nestingWithin(const std::string& text, int maxDepth) {
    int depth = 0;
    std::size_t i = 0;
    while ((i = text.find('<', i)) != std::string::npos) {
        if (text.compare(i, 4, "<!--") == 0) {
            i = skipPast(text, i + 4, "-->");
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            i = skipPast(text, i + 9, "]]>");
        } else if (text.compare(i, 2, "<?") == 0) {
            i = skipPast(text, i + 2, "?>");
        } else if (text.compare(i, 2, "</") == 0) {
            if (depth > 0) --depth;
            i = tagEnd(text, i + 2);
        } else {
            const std::size_t end = tagEnd(text, i + 1);
            const bool selfClosing = end < text.size() && end > i + 1 && text[end - 1] == '/';
            if (!selfClosing && ++depth > maxDepth) return false;
            i = end;
        }
    }
    return true;
}

bool hasAll(const TiXmlElement* element, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (element->Attribute(name) == nullptr) return false;
    }
    return true;
}

// Everything the build step relies on is checked before anything is built,
// so that a malformed document leaves the sprite untouched.
bool wellFormed(const TiXmlElement* tilesetElement, const TiXmlElement* listElement) {
    if (tilesetElement == nullptr || listElement == nullptr) return false;
    if (!hasAll(tilesetElement, {"width", "height", "type_numx", "type_numy", "fileName"})) {
        return false;
    }
    for (const TiXmlElement* anim = listElement->FirstChildElement(); anim != nullptr;
         anim = anim->NextSiblingElement()) {
        if (!hasAll(anim, {"name"})) return false;
        for (const TiXmlElement* frame = anim->FirstChildElement(); frame != nullptr;
             frame = frame->NextSiblingElement()) {
            if (!hasAll(frame, {"num", "delay"})) return false;
        }
    }
    return true;
}

int intAttribute(const TiXmlElement* element, const char* name) {
    return SpriteLoaderXML::parseInt(element->Attribute(name));
}

Tileset* buildTileset(const TiXmlElement* element) {
    const int width = intAttribute(element, "width");
    const int height = intAttribute(element, "height");
    const int columns = intAttribute(element, "type_numx");
    const int rows = intAttribute(element, "type_numy");
    TileRipper* ripper = new GridTileRipper(width, height, columns, rows);
    return new Tileset(element->Attribute("fileName"), ripper);
}

void buildAnimation(Sprite* sprite, const TiXmlElement* element) {
    Animation* animation = new Animation(element->Attribute("name"), 0);
    // Filed before its frames are read; a name already taken turns it away,
    // and then it is ours to free once its frames are read.
    const bool filed = sprite->addAnimation(animation);
    for (const TiXmlElement* frame = element->FirstChildElement(); frame != nullptr;
         frame = frame->NextSiblingElement()) {
        const int num = intAttribute(frame, "num");
        const int delay = intAttribute(frame, "delay");
        animation->addFrame(new AnimFrame(num, delay));
    }
    if (!filed) delete animation;
}

}  // namespace

int SpriteLoaderXML::parseInt(const char* text) {
    if (text == nullptr) return 0;
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    long long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (*text - '0');
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool SpriteLoaderXML::loadSprite(Sprite* sprite, std::string fileName) {
    if (sprite == nullptr) return false;
    std::string text;
    if (!readBounded(fileName, text)) return false;
    text = foldLineEnds(text);
    if (!nestingWithin(text, kMaxDepth)) return false;

    TiXmlDocument document(fileName);
    document.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr) return false;
    const TiXmlElement* tilesetElement = root->FirstChildElement();
    const TiXmlElement* listElement =
        tilesetElement ? tilesetElement->NextSiblingElement() : nullptr;
    if (!wellFormed(tilesetElement, listElement)) return false;

    tilesetElement->Attribute("type");  // read, never interpreted
    Tileset* tileset = buildTileset(tilesetElement);
    if (!tileset->status()) {
        delete tileset;
        return false;
    }
    sprite->setTileset(tileset);
    for (const TiXmlElement* anim = listElement->FirstChildElement(); anim != nullptr;
         anim = anim->NextSiblingElement()) {
        buildAnimation(sprite, anim);
    }
    return true;
}

}  // namespace vorn
