/*
 * Start forces an alpha and arms stopFade; fixedUpdate then derives t from the elapsed time and
 * eases the alpha from minimumReal to maximumReal in caso 0, or back in the other case when isLoop
 * is set. Once isStopFade is true, no further step changes the alpha.
 */
#include "utils/FadeForceStart.h"

#include "engine/game.h"
#include "engine/math.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

void FadeForceStart::start() {
    if (!gO_sprite) return;
    engine::SpriteRenderer* r = gO_sprite->getComponent<engine::SpriteRenderer>();
    // Values of 0, 1 and 0.5 give alpha 0.5; at() throws if the list holds fewer than three.
    float a = engine::mathf::smoothStep(startFade.at(0), startFade.at(1), startFade.at(2));
    if (r) r->color.a = a;
    sprite = r;
    invoke("stopFade", duration);
}

void FadeForceStart::stopFade() { isStopFade = true; }

void FadeForceStart::fixedUpdate() {
    if (!sprite || isStopFade) return;
    if (t > duration) {
        isStopFade = true;
        return;
    }
    float now = engine::Time::time();
    if (caso == 0) {
        // Zero means the clock has not started, so the first step gives t = 0.
        if (startTime == 0) startTime = now;
        t = (now - startTime) / duration;
        setAlpha(engine::mathf::smoothStep(minimumReal, maximumReal, t));
    } else {
        t = (now - startTime) / duration;
        // Without isLoop the alpha drops straight to 0 instead of easing.
        setAlpha(isLoop ? engine::mathf::smoothStep(maximumReal, minimumReal, t) : 0.0f);
    }
}

ENGINE_REGISTER_COMPONENT(FadeForceStart, r) {
    r.inherits<AnimationFadeInOut>();
    r.field("startFade", &FadeForceStart::startFade);
    r.field("isStopFade", &FadeForceStart::isStopFade);
    r.method("stopFade", &FadeForceStart::stopFade);
}
