#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider;
}  // namespace engine

class CharacterMove;

// Kills the hero when his mover shape enters it during the ball game; a hero
// on foot passes unharmed.
class PallettaDestroyer : public engine::Component {
public:
    engine::Ref<CharacterMove> player;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};
