#include "destruction/particleHit.h"

#include "engine/particle_system.h"
#include "engine/scene_object.h"

namespace {

// Whether o, and every parent up to top, is switched on by itself.
bool switchedOnUpTo(const engine::SceneObject* o, const engine::SceneObject* top) {
    for (; o; o = o->parent()) {
        if (!o->activeSelf()) return false;
        if (o == top) return true;
    }
    return false;
}

}  // namespace

void particleHit::awake() {
    // While an object is being switched on, its children are switched on only
    // after its own call-backs, so the ordinary look-up would miss them here.
    for (engine::ParticleSystem* p : object().getComponentsInChildren<engine::ParticleSystem>(true))
        if (switchedOnUpTo(p->gameObject(), gameObject())) {
            particle = p;
            return;
        }
}

void particleHit::particleStarExplosion() {
    if (engine::ParticleSystem* p = particle.get()) p->play();
}

ENGINE_REGISTER_COMPONENT(particleHit, r) {
    r.field("particle", &particleHit::particle);
    r.method("particleStarExplosion", &particleHit::particleStarExplosion);
}
