#pragma once

#include "engine/component.h"

// Once at start: gives the object's sprite and its direct children's sprites
// one fixed alpha, then removes itself.
class AnimationFadeRecursively : public engine::Component {
public:
    float fadeValue = 0.4f;

    void start() override;
};
