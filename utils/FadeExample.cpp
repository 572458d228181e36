/*
 * Start launches the first ramp and a timer; inverseCor then stops the running ramp, starts the
 * opposite one and arms itself again. isOne tells which way the current ramp goes: false from
 * fadeStart to fadeEnd, true back.
 */
#include "utils/FadeExample.h"

#include "engine/game.h"
#include "engine/math.h"
#include "engine/renderer.h"
#include "engine/wait.h"

FadeExample::FadeExample(const FadeExample& o) : engine::Component(o) {
    *this = o;
    // The assignment above copies the handles too; left in place, they would let the copy's
    // inverseCor stop the original's ramps.
    cor1 = {};
    cor2 = {};
}

void FadeExample::setWhite(float a) {
    if (engine::SpriteRenderer* r = sprite.get()) r->color = engine::Color(1, 1, 1, a);
}

engine::Routine FadeExample::FadeTo(float from, float to, float aTime) {
    float p = 0;
    setWhite(from);
    co_await engine::wait::nextFrame();
    while (true) {
        p += engine::Time::deltaTime() / aTime;
        // The ramp reaches its end at p = 1 and this exit comes only at 2. With time 1, inverseCor
        // normally stops the routine before that, at about p = 1.1.
        if (p >= 2) co_return;
        setWhite(engine::mathf::lerp(from, to, p));
        co_await engine::wait::nextFrame();
    }
}

void FadeExample::start() {
    sprite = getComponent<engine::SpriteRenderer>();
    cor1 = startRoutine(FadeTo(fadeStart, fadeEnd, time));
    invoke("inverseCor", time + 0.1f);
}

void FadeExample::inverseCor() {
    if (isOne) {
        if (cor2.state()) cor2.stop();
        cor1 = startRoutine(FadeTo(fadeStart, fadeEnd, time));
        isOne = false;
    } else {
        if (cor1.state()) cor1.stop();
        cor2 = startRoutine(FadeTo(fadeEnd, fadeStart, time));
        isOne = true;
    }
    invoke("inverseCor", time + 0.1f);
}

ENGINE_REGISTER_COMPONENT(FadeExample, r) {
    r.field("fadeStart", &FadeExample::fadeStart);
    r.field("fadeEnd", &FadeExample::fadeEnd);
    r.field("time", &FadeExample::time);
    r.method("inverseCor", &FadeExample::inverseCor);
}
