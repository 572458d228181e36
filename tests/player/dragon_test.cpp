// The rideable dragon: which fire sequence a command starts, when a
// sequence ends, the seven shots of the strong sequence, following and
// creeping, its contacts, its wings on pause and the runner turn.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "HeroScene.h"
#include "engine/physics3d.h"
#include "player/AnimazioniDrago.h"
#include "player/FollowScript.h"
#include "weapons/CollisioneMissile.h"

using namespace herotest;

namespace {

// One dragon projectile, recorded by advance() in the frame it is first seen. What advance()
// stores in `at` is the absolute engine::Time::time(), so a test has to subtract the first shot's
// value to get delays within a sequence.
struct Shot {
    float at;     // game seconds after the first shot
    float angle;  // degrees, -180..180
    float speed;
    Vector3 position;
};

// Fixture for the dragon tests. startLevel() builds the hero, the fire bar and the dragon in
// whichever game `world` points at, and advance() steps that game while logging the projectiles
// that appear. Tests that loop over cases make a LocalLevel first and then call startLevel()
// again, so each case begins with a newly built dragon.
class Dragon : public HeroScene {
protected:
    Dragon() {
        for (const char* tag : kTags) game.settings().declareTag(tag);
    }
    // Shared by the constructor, which declares the tags in the fixture's own game, and by the
    // LocalLevel of each looped case, so a tag added for startLevel() is declared in both places.
    static constexpr std::initializer_list<const char*> kTags = {"fireBar", "Drago", ".punte", "StopDragonAltezza"};

    // The hero on the ground with a fire bar, and the dragon following him.
    void startLevel(bool withFire = true) {
        ground();
        // Away from x 0, which the standing-still test reads as "no previous x".
        buildHero({5, 1.1f, 0});
        SceneObject* barObject = world->createObject("FireBar");
        barObject->setTag("fireBar");
        bar = barObject->addComponent<engine::Image>();

        dragonObject = world->createObject("Drago");
        dragonObject->setTag("Drago");
        // The object stays inactive until its children, components and fields are set, so what
        // runs on activation finds the hero to follow, the mouth and the wings already assigned.
        // The single step after activation then gives the scripts their first frame.
        dragonObject->setActive(false);
        SceneObject* corpo = child(dragonObject, "corpo");
        dragonAnim = corpo->addComponent<engine::Animator>();
        dragonAnim->setController(controllerWithStates({"dragon_fly", "fire", "fire_dragon_2"}));
        mouth = child(corpo, "bocca", {1, 0.5f, 0});
        for (SceneObject** wing : {&wing1, &wing2}) {
            *wing = child(corpo, "ala");
            (*wing)->addComponent<engine::Animator>()->setController(controllerWithStates({"ala"}));
        }
        dragon = dragonObject->addComponent<FollowScript>();
        dragon->isDragon = true;
        dragon->followObject = playerObject;
        dragon->offesetX = -3;
        dragon->offesetY = 3;
        dragon->positionStartFire = mouth;
        if (withFire) dragon->fireObject = child(corpo, "fuoco");
        wings = dragonObject->addComponent<AnimazioniDrago>();
        wings->animazioneAla1 = wing1;
        wings->animazioneAla2 = wing2;
        dragonObject->setActive(true);
        world->step(kFrame);

        // Each pair couples the address of a template field with the template's name. Both names
        // contain "Drago_proiettile", the text advance() filters on; a template named otherwise
        // would fire shots that the tests do not see.
        for (auto [field, name] : {std::pair{&dragon->proiettileDrago1, "Drago_proiettile_1"},
                                   std::pair{&dragon->proiettileDrago2, "Drago_proiettile_2"}}) {
            SceneObject* t = world->createTemplate(name);
            t->addComponent<CollisioneMissile>();
            *field = t;
        }
        // Whole game seconds from here on.
        engine::Time::setTimeScale(1);
        advance(0.2f);
    }

