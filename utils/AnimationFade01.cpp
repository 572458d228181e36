/*
 * Pulses a sprite's alpha between two bounds. Start sets the clock and bounds, then fixedUpdate
 * turns elapsed time into t and flips caso whenever t passes 1.
 */
#include "utils/AnimationFade01.h"

#include "engine/game.h"
#include "engine/math.h"
#include "engine/renderer.h"

void AnimationFade01::start() {
    sprite = getComponent<engine::SpriteRenderer>();
    // Backdated by 0.1 s, so with the default duration of 0.1 the first rise begins at its end.
    startTime = engine::Time::time() - 0.1f;
    minimumReal = minimum - 0.1f;
    maximumReal = maximum - 0.1f;
}

void AnimationFade01::fixedUpdate() {
    engine::SpriteRenderer* r = sprite.get();
    if (!r) return;
    float now = engine::Time::time();
    if (caso != 0) {
        t = (now - startTime) / duration;
        // The bounds are swapped here, so alpha falls as t grows.
        r->color.a = engine::mathf::smoothStep(maximumReal, minimumReal, t);
        if (t > 1) {
            t = 0;
            caso = 0;
            startTime = now;
        }
        return;
    }
    if (startTime == 0) startTime = now;
    t = (now - startTime) / duration;
    r->color.a = engine::mathf::smoothStep(minimumReal, maximumReal, t);
    if (t > 1) {
        t = 0;
        caso = 2;
        startTime = now;
    }
}

ENGINE_REGISTER_COMPONENT(AnimationFade01, r) {
    r.field("minimum", &AnimationFade01::minimum);
    r.field("maximum", &AnimationFade01::maximum);
    r.field("duration", &AnimationFade01::duration);
}
