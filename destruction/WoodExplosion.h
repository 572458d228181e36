#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// A small wooden block broken by 2D contacts: the hero's shots, or the hero as a fireball.
class WoodExplosion : public engine::Component {
public:
    std::string tipoDiEsplosione = "legno";  // (scene)
    float scale = 3;                         // (scene)
    engine::Ref<CharacterMove> player;

    void awake() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    void rotateRandom() {}
};
