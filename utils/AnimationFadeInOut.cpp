/*
 * Fades a sprite's alpha through coroutine ramps and a physics-step pulse that run side by side.
 * Awake and onEnable go through init, which starts a ramp and, when looping, schedules inverseCor
 * to keep reversing it. Start schedules startWithDelay, which finds the sprite and sets the bounds
 * and clock that fixedUpdate uses. The ramps keep their direction in isOne, fadeStart and fadeEnd,
 * while the pulse keeps its phase in caso, which init also reads for a single fade.
 */
#include "utils/AnimationFadeInOut.h"

#include <string>

#include "engine/game.h"
#include "engine/math.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "engine/wait.h"

AnimationFadeInOut::AnimationFadeInOut(const AnimationFadeInOut& o) : engine::Component(o) {
    *this = o;
    // The assignment above copies the handles too, so they are emptied after it; otherwise the
    // copy could stop the original's ramps, and its onEnable could skip init.
    cor1 = {};
    cor2 = {};
}

void AnimationFadeInOut::awake() { init(); }

void AnimationFadeInOut::onEnable() {
    // Once awake has started a ramp, enabling the object again does nothing until stopCorutineX
    // has emptied both handles.
    if (!cor1.state() && !cor2.state()) init();
}

void AnimationFadeInOut::start() { invoke("startWithDelay", delayStart); }

void AnimationFadeInOut::setAlpha(float a) {
    if (engine::SpriteRenderer* r = sprite.get()) r->color.a = a;
}

void AnimationFadeInOut::stopIfAny(engine::RoutineHandle& h) {
    if (h.state()) h.stop();
}

engine::Routine AnimationFadeInOut::FadeTo(float from, float to, float aTime) {
    float p = 0;
    setAlpha(from);
    co_await engine::wait::nextFrame();
    while (true) {
        // p counts in units of aTime: with aTime 5 it reaches 1 after 5 seconds and the routine
        // ends at 2, after 10. A looping fade is normally stopped during that second half by
        // inverseCor.
        p += engine::Time::deltaTime() / aTime;
        if (p >= 2) co_return;
        // Most ramps (the bubbles') have no sprite to fade: nothing to work out.
        if (sprite) setAlpha(engine::mathf::lerp(from, to, p));
        co_await engine::wait::nextFrame();
    }
}

void AnimationFadeInOut::init() {
    // An empty padreAttivo passes, but one that is set and inactive blocks the ramp.
    if (engine::SceneObject* w = padreAttivo.get(); w && !w->activeSelf()) return;
    fadeStart = minimum;
    fadeEnd = maximum;
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    if (isLoop) {
        cor1 = startRoutine(FadeTo(minimum, maximum, duration));
        // The extra 0.2 s lets the ramp reach its end value before it is reversed: a duration of 5
        // reverses after 5.2 seconds.
        invoke("inverseCor", duration + 0.2f);
        return;
    }
    // A single fade takes its direction from caso: 2 falls, 0 rises, and other values start
    // nothing.
    if (caso == 2) {
        fadeStart = maximum;
        fadeEnd = minimum;
        stopIfAny(cor1);
        cor1 = startRoutine(FadeTo(maximum, minimum, duration));
    } else if (caso == 0) {
        stopIfAny(cor1);
        cor1 = startRoutine(FadeTo(minimum, maximum, duration));
    }
}

void AnimationFadeInOut::stopCorutineX() {
    stopIfAny(cor1);
    stopIfAny(cor2);
    cor1 = {};
    cor2 = {};
}

void AnimationFadeInOut::inverseCor() {
    // Returning here also ends the chain, because the next reversal is scheduled at the bottom.
    // Unlike init, this needs padreAttivo to be set.
    if (!padreAttivo || !gameObject() || !gameObject()->activeInHierarchy()) return;
    if (isOne) {
        stopIfAny(cor2);
        cor1 = startRoutine(FadeTo(fadeStart, fadeEnd, duration));
        isOne = false;
    } else {
        // isOne starts false, so the first reversal stops cor1 and runs backwards in cor2; the
        // next one swaps them again.
        stopIfAny(cor1);
        cor2 = startRoutine(FadeTo(fadeEnd, fadeStart, duration));
        isOne = true;
    }
    invoke("inverseCor", duration + 0.2f);
}

