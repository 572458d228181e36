#pragma once
// Textures, off-screen textures and sprites (a rectangle of a texture with a
// pivot and a pixels-per-unit scale). Headless nothing is decoded: sizes come
// with the content and a drawer loads the image files.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/resources.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

class Texture : public Resource {
public:
    int width = 0, height = 0;  // pixels
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    // Image file relative to the content folder; empty for textures made in code.
    std::string file;
};

// A texture a camera draws into.
class RenderTexture : public Texture {
public:
    RenderTexture(int w, int h, int depthBits = 24);
    int depth = 24;  // depth-buffer bits
    bool create();   // false for a size below 1
    void release() { created_ = false; }
    bool isCreated() const { return created_; }

private:
    bool created_ = false;
};

namespace detail {
inline std::uint64_t g_spriteShapeChanges = 0;
}  // namespace detail

// A part of a sprite's shape (its rectangle or pivot). Assignments are
// counted over all sprites, so that the visibility test looks at the boxes of
// sprite renderers again only after some sprite changed shape. Write it
// whole, not one member in place.
template <class T>
class SpriteShape : public T {
public:
    SpriteShape() = default;
    SpriteShape(const T& v) : T(v) {}
    SpriteShape(const SpriteShape&) = default;
    SpriteShape& operator=(const SpriteShape& o) { return *this = static_cast<const T&>(o); }
    SpriteShape& operator=(const T& v) {
        T::operator=(v);
        ++detail::g_spriteShapeChanges;
        return *this;
    }
};

// A sprite's pixels per unit, counted as its shape is.
class SpriteScale {
public:
    SpriteScale(float v = 100) : value_(v) {}
    SpriteScale(const SpriteScale&) = default;
    SpriteScale& operator=(const SpriteScale& o) { return *this = o.value_; }
    SpriteScale& operator=(float v) {
        value_ = v;
        ++detail::g_spriteShapeChanges;
        return *this;
    }
    operator float() const { return value_; }

private:
    float value_;
};

class Sprite : public Resource {
public:
    std::shared_ptr<Texture> texture;
    SpriteShape<Rect> rect;                  // pixels of the texture, from its bottom-left
    SpriteShape<Vector2> pivot{{0.5f, 0.5f}};  // fraction of the rectangle that sits on the object's origin
    SpriteScale pixelsPerUnit = 100;

    // Grows with every change of any sprite's shape.
    static std::uint64_t shapeChanges() { return detail::g_spriteShapeChanges; }

    // Size in world units at scale 1.
    Vector2 size() const;
    // Corners around the pivot, in the object's own space (z = 0).
    Vector2 localMin(bool flipX = false, bool flipY = false) const;
    Vector2 localMax(bool flipX = false, bool flipY = false) const;
    // Both corners in one go.
    void localBox(bool flipX, bool flipY, Vector2& min, Vector2& max) const;

    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100);
};

}  // namespace engine
