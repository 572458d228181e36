#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

class TutorialParallaxOption;

// A background layer moved by the camera's movement since the previous
// frame: speedX hundredths of it horizontally, speedY times it vertically.
class TutorialParallaxLayer : public engine::Component {
public:
    float speedX = 0;                      // editor
    float speedY = 0;                      // editor
    bool moveInOppositeDirection = false;  // editor
    engine::Ref<engine::SceneObject> cameraTransform;
    engine::Vector3 previousCameraPosition;
    bool previousMoveParallax = false;
    engine::Ref<TutorialParallaxOption> options;

    void onEnable() override;
    void update() override;
};
