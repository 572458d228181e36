#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// Throws one grappling hook toward the pointer while it is held.
class ThrowHook : public engine::Component {
public:
    engine::Ref<engine::SceneObject> hook;     // template carrying RopeScript (scene)
    engine::Ref<engine::SceneObject> curHook;  // the thrown hook

    void update() override;
};