    // Small frames, recording each shot the frame it appears.
    void advance(float seconds, float frame = 0.005f) {
        // The slack of 1e-6 keeps rounding in the sum from adding a frame: 0.05 s at 0.005 s runs
        // ten steps. With the time scale at 1, these steps are also game seconds.
        for (float t = 0; t < seconds - 1e-6f; t += frame) {
            world->step(frame);
            for (CollisioneMissile* m : world->findObjectsOfType<CollisioneMissile>()) {
                SceneObject* o = &m->object();
                if (o->name().find("Drago_proiettile") == std::string::npos) continue;
                bool known = false;
                // A shot is recognised by its address, so it is logged once although the scan
                // meets it again in later frames. Shots that appear in the same frame are logged
                // in the order findObjectsOfType returns them.
                for (SceneObject* s : seen) known = known || s == o;
                if (known) continue;
                seen.push_back(o);
                float a = o->eulerAngles().z;
                // Folds the angle into -180..180, so a shot tilted slightly downwards reads as the
                // tests state it: 357 becomes -3.
                if (a > 180) a -= 360;
                shots.push_back({engine::Time::time(), a, m->speed, o->position()});
            }
        }
    }

    std::string dragonState() const { return dragonAnim->getCurrentAnimatorStateInfo(0).name; }

