/*
 * Runs the small components that show, hide, swap or destroy scene objects after a stretch of game
 * time. A test builds objects in a Game, as a rule sets the component's fields before the first
 * step so that its start sees them, then steps frames and looks just before and just after the due
 * time. Objects that may be destroyed are held in a Ref, which tests false once the object is
 * gone. At time scale 0 the tests use runFor, because runTo waits on a clock that stands still.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/texture.h"
#include "utils/ActiveAfter.h"
#include "utils/ActiveAfterDelay.h"
#include "utils/ActiveAfterSecond.h"
#include "utils/ActiveAfterSequnce.h"
#include "utils/ActiveCanvasRuntime.h"
#include "utils/AttivaDeattivaTime.h"
#include "utils/Attivami.h"
#include "utils/AutoDestroyDelay.h"
#include "utils/DeactiveOnStart.h"
#include "utils/DestorySelf.h"
#include "utils/DestroyObject.h"
#include "utils/MotoscafoSpriteOutOfScreen.h"
#include "utils/TimedSelfDestruct.h"
#include "utils/changeSpriteafterDelay.h"

using engine::Game;
using engine::Ref;
using engine::SceneObject;

namespace {

// Real seconds of one frame; at time scale 1.25 a frame is 0.005 s of game time.
// A delayed call fires in the first frame at or after its due time, so each
// step of a chain may come up to one frame late; checks keep clear of that.
constexpr float kTimedReal = 0.004f;

// The scale of 1.25 keeps real and game time apart, so mixing them up shows as a wrong due time: a
// 2 s delay counted in real seconds would fire at 2.5 s of game time.
class TimedActivation : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        game.setTimeScale(1.25f);
    }
    // Frames until the game clock reaches t seconds (the time scale must not be 0).
    void runTo(double t) {
        while (game.time() < t - 1e-6) game.step(kTimedReal);
    }
    SceneObject* hidden(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject* o = game.createObject(name, parent);
        o->setActive(false);
        return o;
    }

    Game game;
};

}  // namespace

// --------------------------------------------------------- delayed activators

TEST(TimedActivationClock, ActiveAfterSecondWaitsFiveSecondsOfGameTime) {
    engine::Log::setEcho(false);
    // The real wait is 5 / timeScale: 4 s at 1.25, 5 s at 1, and no end at 0. The first two cases
    // look 0.1 real seconds to either side of that moment, which at 1.25 means 4.875 s and 5.125 s
    // on the game clock.
    struct Case {
        float timeScale;
        float realBefore;  // still hidden after this much real time
        float realAfter;   // shown after this much; below 0: never
    };
    for (const Case& c : {Case{1.25f, 3.9f, 4.1f}, Case{1, 4.9f, 5.1f}, Case{0, 20, -1}}) {
        SCOPED_TRACE(c.timeScale);
        Game game;
        game.setTimeScale(c.timeScale);
        SceneObject* target = game.createObject("target");
        target->setActive(false);
        auto* a = game.createObject("timer")->addComponent<ActiveAfterSecond>();
        a->ogettoDaAttivare = target;
        game.runFor(c.realBefore, kTimedReal);
        EXPECT_FALSE(target->activeSelf());
        if (c.realAfter < 0) continue;
        game.runFor(c.realAfter - c.realBefore, kTimedReal);
        EXPECT_TRUE(target->activeSelf());
    }
}

// A delay of zero or below takes effect in the start itself, so one step is enough to show the
// child and hide the other object. The value -2 checks that negative delays take the same path as
// 0.
TEST_F(TimedActivation, ActiveAfterWithoutDelayActsInItsStart) {
    for (float delay : {0.0f, -2.0f}) {
        SceneObject* owner = game.createObject("owner");
        SceneObject* child = hidden("child", owner);
        SceneObject* off = game.createObject("off");
        auto* a = owner->addComponent<ActiveAfter>();
        a->secondAfter = delay;
        a->deactiveObjectOnStart = off;
        game.step(kTimedReal);  // start runs; a delayed call would wait for a later frame
        EXPECT_TRUE(child->activeSelf()) << delay;
        EXPECT_FALSE(off->activeSelf()) << delay;
    }
}

// The hiding of deactiveObjectOnStart waits for the delay too, in spite of its name. Of several
// children only the first is shown.
TEST_F(TimedActivation, ActiveAfterShowsItsFirstChildAfterTheDelay) {
    SceneObject* owner = game.createObject("owner");
    SceneObject* first = hidden("first", owner);
    SceneObject* second = hidden("second", owner);
    SceneObject* off = game.createObject("off");
    auto* a = owner->addComponent<ActiveAfter>();
    a->secondAfter = 2;
    a->deactiveObjectOnStart = off;
    runTo(1.95);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    runTo(2.05);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    EXPECT_FALSE(off->activeSelf());
}

// A set sceneLoad takes the place of the other work: neither the first child nor
// deactiveObjectOnStart is touched.
TEST_F(TimedActivation, ActiveAfterWithASceneShowsOnlyTheScene) {
    SceneObject* owner = game.createObject("owner");
    SceneObject* child = hidden("child", owner);
    SceneObject* scene = hidden("scene");
    SceneObject* off = game.createObject("off");
    auto* a = owner->addComponent<ActiveAfter>();
    a->sceneLoad = scene;
    a->deactiveObjectOnStart = off;
    game.step(kTimedReal);
    EXPECT_TRUE(scene->activeSelf());
    EXPECT_FALSE(child->activeSelf());
    EXPECT_TRUE(off->activeSelf());
}

TEST_F(TimedActivation, ActiveAfterWithNothingToShowOnlyHides) {
    SceneObject* off = game.createObject("off");
    auto* a = game.createObject("owner")->addComponent<ActiveAfter>();
    a->deactiveObjectOnStart = off;
    game.step(kTimedReal);
    EXPECT_FALSE(off->activeSelf());
    EXPECT_NO_THROW(game.createObject("bare")->addComponent<ActiveAfter>());
    game.step(kTimedReal);
}

// ActiveAfter gives a TimedSelfDestruct to the object named BlackPControl-STR but not to
// BlackPControl. The cover goes between 3.75 s and 3.9 s, well after its secondAfter of 1 s, so
// that delay alone does not set its end.
TEST_F(TimedActivation, TheBlackCoverGoesAfterItsOwnLifetime) {
    Ref<SceneObject> cover = game.createObject("BlackPControl-STR");
    cover->addComponent<ActiveAfter>()->secondAfter = 1;
    Ref<SceneObject> other = game.createObject("BlackPControl");
    other->addComponent<ActiveAfter>();
    runTo(3.75);
    EXPECT_TRUE(cover);
    EXPECT_NE(cover->getComponent<TimedSelfDestruct>(), nullptr);
    EXPECT_EQ(other->getComponent<TimedSelfDestruct>(), nullptr);
    runTo(3.9);
    EXPECT_FALSE(cover);
    EXPECT_TRUE(other);
}

// The lifetime runs from the component's start, not from the object's creation: added at 1 s with
// 2 s to live, it ends the object at 3 s, not at 2 s.
TEST_F(TimedActivation, TimedSelfDestructCountsFromItsStartInGameTime) {
    Ref<SceneObject> o = game.createObject("effect");
    runTo(1);
    o->addComponent<TimedSelfDestruct>(2.0f);
    runTo(2.95);
    EXPECT_TRUE(o);
    runTo(3.05);
    EXPECT_FALSE(o);

    Ref<SceneObject> paused = game.createObject("paused");
    paused->addComponent<TimedSelfDestruct>(0.5f);
    game.setTimeScale(0);
    game.runFor(5, kTimedReal);
    EXPECT_TRUE(paused);
}

TEST_F(TimedActivation, ActiveAfterDelaySwapsTheCoverForTheObject) {
    SceneObject* cover = hidden("cover");
    SceneObject* go = hidden("go");
    auto* a = game.createObject("owner")->addComponent<ActiveAfterDelay>();
    a->blackStop = cover;
    a->goActive = go;
    a->delayStart = 1;
    game.step(kTimedReal);
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_FALSE(go->activeSelf());
    runTo(1.05);
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_TRUE(go->activeSelf());

    SceneObject* lonely = hidden("lonely");
    game.createObject("owner2")->addComponent<ActiveAfterDelay>()->blackStop = lonely;
    runTo(5);
    EXPECT_TRUE(lonely->activeSelf());  // without goActive the cover stays
}

TEST_F(TimedActivation, CanvasAndEnableActivators) {
    SceneObject* canvas = hidden("canvas");
    game.createObject("runtime")->addComponent<ActiveCanvasRuntime>()->canvasObject = canvas;
    game.step(kTimedReal);
    EXPECT_TRUE(canvas->activeSelf());

    SceneObject* target = hidden("target");
    SceneObject* owner = hidden("owner");
    owner->addComponent<Attivami>()->oggettoDaAtttivare = target;
    EXPECT_FALSE(target->activeSelf());
    // Two rounds show that Attivami acts whenever its owner is switched on, not just the first
    // time. The reaction runs inside setActive(true), so no frame is stepped before the check.
    for (int i = 0; i < 2; ++i) {
        owner->setActive(true);
        EXPECT_TRUE(target->activeSelf()) << i;
        owner->setActive(false);
        target->setActive(false);
    }
    EXPECT_NO_THROW(game.createObject("unset")->addComponent<Attivami>());
}

TEST_F(TimedActivation, DeactiveOnStartOnlyWhenAsked) {
    SceneObject* on = game.createObject("on");
    on->addComponent<DeactiveOnStart>()->isDeact = true;
    SceneObject* off = game.createObject("off");
    off->addComponent<DeactiveOnStart>();
    runTo(0.95);
    EXPECT_TRUE(on->activeSelf());
    runTo(1.05);
    EXPECT_FALSE(on->activeSelf());
    runTo(10);
    EXPECT_TRUE(off->activeSelf());
}

// The source's sprite is read when timeChangeSprite runs out, not at the start. The source
// switches from early to late at 0.5 s, so a component that read it too soon would put early on
// its own renderer.
TEST_F(TimedActivation, SpriteChangeTakesWhatTheSourceShowsThen) {
    auto early = std::make_shared<engine::Sprite>();
    auto late = std::make_shared<engine::Sprite>();
    SceneObject* src = game.createObject("source");
    auto* srcRenderer = src->addComponent<engine::SpriteRenderer>();
    srcRenderer->sprite = early;
    SceneObject* owner = game.createObject("owner");
    auto* own = owner->addComponent<engine::SpriteRenderer>();
    auto* c = owner->addComponent<changeSpriteafterDelay>();
    c->timeChangeSprite = 1;
    c->sprite = src;
    runTo(0.5);
    srcRenderer->sprite = late;
    EXPECT_EQ(own->sprite, nullptr);
    runTo(1.05);
    EXPECT_EQ(own->sprite, late);
}

// --------------------------------------------------------------- the sequence

namespace {

// Keeps a Ref of its own to each scene object beside the component's sceneList, so states() can
// still report on objects that the sequence has destroyed.
class Sequence : public TimedActivation {
protected:
    ActiveAfterSequnce* sequence(int objects, std::vector<float> delays) {
        auto* s = game.createObject("sequence")->addComponent<ActiveAfterSequnce>();
        for (int i = 0; i < objects; ++i) {
            SceneObject* o = hidden("scene" + std::to_string(i));
            scenes.emplace_back(o);
            s->sceneList.emplace_back(o);
        }
        s->delayList = std::move(delays);
        return s;
    }
    // "-" missing, "0" hidden, "1" shown, for each scene object.
    std::string states() const {
        std::string out;
        // The Ref must be tested before activeSelf() is called through it, since the object may be
        // gone.
        for (const auto& o : scenes) out += !o ? '-' : (o->activeSelf() ? '1' : '0');
        return out;
    }
    std::vector<Ref<SceneObject>> scenes;
};

}  // namespace

// Each delay counts from the step before, so the due times are running sums. The step that shows
// object 2 also hides 0 and 1, and the step that shows object 4 destroys 0 to 3, which gives
// ----1. The counter ends at the number of steps taken.
TEST_F(Sequence, FiveScenesOnTheirTimeline) {
    ActiveAfterSequnce* s = sequence(5, {1, 2, 0.5f, 1, 1.5f});
    // Object 0 at 1 s, 1 at 3 s, 2 at 3.5 s, 3 at 4.5 s, 4 at 6 s of game time.
    const std::vector<std::pair<double, std::string>> timeline = {
        {0.95, "00000"}, {1.05, "10000"}, {2.95, "10000"}, {3.05, "11000"}, {3.45, "11000"},
        {3.55, "00100"}, {4.45, "00100"}, {4.55, "00110"}, {5.95, "00110"}, {6.05, "----1"},
        {20, "----1"},
    };
    for (const auto& [t, expected] : timeline) {
        runTo(t);
        EXPECT_EQ(states(), expected) << "at " << t << " s";
    }
    EXPECT_EQ(s->countNumeroScenaCorrente, 5);
}

// Hiding objects 0 and 1 belongs to the third step, here at 1.5 s. The destruction seen with five
// scenes comes with the fifth step, which a list of three delays never reaches.
TEST_F(Sequence, ThreeScenesHideTheFirstTwoAndDestroyNothing) {
    sequence(3, {0.5f, 0.5f, 0.5f});
    runTo(1.05);
    EXPECT_EQ(states(), "110");
    runTo(1.55);
    EXPECT_EQ(states(), "001");
    runTo(10);
    EXPECT_EQ(states(), "001");
}

TEST_F(Sequence, AnEmptyDelayListShowsNothing) {
    ActiveAfterSequnce* s = sequence(2, {});
    runTo(5);
    EXPECT_EQ(states(), "00");
    EXPECT_EQ(s->countNumeroScenaCorrente, 0);
}

// The delay list, not the scene list, sets the number of steps. Steps without an object still
// count, so the counter reaches 3 and the third step, at 0.3 s, still hides object 0.
TEST_F(Sequence, ShortSceneListsSkipWhatIsMissing) {
    ActiveAfterSequnce* s = sequence(1, {0.1f, 0.1f, 0.1f});
    runTo(1);
    EXPECT_EQ(states(), "0");  // object 0 shown, then hidden before the missing object 2
    EXPECT_EQ(s->countNumeroScenaCorrente, 3);
}

TEST_F(Sequence, StandsStillAtTimeScaleZero) {
    sequence(2, {0.5f, 0.5f});
    game.setTimeScale(0);
    game.runFor(10, kTimedReal);
    EXPECT_EQ(states(), "00");
    game.setTimeScale(1.25f);
    // The clock has not moved during the pause, so both delays still lie ahead in full; 1.05 s
    // from now covers their sum of 1 s.
    runTo(game.time() + 1.05);
    EXPECT_EQ(states(), "11");
}

// ------------------------------------------------------------------ cooldown

TEST_F(TimedActivation, CooldownReadyAfterBothWaits) {
    SceneObject* barrier = game.createObject("barrier");
    auto* c = game.createObject("enemy")->addComponent<AttivaDeattivaTime>();
    // The waits run one after the other: the object is hidden at 1 s and isAttivo turns true at 1
    // + 2 = 3 s.
    c->timeDeattiva = 1;
    c->timeAttiva = 2;
    c->objectDaAttivare = barrier;
    c->isAttivo = true;  // the start clears it
    game.step(kTimedReal);
    EXPECT_FALSE(c->isAttivo);
    runTo(0.95);
    EXPECT_TRUE(barrier->activeSelf());
    runTo(1.05);
    EXPECT_FALSE(barrier->activeSelf());
    EXPECT_FALSE(c->isAttivo);
    runTo(2.95);
    EXPECT_FALSE(c->isAttivo);
    runTo(3.05);
    EXPECT_TRUE(c->isAttivo);
    runTo(10);
    EXPECT_FALSE(barrier->activeSelf());  // it never shows the object again

    // The caller shows the barrier and starts the next cycle.
    barrier->setActive(true);
    c->timeRiattivaFunc();
    EXPECT_FALSE(c->isAttivo);
    runTo(11.05);
    EXPECT_FALSE(barrier->activeSelf());
    runTo(13.05);
    EXPECT_TRUE(c->isAttivo);
}

// Starting a new cycle does not cancel the running one. The first, begun at 0 s, is due at 1 s and
// 3 s; the second, begun at 2 s, hides the barrier at 3 s and is ready at 5 s. So isAttivo turns
// true at 3 s and stays true while the second cycle is still waiting.
TEST_F(TimedActivation, OverlappingCooldownsKeepTheFirstCyclesCalls) {
    SceneObject* barrier = game.createObject("barrier");
    auto* c = game.createObject("enemy")->addComponent<AttivaDeattivaTime>();
    c->timeDeattiva = 1;
    c->timeAttiva = 2;
    c->objectDaAttivare = barrier;
    runTo(2);
    barrier->setActive(true);
    c->timeRiattivaFunc();  // the first cycle is still cooling down
    runTo(3.05);
    EXPECT_TRUE(c->isAttivo);  // the first cycle's readiness still comes
    EXPECT_FALSE(barrier->activeSelf());
    runTo(4.95);
    EXPECT_TRUE(c->isAttivo);
    runTo(5.05);
    EXPECT_TRUE(c->isAttivo);
}

// Without objectDaAttivare no cycle starts: isAttivo does not turn true by itself, and
// timeRiattivaFunc leaves a flag that the caller has set as it is.
TEST_F(TimedActivation, CooldownWithoutAnObjectNeverCycles) {
    auto* c = game.createObject("enemy")->addComponent<AttivaDeattivaTime>();
    runTo(5);
    EXPECT_FALSE(c->isAttivo);
    c->isAttivo = true;
    c->timeRiattivaFunc();
    EXPECT_TRUE(c->isAttivo);
}

TEST_F(TimedActivation, CooldownStandsStillAtTimeScaleZero) {
    SceneObject* barrier = game.createObject("barrier");
    auto* c = game.createObject("enemy")->addComponent<AttivaDeattivaTime>();
    c->timeDeattiva = 0.5f;
    c->objectDaAttivare = barrier;
    game.step(kTimedReal);
    game.setTimeScale(0);
    game.runFor(10, kTimedReal);
    EXPECT_TRUE(barrier->activeSelf());
    EXPECT_FALSE(c->isAttivo);
}

// ----------------------------------------------------------- self-destroyers

TEST_F(TimedActivation, DestorySelfGoesWithinTenFramesOfItsEnd) {
    Ref<SceneObject> o = game.createObject("spark");
    Ref<DestorySelf> d = o->addComponent<DestorySelf>();
    d->dtime = 0.5f;
    int frames = 0;
    // dtime counts down in game time, so 0.5 s takes about 100 frames of 0.005 s. The frame limit
    // turns a countdown that never ends into a failure instead of a hang.
    while (o && d->dtime >= 0) {
        game.step(kTimedReal);
        ASSERT_LT(++frames, 1000);
    }
    // Its time ran out in the last frame (an earlier removal would show here).
    EXPECT_NEAR(game.time(), 0.5, 0.03);
    // Removal waits for a frame whose number is a multiple of 10, so at most 9 more frames pass.
    // If the time ran out in frame 101, for instance, the object would go in frame 110.
    int late = 0;
    while (o) {
        game.step(kTimedReal);
        ASSERT_LE(++late, 9);
    }
    EXPECT_EQ(game.frameCount() % 10, 0);
}

TEST_F(TimedActivation, DestorySelfStandsStillAtTimeScaleZero) {
    Ref<SceneObject> o = game.createObject("spark");
    o->addComponent<DestorySelf>()->dtime = 0.1f;
    game.setTimeScale(0);
    game.runFor(5, kTimedReal);
    EXPECT_TRUE(o);
    EXPECT_FLOAT_EQ(o->getComponent<DestorySelf>()->dtime, 0.1f);
}

TEST_F(TimedActivation, DestroyObjectOnRequest) {
    Ref<SceneObject> o = game.createObject("debris");
    auto* d = o->addComponent<DestroyObject>();
    game.step(kTimedReal);
    EXPECT_TRUE(d->callMethod("DestroyGameObject"));
    game.step(kTimedReal);
    EXPECT_FALSE(o);
}

// The start of either copy schedules a destruction for about 4.5 s. autoStart hides a pooled copy
// but does not withdraw that call, so the hidden object is destroyed as well.
TEST_F(TimedActivation, AutoDestroyDelayEndsPlainAndPooledCopies) {
    Ref<SceneObject> plain = game.createObject("plain");
    plain->addComponent<AutoDestroyDelay>();
    Ref<SceneObject> pooled = game.createObject("pooled");
    auto* p = pooled->addComponent<AutoDestroyDelay>();
    ASSERT_TRUE(p->callMethod("setIsPoolerObj", 1));
    EXPECT_TRUE(p->isPoolerObj);
    runTo(1);
    p->autoStart();
    EXPECT_TRUE(pooled);
    EXPECT_FALSE(pooled->activeSelf());  // back to its pool at once
    runTo(4.45);
    EXPECT_TRUE(plain);
    EXPECT_TRUE(pooled);
    runTo(4.55);
    EXPECT_FALSE(plain);
    EXPECT_FALSE(pooled);  // its first start's destruction still runs
}

// secondDelay is read when a destruction is scheduled. The start uses 2 s; autoStart, one frame
// later, uses 1 s, so its call is due at 0.005 + 1 = 1.005 s and comes first. Without the pooled
// flag autoStart does not hide the object.
TEST_F(TimedActivation, AutoStartOfAPlainCopySchedulesAnotherDestruction) {
    Ref<SceneObject> o = game.createObject("plain");
    auto* a = o->addComponent<AutoDestroyDelay>();
    a->secondDelay = 2;
    game.step(kTimedReal);
    a->secondDelay = 1;  // the start's call stays at 2 s
    a->autoStart();
    EXPECT_TRUE(o->activeSelf());
    runTo(0.95);
    EXPECT_TRUE(o);
    runTo(1.1);
    EXPECT_FALSE(o);
}

TEST_F(TimedActivation, MotorboatSpriteOutOfScreenWellLeftOfTheView) {
    auto* lone = game.createObject("sprite")->addComponent<MotoscafoSpriteOutOfScreen>();
    lone->object().setPosition({-1000, 0, 0});
    EXPECT_FALSE(lone->isOutOfScreen());  // no main camera

    SceneObject* camObj = game.createObject("Main Camera");
    camObj->setTag("MainCamera");
    camObj->setPosition({20, 3, -10});
    auto* cam = camObj->addComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;

    auto* m = game.createObject("sprite")->addComponent<MotoscafoSpriteOutOfScreen>();
    // Called for its side effect of filling min and max with the corners of the view. With a half
    // height of 5 around the camera at (20, 3), y runs from -2 to 8 and x reaches 5 * aspect to
    // either side of 20.
    m->isOutOfScreen();
    const float halfWidth = 5 * cam->aspect();
    EXPECT_NEAR(m->min.x, 20 - halfWidth, 1e-3f);
    EXPECT_NEAR(m->min.y, -2, 1e-3f);
    EXPECT_NEAR(m->max.x, 20 + halfWidth, 1e-3f);
    EXPECT_NEAR(m->max.y, 8, 1e-3f);

    const Ref<SceneObject> o = &m->object();
    // The limit lies 40 units left of the view and is exclusive: right on it the sprite still
    // counts as on screen, and distruggiConRitardo leaves it alive.
    const float edge = m->min.x - 40;
    o->setPosition({edge, 0, 0});
    EXPECT_FALSE(m->isOutOfScreen());
    m->distruggiConRitardo();
    game.step(kTimedReal);
    ASSERT_TRUE(o);
    // The nearest float to the left of the edge is the smallest move that can tell < from <=.
    o->setPosition({std::nextafter(edge, -1000.0f), 0, 0});
    EXPECT_TRUE(m->isOutOfScreen());
    m->distruggiConRitardo();
    game.step(kTimedReal);
    EXPECT_FALSE(o);
}
