/*
 * Runs the fade components through simulated frames and compares sprite alpha, phase fields and
 * pending timed calls with values worked out from the configured durations. A typical test builds
 * an inactive object, fills in the component's fields, activates it and steps the fixture's own
 * game to chosen moments. In the AnimationFadeInOut and FadeForceStart tests two writers of alpha
 * must be told apart: a ramp, and a step driver whose value shows when no ramp is running. Sample
 * times therefore sit mid-ramp, inside a hold, or just before and after a scheduled change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/physics3d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "utils/AnimationFade01.h"
#include "utils/AnimationFadeInOut.h"
#include "utils/AnimationFadeRecursively.h"
#include "utils/EnterFade.h"
#include "utils/FADE_monolateral.h"
#include "utils/FadeExample.h"
#include "utils/FadeForceStart.h"
#include "utils/FadeIN.h"
#include "utils/MeshFade.h"
#include "utils/XFAde.h"

#include "RegistrationCheck.h"

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::SpriteRenderer;
using engine::mathf::smoothStep;

namespace {

// Times within a frame of a scheduled change are ambiguous, since the game moves on in steps of
// about 0.0167 s. Checks near a change keep some distance from it or allow a few frames.
constexpr float kFadesFrame = 1.0f / 60.0f;
// Ramps advance by whole frames; a value read at a moment can lag it by a frame or so.
constexpr float kRampTolerance = 0.02f;

// A fresh fixture, and with it a fresh game, is built for each test, so nothing but the engine log
// has to be reset by hand.
class Fades : public ::testing::Test {
protected:
    // The log is reached through static calls and outlives a test. Some tests require it to be
    // empty and others to hold an error, so an entry left from an earlier test would spoil both
    // kinds.
    void SetUp() override {
        engine::Log::clear();
        engine::Log::setEcho(false);
    }

    // An inactive object with a sprite renderer; activate it once configured.
    SceneObject* spriteObject(const std::string& name, SpriteRenderer** renderer = nullptr) {
        // The object is switched off before the renderer and the fade are added, so the fade's
        // start logic runs at activation and sees the fields the test has set.
        SceneObject* o = game.createObject(name);
        o->setActive(false);
        SpriteRenderer* r = o->addComponent<SpriteRenderer>();
        if (renderer) *renderer = r;
        return o;
    }
    // Takes an absolute game time, not a length, and returns at once if that time has passed. The
    // small slack keeps rounding in the summed frames from adding an extra one. It waits on game
    // time, so a test that stops the clock uses runFor instead.
    void runUntil(double t) {
        while (game.time() < t - 1e-6) game.step(kFadesFrame);
    }
    float alpha(const SpriteRenderer* r) const { return r->color.a; }

    // Starts with the test, which is why absolute times such as 2.5 can be read as seconds since
    // the start.
    engine::Game game;
};

// ------------------------------------------------------------ registration

TEST_F(Fades, EveryFadeIsRegisteredForContentWithItsFieldsAndCommands) {
    // Rows hold the class name, the fields that content may set and the commands that can be
    // called by name. The strings are spelled as in the classes, so renaming a member means
    // changing its row too.
    const std::vector<RegisteredClass> cases = {
        {"AnimationFadeInOut",
         {"delayStart", "padreAttivo", "gO_sprite", "minimum", "maximum", "duration", "startTime", "sprite", "isLoop",
          "isAutodestroy", "minimumReal", "maximumReal", "t", "caso", "fadeStart", "fadeEnd", "isOne"},
         {"init", "stopCorutineX", "inverseCor", "startWithDelay", "autodestroy"}},
        {"FadeForceStart",
         {"gO_sprite", "minimum", "maximum", "duration", "minimumReal", "maximumReal", "caso", "isLoop", "startFade",
          "isStopFade"},
         {"init", "stopCorutineX", "inverseCor", "stopFade", "autodestroy"}},
        {"FadeIN",
         {"minimum", "maximum", "duration", "startTime", "sprite", "isLoop", "isAutodestroy", "minimumReal",
          "maximumReal", "t", "caso"},
         {"setVisibile", "setInVisibile", "autodestroy"}},
        {"AnimationFade01", {"minimum", "maximum", "duration"}, {}},
        {"FADE_monolateral", {"minimum", "maximum", "duration"}, {}},
        {"FadeExample", {"fadeStart", "fadeEnd", "time"}, {"inverseCor"}},
        {"XFAde", {"maximum", "speed", "sprite"}, {}},
        {"MeshFade", {"shark", "duration"}, {}},
        {"AnimationFadeRecursively", {"fadeValue"}, {}},
        {"EnterFade", {"objectFade"}, {}},
    };
    expectRegistered(cases);
}

// ------------------------------------------------------------ AnimationFadeInOut

TEST_F(Fades, DefaultsRampOnceHoldUntilTenSecondsThenTheStepDriverPulses) {
    SpriteRenderer* r;
    SceneObject* o = spriteObject("Bubble", &r);
    auto* f = o->addComponent<AnimationFadeInOut>();
    f->sprite = r;
    o->setActive(true);
    EXPECT_FLOAT_EQ(alpha(r), 0);  // the ramp starts when the object is created

    // The default ramp goes from 0 to 1 in 5 s, so half way through, at 2.5 s, alpha is 0.5.
    runUntil(2.5);
    EXPECT_NEAR(alpha(r), 0.5f, kRampTolerance);
    // The delayed start has derived the step driver's bounds and started its phase.
    EXPECT_FLOAT_EQ(f->minimumReal, -0.1f);
    // Both bounds lie 0.1 below the configured ones: 0 - 0.1 = -0.1 and 1 - 0.1 = 0.9.
    EXPECT_FLOAT_EQ(f->maximumReal, 0.9f);
    EXPECT_NEAR(f->startTime, 2 * kFadesFrame, 1e-4);

    // The ramp has ended at 5 s but the reversal is due at 5 + 0.2 = 5.2 s, so 5.1 and 5.3 lie on
    // either side of it.
    runUntil(5.1);
    EXPECT_FLOAT_EQ(alpha(r), 1);
    EXPECT_TRUE(f->isInvoking("inverseCor"));
    runUntil(5.3);
    // Without a watched object the first reversal ends the chain.
    EXPECT_FALSE(f->isInvoking("inverseCor"));
    // The reversal must end the chain without starting the falling ramp, so cor2 has no handle and
    // isOne keeps its first value.
    EXPECT_FALSE(f->cor2.state());
    EXPECT_FALSE(f->isOne);
    runUntil(9.9);
    EXPECT_FLOAT_EQ(alpha(r), 1);  // the ramp holds its end value for a second duration

    // The ramp takes 5 s and holds for another 5 s, so from 10 s on the step driver's value is no
    // longer covered.
    runUntil(10.2);
    EXPECT_FALSE(f->cor1.isRunning());
    EXPECT_LT(alpha(r), 0);  // the step driver, at the start of a rising phase
    float lo = 1, hi = -1;
    // The span from 10.2 to 20.5 s covers about two phases of 5 s, one rising and one falling, so
    // lo and hi get to see both bounds.
    while (game.time() < 20.5) {
        game.step(kFadesFrame);
        lo = std::min(lo, alpha(r));
        hi = std::max(hi, alpha(r));
    }
    EXPECT_NEAR(lo, -0.1f, 0.01f);
    EXPECT_NEAR(hi, 0.9f, 0.01f);
    // The checks above would let alpha overshoot by up to 0.01; these two hold it inside the
    // bounds except for rounding.
    EXPECT_GE(lo, -0.1f - 1e-5f);
    EXPECT_LE(hi, 0.9f + 1e-5f);
}

// With a duration of 1 the reversals come every 1.2 s, and the watched object is what keeps them
// being scheduled again.
TEST_F(Fades, WatchedObjectKeepsTheChainReversingEveryDurationPlusAFifth) {
    SceneObject* watched = game.createObject("padre");
    SpriteRenderer* r;
    SceneObject* o = spriteObject("Switch", &r);
    auto* f = o->addComponent<AnimationFadeInOut>();
    f->sprite = r;
    f->padreAttivo = watched;
    f->duration = 1;
    o->setActive(true);

    struct Sample {
        double at;
        float alpha;
        bool isOne;
    };
    // Reversals fall at 1.2, 2.4 and 3.6 s, so 1.7, 2.9 and 4.1 are each half a second into a new
    // ramp. isOne flips at each reversal: true after an odd number of them, false after an even
    // one.
    const std::vector<Sample> samples = {
        {0.5, 0.5f, false},   // rising (cor1)
        {1.1, 1.0f, false},   // held at the top
        {1.7, 0.5f, true},    // reversed at 1.2: falling (cor2)
        {2.3, 0.0f, true},    // held at the bottom
        {2.9, 0.5f, false},   // reversed at 2.4: rising again
        {4.1, 0.5f, true},    // reversed at 3.6
    };
    // The samples must stay in ascending order, because runUntil cannot go back.
    for (const Sample& s : samples) {
        runUntil(s.at);
        SCOPED_TRACE(s.at);
        EXPECT_NEAR(alpha(r), s.alpha, kRampTolerance);
        EXPECT_EQ(f->isOne, s.isOne);
    }
    EXPECT_TRUE(f->cor2.isRunning());
    EXPECT_FALSE(f->cor1.isRunning());  // a reversal stops the other ramp
}

TEST_F(Fades, OneWayFadeHoldsItsEndForADurationThenTheStepDriverHoldsZero) {
    SpriteRenderer* r;
    SceneObject* o = spriteObject("Door", &r);
    auto* f = o->addComponent<AnimationFadeInOut>();
    f->sprite = r;
    f->isLoop = false;
    // Without looping, caso chooses the ramp when the object is activated: 2 falls from maximum to
    // minimum, while the default of 0 rises.
    f->caso = 2;
    f->minimum = 0.2f;
    f->maximum = 0.8f;
    f->duration = 1;
    o->setActive(true);
    // The start value is written during activation, before any frame has run.
    EXPECT_FLOAT_EQ(alpha(r), 0.8f);
    EXPECT_FLOAT_EQ(f->fadeStart, 0.8f);
    EXPECT_FLOAT_EQ(f->fadeEnd, 0.2f);

    runUntil(0.5);
    // Half way down: 0.8 - 0.5 * (0.8 - 0.2) = 0.5.
    EXPECT_NEAR(alpha(r), 0.5f, kRampTolerance);
    // The ramp ends at 1 s and holds minimum until 2 s, so 1.9 is still inside the hold.
    runUntil(1.9);
    EXPECT_FLOAT_EQ(alpha(r), 0.2f);
    runUntil(2.1);
    // Once the hold is over the step driver writes plain 0, not the configured minimum of 0.2.
    EXPECT_FLOAT_EQ(alpha(r), 0);
    runUntil(4);
    EXPECT_FLOAT_EQ(alpha(r), 0);
}

TEST_F(Fades, OneWayFadeWithAnotherCasoStartsNothing) {
    SpriteRenderer* r;
    SceneObject* o = spriteObject("Door", &r);
    auto* f = o->addComponent<AnimationFadeInOut>();
    f->sprite = r;
    f->isLoop = false;
    f->caso = 1;
    // An odd value that no ramp starts from, so finding it unchanged after activation shows that
    // nothing was written.
    r->color.a = 0.7f;
    o->setActive(true);
    // state() tells whether a handle is set, which is not the same as isRunning(): a ramp that was
    // cut short can keep its handle.
    EXPECT_FALSE(f->cor1.state());
    EXPECT_FALSE(f->cor2.state());
    EXPECT_FLOAT_EQ(alpha(r), 0.7f);
    runUntil(0.1);
    EXPECT_FLOAT_EQ(alpha(r), 0);  // only the step driver writes
    EXPECT_FALSE(f->isInvoking("inverseCor"));
}

TEST_F(Fades, InitWaitsForAnActiveWatchedObject) {
    SceneObject* watched = game.createObject("padre");
    // The watched object is inactive when the fade is activated, so its start must neither begin a
    // ramp nor schedule a reversal.
    watched->setActive(false);
    SpriteRenderer* r;
    SceneObject* o = spriteObject("Switch", &r);
    auto* f = o->addComponent<AnimationFadeInOut>();
    f->sprite = r;
    f->padreAttivo = watched;
    o->setActive(true);
    EXPECT_FALSE(f->cor1.state());
    EXPECT_FALSE(f->isInvoking("inverseCor"));

    watched->setActive(true);
    // init is called by hand here; the test makes no claim that activating the watched object is
    // enough by itself.
    f->init();
    EXPECT_TRUE(f->cor1.isRunning());
    EXPECT_TRUE(f->isInvoking("inverseCor"));
}

TEST_F(Fades, BarrierInAnyCaseIsClearedAndHeldAtZeroWheneverNoRampRuns) {
    SpriteRenderer* r;
    // The name is the input of this test: "BARRIER" in capitals in the middle of it must still be
    // recognised.
    SceneObject* o = spriteObject("Wood_BARRIER_3", &r);
    auto* f = o->addComponent<AnimationFadeInOut>();
    f->sprite = r;
    f->isLoop = false;
    f->duration = 1;
    o->setActive(true);
    runUntil(0.05);
    // The rule changes caso from 0 to 2 after activation. By then the rising ramp has been chosen,
    // which is why alpha is still going up at 0.5 s.
    EXPECT_EQ(f->caso, 2);
    runUntil(0.5);
    EXPECT_NEAR(alpha(r), 0.5f, kRampTolerance);  // the rising ramp still shows
    // The ramp takes 1 s and its hold another, so 2.1 s is just past the point where the step
    // driver's 0 shows.
    runUntil(2.1);
    EXPECT_FLOAT_EQ(alpha(r), 0);
    runUntil(3);
    EXPECT_FLOAT_EQ(alpha(r), 0);
}

TEST_F(Fades, StopCorutineXPausesOnlyUntilTheNextReversal) {
    SceneObject* watched = game.createObject("padre");
    SpriteRenderer* r;
    SceneObject* o = spriteObject("Switch", &r);
    auto* f = o->addComponent<AnimationFadeInOut>();
    f->sprite = r;
    f->padreAttivo = watched;
    f->duration = 1;
    o->setActive(true);
    runUntil(0.5);
    // Both handles are cleared, but the reversal already scheduled for 1.2 s is left in place.
    f->stopCorutineX();
    EXPECT_FALSE(f->cor1.state());
    EXPECT_FALSE(f->cor2.state());

    runUntil(0.9);
    // The step driver alone shows; the ramp would be at 0.9.
    EXPECT_FLOAT_EQ(alpha(r), smoothStep(f->minimumReal, f->maximumReal, f->t));
    // Keeps the comparison above meaningful: if the step driver happened to be near 0.9 here, a
    // ramp that had not stopped would pass as well.
    EXPECT_GT(std::abs(alpha(r) - 0.9f), 0.02f);

    // Only 0.05 s after the reversal at 1.2 s, the falling ramp is at 1 - 0.05 = 0.95. It starts
    // from the top even though the rising ramp was stopped half way.
    runUntil(1.25);
    EXPECT_TRUE(f->cor2.isRunning());  // the scheduled reversal restarted the chain
    EXPECT_NEAR(alpha(r), 0.95f, kRampTolerance);
}

TEST_F(Fades, ReenablingStartsOverOnlyAfterTheHandlesWereCleared) {
    SpriteRenderer* r;
    SceneObject* o = spriteObject("Switch", &r);
    auto* f = o->addComponent<AnimationFadeInOut>();
    f->sprite = r;
    f->duration = 1;
    o->setActive(true);
    runUntil(0.5);

    // Deactivation ends the ramp but keeps its handle: enabling does not restart it.
    o->setActive(false);
    EXPECT_FALSE(f->cor1.isRunning());
    o->setActive(true);
    EXPECT_FALSE(f->cor1.isRunning());
    // The handle that is still set is what blocks a restart: enabling starts a ramp only when
    // there is none.
    EXPECT_TRUE(f->cor1.state());

    // With the handles cleared, switching the object off and on again goes through the start once
    // more.
    f->stopCorutineX();
    o->setActive(false);
    o->setActive(true);
    EXPECT_TRUE(f->cor1.isRunning());
    EXPECT_FLOAT_EQ(alpha(r), 0);  // started over from minimum
}

TEST_F(Fades, ChangingDurationMidRampChangesTheReversalPeriodNotTheRunningRamp) {
    SceneObject* watched = game.createObject("padre");
    SpriteRenderer* r;
    SceneObject* o = spriteObject("Bubble", &r);
    auto* f = o->addComponent<AnimationFadeInOut>();
    f->sprite = r;
    f->padreAttivo = watched;
    f->duration = 1;
    o->setActive(true);
    runUntil(0.5);
    // Changed in the middle of a ramp and with a reversal already scheduled; both were set up with
    // the old duration of 1.
    f->duration = 2;
    runUntil(1.05);
    EXPECT_FLOAT_EQ(alpha(r), 1);  // the running ramp keeps its own length

    // The pending reversal still comes at 1.2 s, not at 2.2 s.
    runUntil(1.25);
    EXPECT_TRUE(f->isOne);  // the reversal scheduled before the change
    // One second into the falling ramp that began at 1.2 s and now lasts 2 s: 1 - 1 / 2 = 0.5.
    runUntil(2.2);
    EXPECT_NEAR(alpha(r), 0.5f, kRampTolerance);  // the new ramp takes 2 s
    // The next reversal is due at 1.2 + 2 + 0.2 = 3.4 s; the checks at 3.35 and 3.45 enclose it.
    runUntil(3.35);
    EXPECT_TRUE(f->isOne);
    runUntil(3.45);
    EXPECT_FALSE(f->isOne);  // next reversal 2.2 s after the last one
}

TEST_F(Fades, GoSpriteAndDelayedStartTakeTheRendererOfAnotherObject) {
    SceneObject* pic = game.createObject("pic");
    auto* r = pic->addComponent<SpriteRenderer>();
    SceneObject* o = game.createObject("holder");
    o->setActive(false);
    auto* f = o->addComponent<AnimationFadeInOut>();
    f->gO_sprite = pic;
    f->delayStart = 1;
    f->isAutodestroy = true;
    f->duration = 1;
    // A Ref turns false once its object is destroyed, so it can still be asked afterwards, when
    // the raw pointer must not be used.
    Ref<SceneObject> alive(o);
    o->setActive(true);
    runUntil(0.9);
    EXPECT_FALSE(f->sprite);
    // One extra frame, because the delayed start due at 1 s may run in the frame that passes it.
    // Until then sprite is unset.
    runUntil(1.0 + kFadesFrame);
    EXPECT_EQ(f->sprite.get(), r);
    EXPECT_TRUE(f->isInvoking("autodestroy"));
    // Destruction is due at 1 s of delay + 1 s of duration + 1 s = 3 s, between this check and the
    // one at 3.1.
    runUntil(2.9);
    EXPECT_TRUE(alive);
    runUntil(3.1);
    EXPECT_FALSE(alive);  // destroyed duration + 1 s after the delayed start
}

TEST_F(Fades, DelayedStartWritesTheOldMaximumRealAtOnce) {
    SpriteRenderer* r;
    SceneObject* o = spriteObject("Bubble", &r);
    auto* f = o->addComponent<AnimationFadeInOut>();
    // A value that no calculation here would give, so seeing it as alpha proves that
    // startWithDelay writes maximumReal before working it out again as 1 - 0.1 = 0.9.
    f->maximumReal = 0.33f;
    f->isLoop = false;
    f->caso = 5;  // no ramp, no step-driver write (no sprite yet)
    o->setActive(true);
    // The sprite is handed over only after activation, so the direct call below is the first thing
    // that can write to it.
    f->sprite = r;
    f->startWithDelay();
    EXPECT_FLOAT_EQ(alpha(r), 0.33f);
    EXPECT_FLOAT_EQ(f->maximumReal, 0.9f);
}

TEST_F(Fades, WithoutASpriteNothingIsWrittenButTimersRun) {
    SceneObject* o = game.createObject("empty");
    o->setActive(false);
    auto* f = o->addComponent<AnimationFadeInOut>();
    f->isAutodestroy = true;
    f->duration = 0.5f;
    Ref<SceneObject> alive(o);
    o->setActive(true);
    runUntil(0.5);
    // The ramp runs even with nothing to write to, which is what lets a sprite given later join it
    // midway.
    EXPECT_TRUE(f->cor1.isRunning());
    EXPECT_TRUE(engine::Log::entries().empty());
    // With a sprite the destroy would be due at 0.5 + 1 = 1.5 s, so at 2 s the object would be
    // gone.
    runUntil(2);
    EXPECT_TRUE(alive);  // no sprite: the delayed start schedules no destroy
}

// A ramp begun with no sprite fades one given to it later from where the ramp
// is by then (holding its end in the second half), and stops writing when it
// is taken away again.
TEST_F(Fades, ARampBegunWithoutASpriteFadesOneGivenToItMidway) {
    // The ramp lasts the default 5 s: 1.25 / 5 = 0.25 and 2.5 / 5 = 0.5, while 7.5 lies in the
    // hold between 5 and 10 s.
    const struct {
        const char* name;
        double givenAt;
        float want;
    } rows[] = {
        {"a quarter in", 1.25, 0.25f},
        {"half way", 2.5, 0.5f},
        {"holding the end", 7.5, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SpriteRenderer* r;
        SceneObject* o = spriteObject("Bubble" + std::string(row.name), &r);
        // 0.75 differs from each row's wanted value, so a write to the sprite cannot go unnoticed.
        r->color.a = 0.75f;
        auto* f = o->addComponent<AnimationFadeInOut>();
        o->setActive(true);
        // The game clock runs on from row to row, so the times are counted from this row's
        // activation.
        const double from = game.time();
        runUntil(from + row.givenAt);
        EXPECT_FLOAT_EQ(alpha(r), 0.75f) << "not its sprite yet";
        f->sprite = r;
        game.step(kFadesFrame);
        EXPECT_NEAR(alpha(r), row.want, kRampTolerance);
        // Taking the sprite away and resetting its alpha means that a further write by the ramp
        // would show in the next frame.
        f->sprite = {};
        r->color.a = 0.75f;
        game.step(kFadesFrame);
        EXPECT_FLOAT_EQ(alpha(r), 0.75f) << "not its sprite any more";
        SceneObject::destroyImmediate(o);
    }
}

TEST_F(Fades, CopiesDoNotShareTheOriginalsRamps) {
    SpriteRenderer* r;
    SceneObject* o = spriteObject("Bubble", &r);
    auto* f = o->addComponent<AnimationFadeInOut>();
    f->sprite = r;
    f->isLoop = false;
    f->duration = 1;
    o->setActive(true);
    runUntil(0.5);
    // The copy is made half a second into the original's ramp and starts its own from 0. At 0.75 s
    // the original has reached 0.75 and the copy, 0.25 s old, 0.25.
    SceneObject* copy = game.instantiate(*o);
    auto* fc = copy->getComponent<AnimationFadeInOut>();
    auto* rc = copy->getComponent<SpriteRenderer>();
    // The sprite reference must point to the copy's own renderer; otherwise both fades would write
    // to the original's.
    EXPECT_EQ(fc->sprite.get(), rc);
    EXPECT_FALSE(fc->cor1 == f->cor1);
    runUntil(0.75);
    EXPECT_TRUE(f->cor1.isRunning());  // the copy's start did not stop the original's ramp
    EXPECT_NEAR(alpha(r), 0.75f, kRampTolerance);
    EXPECT_NEAR(alpha(rc), 0.25f, kRampTolerance);
}

TEST_F(Fades, DestroyingTheComponentStopsTheFadeForGood) {
    SceneObject* watched = game.createObject("padre");
    SpriteRenderer* r;
    SceneObject* o = spriteObject("Switch", &r);
    auto* f = o->addComponent<AnimationFadeInOut>();
    f->sprite = r;
    f->padreAttivo = watched;
    f->duration = 1;
    o->setActive(true);
    runUntil(0.5);
    // Only the component goes; the object and its renderer stay, so alpha can still be read. One
    // frame is run first so that the destruction has taken effect.
    SceneObject::destroy(f);
    game.step(kFadesFrame);
    float held = alpha(r);
    // Reversals would have come at 1.2 and 2.4 s, so by 3 s one that was still scheduled would
    // have changed alpha or logged an error.
    runUntil(3);
    EXPECT_FLOAT_EQ(alpha(r), held);
    EXPECT_TRUE(engine::Log::entries().empty());
}

TEST_F(Fades, StandStillAtTimeScaleZero) {
    SpriteRenderer* r1;
    SceneObject* o1 = spriteObject("Bubble", &r1);
    o1->addComponent<AnimationFadeInOut>()->sprite = r1;
    SpriteRenderer* r2;
    SceneObject* o2 = spriteObject("Pulse", &r2);
    auto* fin = o2->addComponent<FadeIN>();
    fin->sprite = r2;
    fin->duration = 1;
    SpriteRenderer* r3;
    SceneObject* o3 = spriteObject("Flash", &r3);
    o3->addComponent<FADE_monolateral>()->duration = 1;
    Ref<SceneObject> flash(o3);
    o1->setActive(true);
    o2->setActive(true);
    o3->setActive(true);
    // By now the second fade has left its rising phase and the third has finished its hold of 1 s,
    // so a clock that kept running would move the values.
    runUntil(1.5);

    game.setTimeScale(0);
    float a1 = alpha(r1), a2 = alpha(r2), a3 = alpha(r3);
    // Were time still running, these 5 s would also be enough to destroy the flash, which lives
    // for about two durations.
    game.runFor(5);
    EXPECT_FLOAT_EQ(alpha(r1), a1);
    EXPECT_FLOAT_EQ(alpha(r2), a2);
    EXPECT_FLOAT_EQ(alpha(r3), a3);
    EXPECT_TRUE(flash);

    game.setTimeScale(1.25f);
    game.runFor(0.4f);  // half a second of game time
    EXPECT_GT(alpha(r1), a1);
    // 0.4 s at a scale of 1.25 is 0.5 s of game time, and 0.5 / 5 of the default ramp is 0.1.
    EXPECT_NEAR(alpha(r1), a1 + 0.1f, kRampTolerance);
}

// ------------------------------------------------------------ FadeForceStart

TEST_F(Fades, ForceStartWritesItsStartValueAndStopsItsStepDriverForGood) {
    SceneObject* pic = game.createObject("pic");
    auto* r = pic->addComponent<SpriteRenderer>();
    SceneObject* o = game.createObject("holder");
    o->setActive(false);
    auto* f = o->addComponent<FadeForceStart>();
    f->gO_sprite = pic;
    // The third entry, 0.5, is the alpha that is written at the start.
    f->startFade = {0, 1, 0.5f};
    f->isLoop = false;
    f->caso = 1;  // no ramp; the step driver holds 0 while it runs
    f->duration = 1;
    o->setActive(true);
    // A physics step in this frame would let the step driver overwrite the start value with 0
    // before it could be read.
    game.step(0.001f);  // a frame without a physics step
    EXPECT_EQ(f->sprite.get(), r);
    EXPECT_FLOAT_EQ(alpha(r), 0.5f);
    EXPECT_TRUE(f->isInvoking("stopFade"));

    runUntil(0.5);
    EXPECT_FLOAT_EQ(alpha(r), 0);
    // stopFade is due after one duration, at 1 s.
    runUntil(1.05);
    EXPECT_TRUE(f->isStopFade);
    // With the step driver stopped, a value set by hand has to stay; a driver still at work would
    // put it back to 0.
    r->color.a = 0.7f;
    runUntil(2);
    EXPECT_FLOAT_EQ(alpha(r), 0.7f);
}

TEST_F(Fades, ForceStartStepDriverUsesItsOwnBoundsAndNeverChangesPhase) {
    SceneObject* pic = game.createObject("pic");
    auto* r = pic->addComponent<SpriteRenderer>();
    // In AnimationFadeInOut a name containing "barrier" forces caso to 2; the checks below expect
    // it to stay 0 here.
    SceneObject* o = game.createObject("holder_barrier");
    o->setActive(false);
    auto* f = o->addComponent<FadeForceStart>();
    f->gO_sprite = pic;
    f->minimumReal = 0.2f;
    f->maximumReal = 0.6f;
    f->startTime = 0;
    f->duration = 2;
    o->setActive(true);
    f->stopCorutineX();  // leave the step driver alone
    runUntil(1.0);
    // Half of the 2 s phase has passed, so alpha lies midway between the bounds, at 0.4.
    EXPECT_NEAR(alpha(r), smoothStep(0.2f, 0.6f, 0.5f), 0.02f);
    EXPECT_FLOAT_EQ(f->minimumReal, 0.2f);
    EXPECT_FLOAT_EQ(f->maximumReal, 0.6f);
    EXPECT_EQ(f->caso, 0);  // no barrier rule, no phase switch
    // Just before stopFade at 2 s, so caso is read while the step driver is still working.
    runUntil(1.95);
    EXPECT_EQ(f->caso, 0);
    runUntil(2.1);
    EXPECT_TRUE(f->isStopFade);
}

TEST_F(Fades, ForceStartWithoutGoSpriteDoesNothingAtStart) {
    SceneObject* o = game.createObject("holder");
    o->setActive(false);
    auto* f = o->addComponent<FadeForceStart>();
    // No gO_sprite was set, so start has nothing to take a renderer from and must leave both
    // timers unscheduled.
    o->setActive(true);
    game.step(kFadesFrame);
    EXPECT_FALSE(f->sprite);
    EXPECT_FALSE(f->isInvoking("stopFade"));
    EXPECT_FALSE(f->isInvoking("startWithDelay"));
}

TEST_F(Fades, ForceStartWithTooShortAStartFadeFailsWithAnError) {
    SceneObject* pic = game.createObject("pic");
    pic->addComponent<SpriteRenderer>();
    SceneObject* o = game.createObject("holder");
    o->setActive(false);
    auto* f = o->addComponent<FadeForceStart>();
    f->gO_sprite = pic;
    // The third entry, which gives the start alpha, is missing.
    f->startFade = {0, 1};
    o->setActive(true);
    game.step(kFadesFrame);
    // The failure has to reach the log and must not escape from step, or the test would end there.
    // It also comes before sprite is assigned.
    EXPECT_FALSE(engine::Log::entries().empty());
    EXPECT_FALSE(f->sprite);
}

// ------------------------------------------------------------ FadeIN

TEST_F(Fades, FadeInPulsesEveryFrameAndSwitchesPhaseOnlyWhenLooping) {
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop);
        SpriteRenderer* r;
        SceneObject* o = spriteObject("Pulse", &r);
        auto* f = o->addComponent<FadeIN>();
        f->sprite = r;
        f->duration = 1;
        f->isLoop = loop;
        o->setActive(true);
        // The second pass begins when the clock has already run for the first, so times are taken
        // relative to this one.
        double t0 = game.time();
        runUntil(t0 + 0.5);
        // Half way through the rising phase: midway between -0.1 and 0.9 is 0.4.
        EXPECT_NEAR(alpha(r), smoothStep(-0.1f, 0.9f, 0.5f), 0.03f);
        runUntil(t0 + 1.5);
        if (loop) {
            // Falling since the frame after the rising phase passed its end.
            EXPECT_EQ(f->caso, 2);
            // The switch waits for a frame that finds the phase complete, so startTime lies a
            // little after t0 + 1 and is checked with two frames of tolerance.
            EXPECT_NEAR(f->startTime, t0 + 1 + 2 * kFadesFrame, 2 * kFadesFrame);
            // The duration is 1, so the seconds since startTime can be used directly as the
            // phase's progress.
            EXPECT_NEAR(alpha(r), smoothStep(0.9f, -0.1f, static_cast<float>(game.time()) - f->startTime), 1e-4);
        } else {
            EXPECT_EQ(f->caso, 0);
            // Without looping the rising phase stays at its upper bound, 1 - 0.1 = 0.9, and caso
            // does not move on.
            EXPECT_FLOAT_EQ(alpha(r), 0.9f);
        }
        SceneObject::destroyImmediate(o);
    }
}

TEST_F(Fades, FadeInCasoThreeFreezesAtOpaque) {
    SpriteRenderer* r;
    SceneObject* o = spriteObject("Pulse", &r);
    auto* f = o->addComponent<FadeIN>();
    f->sprite = r;
    f->caso = 3;
    r->color.a = 0.2f;
    o->setActive(true);
    runUntil(2);
    EXPECT_FLOAT_EQ(alpha(r), 1);
    // Alpha then has to remain 0 for a second, so opaque must not be written again in later
    // frames.
    f->setInVisibile();
    runUntil(3);
    EXPECT_FLOAT_EQ(alpha(r), 0);
}

TEST_F(Fades, FadeInVisibilityCommandsRestartTheCurrentPhase) {
    SpriteRenderer* r;
    SceneObject* o = spriteObject("Pulse", &r);
    auto* f = o->addComponent<FadeIN>();
    f->sprite = r;
    f->duration = 1;
    o->setActive(true);
    runUntil(0.6);
    f->setVisibile();
    EXPECT_FLOAT_EQ(alpha(r), 1);
    // Resetting t is what makes the next frame draw the phase from its beginning, replacing the
    // full alpha just set.
    EXPECT_FLOAT_EQ(f->t, 0);
    game.step(kFadesFrame);
    EXPECT_NEAR(alpha(r), -0.1f, 0.01f);  // the rising phase from its start
}

TEST_F(Fades, FadeInAutodestroysAfterDurationPlusOneSecond) {
    SpriteRenderer* r;
    SceneObject* o = spriteObject("Pulse", &r);
    auto* f = o->addComponent<FadeIN>();
    f->sprite = r;
    f->duration = 0.5f;
    f->isAutodestroy = true;
    Ref<SceneObject> alive(o);
    o->setActive(true);
    // Destruction is due at 0.5 + 1 = 1.5 s, between the checks at 1.45 and 1.6.
    runUntil(1.45);
    EXPECT_TRUE(alive);
    runUntil(1.6);
    EXPECT_FALSE(alive);
}

// ------------------------------------------------------------ simple fades

TEST_F(Fades, AnimationFade01PulsesItsOwnSpriteForever) {
    SpriteRenderer* r;
    SceneObject* o = spriteObject("Highlight", &r);
    auto* f = o->addComponent<AnimationFade01>();
    f->minimum = 0;
    f->maximum = 1;
    f->duration = 0.5f;
    o->setActive(true);
    game.step(kFadesFrame);
    EXPECT_EQ(f->sprite.get(), r);
    EXPECT_NEAR(f->startTime, kFadesFrame - 0.1f, 1e-4);  // the first phase starts 0.1 s in
    int switches = 0;
    int last = f->caso;
    float lo = 1, hi = -1;
    // Counts changes of caso over 5 s. Phases of 0.5 s would give about ten, and a switch can come
    // a frame late, so at least nine are asked for.
    while (game.time() < 5) {
        game.step(kFadesFrame);
        if (f->caso != last) ++switches;
        last = f->caso;
        lo = std::min(lo, alpha(r));
        hi = std::max(hi, alpha(r));
    }
    EXPECT_GE(switches, 9);
    EXPECT_NEAR(lo, -0.1f, 0.01f);
    EXPECT_NEAR(hi, 0.9f, 0.01f);
}

TEST_F(Fades, MonolateralHoldsThenFadesAndIsDestroyedAboutTwoDurationsAfterStart) {
    SpriteRenderer* r;
    SceneObject* o = spriteObject("Flash", &r);
    o->addComponent<FADE_monolateral>();
    Ref<SceneObject> alive(o);
    o->setActive(true);
    game.step(kFadesFrame);
    double started = game.time();
    // Nothing is configured here: the default maximum of 0.4 less 0.1 gives 0.3.
    EXPECT_FLOAT_EQ(alpha(r), 0.3f);  // the defaults hold 0.4 - 0.1
    while (alive && game.time() < 1) game.step(kFadesFrame);
    EXPECT_FALSE(alive);
    // Two default durations of 0.1 s make 0.2 s; the tolerance of 2.5 frames allows for hold and
    // fall each ending on a frame boundary.
    EXPECT_NEAR(game.time() - started, 0.2, 2.5 * kFadesFrame);
}

TEST_F(Fades, MonolateralFallsFromMaximumToMinimum) {
    SpriteRenderer* r;
    SceneObject* o = spriteObject("Flash", &r);
    auto* f = o->addComponent<FADE_monolateral>();
    f->minimum = 0.1f;
    // The fade works 0.1 below its configured bounds, so 1.1 and 0.1 give a clean range from 1
    // down to 0.
    f->maximum = 1.1f;
    f->duration = 1;
    o->setActive(true);
    runUntil(0.9);
    EXPECT_FLOAT_EQ(alpha(r), 1);
    while (f->caso == 0 && game.time() < 2) game.step(kFadesFrame);
    EXPECT_NEAR(game.time(), 1, 2.5 * kFadesFrame);  // held for one duration
    // The fall is timed from the frame in which caso changes, so the check below counts from the
    // recorded startTime.
    EXPECT_NEAR(f->startTime, game.time(), 1e-6);
    runUntil(f->startTime + 0.5);
    EXPECT_NEAR(alpha(r), 0.5f, 0.03f);
}

TEST_F(Fades, FadeExampleReversesEveryTimePlusATenthAndDrawsWhite) {
    SpriteRenderer* r;
    SceneObject* o = spriteObject("Example", &r);
    // Starting from red shows that the fade replaces the colour too: green and blue have to come
    // up to 1.
    r->color = Color(1, 0, 0, 1);
    o->addComponent<FadeExample>();
    o->setActive(true);
    game.step(kFadesFrame);
    EXPECT_EQ(r->color.g, 1);
    EXPECT_EQ(r->color.b, 1);
    // The ramp lasts 1 s and is reversed every 1.1 s, falling first. 1.6 and 2.7 are half a second
    // after the reversals at 1.1 and 2.2, while 1.05 and 2.15 lie in the short holds before them.
    const std::vector<std::pair<double, float>> samples = {{0.5, 0.5f}, {1.05, 0}, {1.6, 0.5f}, {2.15, 1}, {2.7, 0.5f}};
    for (auto [at, a] : samples) {
        runUntil(at);
        SCOPED_TRACE(at);
        EXPECT_NEAR(alpha(r), a, kRampTolerance);
    }
}

TEST_F(Fades, XFadeEasesTowardItsMaximumInWhite) {
    SceneObject* o = game.createObject("x");
    auto* r = o->addComponent<SpriteRenderer>();
    r->color = Color(1, 0, 0, 0);
    auto* f = o->addComponent<XFAde>();
    f->sprite = r;
    game.step(kFadesFrame);
    // One frame covers speed * frame time of the remaining distance: (1 - 0) * 5 / 60, about
    // 0.083.
    EXPECT_NEAR(alpha(r), 5 * kFadesFrame, 1e-5);
    EXPECT_EQ(r->color, Color(1, 1, 1, alpha(r)));
    runUntil(1);
    EXPECT_NEAR(alpha(r), 1, 0.01f);
    // Each frame covers only a fraction of what is left, so alpha comes close to 1 without
    // reaching it.
    EXPECT_LT(alpha(r), 1);
    f->speed = 1000;  // a factor of 1 or more reaches it in one frame
    game.step(kFadesFrame);
    EXPECT_FLOAT_EQ(alpha(r), 1);
}

TEST_F(Fades, MeshFadePingPongsTheTargetsOwnMaterial) {
    SceneObject* shark = game.createObject("shark");
    auto* mr = shark->addComponent<engine::MeshRenderer>();
    // The shared material is kept at hand to prove at the end that the fade changed only the
    // renderer's own copy.
    auto shared = std::make_shared<engine::Material>();
    shared->setColor(Color(0.5f, 0.5f, 0.5f, 1));
    mr->setSharedMaterial(shared);
    SceneObject* o = game.createObject("fader");
    o->setActive(false);
    auto* f = o->addComponent<MeshFade>();
    f->shark = shark;
    f->duration = 2;
    o->setActive(true);
    // Alpha is time bounced between 0 and the duration, divided by it: 1.5 / 2 = 0.75 on the way
    // up, (4 - 3) / 2 = 0.5 and (4 - 3.9) / 2 = 0.05 on the way down.
    const std::vector<std::pair<double, float>> samples = {{0.5, 0.25f}, {1.5, 0.75f}, {3.0, 0.5f}, {3.9, 0.05f}};
    for (auto [at, a] : samples) {
        runUntil(at);
        SCOPED_TRACE(at);
        EXPECT_NEAR(mr->material()->color().a, a, 0.01f);
    }
    EXPECT_FLOAT_EQ(mr->material()->color().r, 0.5f);
    EXPECT_FLOAT_EQ(shared->color().a, 1);
}

TEST_F(Fades, MeshFadeWithoutItsTargetReportsAnError) {
    // shark is left unset, so the failure must end up in the log and not as an exception out of
    // step.
    game.createObject("fader")->addComponent<MeshFade>();
    game.step(kFadesFrame);
    EXPECT_FALSE(engine::Log::entries().empty());
}

TEST_F(Fades, RecursiveFadeReachesDirectChildrenOnlyAndRemovesItself) {
    SpriteRenderer* pr;
    SceneObject* parent = spriteObject("group", &pr);
    pr->color = Color(0.2f, 0.4f, 0.6f, 1);
    SceneObject* child = game.createObject("child", parent);
    auto* cr = child->addComponent<SpriteRenderer>();
    SceneObject* inactiveChild = game.createObject("hidden", parent);
    auto* ir = inactiveChild->addComponent<SpriteRenderer>();
    inactiveChild->setActive(false);
    // A child without a renderer has to be passed over without stopping the fade of the others.
    game.createObject("bare", parent);
    SceneObject* grandchild = game.createObject("grandchild", child);
    auto* gr = grandchild->addComponent<SpriteRenderer>();
    parent->addComponent<AnimationFadeRecursively>();
    parent->setActive(true);
    game.step(kFadesFrame);

    EXPECT_EQ(pr->color, Color(0.2f, 0.4f, 0.6f, 0.4f));
    // With a sprite of its own, the parent hands its tint to the children along with the default
    // fade value of 0.4.
    EXPECT_EQ(cr->color, Color(0.2f, 0.4f, 0.6f, 0.4f));
    EXPECT_EQ(ir->color, Color(0.2f, 0.4f, 0.6f, 0.4f));  // the child list holds inactive children
    // The grandchild keeps its initial white, since the fade does not go below the first level.
    EXPECT_EQ(gr->color, Color::white());
    EXPECT_EQ(parent->getComponent<AnimationFadeRecursively>(), nullptr);
}

TEST_F(Fades, RecursiveFadeWithoutOwnSpriteKeepsTheChildrensTint) {
    SceneObject* parent = game.createObject("group");
    parent->setActive(false);
    SceneObject* child = game.createObject("child", parent);
    auto* cr = child->addComponent<SpriteRenderer>();
    cr->color = Color(0, 1, 0, 1);
    auto* f = parent->addComponent<AnimationFadeRecursively>();
    // With no renderer on the parent there is no tint to pass on, so the green child changes only
    // in alpha.
    f->fadeValue = 0.25f;
    parent->setActive(true);
    game.step(kFadesFrame);
    EXPECT_EQ(cr->color, Color(0, 1, 0, 0.25f));
    EXPECT_EQ(parent->getComponent<AnimationFadeRecursively>(), nullptr);
    EXPECT_TRUE(engine::Log::entries().empty());
}

TEST_F(Fades, EnterFadeHidesItsObjectWhileTheHeroIsInside) {
    SceneObject* hidden = game.createObject("roof");
    SceneObject* zone = game.createObject("zone");
    auto* f = zone->addComponent<EnterFade>();
    f->objectFade = hidden;
    SceneObject* hero = game.createObject("body");
    // The tag, not the object's name, is what marks a collider as the hero's.
    hero->setTag("Player");
    auto* heroCollider = hero->addComponent<engine::BoxCollider>();
    SceneObject* other = game.createObject("crate");
    auto* otherCollider = other->addComponent<engine::BoxCollider>();

    // The trigger handlers are called directly, so neither positions nor a physics step matter
    // here.
    f->onTriggerEnter(*otherCollider);
    EXPECT_TRUE(hidden->activeSelf());
    f->onTriggerEnter(*heroCollider);
    EXPECT_FALSE(hidden->activeSelf());
    // Another object leaving while the hero is still inside must not bring the roof back.
    f->onTriggerExit(*otherCollider);
    EXPECT_FALSE(hidden->activeSelf());
    f->onTriggerExit(*heroCollider);
    EXPECT_TRUE(hidden->activeSelf());

    // The roof is active again at this point, so a handler that still reached it would switch it
    // off and fail the last check.
    f->objectFade.reset();
    f->onTriggerEnter(*heroCollider);  // nothing to hide: no effect, no error
    EXPECT_TRUE(hidden->activeSelf());
}

}  // namespace