    engine::Image* bar = nullptr;
    SceneObject* dragonObject = nullptr;
    SceneObject* mouth = nullptr;
    SceneObject* wing1 = nullptr;
    SceneObject* wing2 = nullptr;
    engine::Animator* dragonAnim = nullptr;
    FollowScript* dragon = nullptr;
    AnimazioniDrago* wings = nullptr;
    std::vector<SceneObject*> seen;
    std::vector<Shot> shots;
};

// Covers the choice between the two fire sequences. Above 0.85 the command starts the second one
// and empties the bar; otherwise it starts the first and leaves the bar alone. The
// single-precision 0.85 is stored as about 0.85000002, which is why it falls on the upper side
// when compared with the double 0.85.
TEST_F(Dragon, TheFireBarChoosesTheSequence) {
    struct Case {
        const char* name;
        float fill;
        const char* state;
        float barAfter;
    };
    const Case cases[] = {
        {"0.8: the first sequence, the bar kept", 0.8f, "fire", 0.8f},
        {"0.9: the second sequence, the bar emptied", 0.9f, "fire_dragon_2", 0},
        {"single-precision 0.85 counts as above 0.85", 0.85f, "fire_dragon_2", 0},
        {"0.84: the first sequence", 0.84f, "fire", 0.84f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalLevel level(*this, kTags);
        startLevel();
        bar->setFillAmount(c.fill);
        dragon->invokeFireDragon();
        advance(0.05f);
        EXPECT_TRUE(dragon->isLockPosition_y_Dragon);
        EXPECT_EQ(dragonState(), c.state);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.barAfter);
        // The two logs belong to the fixture and outlive the case's level. Without clearing them,
        // a shot of the next level created at a reused address would be taken for one already
        // seen.
        seen.clear();
        shots.clear();
    }
}

TEST_F(Dragon, EachSequenceEndsOnTimeAndFliesAgain) {
    struct Case {
        const char* name;
        float fill;
        float animationSpeed;
        // Seconds from the command until the height lock is released. The test brackets it by 0.03
        // s on both sides: for 1.6 the dragon must still be locked at 1.57 and free at 1.63.
        float end;
    };
    const Case cases[] = {
        {"first sequence", 0.2f, 0, 1.6f},
        {"first sequence at a set speed", 0.2f, 2, 0.5f},
        {"second sequence", 1, 0, 2.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalLevel level(*this, kTags);
        startLevel();
        dragon->speedAnimationDrago1 = c.animationSpeed;
        bar->setFillAmount(c.fill);
        dragon->invokeFireDragon();
        // A speed of 0 leaves the sequence at its own timing, so no animator speed is asserted for
        // it. A set speed of 2 must show on the animator at once and ends the first sequence at
        // 0.5 s instead of 1.6 s; in both cases the speed is back at 1 afterwards.
        if (c.animationSpeed != 0) {
            EXPECT_FLOAT_EQ(dragonAnim->speed, c.animationSpeed);
        }
        advance(c.end - 0.03f);
        EXPECT_TRUE(dragon->isLockPosition_y_Dragon);
        advance(0.06f);
        EXPECT_FALSE(dragon->isLockPosition_y_Dragon);
        EXPECT_EQ(dragonState(), "dragon_fly");
        EXPECT_FLOAT_EQ(dragonAnim->speed, 1);
        seen.clear();
        shots.clear();
    }
}

TEST_F(Dragon, CommandsDuringTheSecondSequenceAreIgnored) {
    startLevel();
    bar->setFillAmount(0.9f);
    dragon->invokeFireDragon();
    advance(1.0f);
    // The refill serves two checks: the ignored command must leave it at 0.9, and the later
    // accepted command needs a fill above 0.85 to start the second sequence and empty the bar.
    // That later command comes 1.0 + 1.7 = 2.7 s after the first, just past the 2.6 s the sequence
    // lasts.
    bar->setFillAmount(0.9f);
    dragon->invokeFireDragon();  // 1 s in: ignored, the bar stays
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.9f);
    advance(1.7f);
    ASSERT_FALSE(dragon->isLockPosition_y_Dragon);
    dragon->invokeFireDragon();  // 2.7 s after the first: accepted
    EXPECT_TRUE(dragon->isLockPosition_y_Dragon);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
}

TEST_F(Dragon, TheSecondSequenceFiresSevenShotsOverFourTenths) {
    startLevel();
    bar->setFillAmount(1);
    dragon->invokeFireDragon();
    // Fine frames: each step of the chain waits for the next frame past its due time.
    advance(1.5f, 0.0005f);
    // Asserted rather than expected, because the first shot is indexed next and the loop reads the
    // two tables below by shot number.
    ASSERT_EQ(shots.size(), 7u);
    const float start = shots[0].at;
    const float at[] = {0, 0.1f, 0.2f, 0.2f, 0.25f, 0.3f, 0.4f};
    const float angle[] = {0, -3, 3, 5, 5, 0, 0};
    for (std::size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE("shot " + std::to_string(i));
        // The tolerance of 0.003 s is six of the fine frames. With advance()'s default frame of
        // 0.005 s, a single late step could already exceed it.
        EXPECT_NEAR(shots[i].at - start, at[i], 0.003f);
        EXPECT_NEAR(shots[i].angle, angle[i], 0.01f);
        EXPECT_FLOAT_EQ(shots[i].speed, FollowScript::kShotSpeed);
        // The positions were logged as the shots appeared, but the mouth is read after the whole
        // run, so the comparison also requires the mouth to stay in place in between. Shots start
        // 1.6 below it, at depth 0.
        EXPECT_FLOAT_EQ(shots[i].position.x, mouth->position().x);
        EXPECT_FLOAT_EQ(shots[i].position.y, mouth->position().y - 1.6f);
        EXPECT_FLOAT_EQ(shots[i].position.z, 0);
    }
}

TEST_F(Dragon, WithoutItsFireObjectItRoarsAndAnimatesButShootsNothing) {
    startLevel(false);
    bar->setFillAmount(1);
    dragon->invokeFireDragon();
    advance(0.1f);
    EXPECT_EQ(dragonState(), "fire_dragon_2");
    // Brings the total to 1.5 s, the same span in which the previous test collects all seven
    // shots, so an empty log here is not just a matter of stopping early.
    advance(1.4f);
    EXPECT_TRUE(shots.empty());
}

// Mend: a level without a fire bar reports the command's error, but the
// dragon is not left locked (and its height held) for the rest of the level.
TEST_F(Dragon, ACommandWithoutAFireBarLeavesTheDragonFree) {
    startLevel();
    // Clears the hero's reference and leaves the bar object in the scene: the command reaches the
    // bar through the hero.
    hero->fireBar = nullptr;
    EXPECT_ANY_THROW(dragon->invokeFireDragon());
    EXPECT_FALSE(dragon->isLockPosition_y_Dragon);
}

// An old x of 0 means that nothing is stored yet, so the call stores the current x and reports
// movement. Otherwise both values are rounded to two decimals and compared: 0.125 is exact in
// binary and goes to the even 0.12, where rounding half up would give 0.13 and report movement. A
// difference puts the memory back to 0, so the next call starts afresh.
TEST_F(Dragon, StandingStillIsReadToTwoDecimalsWithMidpointsToEven) {
    struct Case {
        const char* name;
        float old, current;
        bool still;
        float oldAfter;
    };
    const Case cases[] = {
        {"no previous x: stored, moving", 0, 2.5f, false, 2.5f},
        {"same to two decimals", 2.501f, 2.504f, true, 2.504f},
        {"0.125 and 0.12 both round to 0.12", 0.125f, 0.12f, true, 0.12f},
        {"a change resets the memory", 2.5f, 2.6f, false, 0},
    };
    startLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dragon->position_old = c.old;
        EXPECT_EQ(dragon->isDragoSpostamentoSePlayerFermo(c.current), c.still);
        EXPECT_FLOAT_EQ(dragon->position_old, c.oldAfter);
    }
}

