/*
 * Turns a sprite definition into a tileset and animations in three stages: bytes are read and
 * parsed, the whole tree is checked, and only then are objects built. The tileset comes first,
 * because a sheet that fails to load is the last thing that can stop the load. After the sprite
 * has taken it, the animations are filed one by one and the answer is true.
 */
#include "SpriteLoaderXML.h"

#include <tinyxml.h>

#include <cctype>
#include <climits>

#include "Animation.h"
#include "FileBytes.h"
#include "GridTileRipper.h"
#include "Sprite.h"
#include "Tileset.h"
#include "XmlGuard.h"

namespace vorn {

namespace {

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
    // Only presence is checked: a width of "abc" passes and later reads as 0. The builders rely on
    // this check, as a std::string cannot be made from a null attribute.
    if (!hasAll(tilesetElement, {"width", "height", "type_numx", "type_numy", "fileName"})) {
        return false;
    }
    // An empty list, or an animation without frames, passes.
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
    // The tileset owns the ripper from here on, and its constructor loads the sheet at once, so
    // the caller must ask status() before using it.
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
    // One sign at most is consumed, so "--5" stops at the second and gives 0.
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    long long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        // Digits stop counting once the value passes 2147483648 but are still stepped over, so the
        // product cannot overflow long long. "99999999999" stays at 9999999999 and comes back as
        // INT_MAX, while "-2147483648" is still reached exactly.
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
    if (!FileBytes::read(fileName, kMaxFileBytes, text, nullptr)) return false;
    TiXmlDocument document(fileName);
    if (!XmlGuard::parse(text, {kMaxFileBytes, kMaxDepth}, TIXML_DEFAULT_ENCODING, document,
                         nullptr)) {
        return false;
    }
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr) return false;
    const TiXmlElement* tilesetElement = root->FirstChildElement();
    const TiXmlElement* listElement =
        tilesetElement ? tilesetElement->NextSiblingElement() : nullptr;
    if (!wellFormed(tilesetElement, listElement)) return false;

    tilesetElement->Attribute("type");  // read, never interpreted
    Tileset* tileset = buildTileset(tilesetElement);
    if (!tileset->status()) {
        // Not yet given to the sprite, so it is freed here, and its ripper goes with it.
        delete tileset;
        return false;
    }
    sprite->setTileset(tileset);
    for (const TiXmlElement* anim = listElement->FirstChildElement(); anim != nullptr;
         anim = anim->NextSiblingElement()) {
        buildAnimation(sprite, anim);
    }
    // An animation turned away for a duplicate name does not change this answer. Animations filed
    // by an earlier load also stay, and keep their names against new ones.
    return true;
}

}  // namespace vorn
