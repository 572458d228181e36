/*
 * Keeps the screen and display settings of the current game and does the cameras' geometry:
 * conversion between world, viewport and screen space, and visibility tests for boxes. Settings
 * and the camera list live in one ScreenModule, which a camera joins in awake; until then
 * allCameras and main do not find it. Pixel sizes come from the target texture or the screen,
 * pixelRect cuts the camera's part out of them, and aspect, the conversions and the frustum build
 * on that. In viewport and screen points z is the distance along the camera's forward axis.
 */
#include "engine/camera.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/texture.h"

namespace engine {

namespace {

// Shared by all games in the process and atomic, so no two cameras get the same number, even when
// made on different threads.
std::uint64_t nextCameraIndex() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// Per-runtime screen settings and the cameras that exist.
class ScreenModule : public Module {
public:
    int width = 0, height = 0;  // 0: no resolution set, the display is the screen
    bool fullScreen = false;
    int displayWidth = Screen::kHeadlessWidth, displayHeight = Screen::kHeadlessHeight;
    // 0 means the rate is not known; frameTime then skips it.
    int displayRate = 0;
    int targetFrameRate = -1;
    int vSyncCount = 0;
    // Entries turn null when their camera is gone and stay until the next track, so readers must
    // test each one.
    std::vector<Ref<Camera>> cameras;

