#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// Switches the larger collider object on and off (bound to animation events).
class IncraseBoxCollider : public engine::Component {
public:
    engine::Ref<engine::SceneObject> goBoxCollider;

    void changeSizeToDesiderate();
    void restoreSizeToDesiderate();
};
