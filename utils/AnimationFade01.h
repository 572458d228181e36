#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class SpriteRenderer;
}

// A smoothstep alpha pulse on the object's own sprite, rising then falling,
// written once per physics step for as long as the object lives.
class AnimationFade01 : public engine::Component {
public:
    float minimum = 0.4f;
    float maximum = 0.4f;
    float duration = 0.1f;

    engine::Ref<engine::SpriteRenderer> sprite;
    float startTime = 0;
    float minimumReal = 0;
    float maximumReal = 0;
    float t = 0;
    // 0 rising, anything else falling.
    int caso = 0;

    void start() override;
    void fixedUpdate() override;
};
