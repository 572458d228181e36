/*
 * Plays the first death sub-emitter of its own particle system on leaving a tagged trigger; the
 * emptiness test must precede front().
 */
#include "world/bolleCollider.h"

#include "engine/particle_system.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"

void bolleCollider::onTriggerExit(engine::Collider& other) {
    if (!other.compareTag("water_enter")) return;
    auto* ps = getComponent<engine::ParticleSystem>();
    if (!ps || ps->deathSubEmitters.empty()) return;
    if (engine::ParticleSystem* burst = ps->deathSubEmitters.front().get()) burst->play();
}

ENGINE_REGISTER_COMPONENT(bolleCollider, r) { (void)r; }
