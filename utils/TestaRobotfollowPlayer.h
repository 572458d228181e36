#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/scene_object.h"

// The robot head: shrinks away and slides down-left while the hero is turned
// about z, and grows back to its size when the hero is upright.
class TestaRobotfollowPlayer : public engine::Component {
public:
    // The object tagged "Player", taken at start.
    engine::Ref<engine::SceneObject> player;
    bool resize = true;

    void start() override;
    void update() override;
};
