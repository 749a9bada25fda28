// A positioned, animated image: a tileset with every picture it can show, a
// table of named animations that say which tile to show when, and the one
// animation selected now. Asking for the image lets the selected animation
// re-read the animation clock, so the picture follows time by itself.
//
// A definition's sheet comes from the working directory (SpriteLoaderXML.h).
//
// Owns its tileset and every animation in its table. Images handed out by
// getImage stay owned by the tileset.
#ifndef VORN_SPRITE_H
#define VORN_SPRITE_H

#include <map>
#include <string>

struct BITMAP;

namespace vorn {

class Animation;
class Tileset;

class Sprite {
public:
    Sprite();
    explicit Sprite(Tileset* tileset);  // takes the tileset; null: none
    // Loads a sprite definition file; initialized() tells the outcome.
    explicit Sprite(std::string fileName);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Back to a new sprite's state: at (0, 0), nothing selected, no tileset
    // (the one held is destroyed), not ready. The animation table stays.
    void init();
    bool initialized();
    bool loadSprite(std::string fileName);

    // Takes the tileset and makes the sprite ready; a different tileset held
    // before is destroyed. Null is ignored.
    void setTileset(Tileset* tileset);
    // Files the animation under its current name and takes it: true. An
    // animation whose name is already filed, or null, is turned away and
    // stays the caller's: false.
    bool addAnimation(Animation* animation);
    int numAnimations();
    // Selects and restarts the named animation; an unknown name clears the
    // selection, so nothing shows until a known name is selected.
    void setAnimation(std::string name);
    // The tile to draw now, or null: not ready, nothing selected, no current
    // frame, or a frame index outside the tileset.
    BITMAP* getImage();

    int getX();
    int getY();
    void setX(int x);
    void setY(int y);

private:
    bool isInitialized;                            // true once there is a tileset
    int x;                                         // pixels; only stored
    int y;                                         // pixels; only stored
    std::map<std::string, Animation*> animations;  // owned, by filed name
    Tileset* tileset;                              // owned; null when none
    Animation* currentAnimation;                   // alias into animations, or null
};

}  // namespace vorn

#endif
