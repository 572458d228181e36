/*
 * Paints one frame of the world and the UI onto a DrawCanvas. draw repeats drawOnce, which draws
 * the cameras that render into textures, then the screen cameras with their effects, then the UI.
 * drawCamera culls and sorts the renderers and hands each to the method for its kind; the
 * triangles reach the canvas through geometry. Pictures, labels and render targets are cached
 * between frames, while the vertex, cover and patch arrays are scratch space that one draw fills
 * and the next overwrites. view_ tells project which surface the points are for.
 */
#include "scene_drawer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <SDL_image.h>

#include "engine/camera.h"
#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/particle_system.h"
#include "engine/scene_object.h"
#include "engine/sprite_tint.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "engine/visibility.h"

using namespace engine;

namespace {

// The clamp keeps the rounded value inside a byte: 0.5 becomes 127.5 and rounds to 128, and
// anything above 1 becomes 255.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(mathf::clamp01(v) * 255.0f)); }

SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Alpha plays no part. drawBox takes a white sprite for one without a colour of its own and picks
// a colour from the name instead.
bool isWhite(Color c) { return c.r >= 1 && c.g >= 1 && c.b >= 1; }

// The weights add up to 1, so white gives 1 and black 0; drawBox compares the result with 0.55 to
// choose dark or light letters.
float luminance(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// A steady colour of its own for each name, so unlabelled boxes tell apart.
Color colourFor(const std::string& name) {
    // An FNV-1a hash over the bytes. Unsigned arithmetic wraps by definition, so a name gets the
    // same number, and with it the same colour, in every run.
    std::uint32_t h = 2166136261u;
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    float hue = static_cast<float>(h % 360u) / 60.0f;
    float s = 0.45f, v = 0.85f;
    // From hue, saturation and value to RGB. Here c is 0.3825 and m is 0.4675. A hash with
    // remainder 90 gives hue 1.5, so x is half of c, and case 1 yields about (0.66, 0.85, 0.47).
    float c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    return {r + m, g + m, b + m, 1};
}

// Texture coordinates of a sprite's rectangle: SDL counts rows from the top,
// sprites from the bottom.
struct UvRect {
    // The defaults span the whole picture; drawImage keeps them when it has no texture to show.
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
};

// Turns the sprite's pixel rectangle into shares of the texture and flips the rows. In a 64 by 64
// texture the rectangle x 16, y 0, 16 wide and 32 high gives u from 0.25 to 0.5, vTop 0.5 and
// vBottom 1. The size stated by the texture comes first; the size of the loaded picture stands in
// when none is stated, and the lower bound of 1 prevents a division by zero.
UvRect uvOf(const Sprite& s, DrawCanvas& canvas, CanvasTexture* tex) {
    float tw = static_cast<float>(s.texture ? s.texture->width : 0);
    float th = static_cast<float>(s.texture ? s.texture->height : 0);
    if (tw <= 0 || th <= 0) {
        int w = 0, h = 0;
        canvas.textureSize(tex, w, h);
        tw = static_cast<float>(std::max(1, w));
        th = static_cast<float>(std::max(1, h));
    }
    Rect r = s.rect;
    // A rectangle without area stands for the whole texture.
    if (r.width <= 0 || r.height <= 0) r = {0, 0, tw, th};
    return {r.x / tw, (r.x + r.width) / tw, 1 - (r.y + r.height) / th, 1 - r.y / th};
}

// Triangles (in threes) covering the filled part of a unit rectangle, from
// its bottom-left corner. Radial fills run clockwise from their origin.
std::vector<Vector2> fillTriangles(bool filled, FillMethod method, int origin, float amount) {
    std::vector<Vector2> out;
    auto rect = [&](float x0, float y0, float x1, float y1) {
        out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
    };
    // A plain image takes this path whatever its fill amount is, and so does a completely filled
    // one, which saves the radial work. An amount of 0 or less yields no triangles, and drawImage
    // then draws nothing.
    if (!filled || amount >= 1) {
        rect(0, 0, 1, 1);
        return out;
    }
    if (amount <= 0) return out;
    switch (method) {
        case FillMethod::Horizontal:
            if (origin == 1) rect(1 - amount, 0, 1, 1);
            else rect(0, 0, amount, 1);
            return out;
        case FillMethod::Vertical:
            if (origin == 1) rect(0, 1 - amount, 1, 1);
            else rect(0, 0, 1, amount);
            return out;
        default: break;
    }
    Vector2 c;
    float start = 0, total = 360;
    // The second modulo brings negative origins into range too: -1 becomes 3. The tables below
    // have four entries each.
    int o = ((origin % 4) + 4) % 4;
    if (method == FillMethod::Radial90) {
        // Centre and starting angle belong together by index. Angles are in degrees,
        // counterclockwise from the right with y up, and the sweep lowers them: origin 0 sits in
        // the bottom-left corner, starts at 90 (straight up) and ends at 0 (right).
        static const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float starts[4] = {90, 0, -90, 180};
        c = centres[o];
        start = starts[o];
        total = 90;
    } else if (method == FillMethod::Radial180) {
        static const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float starts[4] = {180, 90, 0, -90};
        c = centres[o];
        start = starts[o];
        total = 180;
    } else {
        static const float starts[4] = {-90, 0, 90, 180};
        c = {0.5f, 0.5f};
        start = starts[o];
    }
    float sweep = total * amount;  // clockwise: the angle falls
    // Even steps, plus the corners inside the sweep so the outline keeps them.
    std::vector<float> offsets;
    // Steps of at most 3 degrees, and at least two of them: half of a quarter turn sweeps 45
    // degrees and takes 15 steps.
    int steps = std::max(2, static_cast<int>(std::ceil(sweep / 3.0f)));
    for (int i = 0; i <= steps; ++i) offsets.push_back(sweep * static_cast<float>(i) / static_cast<float>(steps));
    // Without the corners, a triangle whose outer points lie on two neighbouring sides would cut
    // the corner between them off. A full-circle fill from origin 0 starts at -90; the corner (0,
    // 0) lies at -135 seen from the middle, so it is added at offset 45.
    for (Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        Vector2 d = corner - c;
        // The corner that is the centre itself has no direction; radial quarter fills have one.
        if (d.sqrMagnitude() < 1e-6f) continue;
        float a = std::atan2(d.y, d.x) * kRad2Deg;
        float off = std::fmod(start - a, 360.0f);
        if (off < 0) off += 360;
        if (off > 0 && off < sweep) offsets.push_back(off);
    }
    std::sort(offsets.begin(), offsets.end());
    // Follows the ray from the centre to the nearest side of the unit square. From the middle at
    // 45 degrees both sides are reached at t of about 0.707, which is the corner (1, 1). A
    // component close to zero is left out because the ray does not reach that pair of sides, and
    // dividing by it would blow up. The final clamp removes rounding errors.
    auto edgePoint = [&](float offset) {
        float a = (start - offset) * kDeg2Rad;
        Vector2 d{std::cos(a), std::sin(a)};
        float t = 1e9f;
        if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
        if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
        Vector2 p = c + d * t;
        return Vector2{mathf::clamp01(p.x), mathf::clamp01(p.y)};
    };
    // A fan: each pair of neighbouring offsets makes one triangle with the centre. This relies on
    // the sorting above, since the corners were appended after the even steps.
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
        out.push_back(c);
        out.push_back(edgePoint(offsets[i]));
        out.push_back(edgePoint(offsets[i + 1]));
    }
    return out;
}

// The effect an image effect's name asks for; -1 for one the drawer does not know.
enum EffectKind { kGray = 0, kBlur = 1, kFade = 2 };
// Case, spaces and punctuation are dropped before comparing, so "Motion Blur" and "motion_blur"
// both become "motionblur" and give kBlur.
int effectKind(const std::string& name) {
    std::string n;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c))) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n == "grayscale" || n == "greyscale" || n == "greytone" || n == "graytone" || n == "gray" || n == "grey") return kGray;
    if (n == "motionblur" || n == "blur") return kBlur;
    if (n == "fade" || n == "fadetoblack" || n == "screenfade") return kFade;
    return -1;
}

// The sprite's colour with its tint (written by SpriteTint into the block) over it.
Color tintedColour(const SpriteRenderer& sr) {
    const MaterialPropertyBlock& block = sr.propertyBlock();
    // Without the property in the block, or with an amount of 0, the sprite keeps its plain
    // colour.
    if (!block.hasProperty(SpriteTint::kAmountProperty)) return sr.color;
    float amount = mathf::clamp01(block.getFloat(SpriteTint::kAmountProperty));
    if (amount <= 0) return sr.color;
    Color c = Color::lerp(sr.color, block.getColor(SpriteTint::kColorProperty), amount);
    // The tint changes the hue alone; the sprite's own alpha still decides how much shows through.
    // addCovers relies on the alpha of this result as well.
    c.a = sr.color.a;
    return c;
}

std::shared_ptr<Texture> mainTextureOf(const Renderer& r) {
    // A texture set in the renderer's property block wins over the one of its shared material. The
    // result may be null.
    std::shared_ptr<Texture> t = r.propertyBlock().getTexture("_MainTex");
    if (!t)
        if (std::shared_ptr<Material> m = r.sharedMaterial()) t = m->mainTexture();
    return t;
}

// A quad (corners in turn) whose sides run along the screen's axes.
bool axisAligned(const SDL_FPoint (&c)[4]) {
    constexpr float kEps = 1e-3f;
    auto same = [](float a, float b) { return std::fabs(a - b) <= kEps; };
    // Both orders of the sides are accepted, so a quad turned by a quarter passes as well.
    // Tolerances are a thousandth of a pixel.
    return (same(c[0].y, c[1].y) && same(c[1].x, c[2].x) && same(c[2].y, c[3].y) && same(c[3].x, c[0].x)) ||
           (same(c[0].x, c[1].x) && same(c[1].y, c[2].y) && same(c[2].x, c[3].x) && same(c[3].y, c[0].y));
}

// Takes the holes (whole-pixel rectangles) out of the pieces; false when
// none of them touched any piece. Stops cutting (keeping more to draw) once
// the pieces grow many.
bool uncovered(std::vector<SDL_FRect>& pieces, const SDL_Rect* holes, std::size_t count) {
    constexpr std::size_t kMostPieces = 64;
    bool cut = false;
    std::vector<SDL_FRect> next;
    for (std::size_t h = 0; h < count && !pieces.empty() && pieces.size() <= kMostPieces; ++h) {
        const float hx0 = static_cast<float>(holes[h].x), hy0 = static_cast<float>(holes[h].y);
        const float hx1 = hx0 + static_cast<float>(holes[h].w), hy1 = hy0 + static_cast<float>(holes[h].h);
        next.clear();
        for (const SDL_FRect& p : pieces) {
            const float px0 = p.x, py0 = p.y, px1 = p.x + p.w, py1 = p.y + p.h;
            // Sharing an edge is not an overlap: such a piece is kept whole and does not count as
            // cut.
            if (hx0 >= px1 || hx1 <= px0 || hy0 >= py1 || hy1 <= py0) {
                next.push_back(p);
                continue;
            }
            cut = true;
            const float iy0 = std::max(py0, hy0), iy1 = std::min(py1, hy1);
            // What is left of a piece is up to four parts: full-width strips above and below the
            // hole, then the sides between them. A 10 by 10 piece at the origin with a hole at x
            // 2, y 3, 4 wide and 5 high leaves areas of 30, 20, 10 and 20, which is 100 less the
            // hole's 20. The parts do not overlap, so nothing translucent is blended twice.
            if (py0 < hy0) next.push_back({px0, py0, px1 - px0, hy0 - py0});
            if (hy1 < py1) next.push_back({px0, hy1, px1 - px0, py1 - hy1});
            if (px0 < hx0) next.push_back({px0, iy0, hx0 - px0, iy1 - iy0});
            if (hx1 < px1) next.push_back({hx1, iy0, px1 - hx1, iy1 - iy0});
        }
        pieces.swap(next);
    }
    // True with an empty list means that the holes swallowed everything; addPiece then emits
    // nothing.
    return cut;
}

