#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider;
}  // namespace engine

class CharacterMove;
class ExplosionThread;
class PlayerInput;

// A force switch of the ball game. Switches work in pairs along a level:
// the first one the hero's mover shape reaches sets its vertical force and
// raises the green gravity barrier, the next one restores the standard force
// and removes the barrier. Each removes itself.
class ChangeSpeed : public engine::Component {
public:
    // Shared by every switch: a changed force is in effect. Each switch's
    // start resets it, so a level starts with the standard force assumed.
    static inline bool changeSpeedIsChange = false;
    float ptenzaGiocoPalla = 0;  // (scene)
    float oldSpeed = 105.5f;
    std::shared_ptr<ExplosionThread> threadExp;  // not used further
    engine::Ref<CharacterMove> player;
    engine::Ref<PlayerInput> playerInput;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};