TEST_F(Dragon, ItCreepsWhileTheHeroStandsStillUntilItTouchesHimOnARunnerLevel) {
    startLevel();
    mover->speedRunner = 0;
    advance(0.5f);
    const float x0 = dragonObject->position().x;
    advance(0.5f);
    EXPECT_GT(dragonObject->position().x, x0) << "creeps forward";

    // A non-zero runner speed makes the contact with the hero stop the dragon. The handler is
    // called directly with a collider tagged "Player", so no physical overlap is needed.
    mover->speedRunner = 28;
    SceneObject* toucher = game.createObject("toucher");
    toucher->setTag("Player");
    dragon->onTriggerEnter(*toucher->addComponent<engine::BoxCollider>());
    EXPECT_TRUE(dragon->isStopDragon);
    const float x1 = dragonObject->position().x;
    advance(0.5f);
    EXPECT_FLOAT_EQ(dragonObject->position().x, x1) << "waits for the hero";
}

TEST_F(Dragon, ItSettlesAtItsOffsetAboveTheRunningHero) {
    startLevel();
    for (int i = 0; i < 600; ++i) {
        // The hero keeps running, so the dragon follows rather than creeps.
        mover->object().setPosition(mover->object().position() + Vector3{0.01f, 0, 0});
        advance(0.005f);
    }
    EXPECT_NEAR(dragonObject->position().y, playerObject->position().y + 3, 0.05f);
    EXPECT_NEAR(dragonObject->position().x, playerObject->position().x - 3, 1e-3f);
}

TEST_F(Dragon, ContactsByTag) {
    startLevel();
    SceneObject* marker = game.createObject("marker");
    marker->setTag("StopDragonAltezza");
    auto* markerShape = marker->addComponent<engine::BoxCollider>();
    dragon->onTriggerEnter(*markerShape);
    EXPECT_TRUE(dragon->StopPositionDrago);
    dragon->onTriggerEnter(*markerShape);
    EXPECT_FALSE(dragon->StopPositionDrago) << "each marker contact flips the hold";

    SceneObject* spikes = game.createObject("spikes");
    spikes->setTag(".punte");
    // Spikes touching the dragon kill the hero riding with it, although his own collider is not
    // involved.
    dragon->onTriggerEnter(*spikes->addComponent<engine::BoxCollider>());
    EXPECT_TRUE(hero->getIsPlayerDead());
}

TEST_F(Dragon, PauseStopsBothWingsAndResumeRestartsThem) {
    startLevel();
    hero->actviePanelOnPause();
    EXPECT_FLOAT_EQ(wing1->getComponent<engine::Animator>()->speed, 0);
    EXPECT_FLOAT_EQ(wing2->getComponent<engine::Animator>()->speed, 0);
    hero->onResume();
    EXPECT_FLOAT_EQ(wing1->getComponent<engine::Animator>()->speed, 1);
    EXPECT_FLOAT_EQ(wing2->getComponent<engine::Animator>()->speed, 1);
}

TEST_F(Dragon, OnRunnerLevelsTheTurnAndTheButtonFireIt) {
    struct Case {
        const char* name;
        bool runner;
        bool viaButton;
        bool fires;
    };
    const Case cases[] = {
        {"runner level turn", true, false, true},
        {"plain level turn turns the hero", false, false, false},
        {"the button command", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalLevel level(*this, kTags);
        startLevel();
        mover->isRunnerGame = c.runner;
        // At 0.1 the command picks the first sequence. On a runner level the turn is spent on
        // firing, so staRuotando must stay 0; on a plain level the same call turns the hero and
        // leaves the dragon unlocked.
        bar->setFillAmount(0.1f);
        if (c.viaButton) hero->fireDragonRunner();
        else hero->ruotaPersonaggio180(false, false);
        EXPECT_EQ(dragon->isLockPosition_y_Dragon, c.fires);
        EXPECT_EQ(hero->staRuotando != 0, !c.runner && !c.viaButton);
    }
}

}  // namespace