// The point at s along side 0-1 and t along side 0-3 of a parallelogram.
SDL_FPoint along(const SDL_FPoint (&v)[4], float s, float t) {
    // Corner 2 is not read. The result is right for it too as long as the shape is a
    // parallelogram, which callers check beforehand.
    return {v[0].x + s * (v[1].x - v[0].x) + t * (v[3].x - v[0].x), v[0].y + s * (v[1].y - v[0].y) + t * (v[3].y - v[0].y)};
}

// Whole pixels whose centres lie inside the box, inside clip and the canvas.
bool wholePixels(float x0, float y0, float x1, float y1, const SDL_Rect& clip, const SDL_Rect& canvas, SDL_Rect& out) {
    const float lo = -1e6f, hi = 1e6f;
    SDL_Rect r;
    // Rounding inwards keeps just the pixels that lie wholly inside: from 1.2 to 5.7 the start is
    // 2 and the width 3. The clamp comes first because converting a float beyond the range of int
    // is undefined.
    r.x = static_cast<int>(std::ceil(std::clamp(x0, lo, hi)));
    r.y = static_cast<int>(std::ceil(std::clamp(y0, lo, hi)));
    r.w = static_cast<int>(std::floor(std::clamp(x1, lo, hi))) - r.x;
    r.h = static_cast<int>(std::floor(std::clamp(y1, lo, hi))) - r.y;
    SDL_Rect inClip;
    return r.w > 0 && r.h > 0 && SDL_IntersectRect(&r, &clip, &inClip) && SDL_IntersectRect(&inClip, &canvas, &out);
}

bool isWaterShader(const Material* m) { return m && m->shader && m->shader->shaderName == "Unlit/WaterShader"; }

}  // namespace


