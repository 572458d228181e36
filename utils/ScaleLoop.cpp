/*
 * Runs a two-phase size pulse: caso carries the phase from frame to frame, and start must have set
 * both lerp goals before update uses them.
 */
#include "utils/ScaleLoop.h"

#include "engine/game.h"
#include "engine/math.h"
#include "engine/scene_object.h"

void ScaleLoop::start() {
    // A lerp only closes in on its goal, so the goal lies 0.1 past the limit: for ingrandimento 1
    // it is 1.1, and the width does cross 1.
    ingrandimentoGrandJobba = ingrandimento + 0.1f;
    rimpiciolimentoPiccoloJobba += 0.1f;
}

void ScaleLoop::update() {
    engine::SceneObject& o = object();
    float k = engine::Time::deltaTime() * speed;
    if (caso == 1) {
        float g = ingrandimentoGrandJobba;
        o.setLocalScale(engine::mathf::lerp(o.localScale(), {g, g, 0}, k));
        if (o.localScale().x < ingrandimento) return;
        // No return here, so the first shrinking step follows in the same frame.
        caso = 2;
    }
    if (caso == 2) {
        float p = rimpiciolimentoPiccoloJobba;
        o.setLocalScale(engine::mathf::lerp(o.localScale(), {p, p, 0}, k));
        if (o.localScale().x <= rimpiciolimento) caso = 1;
    }
}

ENGINE_REGISTER_COMPONENT(ScaleLoop, r) {
    r.field("speed", &ScaleLoop::speed);
    r.field("ingrandimento", &ScaleLoop::ingrandimento);
    r.field("rimpiciolimento", &ScaleLoop::rimpiciolimento);
    r.field("ingrandimentoGrandJobba", &ScaleLoop::ingrandimentoGrandJobba);
    r.field("rimpiciolimentoPiccoloJobba", &ScaleLoop::rimpiciolimentoPiccoloJobba);
    r.field("caso", &ScaleLoop::caso);
}
