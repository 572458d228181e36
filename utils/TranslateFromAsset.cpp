/*
 * Fixes a lifetime and a flight direction at start, then advances the object along that direction
 * on every fixed step.
 */
#include "utils/TranslateFromAsset.h"

#include "engine/game.h"

namespace {
constexpr float kDefaultLifetime = 4;
}

void TranslateFromAsset::start() {
    // Comes first and needs no axis, so a fragment without a marker is removed too.
    autodestroy();
    // The launcher turns the object before it starts, so the axis is read here once.
    if (engine::SceneObject* axis = target_Asse.get())
        NormalizeDirection_Asse = (axis->position() - object().position()).normalized();
}

void TranslateFromAsset::autodestroy() {
    engine::SceneObject::destroy(&object(), timeAutodestroy == 0 ? kDefaultLifetime : timeAutodestroy);
}

void TranslateFromAsset::fixedUpdate() {
    engine::SceneObject& self = object();
    // With the marker 3 right and 4 up at start, the direction is (0.6, 0.8, 0); at speed 10 a
    // 0.02 s step covers 0.2 units.
    self.setPosition(self.position() + NormalizeDirection_Asse * (speed * engine::Time::deltaTime()));
}

ENGINE_REGISTER_COMPONENT(TranslateFromAsset, r) {
    r.field("target_Asse", &TranslateFromAsset::target_Asse);
    r.field("timeAutodestroy", &TranslateFromAsset::timeAutodestroy);
    r.field("NormalizeDirection_Asse", &TranslateFromAsset::NormalizeDirection_Asse);
    r.field("speed", &TranslateFromAsset::speed);
    r.method("autodestroy", &TranslateFromAsset::autodestroy);
}
