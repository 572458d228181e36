#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider;
}

class CharacterMove;

// The ball game's wheel sensor, on the scene object "RuotaCollider3d".
class RuotaCollider3d : public engine::Component {
public:
    engine::Ref<CharacterMove> player;
    // The wheel has touched terrain; nothing clears it.
    bool isInCollisione = false;

    void start() override;
    // Terrain touched first: a rotating level object starts its sequence.
    void onTriggerEnter(engine::Collider& other) override;
    // An enemy laser's explosions freeze the hero, spikes kill him.
    void onTriggerStay(engine::Collider& other) override;

    bool IsInCollisione() const { return isInCollisione; }
};
