/*
 * Exercises the animator helpers of zStaticUtils on a small state machine that is built afresh for
 * each test. A test starts a state through a helper, lets game time pass with run(), then reads
 * back the current state's name, its normalized time and the animator's speed. Playback advances
 * with the game's frames, so a restart shows at once as time 0 when no frame has run since. The
 * helpers fall into two groups: starters that throw on an empty reference, and guarded ones that
 * do nothing or answer false.
 */
#include "utils/zStaticUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/game.h"
#include "engine/log.h"

#include "AnimatorStates.h"

using engine::Animator;
using engine::AnimatorController;
using engine::Ref;

namespace {

// The time checks allow 0.06, one frame of 0.05 plus a little, so a state that starts counting a
// frame early or late still passes.
constexpr float kFrame = 0.05f;

std::shared_ptr<AnimatorController> robotController() {
    auto c = controllerWithStates({"idle", "run_super", "WALK SLOW", "walk_reverse", "run_red", "run_red_reverse", "jump"},
                                  {"jump"});
    c->parameters.push_back({"leave", engine::AnimatorParameterType::Trigger, 0});
    engine::AnimatorTransition t;
    t.from = "run_super";
    t.to = "idle";
    t.conditions.push_back({"leave", engine::AnimatorCondition::Mode::If, 0});
    // Long enough that 0.1 s after the trigger the blend is still under way and run_super is still
    // the current state.
    t.duration = 0.5f;
    c->transitions.push_back(t);
    return c;
}

class AnimationHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        anim = game.createObject("robot")->addComponent<Animator>();
        anim->setController(robotController());
    }
    // Game time at time scale 1, in frames of 0.05 s.
    void run(float seconds) { game.runFor(seconds, kFrame); }
    std::string state() const { return anim->getCurrentAnimatorStateInfo(0).name; }
    float time() const { return anim->getCurrentAnimatorStateInfo(0).normalizedTime; }

    engine::Game game;
    Animator* anim = nullptr;
};

}  // namespace

TEST_F(AnimationHelpers, RestartFromTheBeginningOrRunOn) {
    zStaticUtils::startAnimazioneInModoCorrettPlayFixed("run_super", anim);
    run(0.5f);
    ASSERT_NEAR(time(), 0.5f, 0.06f);

    // run_super is already current, so this variant changes the speed and lets the state run on
    // from about 0.5.
    zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeed("run_super", anim, 1.4f);
    EXPECT_FLOAT_EQ(anim->speed, 1.4f);
    EXPECT_NEAR(time(), 0.5f, 0.06f);  // left running

    zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly("run_super", anim, 1.4f);
    EXPECT_FLOAT_EQ(time(), 0);  // restarted

    run(0.5f);
    // At speed 1.4 the last 0.5 s brought the time to about 0.7, so reading 0 proves a restart.
    zStaticUtils::startAnimazioneInModoCorrett("run_super", anim);
    EXPECT_FLOAT_EQ(time(), 0);
    EXPECT_FLOAT_EQ(anim->speed, 1.4f);  // speed unchanged

    zStaticUtils::startAnimazioneInModoCorrettPlayFixed("jump", anim);
    EXPECT_EQ(state(), "jump");
    EXPECT_FLOAT_EQ(time(), 0);
}

// Unlike the guarded helpers in the next test, the starters use the reference without testing it,
// so callers must have an animator.
TEST_F(AnimationHelpers, StartersPresumeAStateMachine) {
    const Ref<Animator> none;
    EXPECT_THROW(zStaticUtils::startAnimazioneInModoCorrett("idle", none), engine::MissingReferenceError);
    EXPECT_THROW(zStaticUtils::startAnimazioneInModoCorrettPlayFixed("idle", none), engine::MissingReferenceError);
    EXPECT_THROW(zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeed("idle", none, 1),
                 engine::MissingReferenceError);
    EXPECT_THROW(zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly("idle", none, 1),
                 engine::MissingReferenceError);
}

