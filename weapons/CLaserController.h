#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// The controller on each of the hero's laser objects: the enemy the beam
// holds, and the flying carrier of one. The beam itself comes later; the
// hero only clears the two references and asks for the finishing explosion.
class CLaserController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> nemicoColpito;
    engine::Ref<engine::SceneObject> nemicoColpitoApe;

    // The held enemy explodes with this beam's finishing explosion; nothing
    // yet, until the beam and the enemy's side land.
    void sendExplosionANemico() {}
};
