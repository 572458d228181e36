#pragma once

#include <memory>

#include "engine/component.h"

class ExplosionThread;

// The trigger of the red runner barrier: the hero crossing it brings the
// barrier in, once.
class RedBarrierIstantiate : public engine::Component {
public:
    // Seconds the barrier lasts. (scene)
    float secondAfterDestroy = 12;
    std::shared_ptr<ExplosionThread> threadExp;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
};