TEST_F(AnimationHelpers, GuardedOperationsDoNothingWhenMissing) {
    Ref<Animator> gone(game.createObject("gone")->addComponent<Animator>());
    game.destroy(&gone.checked()->object());
    // The frame lets the destroy take effect, so that gone refers to an object that has existed
    // and is no more, a different case from the empty Ref.
    game.step(kFrame);
    for (const Ref<Animator>& missing : {Ref<Animator>(), gone}) {
        EXPECT_NO_THROW(zStaticUtils::playAnimation(missing, "idle"));
        EXPECT_NO_THROW(zStaticUtils::speedAnimation(missing, 2));
        EXPECT_NO_THROW(zStaticUtils::stopAnimation(missing));
        EXPECT_NO_THROW(zStaticUtils::aliChangeAnimation(missing, anim, 1, 2));
        // Code 3 is one the helper acts on, so it is the missing animator that stops it here and
        // not an ignored code.
        EXPECT_NO_THROW(zStaticUtils::animazioneRobotGenerica(false, missing, 3, 1));
        EXPECT_FALSE(zStaticUtils::isAnimationName(missing, "idle"));
        EXPECT_FALSE(zStaticUtils::isAnimazioneFinita(missing));
        EXPECT_FALSE(zStaticUtils::isAnimazioneFinitaAnimator(missing, "idle"));
        EXPECT_FALSE(zStaticUtils::isAnimationInCorsoConNome(missing, "idle"));
        EXPECT_FALSE(zStaticUtils::isAnimationInCorsoNOT(missing));
    }
    EXPECT_FLOAT_EQ(anim->speed, 1);  // one wing missing: neither changes
}

TEST_F(AnimationHelpers, PlayAnimationWithoutStartTimeSkipsAnEmptyName) {
    zStaticUtils::playAnimation(anim, "run_super");
    run(0.3f);
    zStaticUtils::playAnimation(anim, "");
    // Asking for the state that is already current does not restart it: the time stays near 0.3.
    zStaticUtils::playAnimation(anim, "run_super");
    EXPECT_EQ(state(), "run_super");
    EXPECT_NEAR(time(), 0.3f, 0.06f);
    zStaticUtils::speedAnimation(anim, 0.25f);
    EXPECT_FLOAT_EQ(anim->speed, 0.25f);
    zStaticUtils::stopAnimation(anim);
    // At speed 0.25 these 0.4 s add about 0.1 to the 0.3 already played, which gives the 0.4
    // expected. An animator that had been halted would still read 0.3.
    run(0.4f);
    EXPECT_NEAR(time(), 0.4f, 0.06f);  // normal play goes on
}

TEST_F(AnimationHelpers, FinishedStateAndNameTests) {
    zStaticUtils::startAnimazioneInModoCorrett("run_super", anim);
    EXPECT_TRUE(zStaticUtils::isAnimationName(anim, "run_super"));
    EXPECT_FALSE(zStaticUtils::isAnimationName(anim, "idle"));
    EXPECT_TRUE(zStaticUtils::isAnimazioneFinitaAnimator(anim, "run_super"));  // no time test
    EXPECT_FALSE(zStaticUtils::isAnimazioneFinita(anim));
    EXPECT_FALSE(zStaticUtils::isAnimationInCorsoNOT(anim));

    // A looping state is finished after its first loop, and stays so.
    run(1.1f);
    EXPECT_TRUE(zStaticUtils::isAnimazioneFinita(anim));
    // The normalized time keeps counting past 1, to about 2.1 here, so the finished test must
    // compare the whole value and not the fraction within the current loop.
    run(1.0f);
    EXPECT_TRUE(zStaticUtils::isAnimazioneFinita(anim));
    EXPECT_TRUE(zStaticUtils::isAnimationInCorsoNOT(anim));
}

