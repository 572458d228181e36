/*
 * Pulses one scale axis between two limits while the other eases toward a fixed stop value and z
 * toward 0; X_incrase is read afresh each frame to pick the axis, and caso remembers the phase.
 */
#include "utils/ScaleLoopXY.h"

#include "engine/game.h"
#include "engine/math.h"
#include "engine/scene_object.h"

void ScaleLoopXY::start() {
    ingrandimentoGrandJobba = ingrandimento + 0.1f;
    rimpiciolimentoPiccoloJobba += 0.1f;
}

void ScaleLoopXY::update() {
    engine::SceneObject& o = object();
    float k = engine::Time::deltaTime() * speed;
    // With X_incrase set and yStop 2, a goal of 1.1 becomes (1.1, 2, 0); with it cleared and xStop
    // 2, it becomes (2, 1.1, 0).
    auto target = [&](float v) { return X_incrase ? engine::Vector3(v, yStop, 0) : engine::Vector3(xStop, v, 0); };
    // Only the pulsing axis is measured, so the stop axis never ends a phase.
    auto size = [&] { return X_incrase ? o.localScale().x : o.localScale().y; };
    if (caso == 1) {
        o.setLocalScale(engine::mathf::lerp(o.localScale(), target(ingrandimentoGrandJobba), k));
        if (size() < ingrandimento) return;
        caso = 2;
    }
    if (caso == 2) {
        o.setLocalScale(engine::mathf::lerp(o.localScale(), target(rimpiciolimentoPiccoloJobba), k));
        if (size() <= rimpiciolimento) caso = 1;
    }
}

ENGINE_REGISTER_COMPONENT(ScaleLoopXY, r) {
    r.field("speed", &ScaleLoopXY::speed);
    r.field("ingrandimento", &ScaleLoopXY::ingrandimento);
    r.field("rimpiciolimento", &ScaleLoopXY::rimpiciolimento);
    r.field("ingrandimentoGrandJobba", &ScaleLoopXY::ingrandimentoGrandJobba);
    r.field("rimpiciolimentoPiccoloJobba", &ScaleLoopXY::rimpiciolimentoPiccoloJobba);
    r.field("caso", &ScaleLoopXY::caso);
    r.field("X_incrase", &ScaleLoopXY::X_incrase);
    r.field("xStop", &ScaleLoopXY::xStop);
    r.field("yStop", &ScaleLoopXY::yStop);
}
