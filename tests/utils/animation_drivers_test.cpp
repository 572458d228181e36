/*
 * Runs the animation driver components frame by frame in a real runtime and checks what they do to
 * animators, clips and particles over game time. The fixture steps in real seconds under a time
 * scale of 1.25, so a driver that counted real time would miss the expected moments. Most timed
 * checks sit just before and just after the moment a change is due. Where a driver should play a
 * state again, the test first puts the animator back to idle, so that the repeat can be seen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation.h"
#include "engine/animator.h"
#include "engine/game.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/scene_object.h"
#include "utils/AnimationHandler.h"
#include "utils/AnimatorBaseController.h"
#include "utils/AnimazioneRun.h"
#include "utils/AnimazioneVecchia.h"
#include "utils/InvokeAnimation.h"
#include "utils/PlayAnimOnKeyUp.h"

#include "AnimatorStates.h"

using engine::Animator;
using engine::AnimatorController;
using engine::Game;
using engine::ParticleSystem;
using engine::Ref;
using engine::SceneObject;

namespace {

// Real seconds of a frame: 0.005 s of game time at time scale 1.25.
constexpr float kReal = 0.004f;

// The tests count on "idle" being the state shown until something else is played.
std::shared_ptr<AnimatorController> padController() {
    return controllerWithStates({"idle", "bounce", "ring"}, {"bounce", "ring"});
}

class AnimationDrivers : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clear();
        game.setTimeScale(1.25f);
    }
    // The target is game time, at 0.005 s a step, so runTo(2) from the start takes about 400
    // steps. The small tolerance keeps rounding in the summed time from adding one more step.
    void runTo(double t) {
        while (game.time() < t - 1e-6) game.step(kReal);
    }
    Animator* animated(const std::string& name) {
        auto* a = game.createObject(name)->addComponent<Animator>();
        a->setController(padController());
        return a;
    }
    static std::string state(const Animator* a) { return a->getCurrentAnimatorStateInfo(0).name; }
    static float progress(const Animator* a) { return a->getCurrentAnimatorStateInfo(0).normalizedTime; }

    Game game;
};

}  // namespace

// ------------------------------------------------------------ particle lifetime

TEST(AnimationHandlerClock, StopsItsParticlesAfterFiveAndAHalfSecondsOfGameTime) {
    engine::Log::setEcho(false);
    struct Case {
        float timeScale;
        float realBefore, realAfter;  // below 0: never stops
    };
    // The stop is due after 5.5 s of game time. At scale 1.25 that is 5.5 / 1.25 = 4.4 real
    // seconds, between 4.35 and 4.45; at scale 1 it is 5.5. At scale 0 game time stands still, so
    // even 30 real seconds must not stop the particles.
    for (const Case& c : {Case{1.25f, 4.35f, 4.45f}, Case{1, 5.45f, 5.55f}, Case{0, 30, -1}}) {
        SCOPED_TRACE(c.timeScale);
        Game game;
        game.setTimeScale(c.timeScale);
        SceneObject* fx = game.createObject("fx");
        auto* smoke = game.createObject("smoke", fx)->addComponent<ParticleSystem>();
        auto* sparks = game.createObject("sparks", fx)->addComponent<ParticleSystem>();
        auto* h = fx->addComponent<AnimationHandler>();
        h->all_particles = {smoke, sparks};
        game.runFor(c.realBefore, kReal);
        EXPECT_TRUE(h->GO);
        EXPECT_TRUE(smoke->isEmitting());
        if (c.realAfter < 0) continue;
        // Only the difference is run, about 0.1 s, because the runtime has already played
        // realBefore.
        game.runFor(c.realAfter - c.realBefore, kReal);
        EXPECT_FALSE(h->GO);
        EXPECT_FALSE(smoke->isEmitting());
        EXPECT_FALSE(sparks->isEmitting());
        EXPECT_TRUE(smoke->particleCount() > 0);  // what is out lives on
        EXPECT_TRUE(fx->activeSelf());
    }
}

TEST_F(AnimationDrivers, AnimationHandlerCountsFromItsOwnStart) {
    // The handler is added at 2 s with a duration of 1 s, so its stop falls at 3 s. If it counted
    // from the start of the game, the particles would already be stopped at 2.95 s.
    runTo(2);
    SceneObject* fx = game.createObject("fx");
    auto* ps = fx->addComponent<ParticleSystem>();
    auto* h = fx->addComponent<AnimationHandler>();
    // The empty entry checks that the handler passes over a missing particle system.
    h->all_particles = {ps, nullptr};
    h->duration = 1;
    game.step(kReal);
    EXPECT_NEAR(h->start_time, 2, 0.01);
    runTo(2.95);
    EXPECT_TRUE(ps->isEmitting());
    runTo(3.05);
    EXPECT_FALSE(ps->isEmitting());
    ps->play();
    runTo(10);
    EXPECT_TRUE(ps->isEmitting());  // it stops once
}

TEST_F(AnimationDrivers, AnimationHandlerRemovesItsObjectWhenAsked) {
    Ref<SceneObject> fx = game.createObject("fx");
    auto* h = fx->addComponent<AnimationHandler>();
    h->all_particles = {fx->addComponent<ParticleSystem>()};
    h->DESTROY_ON_END = true;
    // The stop comes at the default 5.5 s, but the object is removed a little later: it is still
    // there at 5.6 s and gone by 5.7 s.
    runTo(5.6);
    EXPECT_FALSE(h->GO);
    EXPECT_TRUE(fx);
    runTo(5.7);
    EXPECT_FALSE(fx);
}

TEST_F(AnimationDrivers, AnimationHandlerInfiniteLoopNeverStops) {
    SceneObject* fx = game.createObject("fx");
    auto* ps = fx->addComponent<ParticleSystem>();
    auto* h = fx->addComponent<AnimationHandler>();
    h->all_particles = {ps};
    h->INFINITE_LOOP = true;
    // Far beyond the 5.5 s after which the handler stops by default.
    runTo(20);
    EXPECT_TRUE(h->GO);
    EXPECT_TRUE(ps->isEmitting());
}

// ----------------------------------------------------------- state machine drivers

TEST_F(AnimationDrivers, BaseControllerPlaysOnceFromTheStart) {
    Animator* a = animated("pad");
    a->play("bounce");
    // Half a second of play makes a restart visible: a state left running would be well past the
    // 0.05 checked below.
    runTo(0.5);
    auto* c = game.createObject("driver")->addComponent<AnimatorBaseController>();
    // Only the object is given; the driver has to find the Animator on it, which the check of
    // animatorController confirms.
    c->animatorObject = &a->object();
    c->nomeAnimazione = "bounce";
    c->speedAnimation = 2;
    game.step(kReal);
    EXPECT_EQ(c->animatorController.get(), a);
    EXPECT_EQ(state(a), "bounce");
    EXPECT_LT(progress(a), 0.05f);  // restarted
    EXPECT_FLOAT_EQ(a->speed, 2);
}

TEST_F(AnimationDrivers, BaseControllerRepeatsEveryInterval) {
    Animator* a = animated("ring");
    auto* c = a->object().addComponent<AnimatorBaseController>();
    c->animatorController = a;
    c->isLoop = true;
    // Plays are due at 2 s and 4 s, and each is checked 0.05 s before and after.
    c->timeIntermittenza = 2;
    c->nomeAnimazione = "ring";
    runTo(1.95);
    EXPECT_EQ(state(a), "idle");  // the first play waits one interval
    runTo(2.05);
    EXPECT_EQ(state(a), "ring");
    a->play("idle");
    runTo(3.95);
    EXPECT_EQ(state(a), "idle");
    runTo(4.05);
    EXPECT_EQ(state(a), "ring");
}

TEST_F(AnimationDrivers, BaseControllerLoopWithoutIntervalPlaysNothing) {
    Animator* a = animated("pad");
    auto* c = a->object().addComponent<AnimatorBaseController>();
    // The interval keeps its default here. No state is played, yet the speed is still handed to
    // the animator.
    c->animatorController = a;
    c->isLoop = true;
    c->nomeAnimazione = "bounce";
    c->speedAnimation = 3;
    runTo(5);
    EXPECT_EQ(state(a), "idle");
    EXPECT_FLOAT_EQ(a->speed, 3);
}

TEST_F(AnimationDrivers, BaseControllerFrozenUntilTheHeroTakesTheRing) {
    Animator* a = animated("chain start");
    auto* c = a->object().addComponent<AnimatorBaseController>();
    c->animatorController = a;
    c->nomeAnimazione = "ring";
    c->speedAnimation = 1.5f;
    c->startWhenPlayerTouch = true;
    runTo(1);
    // The state is entered at once but held at its first moment by a speed of 0; the driver's own
    // speed is applied only when the ring is taken.
    EXPECT_EQ(state(a), "ring");
    EXPECT_FLOAT_EQ(a->speed, 0);
    EXPECT_FLOAT_EQ(progress(a), 0);
    // Called by name, so the test also needs the method to be reachable under this name.
    ASSERT_TRUE(c->callMethod("startAnimazioneAnello"));
    EXPECT_FLOAT_EQ(a->speed, 1.5f);
    // 0.2 s of game time at speed 1.5 carries the state 0.3 s onward.
    runTo(1.2);
    EXPECT_GT(progress(a), 0.25f);
}

TEST_F(AnimationDrivers, BaseControllerEndsItsObjectAtTheEndOfTheState) {
    for (bool pooled : {false, true}) {
        SCOPED_TRACE(pooled);
        // Each case has its own runtime, so nothing from the first round reaches the second.
        Game local;
        Animator* a = local.createObject("explosion")->addComponent<Animator>();
        a->setController(padController());
        Ref<SceneObject> o = &a->object();
        auto* c = o->addComponent<AnimatorBaseController>();
        c->animatorController = a;
        c->nomeAnimazione = "bounce";
        c->isAnimationEndKill = true;
        c->isFromPooler = pooled;
        local.runFor(0.9f, kReal);
        // The end of the state lies between 0.9 s and 1.1 s. The reference is asserted before use
        // because the object may be destroyed.
        ASSERT_TRUE(o);
        EXPECT_TRUE(o->activeSelf());
        local.runFor(0.2f, kReal);
        // A pooled object is only switched off, so that its pool can hand it out again; any other
        // is destroyed.
        if (pooled) {
            ASSERT_TRUE(o);
            EXPECT_FALSE(o->activeSelf());
        } else {
            EXPECT_FALSE(o);
        }
    }
}

TEST_F(AnimationDrivers, BaseControllerWithoutAStateMachineDoesNothing) {
    auto* c = game.createObject("bare")->addComponent<AnimatorBaseController>();
    c->nomeAnimazione = "bounce";
    // Even with removal at the end asked for, the object must stay, as there is no state whose end
    // could be reached.
    c->isAnimationEndKill = true;
    runTo(2);
    EXPECT_NO_THROW(c->startAnimazione());
    EXPECT_NO_THROW(c->startAnimazioneAnello());
    EXPECT_TRUE(c->object().activeSelf());
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(AnimationDrivers, RunPlaysAtItsSpeedAndAgainOnEachEnabling) {
    Animator* a = animated("robot");
    SceneObject* owner = game.createObject("owner");
    auto* r = owner->addComponent<AnimazioneRun>();
    r->objectAnimator = &a->object();
    r->nomeAnimazione = "bounce";
    game.step(kReal);
    EXPECT_EQ(state(a), "bounce");
    // The test sets no speed, so 0.4 is the driver's default.
    EXPECT_FLOAT_EQ(a->speed, 0.4f);

    runTo(0.5);
    owner->setActive(false);
    owner->setActive(true);
    EXPECT_EQ(state(a), "bounce");
    // By now about 0.5 s × 0.4 = 0.2 s of the state has played; a restart on enabling would have
    // put the progress back to 0.
    EXPECT_GT(progress(a), 0.1f);  // a current state runs on
    a->play("idle");
    // No step follows, so the play must happen during the enabling itself.
    owner->setActive(false);
    owner->setActive(true);
    EXPECT_EQ(state(a), "bounce");
}

TEST_F(AnimationDrivers, InvokeAnimationReplaysEveryInterval) {
    Animator* a = animated("enemy");
    auto* i = game.createObject("driver")->addComponent<InvokeAnimation>();
    i->enemy = &a->object();
    i->nome_animazione = "bounce";
    // Plays fall at 0, 1.5 and 3 s: the first comes at once, unlike the looping base controller,
    // which waits one interval.
    i->secondi = 1.5f;
    game.step(kReal);
    EXPECT_EQ(state(a), "bounce");
    a->play("idle");
    runTo(1.45);
    EXPECT_EQ(state(a), "idle");
    runTo(1.55);
    EXPECT_EQ(state(a), "bounce");
    a->play("idle");
    runTo(3.05);
    EXPECT_EQ(state(a), "bounce");
}

TEST_F(AnimationDrivers, InvokeAnimationWithoutIntervalNeverPlays) {
    Animator* a = animated("enemy");
    auto* i = game.createObject("driver")->addComponent<InvokeAnimation>();
    // With the interval left at its default, even the immediate first play does not happen.
    i->enemy = &a->object();
    i->nome_animazione = "bounce";
    runTo(5);
    EXPECT_EQ(state(a), "idle");
}

// ------------------------------------------------------------------- clip cycle

namespace {

// Adds a model with two legacy clips and a driver that switches between them. The driver sits on
// another object and reaches the clips through old_animation.
class ClipCycle : public AnimationDrivers {
protected:
    void SetUp() override {
        AnimationDrivers::SetUp();
        SceneObject* model = game.createObject("model");
        clips = model->addComponent<engine::Animation>();
        for (const char* name : {"idle", "attack"}) {
            auto clip = std::make_shared<engine::AnimationClip>();
            // Shorter than either phase: the 1 s attack needs two passes at speed 1, so a clip
            // that did not loop would fall silent before the phase ended.
            clip->length = 0.5f;
            clips->addClip(clip, name);
        }
        cycle = game.createObject("driver")->addComponent<AnimazioneVecchia>();
        cycle->old_animation = model;
        cycle->nomeAnimazioneLoop = "idle";
        cycle->nomeAnimazioneAttacco = "attack";
    }
    std::string playing() const {
        // Attack is asked first, so it is the answer if both clips play; an empty string means
        // neither does.
        if (clips->isPlaying("attack")) return "attack";
        if (clips->isPlaying("idle")) return "idle";
        return "";
    }
    engine::Animation* clips = nullptr;
    AnimazioneVecchia* cycle = nullptr;
};

}  // namespace

TEST_F(ClipCycle, AttackForOneSecondIdleForFour) {
    // One cycle lasts 1 + 4 = 5 s, so attacks begin at 0, 5 and 10 s and idle at 1 and 6 s.
    const std::vector<std::pair<double, std::string>> timeline = {
        {0.05, "attack"}, {0.95, "attack"}, {1.05, "idle"}, {4.95, "idle"},
        {5.05, "attack"}, {5.95, "attack"}, {6.05, "idle"}, {10.05, "attack"},
    };
    for (const auto& [t, expected] : timeline) {
        runTo(t);
        EXPECT_EQ(playing(), expected) << "at " << t << " s";
    }
    EXPECT_FLOAT_EQ(clips->state("attack")->speed, 1);
    EXPECT_FLOAT_EQ(clips->state("idle")->speed, 2);
    EXPECT_EQ(clips->wrapMode(), engine::WrapMode::Loop);
    EXPECT_EQ(clips->state("attack")->wrapMode, engine::WrapMode::Loop);
}

TEST_F(ClipCycle, BecomingVisibleStartsAnotherCycleBeside) {
    // The first cycle has its next changes at 5 s and 6 s, while the one started here changes at 3
    // s and 7 s. Both drive the same clips, so the latest change decides what plays.
    runTo(2);
    cycle->onBecameVisible();  // attack now, idle at 3 s; the first cycle goes on
    EXPECT_EQ(playing(), "attack");
    runTo(3.05);
    EXPECT_EQ(playing(), "idle");
    runTo(5.05);
    EXPECT_EQ(playing(), "attack");  // the first cycle
    runTo(6.05);
    EXPECT_EQ(playing(), "idle");
    runTo(7.05);
    EXPECT_EQ(playing(), "attack");  // the second cycle
}

TEST_F(AnimationDrivers, ClipCycleWithoutAPlayerOrClipDoesNothing) {
    auto* c = game.createObject("driver")->addComponent<AnimazioneVecchia>();
    c->nomeAnimazioneLoop = "idle";
    runTo(6);
    // Two gaps are covered: first no model at all, then a model whose player lacks the named clip.
    EXPECT_NO_THROW(c->startNomeaniazione("idle", 1));
    SceneObject* model = game.createObject("model");
    auto* clips = model->addComponent<engine::Animation>();
    c->old_animation = model;
    c->startNomeaniazione("missing", 1);
    EXPECT_FALSE(clips->isPlaying());
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

// --------------------------------------------------------------- key release

TEST_F(AnimationDrivers, KeyReleaseShowsTheProjectileUntilItsParticlesEnd) {
    SceneObject* projectile = game.createObject("projectile");
    projectile->setActive(false);
    auto* ps = projectile->addComponent<ParticleSystem>();
    // Emission ends after 1 s and the last particle can live 0.5 s more, so the effect is over
    // about 1.5 s after it starts. The checks at 1.3 s and 1.7 s lie on either side.
    ps->loop = false;
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    auto* k = game.createObject("keys")->addComponent<PlayAnimOnKeyUp>();
    k->mainProjectile = projectile;
    k->mainParticleSystem = ps;

    // The test gives the driver no key, so it relies on space being the default.
    engine::Input::pressKey("space");
    game.step(kReal);
    game.step(kReal);
    EXPECT_FALSE(projectile->activeSelf());  // a press does nothing
    engine::Input::releaseKey("space");
    // Two steps follow each key event, so the result does not depend on which of these frames the
    // driver reacts in.
    game.step(kReal);
    game.step(kReal);
    EXPECT_TRUE(projectile->activeSelf());
    runTo(game.time() + 1.3);
    EXPECT_TRUE(projectile->activeSelf());
    runTo(game.time() + 0.4);
    EXPECT_FALSE(projectile->activeSelf());
}