SceneDrawer::SceneDrawer(DrawCanvas& canvas) : canvas_(canvas) {
    // When the canvas asks for it, geometry cuts large triangles into small ones before passing
    // them on.
    software_ = canvas_.cutsLargeTriangles();
    // A canvas that reports 0 leaves the default limit in place; otherwise the smaller of the two
    // holds. sizedImage uses it to cap how large a vector picture is made.
    if (canvas_.largestTexture() > 0) largestTexture_ = std::min(largestTexture_, canvas_.largestTexture());
    // Without the font library the drawer goes on without text: font returns null, so label and
    // its callers draw nothing.
    ttf_ = TTF_Init() == 0;
    if (!ttf_) Log::warning(std::string("No text drawing: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

SceneDrawer::~SceneDrawer() {
    // The caches own their textures through plain pointers, so they are given back here one by
    // one. An image entry may hold null when its file could not be loaded.
    for (auto& [file, p] : images_)
        if (p.texture) canvas_.destroyTexture(p.texture);
    for (auto& [key, t] : targets_) canvas_.destroyTexture(t.texture);
    for (auto& [key, l] : labels_) canvas_.destroyTexture(l.texture);
    for (CanvasTexture* t : {dot_, work_, history_, streaming_, world_})
        if (t) canvas_.destroyTexture(t);
    // The fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    if (ttf_) TTF_Quit();
    IMG_Quit();
}

SDL_FPoint SceneDrawer::toOutput(Vector2 p) const {
    Vector2 o = fit_.toOutput(p);
    return {o.x, o.y};
}

// False means that the point has no usable place on the picture, and callers must then leave out
// alone: the numbers are not finite, or a perspective camera has the point in front of its near
// plane. With view_.texture set the result is in pixels of the texture being drawn into, with rows
// from the top: at height 480 a y of 100 becomes 380. Otherwise it is in output pixels.
bool SceneDrawer::project(const Camera& cam, Vector3 world, SDL_FPoint& out) const {
    Vector3 s = cam.worldToScreenPoint(world);
    if (!std::isfinite(s.x) || !std::isfinite(s.y)) return false;
    if (!cam.orthographic && s.z < cam.nearClipPlane) return false;
    if (view_.texture) out = {s.x, view_.height - s.y};
    else out = toOutput(s.xy());
    return true;
}

void SceneDrawer::draw(DrawPasses passes) {
    // A picture rasterised larger part way through a frame would show at two
    // sizes in it (drawn before and after): such a frame is drawn again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // sizedImage sets this flag when it has replaced a picture by a larger one. After three
        // attempts the last one stands, whatever the flag says.
        rasterised_ = false;
        drawOnce(passes);
        if (!rasterised_) break;
    }
}

void SceneDrawer::drawOnce(DrawPasses passes) {
    canvas_.outputSize(outW_, outH_);
    canvasW_ = outW_;
    canvasH_ = outH_;
    fit_ = ScreenFit::ofScreen(outW_, outH_);
    SDL_FPoint tl = toOutput({0, fit_.height}), br = toOutput({fit_.width, 0});
    int x0 = static_cast<int>(std::lround(tl.x)), y0 = static_cast<int>(std::lround(tl.y));
    // The size is the difference of the rounded corners, not a rounded size of its own, so the
    // right and bottom edges land on the same pixels as toOutput gives.
    screen_ = {x0, y0, static_cast<int>(std::lround(br.x)) - x0, static_cast<int>(std::lround(br.y)) - y0};
    // Reset here and not in draw, so the figures describe the last attempt and are not the sum of
    // repeated ones.
    stats_ = {};
    clock_ = static_cast<double>(SDL_GetTicks()) / 1000.0;
    view_ = {};
    canvas_.setClip(nullptr);
    // Only the bands need it when the world covers the whole logical screen,
    // and a full clear costs as much as a layer of the world.
    const bool bands = screen_.x > 0 || screen_.y > 0 || screen_.w < outW_ || screen_.h < outH_;
    // Besides the bands, two cases leave nothing else to paint the ground: a pass without the
    // world, and a world without a camera.
    if (bands || !passes.world || Camera::allCamerasCount() == 0) {
        canvas_.setDrawColor(passes.background.r, passes.background.g, passes.background.b, passes.background.a);
        canvas_.clear();
    }

    if (passes.world) {
        // Textures come first, so that objects seen by the screen cameras show the pictures made
        // in this frame.
        drawTargets();
        drawScreenCameras();
    }
    // The UI comes after every camera, so no world object ever covers it; it
    // stays on the logical screen too, out of the bands.
    if (passes.ui) {
        canvas_.setClip(&screen_);
        drawUi();
        canvas_.setClip(nullptr);
    }

    // label marks what it hands out. A label that went unmarked for a whole pass is destroyed, and
    // the others lose their mark for the next pass. Pointers to labels must therefore not be kept
    // beyond one pass.
    for (auto it = labels_.begin(); it != labels_.end();) {
        if (!it->second.used) {
            canvas_.destroyTexture(it->second.texture);
            it = labels_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
    // The slots hold their owner weakly. Once the game has let go of the render texture, the
    // canvas texture made for it is freed here.
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.owner.expired()) {
            canvas_.destroyTexture(it->second.texture);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

SceneDrawer::Target* SceneDrawer::targetFor(const std::shared_ptr<RenderTexture>& t) {
    if (!t || t->width < 1 || t->height < 1) return nullptr;
    // The address is the key, and looking it up creates an empty slot for a new one. Its owner
    // counts as expired, so the test below makes its texture.
    Target& slot = targets_[t.get()];
    if (slot.owner.expired() || slot.width != t->width || slot.height != t->height) {
        // A new texture at an old one's address, or one that changed its size.
        if (slot.texture) canvas_.destroyTexture(slot.texture);
        slot = Target{};
        slot.owner = t;
        slot.texture = canvas_.createTexture(t->width, t->height, SDL_TEXTUREACCESS_TARGET);
        if (!slot.texture) {
            Log::warning(std::string("Cannot make a render texture: ") + SDL_GetError());
            return nullptr;
        }
        canvas_.setBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
        slot.width = t->width;
        slot.height = t->height;
    }
    // Null tells drawTargets to skip this camera for the frame.
    return slot.texture ? &slot : nullptr;
}

void SceneDrawer::drawTargets() {
    std::vector<Camera*> cameras;
    for (Camera* c : Camera::allCameras())
        if (c->targetTexture) cameras.push_back(c);
    if (cameras.empty()) return;
    // Lower depth is drawn first; cameras of equal depth keep the order in which they are listed.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    CanvasTexture* previous = canvas_.target();
    for (Camera* cam : cameras) {
        Target* t = targetFor(cam->targetTexture);
        if (!t || !canvas_.setTarget(t->texture)) continue;
        // From here project gives texture pixels, and drawCamera leaves out meshes that show this
        // very texture. Both must end with the loop, hence the reset below.
        view_ = {true, static_cast<float>(t->height), cam->targetTexture.get()};
        Rect pr = cam->pixelRect();
        // The camera's rectangle counts from the bottom and the clip from the top: in a texture
        // 200 high, a rectangle at y 50 that is 100 high starts at row 50. The size is rounded up
        // so that part pixels at the edge are included.
        SDL_Rect clip{static_cast<int>(std::floor(pr.x)), static_cast<int>(std::floor(static_cast<float>(t->height) - pr.y - pr.height)),
                      static_cast<int>(std::ceil(pr.width)), static_cast<int>(std::ceil(pr.height))};
        SDL_Rect whole{0, 0, t->width, t->height};
        if (SDL_IntersectRect(&clip, &whole, &clip)) drawCamera(*cam, clip, true);
        // image hands out the texture from now on, so a camera later in this order can already
        // show it.
        t->drawn = true;
        ++stats_.renderTextures;
    }
    canvas_.setTarget(previous);
    view_ = {};
}

CanvasTexture* SceneDrawer::screenTexture(CanvasTexture*& slot, SDL_TextureAccess access) {
    // work_, history_ and streaming_ share one recorded size, so a change drops them together. The
    // picture of the previous frame goes with history_, and the blur must not use a fresh texture
    // as if it held one.
    if (slot && (screenTexW_ != canvasW_ || screenTexH_ != canvasH_)) {
        for (CanvasTexture** t : {&work_, &history_, &streaming_})
            if (*t) {
                canvas_.destroyTexture(*t);
                *t = nullptr;
            }
        historyValid_ = false;
    }
    if (!slot) {
        slot = canvas_.createTexture(std::max(1, canvasW_), std::max(1, canvasH_), access);
        if (slot) canvas_.setBlendMode(slot, SDL_BLENDMODE_BLEND);
        // A failed creation leaves slot null, and callers treat that as "no effect" and go on.
        screenTexW_ = canvasW_;
        screenTexH_ = canvasH_;
    }
    return slot;
}

void SceneDrawer::drawScreenCameras() {
    std::vector<Camera*> cameras;
    for (Camera* c : Camera::allCameras())
        if (!c->targetTexture) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    CanvasTexture* screen = canvas_.target();
    // On an output larger than the logical screen the world is drawn at the
    // logical size and scaled up in one copy: its layers of sky, hills and
    // ground are most of a frame's pixels, and the pictures are made for the
    // logical size anyway. The UI is drawn at the output's own size after it.
    const int lw = static_cast<int>(std::lround(fit_.width)), lh = static_cast<int>(std::lround(fit_.height));
    // The order matters: the texture must exist before it can become the target. If either step
    // fails, the world is drawn straight onto the screen at full size.
    const bool reduced = fit_.scale > 1.05f && worldCanvas(lw, lh) && canvas_.setTarget(world_);
    SDL_Rect area = screen_;
    if (reduced) {
        // sizedImage multiplies by this, so the stretch it records is the one seen on the output
        // and not the one on the smaller canvas.
        canvasMagnify_ = fit_.scale;
        canvasW_ = lw;
        canvasH_ = lh;
        // A null target with the texture flag on: project uses texture pixels, but no mesh is left
        // out for showing it.
        view_ = {true, static_cast<float>(lh), nullptr};
        area = {0, 0, lw, lh};
        canvas_.setClip(nullptr);
        // world_ still holds the last frame. If the first camera does not cover all of it, its
        // clear does not reach the rest, so the whole is painted black beforehand.
        if (cameras.empty() || cameras[0]->rect.x > 0 || cameras[0]->rect.y > 0 || cameras[0]->rect.width < 1 ||
            cameras[0]->rect.height < 1) {
            canvas_.setDrawColor(0, 0, 0, 255);
            canvas_.clear();
        }
    }
    CanvasTexture* canvas = reduced ? world_ : screen;
    bool blurred = false;
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const Camera& cam = *cameras[i];
        Rect pr = cam.pixelRect();
        SDL_Rect clip;
        if (reduced) {
            clip = {static_cast<int>(std::floor(pr.x)), static_cast<int>(std::floor(static_cast<float>(lh) - pr.y - pr.height)),
                    static_cast<int>(std::ceil(pr.width)), static_cast<int>(std::ceil(pr.height))};
        } else {
            SDL_FPoint topLeft = toOutput({pr.x, pr.y + pr.height});
            clip = {static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                    static_cast<int>(std::ceil(pr.width * fit_.scale)), static_cast<int>(std::ceil(pr.height * fit_.scale))};
        }
        // A camera whose rectangle misses the drawing area is skipped; otherwise clip shrinks to
        // the common part.
        if (!SDL_IntersectRect(&clip, &area, &clip)) continue;
        // Without a work texture the camera is still drawn, just without its effects.
        if (!hasEffects(cam) || !screenTexture(work_, SDL_TEXTUREACCESS_TARGET) ||
            !canvas_.setTarget(work_)) {
            drawCamera(cam, clip, i == 0);
            continue;
        }
        // The camera's own picture, then its effects over it, then onto the screen.
        canvas_.setClip(nullptr);
        canvas_.setDrawColor(0, 0, 0, 0);
        // Cleared to transparent, because cameras after the first do not paint a background: where
        // they draw nothing, the copy below lets the earlier cameras show through.
        canvas_.clear();
        drawCamera(cam, clip, i == 0);
        applyEffects(cam, clip);
        for (ImageEffect* e : cam.object().getComponents<ImageEffect>())
            if (e->isActiveAndEnabled() && effectKind(e->effect) == kBlur) blurred = true;
        // The target changes back before the copy; the clip is set anew because the effects leave
        // it in different states.
        canvas_.setTarget(canvas);
        canvas_.setClip(&clip);
        canvas_.copy(work_, &clip, &clip);
    }
    // A frame without blur breaks the chain. If the effect is switched on again later, it starts
    // from a new picture and does not bring back an old one.
    if (!blurred) historyValid_ = false;
    canvas_.setClip(nullptr);
    if (reduced) {
        canvas_.setTarget(screen);
        // Back to output coordinates before the UI is drawn, which uses toOutput directly.
        view_ = {};
        canvas_.copyWhole(world_, screen_);
    }
    // Undo what the reduced path changed; the size and magnification are read by later draws in
    // this frame.
    canvasW_ = outW_;
    canvasH_ = outH_;
    canvasMagnify_ = 1;
}

bool SceneDrawer::worldCanvas(int w, int h) {
    // The texture is kept from frame to frame and made again when the logical size changes.
    if (world_ && (worldW_ != w || worldH_ != h)) {
        canvas_.destroyTexture(world_);
        world_ = nullptr;
    }
    if (!world_) {
        world_ = canvas_.createTexture(w, h, SDL_TEXTUREACCESS_TARGET);
        if (!world_) return false;
        // Opaque and smoothed: it covers the logical screen and is scaled up.
        canvas_.setBlendMode(world_, SDL_BLENDMODE_NONE);
        canvas_.setScaleMode(world_, SDL_ScaleModeLinear);
        worldW_ = w;
        worldH_ = h;
    }
    return true;
}

bool SceneDrawer::hasEffects(const Camera& cam) const {
    // Uses the same conditions as applyEffects, so a camera whose effects would all do nothing
    // avoids the detour through work_.
    for (ImageEffect* e : cam.object().getComponents<ImageEffect>())
        if (e->isActiveAndEnabled() && effectKind(e->effect) >= 0 && e->amount > 0) return true;
    return false;
}

void SceneDrawer::applyEffects(const Camera& cam, const SDL_Rect& clip) {
    // The render target is work_, holding the camera's picture inside clip.
    for (ImageEffect* e : cam.object().getComponents<ImageEffect>()) {
        if (!e->isActiveAndEnabled() || e->amount <= 0) continue;
        const float amount = mathf::clamp01(e->amount);
        switch (effectKind(e->effect)) {
            case kGray: {
                // Worked out pixel by pixel: the renderer has no colour matrix.
                if (!screenTexture(streaming_, SDL_TEXTUREACCESS_STREAMING)) break;
                // A tightly packed buffer of four bytes per pixel, which is why the pitch given
                // below is clip.w * 4.
                pixels_.resize(static_cast<std::size_t>(clip.w) * static_cast<std::size_t>(clip.h));
                if (!canvas_.readPixels(&clip, pixels_.data(), clip.w * 4)) break;
                // The share of colour that stays, in 256ths, so the loop needs whole numbers only:
                // an amount of 0.75 gives 64.
                const int keep = static_cast<int>(std::lround((1 - amount) * 256));
                for (Uint32& px : pixels_) {
                    int r = static_cast<int>(px >> 16 & 255), g = static_cast<int>(px >> 8 & 255), b = static_cast<int>(px & 255);
                    // The weights add up to 256, so white stays 255. The pixel (200, 100, 50)
                    // gives 31850 >> 8 = 124; with keep at 64 its red becomes 124 + (76 * 64 >> 8)
                    // = 143.
                    int y = (r * 77 + g * 150 + b * 29) >> 8;
                    if (keep > 0) {
                        r = y + (((r - y) * keep) >> 8);
                        g = y + (((g - y) * keep) >> 8);
                        b = y + (((b - y) * keep) >> 8);
                    } else {
                        r = g = b = y;
                    }
                    // Alpha is kept, since work_ is blended onto the screen afterwards and must
                    // stay transparent where the camera drew nothing.
                    px = (px & 0xff000000u) | static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | static_cast<Uint32>(b);
                }
                canvas_.updateTexture(streaming_, &clip, pixels_.data(), clip.w * 4);
                // Replaces the pixels in work_. Blending would mix the grey picture with the
                // coloured one wherever alpha is below 255.
                canvas_.setBlendMode(streaming_, SDL_BLENDMODE_NONE);
                canvas_.setClip(nullptr);
                canvas_.copy(streaming_, &clip, &clip);
                ++stats_.effectPasses;
                break;
            }
            case kBlur: {
                // The frame before shows through the new one: moving things leave a trail.
                if (!screenTexture(history_, SDL_TEXTUREACCESS_TARGET)) break;
                canvas_.setClip(&clip);
                // The old picture is laid over the new one first, and the mixture is then stored
                // as the history. Trails therefore build up and fade over several frames: at an
                // amount of 0.5 every older frame counts about half as much as the one after it.
                // The cap of 0.9 lets some of the new frame through even at full strength.
                if (historyValid_) {
                    canvas_.setBlendMode(history_, SDL_BLENDMODE_BLEND);
                    canvas_.setAlphaMod(history_, static_cast<Uint8>(std::lround(std::min(amount, 0.9f) * 255)));
                    canvas_.copy(history_, &clip, &clip);
                }
                canvas_.setTarget(history_);
                canvas_.setClip(nullptr);
                // Stored as it is, alpha included, and then set back to blending, which
                // drawScreenCameras needs for its copy of work_.
                canvas_.setBlendMode(work_, SDL_BLENDMODE_NONE);
                canvas_.copy(work_, &clip, &clip);
                canvas_.setBlendMode(work_, SDL_BLENDMODE_BLEND);
                canvas_.setTarget(work_);
                // Set only after the copy, so the first blurred frame has nothing laid over it.
                historyValid_ = true;
                ++stats_.effectPasses;
                break;
            }
            case kFade: {
                canvas_.setClip(&clip);
                canvas_.setDrawColor(0, 0, 0, static_cast<Uint8>(std::lround(amount * 255)));
                canvas_.fillRect(clip);
                ++stats_.effectPasses;
                break;
            }
            default: break;
        }
    }
}

void SceneDrawer::drawCamera(const Camera& cam, const SDL_Rect& clip, bool clearFirst) {
    canvas_.setClip(&clip);
    items_.clear();
    const Camera::Frustum frustum = cam.frustum();
    for (Renderer* r : Game::current().module<Visibility>().renderers()) {
        if (!r->isActiveAndEnabled()) continue;
        int kind;
        // The kind is found once here; the sorting, the cover pass and the drawing switch on the
        // number. Renderers of other types are passed over.
        if (dynamic_cast<SpriteRenderer*>(r)) kind = 0;
        else if (dynamic_cast<MeshRenderer*>(r)) kind = 1;
        else if (dynamic_cast<LineRenderer*>(r)) kind = 2;
        else if (dynamic_cast<ParticleSystem*>(r)) kind = 3;
        else continue;
        // A camera drawing into a texture leaves out what shows that texture.
        if (view_.target && kind == 1 && mainTextureOf(*r).get() == view_.target) continue;
        std::optional<Bounds> b = r->worldBounds();
        // A sprite renderer without a sprite still shows as a box of one unit.
        if (!b && kind == 0) b = transformBounds(r->object(), {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0});
        // Things without bounds or outside the view drop out before sorting. drawSprite relies on
        // this and does no further test for a single quad.
        if (!b || !Camera::sees(frustum, *b)) continue;
        items_.push_back({r, kind, r->sortingLayerIndex(), r->sortingOrder, cam.worldToViewportPoint(b->center).z});
    }
    // By layer and order; within those the farther first, then the order they came.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.distance > b.distance;
    });
    // Opaque sprites hide what was drawn under them: each draw leaves out the
    // whole pixels that a later one paints over anyway (a sky behind the
    // ground), as does the clear. Pixels are what they were; only fewer are
    // painted twice.
    covers_.clear();
    coversAfter_.resize(items_.size());
    // Runs from the last item to the first, so covers_ lists the covers of later items first.
    // coversAfter_[k] is the length of the list before item k adds its own, so the first
    // coversAfter_[k] entries all lie above k. If item 2 adds one cover and item 1 adds two, the
    // values for items 2, 1 and 0 are 0, 1 and 3.
    for (std::size_t k = items_.size(); k-- > 0;) {
        coversAfter_[k] = covers_.size();
        if (items_[k].kind == 0) addCovers(cam, *static_cast<SpriteRenderer*>(items_[k].renderer), clip);
    }
    if (clearFirst) {
        // Only the first camera clears; later ones draw over it.
        SDL_Color bg = toSdl(cam.backgroundColor);
        canvas_.setDrawColor(bg.r, bg.g, bg.b, 255);
        rects_.assign(1, SDL_FRect{static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w), static_cast<float>(clip.h)});
        // The background lies under every item, so it is cut by the full list. If the covers leave
        // nothing, no fill is made.
        uncovered(rects_, covers_.data(), covers_.size());
        if (!rects_.empty()) fillRects(rects_.data(), static_cast<int>(rects_.size()), {bg.r, bg.g, bg.b, 255});
    }
    for (std::size_t k = 0; k < items_.size(); ++k) {
        const Item& it = items_[k];
        // The part of covers_ that addPiece may cut away for this item. It affects sprites alone;
        // meshes, lines and particles are drawn whole.
        hidden_ = coversAfter_[k];
        switch (it.kind) {
            case 0: drawSprite(cam, *static_cast<SpriteRenderer*>(it.renderer)); break;
            case 1: drawMesh(cam, *static_cast<MeshRenderer*>(it.renderer)); break;
            case 2: drawLine(cam, *static_cast<LineRenderer*>(it.renderer)); break;
            default: drawParticles(cam, *static_cast<ParticleSystem*>(it.renderer)); break;
        }
    }
    // The covers belong to this camera's order and clip, so none may remain for the next one.
    hidden_ = 0;
    covers_.clear();
}

// Adds the whole pixels that this sprite is certain to paint opaquely. Being too cautious costs
// some double painting, but a cover too many would leave a hole where the background was skipped,
// so in doubt the method returns without adding one. Its tests and its layout have to agree with
// drawSprite.
void SceneDrawer::addCovers(const Camera& cam, SpriteRenderer& sr, const SDL_Rect& clip) {
    const Sprite* sp = sr.sprite.get();
    // A box drawn in place of a picture, or a render texture whose alpha is not known here, covers
    // nothing.
    if (!sp || !sp->texture || dynamic_cast<const RenderTexture*>(sp->texture.get())) return;
    const Picture* pic = filePicture(*sp->texture);
    // Needs a picture with opaque parts and a colour whose alpha is 255 after the tint; otherwise
    // what lies below shows through.
    if (!pic || (!pic->opaque && pic->cells.empty()) || toSdl(tintedColour(sr)).a != 255) return;
    // A repeating picture's cells lie in each of its tiles: only a wholly opaque one covers.
    if (!pic->opaque && sp->texture->wrapMode == TextureWrapMode::Repeat) return;
    SceneObject& o = sr.object();
    const Vector2 mn = sp->localMin(sr.flipX, sr.flipY), mx = sp->localMax(sr.flipX, sr.flipY);
    SDL_FPoint c[4];
    if (!project(cam, o.transformPoint({mn.x, mn.y, 0}), c[0]) || !project(cam, o.transformPoint({mx.x, mn.y, 0}), c[1]) ||
        !project(cam, o.transformPoint({mx.x, mx.y, 0}), c[2]) || !project(cam, o.transformPoint({mn.x, mx.y, 0}), c[3]))
        return;
    // Covers are upright rectangles, so a turned sprite gives none.
    if (!axisAligned(c)) return;
    // Tiles past the canvas are not drawn.
    const SDL_Rect canvas{0, 0, canvasW_, canvasH_};
    SDL_Rect r;
    if (pic->opaque) {
        // The smallest box around the corners is the quad itself here, because its sides follow
        // the axes. Taking the minimum and maximum makes mirrored sprites work too.
        const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
        const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        if (wholePixels(x0, y0, x1, y1, clip, canvas, r)) covers_.push_back(r);
        return;
    }
    // The sprite's rectangle of the picture, as drawSprite lays it.
    UvRect uv = uvOf(*sp, canvas_, pic->texture);
    if (sr.flipX) std::swap(uv.u0, uv.u1);
    if (sr.flipY) std::swap(uv.vTop, uv.vBottom);
    // These spans are divided by below.
    if (std::fabs(uv.u1 - uv.u0) < 1e-6f || std::fabs(uv.vBottom - uv.vTop) < 1e-6f) return;
    cellPatches(*pic, std::min(uv.u0, uv.u1), std::min(uv.vTop, uv.vBottom), std::max(uv.u0, uv.u1), std::max(uv.vTop, uv.vBottom));
    // The largest few: past some dozens of pieces a cut draw stops being cut.
    constexpr std::size_t kMostCovers = 12;
    const std::size_t first = covers_.size();
    for (const CellPatch& p : patches_) {
        if (p.kind != kSolidCell) continue;
        // From texture coordinates to shares of the quad's sides, measured from corner 0, which
        // holds u0 and vBottom. If the sprite shows u from 0 to 0.5, a patch from 0.125 to 0.25
        // covers the shares 0.25 to 0.5. With a flip both differences are negative and the share
        // still comes out right.
        const float s0 = (p.u0 - uv.u0) / (uv.u1 - uv.u0), s1 = (p.u1 - uv.u0) / (uv.u1 - uv.u0);
        const float t0 = (p.v0 - uv.vBottom) / (uv.vTop - uv.vBottom), t1 = (p.v1 - uv.vBottom) / (uv.vTop - uv.vBottom);
        const SDL_FPoint a = along(c, s0, t0), b = along(c, s1, t1);
        if (wholePixels(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), clip, canvas, r)) covers_.push_back(r);
    }
    auto area = [](const SDL_Rect& q) { return static_cast<long long>(q.w) * q.h; };
    // The limit is per sprite. Only the covers added by this call are sorted, largest first, so
    // that those of later items keep their places and the counts in coversAfter_ stay valid.
    if (covers_.size() - first > kMostCovers) {
        std::partial_sort(covers_.begin() + static_cast<std::ptrdiff_t>(first), covers_.begin() + static_cast<std::ptrdiff_t>(first + kMostCovers),
                          covers_.end(), [&](const SDL_Rect& x, const SDL_Rect& y) { return area(x) > area(y); });
        covers_.resize(first + kMostCovers);
    }
}

