#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

// A straight-line mover towards its target; it flies only once given a rotation.
class proiectDirection : public engine::Component {
public:
    engine::Vector3 normalizeDirection{0, 0, 0};
    engine::Ref<engine::SceneObject> target;  // (scene)
    float speed = 5;                           // world units per second (scene)
    bool isRedy = false;

    void start() override;
    void update() override;
    void setDirection(engine::Quaternion rotation);
};
