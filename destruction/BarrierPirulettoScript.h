#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// One pillar of a barrier: a blade cuts it down; projectiles do not.
class BarrierPirulettoScript : public engine::Component {
public:
    bool isPirulettoDistrutto = false;
    // The pillar's break effect. (scene)
    engine::Ref<engine::SceneObject> esplosionePiruletto;
    engine::Ref<engine::SceneObject> objCurrent;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
};
