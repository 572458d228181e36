#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// A scripted camera shot. Still to come: the camera following targetCamera and the hero's input off during the shot.
class CameraPositionSecond : public engine::Component {
public:
    engine::Ref<engine::SceneObject> targetCamera;  // what the camera follows (scene)

    // Starts a shot of second seconds.
    void startCameraPosition(float second) { shotSeconds = second; }
    float getShotSeconds() const { return shotSeconds; }

private:
    float shotSeconds = 0;
};
