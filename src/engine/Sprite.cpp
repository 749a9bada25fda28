/*
 * Ties one tileset to a table of named animations and turns elapsed time into a tile. Ready state
 * follows the tileset: setTileset grants it, init withdraws it and loadSprite stores the loader's
 * answer. A picture appears only once an animation has also been selected by name.
 */
#include "Sprite.h"

#include "Animation.h"
#include "SpriteLoaderXML.h"
#include "Tileset.h"

namespace vorn {

Sprite::Sprite() : isInitialized(false), x(0), y(0), tileset(nullptr), currentAnimation(nullptr) {
    init();
}

Sprite::Sprite(Tileset* tileset) : Sprite() { setTileset(tileset); }

Sprite::Sprite(std::string fileName) : Sprite() { loadSprite(std::move(fileName)); }

Sprite::~Sprite() {
    delete tileset;
    for (auto& entry : animations) delete entry.second;
}

void Sprite::init() {
    x = 0;
    y = 0;
    currentAnimation = nullptr;
    delete tileset;
    tileset = nullptr;
    isInitialized = false;
}

bool Sprite::initialized() { return isInitialized; }

bool Sprite::loadSprite(std::string fileName) {
    isInitialized = SpriteLoaderXML::loadSprite(this, std::move(fileName));
    return isInitialized;
}

void Sprite::setTileset(Tileset* tileset) {
    if (tileset == nullptr) return;
    // Being handed the tileset already held must not destroy it, since the same pointer is stored
    // again just below.
    if (this->tileset != tileset) delete this->tileset;
    this->tileset = tileset;
    isInitialized = true;
}

bool Sprite::addAnimation(Animation* animation) {
    if (animation == nullptr) return false;
    // emplace leaves an existing entry alone, so the first animation filed under a name wins.
    return animations.emplace(animation->getName(), animation).second;
}

int Sprite::numAnimations() { return static_cast<int>(animations.size()); }

void Sprite::setAnimation(std::string name) {
    auto found = animations.find(name);
    if (found == animations.end()) {
        currentAnimation = nullptr;
        return;
    }
    currentAnimation = found->second;
    currentAnimation->reset();
}

BITMAP* Sprite::getImage() {
    if (!isInitialized || currentAnimation == nullptr || tileset == nullptr) return nullptr;
    // Updated before the frame is read, so the index belongs to the present moment.
    currentAnimation->update();
    const int index = currentAnimation->getFrame();
    // An unloaded tileset reports -1 tiles, which turns every index away here.
    if (index < 0 || index >= tileset->getNumTiles()) return nullptr;
    return tileset->getTile(index);
}

int Sprite::getX() { return x; }

int Sprite::getY() { return y; }

void Sprite::setX(int x) { this->x = x; }

void Sprite::setY(int y) { this->y = y; }

}  // namespace vorn
