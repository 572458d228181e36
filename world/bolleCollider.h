#pragma once

#include "engine/component.h"

// A bubble particle that bursts when it leaves the water ("water_enter").
class bolleCollider : public engine::Component {
public:
    void onTriggerExit(engine::Collider& other) override;
};