void AnimationFadeInOut::startWithDelay() {
    // A set gO_sprite replaces whatever sprite held before, even with nothing if that object has
    // no renderer.
    if (gO_sprite) sprite = gO_sprite->getComponent<engine::SpriteRenderer>();
    if (sprite) {
        // The alpha the previous run left in maximumReal: 0 on a first run.
        setAlpha(maximumReal);
        startTime = engine::Time::time();
        // The pulse's bounds sit 0.1 below the fields: the defaults 0 and 1 become -0.1 and 0.9.
        minimumReal = minimum - 0.1f;
        maximumReal = maximum - 0.1f;
        if (isAutodestroy) invoke("autodestroy", duration + 1);
    }
    // The sprite first: most faders (the bubbles) have none, and the name's lower-case copy is an allocation.
    if (sprite && engine::toLowerAscii(name()).find("barrier") != std::string::npos) {
        // Starts the pulse in its falling phase; without isLoop, fixedUpdate then holds the alpha
        // at 0.
        caso = 2;
        setAlpha(0);
    }
}

void AnimationFadeInOut::autodestroy() { engine::SceneObject::destroy(gameObject()); }

void AnimationFadeInOut::fixedUpdate() {
    if (!sprite) return;
    float now = engine::Time::time();
    if (caso != 0) {
        // Without looping, the end of the rise is final: caso stays non-zero and the pulse writes
        // 0 on each step.
        if (!isLoop) {
            setAlpha(0);
            return;
        }
        t = (now - startTime) / duration;
        setAlpha(engine::mathf::smoothStep(maximumReal, minimumReal, t));
        if (t > 1) {
            t = 0;
            caso = 0;
            startTime = now;
        }
        return;
    }
    if (startTime == 0) startTime = now;
    t = (now - startTime) / duration;
    setAlpha(engine::mathf::smoothStep(minimumReal, maximumReal, t));
    if (t > 1) {
        t = 0;
        caso = 2;
        startTime = now;
    }
}

ENGINE_REGISTER_COMPONENT(AnimationFadeInOut, r) {
    r.field("delayStart", &AnimationFadeInOut::delayStart);
    r.field("padreAttivo", &AnimationFadeInOut::padreAttivo);
    r.field("gO_sprite", &AnimationFadeInOut::gO_sprite);
    r.field("minimum", &AnimationFadeInOut::minimum);
    r.field("maximum", &AnimationFadeInOut::maximum);
    r.field("duration", &AnimationFadeInOut::duration);
    r.field("startTime", &AnimationFadeInOut::startTime);
    r.field("sprite", &AnimationFadeInOut::sprite);
    r.field("isLoop", &AnimationFadeInOut::isLoop);
    r.field("isAutodestroy", &AnimationFadeInOut::isAutodestroy);
    r.field("minimumReal", &AnimationFadeInOut::minimumReal);
    r.field("maximumReal", &AnimationFadeInOut::maximumReal);
    r.field("t", &AnimationFadeInOut::t);
    r.field("caso", &AnimationFadeInOut::caso);
    r.field("fadeStart", &AnimationFadeInOut::fadeStart);
    r.field("fadeEnd", &AnimationFadeInOut::fadeEnd);
    r.field("isOne", &AnimationFadeInOut::isOne);
    r.method("init", &AnimationFadeInOut::init);
    r.method("stopCorutineX", &AnimationFadeInOut::stopCorutineX);
    r.method("inverseCor", &AnimationFadeInOut::inverseCor);
    r.method("startWithDelay", &AnimationFadeInOut::startWithDelay);
    r.method("autodestroy", &AnimationFadeInOut::autodestroy);
}
