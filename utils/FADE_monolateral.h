#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class SpriteRenderer;
}

// Holds the object's own sprite at one alpha for `duration`, fades it over
// another `duration`, then destroys the object.
class FADE_monolateral : public engine::Component {
public:
    float minimum = 0.4f;
    float maximum = 0.4f;
    float duration = 0.1f;

    engine::Ref<engine::SpriteRenderer> sprite;
    float startTime = 0;
    float minimumReal = 0;
    float maximumReal = 0;
    float t = 0;
    // 0 holding, anything else fading out.
    int caso = 0;

    void start() override;
    void update() override;
};
