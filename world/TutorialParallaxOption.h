#pragma once

#include "engine/component.h"
#include "engine/math.h"

// On the camera: the switch of the TutorialParallaxLayer layers, and a
// place to keep the camera's position.
class TutorialParallaxOption : public engine::Component {
public:
    bool moveParallax = false;
    engine::Vector3 storedPosition;

    void SavePosition();
    void RestorePosition();
};