// The helper answers true when three things hold together: the named state is current, its time
// has passed 1, and a transition is under way. The steps below withhold one of them at a time.
TEST_F(AnimationHelpers, InCorsoConNomeNeedsPlayedThroughAndBlending) {
    zStaticUtils::startAnimazioneInModoCorrett("run_super", anim);
    run(0.5f);
    EXPECT_FALSE(zStaticUtils::isAnimationInCorsoConNome(anim, "run_super"));  // first pass

    // Blending out during its first pass: still false.
    anim->setTrigger("leave");
    run(0.1f);
    ASSERT_TRUE(anim->isInTransition(0));
    EXPECT_FALSE(zStaticUtils::isAnimationInCorsoConNome(anim, "run_super"));

    // Starting the state again drops the blend towards idle. Otherwise idle would be current after
    // 1.2 s and the second trigger would have no transition to take.
    zStaticUtils::startAnimazioneInModoCorrett("run_super", anim);
    run(1.2f);
    EXPECT_FALSE(zStaticUtils::isAnimationInCorsoConNome(anim, "run_super"));  // played through, no blend
    anim->setTrigger("leave");
    run(0.1f);
    ASSERT_TRUE(anim->isInTransition(0));
    EXPECT_TRUE(zStaticUtils::isAnimationInCorsoConNome(anim, "run_super"));
    EXPECT_FALSE(zStaticUtils::isAnimationInCorsoConNome(anim, "idle"));
    // Played through but blending: this helper wants the state finished with no transition, so it
    // is false exactly where the one above is true.
    EXPECT_FALSE(zStaticUtils::isAnimationInCorsoNOT(anim));
}

TEST_F(AnimationHelpers, WingsTakeTheRealSpeedWhateverTheVelocity) {
    Animator* wing = game.createObject("wing")->addComponent<Animator>();
    zStaticUtils::aliChangeAnimation(anim, wing, 12, 0.8f);
    EXPECT_FLOAT_EQ(anim->speed, 0.8f);
    EXPECT_FLOAT_EQ(wing->speed, 0.8f);
    // Back to 1, so that the second call has to write 0.8 itself.
    anim->speed = wing->speed = 1;
    zStaticUtils::aliChangeAnimation(anim, wing, 2, 0.8f);
    EXPECT_FLOAT_EQ(anim->speed, 0.8f);
    EXPECT_FLOAT_EQ(wing->speed, 0.8f);
}

TEST_F(AnimationHelpers, RobotStateBySpeedCode) {
    struct Case {
        float code;
        const char* forward;
        const char* reverse;
    };
    // Reverse swaps the two directions and a negative code does so too, so both together cancel
    // out: -3 in reverse gives WALK SLOW, as 3 does forward.
    const Case cases[] = {
        {0, "idle", "idle"},
        {3, "WALK SLOW", "walk_reverse"},
        {10, "run_red", "run_red_reverse"},
        {-3, "walk_reverse", "WALK SLOW"},
        {-10, "run_red_reverse", "run_red"},
    };
    for (const Case& c : cases) {
        for (bool reverse : {false, true}) {
            SCOPED_TRACE(std::to_string(c.code) + (reverse ? " reverse" : " forward"));
            // No code leads to jump, and speed 5 differs from the 2 passed in, so each case must
            // set both state and speed to pass.
            zStaticUtils::startAnimazioneInModoCorrett("jump", anim);
            anim->speed = 5;
            zStaticUtils::animazioneRobotGenerica(reverse, anim, c.code, 2);
            EXPECT_EQ(state(), reverse ? c.reverse : c.forward);
            EXPECT_FLOAT_EQ(anim->speed, 2);
        }
    }
}

// Codes are matched exactly: 3.0001 is not taken as 3. An ignored code leaves the speed alone as
// well, so the 1.5 is not applied.
TEST_F(AnimationHelpers, RobotIgnoresOtherCodes) {
    zStaticUtils::startAnimazioneInModoCorrett("jump", anim);
    for (float code : {7.0f, 3.0001f, -0.5f, 1.0f}) {
        SCOPED_TRACE(code);
        zStaticUtils::animazioneRobotGenerica(false, anim, code, 1.5f);
        EXPECT_EQ(state(), "jump");
        EXPECT_FLOAT_EQ(anim->speed, 1);
    }
}

// Repeating a code must not restart its state, or a caller that repeats it each frame would hold
// the walk at its first pose.
TEST_F(AnimationHelpers, RobotWalkStateRunsOnWhenAlreadyCurrent) {
    zStaticUtils::animazioneRobotGenerica(false, anim, 3, 1);
    run(0.4f);
    zStaticUtils::animazioneRobotGenerica(false, anim, 3, 1);
    EXPECT_EQ(state(), "WALK SLOW");
    EXPECT_NEAR(time(), 0.4f, 0.06f);
}
