// The ball game's zones, force switches and turbo pads, and the hazards:
// the ball killer, the shield-tagged hazard, the timed beam, the two-switch sensor.
#include <gtest/gtest.h>

#include "player/PlayerInput.h"
#include "utils/CheckController.h"
#include "world/AnimazioneController.h"
#include "world/ChangeGravityPallettaOnOFF.h"
#include "world/ChangeSpeed.h"
#include "world/CheckSetter.h"
#include "world/PallettaDestroyer.h"
#include "world/TurboSpeedPalla.h"
#include "world/z_collider_state.h"

#include "ZoneScene.h"

using namespace zonetest;

namespace {

class BallGameZones : public ZoneScene {
protected:
    BallGameZones() {
        left = game.createObject("LeftArrowX");
        right = game.createObject("RightArrowX");
    }
    // The flag is set after zone() has already run the start frame, so it takes effect at the
    // contact and not at the start.
    ChangeGravityPallettaOnOFF* ballZone(bool closing) {
        auto* z = zone<ChangeGravityPallettaOnOFF>();
        z->isRipristinaGravita = closing;
        return z;
    }
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
};

// All three contacts hide the arrows, but only a hero on foot with jumpCount 0 enters the ball
// game and loses input for a moment.
TEST_F(BallGameZones, OpeningZoneStartsTheBallOnTheGroundOnly) {
    struct Case {
        const char* name;
        bool inBall;
        int jumpCount;
        bool starts;
    } cases[] = {
        {"on the ground: the ball game starts, input blocked", false, 0, true},
        {"already in the ball game: only the arrows hide", true, 0, false},
        {"mid-jump: nothing starts yet", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        left->setActive(true);
        right->setActive(true);
        // Normal gravity is the baseline: any other value after the contact means that the ball
        // game has begun.
        mover->up_or_down = PlayerInput::constant_normal_gravity;
        auto* z = ballZone(false);
        hero->gioco_palla_UpDown = c.inBall;
        hero->jumpCount = c.jumpCount;
        z->onTriggerEnter(shape3D("Player"));
        EXPECT_FALSE(left->activeSelf());
        EXPECT_FALSE(right->activeSelf());
        EXPECT_EQ(hero->disableInput, c.starts);
        EXPECT_EQ(mover->up_or_down != PlayerInput::constant_normal_gravity, c.starts);
        EXPECT_EQ(hero->gioco_palla_UpDown, c.starts || c.inBall);
        z->onTriggerStay(shape3D("Player"));  // no second start on the same frame's stay
        // Six frames of 0.02 s, enough to outlast the input block.
        wait(0.12f);
        EXPECT_FALSE(hero->disableInput) << "input back after 0.1 s";
        // The zone goes and normal gravity returns before the next case, so that its start can be
        // told apart from this one.
        SceneObject::destroyImmediate(&z->object());
        mover->ripristinaGravitaNormale(16);
    }
}

// The entry is spent while the hero is in the air, so the start has to come from the stay handler
// once jumpCount is back to 0.
TEST_F(BallGameZones, HeroWhoLandsInsideAnOpeningZoneStartsTheBall) {
    auto* z = ballZone(false);
    hero->jumpCount = 1;
    z->onTriggerEnter(shape3D("Player"));
    EXPECT_FALSE(hero->gioco_palla_UpDown);
    hero->jumpCount = 0;
    z->onTriggerStay(shape3D("Player"));
    EXPECT_TRUE(hero->gioco_palla_UpDown);
}

TEST_F(BallGameZones, ClosingZoneActsOnlyInTheBallGame) {
    auto* z = ballZone(true);
    left->setActive(false);
    right->setActive(false);
    // A marker value: if the zone acted on a hero on foot, the mover's horizontal would no longer
    // be 5. The arrows are hidden beforehand for the same reason.
    mover->horizontal = 5;
    z->onTriggerEnter(shape3D("Player"));
    EXPECT_FLOAT_EQ(mover->horizontal, 5) << "on foot nothing happens";
    EXPECT_FALSE(left->activeSelf());

    // Enters the ball game through the mover itself, with no opening zone; the rest means nothing
    // unless this worked, hence the ASSERT.
    mover->delayStartPalla();
    ASSERT_TRUE(hero->gioco_palla_UpDown);
    z->onTriggerEnter(shape3D("Player"));
    EXPECT_FALSE(hero->gioco_palla_UpDown);
    EXPECT_EQ(mover->up_or_down, PlayerInput::constant_normal_gravity);
    EXPECT_TRUE(left->activeSelf());
    EXPECT_TRUE(right->activeSelf());
}

// The static flag tells a switch whether it is the first or the second of a pair. The first
// applies its own 60; the second ignores its 90 and puts back 105.5.
TEST_F(BallGameZones, ForceSwitchesWorkInPairs) {
    ChangeSpeed::changeSpeedIsChange = true;  // left over from an earlier level
    auto* first = zone<ChangeSpeed>("switch_1");
    auto* second = zone<ChangeSpeed>("switch_2");
    EXPECT_FALSE(ChangeSpeed::changeSpeedIsChange) << "each switch's start resets the shared flag";
    first->ptenzaGiocoPalla = 60;
    second->ptenzaGiocoPalla = 90;
    // The switches destroy themselves after use. These references turn empty when that happens,
    // whereas the plain pointers would dangle, so only the references may be tested after the
    // frame.
    engine::Ref<ChangeSpeed> a(first), b(second);

    first->onTriggerEnter(shape3D("Player"));
    EXPECT_FLOAT_EQ(mover->graviti_force_Up_Down, 60);
    engine::Ref<SceneObject> barrier = mover->barrier;
    EXPECT_TRUE(barrier) << "the green barrier rises";
    second->onTriggerEnter(shape3D("Player"));
    EXPECT_FLOAT_EQ(mover->graviti_force_Up_Down, 105.5f) << "the second restores the standard force";
    game.step(kStep);
    EXPECT_FALSE(barrier);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST_F(BallGameZones, ForceSwitchWithoutAHeroStillGoes) {
    // The mover's object is removed before the switch starts. The contact must still use up the
    // switch, but the shared flag stays false, so a later switch would still count as the first of
    // its pair.
    SceneObject::destroyImmediate(moverObject);
    auto* s = zone<ChangeSpeed>();
    engine::Ref<ChangeSpeed> kept(s);
    s->onTriggerEnter(shape3D("Player"));
    game.step(kStep);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(ChangeSpeed::changeSpeedIsChange);
}

// One contact starts both effects, and no frame passes before the checks, so neither the 1 s turbo
// nor the 2 s fire can have run out.
TEST_F(BallGameZones, TurboPadGivesTurboThenFireAtItsSpeed) {
    struct Case {
        const char* name;
        float turboSpeed;
        float expected;
    } cases[] = {{"set speed", 40, 40}, {"0 acts as 12", 0, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = game.createObject("turbo");
        auto* pad = o->addComponent<TurboSpeedPalla>();
        pad->isTurbo = pad->isPallaInfuocata = true;
        pad->turboSpeed = c.turboSpeed;
        pad->turboSecond = 1;
        pad->infuocataSecond = 2;
        game.step(kStep);
        hero->gioco_palla_UpDown = true;
        pad->onTriggerEnter(shape3D("Player"));
        EXPECT_TRUE(mover->isInTurbo);
        EXPECT_TRUE(mover->isPallaInfuocataActive);
        EXPECT_FLOAT_EQ(mover->ballsSpeed, c.expected);
        EXPECT_TRUE(hero->sferaFuoco);
        mover->endTurbo();
        mover->endPallaInfuocataActive();
        // Drops the calls the mover still has pending, so a timed end from this case cannot fire
        // during the next.
        mover->cancelInvoke();
        hero->gioco_palla_UpDown = false;
        SceneObject::destroyImmediate(o);
    }
}

TEST_F(BallGameZones, BallKillerSparesAHeroOnFoot) {
    auto* k = zone<PallettaDestroyer>();
    k->onTriggerEnter(shape3D("Player"));
    EXPECT_FALSE(hero->getIsPlayerDead());
    // The same killer and an equal shape: only this flag differs between sparing the hero and
    // killing him.
    hero->gioco_palla_UpDown = true;
    k->onTriggerEnter(shape3D("Player"));
    EXPECT_TRUE(hero->getIsPlayerDead());
}

TEST_F(BallGameZones, ShieldTaggedShapeOnTheHazardKillsAtOnce) {
    game.settings().declareTag("shield1");
    auto* h = zone<AnimazioneController>();
    // The hero's own tag does no harm here, so the death that follows can only come from the
    // shield tag.
    h->onTriggerEnter2D(shape2D("CollisionTagPlayer"));
    EXPECT_FALSE(hero->getIsPlayerDead());
    h->onTriggerEnter2D(shape2D("shield1"));
    EXPECT_TRUE(hero->getIsPlayerDead());
}

TEST_F(BallGameZones, HazardSetsTheSpeedOfItsOwnAnimatorFirst) {
    SceneObject* other = game.createObject("altro");
    auto* otherAnim = other->addComponent<engine::Animator>();
    SceneObject* o = game.createObject("hazard");
    auto* own = o->addComponent<engine::Animator>();
    auto* h = o->addComponent<AnimazioneController>();
    // The hazard has two animators to choose from. Its own takes the speed of 3, and the one named
    // in the field keeps its default of 1.
    h->gameObjectAnimator = other;
    h->speed = 3;
    game.step(kStep);
    EXPECT_FLOAT_EQ(own->speed, 3);
    EXPECT_FLOAT_EQ(otherAnim->speed, 1);
}

// maxLaser counts down by one per tick and is not refilled on exit: 12 - 6 = 6 after the first
// pass. Re-entry ticks at once, and the hero dies on the tick after the counter has reached 0.
TEST_F(BallGameZones, BeamExposureAddsUpOverSeparatePasses) {
    auto* beam = zone<z_collider_state>();
    ASSERT_EQ(beam->maxLaser, 12);
    engine::Collider2D& body = shape2D("CollisionTagPlayer");
    // The hero's clock runs at 1.25: 0.44 s of frames are 0.55 s of game time.
    ASSERT_FLOAT_EQ(game.timeScale(), 1.25f);
    beam->onTriggerEnter2D(body);
    wait(0.44f);  // six ticks: at 0, 0.1, 0.2, 0.3, 0.4 and 0.5 s of game time
    beam->onTriggerExit2D(body);
    EXPECT_EQ(beam->maxLaser, 6);
    wait(1);
    EXPECT_EQ(beam->maxLaser, 6) << "no ticks outside";
    beam->onTriggerEnter2D(body);
    // 23 frames make 0.575 s of game time, so six ticks bring the counter from 6 to 0 with the
    // hero alive. Two more frames reach 0.625 s and pass the tick at 0.6.
    wait(0.46f);
    EXPECT_FALSE(hero->getIsPlayerDead());
    wait(0.04f);
    EXPECT_TRUE(hero->getIsPlayerDead()) << "the seventh tick, 0.6 s of game time after the re-entry";
}

// checkNumber picks the flag that entering sets and leaving clears; 3 matches neither. The shape
// is untagged, so the switch responds without a player tag.
TEST_F(BallGameZones, SensorSwitchesDriveTheirFlag) {
    SceneObject* holder = game.createObject("sensore");
    auto* sensor = holder->addComponent<CheckController>();
    struct Case {
        int number;
        bool first, second;
    } cases[] = {{1, true, false}, {2, false, true}, {3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        auto* s = zone<CheckSetter>();
        s->checkNumber = c.number;
        s->checkController = holder;
        s->onTriggerEnter2D(shape2D("Untagged"));
        EXPECT_EQ(sensor->isController1, c.first);
        EXPECT_EQ(sensor->isController2, c.second);
        s->onTriggerExit2D(shape2D("Untagged"));
        EXPECT_FALSE(sensor->isController1);
        EXPECT_FALSE(sensor->isController2);
    }
}

}  // namespace
