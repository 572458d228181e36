#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;
class ExplosionThread;

// One of the level's three gems, told apart by its object's name
// ("go_diamante_1" to "go_diamante_3", copies included): the hero's body
// takes it.
class DiamantePreso : public engine::Component {
public:
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    // With the electric blade 430 equipped, yellow sparks at the gem; true when shown.
    bool scintillaBlue();

private:
    std::shared_ptr<ExplosionThread> expThread;
    engine::Ref<CharacterMove> player;
};