void SceneDrawer::cellPatches(const Picture& pic, float u0, float v0, float u1, float v1) {
    // Fills patches_ with rectangles of one kind each that together tile the given part of the
    // picture. The result is valid until the next call.
    patches_.clear();
    if (pic.cells.empty() || pic.width <= 0 || pic.height <= 0) return;
    // A cell's size in texture coordinates.
    const float cw = static_cast<float>(kCell) / static_cast<float>(pic.width), ch = static_cast<float>(kCell) / static_cast<float>(pic.height);
    // First and last column touched. With cells a quarter of the picture wide, the range 0.3 to
    // 0.75 gives columns 1 and 2: rounding up and taking one off keeps a range that ends on a
    // border out of the next cell. The clamps hold the indices inside the table.
    const int c0 = std::clamp(static_cast<int>(std::floor(u0 / cw)), 0, pic.cols - 1);
    const int c1 = std::clamp(static_cast<int>(std::ceil(u1 / cw)) - 1, c0, pic.cols - 1);
    const int r0 = std::clamp(static_cast<int>(std::floor(v0 / ch)), 0, pic.rows - 1);
    const int r1 = std::clamp(static_cast<int>(std::ceil(v1 / ch)) - 1, r0, pic.rows - 1);
    std::size_t above = 0, aboveCount = 0;
    for (int r = r0; r <= r1; ++r) {
        const float top = std::max(v0, static_cast<float>(r) * ch), bottom = std::min(v1, static_cast<float>(r + 1) * ch);
        if (!(bottom > top)) continue;
        const std::size_t row = patches_.size();
        const Uint8* kinds = &pic.cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(pic.cols)];
        for (int c = c0; c <= c1;) {
            // Neighbouring cells of one kind become a single patch, so fewer quads are drawn.
            int e = c;
            while (e < c1 && kinds[e + 1] == kinds[c]) ++e;
            patches_.push_back({std::max(u0, static_cast<float>(c) * cw), top, std::min(u1, static_cast<float>(e + 1) * cw), bottom,
                                static_cast<CellKind>(kinds[c])});
            c = e + 1;
        }
        const std::size_t count = patches_.size() - row;
        // A row that splits exactly like the one above makes those patches taller and is dropped
        // again. The edges come from the same formulas in both rows, so comparing them exactly is
        // enough. above stays on the grown row, so a third equal row extends the same patches.
        bool same = row > 0 && count == aboveCount;
        for (std::size_t i = 0; same && i < count; ++i) {
            const CellPatch &a = patches_[above + i], &b = patches_[row + i];
            same = a.u0 == b.u0 && a.u1 == b.u1 && a.kind == b.kind;
        }
        if (same) {
            for (std::size_t i = 0; i < count; ++i) patches_[above + i].v1 = bottom;
            patches_.resize(row);
        } else {
            above = row;
            aboveCount = count;
        }
    }
}

// Trims the quad to the visible part of its picture, splits it by cells if there are any, and
// passes the parts to addPiece. Corner 0 and corner 2 must be opposite, as the quad's order of
// corners says.
void SceneDrawer::addQuad(const SDL_FPoint (&quad)[4], SDL_Color col, const SDL_FPoint (&quadUv)[4], const Picture* pic) {
    SDL_FPoint c[4] = {quad[0], quad[1], quad[2], quad[3]}, tc[4] = {quadUv[0], quadUv[1], quadUv[2], quadUv[3]};
    // Transparent margins: a flat quad (a parallelogram on the screen, its
    // picture's rows and columns along its sides) is cut to the part of
    // its picture that shows; the rest would blend nothing in.
    const SDL_FRect area = pic ? pic->content : SDL_FRect{0, 0, 1, 1};
    const bool margins = area.x > 0 || area.y > 0 || area.x + area.w < 1 || area.y + area.h < 1;
    // The first two tests say that the diagonals share their middle, so the shape is a
    // parallelogram. The others say that u runs along side 0-1 and v along side 0-3, neither with
    // zero length. Without this the shares below would not describe the picture's position, as for
    // a quad seen in perspective.
    const bool flat = std::fabs(c[0].x + c[2].x - c[1].x - c[3].x) < 1e-3f && std::fabs(c[0].y + c[2].y - c[1].y - c[3].y) < 1e-3f &&
                      std::fabs(tc[1].y - tc[0].y) < 1e-6f && std::fabs(tc[3].x - tc[0].x) < 1e-6f &&
                      std::fabs(tc[1].x - tc[0].x) > 1e-6f && std::fabs(tc[3].y - tc[0].y) > 1e-6f;
    if (margins && flat) {
        if (area.w <= 0 || area.h <= 0) return;
        // The share of each side (s along 0-1, t along 0-3) inside the area.
        auto span = [](float from, float to, float lo, float hi, float& a, float& b) {
            float s0 = (lo - from) / (to - from), s1 = (hi - from) / (to - from);
            if (s0 > s1) std::swap(s0, s1);
            a = std::max(0.0f, s0);
            b = std::min(1.0f, s1);
            return a < b;
        };
        float s0, s1, t0, t1;
        if (!span(tc[0].x, tc[1].x, area.x, area.x + area.w, s0, s1) || !span(tc[0].y, tc[3].y, area.y, area.y + area.h, t0, t1)) return;
        if (s0 > 0 || s1 < 1 || t0 > 0 || t1 < 1) {
            // Positions and texture coordinates are cut with the same shares, so the picture stays
            // where it was. They are taken from the untouched inputs, not from c and tc, which are
            // overwritten afterwards.
            const SDL_FPoint nc[4] = {along(quad, s0, t0), along(quad, s1, t0), along(quad, s1, t1), along(quad, s0, t1)};
            const SDL_FPoint nt[4] = {along(quadUv, s0, t0), along(quadUv, s1, t0), along(quadUv, s1, t1), along(quadUv, s0, t1)};
            std::copy(nc, nc + 4, c);
            std::copy(nt, nt + 4, tc);
        }
    }
    // A large picture in its cells: the transparent ones left out, the
    // opaque ones drawn without blending.
    if (pic && !pic->cells.empty() && flat && axisAligned(c)) {
        cellPatches(*pic, std::min(tc[0].x, tc[1].x), std::min(tc[0].y, tc[3].y), std::max(tc[0].x, tc[1].x), std::max(tc[0].y, tc[3].y));
        const float du = tc[1].x - tc[0].x, dv = tc[3].y - tc[0].y;
        for (const CellPatch& p : patches_) {
            if (p.kind == kClearCell) continue;
            const float s0 = (p.u0 - tc[0].x) / du, s1 = (p.u1 - tc[0].x) / du, t0 = (p.v0 - tc[0].y) / dv, t1 = (p.v1 - tc[0].y) / dv;
            const SDL_FPoint pc[4] = {along(c, s0, t0), along(c, s1, t0), along(c, s1, t1), along(c, s0, t1)};
            const SDL_FPoint pt[4] = {along(tc, s0, t0), along(tc, s1, t0), along(tc, s1, t1), along(tc, s0, t1)};
            // An opaque cell may skip blending only if the colour is opaque as well; a faded
            // sprite has to blend there too.
            addPiece(pc, col, pt, p.kind == kSolidCell && col.a == 255);
        }
        return;
    }
    // Goes to the blended list even for a wholly opaque picture; drawSprite switches blending off
    // for that list as a whole.
    addPiece(c, col, tc, false);
}

