#include "engine/texture.h"

#include <algorithm>

#include "presentation_json.h"

namespace engine {

RenderTexture::RenderTexture(int w, int h, int depthBits) : depth(depthBits) {
    width = w;
    height = h;
}

bool RenderTexture::create() {
    created_ = width > 0 && height > 0;
    return created_;
}

Vector2 Sprite::size() const {
    const float scale = pixelsPerUnit;
    float ppu = scale > 0 ? scale : 100;
    return {rect.width / ppu, rect.height / ppu};
}

void Sprite::localBox(bool flipX, bool flipY, Vector2& min, Vector2& max) const {
    Vector2 s = size();
    // Flipping mirrors the picture about the pivot.
    float px = flipX ? 1 - pivot.x : pivot.x;
    float py = flipY ? 1 - pivot.y : pivot.y;
    min = {-px * s.x, -py * s.y};
    max = {(1 - px) * s.x, (1 - py) * s.y};
}

Vector2 Sprite::localMin(bool flipX, bool flipY) const {
    Vector2 mn, mx;
    localBox(flipX, flipY, mn, mx);
    return mn;
}

Vector2 Sprite::localMax(bool flipX, bool flipY) const {
    Vector2 mn, mx;
    localBox(flipX, flipY, mn, mx);
    return mx;
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

namespace {

FilterMode filterFrom(const Json& j, const ResourceLoadContext& ctx) {
    std::string f = j.value("filterMode", std::string("bilinear"));
    if (f == "point") return FilterMode::Point;
    if (f == "trilinear") return FilterMode::Trilinear;
    if (f != "bilinear") ctx.error("unknown filterMode \"" + f + "\"");
    return FilterMode::Bilinear;
}

// Pictures stop at their edges unless they say they repeat: a repeating
// sprite is laid in tiles over its object's area instead of stretched.
TextureWrapMode wrapFrom(const Json& j, const ResourceLoadContext& ctx) {
    std::string w = j.value("wrapMode", std::string("clamp"));
    if (w == "repeat") return TextureWrapMode::Repeat;
    if (w == "mirror") return TextureWrapMode::Mirror;
    if (w != "clamp") ctx.error("unknown wrapMode \"" + w + "\"");
    return TextureWrapMode::Clamp;
}

void readTexture(Texture& t, const Json& j, const ResourceLoadContext& ctx) {
    t.file = j.value("file", std::string());
    t.width = presentation_json::member(j, "width", 0, ctx);
    t.height = presentation_json::member(j, "height", 0, ctx);
    t.filterMode = filterFrom(j, ctx);
    t.wrapMode = wrapFrom(j, ctx);
}

// "texture":
//   {"file": "images/sky.png", "width": 512, "height": 256,
//    "filterMode": "point" | "bilinear" | "trilinear", "wrapMode": "clamp" | "repeat" | "mirror"}
// The size must be given: nothing decodes images headless.
std::shared_ptr<Resource> loadTexture(const Json& j, const ResourceLoadContext& ctx) {
    auto t = std::make_shared<Texture>();
    readTexture(*t, j, ctx);
    return t;
}

// "sprite":
//   {"texture": "images/sheet", "rect": [x, y, w, h], "pivot": [0.5, 0.5], "pixelsPerUnit": 100}
// or, with a picture of its own instead of "texture":
//   {"file": "images/coin.png", "width": 64, "height": 64, "filterMode": ...}
// "rect" (pixels from the texture's bottom-left) defaults to the whole texture.
std::shared_ptr<Resource> loadSprite(const Json& j, const ResourceLoadContext& ctx) {
    auto s = std::make_shared<Sprite>();
    if (j.contains("texture")) {
        std::string path = j.at("texture").get<std::string>();
        s->texture = std::dynamic_pointer_cast<Texture>(ctx.resolve ? ctx.resolve(typeid(Texture), path) : nullptr);
        if (!s->texture) ctx.error("sprite texture \"" + path + "\" not found");
    } else {
        auto t = std::make_shared<Texture>();
        readTexture(*t, j, ctx);
        t->path = ctx.path;
        t->name = presentation_json::lastPart(ctx.path);
        s->texture = t;
    }
    if (j.contains("rect")) {
        s->rect = presentation_json::rect(j.at("rect"));
    } else if (s->texture) {
        s->rect = {0, 0, static_cast<float>(s->texture->width), static_cast<float>(s->texture->height)};
    }
    if (j.contains("pivot")) s->pivot = presentation_json::vector2(j.at("pivot"));
    s->pixelsPerUnit = presentation_json::member(j, "pixelsPerUnit", 100.0f, ctx);
    if (!(s->pixelsPerUnit > 0)) {
        ctx.error("pixelsPerUnit must be above 0");
        s->pixelsPerUnit = 100;
    }
    return s;
}

}  // namespace

ENGINE_REGISTER_RESOURCE(Texture, "texture", loadTexture);
ENGINE_REGISTER_RESOURCE(Sprite, "sprite", loadSprite);

}  // namespace engine
