#include "engine/visibility.h"

#include <algorithm>
#include <typeinfo>

#include "engine/camera.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/texture.h"

namespace engine {

ENGINE_REGISTER_MODULE(Visibility, 400);

void Visibility::render() { update(); }

void Visibility::track(Renderer* r) {
    if (!exists(r) || !members_.insert(r->lifeToken().get()).second) return;
    Tracked t;
    t.renderer = Ref<Renderer>(r);
    t.sprite = typeid(*r) == typeid(SpriteRenderer);
    tracked_.push_back(std::move(t));
}

std::vector<Renderer*> Visibility::renderers() {
    std::vector<Renderer*> out;
    out.reserve(tracked_.size());
    for (const Tracked& t : tracked_)
        if (Renderer* r = t.renderer.get()) out.push_back(r);
    return out;
}

bool Visibility::View::operator==(const View& o) const {
    return camera.raw() == o.camera.raw() && camera.token() == o.camera.token() &&
           transformVersion == o.transformVersion && orthographic == o.orthographic &&
           orthographicSize == o.orthographicSize && fieldOfView == o.fieldOfView &&
           nearClipPlane == o.nearClipPlane && farClipPlane == o.farClipPlane && aspect == o.aspect;
}

bool Visibility::refreshViews() {
    nextViews_.clear();
    for (Camera* c : Camera::allCameras()) {
        View v;
        v.camera = Ref<Camera>(c);
        v.transformVersion = c->object().transformVersion();
        v.orthographic = c->orthographic;
        v.orthographicSize = c->orthographicSize;
        v.fieldOfView = c->fieldOfView;
        v.nearClipPlane = c->nearClipPlane;
        v.farClipPlane = c->farClipPlane;
        v.aspect = c->aspect();  // follows the viewport, the screen and the target texture
        v.frustum = c->frustum();
        nextViews_.push_back(std::move(v));
    }
    bool changed = nextViews_ != views_;
    std::swap(views_, nextViews_);
    return changed;
}

bool Visibility::refreshBounds(Tracked& t, const Renderer& r) {
    std::uint64_t version = r.object().transformVersion();
    if (t.sprite) {
        // The world box is the local box under the transform: when neither
        // changed, it did not either, and there is nothing to work out.
        const auto& s = static_cast<const SpriteRenderer&>(r);
        Vector2 mn, mx;
        if (s.sprite) {
            mn = s.sprite->localMin(s.flipX, s.flipY);
            mx = s.sprite->localMax(s.flipX, s.flipY);
        }
        if (t.tested && version == t.transformVersion && t.bounds.has_value() == (s.sprite != nullptr) &&
            mn == t.localMin && mx == t.localMax)
            return false;
        t.localMin = mn;
        t.localMax = mx;
        t.transformVersion = version;
        t.bounds = r.worldBounds();
        return true;
    }
    std::optional<Bounds> b = r.worldBounds();
    bool same = t.tested && b.has_value() == t.bounds.has_value() &&
                (!b || (b->center == t.bounds->center && b->extents == t.bounds->extents));
    t.transformVersion = version;
    t.bounds = b;
    return !same;
}

bool Visibility::seen(const std::optional<Bounds>& b) const {
    if (!b) return false;
    for (const View& v : views_)
        if (v.camera.get() && Camera::sees(v.frustum, *b)) return true;
    return false;
}

void Visibility::notify(Renderer& r, bool visible) {
    SceneObject* o = r.gameObject();
    std::vector<Ref<Component>> targets;
    targets.reserve(o->components().size());
    for (const auto& c : o->components()) targets.emplace_back(c.get());
    for (const Ref<Component>& t : targets) {
        Component* c = t.get();
        if (!c || c->gameObject() != o) continue;
        if (visible) game().guarded(c, "onBecameVisible", [c] { c->onBecameVisible(); });
        else game().guarded(c, "onBecameInvisible", [c] { c->onBecameInvisible(); });
    }
}

void Visibility::update() {
    bool camerasChanged = refreshViews();
    // By index, without holding an entry across call-backs: they may destroy
    // renderers (which then test as missing) or make new ones, which join at
    // the end and wait for the next test.
    std::size_t gone = 0;
    const std::size_t count = tracked_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tracked& t = tracked_[i];
        Renderer* r = t.renderer.get();
        if (!r) {
            ++gone;
            continue;
        }
        SceneObject* o = r->gameObject();
        if (!o || !o->activeInHierarchy()) {
            r->visible_ = false;
            t.tested = false;
            continue;
        }
        bool moved = refreshBounds(t, *r);
        if (!moved && !camerasChanged) continue;
        t.tested = true;
        bool now = seen(t.bounds);
        if (now == r->visible_) continue;
        r->visible_ = now;
        notify(*r, now);
    }
    if (gone == 0) return;
    std::erase_if(tracked_, [this](const Tracked& t) {
        if (t.renderer.alive()) return false;
        members_.erase(t.renderer.token().get());
        return true;
    });
}

}  // namespace engine