    // Drops dead entries and ignores a camera already listed, so repeated calls do no harm.
    void track(Camera* c) {
        std::erase_if(cameras, [](const Ref<Camera>& r) { return !r; });
        for (const auto& r : cameras)
            if (r.get() == c) return;
        cameras.emplace_back(c);
    }
};
ENGINE_REGISTER_MODULE(ScreenModule, 50);

ScreenModule& screen() { return Game::current().module<ScreenModule>(); }

struct Plane {
    Vector3 n;
    float d;  // inside: dot(n, p) + d >= 0
};

}  // namespace

// ---------------------------------------------------------------- screen

int Screen::width() {
    // The display size stands in until a resolution is set.
    auto& s = screen();
    return s.width > 0 ? s.width : s.displayWidth;
}

int Screen::height() {
    auto& s = screen();
    return s.height > 0 ? s.height : s.displayHeight;
}

void Screen::setResolution(int width, int height, bool fullScreen, int preferredRefreshRate) {
    (void)preferredRefreshRate;
    // A refused size returns before anything is stored, so fullScreen keeps its old value too.
    if (width < 1 || height < 1) {
        Log::error("Screen resolution " + std::to_string(width) + " x " + std::to_string(height) + " refused");
        return;
    }
    auto& s = screen();
    s.width = width;
    s.height = height;
    s.fullScreen = fullScreen;
}

bool Screen::fullScreen() { return screen().fullScreen; }
void Screen::setFullScreen(bool on) { screen().fullScreen = on; }
int Screen::displayWidth() { return screen().displayWidth; }
int Screen::displayHeight() { return screen().displayHeight; }
int Screen::displayRefreshRate() { return screen().displayRate; }

// The size changes only if both parts are positive, which keeps zero out of the divisions in
// displayToScreen. The rate is stored either way: (0, 0, 60) changes just the rate.
void Screen::setDisplay(int width, int height, int refreshRate) {
    auto& s = screen();
    if (width > 0 && height > 0) {
        s.displayWidth = width;
        s.displayHeight = height;
    }
    s.displayRate = std::max(0, refreshRate);
}

// With a 1920 x 1080 display and a 960 x 540 resolution, the point (400, 200) becomes (200, 100).
Vector2 Screen::displayToScreen(Vector2 p) {
    auto& s = screen();
    return {p.x * static_cast<float>(width()) / static_cast<float>(s.displayWidth),
            p.y * static_cast<float>(height()) / static_cast<float>(s.displayHeight)};
}

int Screen::targetFrameRate() { return screen().targetFrameRate; }
void Screen::setTargetFrameRate(int fps) { screen().targetFrameRate = fps; }
int Screen::vSyncCount() { return screen().vSyncCount; }
void Screen::setVSyncCount(int n) { screen().vSyncCount = std::clamp(n, 0, 4); }

// The first usable setting wins. Two vertical syncs at 60 Hz give 2/60 s even if the target is 120
// frames; with an unknown display rate the target decides instead.
float Screen::frameTime() {
    auto& s = screen();
    if (s.vSyncCount > 0 && s.displayRate > 0) return static_cast<float>(s.vSyncCount) / static_cast<float>(s.displayRate);
    if (s.targetFrameRate > 0) return 1.0f / static_cast<float>(s.targetFrameRate);
    if (s.displayRate > 0) return 1.0f / static_cast<float>(s.displayRate);
    return Game::kFixedDeltaTime;
}

// ---------------------------------------------------------------- camera

Camera::Camera() : creation_(nextCameraIndex()) {}

// A copy gets its own creation number, so it sorts after the original in allCameras and main
// prefers the original.
Camera::Camera(const Camera& o) : Component(o), creation_(nextCameraIndex()) { copyFrom(o); }

// Joins the game that owns the object, whereas the lists are read from the current game.
void Camera::awake() { gameObject()->game().module<ScreenModule>().track(this); }

// Settings are copied by hand, so a new one needs a line here. creation_ is left out on purpose of
// the ordering, as it must stay unique.
void Camera::copyFrom(const Camera& o) {
    orthographic = o.orthographic;
    orthographicSize = o.orthographicSize;
    fieldOfView = o.fieldOfView;
    nearClipPlane = o.nearClipPlane;
    farClipPlane = o.farClipPlane;
    rect = o.rect;
    depth = o.depth;
    backgroundColor = o.backgroundColor;
    targetTexture = o.targetTexture;
    aspectOverride_ = o.aspectOverride_;
}

Rect Camera::pixelRect() const {
    float w, h;
    if (targetTexture) {
        w = static_cast<float>(targetTexture->width);
        h = static_cast<float>(targetTexture->height);
    } else {
        w = static_cast<float>(Screen::width());
        h = static_cast<float>(Screen::height());
    }
    // Clamps the edges, not the size: x = -0.25 with width 0.5 leaves 0 to 0.25, which is 200
    // pixels of an 800 pixel target. A negative width ends up as 0.
    float x0 = mathf::clamp01(rect.x), x1 = mathf::clamp01(rect.x + rect.width);
    float y0 = mathf::clamp01(rect.y), y1 = mathf::clamp01(rect.y + rect.height);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    Rect r = pixelRect();
    // An empty view gives 1 instead of dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// Uses position and rotation but not scale, so scaling the camera's object does not change the
// view.
Vector3 Camera::toCameraSpace(Vector3 world) const {
    SceneObject& o = object();
    return Quaternion::inverse(o.rotation()) * (world - o.position());
}

Vector3 Camera::fromCameraSpace(Vector3 local) const {
    SceneObject& o = object();
    return o.position() + o.rotation() * local;
}

namespace {
// Half the view height at distance z; never exactly 0, so points on the
// camera plane map far out instead of dividing by zero.
float halfHeightAt(const Camera& c, float z) {
    // orthographicSize is already half the height, and distance plays no part.
    if (c.orthographic) return c.orthographicSize;
    // A field of view of 90 degrees at z = 10 gives 10. Behind the camera z is negative and so is
    // the result, which mirrors such points; callers have to look at z to tell.
    float h = z * std::tan(c.fieldOfView * 0.5f * kDeg2Rad);
    if (std::fabs(h) < 1e-7f) h = h < 0 ? -1e-7f : 1e-7f;
    return h;
}
}  // namespace

// With a half height of 10 and an aspect of 1, a point 5 to the right lands at 0.5 + 5 / 20 =
// 0.75. Depth is passed on in z because viewportToWorldPoint needs it to get back.
Vector3 Camera::worldToViewportPoint(Vector3 world) const {
    Vector3 c = toCameraSpace(world);
    float hh = halfHeightAt(*this, c.z);
    float hw = hh * aspect();
    return {0.5f + c.x / (2 * hw), 0.5f + c.y / (2 * hh), c.z};
}

Vector3 Camera::viewportToWorldPoint(Vector3 v) const {
    float hh = halfHeightAt(*this, v.z);
    float hw = hh * aspect();
    return fromCameraSpace({(v.x - 0.5f) * 2 * hw, (v.y - 0.5f) * 2 * hh, v.z});
}

Vector3 Camera::viewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::screenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    // An empty view yields 0 for that axis.
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }
Vector3 Camera::screenToWorldPoint(Vector3 s) const { return viewportToWorldPoint(screenToViewportPoint(s)); }

// Builds the frustum on each call; to test many boxes, call frustum() once and use the other
// overload.
bool Camera::sees(const Bounds& b) const { return sees(frustum(), b); }

// Planes are in camera space with normals pointing inward: a point p is inside when dot(normal, p)
// + offset >= 0.
Camera::Frustum Camera::frustum() const {
    Frustum f;
    float a = aspect();
    if (orthographic) {
        float h = orthographicSize, w = h * a;
        f.normal[0] = {1, 0, 0}, f.offset[0] = w;
        f.normal[1] = {-1, 0, 0}, f.offset[1] = w;
        f.normal[2] = {0, 1, 0}, f.offset[2] = h;
        f.normal[3] = {0, -1, 0}, f.offset[3] = h;
    } else {
        float ty = std::tan(fieldOfView * 0.5f * kDeg2Rad), tx = ty * a;
        // Reads as x + tx * z >= 0, so the left edge moves out with distance. These normals are
        // not of unit length, which is fine since only the sign of the sum matters, apart from the
        // small tolerance in sees.
        f.normal[0] = {1, 0, tx};
        f.normal[1] = {-1, 0, tx};
        f.normal[2] = {0, 1, ty};
        f.normal[3] = {0, -1, ty};
    }
    f.normal[4] = {0, 0, 1}, f.offset[4] = -nearClipPlane;
    f.normal[5] = {0, 0, -1}, f.offset[5] = farClipPlane;
    SceneObject& o = object();
    Quaternion q = o.rotation();
    f.inverseRotation = Quaternion::inverse(q);
    f.position = o.position();
    // A rotation with no x, y and z part turns nothing, so sees can skip four rotations per box.
    f.unrotated = q.x == 0 && q.y == 0 && q.z == 0;
    return f;
}

bool Camera::sees(const Frustum& f, const Bounds& b) {
    // The box's corners in camera space: its centre and its three half-edges
    // turned once, the corners their sums.
    Vector3 c = b.center - f.position;
    // Half-edges are directions, so they are turned but never shifted by the camera position.
    Vector3 ex{b.extents.x, 0, 0}, ey{0, b.extents.y, 0}, ez{0, 0, b.extents.z};
    if (!f.unrotated) {
        c = f.inverseRotation * c;
        ex = f.inverseRotation * ex;
        ey = f.inverseRotation * ey;
        ez = f.inverseRotation * ez;
    }
    // Outside when every corner lies outside one plane; may keep a box that
    // only grazes a corner of the view, which is harmless for visibility.
    for (int i = 0; i < 6; ++i) {
        const Vector3& n = f.normal[i];
        // The corner furthest along the plane's normal.
        float reach = std::fabs(Vector3::dot(n, ex)) + std::fabs(Vector3::dot(n, ey)) + std::fabs(Vector3::dot(n, ez));
        // With the near plane at 0.3, an unrotated box centred at z = -0.3 with half size 0.5
        // gives -0.3 + 0.5 - 0.3 = -0.1 and is dropped. The tolerance keeps boxes that just touch
        // a plane.
        if (Vector3::dot(n, c) + reach + f.offset[i] < -1e-5f) return false;
    }
    return true;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (const auto& r : screen().cameras)
        if (Camera* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
    // The list is in the order of awake, which can differ from the order of creation.
    std::sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->creation_ < b->creation_; });
    return out;
}

