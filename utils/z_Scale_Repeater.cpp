/*
 * Steps a scale animation on scalaGame as a small state machine driven by caso, with
 * tempoDiRimpiciolimento counting down the current phase. Each frame update() runs ScaleUpdate,
 * which moves the scale part of the way to the phase's target. The registration at the end exposes
 * the fields and methods to content by name.
 */
#include "utils/z_Scale_Repeater.h"

#include "engine/game.h"
#include "engine/math.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

engine::Vector3 z_Scale_Repeater::targetScale(float v) const {
    return resizeRettangolare ? engine::Vector3(1, v, 1) : engine::Vector3(v, v, 1);
}

void z_Scale_Repeater::update() { ScaleUpdate(); }

// Flattens the target to zero width and height but leaves caso alone, so this does not start a
// phase.
void z_Scale_Repeater::onStart() {
    if (engine::SceneObject* o = scalaGame.get()) o->setLocalScale({0, 0, 1});
    tempoDiRimpiciolimento = growLength();
}

// Also restarts a run in progress; the scale is not reset, so the growth continues from the
// current size.
void z_Scale_Repeater::ScaleStartScale() {
    tempoDiRimpiciolimento = growLength();
    caso = 1;
}

void z_Scale_Repeater::spriteRederTrue() {
    engine::SceneObject* o = scalaGame.get();
    if (!o) return;
    if (auto* r = o->getComponent<engine::SpriteRenderer>(); r && !r->enabled()) r->setEnabled(true);
}

void z_Scale_Repeater::spriteRenderFalse() {
    engine::SceneObject* o = scalaGame.get();
    if (!o) return;
    if (auto* r = o->getComponent<engine::SpriteRenderer>(); r && r->enabled()) r->setEnabled(false);
}

void z_Scale_Repeater::ScaleUpdate() {
    // Idle states leave before scalaGame is dereferenced, so it must be set before caso becomes 1
    // or 2.
    if (caso != 1 && caso != 2) return;
    float dt = engine::Time::deltaTime();
    engine::SceneObject& o = *scalaGame;
    if (caso == 1) {
        o.setLocalScale(engine::mathf::lerp(o.localScale(), targetScale(scale_MAX), dt * speedSlow));
        tempoDiRimpiciolimento -= dt;
        if (tempoDiRimpiciolimento >= 0) return;
        // The frame that ends the grow also takes the first shrink step. With phases of 0.15 and
        // frames of 0.1, the second frame reaches -0.05, resets to 0.15 and ends at 0.05.
        caso = 2;
        tempoDiRimpiciolimento = costanteRimpiciolimento;
    }
    // Unlike the one-shot pop, the shrink runs at the grow rate and leaves the size as it is.
    o.setLocalScale(engine::mathf::lerp(o.localScale(), targetScale(scale_MIN), dt * speedSlow));
    tempoDiRimpiciolimento -= dt;
    if (tempoDiRimpiciolimento < 0) {
        // A looped grow therefore lasts costanteRimpiciolimento, whatever dealy says.
        tempoDiRimpiciolimento = costanteRimpiciolimento;
        caso = isLoop ? 1 : 3;
    }
}

ENGINE_REGISTER_COMPONENT(z_Scale_Repeater, r) {
    r.field("caso", &z_Scale_Repeater::caso);
    r.field("tempoDiRimpiciolimento", &z_Scale_Repeater::tempoDiRimpiciolimento);
    r.field("costanteRimpiciolimento", &z_Scale_Repeater::costanteRimpiciolimento);
    r.field("costanteRimpiciolimentoFase2", &z_Scale_Repeater::costanteRimpiciolimentoFase2);
    r.field("scalaGame", &z_Scale_Repeater::scalaGame);
    r.field("scale_MAX", &z_Scale_Repeater::scale_MAX);
    r.field("scale_MIN", &z_Scale_Repeater::scale_MIN);
    r.field("speedSlow", &z_Scale_Repeater::speedSlow);
    r.field("dealy", &z_Scale_Repeater::dealy);
    r.field("isLoop", &z_Scale_Repeater::isLoop);
    r.field("resizeRettangolare", &z_Scale_Repeater::resizeRettangolare);
    r.method("onStart", &z_Scale_Repeater::onStart);
    r.method("ScaleStartScale", &z_Scale_Repeater::ScaleStartScale);
    r.method("spriteRederTrue", &z_Scale_Repeater::spriteRederTrue);
    r.method("spriteRenderFalse", &z_Scale_Repeater::spriteRenderFalse);
    r.method("ScaleUpdate", &z_Scale_Repeater::ScaleUpdate);
}
