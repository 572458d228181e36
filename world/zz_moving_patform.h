#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

// Moves `platform` from point to point of `points`, in order, for the whole scene.
class zz_moving_patform : public engine::Component {
public:
    engine::Ref<engine::SceneObject> platform;  // (scene)
    float moveSpeed = 0;                        // units per second (scene)
    engine::Ref<engine::SceneObject> currentPoint;
    std::vector<engine::Ref<engine::SceneObject>> points;  // (scene)
    int pointsSelection = 0;                                // the first point (scene)

    void start() override;
    void update() override;
};