// Must use the same filter as allCameras so that count and list agree.
int Camera::allCamerasCount() {
    int n = 0;
    for (const auto& r : screen().cameras)
        if (Camera* c = r.get(); c && c->isActiveAndEnabled()) ++n;
    return n;
}

// Asked several times a frame: the earliest made of the tagged cameras, found
// without building the sorted list.
Camera* Camera::main() {
    Camera* best = nullptr;
    for (const auto& r : screen().cameras) {
        Camera* c = r.get();
        // The cheap comparison of creation numbers comes before the active and tag checks, so
        // later cameras are passed over early. With no match the result is null.
        if (!c || (best && c->creation_ >= best->creation_) || !c->isActiveAndEnabled() || !c->compareTag("MainCamera"))
            continue;
        best = c;
    }
    return best;
}

// rect, targetTexture and the aspect override are not registered here, though copyFrom does carry
// them to a copy.
ENGINE_REGISTER_COMPONENT(Camera, r) {
    r.field("orthographic", &Camera::orthographic);
    r.field("orthographicSize", &Camera::orthographicSize);
    r.field("fieldOfView", &Camera::fieldOfView);
    r.field("nearClipPlane", &Camera::nearClipPlane);
    r.field("farClipPlane", &Camera::farClipPlane);
    r.field("depth", &Camera::depth);
    r.field("backgroundColor", &Camera::backgroundColor);
}

ENGINE_REGISTER_COMPONENT(ImageEffect, r) {
    r.field("effect", &ImageEffect::effect);
    r.field("amount", &ImageEffect::amount);
}

}  // namespace engine
