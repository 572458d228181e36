// Translating platforms and their starters; the platform lever, the chain
// zone that starts a rotation, the follower, floor and wall buttons and the
// two-button laser zone.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "destruction/MultiExplosionScript.h"
#include "utils/AnimationFadeInOut.h"
#include "world/AzionaLevaRotazione.h"
#include "world/BottoniOn.h"
#include "world/ButtonAziona.h"
#include "world/FollowPlayerNotInZ.h"
#include "world/GameButtonOnOff.h"
#include "world/GestoreMultipleTranslate.h"
#include "world/LevaControl.h"
#include "world/RotateAnimationController.h"
#include "world/TranslateLeftRightUpDown.h"
#include "world/TranslateStartMultiple.h"

#include "ZoneScene.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using Platform = TranslateLeftRightUpDown;

// Gives each test one game, stepped by hand. The tests step once after building a platform, so
// that it has started, and then call startTransalte; scostamento shows the goal of the leg, the
// stop flags and case_move its progress.
class Platforms : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;
    // The turn is set before the component is added, direction and speed right after it, so they
    // are in place before the first step. A zTurn of 0 leaves the rotation alone.
    Platform* platform(Vector3 at, int caseMove, float speed, float zTurn = 0) {
        SceneObject* o = game.createObject("piattaforma");
        o->setPosition(at);
        if (zTurn != 0) o->setRotation(engine::Quaternion::euler({0, 0, zTurn}));
        Platform* p = o->addComponent<Platform>();
        p->case_move = caseMove;
        p->speed = speed;
        return p;
    }
    // Counts time in steps of 0.02 s, so run(2) is 100 steps. The 1e-4 taken off the end keeps
    // rounding in the float sum from adding a step on short runs.
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kStep) game.step(kStep);
    }
    engine::Game game;
};

TEST_F(Platforms, WithNoDelayTheMotionStillBeginsOnTheDelayedCall) {
    Platform* p = platform({0, 0, 0}, Platform::move_left, 2);
    game.step(kStep);
    p->startTransalte();
    // The goal, 0 - 200, is set by the call itself, while stopLeft drops only in the next step,
    // when the delayed call runs.
    EXPECT_TRUE(p->stopLeft);
    EXPECT_FLOAT_EQ(p->scostamento, -200);
    game.step(kStep);
    EXPECT_FALSE(p->stopLeft);
}

TEST_F(Platforms, AnUpLegOf200At2PerSecondTakes100SecondsAndTheNextGoesBelowRest) {
    Platform* p = platform({3, 10, 0}, Platform::move_up, 2);
    game.step(kStep);
    p->startTransalte();
    // The goal is 10 + 200 = 210. After 99 s at 2 per second the platform has covered about 198,
    // so it must still be moving.
    run(99);
    EXPECT_FALSE(p->stopUp);
    run(1.2f);
    EXPECT_TRUE(p->stopUp);
    EXPECT_GE(p->object().position().y, 210);
    // One step moves 2 * 0.02 = 0.04, so the platform may pass 210 by a fraction but not by 0.1.
    EXPECT_LT(p->object().position().y, 210.1);
    EXPECT_EQ(p->case_move, Platform::move_down);
    p->startTransalte();
    // Going down, the goal is -190, so this leg is 400 long, twice the first one.
    EXPECT_FLOAT_EQ(p->scostamento, 10 - 200) << "measured from rest, not from where it stopped";
    run(0.5f);
    EXPECT_LT(p->object().position().y, 210);
}

// The list gives the sideways platform one length per leg, and its direction flips after the
// third. The lift has no list and turns round after each leg.
TEST_F(Platforms, AListKeepsTheDirectionUntilItIsUsedUpAVerticalLegAlwaysSwaps) {
    Platform* side = platform({0, 0, 0}, Platform::move_right, 400);
    side->listaScostamenti = {10, 20, 30};
    Platform* lift = platform({0, 50, 0}, Platform::move_up, 400);
    game.step(kStep);
    const int sideAfter[] = {Platform::move_right, Platform::move_right, Platform::move_left};
    const int liftAfter[] = {Platform::move_down, Platform::move_up, Platform::move_down};
    for (int leg = 0; leg < 3; ++leg) {
        SCOPED_TRACE(leg);
        side->startTransalte();
        lift->startTransalte();
        // The lift's later legs are the longest: from 250 down to -150 is 400 units, 1 s at this
        // speed, so 1.5 s is enough for both platforms.
        run(1.5f);
        EXPECT_TRUE(side->stopRight && side->stopLeft);
        EXPECT_EQ(side->case_move, sideAfter[leg]);
        EXPECT_EQ(lift->case_move, liftAfter[leg]);
    }
}

