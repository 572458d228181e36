/*
 * Times a particle effect: start records the clock, and update polls it until the duration has
 * passed, then stops the systems.
 */
#include "utils/AnimationHandler.h"

#include "engine/game.h"
#include "engine/particle_system.h"

namespace {
constexpr float kDestroyDelay = 0.175f;
}

void AnimationHandler::start() { start_time = engine::Time::time(); }

void AnimationHandler::update() {
    // Started at 10 with duration 5.5, this passes on the first update at or after 15.5.
    if (INFINITE_LOOP || !GO || engine::Time::time() < duration + start_time) return;
    for (const auto& p : all_particles)
        if (engine::ParticleSystem* ps = p.get()) ps->stop();
    // Cleared so that updates during the destroy delay do not repeat the stop.
    GO = false;
    if (DESTROY_ON_END) engine::SceneObject::destroy(gameObject(), kDestroyDelay);
}

ENGINE_REGISTER_COMPONENT(AnimationHandler, r) {
    r.field("INFINITE_LOOP", &AnimationHandler::INFINITE_LOOP);
    r.field("DESTROY_ON_END", &AnimationHandler::DESTROY_ON_END);
    r.field("duration", &AnimationHandler::duration);
    r.field("all_particles", &AnimationHandler::all_particles);
    r.field("start_time", &AnimationHandler::start_time);
    r.field("GO", &AnimationHandler::GO);
}
