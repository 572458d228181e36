#include "engine/visibility.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

namespace engine {

ENGINE_REGISTER_MODULE(Visibility, 400);

void Visibility::render() { update(); }

void Visibility::track(Renderer* r) {
    for (const auto& t : renderers_)
        if (t.raw() == r && t.alive()) return;
    renderers_.emplace_back(r);
}

std::vector<Renderer*> Visibility::renderers() {
    std::vector<Renderer*> out;
    for (const auto& t : renderers_)
        if (Renderer* r = t.get()) out.push_back(r);
    return out;
}

void Visibility::update() {
    std::erase_if(renderers_, [](const Ref<Renderer>& r) { return !r.alive(); });
    std::vector<Camera*> cameras = Camera::allCameras();
    // Call-backs may add or remove renderers; work on a snapshot.
    std::vector<Ref<Renderer>> list = renderers_;
    for (const Ref<Renderer>& ref : list) {
        Renderer* r = ref.get();
        if (!r) continue;
        SceneObject* o = r->gameObject();
        if (!o || !o->activeInHierarchy()) {
            r->visible_ = false;
            continue;
        }
        bool seen = false;
        if (auto b = r->worldBounds()) {
            for (Camera* c : cameras)
                if (exists(c) && c->sees(*b)) {
                    seen = true;
                    break;
                }
        }
        if (seen == r->visible_) continue;
        r->visible_ = seen;
        std::vector<Ref<Component>> targets;
        for (const auto& c : o->components()) targets.emplace_back(c.get());
        for (const Ref<Component>& t : targets) {
            Component* c = t.get();
            if (!c || c->gameObject() != o) continue;
            if (seen) game().guarded(c, "onBecameVisible", [c] { c->onBecameVisible(); });
            else game().guarded(c, "onBecameInvisible", [c] { c->onBecameInvisible(); });
        }
    }
}

}  // namespace engine
