#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class SceneObject;
}

// Hides an object while the hero's 3D body is inside this trigger.
class EnterFade : public engine::Component {
public:
    engine::Ref<engine::SceneObject> objectFade;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};
