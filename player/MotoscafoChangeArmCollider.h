#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// A gun pickup on the motorboat levels: the boat passing it remounts the
// named gun type; the pickup goes in every case.
class MotoscafoChangeArmCollider : public engine::Component {
public:
    engine::Ref<CharacterMove> player;
    std::string nameArmaDaIstanziare;  // (scene) "motoscafo_arma_1" or "motoscafo_arma_2"

    void start() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
};
