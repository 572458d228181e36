/*
 * Derives the texture offset from total game time, not step by step: speed 0.5 gives 1 after 2
 * seconds.
 */
#include "world/Waterfall.h"

#include "engine/game.h"
#include "engine/material.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

void Waterfall::update() {
    auto* r = getComponent<engine::Renderer>();
    if (!r) return;
    if (auto m = r->material()) m->setMainTextureOffset({0, engine::Time::time() * speed});
}

ENGINE_REGISTER_COMPONENT(Waterfall, r) { r.field("speed", &Waterfall::speed); }
