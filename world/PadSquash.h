#pragma once
// The squash of the jump pads: idle, then a growing phase and a shrinking
// phase of one length each, the scale easing toward a target every frame.

#include "engine/math.h"

namespace padsquash {

constexpr int kGrowing = 1;
constexpr int kShrinking = 2;
constexpr int kIdle = 3;

struct Shape {
    float max;
    float min;
    float rateGrowing;
    float rateShrinking;
};

// One frame of dt seconds: the state, the phase time left and the scale move
// on. A phase that runs out hands over to the next within the same frame, so
// a phase length of 0 grows and shrinks once and is idle again.
inline void step(int& state, float& timeLeft, float phaseLength, engine::Vector3& scale, const Shape& s, float dt) {
    if (state == kGrowing) {
        scale = engine::mathf::lerp(scale, engine::Vector3{s.max, s.max, 1}, dt * s.rateGrowing);
        timeLeft -= dt;
        if (timeLeft < 0) {
            state = kShrinking;
            timeLeft = phaseLength;
        }
    }
    if (state == kShrinking) {
        scale = engine::mathf::lerp(scale, engine::Vector3{s.min, s.min, 1}, dt * s.rateShrinking);
        timeLeft -= dt;
        if (timeLeft < 0) {
            state = kIdle;
            timeLeft = phaseLength;
        }
    }
}

}  // namespace padsquash
