#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// A level trigger: the first crate to reach it starts a waypoint mover and shows it in a 5 s camera shot.
class CassaCollision : public engine::Component {
public:
    static constexpr float kShotSeconds = 5;

    engine::Ref<engine::SceneObject> targetCameraFollowSecond;  // carries a FollowPoints (scene)

    void onTriggerEnter(engine::Collider& other) override;
};
