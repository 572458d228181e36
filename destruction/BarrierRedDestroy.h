#pragma once

#include <memory>

#include "engine/component.h"

class ExplosionThread;

// The red runner barrier: every enemy and wooden block it touches breaks,
// and it explodes itself after a delay.
class BarrierRedDestroy : public engine::Component {
public:
    // When set the barrier ignores every contact. (scene)
    bool isInstantiateElement = false;
    std::shared_ptr<ExplosionThread> threadExp;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
    // After secondAfter seconds: distruggiElement.
    void DestroyWithDelay(float secondAfter);
    // The big red explosion where it stands, and it goes.
    void distruggiElement();

private:
    ExplosionThread& catalogue();
};
