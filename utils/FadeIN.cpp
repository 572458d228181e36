/*
 * Drives a sprite's alpha back and forth between two bounds over time. start works out the bounds
 * and the clock origin, then update turns elapsed time into t and writes the eased alpha. caso
 * picks the direction, and a looping fade swaps it at the end of each leg. Without a sprite, start
 * and update do nothing.
 */
#include "utils/FadeIN.h"

#include "engine/game.h"
#include "engine/math.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

void FadeIN::setAlpha(float a) {
    if (engine::SpriteRenderer* r = sprite.get()) r->color.a = a;
}

void FadeIN::start() {
    if (!sprite) return;
    setAlpha(maximumReal);
    startTime = engine::Time::time();
    // Both bounds sit 0.1 below the configured values: 0 and 1 become -0.1 and 0.9, so the
    // midpoint of a fade is alpha 0.4.
    minimumReal = minimum - 0.1f;
    maximumReal = maximum - 0.1f;
    if (isAutodestroy) invoke("autodestroy", duration + 1);
    if (caso == 3) setAlpha(1);
}

void FadeIN::update() {
    if (caso == 3 || !sprite) return;
    float now = engine::Time::time();
    bool rising = caso == 0;
    if (rising) {
        // While rising, a startTime of 0 counts as unset and the fade begins on this frame.
        if (startTime == 0) startTime = now;
        t = (now - startTime) / duration;
        setAlpha(engine::mathf::smoothStep(minimumReal, maximumReal, t));
    } else {
        t = (now - startTime) / duration;
        setAlpha(engine::mathf::smoothStep(maximumReal, minimumReal, t));
    }
    // The swap waits for the first frame past duration, and the clock restarts from that frame,
    // not from the exact end.
    if (t > 1 && isLoop) {
        t = 0;
        caso = rising ? 2 : 0;
        startTime = now;
    }
}

void FadeIN::setVisibile() {
    setAlpha(1);
    // Restarting the clock replays the current leg from its beginning; caso is kept, so unless it
    // is 3 the next update overwrites this alpha.
    t = 0;
    startTime = engine::Time::time();
}

void FadeIN::setInVisibile() {
    setAlpha(0);
    t = 0;
    startTime = engine::Time::time();
}

void FadeIN::autodestroy() { engine::SceneObject::destroy(gameObject()); }

ENGINE_REGISTER_COMPONENT(FadeIN, r) {
    r.field("minimum", &FadeIN::minimum);
    r.field("maximum", &FadeIN::maximum);
    r.field("duration", &FadeIN::duration);
    r.field("startTime", &FadeIN::startTime);
    r.field("sprite", &FadeIN::sprite);
    r.field("isLoop", &FadeIN::isLoop);
    r.field("isAutodestroy", &FadeIN::isAutodestroy);
    r.field("minimumReal", &FadeIN::minimumReal);
    r.field("maximumReal", &FadeIN::maximumReal);
    r.field("t", &FadeIN::t);
    r.field("caso", &FadeIN::caso);
    r.method("setVisibile", &FadeIN::setVisibile);
    r.method("setInVisibile", &FadeIN::setInVisibile);
    r.method("autodestroy", &FadeIN::autodestroy);
}
