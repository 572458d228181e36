/*
 * Records the world height at start, over any configured fixedY, and writes it back each fixed
 * step; x and z stay free.
 */
#include "utils/FIXEDY.h"

#include "engine/scene_object.h"

void FIXEDY::start() { fixedY = object().position().y; }

void FIXEDY::fixedUpdate() {
    engine::SceneObject& self = object();
    const engine::Vector3 p = self.position();
    self.setPosition({p.x, fixedY, p.z});
}

ENGINE_REGISTER_COMPONENT(FIXEDY, r) { r.field("fixedY", &FIXEDY::fixedY); }
