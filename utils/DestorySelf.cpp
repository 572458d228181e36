/*
 * Subtracts the frame time at every update, so dtime goes below zero until a tested frame comes.
 */
#include "utils/DestorySelf.h"

#include "engine/game.h"

void DestorySelf::update() {
    dtime -= engine::Time::deltaTime();
    if (engine::Time::frameCount() % 10 == 0 && dtime < 0) engine::SceneObject::destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(DestorySelf, r) { r.field("dtime", &DestorySelf::dtime); }
