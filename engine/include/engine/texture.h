#pragma once
// Textures, off-screen textures and sprites (a rectangle of a texture with a
// pivot and a pixels-per-unit scale). Headless nothing is decoded: sizes come
// with the content and a drawer loads the image files.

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

class Sprite : public Resource {
public:
    std::shared_ptr<Texture> texture;
    Rect rect;                  // pixels of the texture, from its bottom-left
    Vector2 pivot{0.5f, 0.5f};  // fraction of the rectangle that sits on the object's origin
    float pixelsPerUnit = 100;

    // Size in world units at scale 1.
    Vector2 size() const;
    // Corners around the pivot, in the object's own space (z = 0).
    Vector2 localMin(bool flipX = false, bool flipY = false) const;
    Vector2 localMax(bool flipX = false, bool flipY = false) const;

    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100);
};

}  // namespace engine
