/*
 * Records the world depth at start, over any configured fixedZ, and writes it back each fixed
 * step; x and y stay free.
 */
#include "utils/FIXEDZ.h"

#include "engine/scene_object.h"

void FIXEDZ::start() { fixedZ = object().position().z; }

void FIXEDZ::fixedUpdate() {
    engine::SceneObject& self = object();
    const engine::Vector3 p = self.position();
    self.setPosition({p.x, p.y, fixedZ});
}

ENGINE_REGISTER_COMPONENT(FIXEDZ, r) { r.field("fixedZ", &FIXEDZ::fixedZ); }
