#include "utils/MeshFade.h"

#include "engine/game.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

void MeshFade::update() {
    // The content must give the target a renderer with a material; without one this step fails.
    engine::Renderer* r = shark->getComponent<engine::Renderer>();
    if (!r) throw engine::MissingReferenceError("'" + shark->name() + "' has no renderer");
    std::shared_ptr<engine::Material> m = r->material();
    if (!m) throw engine::MissingReferenceError("the renderer of '" + shark->name() + "' has no material");
    engine::Color c = m->color();
    c.a = engine::mathf::pingPong(engine::Time::time(), duration) / duration;
    m->setColor(c);
}

ENGINE_REGISTER_COMPONENT(MeshFade, r) {
    r.field("shark", &MeshFade::shark);
    r.field("duration", &MeshFade::duration);
}
