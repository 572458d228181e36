#pragma once

#include "engine/component.h"

// On level objects: every hero pistol shot that touches it explodes and vanishes.
class bullet_one_collider : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;
    // A shot lingering inside is asked again on each step; after the first it is gone.
    void onTriggerStay(engine::Collider& other) override;

private:
    static void stopShot(engine::Collider& other);
};
