#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class AudioClip;
class Collider;
}  // namespace engine

class CharacterMove;

// A health battery: the hero's body touching it gives 2 health points, up to 10.
class EnergyScript : public engine::Component {
public:
    // The burst made where the battery was taken; optional. (scene)
    engine::Ref<engine::SceneObject> exp;
    // Played when the hero touches it at full health; optional. (scene)
    std::shared_ptr<engine::AudioClip> refusalClip;
    engine::Ref<CharacterMove> player;

    void start() override;
    // The "Player"-tagged body: below 10 points a heal and the battery is
    // used up, at 10 the refusal.
    void onTriggerEnter(engine::Collider& other) override;
    // Health + 2, capped at 10, shown on the bar.
    void increaseHealthPoint();
};
