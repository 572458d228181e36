#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider;
}  // namespace engine

class CharacterMove;

// A fall zone that finds the hero and does nothing when he enters it.
class DistruggiPlayerCaduta : public engine::Component {
public:
    engine::Ref<CharacterMove> player;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override { (void)other; }
};
