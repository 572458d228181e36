/*
 * Animates an object's scale in two timed phases driven by the frame time. ScaleStartScale sets
 * the countdown and enters phase 1, and repeated ScaleUpdate calls carry the pulse through phase 2
 * to idle. Starting again midway restarts the growth from the current scale.
 */
#include "destruction/CoinsScale.h"

#include "engine/game.h"
#include "engine/scene_object.h"

namespace {

// Clamping t keeps a long frame from overshooting: from 1 toward 3, a t of 0.25 gives 1.5 and a t
// of 1.6 gives 3. z heads for 1 whatever the target.
engine::Vector3 lerpScale(engine::Vector3 from, float to, float t) {
    if (t > 1) t = 1;
    if (t < 0) t = 0;
    return {from.x + (to - from.x) * t, from.y + (to - from.y) * t, from.z + (1 - from.z) * t};
}

constexpr float kShrinkRate = 16.25f;

}  // namespace

CoinsScale::CoinsScale(engine::SceneObject* oggetto) : scalaGame(oggetto) {}

void CoinsScale::onStart() {
    if (scalaGame) scalaGame->setLocalScale({scale_MIN, scale_MIN, 1});
    tempoDiRimpiciolimento = phaseLength();
}

void CoinsScale::ScaleStartScale() {
    tempoDiRimpiciolimento = phaseLength();
    caso = 1;
}

void CoinsScale::ScaleUpdate() {
    // Idle is where a pulse spends its life: every coin steps three of them each frame.
    if (caso != 1 && caso != 2) return;
    const float dt = engine::Time::deltaTime();
    if (caso == 1 && scalaGame) {
        scalaGame->setLocalScale(lerpScale(scalaGame->localScale(), scale_MAX, dt * speedSlow));
        tempoDiRimpiciolimento -= dt;
        if (tempoDiRimpiciolimento < 0) {
            caso = 2;
            tempoDiRimpiciolimento = costanteRimpiciolimento;
        }
    }
    // Not an else: a pulse that has just finished growing takes its first shrinking step in the
    // same frame.
    if (caso == 2) {
        if (scalaGame) scalaGame->setLocalScale(lerpScale(scalaGame->localScale(), scale_MIN, dt * kShrinkRate));
        tempoDiRimpiciolimento -= dt;
        if (tempoDiRimpiciolimento < 0) {
            caso = 3;
            tempoDiRimpiciolimento = costanteRimpiciolimento;
        }
    }
}