void SceneDrawer::addPiece(const SDL_FPoint (&c)[4], SDL_Color col, const SDL_FPoint (&tc)[4], bool solid) {
    std::vector<SDL_Vertex>& vertices = solid ? solidVertices_ : vertices_;
    std::vector<int>& indices = solid ? solidIndices_ : indices_;
    // Captures the chosen lists, so the same corner order and index pattern serve the uncut quad
    // and its pieces alike.
    auto emit = [&](const SDL_FPoint (&p)[4], const SDL_FPoint (&t)[4]) {
        int base = static_cast<int>(vertices.size());
        for (int k = 0; k < 4; ++k) vertices.push_back({p[k], col, t[k]});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    // Nothing painted later covers this quad, or it is turned and cannot be cut into upright
    // rectangles.
    if (hidden_ == 0 || !axisAligned(c)) {
        emit(c, tc);
        return;
    }
    const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    rects_.assign(1, SDL_FRect{x0, y0, x1 - x0, y1 - y0});
    // No cover touched it: the original corners are kept, free of any rounding from the box.
    if (!uncovered(rects_, covers_.data(), hidden_)) {
        emit(c, tc);
        return;
    }
    // The quad maps the screen onto its picture by one affine map: the
    // pieces take their texture coordinates from it.
    const float e1x = c[1].x - c[0].x, e1y = c[1].y - c[0].y, e3x = c[3].x - c[0].x, e3y = c[3].y - c[0].y;
    // Decides which screen axis side 0-1 follows. On a quad turned by a quarter it runs up or
    // down, so its share comes from y and the other share from x.
    const bool widthFirst = std::fabs(e1y) <= std::fabs(e1x);
    auto uvAt = [&](float x, float y) {
        const float s = widthFirst ? (x - c[0].x) / e1x : (y - c[0].y) / e1y;
        const float t = widthFirst ? (y - c[0].y) / e3y : (x - c[0].x) / e3x;
        return SDL_FPoint{tc[0].x + s * (tc[1].x - tc[0].x) + t * (tc[3].x - tc[0].x),
                          tc[0].y + s * (tc[1].y - tc[0].y) + t * (tc[3].y - tc[0].y)};
    };
    // The pieces are listed in screen order and may run the other way round than the quad did;
    // their texture coordinates come from their positions, so flips and turns survive.
    for (const SDL_FRect& r : rects_) {
        const SDL_FPoint p[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
        const SDL_FPoint t[4] = {uvAt(p[0].x, p[0].y), uvAt(p[1].x, p[1].y), uvAt(p[2].x, p[2].y), uvAt(p[3].x, p[3].y)};
        emit(p, t);
    }
}

void SceneDrawer::drawSprite(const Camera& cam, SpriteRenderer& sr) {
    const Sprite* sp = sr.sprite.get();
    Vector2 mn{-0.5f, -0.5f}, mx{0.5f, 0.5f};
    if (sp) {
        mn = sp->localMin(sr.flipX, sr.flipY);
        mx = sp->localMax(sr.flipX, sr.flipY);
    }
    Picture* pic = sp && sp->texture && !dynamic_cast<const RenderTexture*>(sp->texture.get()) ? filePicture(*sp->texture) : nullptr;
    CanvasTexture* tex = pic ? pic->texture : sp && sp->texture ? image(*sp->texture) : nullptr;
    // No sprite, a file that did not load or a render texture nobody has drawn yet: the sprite
    // shows as a labelled box of the same size.
    if (!tex) {
        drawBox(cam, sr, mn, mx);
        return;
    }
    SceneObject& o = sr.object();
    const Texture& t = *sp->texture;
    // A repeating picture is laid in tiles of its own size over the area its
    // object's scale stretches it to (a whole number of tiles each way, so
    // no tile is cut), instead of being stretched across all of it.
    int nx = 1, ny = 1;
    if (pic && t.wrapMode == TextureWrapMode::Repeat && t.width > 0 && t.height > 0) {
        const Vector3 scale = o.lossyScale();
        const float perUnit = sp->pixelsPerUnit;
        const float ppu = perUnit > 0 ? perUnit : 100;
        // A tile's size in world units, from the picture's unscaled pixel size and the share of it
        // that the sprite shows. A picture 64 wide at 100 pixels per unit is 0.64 wide; stretched
        // over 2 units it gives 3.125, so 3 tiles.
        const float tileW = static_cast<float>(pic->baseWidth) * (sp->rect.width / static_cast<float>(t.width)) / ppu;
        const float tileH = static_cast<float>(pic->baseHeight) * (sp->rect.height / static_cast<float>(t.height)) / ppu;
        const float extentW = std::fabs((mx.x - mn.x) * scale.x), extentH = std::fabs((mx.y - mn.y) * scale.y);
        if (tileW > 0) nx = std::max(1, static_cast<int>(std::lround(extentW / tileW)));
        if (tileH > 0) ny = std::max(1, static_cast<int>(std::lround(extentH / tileH)));
        constexpr int kMostTiles = 4096;
        // Bounds the work for tiny tiles on huge areas by halving both counts, so that the tiles
        // keep their proportions roughly: 1000 by 10 becomes 500 by 5.
        while (nx * ny > kMostTiles) {
            nx = std::max(1, nx / 2);
            ny = std::max(1, ny / 2);
        }
    }
    // The grid's points on the screen.
    std::vector<SDL_FPoint>& grid = grid_;
    grid.resize(static_cast<std::size_t>((nx + 1) * (ny + 1)));
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            float x = mn.x + (mx.x - mn.x) * static_cast<float>(i) / static_cast<float>(nx);
            float y = mn.y + (mx.y - mn.y) * static_cast<float>(j) / static_cast<float>(ny);
            // One point that cannot be projected drops the whole sprite. addCovers gives up on the
            // corners in the same way.
            if (!project(cam, o.transformPoint({x, y, 0}), grid[static_cast<std::size_t>(j * (nx + 1) + i)])) return;
        }
    auto at = [&](int i, int j) { return grid[static_cast<std::size_t>(j * (nx + 1) + i)]; };
    auto dist = [](SDL_FPoint a, SDL_FPoint b) { return std::hypot(b.x - a.x, b.y - a.y); };
    // One tile's size on the output, spread over the whole texture.
    const float fracW = t.width > 0 && sp->rect.width > 0 ? sp->rect.width / static_cast<float>(t.width) : 1;
    const float fracH = t.height > 0 && sp->rect.height > 0 ? sp->rect.height / static_cast<float>(t.height) : 1;
    // Measured along the bottom and left edges of the grid. sizedImage wants the size of the whole
    // texture: if a tile of 50 pixels shows a quarter of its width, 200 are asked for.
    const float tileOutW = dist(at(0, 0), at(nx, 0)) / static_cast<float>(nx), tileOutH = dist(at(0, 0), at(0, ny)) / static_cast<float>(ny);
    // This may replace the picture by a larger one and destroy the old texture, so tex has to be
    // taken from the result. pic still points to the same cache entry, which now describes the new
    // raster.
    if (pic) tex = sizedImage(t, tileOutW / fracW, tileOutH / fracH);
    if (!tex) return;
    UvRect uv = uvOf(*sp, canvas_, tex);
    if (sr.flipX) std::swap(uv.u0, uv.u1);
    if (sr.flipY) std::swap(uv.vTop, uv.vBottom);
    SDL_Color col = toSdl(tintedColour(sr));
    vertices_.clear();
    indices_.clear();
    solidVertices_.clear();
    solidIndices_.clear();
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const SDL_FPoint c[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            // Tiles outside the canvas are left out one by one. A single quad needs no such test,
            // as its bounds were tested against the view.
            if (nx * ny > 1) {
                float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
                float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
                if (x1 < 0 || y1 < 0 || x0 > static_cast<float>(canvasW_) || y0 > static_cast<float>(canvasH_)) continue;
            }
            // Starts at the bottom left like the corners above, so side 0-1 carries u and side 0-3
            // carries v, as addQuad expects.
            const SDL_FPoint tc[4] = {{uv.u0, uv.vBottom}, {uv.u1, uv.vBottom}, {uv.u1, uv.vTop}, {uv.u0, uv.vTop}};
            addQuad(c, col, tc, pic);
        }
    // Everything may have been trimmed away, hidden by later sprites or outside the canvas.
    if (indices_.empty() && solidIndices_.empty()) return;
    canvas_.setScaleMode(tex, t.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // An opaque picture (or part of one) drawn untinted replaces what is
    // under it: blending would give the same pixels at more cost. The parts
    // lie apart, so their order makes no difference.
    const bool replace = pic && pic->opaque && col.a == 255;
    if (replace || !solidIndices_.empty()) canvas_.setBlendMode(tex, SDL_BLENDMODE_NONE);
    if (!solidIndices_.empty())
        geometry(tex, solidVertices_.data(), static_cast<int>(solidVertices_.size()), solidIndices_.data(), static_cast<int>(solidIndices_.size()));
    // The texture is shared by all sprites that show this picture, so its blend mode has to be
    // back to normal before the translucent parts here and before the method ends. With replace
    // the mode stays off until both lists are drawn.
    if (!replace && !solidIndices_.empty()) canvas_.setBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (!indices_.empty())
        geometry(tex, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(), static_cast<int>(indices_.size()));
    if (replace) canvas_.setBlendMode(tex, SDL_BLENDMODE_BLEND);
}

void SceneDrawer::drawBox(const Camera& cam, SpriteRenderer& sr, Vector2 mn, Vector2 mx) {
    SceneObject& o = sr.object();
    Color base = tintedColour(sr);
    Color fill = isWhite(base) ? colourFor(o.name()) : base;
    // The invented colour comes with alpha 1, so the sprite's own alpha is put back and a fading
    // object fades as a box too.
    fill.a = sr.color.a;
    SDL_Color col = toSdl(fill);
    const Vector2 local[4] = {{mn.x, mn.y}, {mx.x, mn.y}, {mx.x, mx.y}, {mn.x, mx.y}};
    SDL_Vertex v[4];
    SDL_FPoint outline[5];
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (int i = 0; i < 4; ++i) {
        // The corners are projected one by one, so a turned object gives a turned box; the limits
        // collected alongside serve the label alone.
        if (!project(cam, o.transformPoint({local[i].x, local[i].y, 0}), v[i].position)) return;
        v[i].color = col;
        v[i].tex_coord = {0, 0};
        outline[i] = v[i].position;
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    // The fifth point closes the outline.
    outline[4] = outline[0];
    static const int quad[6] = {0, 1, 2, 0, 2, 3};
    geometry(nullptr, v, 4, quad, 6);
    SDL_Color edge = toSdl({fill.r * 0.55f, fill.g * 0.55f, fill.b * 0.55f, fill.a});
    canvas_.setDrawColor(edge.r, edge.g, edge.b, edge.a);
    canvas_.drawLines(outline, 5);
    float w = x1 - x0, h = y1 - y0;
    // Smaller boxes have no room for readable letters.
    if (h < 12 || w < 24) return;
    // The letters follow the height of the box: 30 pixels give size 12. The limits also keep the
    // number of font sizes in the cache small.
    int size = static_cast<int>(std::clamp(h * 0.4f, 10.0f, 20.0f));
    Color ink = luminance(fill) > 0.55f ? Color::black() : Color::white();
    ink.a = fill.a;
    drawLabel(o.name(), size, toSdl(ink), {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f});
}

void SceneDrawer::drawMesh(const Camera& cam, MeshRenderer& mr) {
    SceneObject& o = mr.object();
    auto* filter = o.getComponent<MeshFilter>();
    if (!filter || !filter->mesh) return;
    const Mesh& m = *filter->mesh;
    if (m.vertices.empty() || m.triangles.empty()) return;
    std::shared_ptr<Material> mat = mr.sharedMaterial();
    const MaterialPropertyBlock& block = mr.propertyBlock();
    // The renderer's own colour wins over the material's, and white leaves the picture as it is.
    Color tint = block.hasProperty("_Color") ? block.getColor("_Color") : mat ? mat->color() : Color::white();
    std::shared_ptr<Texture> texture = mainTextureOf(mr);
    CanvasTexture* tex = texture ? image(*texture) : nullptr;
    // Without one texture coordinate per vertex the mesh is drawn in its plain colour; this also
    // makes the reads of m.uv below stay in range.
    if (m.uv.size() != m.vertices.size()) tex = nullptr;
    const bool fromFile = tex && !dynamic_cast<const RenderTexture*>(texture.get());
    // Must come after the test of the texture coordinates: drawWater reads four vertices and four
    // coordinates without checking.
    if (tex && isWaterShader(mat.get()) && m.vertices.size() == 4) {
        drawWater(cam, mr, tex);
        return;
    }
    Vector2 offset = mat ? mat->mainTextureOffset() : Vector2{};
    Vector2 scale = mat ? mat->getTextureScale("_MainTex") : Vector2{1, 1};

    const std::size_t n = m.vertices.size();
    vertices_.resize(n);
    // Remembers which vertices could be projected. Unlike a sprite, a mesh loses only the
    // triangles that use a bad one.
    std::vector<char> ok(n);
    bool coloured = m.colors.size() == n;
    for (std::size_t i = 0; i < n; ++i) {
        SDL_Vertex& v = vertices_[i];
        ok[i] = project(cam, o.transformPoint(m.vertices[i]), v.position);
        v.color = toSdl(coloured ? times(tint, m.colors[i]) : tint);
        // SDL refuses texture coordinates outside 0..1 (it does not repeat textures).
        if (tex) v.tex_coord = {mathf::clamp01(m.uv[i].x * scale.x + offset.x), mathf::clamp01(1 - (m.uv[i].y * scale.y + offset.y))};
        else v.tex_coord = {0, 0};
    }
    indices_.clear();
    // The step and the bound leave out an unfinished triple at the end. Indices outside the vertex
    // list are refused as well.
    for (std::size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        int a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
        auto valid = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < n && ok[static_cast<std::size_t>(i)]; };
        if (valid(a) && valid(b) && valid(c)) indices_.insert(indices_.end(), {a, b, c});
    }
    if (indices_.empty()) return;
    if (fromFile) {
        // The texture's size on the output: the drawn box over the share of the texture it shows.
        float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f, u0 = 1e30f, u1 = -1e30f, w0 = 1e30f, w1 = -1e30f;
        for (int i : indices_) {
            const SDL_Vertex& v = vertices_[static_cast<std::size_t>(i)];
            // Only vertices that are part of a drawn triangle are measured, as the others may have
            // no valid position.
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
            u0 = std::min(u0, v.tex_coord.x), u1 = std::max(u1, v.tex_coord.x);
            w0 = std::min(w0, v.tex_coord.y), w1 = std::max(w1, v.tex_coord.y);
        }
        // A mesh 100 pixels wide that shows half of its texture asks for 200. If the coordinates
        // hardly vary, the quotient would be meaningless, and the picture stays at the size it
        // has.
        if (u1 - u0 > 1e-3f && w1 - w0 > 1e-3f) tex = sizedImage(*texture, (x1 - x0) / (u1 - u0), (y1 - y0) / (w1 - w0));
        if (!tex) return;
    }
    if (tex)
        canvas_.setScaleMode(tex, texture->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    geometry(tex, vertices_.data(), static_cast<int>(n), indices_.data(), static_cast<int>(indices_.size()));
}

// The water shader: below the water line the quad shows the camera's picture
// of what stands above it, upside down through the quad's texture
// coordinates, rippled sideways by two waves that scroll at the water's
// speeds, tinted and as opaque as its transparency says.
void SceneDrawer::drawWater(const Camera& cam, MeshRenderer& mr, CanvasTexture* tex) {
    SceneObject& o = mr.object();
    const Mesh& m = *o.getComponent<MeshFilter>()->mesh;
    // drawMesh has made sure that the mesh, the material and one coordinate per vertex exist.
    const Material& mat = *mr.sharedMaterial();
    auto number = [&](const char* name, float otherwise) { return mat.hasProperty(name) ? mat.getFloat(name) : otherwise; };
    const float height = number("_WaterHeight", 0.5f), distort = number("_ReflDistort", 0.1f);
    const float speed1 = number("_WaterSpeed1", 0.4f), speed2 = number("_WaterSpeed2", 0.2f);
    const float opacity = mathf::clamp01(number("_transparency", 1));
    Color tint = mat.hasProperty("_WaterTint") ? mat.getColor("_WaterTint") : Color::white();
    if (m.colors.size() == 4) tint = times(tint, m.colors[0]);
    // The opacity multiplies whatever alpha the tint and the first vertex colour already gave.
    tint.a *= opacity;
    const SDL_Color col = toSdl(tint);

    // Corners 0-1 along one edge, 3-2 along the other; t runs from edge 0-1 to edge 3-2.
    Vector3 w[4];
    for (int i = 0; i < 4; ++i) w[i] = o.transformPoint(m.vertices[static_cast<std::size_t>(i)]);
    const float v0 = m.uv[0].y, v3 = m.uv[3].y;
    float t0 = 0, t1 = 1;
    if (std::fabs(v3 - v0) > 1e-6f) {
        // Finds the share t at which v reaches the water height and keeps the side where v is
        // larger. With v from 0 to 1 and a height of 0.5, t runs from 0.5 to 1; with v from 1 to 0
        // it runs from 0 to 0.5. If v is the same everywhere, the quad is drawn whole or not at
        // all.
        float th = mathf::clamp01((height - v0) / (v3 - v0));
        if (v3 > v0) t0 = th;
        else t1 = th;
    } else if (v0 < height) {
        return;
    }
    if (t1 - t0 < 1e-4f) return;
    constexpr int kStrips = 24;
    vertices_.clear();
    indices_.clear();
    // Wrapping the clock keeps the float fine enough for smooth movement after a long run. At the
    // default speeds 1000 seconds are 400 and 200 whole waves, so the wrap does not show.
    const float phase = static_cast<float>(std::fmod(clock_, 1000.0));
    for (int k = 0; k <= kStrips; ++k) {
        float t = t0 + (t1 - t0) * static_cast<float>(k) / kStrips;
        // The two sines add up to at most 1.6, so with the default distortion of 0.1 the shift
        // stays within 0.04 of the texture's width. Their phases have opposite signs, so the waves
        // travel against each other.
        float wave = distort * 0.25f *
                     (std::sin(t * 23.0f + phase * speed1 * 6.2831853f) + 0.6f * std::sin(t * 41.0f - phase * speed2 * 6.2831853f));
        Vector3 a = w[0] + (w[3] - w[0]) * t, b = w[1] + (w[2] - w[1]) * t;
        Vector2 ua = m.uv[0] + (m.uv[3] - m.uv[0]) * t, ub = m.uv[1] + (m.uv[2] - m.uv[1]) * t;
        SDL_Vertex va, vb;
        if (!project(cam, a, va.position) || !project(cam, b, vb.position)) return;
        va.color = vb.color = col;
        // SDL takes no texture coordinates outside 0..1: the ripple stops at the edges.
        va.tex_coord = {mathf::clamp01(ua.x + wave), mathf::clamp01(1 - ua.y)};
        vb.tex_coord = {mathf::clamp01(ub.x + wave), mathf::clamp01(1 - ub.y)};
        vertices_.push_back(va);
        vertices_.push_back(vb);
        if (k > 0) {
            // Every step adds one vertex on each side, and from the second step on two triangles
            // join them to the pair before.
            int base = 2 * (k - 1);
            indices_.insert(indices_.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
        }
    }
    canvas_.setScaleMode(tex, SDL_ScaleModeLinear);
    geometry(tex, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

void SceneDrawer::drawLine(const Camera& cam, LineRenderer& lr) {
    std::vector<Vector3> pts = lr.worldPositions();
    const std::size_t n = pts.size();
    if (n < 2) return;
    Vector3 up = cam.object().up();
    struct Point {
        SDL_FPoint at;
        float halfWidth;
        SDL_Color color;
        bool ok;
    };
    std::vector<Point> p(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Width and colour change evenly from point to point, whatever the distances between the
        // points are.
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        float width = mathf::lerp(lr.startWidth, lr.endWidth, t);
        SDL_FPoint edge;
        // The width on the screen is measured by projecting a second point, moved by the width
        // along the camera's up direction, so it shrinks with distance under perspective.
        p[i].ok = project(cam, pts[i], p[i].at) && project(cam, pts[i] + up * width, edge);
        float dx = edge.x - p[i].at.x, dy = edge.y - p[i].at.y;
        // Lines stay at least one pixel wide, so distant ones do not vanish.
        p[i].halfWidth = std::max(0.5f, std::sqrt(dx * dx + dy * dy) * 0.5f);
        p[i].color = toSdl(Color::lerp(lr.startColor, lr.endColor, t));
    }
    vertices_.clear();
    indices_.clear();
    auto segment = [&](const Point& a, const Point& b) {
        if (!a.ok || !b.ok) return;
        float dx = b.at.x - a.at.x, dy = b.at.y - a.at.y;
        float len = std::sqrt(dx * dx + dy * dy);
        // Points that fall together give no direction, and the division below needs a length.
        if (len < 1e-3f) return;
        // The unit normal of the segment. Each segment is a quad of its own, with nothing added at
        // the joints.
        float nx = -dy / len, ny = dx / len;
        int base = static_cast<int>(vertices_.size());
        vertices_.push_back({{a.at.x + nx * a.halfWidth, a.at.y + ny * a.halfWidth}, a.color, {0, 0}});
        vertices_.push_back({{a.at.x - nx * a.halfWidth, a.at.y - ny * a.halfWidth}, a.color, {0, 0}});
        vertices_.push_back({{b.at.x - nx * b.halfWidth, b.at.y - ny * b.halfWidth}, b.color, {0, 0}});
        vertices_.push_back({{b.at.x + nx * b.halfWidth, b.at.y + ny * b.halfWidth}, b.color, {0, 0}});
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    for (std::size_t i = 0; i + 1 < n; ++i) segment(p[i], p[i + 1]);
    // With two points the closing segment would lie on the first one and be drawn twice.
    if (lr.loop && n > 2) segment(p[n - 1], p[0]);
    if (!indices_.empty())
        geometry(nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
}

void SceneDrawer::geometry(CanvasTexture* tex, const SDL_Vertex* v, int n, const int* indices, int count) {
    // Hardware takes the triangles as they are. v must not point into pieces_, which the path
    // below clears before it reads v.
    if (!software_) {
        canvas_.geometry(tex, v, n, indices, count);
        return;
    }
    constexpr float kLargest = 192;  // pixels across; larger textured triangles crash SDL 2.26's software blitter
    pieces_.clear();
    auto mid = [](const SDL_Vertex& a, const SDL_Vertex& b) {
        auto avg = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((static_cast<int>(x) + static_cast<int>(y) + 1) / 2); };
        return SDL_Vertex{{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
                          {avg(a.color.r, b.color.r), avg(a.color.g, b.color.g), avg(a.color.b, b.color.b), avg(a.color.a, b.color.a)},
                          {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
    };
    // Cuts at the middle of the three sides into four triangles of half the size: 600 pixels
    // become 300, then 150, so two rounds and 16 pieces. The depth limit bounds the work for
    // enormous triangles, which are then passed on still too large.
    auto split = [&](auto& self, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth) -> void {
        float x0 = std::min({a.position.x, b.position.x, c.position.x}), x1 = std::max({a.position.x, b.position.x, c.position.x});
        float y0 = std::min({a.position.y, b.position.y, c.position.y}), y1 = std::max({a.position.y, b.position.y, c.position.y});
        if (depth >= 8 || (x1 - x0 <= kLargest && y1 - y0 <= kLargest)) {
            pieces_.insert(pieces_.end(), {a, b, c});
            return;
        }
        SDL_Vertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
        self(self, a, ab, ca, depth + 1);
        self(self, ab, b, bc, depth + 1);
        self(self, ca, bc, c, depth + 1);
        self(self, ab, bc, ca, depth + 1);
    };
    // Without indices the vertices themselves are taken in threes, as drawImage passes them.
    const int triangles = (indices ? count : n) / 3;
    for (int t = 0; t < triangles; ++t) {
        int i0 = indices ? indices[3 * t] : 3 * t, i1 = indices ? indices[3 * t + 1] : 3 * t + 1,
            i2 = indices ? indices[3 * t + 2] : 3 * t + 2;
        // Bad indices cost their triangle and nothing else.
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
        split(split, v[i0], v[i1], v[i2], 0);
    }
    if (!pieces_.empty()) canvas_.geometry(tex, pieces_.data(), static_cast<int>(pieces_.size()), nullptr, 0);
}

void SceneDrawer::fillRects(const SDL_FRect* rects, int count, SDL_Color col) {
    // Uses pieces_ for its corners and so calls the canvas directly: geometry would clear that
    // array while reading from it.
    pieces_.clear();
    indices_.clear();
    for (int i = 0; i < count; ++i) {
        const SDL_FRect& r = rects[i];
        const int base = static_cast<int>(pieces_.size());
        pieces_.insert(pieces_.end(), {{{r.x, r.y}, col, {0, 0}},
                                       {{r.x + r.w, r.y}, col, {0, 0}},
                                       {{r.x + r.w, r.y + r.h}, col, {0, 0}},
                                       {{r.x, r.y + r.h}, col, {0, 0}}});
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!indices_.empty())
        canvas_.geometry(nullptr, pieces_.data(), static_cast<int>(pieces_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
}

void SceneDrawer::copyQuad(CanvasTexture* tex, const SDL_FRect& dst, SDL_Color col) {
    // The colour goes with the corners; the texture's own modulation stays white.
    canvas_.setColorMod(tex, 255, 255, 255);
    canvas_.setAlphaMod(tex, 255);
    const SDL_Vertex v[4] = {{{dst.x, dst.y}, col, {0, 0}},
                             {{dst.x + dst.w, dst.y}, col, {1, 0}},
                             {{dst.x + dst.w, dst.y + dst.h}, col, {1, 1}},
                             {{dst.x, dst.y + dst.h}, col, {0, 1}}};
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    geometry(tex, v, 4, kQuad, 6);
}

CanvasTexture* SceneDrawer::particleDot() {
    if (dot_) return dot_;
    // A soft round dot for systems whose material names no picture.
    constexpr int kSize = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    // dot_ stays null, so the next call tries again; until then the particles are drawn as plain
    // squares.
    if (!s) return nullptr;
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Pixel centres, mapped to -1..1 in both directions.
            float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // Fully opaque up to a distance of 0.6 from the middle, then falling to 0 at the rim;
            // 0.8 gives about one half.
            float a = mathf::clamp01((1 - d) * 2.5f);
            // The pitch is in bytes and is divided by 4 to count pixels, as rows may be padded.
            // The colour is white, so each particle's own colour comes through unchanged.
            px[y * (s->pitch / 4) + x] = static_cast<Uint32>(std::lround(a * 255)) << 24 | 0xffffffu;
        }
    // Thousands of particles draw it, unscaled more often than not.
    dot_ = canvas_.createTexture(s, true);
    SDL_FreeSurface(s);
    if (dot_) canvas_.setBlendMode(dot_, SDL_BLENDMODE_BLEND);
    return dot_;
}

void SceneDrawer::drawParticles(const Camera& cam, ParticleSystem& ps) {
    const std::vector<Particle>& parts = ps.particles();
    if (parts.empty()) return;
    std::shared_ptr<Texture> texture = mainTextureOf(ps);
    CanvasTexture* tex = texture ? image(*texture) : nullptr;
    const bool fromFile = tex && !dynamic_cast<const RenderTexture*>(texture.get());
    if (!tex) tex = particleDot();
    float largestHalf = 0;
    SceneObject& o = ps.object();
    float scale = 1;
    if (ps.simulationSpace == ParticleSpace::Local) {
        Vector3 s = o.lossyScale();
        // Particles are square, so under uneven scaling the larger of the two directions counts.
        scale = std::max(std::fabs(s.x), std::fabs(s.y));
    }
    Color tint = Color::white();
    if (std::shared_ptr<Material> m = ps.sharedMaterial()) tint = m->color();
    const int tilesX = std::max(1, ps.sheetTilesX), tilesY = std::max(1, ps.sheetTilesY);
    // Pixels per world unit across the view, measured once at the system
    // (exact for flat cameras, close enough near it for perspective ones).
    const Vector3 right = cam.object().right();
    SDL_FPoint c0, c1;
    if (!project(cam, o.position(), c0) || !project(cam, o.position() + right, c1)) return;
    const float perUnit = std::sqrt((c1.x - c0.x) * (c1.x - c0.x) + (c1.y - c0.y) * (c1.y - c0.y));

    vertices_.clear();
    indices_.clear();
    vertices_.reserve(parts.size() * 4);
    indices_.reserve(parts.size() * 6);
    // A flat camera maps the simulation space onto the picture by one affine
    // map: worked out from four points, then a few multiplications a particle.
    bool affine = cam.orthographic;
    // a0 is where the origin of the space lands; the other three are how far the picture moves for
    // one unit along each axis.
    SDL_FPoint a0{}, ax{}, ay{}, az{};
    if (affine) {
        const bool local = ps.simulationSpace == ParticleSpace::Local;
        auto place = [&](Vector3 p) { return local ? o.transformPoint(p) : p; };
        // The four points are projected in full; if one fails, the loop goes back to projecting
        // particle by particle. Perspective divides by the distance and has no such map.
        affine = project(cam, place({0, 0, 0}), a0) && project(cam, place({1, 0, 0}), ax) &&
                 project(cam, place({0, 1, 0}), ay) && project(cam, place({0, 0, 1}), az);
        ax = {ax.x - a0.x, ax.y - a0.y};
        ay = {ay.x - a0.x, ay.y - a0.y};
        az = {az.x - a0.x, az.y - a0.y};
    }
    for (const Particle& p : parts) {
        SDL_FPoint c;
        if (affine) {
            const Vector3& q = p.position;
            c = {a0.x + ax.x * q.x + ay.x * q.y + az.x * q.z, a0.y + ax.y * q.x + ay.y * q.y + az.y * q.z};
        } else if (!project(cam, ps.worldPosition(p), c)) {
            continue;
        }
        const float half = ps.sizeOf(p) * scale * perUnit * 0.5f;
        // Written with a negation so that a size that is not a number is refused too. What is
        // under a tenth of a pixel wide is not worth drawing.
        if (!(half > 0.05f)) continue;
        if (c.x + half < 0 || c.y + half < 0 || c.x - half > static_cast<float>(canvasW_) + 1 || c.y - half > static_cast<float>(canvasH_) + 1)
            continue;
        // One texture serves the whole system, so its size has to suit the largest particle on the
        // picture.
        largestHalf = std::max(largestHalf, half);
        SDL_Color col = toSdl(times(ps.colorOf(p), tint));
        float u0 = 0, u1 = 1, t0 = 0, t1 = 1;
        if (tilesX * tilesY > 1) {
            // Frames count along the rows from the top left: on a sheet of 4 by 2, frame 5 is
            // column 1 of row 1, so u runs from 0.25 to 0.5 and v from 0.5 to 1.
            int f = ps.sheetFrameOf(p);
            u0 = static_cast<float>(f % tilesX) / static_cast<float>(tilesX);
            u1 = u0 + 1.0f / static_cast<float>(tilesX);
            t0 = static_cast<float>(f / tilesX) / static_cast<float>(tilesY);
            t1 = t0 + 1.0f / static_cast<float>(tilesY);
        }
        float ax = half, ay = 0, bx = 0, by = half;  // half-axes on the screen (y down)
        if (p.rotation != 0) {
            // The sign turns over because y points down on the screen. The two half-axes stay at
            // right angles and of equal length.
            float r = -p.rotation * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
            ax = half * cs;
            ay = half * sn;
            bx = -half * sn;
            by = half * cs;
        }
        int base = static_cast<int>(vertices_.size());
        vertices_.push_back({{c.x - ax - bx, c.y - ay - by}, col, {u0, t0}});
        vertices_.push_back({{c.x + ax - bx, c.y + ay - by}, col, {u1, t0}});
        vertices_.push_back({{c.x + ax + bx, c.y + ay + by}, col, {u1, t1}});
        vertices_.push_back({{c.x - ax + bx, c.y - ay + by}, col, {u0, t1}});
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (indices_.empty()) return;
    if (fromFile) {
        // The sheet has to hold all its tiles at that size: with a largest half of 16 and 4 tiles
        // across, 128 pixels are asked for.
        tex = sizedImage(*texture, largestHalf * 2 * static_cast<float>(tilesX), largestHalf * 2 * static_cast<float>(tilesY));
        if (!tex) return;
    }
    // Four vertices per particle; the ones skipped above are not counted.
    stats_.particles += static_cast<long long>(vertices_.size() / 4);
    geometry(tex, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

void SceneDrawer::drawUi() {
    // The list's order is the painting order, so a later graphic lies over an earlier one.
    for (Graphic* g : Ui::graphics()) {
        if (auto* im = dynamic_cast<Image*>(g)) drawImage(*im);
        else if (auto* t = dynamic_cast<Text*>(g)) drawText(*t);
    }
}

void SceneDrawer::drawImage(Image& im) {
    Rect r = im.screenRect();
    if (r.width <= 0 || r.height <= 0) return;
    SDL_FPoint tl = toOutput({r.x, r.y + r.height});
    float x0 = tl.x, y0 = tl.y, w = r.width * fit_.scale, h = r.height * fit_.scale;
    std::shared_ptr<Sprite> sp = im.activeSprite();
    CanvasTexture* tex = sp && sp->texture ? image(*sp->texture) : nullptr;
    UvRect uv;
    if (tex) uv = uvOf(*sp, canvas_, tex);
    // Shrinks the longer side and centres the result. A square sprite in an area of 300 by 100
    // becomes 100 wide and moves 100 to the right. The texture coordinates do not change.
    if (sp && im.preserveAspect && sp->rect.width > 0 && sp->rect.height > 0) {
        float aspect = sp->rect.width / sp->rect.height;
        if (w / h > aspect) {
            float nw = h * aspect;
            x0 += (w - nw) * 0.5f;
            w = nw;
        } else {
            float nh = w / aspect;
            y0 += (h - nh) * 0.5f;
            h = nh;
        }
    }
    std::vector<Vector2> tris = fillTriangles(im.type == ImageType::Filled, im.fillMethod, im.fillOrigin, im.fillAmount());
    if (tris.empty()) return;
    // Asks for the picture at the size that the whole texture would have here. This comes after
    // the aspect correction, which may have made the area smaller.
    if (tex && !dynamic_cast<const RenderTexture*>(sp->texture.get()) && uv.u1 - uv.u0 > 1e-4f && uv.vBottom - uv.vTop > 1e-4f)
        tex = sizedImage(*sp->texture, w / std::fabs(uv.u1 - uv.u0), h / std::fabs(uv.vBottom - uv.vTop));
    SDL_Color col = toSdl(im.color);
    std::vector<SDL_Vertex> v;
    v.reserve(tris.size());
    for (Vector2 p : tris) {
        SDL_Vertex vx;
        // The triangles count y from the bottom and the screen from the top. Position and texture
        // coordinate use the same point p, so a partly filled image is cropped and not squeezed.
        vx.position = {x0 + p.x * w, y0 + (1 - p.y) * h};
        vx.color = col;
        vx.tex_coord = {uv.u0 + p.x * (uv.u1 - uv.u0), uv.vBottom + p.y * (uv.vTop - uv.vBottom)};
        v.push_back(vx);
    }
    if (tex)
        canvas_.setScaleMode(tex, sp->texture->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    geometry(tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void SceneDrawer::drawText(Text& t) {
    if (t.text.empty()) return;
    Rect r = t.screenRect();
    if (r.width <= 0 && r.height <= 0) return;
    Canvas* canvas = Ui::canvasOf(t.object());
    float scale = canvas ? canvas->scaleFactor() : 1;
    // The glyphs grow and shrink with the text's own scale under its canvas,
    // as its rectangle does (a counter that pulses on a pickup).
    if (canvas) {
        // The canvas's scale factor is in scale already, so just the part of the object's scale
        // that goes beyond its canvas is added: a text enlarged to 1.2 gets letters 1.2 times as
        // high.
        const float own = std::fabs(t.object().lossyScale().y), base = std::fabs(canvas->object().lossyScale().y);
        if (own > 0 && base > 0) scale *= own / base;
    }
    int px = static_cast<int>(std::lround(static_cast<float>(t.fontSize) * scale * fit_.scale));
    // Keeps the size valid for opening a font and bounds the textures made for huge scales.
    px = std::clamp(px, 1, 400);
    float w = r.width * fit_.scale, h = r.height * fit_.scale;
    // 0 means no wrapping by width; the text then breaks at its own line ends alone.
    int wrap = r.width > 0 ? static_cast<int>(w) : 0;
    int anchor = static_cast<int>(t.alignment);
    if (anchor < 0 || anchor > 8) anchor = 0;
    // The nine alignments run row by row from the top left: 5 is column 2, row 1, so right and
    // middle.
    const int column = anchor % 3, row = anchor / 3;
    const Label* l = label(t.text, px, wrap, column);
    if (!l) return;
    SDL_FPoint tl = toOutput({r.x, r.y + r.height});
    SDL_Color c = toSdl(t.color);
    // Whole pixels keep the glyphs sharp.
    float x = std::round(tl.x + (w - static_cast<float>(l->width)) * 0.5f * static_cast<float>(column));
    float y = std::round(tl.y + (h - static_cast<float>(l->height)) * 0.5f * static_cast<float>(row));
    SDL_FRect dst{x, y, static_cast<float>(l->width), static_cast<float>(l->height)};
    copyQuad(l->texture, dst, c);
}

void SceneDrawer::drawLabel(const std::string& text, int pixelSize, SDL_Color c, SDL_FPoint centre) {
    const Label* l = label(text, pixelSize, 0);
    if (!l) return;
    SDL_FRect dst{centre.x - static_cast<float>(l->width) * 0.5f, centre.y - static_cast<float>(l->height) * 0.5f,
                  static_cast<float>(l->width), static_cast<float>(l->height)};
    copyQuad(l->texture, dst, c);
}

// Gives the texture at the size it has now. Callers use it to learn whether there is a picture at
// all, and ask sizedImage once they know how large it will appear.
CanvasTexture* SceneDrawer::image(const Texture& t) {
    if (auto* rt = dynamic_cast<const RenderTexture*>(&t)) {
        auto it = targets_.find(rt);
        // Only what a camera drew this frame or before: a fresh texture has nothing to show.
        return it != targets_.end() && it->second.drawn && !it->second.owner.expired() ? it->second.texture : nullptr;
    }
    Picture* p = filePicture(t);
    return p ? p->texture : nullptr;
}

namespace {

bool isVectorFile(const std::string& file) {
    if (file.size() < 4) return false;
    // Compared without regard to case, on the last four characters.
    std::string ext = file.substr(file.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}

// Every pixel fully covers what lies under it.
bool fullyOpaque(const SDL_Surface& s) {
    // A surface that cannot be read directly in this format counts as not opaque, which costs
    // speed but not correctness. Alpha is the top byte of each pixel.
    if (s.format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(&s)) return false;
    for (int y = 0; y < s.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch);
        for (int x = 0; x < s.w; ++x)
            if ((row[x] >> 24) != 255u) return false;
    }
    return true;
}

// Where the surface's pixels with any cover lie, in texture coordinates,
// grown by a pixel each way: a filtered sample outside it reads only
// transparent pixels. Empty for a wholly transparent surface.
SDL_FRect visiblePart(const SDL_Surface& s) {
    if (s.format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(&s) || s.w <= 0 || s.h <= 0) return {0, 0, 1, 1};
    // The limits start inverted, so x1 is still -1 when no visible pixel was found.
    int x0 = s.w, x1 = -1, y0 = s.h, y1 = -1;
    for (int y = 0; y < s.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch);
        for (int x = 0; x < s.w; ++x)
            if ((row[x] >> 24) != 0u) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) return {0, 0, 0, 0};
    const float w = static_cast<float>(s.w), h = static_cast<float>(s.h);
    // If the visible columns are 10 to 19 of 100, u runs from 0.09 to 0.21: one pixel more on each
    // side, and one because the end of column 19 is at 20.
    const float u0 = std::max(0.0f, static_cast<float>(x0 - 1) / w), u1 = std::min(1.0f, static_cast<float>(x1 + 2) / w);
    const float v0 = std::max(0.0f, static_cast<float>(y0 - 1) / h), v1 = std::min(1.0f, static_cast<float>(y1 + 2) / h);
    return {u0, v0, u1 - u0, v1 - v0};
}

// The kind of each cell of the surface, judged over the cell and a pixel
// around it: a filtered sample inside a cell reads no pixel further out.
void cellKinds(const SDL_Surface& s, int cell, int& cols, int& rows, std::vector<Uint8>& kinds) {
    // Rounded up, so a part cell at the edge counts: 130 pixels in cells of 64 make 3.
    cols = (s.w + cell - 1) / cell;
    rows = (s.h + cell - 1) / cell;
    kinds.assign(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows), 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int x0 = std::max(0, c * cell - 1), x1 = std::min(s.w, (c + 1) * cell + 1);
            const int y0 = std::max(0, r * cell - 1), y1 = std::min(s.h, (r + 1) * cell + 1);
            bool any = false, all = true;
            // Stops as soon as both a visible and a not quite opaque pixel were seen, for then the
            // cell is mixed whatever follows.
            for (int y = y0; y < y1 && (all || !any); ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch);
                for (int x = x0; x < x1; ++x) {
                    const Uint32 a = row[x] >> 24;
                    any = any || a != 0;
                    all = all && a == 255;
                }
            }
            // cellPatches casts these numbers to CellKind, so they have to match its values.
            kinds[static_cast<std::size_t>(r * cols + c)] = static_cast<Uint8>(!any ? 0 : all ? 2 : 1);
        }
}

// Raster scales go up in steps of a half octave, so a picture zoomed in
// slowly is rasterised only a few times.
float rasterStep(float need) {
    // A need of 3 goes through 1, 1.41, 2 and 2.83 to 4. A need of 1 or less stays at 1.
    float s = 1;
    while (s < need) s *= 1.41421356f;
    return s;
}

}  // namespace

// Loads the file into a new texture and fills p with what describes it. On failure p is untouched,
// so a picture that could not be made larger goes on in its old size.
bool SceneDrawer::rasterise(Picture& p, const std::string& file, float scale) {
    SDL_Surface* loaded = nullptr;
    if (p.vector) {
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (!rw) return false;
        const int w = static_cast<int>(std::lround(static_cast<float>(p.baseWidth) * scale));
        const int h = static_cast<int>(std::lround(static_cast<float>(p.baseHeight) * scale));
        // On the first load the base size is not known yet and the drawing's own size is used; it
        // becomes the base that later scales refer to.
        loaded = p.baseWidth > 0 ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
    } else {
        loaded = IMG_Load(file.c_str());
    }
    if (!loaded) return false;
    CanvasTexture* tex = nullptr;
    // One pixel format for every picture: SDL's software renderer draws
    // triangles from others wrongly, or not at all.
    bool opaque = false;
    SDL_FRect content{0, 0, 1, 1};
    int cols = 0, rows = 0;
    std::vector<Uint8> cells;
    if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)) {
        opaque = fullyOpaque(*argb);
        if (!opaque) content = visiblePart(*argb);
        // Cells pay where a picture spans many of them.
        if (!opaque && !SDL_MUSTLOCK(argb) && argb->w >= 4 * kCell && argb->h >= 4 * kCell) cellKinds(*argb, kCell, cols, rows, cells);
        tex = canvas_.createTexture(argb);
        SDL_FreeSurface(argb);
    }
    const int w = loaded->w, h = loaded->h;
    SDL_FreeSurface(loaded);
    // The old texture is destroyed only once the new one exists. Pointers to the old one taken
    // before this call are invalid afterwards.
    if (!tex) return false;
    canvas_.setBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (p.texture) canvas_.destroyTexture(p.texture);
    p.texture = tex;
    // Opacity, margins and cells were read from this raster, so they are replaced together with
    // the texture; old cells on a new size would cut in the wrong places.
    p.opaque = opaque;
    p.content = content;
    p.cols = cols;
    p.rows = rows;
    p.cells = std::move(cells);
    p.width = w;
    p.height = h;
    if (p.baseWidth <= 0) {
        p.baseWidth = w;
        p.baseHeight = h;
    }
    return true;
}

SceneDrawer::Picture* SceneDrawer::filePicture(const Texture& t) {
    if (t.file.empty()) return nullptr;
    auto it = images_.find(t.file);
    // A file that failed keeps its entry without a texture, so it is neither tried nor reported
    // again in later frames.
    if (it != images_.end()) return it->second.texture ? &it->second : nullptr;
    Picture& p = images_[t.file];
    p.vector = isVectorFile(t.file);
    if (!rasterise(p, (Content::directory() / t.file).string(), 1)) {
        Log::warning("Cannot load the image " + t.file + ": " + IMG_GetError());
        return nullptr;
    }
    return &p;
}

CanvasTexture* SceneDrawer::sizedImage(const Texture& t, float wantW, float wantH) {
    Picture* p = filePicture(t);
    if (!p) return nullptr;
    // Only vector pictures can be made larger without loss. Half a pixel of tolerance keeps
    // rounding from causing a new raster.
    if (p->vector && p->baseWidth > 0 && p->baseHeight > 0 &&
        (wantW > static_cast<float>(p->width) + 0.5f || wantH > static_cast<float>(p->height) + 0.5f)) {
        // The more demanding direction decides for both, so the proportions hold. A base of 100 by
        // 50 wanted at 250 by 100 needs 2.5, which the step raises to 2.83, so 283 pixels wide.
        float need = std::max(wantW / static_cast<float>(p->baseWidth), wantH / static_cast<float>(p->baseHeight));
        const float most = static_cast<float>(largestTexture_) / static_cast<float>(std::max(p->baseWidth, p->baseHeight));
        float scale = std::min(rasterStep(need), most);
        // At the texture limit the scale no longer grows, and without this test the same raster
        // would be made again on every draw. Pictures are not made smaller either.
        if (scale * static_cast<float>(p->baseWidth) > static_cast<float>(p->width) + 0.5f) {
            if (rasterise(*p, (Content::directory() / t.file).string(), scale)) rasterised_ = true;
            else Log::warning("Cannot rasterise the image " + t.file + " larger: " + IMG_GetError());
        }
    }
    // What reaches the output: the canvas drawn into may be scaled up after.
    noteStretch(t, p, wantW * canvasMagnify_, wantH * canvasMagnify_);
    return p->texture;
}

void SceneDrawer::noteStretch(const Texture& t, const Picture* p, float wantW, float wantH) {
    if (!p || p->width <= 0 || p->height <= 0 || stretchIgnored_.count(t.file)) return;
    // Above 1 the picture is drawn larger than its pixels: 100 pixels shown over 150 give 1.5. The
    // largest value of the pass is kept with its file.
    const float stretch = std::max(wantW / static_cast<float>(p->width), wantH / static_cast<float>(p->height));
    if (stretch > stats_.largestStretch) {
        stats_.largestStretch = stretch;
        stats_.stretchedFile = t.file;
    }
}

TTF_Font* SceneDrawer::font(int pixelSize) {
    if (!ttf_ || fontMissing_) return nullptr;
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(kFontFile, pixelSize);
    if (!f) {
        Log::warning(std::string("No text drawing: cannot open the font ") + kFontFile + ": " + TTF_GetError());
        // The same file serves every size, so after one failure no further attempt is made and the
        // warning appears once.
        fontMissing_ = true;
        return nullptr;
    }
    fonts_[pixelSize] = f;
    return f;
}

const SceneDrawer::Label* SceneDrawer::label(const std::string& text, int pixelSize, int wrapWidth, int column) {
    if (text.empty()) return nullptr;
    // The text comes last, so a separator inside it cannot make two different keys look alike. The
    // colour is not part of the key.
    std::string key = std::to_string(pixelSize) + "|" + std::to_string(wrapWidth) + "|" + std::to_string(column) + "|" + text;
    auto it = labels_.find(key);
    if (it != labels_.end()) {
        it->second.used = true;
        return &it->second;
    }
    TTF_Font* f = font(pixelSize);
    if (!f) return nullptr;
    // The alignment is a setting of the font, which labels of one size share, so it is set before
    // each rendering.
    TTF_SetFontWrappedAlign(f, column == 1 ? TTF_WRAPPED_ALIGN_CENTER : column == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT);
    // Rendered in white; copyQuad colours it while drawing, so a text that changes its colour
    // keeps its texture.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!s) return nullptr;
    Label l;
    l.texture = canvas_.createTexture(s);
    l.width = s->w;
    l.height = s->h;
    l.used = true;
    SDL_FreeSurface(s);
    // Failures are not stored, so the next draw tries again.
    if (!l.texture) return nullptr;
    canvas_.setBlendMode(l.texture, SDL_BLENDMODE_BLEND);
    return &(labels_[key] = l);
}
