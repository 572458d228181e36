// Levers, turning bridges and rotating platforms: delayed and repeated
// activations, levers that wait for others, the one-shot mode, the smoke of a
// sword hit, the kill-on-touch, plank and periodic modes, and the camera shot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "world/CameraPositionSecond.h"
#include "world/DistanceController.h"
#include "world/GestoreMultipleTranslate.h"
#include "world/RotateAnimationController.h"
#include "world/camera/SmoothCameraFollow.h"

#include "ZoneScene.h"

namespace {

using engine::SceneObject;
using RAC = RotateAnimationController;

const char* const kLeverSound = "coins_sound";
// Bursts are counted by this name, so it has to match the name given to the created copy,
// "(Clone)" included.
const char* const kLeverSmoke = "esplosione_17_fumo_blu_grande(Clone)";

// The rotation states one second long, played once, after a short rest state.
std::shared_ptr<engine::AnimatorController> leverStates() {
    // Builds ten states: the rest state, a forward and a reverse state for each of the four
    // angles, and one loop.
    std::vector<std::string> names = {"rest"};
    for (const std::string& s : {RAC::official_rotation90, RAC::official_rotation180, RAC::official_rotation270,
                                 RAC::official_rotation360})
        names.insert(names.end(), {s, s + "_reverse"});
    auto c = controllerWithStates(names, {names.begin(), names.end()});
    // Rest is over almost at once, so the 0.1 s that many tests wait first is enough to leave it
    // behind.
    c->states[0].length = 0.01f;
    // Added by hand because it has to repeat, while the states above play once and then stay at
    // their end.
    engine::AnimatorState loop;
    loop.name = loop.clipName = RAC::official_rotation180_loop;
    loop.loop = true;
    c->states.push_back(loop);
    c->defaultState = "rest";
    return c;
}

// A lever, a bridge and a platform are all the same RotateAnimationController with different
// fields set. Tests build one through rotator, wait briefly for its start and then either activate
// it directly or send it a contact. The results are read from the animator state, from the number
// of sounds played and from objects the controller changes. Timings are counted in game seconds,
// and since each rotation state lasts one second at speed 1, normalized time equals the seconds
// played.
class Levers : public zonetest::ZoneScene {
protected:
    Levers() {
        for (const char* tag : {"Respawn", "444", "Player"}) game.settings().declareTag(tag);
        // The log is shared by all tests, so it is emptied to let the sound counts start from
        // zero.
        engine::AudioLog::clear();
    }
    // A rotating object; its fields are set before it is switched on, as a
    // level load does.
    template <class Setup>
    RAC* rotator(const std::string& name, Setup setup) {
        SceneObject* o = game.createObject(name);
        o->setActive(false);
        o->addComponent<engine::Animator>()->setController(leverStates());
        RAC* r = o->addComponent<RAC>();
        r->speedAnim = 1;
        setup(*r);
        o->setActive(true);
        return r;
    }
    RAC* rotator(const std::string& name) {
        return rotator(name, [](RAC&) {});
    }
    static engine::AnimatorStateInfo state(const RAC* r) {
        return r->object().getComponent<engine::Animator>()->getCurrentAnimatorStateInfo(0);
    }
    static std::size_t sounds() { return engine::AudioLog::count(kLeverSound); }
    // Starts the hero's sword attack. A blade contact only counts while it lasts, and it is over
    // by 1.1 s.
    void swing() { hero->isInAttacoAction(); }
    // Game time passes: the hero's level runs faster than real time.
    void wait(float gameSeconds) {
        // Hides the base fixture's wait. The loop stops a tenth of a millisecond early so that
        // rounding in the clock does not cost an extra step.
        const double end = engine::Time::timeAsDouble() + gameSeconds;
        while (engine::Time::timeAsDouble() < end - 1e-4) game.step(kStep);
    }
};

// With a delay of 2 s, the sound plays once at the activation and again at the turn. The checks at
// 1.9 and 2.05 s enclose the moment it starts.
TEST_F(Levers, ADelayedFirstActivationPlaysTheSoundNowAndWhenItTurns) {
    RAC* r = rotator("ponte", [](RAC& c) {
        c.sec_ritardoAnimRotate = 2;
        c.soundCorrelativo = kLeverSound;
    });
    wait(0.1f);
    r->animationPlay();
    EXPECT_EQ(sounds(), 1u);
    EXPECT_FALSE(r->isLevaStartata());
    wait(1.9f);
    EXPECT_FALSE(state(r).isName(RAC::official_rotation90));
    wait(0.15f);
    EXPECT_EQ(sounds(), 2u);
    EXPECT_TRUE(r->isLevaStartata());
    EXPECT_TRUE(state(r).isName(RAC::official_rotation90));
}

TEST_F(Levers, AnActivationDuringItsStateGoesOnButRestartsTheEnemyWakeUp) {
    // The controller reaches these holders without a field pointing to them, so the object's name
    // matters.
    SceneObject* holders = game.createObject("LST-Nemici-Da-Riattivare");
    SceneObject* free = child(holders, "libero");
    free->setActive(false);
    free->addComponent<DistanceController>();
    SceneObject* bound = child(holders, "legato");
    bound->setActive(false);
    // Naming an enemy is the only difference from the free holder, and it is what keeps this one
    // asleep.
    bound->addComponent<DistanceController>()->nemicoDiRifierimento = game.createObject("nemico");
    RAC* r = rotator("ponte", [](RAC& c) { c.soundCorrelativo = kLeverSound; });
    wait(0.1f);

    r->animationPlay();
    wait(0.5f);
    // About 0.5, half of the one-second state. A restart would drop the value below this on the
    // next step.
    const float midway = state(r).normalizedTime;
    r->animationPlay();
    game.step(kStep);
    EXPECT_TRUE(state(r).isName(RAC::official_rotation90));
    EXPECT_GT(state(r).normalizedTime, midway) << "not restarted";
    EXPECT_EQ(sounds(), 2u);
    wait(1);
    ASSERT_GT(state(r).normalizedTime, 1);
    r->animationPlay();
    game.step(kStep);
    EXPECT_GT(state(r).normalizedTime, 1) << "an ended state that is still current is not replayed";

    // The last activation came about 1.5 s after the first. Here 6 s have passed since the first
    // but only 4.5 since the last, so the holder still sleeps; 0.6 s later it is 5.1 and it wakes.
    wait(4.5f);
    EXPECT_FALSE(free->activeSelf()) << "the 5 s wake-up was restarted by the later activations";
    wait(0.6f);
    EXPECT_TRUE(free->activeSelf());
    EXPECT_FALSE(bound->activeSelf()) << "a holder that names its enemy is left alone";
}

// Activating B and C only fulfils the condition. The bridge moves when A itself is activated again
// afterwards.
TEST_F(Levers, ALeverDrivesItsBridgeOnlyOnceTheLeversItListsWereActivated) {
    RAC* bridge = rotator("ponte", [](RAC& c) { c.soundCorrelativo = kLeverSound; });
    RAC* b = rotator("leva_b");
    RAC* c = rotator("leva_c");
    RAC* a = rotator("leva_a", [&](RAC& l) {
        l.listLeveDaPremere = {&b->object(), &c->object()};
        l.contenitoreListaTransalte = &bridge->object();
    });
    wait(0.1f);

    a->animationPlay();
    // Longer than the one-second rotation, so A's end check has run and has held the bridge back
    // because B and C were still untouched.
    wait(1.2f);
    EXPECT_TRUE(a->getIsAnimEnd()) << "its own rotation ended";
    EXPECT_FALSE(bridge->isLevaStartata());
    EXPECT_FALSE(a->isAnimStart());
    b->animationPlay();
    c->animationPlay();
    wait(1.2f);
    EXPECT_FALSE(bridge->isLevaStartata()) << "B and C alone do not drive A's bridge";

    a->animationPlay();
    EXPECT_TRUE(bridge->isLevaStartata());
    // Only the bridge has a sound, so this counts the bridge's activations and not those of the
    // levers.
    EXPECT_EQ(sounds(), 1u);
    // A's state is still current and ended: the activation played nothing new,
    // but the end check fires again and starts the bridge a second time.
    wait(0.1f);
    EXPECT_EQ(sounds(), 2u);
}

TEST_F(Levers, TheOneShotModeRefusesEveryContactAfterTheFirstQuery) {
    struct Case {
        const char* name;
        bool oneShot;
        std::size_t afterSecondHit;
    } cases[] = {{"one-shot", true, 1}, {"plain smoke lever", false, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The log is emptied for each case because the expected counts are absolute.
        engine::AudioLog::clear();
        SceneObject* set = game.createObject("set");
        set->addComponent<GestoreMultipleTranslate>();
        RAC* lever = rotator("leva", [&](RAC& l) {
            l.isLeva = l.isDaEsplosioneCollider = true;
            l.is_one_shoot_force_mode = k.oneShot;
            l.soundCorrelativo = kLeverSound;
            l.contenitoreListaTransalte = set;
        });
        wait(0.1f);
        engine::Collider& blade = shape3D("444");
        // A single swing covers both contacts, as no game time passes between them. The second is
        // therefore refused by the one-shot mode and not for want of a swing.
        swing();
        lever->onTriggerEnter(blade);
        EXPECT_EQ(sounds(), 1u);
        lever->onTriggerEnter(blade);
        EXPECT_EQ(sounds(), k.afterSecondHit);
    }
}

TEST_F(Levers, TheFirstSwordHitBurstsSmokeOnceOrTwice) {
    struct Case {
        const char* kind;
        std::size_t bursts;
    } cases[] = {{"fumo", 2}, {"yellow", 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        // Smoke from the previous case would be counted too, so it is removed first.
        for (SceneObject* o : named(kLeverSmoke)) SceneObject::destroyImmediate(o);
        RAC* lever = rotator("leva", [&](RAC& l) {
            l.isLeva = l.isDaEsplosioneCollider = true;
            l.tipoEsplosioneCollider = k.kind;
        });
        // The hero swings and the attack is left to run out, so the first contact shows that
        // having swung earlier is not enough.
        swing();
        wait(1.1f);  // the swing has ended
        engine::Collider& blade = shape3D("444");
        lever->onTriggerEnter(blade);
        EXPECT_EQ(named(kLeverSmoke).size(), 0u) << "no swing, no hit";
        swing();
        lever->onTriggerEnter(blade);
        // The kind decides the number: "fumo" bursts twice and "yellow" once.
        EXPECT_EQ(named(kLeverSmoke).size(), k.bursts);
        EXPECT_TRUE(lever->isLevaStartata());
        lever->onTriggerEnter(blade);
        EXPECT_EQ(named(kLeverSmoke).size(), k.bursts) << "only the first hit bursts";
    }
}

TEST_F(Levers, AnAngleWithoutAStatePlaysNothing) {
    // There are states for 90, 180, 270 and 360 degrees only, so 45 matches none and the animator
    // stays at rest, even after twice the length of a rotation.
    RAC* r = rotator("leva", [](RAC& c) { c.angelRotation = 45; });
    wait(0.1f);
    r->animationPlay();
    wait(2);
    EXPECT_TRUE(r->currentAnimationRop.empty());
    EXPECT_TRUE(state(r).isName("rest"));
    EXPECT_FALSE(r->getIsAnimEnd());
}

TEST_F(Levers, AKillingLeverKillsTheHeroOnTouch) {
    // The touch alone kills: the contact is the hero's own shape and no sword swing is involved.
    RAC* r = rotator("leva", [](RAC& c) { c.isKillPlayer = c.isLeva = true; });
    wait(0.1f);
    r->onTriggerEnter(shape3D("Player"));
    EXPECT_TRUE(hero->getIsPlayerDead());
}

TEST_F(Levers, APlankIgnoresSwordAndBallAndSwapsItsCollidersWhenTurned) {
    SceneObject* pre = boxObject(game, "legno_pre", {0, 20, 0}, {1, 1, 1});
    // Created as a trigger, the opposite of the box before the turn, so the swap shows on both.
    SceneObject* post = boxObject(game, "legno_post", {0, 22, 0}, {1, 1, 1}, true);
    SceneObject* gate = boxObject(game, "passaggio", {0, 24, 0}, {1, 1, 1});
    RAC* plank = rotator("tavola", [&](RAC& c) {
        c.isLeva = c.AS_isDisableCollider = true;
        c.AS_legno_lungo_preRotation = pre;
        c.AS_legno_lungo_postRotation = post;
        c.triggerElement = gate;
    });
    wait(0.1f);
    swing();
    plank->onTriggerEnter(shape3D("444"));
    // The hero is turned into a ball, because a ball's touch is the other contact that must not
    // move a plank.
    hero->playerChangeGravity();
    plank->onTriggerEnter(shape3D("Player"));
    EXPECT_FALSE(plank->isLevaStartata());

    plank->animationPlay();
    // The two plank boxes swap at once, while the passage is still solid and opens only a second
    // later.
    game.step(kStep);
    EXPECT_TRUE(pre->getComponent<engine::BoxCollider>()->isTrigger);
    EXPECT_FALSE(post->getComponent<engine::BoxCollider>()->isTrigger);
    EXPECT_FALSE(gate->getComponent<engine::BoxCollider>()->isTrigger);
    wait(1);
    EXPECT_TRUE(gate->getComponent<engine::BoxCollider>()->isTrigger) << "passable 1 s after the activation";
}

// Set-up runs at creation and at start; the cycle is still one chain, so the
// platform shows its forth turn before turning back.
TEST_F(Levers, APeriodicPlatformTurnsForthWaitsAndTurnsBack) {
    SceneObject* ground = box("terreno_girevole", {0, 30, 0}, {1, 1, 1});
    RAC* r = rotator("piattaforma", [&](RAC& c) {
        c.isRop = true;
        // Checks are made at about 2.1, 4.1, 5.1 and 7.4 s. The platform is turned at the first
        // two, on its way back at the third and at rest by the last.
        c.RopTime = 1;
        c.RopRestart = 2;
        c.rop_terrain = ground;
    });
    wait(2.1f);
    EXPECT_TRUE(state(r).isName(RAC::official_rotation90));
    EXPECT_EQ(r->countRotate, 1);
    // The ground can be stood on only while turned: its tag is "terrain" then and "Respawn" again
    // once the platform is back.
    EXPECT_EQ(ground->tag(), "terrain");
    wait(2);
    EXPECT_TRUE(state(r).isName(RAC::official_rotation90)) << "waiting turned";
    wait(1);
    EXPECT_TRUE(state(r).isName(RAC::official_rotation90_reverse));
    EXPECT_EQ(r->countRotate, 0);
    wait(2.3f);
    EXPECT_EQ(ground->tag(), "Respawn") << "back at rest";
}

TEST_F(Levers, ALeverShotTurnsInputOffAtOnceAndBackWhenTheShotEnds) {
    SceneObject* camObject = game.createObject("Main Camera");
    camObject->setTag("MainCamera");
    camObject->addComponent<engine::Camera>()->orthographic = true;
    auto* follow = camObject->addComponent<SmoothCameraFollow>();
    SceneObject* bridge = game.createObject("ponte");
    RAC* lever = rotator("leva", [&](RAC& c) {
        c.cameraStopFollowSecond = 2;
        c.targetCameraFollowSecond = bridge;
    });
    wait(0.1f);
    lever->animationPlay();
    // Input goes off in the same call as the activation, before the camera has moved at all.
    EXPECT_TRUE(hero->disableInput);
    auto* shot = lever->getComponent<CameraPositionSecond>();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->targetCamera.get(), bridge);
    wait(0.3f);
    EXPECT_FALSE(follow->stopFollow) << "the shot waits its camera delay";
    // The checks at 0.3 and 0.5 s enclose the camera delay. Only after it does the follow script
    // stop and take the bridge as its target.
    wait(0.2f);
    EXPECT_TRUE(follow->stopFollow);
    EXPECT_EQ(follow->targetFollow.get(), bridge);
    // A second activation during the shot must reuse the component and not lengthen the shot:
    // input is still off at 2.3 s and back at 2.5 s, counted from the first activation.
    lever->animationPlay();
    EXPECT_EQ(lever->object().getComponents<CameraPositionSecond>().size(), 1u) << "one shot per lever";
    wait(1.8f);
    EXPECT_TRUE(hero->disableInput);
    wait(0.2f);
    EXPECT_FALSE(hero->disableInput);
    EXPECT_FALSE(follow->stopFollow);
}

}  // namespace
