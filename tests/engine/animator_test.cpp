/*
 * Checks how a state-machine Animator and a plainer clip player, Animation, advance with a Game's
 * frames and fire events by method name. A test builds controllers or clips in code, or loads them
 * from JSON, runs the Game by fixed amounts of time, then reads state info, positions or the log.
 * Fired events land in EventSink, which appends to the shared list g_events; the two fixtures
 * empty that list and the log before a test. Expected times come from the frames run, and
 * normalised times are those seconds divided by the state's length, so changing a length or a
 * frame time means working the numbers out again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "TempFolder.h"

using namespace engine;

namespace {

// Entries are appended in call order, so comparing the whole list checks which events fired, how
// often and in what sequence. The list outlives a test, which is why the fixtures clear it.
std::vector<std::string> g_events;

// Sits on the same object as the animator under test. Its methods take no argument, an int, a
// string or an object, so the different kinds of event argument can be seen arriving.
struct EventSink : Component {
    // Records the frame number, so a test can tell in which frame a crossing was noticed: a ping
    // at 0.25 s shows up as "ping @3" with 0.1 s frames.
    void ping() { g_events.push_back("ping @" + std::to_string(Time::frameCount())); }
    void number(int n) { g_events.push_back("number " + std::to_string(n)); }
    void text(std::string s) { g_events.push_back("text " + s); }
    // A null object is recorded as "none" instead of being dereferenced.
    void shot(SceneObject* o) { g_events.push_back(std::string("shot ") + (o ? o->name() : "none")); }
    // Changes the state from inside an event, while the animator is still working through the old
    // state's events. The explicit start time 0 makes "attack" begin at its start.
    void restart() {
        g_events.push_back("restart");
        getComponent<Animator>()->play("attack", 0, 0.0f);
    }
};

// Mid-walk changes to the list of animators: its event destroys the next
// walker and makes a new animated one.
struct CrowdChanger : Component {
    // Destroyed by the first call of change() and then set to null, so that a later lap of the
    // looping state does not destroy it a second time.
    SceneObject* victim = nullptr;
    // The controller handed to the newcomer; it has to be set before the event fires.
    std::shared_ptr<AnimatorController> made;
    // Stays null until the event has run, which lets the test assert that it did.
    SceneObject* newcomer = nullptr;
    void change() {
        // Destroys at once, while the animators are being advanced, so the victim is gone before
        // its own turn comes.
        if (victim) SceneObject::destroyImmediate(victim);
        victim = nullptr;
        newcomer = gameObject()->game().createObject("newcomer");
        newcomer->addComponent<Animator>()->controller = made;
    }
};

// Animation events name their method by string, so the name registered here must match the one
// given to event().
ENGINE_REGISTER_COMPONENT(CrowdChanger, r) { r.method("change", &CrowdChanger::change); }

ENGINE_REGISTER_COMPONENT(EventSink, r) {
    r.method("ping", &EventSink::ping);
    r.method("number", &EventSink::number);
    r.method("text", &EventSink::text);
    r.method("shot", &EventSink::shot);
    r.method("restart", &EventSink::restart);
}

// Builds an event from a time in seconds from the state's start. Leaving out the argument gives an
// empty Arg, as for "ping", which takes none.
AnimationEvent event(float time, const std::string& method, Arg arg = {}) {
    AnimationEvent e;
    e.time = time;
    e.method = method;
    e.argument = std::move(arg);
    return e;
}

// "idle" loops over 1 s, "attack" plays once over 0.5 s; 0.1 s frames make the times exact.
std::shared_ptr<AnimatorController> controller() {
    // A new controller is made on each call, so a test can edit its states or events without
    // touching another animator's.
    auto c = std::make_shared<AnimatorController>();
    AnimatorState idle;
    idle.name = "idle";
    idle.length = 1;
    idle.loop = true;
    // Lies between two frame ends, 0.2 and 0.3 s, so small rounding in the summed time cannot move
    // it to another frame.
    idle.events = {event(0.25f, "ping")};
    AnimatorState attack;
    attack.name = "attack";
    attack.clipName = "attack_clip";
    attack.length = 0.5f;
    // One event at the very start, one in the middle and one exactly at the end, since the two
    // borders are the cases most easily missed or fired twice.
    attack.events = {event(0, "number", 0), event(0.25f, "text", std::string("hit")), event(0.5f, "number", 5)};
    AnimatorState run;
    run.name = "run";
    run.length = 1;
    run.loop = true;
    // The order matters: "idle" comes first and is the state that plays when nothing was asked
    // for, and tests edit it as states[0].
    c->states = {idle, attack, run};
    c->parameters = {{"go", AnimatorParameterType::Trigger, 0},
                     {"isDisplayed", AnimatorParameterType::Bool, 0},
                     {"speed", AnimatorParameterType::Float, 0}};
    // Blends for 0.25 s, which falls between frame ends: with 0.1 s frames it is still running
    // after two of them and done after three.
    AnimatorTransition toRun;
    toRun.from = "idle";
    toRun.to = "run";
    toRun.conditions = {{"go", AnimatorCondition::Mode::If, 0}};
    toRun.duration = 0.25f;
    // Exit time is in normalised units, so 1.4 of a 0.5 s state is 0.7 s. It lies past 1, which
    // lets "attack" hold beyond its end for a while before "idle" takes over.
    AnimatorTransition backToIdle;
    backToIdle.from = "attack";
    backToIdle.to = "idle";
    backToIdle.hasExitTime = true;
    backToIdle.exitTime = 1.4f;
    c->transitions = {toRun, backToIdle};
    return c;
}

// Gives a test one object, "enemy", with an EventSink and an Animator that plays the controller
// above. The controller is assigned after the component was added to an active object, and the
// animator still starts in "idle" on its own.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        Log::clear();
        Log::setEcho(false);
        SceneObject* o = game.createObject("enemy");
        o->addComponent<EventSink>();
        animator = o->addComponent<Animator>();
        animator->controller = controller();
    }
    // The value counts laps and does not wrap, so a looping state after two and a half laps reads
    // 2.5.
    float normalized() { return animator->getCurrentAnimatorStateInfo(0).normalizedTime; }
    Game game;
    Animator* animator = nullptr;
};

// An animator destroyed by an earlier one's event in the same frame is not
// advanced; one made there starts at the next frame; the rest play on.
TEST(AnimatorCrowdChangeTest, AnimatorsDestroyedOrMadeDuringTheFrameLeaveTheOthersPlaying) {
    Log::setEcho(false);
    Game g;
    auto bob = std::make_shared<AnimatorController>();
    AnimatorState up;
    up.name = "up";
    up.length = 1;
    up.loop = true;
    // Height rises from 0 to 1 over the 1 s state, so an object's y reads directly as the seconds
    // its animator has played.
    AnimationCurve rise;
    rise.property = "localPosition.y";
    rise.kind = CurveProperty::PositionY;
    rise.keys = {{0, 0, KeyInterpolation::Linear, 0, 0}, {1, 1, KeyInterpolation::Linear, 0, 0}};
    up.curves = {rise};
    bob->states = {up};
    // A copy of the controller, so that the event added next belongs to walker 1 alone and the
    // other walkers only move.
    auto trigger = std::make_shared<AnimatorController>(*bob);
    trigger->states[0].events = {event(0.25f, "change")};
    std::vector<SceneObject*> walkers;
    // The walkers are made in order: 0 comes before the one that fires the event, 2 is the victim
    // right behind it, and 3 shows that the walk goes on after the gap.
    for (int i = 0; i < 4; ++i) {
        SceneObject* o = g.createObject("walker" + std::to_string(i));
        o->addComponent<Animator>()->controller = i == 1 ? trigger : bob;
        walkers.push_back(o);
    }
    auto* changer = walkers[1]->addComponent<CrowdChanger>();
    changer->victim = walkers[2];
    changer->made = bob;
    // After three frames the time is 0.3 s, so the event at 0.25 s has been crossed in the third.
    g.runFrames(3, 0.1f);  // the event fires at the third frame's walk
    ASSERT_NE(changer->newcomer, nullptr);
    EXPECT_NEAR(changer->newcomer->localPosition().y, 0, 1e-6f);  // made after its turn
    g.runFrames(2, 0.1f);
    // Five frames in all give 0.5 for the survivors. Walker 2 is left out because its pointer is
    // no longer valid. The newcomer has had two frames, hence 0.2.
    for (int i : {0, 1, 3}) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(walkers[static_cast<std::size_t>(i)]->localPosition().y, 0.5f, 1e-4f);
    }
    EXPECT_NEAR(changer->newcomer->localPosition().y, 0.2f, 1e-4f);
}

// Changes made in a fixed update, just before the physics step that walks the animators.
struct StepChanger : Component {
    enum class Change { None, Disable, ToPhysics, ToNormal, DestroyOther };
    Change change = Change::None;
    SceneObject* other = nullptr;
    void fixedUpdate() override {
        Animator* a = getComponent<Animator>();
        // The exchange resets the change to None, so it happens in the first of the frame's two
        // fixed updates only. Without that, DestroyOther would use a dangling pointer in the
        // second.
        switch (std::exchange(change, Change::None)) {
            case Change::None: break;
            case Change::Disable: a->setEnabled(false); break;
            case Change::ToPhysics: a->updateMode = AnimatorUpdateMode::AnimatePhysics; break;
            case Change::ToNormal: a->updateMode = AnimatorUpdateMode::Normal; break;
            case Change::DestroyOther: SceneObject::destroyImmediate(other); break;
        }
    }
};
// No method is offered by name, since fixedUpdate is an ordinary override; the cast only keeps the
// unused parameter from raising a warning.
ENGINE_REGISTER_COMPONENT(StepChanger, r) { (void)r; }

// The physics steps advance the animators that are in the physics mode at
// that step, enabled and there, whatever the mode was before; the frame
// advances the others.
TEST(AnimatorPhysicsStepTest, EachStepAdvancesTheAnimatorsInThePhysicsModeThen) {
    Log::setEcho(false);
    using Change = StepChanger::Change;
    // A frame of 0.05 s holds two steps of 0.02 s, so an animator moved by the steps reads 0.04
    // and one moved by the frame reads 0.05. A change made in the first fixed update decides for
    // the whole frame: "normal, to physics" gets both steps and nothing from the frame, and
    // "physics, to normal" gets the full 0.05 and no step.
    const struct {
        const char* what;
        AnimatorUpdateMode mode;
        Change change;
        float seconds;  // played after a frame of 0.05 s, two steps of 0.02
    } cases[] = {
        {"physics", AnimatorUpdateMode::AnimatePhysics, Change::None, 0.04f},
        {"normal", AnimatorUpdateMode::Normal, Change::None, 0.05f},
        {"physics, switched off", AnimatorUpdateMode::AnimatePhysics, Change::Disable, 0},
        {"normal, to physics", AnimatorUpdateMode::Normal, Change::ToPhysics, 0.04f},
        {"physics, to normal", AnimatorUpdateMode::AnimatePhysics, Change::ToNormal, 0.05f},
        {"physics, after one destroyed", AnimatorUpdateMode::AnimatePhysics, Change::DestroyOther, 0.04f},
    };
    Game g;
    std::vector<Animator*> animators;
    for (const auto& c : cases) {
        // Each after a physics animator that may be destroyed before its turn.
        SceneObject* before = g.createObject(std::string("before ") + c.what);
        auto* b = before->addComponent<Animator>();
        b->controller = controller();
        b->updateMode = AnimatorUpdateMode::AnimatePhysics;
        SceneObject* o = g.createObject(c.what);
        auto* a = o->addComponent<Animator>();
        a->controller = controller();
        a->updateMode = c.mode;
        auto* changer = o->addComponent<StepChanger>();
        changer->change = c.change;
        changer->other = before;
        animators.push_back(a);
    }
    // One frame serves all the rows together, so a change in one row also must not disturb the
    // animators of the others.
    g.step(0.05f);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        // "idle" is 1 s long, so its normalised time equals the seconds played.
        EXPECT_NEAR(animators[i]->getCurrentAnimatorStateInfo(0).normalizedTime, cases[i].seconds, 1e-5f);
    }
}

// Six frames bring "attack" to 0.6 s, which is 1.2 normalised: past its end, yet short of the exit
// time of 1.4, so the state is still current.
TEST_F(AnimatorTest, EventsFireAtTheirTimesOncePerCrossing) {
    animator->play("attack");
    game.runFrames(6, 0.1f);
    // 0 at the start, then 0.25, then 0.5: the end of a state that does not loop.
    EXPECT_EQ(g_events, (std::vector<std::string>{"number 0", "text hit", "number 5"}));
    EXPECT_TRUE(animator->getCurrentAnimatorStateInfo(0).isName("attack"));
    EXPECT_GT(normalized(), 1.0f);  // past its end, never back to 0
}

// The ping at 0.25 s of the lap is crossed at 0.25, 1.25 and 2.25 s, thus in frames 3, 13 and 23.
TEST_F(AnimatorTest, LoopingStatesFireOnEveryLoop) {
    game.runFrames(25, 0.1f);  // the default state, from 0 to 2.5 s
    EXPECT_EQ(g_events, (std::vector<std::string>{"ping @3", "ping @13", "ping @23"}));
    EXPECT_NEAR(normalized(), 2.5f, 1e-4f);
}

TEST_F(AnimatorTest, PlayWithoutStartTimeDoesNotRestartTheCurrentState) {
    animator->play("attack");
    game.runFrames(2, 0.1f);
    animator->play("attack");
    game.runFrames(1, 0.1f);
    // Three frames of 0.1 s in a 0.5 s state make 0.6; had the second play call restarted it, this
    // would read 0.2.
    EXPECT_NEAR(normalized(), 0.6f, 1e-4f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"number 0", "text hit"}));
    animator->play("attack", 0, 0.0f);  // from the start: restarts, fires 0 again
    EXPECT_NEAR(normalized(), 0.0f, 1e-6f);
    game.runFrames(1, 0.1f);
    EXPECT_EQ(g_events.back(), "number 0");
    // Takes its start in seconds, where play takes it normalised: 0.25 s of 0.5 s is 0.5.
    animator->playInFixedTime("attack", 0, 0.25f);
    EXPECT_NEAR(normalized(), 0.5f, 1e-4f);
    animator->playInFixedTime("attack");  // no start time
    EXPECT_NEAR(normalized(), 0.5f, 1e-4f);
}

// The event at time 0 is the probe. It must stay pending while time stands still and fire once
// time moves again, not be lost or fired by a frame that advances nothing.
TEST_F(AnimatorTest, NoEventsAtSpeedZeroTimeScaleZeroOrWhenCulled) {
    animator->speed = 0;
    animator->play("attack");
    game.runFrames(5, 0.1f);
    EXPECT_TRUE(g_events.empty());
    EXPECT_FLOAT_EQ(normalized(), 0);
    animator->speed = 1;
    game.setTimeScale(0);
    game.runFrames(5, 0.1f);
    EXPECT_TRUE(g_events.empty());
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;  // keeps running
    game.runFrames(1, 0.1f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"number 0"}));
    game.setTimeScale(1);
    animator->updateMode = AnimatorUpdateMode::Normal;
    animator->cullingMode = AnimatorCullingMode::CullCompletely;  // no renderer seen: culled
    EXPECT_TRUE(animator->isCulled());
    // Five frames would carry "attack" past its events at 0.25 and 0.5 s, so a count still at 1
    // shows that culling held it.
    game.runFrames(5, 0.1f);
    EXPECT_EQ(g_events.size(), 1u);
}

// The renderer sits on a child, so the animator has to look below its own object. Visibility is
// settled at the end of a frame, so the first frame still counts as culled and the event at 0
// fires in the second.
TEST_F(AnimatorTest, CullingFollowsTheVisibilityOfRenderersUnderTheObject) {
    Screen::setResolution(160, 100, false);
    auto* cam = game.createObject("cam")->addComponent<Camera>();
    cam->orthographic = true;
    cam->object().setPosition({0, 0, -10});
    SceneObject* body = game.createObject("body", &animator->object());
    auto tex = std::make_shared<Texture>();
    tex->width = tex->height = 100;
    body->addComponent<SpriteRenderer>()->sprite = Sprite::create(tex, {0, 0, 100, 100});
    animator->cullingMode = AnimatorCullingMode::CullCompletely;
    animator->play("attack");
    game.step(0.1f);  // the renderer is tested at the end of the frame
    EXPECT_TRUE(g_events.empty());
    game.step(0.1f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"number 0"}));
}

// Once a renderer was seen, changes before the next visibility test: the
// animator is culled exactly when no renderer it reaches is still seen.
TEST_F(AnimatorTest, CullingAnswersForTheTreeAsItIsNowAfterARendererWasSeen) {
    Screen::setResolution(160, 100, false);
    auto* cam = game.createObject("cam")->addComponent<Camera>();
    cam->orthographic = true;
    cam->object().setPosition({0, 0, -10});
    SceneObject* hero = &animator->object();
    SceneObject* elsewhere = game.createObject("elsewhere");
    // Declared outside the loops because the rows capture them by reference: the table is built
    // once, and its lambdas act on whichever tree these pointers hold at the time.
    SceneObject *arm = nullptr, *hand = nullptr, *body = nullptr;
    SpriteRenderer *handSprite = nullptr, *bodySprite = nullptr;
    auto tex = std::make_shared<Texture>();
    tex->width = tex->height = 100;
    auto draw = [&](SceneObject* o) {
        o->addComponent<EventSink>();  // not a renderer, met first
        auto* r = o->addComponent<SpriteRenderer>();
        r->sprite = Sprite::create(tex, {0, 0, 100, 100});
        return r;
    };
    animator->cullingMode = AnimatorCullingMode::CullCompletely;
    struct Row {
        const char* change;
        std::function<void()> apply;
        bool culled;
    };
    // The expected value depends only on whether a seen renderer remains active under the hero.
    // Moving the body under the arm keeps it in the tree, so that row is not culled, while moving
    // both parts to "elsewhere" leaves nothing to find.
    const Row rows[] = {
        {"nothing", [] {}, false},
        {"the hand's renderer destroyed, the body's seen",
         [&] { SceneObject::destroyImmediate(handSprite); }, false},
        {"both renderers destroyed",
         [&] {
             SceneObject::destroyImmediate(handSprite);
             SceneObject::destroyImmediate(bodySprite);
         },
         true},
        {"the body's switched off, the hand's destroyed",
         [&] {
             body->setActive(false);
             SceneObject::destroyImmediate(handSprite);
         },
         true},
        {"the arm switched off, the body's destroyed",
         [&] {
             arm->setActive(false);
             SceneObject::destroyImmediate(bodySprite);
         },
         true},
        {"the hand and the body moved out of the tree",
         [&] {
             hand->setParent(elsewhere);
             body->setParent(elsewhere);
         },
         true},
        {"the hand moved out, the body under the arm",
         [&] {
             hand->setParent(elsewhere);
             body->setParent(arm);
         },
         false},
        {"the hand under the body, the body destroyed with it", [&] {
             hand->setParent(body);
             SceneObject::destroyImmediate(body);
         },
         true},
    };
    // Each change is asked first with the hand's renderer seen last, then
    // with the body's: the search meets the hand first.
    for (bool handFirst : {true, false}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.change) + (handFirst ? ", the hand seen last" : ", the body seen last"));
            // A fresh tree for each row, both renderers seen.
            arm = game.createObject("arm", hero);
            hand = game.createObject("hand", arm);
            body = game.createObject("body", hero);
            handSprite = draw(hand);
            bodySprite = draw(body);
            game.step(0.1f);
            // With the hand switched off, the question can only be answered through the body's
            // renderer. The hand is then switched on again before the change, so both passes apply
            // the row to the same tree.
            if (!handFirst) hand->setActive(false);
            ASSERT_FALSE(animator->isCulled());
            if (!handFirst) hand->setActive(true);
            row.apply();
            EXPECT_EQ(animator->isCulled(), row.culled);
            // A row may already have destroyed some of these, directly or along with a parent, so
            // each is checked first. Clearing up by name also removes parts that were moved to
            // "elsewhere", which would otherwise pile up over the rows.
            for (SceneObject* gone : {hand, arm, body})
                if (exists(gone)) SceneObject::destroyImmediate(gone);
        }
    }
}

// Two steps of 0.02 s are 0.04 s, or 0.08 of the 0.5 s state. At time scale 0 the next frame adds
// nothing.
TEST_F(AnimatorTest, AnimatePhysicsAdvancesWithThePhysicsSteps) {
    animator->updateMode = AnimatorUpdateMode::AnimatePhysics;
    animator->play("attack");
    game.step(0.05f);  // two steps of 0.02
    EXPECT_NEAR(normalized(), 0.08f, 1e-4f);
    game.setTimeScale(0);
    game.step(0.05f);
    EXPECT_NEAR(normalized(), 0.08f, 1e-4f);
}

TEST_F(AnimatorTest, TriggerStartsATransitionThatIsReportedOnLayerZero) {
    game.runFrames(1, 0.1f);
    animator->setTrigger("go");
    // A trigger can be read like a bool: it is true from setTrigger until a transition uses it up.
    EXPECT_TRUE(animator->getBool("go"));
    game.runFrames(1, 0.1f);
    EXPECT_TRUE(animator->isInTransition(0));
    EXPECT_FALSE(animator->getBool("go"));  // used up
    // While blending, the state being left is still the current one and the target is reported as
    // the next.
    EXPECT_TRUE(animator->getCurrentAnimatorStateInfo(0).isName("idle"));
    EXPECT_TRUE(animator->getNextAnimatorStateInfo(0).isName("run"));
    game.runFrames(1, 0.1f);
    EXPECT_TRUE(animator->isInTransition(0));
    game.runFrames(1, 0.1f);  // 0.3 s of blending: done
    EXPECT_FALSE(animator->isInTransition(0));
    EXPECT_TRUE(animator->getCurrentAnimatorStateInfo(0).isName("run"));
    EXPECT_NEAR(normalized(), 0.3f, 1e-4f);  // run started with the transition
}

TEST_F(AnimatorTest, ExitTimeTransitionAfterPlayingThrough) {
    animator->play("attack");
    // Frame 7 ends right at the exit time with "attack" still current; the move to "idle" shows
    // one frame later.
    game.runFrames(7, 0.1f);  // normalised 1.4 at frame 7
    EXPECT_TRUE(animator->getCurrentAnimatorStateInfo(0).isName("attack"));
    game.runFrames(1, 0.1f);
    EXPECT_TRUE(animator->getCurrentAnimatorStateInfo(0).isName("idle"));
}

// Unknown parameters and states cost a warning that names them and change nothing else, so "idle"
// goes on after the failed play.
TEST_F(AnimatorTest, ParametersAndUnknownNames) {
    animator->setBool("isDisplayed", !animator->getBool("isDisplayed"));
    EXPECT_TRUE(animator->getBool("isDisplayed"));
    animator->setFloat("speed", 2.5f);
    EXPECT_FLOAT_EQ(animator->getFloat("speed"), 2.5f);
    animator->resetTrigger("go");
    animator->setBool("nothing", true);
    EXPECT_TRUE(Log::contains("nothing", LogLevel::Warning));
    animator->play("no such state");
    EXPECT_TRUE(Log::contains("no such state", LogLevel::Warning));
    EXPECT_TRUE(animator->getCurrentAnimatorStateInfo(0).isName("idle"));
    EXPECT_FALSE(animator->hasState(0, "no such state"));
    EXPECT_TRUE(animator->hasState(0, "run"));
    animator->play("attack");
    // No frame was run after play, so the change of state is visible at once. The clip's own name
    // is returned, not the state's.
    auto clips = animator->getCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clipName, "attack_clip");
}

TEST_F(AnimatorTest, EventArgumentsIncludeObjects) {
    SceneObject* shotDefinition = game.createTemplate("ColpoParams1");
    // The controller is held by pointer, so editing it here reaches the animator before its first
    // frame. The event that no component answers is logged and does not disturb the one before it.
    animator->controller->states[0].events = {event(0, "shot", Ref<SceneObject>(shotDefinition)),
                                              event(0.1f, "nobody listens")};
    game.runFrames(2, 0.1f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"shot ColpoParams1"}));
    EXPECT_TRUE(Log::contains("nobody listens"));
}

// Both events fall in the second frame, between 0.1 and 0.2 s. Once "restart" has replaced the
// state, the ping at 0.18 s is dropped, and the new state's event at 0 waits for the next frame.
TEST_F(AnimatorTest, AnEventThatChangesTheStateStopsTheOldStatesEvents) {
    animator->controller->states[0].events = {event(0.15f, "restart"), event(0.18f, "ping")};
    game.runFrames(2, 0.1f);  // frame 2 crosses both; the first plays "attack" from its start
    EXPECT_EQ(g_events, (std::vector<std::string>{"restart"}));
    game.runFrames(1, 0.1f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"restart", "number 0"}));
}

TEST_F(AnimatorTest, ReactivationStartsOverFromTheDefaultState) {
    animator->play("attack");
    // Twenty frames lead through "attack" and its exit transition back to "idle", so the time of 0
    // below is what tells a fresh start from "idle" simply playing on.
    game.runFrames(20, 0.1f);
    animator->object().setActive(false);
    animator->object().setActive(true);
    EXPECT_TRUE(animator->getCurrentAnimatorStateInfo(0).isName("idle"));
    EXPECT_FLOAT_EQ(normalized(), 0);
    // The instantiated copy, too, reports the default state straight away, before any frame.
    SceneObject* copy = game.instantiate(animator->object());
    EXPECT_TRUE(copy->getComponent<Animator>()->getCurrentAnimatorStateInfo(0).isName("idle"));
}

TEST_F(AnimatorTest, AFrameFiresABoundedNumberOfEventsWhateverTheLengthOrSpeed) {
    // Set in code, where no content check stands between them and the frame.
    struct Case {
        const char* name;
        float length, stateSpeed, animatorSpeed;
        // The upper bound is far below the laps passed: with laps of 10 us, two frames of 0.1 s
        // hold 20,000 of them, yet at most 200 pings may fire. The ping's 0.25 s also lies beyond
        // the end of such short laps, and still at least one is expected.
        std::size_t fewest, most;  // pings over two frames
    };
    const Case cases[] = {
        {"laps of 10 us", 1e-5f, 1, 1, 1, 200},
        {"laps of 1 ns", 1e-9f, 1, 1, 1, 200},
        {"a state speed of a million", 1, 1e6f, 1, 1, 200},
        // Times past 2^52 laps cannot tell one lap from the next: no events, and no overflow.
        {"a state speed of 1e30", 1, 1e30f, 1, 0, 0},
        {"an animator speed of 1e30", 1, 1, 1e30f, 0, 0},
        {"a speed that is not a number", 1, std::nanf(""), 1, 0, 0},
    };
    // The child changes its own copy of the controller and list, so a case leaves nothing behind
    // for the next. It reports through its exit code, 0 when the count is within bounds, and
    // leaves by _Exit, which skips destructors and exit handlers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In a child process that an alarm ends, so that a frame that never ends fails the test.
        EXPECT_EXIT(
            {
                alarm(10);
                AnimatorState& idle = animator->controller->states[0];
                idle.length = c.length;
                idle.speed = c.stateSpeed;
                animator->speed = c.animatorSpeed;
                game.runFrames(2, 0.1f);
                std::size_t n = g_events.size();
                std::fprintf(stderr, "%zu pings\n", n);
                std::_Exit(n >= c.fewest && n <= c.most ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "pings");
    }
}

TEST(AnimatorContentTest, LengthsAndSpeedsOutsideTheLimitsAreRefusedNamingFileAndState) {
    Log::clear();
    Log::setEcho(false);
    TempFolder dir;
    Content::setDirectory(dir.path());
    Game game;
    // Four states carry one value out of range; "edges" and "still" carry values that are still
    // accepted: lengths of 0.001 and 3600, and speeds of -100 and 0.
    dir.write("resources/Anim/spinner.json", R"({"type": "animatorController", "states": [
        {"name": "spin", "length": 1e-9, "loop": true, "speed": 2, "events": [{"time": 0, "method": "ping"}]},
        {"name": "rush", "length": 0.5, "speed": 1e30},
        {"name": "forever", "length": 1e9},
        {"name": "rewind", "speed": -101},
        {"name": "edges", "length": 0.001, "speed": -100},
        {"name": "still", "length": 3600, "speed": 0}]})");
    dir.write("resources/Anim/blink.json", R"({"type": "animationClip", "length": 1e-9, "wrapMode": "loop"})");
    auto c = Resources::load<AnimatorController>("Anim/spinner");
    auto blink = Resources::load<AnimationClip>("Anim/blink");
    // Reset before the assertions, since a failing ASSERT leaves the test at once and would keep
    // the temporary folder set for later tests.
    Content::setDirectory({});
    ASSERT_TRUE(c);
    ASSERT_TRUE(blink);

    // A refused value falls back to the default and the state stays, so plays
    // and transitions that name it still work.
    struct Case {
        const char* state;
        float length, speed;
        const char* error;  // empty: none
    };
    // Only the refused value is replaced: "spin" gets length 1 but keeps its speed of 2, and
    // "rush" gets speed 1 but keeps its length of 0.5.
    const Case cases[] = {
        {"spin", 1, 2, R"(Content error in resources/Anim/spinner.json: state "spin": length 1e-09 is outside)"},
        {"rush", 0.5f, 1, R"(Content error in resources/Anim/spinner.json: state "rush": speed 1e+30 is outside)"},
        {"forever", 1, 1, R"(Content error in resources/Anim/spinner.json: state "forever": length 1e+09 is outside)"},
        {"rewind", 1, 1, R"(Content error in resources/Anim/spinner.json: state "rewind": speed -101 is outside)"},
        {"edges", 0.001f, -100, ""},
        {"still", 3600, 0, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state);
        int i = c->stateIndex(k.state);
        // Has to pass before the index is cast to an unsigned type and used.
        ASSERT_GE(i, 0);
        const AnimatorState& s = c->states[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(s.length, k.length);
        EXPECT_FLOAT_EQ(s.speed, k.speed);
        // For an accepted state the quoted name must not occur in the log at all.
        if (*k.error) EXPECT_TRUE(Log::contains(k.error));
        else EXPECT_FALSE(Log::contains(std::string("\"") + k.state + "\""));
    }
    EXPECT_FLOAT_EQ(blink->length, 1);
    EXPECT_TRUE(Log::contains("Content error in resources/Anim/blink.json: clip length 1e-09 is outside"));
    // Four refused state values and one refused clip length make five, so nothing was reported
    // twice.
    EXPECT_EQ(Log::count(LogLevel::Error), 5u);
}

// ---------------------------------------------------------------- clip player

std::shared_ptr<AnimationClip> clip(const std::string& name, float length) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    return c;
}

// Sets up the clip player with two clips and no controller. The event sits exactly at the end of
// "attack", so it tells whether a clip that ends, or loops, still fires what lies on its last
// moment.
class ClipPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        Log::clear();
        Log::setEcho(false);
        SceneObject* o = game.createObject("old");
        o->addComponent<EventSink>();
        player = o->addComponent<Animation>();
        player->clips = {clip("walk", 1), clip("attack", 0.5f)};
        player->clips[1]->events = {event(0.5f, "number", 1)};
    }
    Game game;
    Animation* player = nullptr;
};

// Speed belongs to the clip's state: at speed 2, two frames bring "attack" to 0.4 s of 0.5, or
// 0.8. The third would reach 0.6, so the clip ends there, after firing its event at 0.5. Starting
// "attack" stops "walk", and an unknown name returns false with a warning.
TEST_F(ClipPlayerTest, PlaysByNameWithASpeedPerClip) {
    ASSERT_TRUE(player->play("walk"));
    (*player)["attack"]->speed = 2;
    game.runFrames(3, 0.1f);
    EXPECT_TRUE(player->isPlaying("walk"));
    EXPECT_NEAR(player->state("walk")->time, 0.3, 1e-6);
    player->play("attack");
    EXPECT_FALSE(player->isPlaying("walk"));
    game.runFrames(2, 0.1f);
    EXPECT_NEAR(player->state("attack")->normalizedTime(), 0.8f, 1e-5f);
    game.runFrames(1, 0.1f);  // once: ends at its length, with its event
    EXPECT_FALSE(player->isPlaying("attack"));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(g_events, (std::vector<std::string>{"number 1"}));
    EXPECT_FALSE(player->play("fly"));
    EXPECT_TRUE(Log::contains("fly", LogLevel::Warning));
}

TEST_F(ClipPlayerTest, LoopModeKeepsPlayingAndAPlayingClipGoesOn) {
    player->setWrapMode(WrapMode::Loop);
    player->play("attack");
    // 1.2 s over laps of 0.5 s crosses the lap's end twice. The time reads 1.2 because it is not
    // wrapped, and a second play of the running clip leaves it alone, while stop puts it back to
    // 0.
    game.runFrames(12, 0.1f);
    EXPECT_TRUE(player->isPlaying("attack"));
    EXPECT_EQ(g_events.size(), 2u);  // at 0.5 and at 1.0
    player->play("attack");
    EXPECT_NEAR(player->state("attack")->time, 1.2, 1e-6);
    player->stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->state("attack")->time, 0);
}

}  // namespace
