/*
 * Plays a short grow-then-shrink effect on scalaGame as a small state machine held in caso.
 * ScaleStartScale loads the countdown and enters the grow phase; repeated ScaleUpdate calls then
 * move the scale, run the countdown down and pass on to shrinking and finally to idle. The sprite
 * is shown while growing and hidden at the end.
 */
#include "utils/FunctionJumpOneShot.h"

#include "engine/game.h"
#include "engine/math.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

namespace {
// The shrink rate is fixed, whatever the grow rate.
constexpr float kShrinkRate = 16.25f;
}  // namespace

FunctionJumpOneShot::FunctionJumpOneShot(engine::Ref<engine::SceneObject> target) : scalaGame(std::move(target)) {}

void FunctionJumpOneShot::onStart() {
    if (engine::SceneObject* o = scalaGame.get()) o->setLocalScale({0, 0, 1});
    // caso is not touched here, so an idle effect stays idle until ScaleStartScale.
    tempoDiRimpiciolimento = growLength();
    spriteRenderFalse();
}

void FunctionJumpOneShot::ScaleStartScale() {
    tempoDiRimpiciolimento = growLength();
    caso = 1;
}

// The countdown is not reloaded, so a shrink forced during the grow phase lasts only as long as
// the time that was left.
void FunctionJumpOneShot::ChangeCaso() { caso = 2; }

void FunctionJumpOneShot::spriteRederTrue() {
    engine::SceneObject* o = scalaGame.get();
    if (!o) return;
    if (auto* r = o->getComponent<engine::SpriteRenderer>(); r && !r->enabled()) r->setEnabled(true);
}

void FunctionJumpOneShot::spriteRenderFalse() {
    engine::SceneObject* o = scalaGame.get();
    if (!o) return;
    if (auto* r = o->getComponent<engine::SpriteRenderer>(); r && r->enabled()) r->setEnabled(false);
}

void FunctionJumpOneShot::ScaleUpdate() {
    float dt = engine::Time::deltaTime();
    if (caso == 1) {
        engine::SceneObject* o = scalaGame.get();
        // Without a target the countdown does not run either, so the grow phase waits.
        if (!o) return;
        spriteRederTrue();
        o->setLocalScale(engine::mathf::lerp(o->localScale(), {scale_MAX, scale_MAX, 1}, dt * speedSlow));
        tempoDiRimpiciolimento -= dt;
        // With the defaults, growing lasts just over 0.15 seconds before the countdown drops below
        // 0.
        if (tempoDiRimpiciolimento >= 0) return;
        caso = 2;
        tempoDiRimpiciolimento = costanteRimpiciolimento;
        // The step that ends the grow phase is also the first shrink step.
    }
    if (caso == 2) {
        engine::SceneObject& o = *scalaGame;
        // Each step covers a fraction of the remaining distance: with dt 0.02 the factor is 0.325,
        // so scale 4 moves to 3.61 on the way to 2.8.
        o.setLocalScale(engine::mathf::lerp(o.localScale(), {scale_MIN, scale_MIN, 1}, dt * kShrinkRate));
        tempoDiRimpiciolimento -= dt;
        if (tempoDiRimpiciolimento < 0) {
            spriteRenderFalse();
            tempoDiRimpiciolimento = costanteRimpiciolimento;
            o.setLocalScale({0, 0, 1});
            // Idle state: later ScaleUpdate calls do nothing until a new start.
            caso = 3;
        }
    }
}

ENGINE_REGISTER_COMPONENT(FunctionJumpOneShot, r) {
    r.field("caso", &FunctionJumpOneShot::caso);
    r.field("tempoDiRimpiciolimento", &FunctionJumpOneShot::tempoDiRimpiciolimento);
    r.field("costanteRimpiciolimento", &FunctionJumpOneShot::costanteRimpiciolimento);
    r.field("costanteRimpiciolimentoFase2", &FunctionJumpOneShot::costanteRimpiciolimentoFase2);
    r.field("scalaGame", &FunctionJumpOneShot::scalaGame);
    r.field("scale_MAX", &FunctionJumpOneShot::scale_MAX);
    r.field("scale_MIN", &FunctionJumpOneShot::scale_MIN);
    r.field("speedSlow", &FunctionJumpOneShot::speedSlow);
    r.field("dealy", &FunctionJumpOneShot::dealy);
    r.method("onStart", &FunctionJumpOneShot::onStart);
    r.method("ScaleStartScale", &FunctionJumpOneShot::ScaleStartScale);
    r.method("ChangeCaso", &FunctionJumpOneShot::ChangeCaso);
    r.method("spriteRederTrue", &FunctionJumpOneShot::spriteRederTrue);
    r.method("spriteRenderFalse", &FunctionJumpOneShot::spriteRenderFalse);
    r.method("ScaleUpdate", &FunctionJumpOneShot::ScaleUpdate);
}
