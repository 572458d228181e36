#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

// The thrown hook: flies toward destiny paying out chain nodes behind it
// while the hero is farther than `distance` from the newest one, and on
// arrival ties the newest node to the hero's 2D body.
class RopeScript : public engine::Component {
public:
    engine::Vector2 destiny;
    // Largest step per frame, in world units (not scaled by frame time). (scene)
    float speed = 1;
    engine::Ref<engine::SceneObject> nodePrefabs;  // carries a Rigidbody2D and a HingeJoint2D (scene)
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::SceneObject> lastNode;
    float distance = 2;  // (scene)
    bool done = false;

    void start() override;
    void update() override;

    void CreateNode();
    static engine::Vector2 getPosition(const engine::SceneObject& o);
};
