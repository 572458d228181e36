#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;
class ExplosionThread;

// The invisible trigger of every other water column, added by Water's build:
// the hero falling in makes two splashes and a wave at this column.
class WaterDetector : public engine::Component {
public:
    std::shared_ptr<ExplosionThread> expThread;
    engine::Ref<CharacterMove> player;
    // The divisor of the wave chosen at the last contact.
    float potenzaOnda = 0;
    float potenzaOnda_normal = 32;
    // Falling in as a burning ball.
    float potenzaOnda_con_sfera_di_fuoco = 82;
    // Off for 0.05 s after each accepted contact.
    bool isEnableOnda = true;

    void start() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    // Re-arms the detector (delayed call).
    void enableOnda() { isEnableOnda = true; }

private:
    void react(engine::Collider2D& other);
};