// The end is the distance travelled along the platform's own axis.
TEST_F(Platforms, ATurnedPlatformStopsAfterItsLeg) {
    // Left is the platform's own left: turned by 90 degrees about z, local -x points along world
    // -y, so a leg of 5 ends at (0, -5).
    struct Case {
        const char* name;
        float turn;
        Vector3 end;
    } cases[] = {{"unturned", 0, {-5, 0, 0}}, {"turned 90 degrees", 90, {0, -5, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform* p = platform({0, 0, 0}, Platform::move_left, 5, c.turn);
        p->spostamento = 5;
        game.step(kStep);
        p->startTransalte();
        run(2);
        EXPECT_TRUE(p->stopLeft);
        EXPECT_EQ(p->case_move, Platform::move_right);
        // One step is 5 * 0.02 = 0.1, so the tolerance lets the platform overshoot by one step.
        EXPECT_NEAR(p->object().position().x, c.end.x, 0.11);
        EXPECT_NEAR(p->object().position().y, c.end.y, 0.11);
        SceneObject::destroyImmediate(&p->object());
    }
}

TEST_F(Platforms, StartersStartTheirListOnce) {
    Platform* a = platform({0, 0, 0}, Platform::move_left, 1);
    Platform* b = platform({0, 5, 0}, Platform::move_up, 1);
    SceneObject* plain = game.createObject("vuoto");
    auto* set = game.createObject("set")->addComponent<GestoreMultipleTranslate>();
    // The null entry and the object without a platform must be passed over without stopping the
    // start.
    set->listaTranslateObject = {&a->object(), nullptr, plain, &b->object()};
    game.step(kStep);
    set->startTranslateElement();
    EXPECT_TRUE(set->isStartEffettuato());
    EXPECT_FLOAT_EQ(a->scostamento, -200);
    // Zero serves as a marker: a second start that got through would write -200 again.
    a->scostamento = 0;
    set->startTranslateElement();
    EXPECT_FLOAT_EQ(a->scostamento, 0) << "once";
    set->restart_and_play();
    EXPECT_FLOAT_EQ(a->scostamento, -200);

    game.settings().declareTag("CollisionTagPlayer");
    SceneObject* body = game.createObject("corpo");
    body->setTag("CollisionTagPlayer");
    auto* shape = body->addComponent<engine::BoxCollider2D>();
    auto* zone = game.createObject("zona")->addComponent<TranslateStartMultiple>();
    zone->listaTranslateObject = {&b->object()};
    zone->onTriggerEnter2D(*shape);
    EXPECT_TRUE(zone->startEffettuato);
    EXPECT_FLOAT_EQ(b->scostamento, 205);
}

class Switches : public zonetest::ZoneScene {
protected:
    Switches() { game.settings().declareTag("Player"); }
    void waitGame(float seconds) {
        const double end = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < end - 1e-4) game.step(kStep);
    }
    // A trap that only records being released.
    MultiExplosionScript* trap() { return game.createObject("trappola")->addComponent<MultiExplosionScript>(); }
    // Destroying begins as a delayed call, so a release shows as a pending DestroyedDelay; it has
    // to be read before further steps run that call.
    static bool released(const MultiExplosionScript* t) { return t->isInvoking("DestroyedDelay"); }
};

TEST_F(Switches, AChainZoneStartsItsRotationOnlyOnAGrabWithinTwoSeconds) {
    struct Case {
        const char* name;
        float grabAfter;
        bool starts;
    } cases[] = {{"grab 2.2 s after entering", 2.2f, false}, {"grab 1.5 s after entering", 1.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share the hero, and a finished case leaves him on the rope.
        hero->isInRope = false;
        SceneObject* bridge = game.createObject("ponte");
        auto* rotation = bridge->addComponent<RotateAnimationController>();
        // Qualified because the new variable zone already hides the method of the same name here.
        auto* zone = Switches::zone<AzionaLevaRotazione>();
        zone->rotationObject = bridge;
        zone->onTriggerEnter2D(shape2D("CollisionTagPlayer"));
        waitGame(c.grabAfter);
        hero->isInRope = true;
        game.step(kStep);
        EXPECT_EQ(rotation->isLevaStartata(), c.starts);
        EXPECT_EQ(zone->isPlay, c.starts);
    }
}

TEST_F(Switches, TheWheelSensorLightsAFloorButtonAndOnlyABlinkingOneAsksItsBlock) {
    struct Case {
        const char* name;
        bool fader;
    } cases[] = {{"plain button", false}, {"blinking button", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = game.createObject("bottone");
        SceneObject* lit = child(o, "acceso");
        if (c.fader) o->addComponent<AnimationFadeInOut>();
        auto* button = o->addComponent<GameButtonOnOff>();
        button->gameobject_spriteOn = lit;
        MultiExplosionScript* block = trap();
        block->listaBottoniAccesi = {o};
        button->bloccoDaDistruggere = &block->object();
        game.step(kStep);
        EXPECT_FALSE(lit->activeSelf());
        button->onTriggerEnter(shape3D("terrain"));
        EXPECT_FALSE(button->is_Button_Activie());
        // Placed 500 away so that the press comes from the direct call below and not from physics.
        SceneObject* wheel = boxObject(game, "RuotaCollider3d", {500, 0, 0}, {1, 1, 1}, true);
        button->onTriggerEnter(*wheel->getComponent<engine::BoxCollider>());
        EXPECT_TRUE(button->is_Button_Activie());
        EXPECT_TRUE(button->isButtonActive);
        // Both buttons light up, but the block is released only for the one with the fade
        // component.
        EXPECT_EQ(released(block), c.fader);
        SceneObject::destroyImmediate(wheel);
    }
}

TEST_F(Switches, AWallButtonPassesOverEntriesWithoutAButtonAndWaitsForThoseWithOne) {
    SceneObject* plain = game.createObject("non_un_bottone");
    auto* first = game.createObject("primo")->addComponent<ButtonAziona>();
    SceneObject* lit = game.createObject("luce");
    auto* wall = game.createObject("bottone_muro")->addComponent<ButtonAziona>();
    wall->object().addComponent<AnimationFadeInOut>();
    wall->accendiBottone = lit;
    MultiExplosionScript* block = trap();
    wall->listaDaDistruggere = {&block->object()};
    // plain has no ButtonAziona and is passed over; first has one and holds the wall button back
    // until it is pressed.
    wall->listaBottoniPrecedenti = {plain, &first->object()};
    game.step(kStep);
    EXPECT_FALSE(lit->activeSelf());
    wall->azionaBottone();
    EXPECT_FALSE(wall->isButtonPremutoQuestion()) << "the first button is not pressed";
    first->azionaBottone();
    wall->azionaBottone();
    EXPECT_TRUE(wall->isButtonPremutoQuestion());
    EXPECT_TRUE(lit->activeSelf());
    EXPECT_TRUE(released(block));
}

TEST_F(Switches, APlatformLeverStartsItsPlatformsOnceTheRotationHasEnded) {
    SceneObject* centre = game.createObject("centro");
    auto* rotation = centre->addComponent<RotateAnimationController>();
    SceneObject* plat = game.createObject("piattaforma");
    auto* p = plat->addComponent<TranslateLeftRightUpDown>();
    auto* lever = game.createObject("leva")->addComponent<LevaControl>();
    lever->centerRotation = centre;
    lever->listaTranslateObject = {plat};
    game.step(kStep);
    EXPECT_FALSE(lever->startEffettuato);
    // Set by hand in place of playing the rotation to its end; the lever sees it in the next step.
    rotation->animEnd = true;
    game.step(kStep);
    EXPECT_TRUE(lever->startEffettuato);
    // The motion itself is still pending, because a start goes through a delayed call. It is the
    // one to the left, since this platform keeps its default direction.
    EXPECT_TRUE(p->isInvoking("startLeft"));
}

TEST_F(Switches, AFollowerKeepsItsOffsetAndStartsTheRotationsItTouches) {
    SceneObject* target = game.createObject("bersaglio");
    target->setPosition({4, 6, 3});
    auto* follower = zone<FollowPlayerNotInZ>("seguace");
    follower->object().setPosition({0, 0, 7});
    follower->offsetX = 1;
    follower->offsety = -1;
    follower->targetNoPlayer = target;
    game.step(kStep);
    // 4 + 1 and 6 - 1; when z is not kept it becomes 0, neither the follower's 7 nor the target's
    // 3.
    EXPECT_EQ(follower->object().position(), (Vector3{5, 5, 0}));
    follower->isManteinOffsetZ = true;
    follower->object().setPosition({0, 0, 7});
    game.step(kStep);
    EXPECT_EQ(follower->object().position(), (Vector3{5, 5, 7}));
    follower->targetNoPlayer = nullptr;
    game.step(kStep);
    EXPECT_EQ(follower->object().position(), (Vector3{5, 5, 7})) << "no target and the z kept: it stands still";

    SceneObject* bridge = boxObject(game, "ponte", {300, 0, 0}, {1, 1, 1}, true);
    auto* rotation = bridge->addComponent<RotateAnimationController>();
    follower->onTriggerEnter(*bridge->getComponent<engine::BoxCollider>());
    EXPECT_TRUE(rotation->isLevaStartata());
}

TEST_F(Switches, TheLaserZoneOpensOnlyWithBothButtonsOn) {
    SceneObject* laser = game.createObject("laser");
    // A Ref turns false when its object is destroyed, so the test can ask after the laser without
    // touching a dead pointer.
    const engine::Ref<SceneObject> barrier(laser);
    SceneObject* one = game.createObject("uno");
    SceneObject* two = game.createObject("due");
    // A button counts as on while its object is active.
    two->setActive(false);
    auto* zone = Switches::zone<BottoniOn>();
    zone->laser = laser;
    zone->bottone_1 = one;
    zone->bottone_2 = two;
    engine::Collider& heroShape = shape3D("Player");
    zone->onTriggerEnter(heroShape);
    game.step(kStep);
    EXPECT_TRUE(barrier);
    two->setActive(true);
    zone->onTriggerEnter(heroShape);
    game.step(kStep);
    EXPECT_FALSE(barrier);
}

}  // namespace
