/*
 * Runs two phases on one clock: caso 0 holds the sprite at maximumReal, then the alpha eases to
 * minimumReal and the object is destroyed. A missing sprite only skips the drawing; the timing and
 * the destruction go on.
 */
#include "utils/FADE_monolateral.h"

#include "engine/game.h"
#include "engine/math.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

void FADE_monolateral::start() {
    sprite = getComponent<engine::SpriteRenderer>();
    startTime = engine::Time::time();
    // With the default 0.4 for both settings, both ends become 0.3 and the fade phase leaves the
    // alpha unchanged.
    minimumReal = minimum - 0.1f;
    maximumReal = maximum - 0.1f;
}

void FADE_monolateral::update() {
    float now = engine::Time::time();
    t = (now - startTime) / duration;
    engine::SpriteRenderer* r = sprite.get();
    if (caso == 0) {
        if (r) r->color.a = maximumReal;
        if (t > 1) {
            t = 0;
            caso = 2;
            // Restarting the clock lets t run from 0 to 1 again for the fade.
            startTime = now;
        }
        return;
    }
    if (r) r->color.a = engine::mathf::smoothStep(maximumReal, minimumReal, t);
    if (t > 1) engine::SceneObject::destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(FADE_monolateral, r) {
    r.field("minimum", &FADE_monolateral::minimum);
    r.field("maximum", &FADE_monolateral::maximum);
    r.field("duration", &FADE_monolateral::duration);
}
