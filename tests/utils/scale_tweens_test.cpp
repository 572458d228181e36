/*
 * Checks six scale animation components frame by frame on a simulated clock, comparing object
 * scale, phase number and timer with values worked out by hand. The fixture gives each test a
 * fresh game holding one object with a sprite renderer. FunctionJumpOneShot has to be driven by
 * its owner, so its tests step the game first and then call ScaleUpdate, while the other
 * components move during the game step itself. In the pop and the repeater, caso goes from 1
 * (growing) to 2 (shrinking) to 3 (idle), and ScaleStartScale puts it back to 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "utils/FunctionJumpOneShot.h"
#include "utils/ScaleLoop.h"
#include "utils/ScaleLoopXY.h"
#include "utils/ScaleRandom.h"
#include "utils/scale_one_shot.h"
#include "utils/z_Scale_Repeater.h"

#include "RegistrationCheck.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Expected values depend on this length: a speed of 106.25 gives a step factor of 106.25 / 60 =
// 1.77, which is capped to a full step, while 16.25 gives about 0.27.
constexpr float kScaleFrame = 1.0f / 60.0f;

// Compares the axes one by one, so a failure shows which axis is off. Depth counts too: the pops
// hold z at 1, while the pulse and random components bring it to 0.
void expectScale(const SceneObject* o, Vector3 s, float tol = 1e-4f) {
    EXPECT_NEAR(o->localScale().x, s.x, tol);
    EXPECT_NEAR(o->localScale().y, s.y, tol);
    EXPECT_NEAR(o->localScale().z, s.z, tol);
}

class ScaleTweens : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is static state shared between tests, so leftover entries would break a check
        // for an empty log or wrongly satisfy the one that expects an error.
        engine::Log::clear();
        engine::Log::setEcho(false);
        target = game.createObject("flash");
        // With a renderer on the target, tests can tell a pop that switches drawing off from one
        // that only scales to zero.
        renderer = target->addComponent<engine::SpriteRenderer>();
    }
    void runUntil(double t) {
        while (game.time() < t - 1e-6) game.step(kScaleFrame);
    }
    template <class T>
    T* inactiveWith(const std::string& name) {
        SceneObject* o = game.createObject(name);
        // The object is deactivated before the component is added, so a test can set fields before
        // the first active frame derives values from them. Activating first would derive them from
        // the defaults.
        o->setActive(false);
        return o->addComponent<T>();
    }
    // Steps frames, calling the pop once after each, until it is idle again; the game time it took.
    double runPop(FunctionJumpOneShot& pop, double limit = 2) {
        double start = game.time();
        // Phases 1 and 2 are the busy ones. A pop that is already idle skips the loop and gives a
        // time of 0.
        while (pop.caso == 1 || pop.caso == 2) {
            // Keeps a pop that never becomes idle from hanging the test; the time returned is then
            // just over the limit and caso is still 1 or 2.
            if (game.time() - start > limit) break;
            game.step(kScaleFrame);
            pop.ScaleUpdate();
        }
        return game.time() - start;
    }

    engine::Game game;
    SceneObject* target = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
};

TEST_F(ScaleTweens, EveryScaleTweenIsRegisteredWithItsFieldsAndCommands) {
    const std::vector<const char*> pop = {"caso",      "tempoDiRimpiciolimento", "costanteRimpiciolimento",
                                          "costanteRimpiciolimentoFase2", "scalaGame", "scale_MAX", "scale_MIN",
                                          "speedSlow", "dealy"};
    const std::vector<const char*> pulse = {"speed", "ingrandimento", "rimpiciolimento", "ingrandimentoGrandJobba",
                                            "rimpiciolimentoPiccoloJobba", "caso"};
    // The repeater shares the pop's whole field list and the XY loop shares the pulse list, so a
    // field added to a base list here is expected of both classes.
    std::vector<const char*> repeater = pop;
    repeater.insert(repeater.end(), {"isLoop", "resizeRettangolare"});
    std::vector<const char*> pulseXY = pulse;
    pulseXY.insert(pulseXY.end(), {"X_incrase", "xStop", "yStop"});
    const std::vector<RegisteredClass> cases = {
        {"FunctionJumpOneShot", pop,
         {"onStart", "ScaleStartScale", "ChangeCaso", "spriteRederTrue", "spriteRenderFalse", "ScaleUpdate"}},
        {"z_Scale_Repeater", repeater, {"onStart", "ScaleStartScale", "spriteRederTrue", "spriteRenderFalse", "ScaleUpdate"}},
        {"scale_one_shot", pulse, {}},
        {"ScaleLoop", pulse, {}},
        {"ScaleLoopXY", pulseXY, {}},
        {"ScaleRandom", {"randomRotate", "scale_from", "scale_to"}, {}},
    };
    expectRegistered(cases);
}

// ------------------------------------------------------------ FunctionJumpOneShot

TEST_F(ScaleTweens, PlainPopHidesOnArmingAndLastsAboutAThirdOfASecond) {
    // The pop is a plain local object built around its target, not a component of it, so nothing
    // but this test advances it.
    FunctionJumpOneShot pop(target);
    EXPECT_EQ(pop.caso, 3);
    EXPECT_FLOAT_EQ(pop.scale_MAX, 4);
    EXPECT_FLOAT_EQ(pop.scale_MIN, 2.8f);
    EXPECT_FLOAT_EQ(pop.speedSlow, 106.25f);
    pop.onStart();
    // onStart hides the target twice over, by zero width and height and by switching off the
    // renderer, and loads the timer with the 0.15 s phase length.
    expectScale(target, {0, 0, 1});
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FLOAT_EQ(pop.tempoDiRimpiciolimento, 0.15f);

    pop.ScaleStartScale();
    EXPECT_EQ(pop.caso, 1);
    game.step(kScaleFrame);
    pop.ScaleUpdate();
    // At 60 frames per second the grow factor exceeds 1: full size in the first step.
    expectScale(target, {4, 4, 1});
    EXPECT_TRUE(renderer->enabled());

    // The first grow step was made by hand above, so its frame is added to the time measured here.
    // Two phases of 0.15 s give the expected 0.3 s.
    double took = runPop(pop) + kScaleFrame;
    EXPECT_NEAR(took, 0.3, 2 * kScaleFrame);
    EXPECT_EQ(pop.caso, 3);
    expectScale(target, {0, 0, 1});
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FLOAT_EQ(pop.tempoDiRimpiciolimento, 0.15f);
}

TEST_F(ScaleTweens, PopShrinksTowardScaleMinAtItsOwnRate) {
    FunctionJumpOneShot pop(target);
    pop.onStart();
    pop.ScaleStartScale();
    // ChangeCaso skips the rest of the grow phase, so the update below makes a single shrink step
    // from the size set by hand.
    pop.ChangeCaso();
    target->setLocalScale({4, 4, 1});
    game.step(kScaleFrame);
    pop.ScaleUpdate();
    // The shrink uses its own rate of 16.25 rather than speedSlow: 16.25 / 60 = 0.271 of the way
    // from 4 to 2.8, which leaves 3.675.
    float expected = 4 + (2.8f - 4) * (kScaleFrame * 16.25f);
    expectScale(target, {expected, expected, 1});
}

TEST_F(ScaleTweens, StepThatEndsTheGrowPhaseIsAlsoTheFirstShrinkStep) {
    FunctionJumpOneShot pop(target);
    pop.ScaleStartScale();
    // This must come after ScaleStartScale, which reloads the timer. 0.01 s is less than one frame
    // of 0.0167 s.
    pop.tempoDiRimpiciolimento = 0.01f;  // runs out in the next step
    game.step(kScaleFrame);
    pop.ScaleUpdate();
    EXPECT_EQ(pop.caso, 2);
    // The timer was reloaded for the shrink phase and then charged for this same frame, leaving
    // 0.15 - 0.0167 = 0.133.
    EXPECT_NEAR(pop.tempoDiRimpiciolimento, 0.15f - kScaleFrame, 1e-5);
    // Both phases act within the one update: the capped grow step reaches 4 first, then the shrink
    // step brings it to 3.675.
    float expected = 4 + (2.8f - 4) * (kScaleFrame * 16.25f);
    expectScale(target, {expected, expected, 1});
}

TEST_F(ScaleTweens, NonZeroDealyLengthensOnlyTheGrowPhase) {
    FunctionJumpOneShot pop(target);
    // dealy acts as a switch, not a duration: being nonzero, it makes the grow phase last
    // costanteRimpiciolimentoFase2, here 0.35 s, instead of 0.15 s. Its own value of 3 adds no
    // time.
    pop.dealy = 3;
    pop.costanteRimpiciolimentoFase2 = 0.35f;
    pop.onStart();
    EXPECT_FLOAT_EQ(pop.tempoDiRimpiciolimento, 0.35f);
    pop.ScaleStartScale();
    double start = game.time();
    double grewUntil = 0;
    while (pop.caso != 3 && game.time() - start < 2) {
        game.step(kScaleFrame);
        pop.ScaleUpdate();
        // Keeps the end of the last frame that was still growing, so the phase boundary is known
        // to within a frame.
        if (pop.caso == 1) grewUntil = game.time() - start;
    }
    double total = game.time() - start;
    EXPECT_NEAR(grewUntil, 0.35, 1.5 * kScaleFrame);
    EXPECT_NEAR(total - grewUntil, 0.15, 1.5 * kScaleFrame);
}

TEST_F(ScaleTweens, ArmingAgainMidPopRestartsTheGrowPhaseFromTheCurrentSize) {
    FunctionJumpOneShot pop(target);
    pop.speedSlow = 6;  // slow enough to see the grow step
    pop.onStart();
    pop.ScaleStartScale();
    // Twelve frames are 0.2 s, past the 0.15 s grow phase but short of the 0.3 s end, so the pop
    // is caught while shrinking.
    for (int i = 0; i < 12; ++i) {
        game.step(kScaleFrame);
        pop.ScaleUpdate();
    }
    ASSERT_EQ(pop.caso, 2);
    float before = target->localScale().x;
    pop.ScaleStartScale();
    EXPECT_EQ(pop.caso, 1);
    EXPECT_FLOAT_EQ(pop.tempoDiRimpiciolimento, 0.15f);
    game.step(kScaleFrame);
    pop.ScaleUpdate();
    // At speed 6 a frame covers 6 / 60 = a tenth of the remaining distance to 4. Measuring from
    // the earlier size shows that arming again does not reset the scale to zero.
    EXPECT_NEAR(target->localScale().x, before + (4 - before) * 6 * kScaleFrame, 1e-4);
}

TEST_F(ScaleTweens, PopInThePhysicsStepUsesTheStepLength) {
    // Drives the pop from the physics callback, so the update has to take the fixed step as its
    // time and not the frame time.
    struct Owner : engine::Component {
        FunctionJumpOneShot pop;
        void fixedUpdate() override { pop.ScaleUpdate(); }
    };
    SceneObject* turret = game.createObject("turret");
    auto* owner = turret->addComponent<Owner>();
    // The target has to be set before onStart, which zeroes its scale; the expected value below
    // counts from that zero.
    owner->pop.scalaGame = target;
    owner->pop.speedSlow = 10;
    owner->pop.onStart();
    owner->pop.ScaleStartScale();
    game.step(0.02f);
    float expected = 4 * (10 * engine::Game::kFixedDeltaTime);
    expectScale(target, {expected, expected, 1});
    EXPECT_NEAR(owner->pop.tempoDiRimpiciolimento, 0.15f - 0.02f, 1e-5);
}

TEST_F(ScaleTweens, PopOnASceneObjectDoesNothingByItself) {
    auto* pop = target->addComponent<FunctionJumpOneShot>();
    pop->scalaGame = target;
    pop->ScaleStartScale();
    game.runFrames(30);
    // The pop stays armed after half a second and the scale is untouched: being a component does
    // not make it advance, so an owner must call ScaleUpdate.
    EXPECT_EQ(pop->caso, 1);
    expectScale(target, {1, 1, 1});
}

TEST_F(ScaleTweens, PopWithoutATargetDoesNothingWhileGrowing) {
    FunctionJumpOneShot pop;
    pop.onStart();
    pop.ScaleStartScale();
    pop.spriteRederTrue();
    pop.spriteRenderFalse();
    game.step(kScaleFrame);
    pop.ScaleUpdate();
    EXPECT_EQ(pop.caso, 1);
    // Without a target even the timer stands still, so the pop stays in the grow phase instead of
    // running through to idle.
    EXPECT_FLOAT_EQ(pop.tempoDiRimpiciolimento, 0.15f);
}

TEST_F(ScaleTweens, PopRendererSwitchesLeaveATargetWithoutRendererAlone) {
    SceneObject* bare = game.createObject("bare");
    FunctionJumpOneShot pop(bare);
    pop.onStart();
    pop.ScaleStartScale();
    runPop(pop);
    EXPECT_EQ(pop.caso, 3);
    expectScale(bare, {0, 0, 1});
    // A missing renderer is an accepted case: the scale animation runs to its end and nothing is
    // logged.
    EXPECT_TRUE(engine::Log::entries().empty());
}

// ------------------------------------------------------------ z_Scale_Repeater

TEST_F(ScaleTweens, RepeaterIsIdleUntilStarted) {
    auto* rep = target->addComponent<z_Scale_Repeater>();
    rep->scalaGame = target;
    game.runFrames(10);
    expectScale(target, {1, 1, 1});
    // Unlike FunctionJumpOneShot, the repeater advances in the game step, so arming it is enough
    // and no ScaleUpdate call follows.
    rep->ScaleStartScale();
    game.step(kScaleFrame);
    expectScale(target, {4, 4, 1});
}

TEST_F(ScaleTweens, RepeaterShrinksAtTheGrowRateAndKeepsItsSize) {
    auto* rep = target->addComponent<z_Scale_Repeater>();
    rep->scalaGame = target;
    rep->ScaleStartScale();
    game.runFor(0.5f);
    EXPECT_EQ(rep->caso, 3);
    // The shrink factor is also 1.77 and capped, so 2.8 is reached in one step. The repeater then
    // rests there, still visible, where the one-shot pop returns to zero.
    expectScale(target, {2.8f, 2.8f, 1});  // shrunk at 106.25 per second; not reset
    EXPECT_TRUE(renderer->enabled());
}

TEST_F(ScaleTweens, LoopingRepeaterGrowsAgainAfterEachShrink) {
    auto* rep = target->addComponent<z_Scale_Repeater>();
    rep->scalaGame = target;
    rep->isLoop = true;
    rep->ScaleStartScale();
    int grows = 0;
    // Taken after arming, so the first grow is not counted. The repeats begin near 0.3, 0.6 and
    // 0.9 s, which gives three within the 60 frames.
    int last = rep->caso;
    for (int i = 0; i < 60; ++i) {
        game.step(kScaleFrame);
        if (rep->caso == 1 && last != 1) ++grows;
        last = rep->caso;
    }
    EXPECT_GE(grows, 3);  // a grow and a shrink take 0.3 s
    EXPECT_TRUE(rep->caso == 1 || rep->caso == 2);
}

TEST_F(ScaleTweens, RectangularRepeaterPopsTheHeightOnly) {
    auto* rep = target->addComponent<z_Scale_Repeater>();
    rep->scalaGame = target;
    rep->resizeRettangolare = true;
    // A start size of 2 on each axis shows that rectangular mode sets x and z to 1 rather than
    // keeping what they were.
    target->setLocalScale({2, 2, 2});
    rep->ScaleStartScale();
    game.step(kScaleFrame);
    expectScale(target, {1, 4, 1});
    game.runFor(0.5f);
    expectScale(target, {1, 2.8f, 1});
}

TEST_F(ScaleTweens, RepeaterOnStartHidesByScaleOnlyAndHonoursDealy) {
    auto* rep = target->addComponent<z_Scale_Repeater>();
    rep->scalaGame = target;
    rep->dealy = 1;
    rep->costanteRimpiciolimentoFase2 = 0.4f;
    rep->onStart();
    expectScale(target, {0, 0, 1});
    EXPECT_TRUE(renderer->enabled());
    // As in the pop, a nonzero dealy selects costanteRimpiciolimentoFase2 as the grow time.
    EXPECT_FLOAT_EQ(rep->tempoDiRimpiciolimento, 0.4f);
    rep->spriteRenderFalse();
    EXPECT_FALSE(renderer->enabled());
    rep->spriteRederTrue();
    EXPECT_TRUE(renderer->enabled());
}

TEST_F(ScaleTweens, RepeaterStartedWithoutATargetReportsAnError) {
    auto* rep = target->addComponent<z_Scale_Repeater>();
    // The phase is set directly, bypassing ScaleStartScale, so that the frame update itself meets
    // the missing target.
    rep->caso = 1;
    game.step(kScaleFrame);
    EXPECT_FALSE(engine::Log::entries().empty());
}

// ------------------------------------------------------------ scale_one_shot, ScaleLoop, ScaleLoopXY

TEST_F(ScaleTweens, OneShotGrowsFromNothingAndStopsAtItsSize) {
    auto* s = inactiveWith<scale_one_shot>("coin");
    s->ingrandimento = 1;
    s->speed = 3;
    SceneObject* o = s->gameObject();
    o->setActive(true);
    game.step(kScaleFrame);
    // The grow target lies a little beyond the wanted size. A step that covers a fraction of the
    // remaining distance only creeps toward its target, so aiming at 1.1 lets the scale actually
    // cross 1.
    EXPECT_FLOAT_EQ(s->ingrandimentoGrandJobba, 1.1f);
    // 1.1 * 3 / 60 = 0.055. The object's initial scale of 1 plays no part, because the component
    // starts it from zero.
    float first = 1.1f * 3 * kScaleFrame;  // from zero, one grow step
    expectScale(o, {first, first, 0});
    while (s->caso == 1 && game.time() < 5) game.step(kScaleFrame);
    EXPECT_EQ(s->caso, 2);
    EXPECT_GE(o->localScale().x, 1);
    Vector3 done = o->localScale();
    game.runFrames(30);
    EXPECT_EQ(o->localScale(), done);
}

TEST_F(ScaleTweens, OneShotWithSizeZeroIsDoneInItsFirstFrame) {
    auto* s = inactiveWith<scale_one_shot>("coin");
    // ingrandimento keeps its default here; a scale that starts at zero has then already reached
    // its size, so no grow phase is seen.
    s->gameObject()->setActive(true);
    game.step(kScaleFrame);
    EXPECT_EQ(s->caso, 2);
}

TEST_F(ScaleTweens, LoopPulsesBetweenItsTurns) {
    auto* s = inactiveWith<ScaleLoop>("pulse");
    s->ingrandimento = 1;
    s->rimpiciolimento = 0.5f;
    s->rimpiciolimentoPiccoloJobba = 0.3f;
    s->speed = 4;
    SceneObject* o = s->gameObject();
    o->setLocalScale({0.6f, 0.6f, 1});
    o->setActive(true);
    game.step(kScaleFrame);
    EXPECT_FLOAT_EQ(s->ingrandimentoGrandJobba, 1.1f);
    // The shrink target is raised by 0.1, from 0.3 to 0.4. It has to stay below the turn at 0.5,
    // or the shrink would never reach that turn.
    EXPECT_FLOAT_EQ(s->rimpiciolimentoPiccoloJobba, 0.4f);
    int turns = 0;
    int last = s->caso;
    float lo = 10, hi = 0;
    while (game.time() < 6) {
        game.step(kScaleFrame);
        if (s->caso != last) ++turns;
        last = s->caso;
        lo = std::min(lo, o->localScale().x);
        hi = std::max(hi, o->localScale().x);
        EXPECT_FLOAT_EQ(o->localScale().x, o->localScale().y);
    }
    EXPECT_GE(turns, 4);
    // The frame that reaches the top turns and takes one shrink step at once.
    EXPECT_GT(hi, 0.9f);
    EXPECT_LT(hi, 1.1f);
    // The bottom turn differs from the top one: no grow step is added in the same frame. A frame
    // just above 0.5 lands near 0.493, and an immediate grow step would lift it to about 0.53.
    EXPECT_LE(lo, 0.5f);
    EXPECT_GT(lo, 0.4f);
    EXPECT_NEAR(o->localScale().z, 0, 1e-3);  // drawn toward 0 throughout
}

TEST_F(ScaleTweens, LoopWithATurnBelowItsShrinkTargetStaysSmall) {
    auto* s = inactiveWith<ScaleLoop>("pulse");
    s->ingrandimento = 1;
    s->rimpiciolimento = 0.3f;
    s->rimpiciolimentoPiccoloJobba = 0.5f;
    s->speed = 5;
    s->caso = 2;
    SceneObject* o = s->gameObject();
    o->setActive(true);
    game.runFor(5);
    EXPECT_EQ(s->caso, 2);
    // The shrink target becomes 0.5 + 0.1 = 0.6, above the turn at 0.3. The scale settles at 0.6
    // and the loop stays in phase 2 for good.
    EXPECT_NEAR(o->localScale().x, 0.6f, 1e-3);
}

TEST_F(ScaleTweens, LoopWithTheDefaultShrinkTargetShrinksToATenth) {
    auto* s = inactiveWith<ScaleLoop>("pulse");
    s->ingrandimento = 1;
    s->rimpiciolimento = 0.05f;
    s->speed = 5;
    s->caso = 2;
    s->gameObject()->setActive(true);
    game.runFor(5);
    // The 0.1 is added to an unset shrink target as well, so the scale settles at 0.1 and never
    // gets down to the turn at 0.05.
    EXPECT_FLOAT_EQ(s->rimpiciolimentoPiccoloJobba, 0.1f);
    EXPECT_NEAR(s->gameObject()->localScale().x, 0.1f, 1e-3);
}

TEST_F(ScaleTweens, LoopXYPulsesOneAxisAndDrawsTheOtherToItsStop) {
    struct Case {
        bool xAxis;
    };
    for (Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.xAxis);
        auto* s = inactiveWith<ScaleLoopXY>("bar");
        s->X_incrase = c.xAxis;
        s->ingrandimento = 2;
        s->rimpiciolimento = 1;
        s->rimpiciolimentoPiccoloJobba = 0.8f;
        // The two stops differ, so a component that drew the idle axis to the wrong one would
        // fail. Only the stop of the axis that is not pulsing is checked.
        s->xStop = 0.25f;
        s->yStop = 0.75f;
        s->speed = 4;
        SceneObject* o = s->gameObject();
        o->setLocalScale({1.5f, 1.5f, 1});
        o->setActive(true);
        int turns = 0;
        int last = s->caso;
        for (int i = 0; i < 360; ++i) {
            game.step(kScaleFrame);
            if (s->caso != last) ++turns;
            last = s->caso;
        }
        EXPECT_GE(turns, 3);
        if (c.xAxis)
            EXPECT_NEAR(o->localScale().y, 0.75f, 1e-3);
        else
            EXPECT_NEAR(o->localScale().x, 0.25f, 1e-3);
        EXPECT_NEAR(o->localScale().z, 0, 1e-3);
        // Removes the bar before the next case, so that only one is animated at a time.
        SceneObject::destroyImmediate(o);
    }
}

// ------------------------------------------------------------ ScaleRandom

TEST_F(ScaleTweens, RandomSizeLiesInItsRangeWithZeroDepth) {
    // A fixed seed makes the 50 draws repeatable, so the spread checks at the end cannot pass on
    // one run and fail on another.
    engine::Random::initState(7);
    std::vector<ScaleRandom*> all;
    for (int i = 0; i < 50; ++i) {
        auto* s = inactiveWith<ScaleRandom>("rock");
        s->gameObject()->setActive(true);
        all.push_back(s);
    }
    game.step(kScaleFrame);
    float lo = 2, hi = 0;
    for (ScaleRandom* s : all) {
        Vector3 v = s->gameObject()->localScale();
        EXPECT_GE(s->randomRotate, 0.5f);
        EXPECT_LE(s->randomRotate, 1);
        // Despite its name, randomRotate holds the drawn size: one value serves both x and y,
        // which keeps the object's proportions.
        EXPECT_EQ(v, Vector3(s->randomRotate, s->randomRotate, 0));
        lo = std::min(lo, s->randomRotate);
        hi = std::max(hi, s->randomRotate);
    }
    EXPECT_LT(lo, 0.6f);  // the draws spread over the range
    EXPECT_GT(hi, 0.9f);
}

}  // namespace
