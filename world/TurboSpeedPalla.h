#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider;
}  // namespace engine

class PlayerInput;

// The ball game's turbo and burning-ball pad, met by the hero's mover shape
// (tag "Player"); it stays for the next pass.
class TurboSpeedPalla : public engine::Component {
public:
    bool isTurbo = false;           // (scene)
    float turboSpeed = 0;           // ball speed; 0 in the level means 12 (scene)
    float turboSecond = 0;          // (scene)
    bool isPallaInfuocata = false;  // (scene)
    float infuocataSecond = 0;      // (scene)
    engine::Ref<PlayerInput> pInput;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};
