#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// Hides activeObject when it starts and shows it for good once the hero
// enters its 3D trigger.
class BoxColliderActive : public engine::Component {
public:
    engine::Ref<engine::SceneObject> activeObject;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};
