#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/routine.h"

namespace engine {
class SpriteRenderer;
}

// Ramps the own sprite between two alphas, reversing every `time` + 0.1 s,
// and draws it white.
class FadeExample : public engine::Component {
public:
    FadeExample() = default;
    // A copy runs its own ramps: it never shares the original's handles.
    FadeExample(const FadeExample& o);
    FadeExample& operator=(const FadeExample&) = default;

    float fadeStart = 1;
    float fadeEnd = 0;
    float time = 1;

    engine::Ref<engine::SpriteRenderer> sprite;
    engine::RoutineHandle cor1;
    engine::RoutineHandle cor2;
    bool isOne = false;

    void start() override;

    void inverseCor();

private:
    engine::Routine FadeTo(float from, float to, float aTime);
    void setWhite(float a);
};
