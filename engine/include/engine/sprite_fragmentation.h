#pragma once
// Sprite fragmentation: a scene's fragmenter breaks the sprites near it into
// a grid of small sprites, each on a 2D body flung away from the sprite's
// centroid, turning, fading out and removed after a set time. The broken
// sprite's renderer is switched off; its object is left as it was.

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class SpriteRenderer;

// The mean of the world corners of the object's sprite; without a sprite,
// the centre of its 2D shapes; without either, its position.
Vector2 objectCentroid(const SceneObject& o);

class SpriteFragmenter : public Component {
public:
    // --- settings ---
    // Sprites whose centroid lies within this distance (x and y) of the
    // fragmenter's position break up.
    float radius = 1;
    int columns = 4, rows = 4;  // grid of pieces over each sprite
    float speed = 4;            // world units per second away from the centroid, give or take a quarter
    float spin = 180;           // largest turn rate of a piece, degrees per second
    float lifetime = 1.5f;      // seconds of game time until a piece is removed; it fades all along
    // Layer (by name) of the pieces and of objects whose centroid is taken;
    // empty or unknown: the broken object's own layer.
    std::string pieceLayer;

    // The scene's fragmenter, switched on or not; null when the scene has none.
    static SpriteFragmenter* instance();

    // objectCentroid, after moving the object to pieceLayer (when that names a layer).
    Vector2 centroid(SceneObject& o);
    // Breaks up every shown sprite within the radius, then calls done (when
    // given). Returns the number of pieces made.
    int explode(const std::function<void()>& done = {});
    // Breaks up the object's own sprite wherever it is; 0 pieces when it shows none.
    int explodeObject(SceneObject& o);

private:
    int fragment(SpriteRenderer& source);
};

// Carried by every piece: fades it and removes it at the end of its life.
class SpriteFragment : public Component {
public:
    float lifetime = 1.5f;
    float age = 0;
    float startAlpha = 1;

    void update() override;
};

}  // namespace engine
