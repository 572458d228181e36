#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// A scripted camera shot: for a given number of seconds of game time the main
// camera follows another object while the hero's controls are off. Bridges and
// crates add it to their own object at run time and start it, possibly on the
// frame they add it.
class CameraPositionSecond : public engine::Component {
public:
    engine::Ref<engine::SceneObject> targetCamera;  // what the camera follows (scene)
    engine::Ref<CharacterMove> player;

    void start() override;

    void setTargetCamera(engine::SceneObject* targetCameraF) { targetCamera = targetCameraF; }
    // Starts a shot of second seconds; a second start during a shot schedules
    // a second end, and the first end ends the shot.
    void startCameraPosition(float second);
    // Ends the shot: sword shown again, input back, the camera back on the hero.
    void disableForcePosition();
    float getShotSeconds() const { return shotSeconds; }

private:
    float shotSeconds = 0;
};
