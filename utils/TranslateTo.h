#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/scene_object.h"

// Once the hero touches its trigger, sinks along its own down axis until it
// is below the target's height.
class TranslateTo : public engine::Component {
public:
    // Moving has been triggered; never reset.
    bool aziona = false;
    // Whose height ends the move.
    engine::Ref<engine::SceneObject> target;
    // Units per second.
    float speed = 0;

    void onTriggerEnter(engine::Collider& other) override;
    void fixedUpdate() override;
};
