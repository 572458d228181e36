/*
 * Shrinks the object at start, then enlarges it frame by frame until caso turns from 1 to 2, after
 * which update does nothing.
 */
#include "utils/scale_one_shot.h"

#include "engine/game.h"
#include "engine/math.h"
#include "engine/scene_object.h"

void scale_one_shot::start() {
    engine::SceneObject& o = object();
    // The factor reaches 1, a full collapse to zero, at a frame time of 0.001 s.
    o.setLocalScale(engine::mathf::lerp(o.localScale(), engine::Vector3::zero(), engine::Time::deltaTime() * 1000));
    // Aiming 0.1 past the limit lets the easing cross it: for ingrandimento 1 the goal is 1.1.
    ingrandimentoGrandJobba = ingrandimento + 0.1f;
}

void scale_one_shot::update() {
    if (caso != 1) return;
    engine::SceneObject& o = object();
    float g = ingrandimentoGrandJobba;
    o.setLocalScale(engine::mathf::lerp(o.localScale(), {g, g, 0}, engine::Time::deltaTime() * speed));
    if (o.localScale().x >= ingrandimento) caso = 2;
}

ENGINE_REGISTER_COMPONENT(scale_one_shot, r) {
    r.field("speed", &scale_one_shot::speed);
    r.field("ingrandimento", &scale_one_shot::ingrandimento);
    r.field("rimpiciolimento", &scale_one_shot::rimpiciolimento);
    r.field("ingrandimentoGrandJobba", &scale_one_shot::ingrandimentoGrandJobba);
    r.field("rimpiciolimentoPiccoloJobba", &scale_one_shot::rimpiciolimentoPiccoloJobba);
    r.field("caso", &scale_one_shot::caso);
}
