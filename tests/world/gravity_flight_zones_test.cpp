// Flight, parachute, gravity, camera-widening and air-swim zones against a real hero.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"
#include "engine/math.h"
#include "weapons/CollisioneMissile.h"
#include "world/ChangeGravityFly.h"
#include "world/CollisionGupGravity.h"
#include "world/CollisioneGravity.h"
#include "world/collisionFLY.h"
#include "world/collisionGravityParacadute.h"

#include "ZoneScene.h"

using namespace zonetest;

namespace {

// Each flight test builds a zone, calls its trigger handler directly with a shape, and then reads
// the hero, the mover and the camera. The zones write to those shared objects, so what one entry
// leaves behind is the starting state of the next. Tests that loop over cases therefore set the
// relevant fields again before each entry. Destruction requested by a zone only shows after a game
// step, which is why references are checked after one.
class FlightZones : public ZoneScene {
protected:
    FlightZones() {
        SceneObject* cam = game.createObject("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->addComponent<engine::Camera>();
        camera->orthographic = true;
        // Size 8 is the baseline: a flight zone that acts brings it to 18 and the widening zone to
        // 25, so an unchanged 8 means that no zone touched the camera.
        camera->orthographicSize = 8;
        // The hero's parachute picture, which the restore of normal gravity hides.
        hero->Paracadute = child(playerObject, "paracadute");
    }
    // A flight zone with its optional objects set.
    ChangeGravityFly* flyZone(bool restore, bool immortal = false) {
        // The position matters to the bird test, which expects the birds to leave from x = 20.
        SceneObject* o = game.createObject("zona_volo");
        o->setPosition({20, 5, 0});
        auto* z = o->addComponent<ChangeGravityFly>();
        z->isRipristinaGravita = restore;
        z->isImmortalElement = immortal;
        z->cameraDistance = 18;
        z->addForceRight = 20;
        // The fixture pointers are overwritten by each call, so a test that builds a second zone
        // sees only the newest zone's objects through them.
        z->lockArea = lockArea = game.createObject("lock_area");
        z->blocco = blocco = game.createObject("blocco");
        z->barreira = game.createObject("barriera");
        // Kept as a reference and not as a plain pointer, because the tests ask whether the
        // barrier still exists after the zone has destroyed it.
        barrier = z->barreira;
        // One step lets the zone run its start code, which hides the lock area, before a test
        // enters it.
        game.step(kStep);
        return z;
    }
    engine::Camera* camera = nullptr;
    SceneObject* lockArea = nullptr;
    SceneObject* blocco = nullptr;
    engine::Ref<SceneObject> barrier;
};

// A zone whose mode is already in force must leave the mode, the speed and the camera alone. It
// still swaps the block for the lock area, launches the hero and destroys the barrier, and it
// stays in the level.
TEST_F(FlightZones, ZoneOfTheOtherModeOnlyDoesItsAfterSteps) {
    struct Case {
        const char* name;
        bool restoreZone;
        bool parachuteOpen;
    } cases[] = {
        {"flight zone, parachute open", false, true},
        {"restore zone, parachute closed", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->isParacadute = c.parachuteOpen;
        mover->speedRunner = 28;
        // Cleared for each case, so that finding it true afterwards proves that this entry
        // launched the hero.
        mover->isImpusleByAngle = false;
        ChangeGravityFly* z = flyZone(c.restoreZone);
        EXPECT_FALSE(lockArea->activeSelf()) << "hidden at start";
        engine::Ref<ChangeGravityFly> kept(z);
        z->onTriggerEnter(shape3D("Player"));
        EXPECT_EQ(hero->isParacadute, c.parachuteOpen);
        EXPECT_FLOAT_EQ(mover->speedRunner, 28);
        EXPECT_FLOAT_EQ(camera->orthographicSize, 8);
        EXPECT_FALSE(blocco->activeSelf());
        EXPECT_TRUE(lockArea->activeSelf());
        EXPECT_TRUE(mover->isImpusleByAngle) << "launched forward";
        EXPECT_FLOAT_EQ(mover->JForce, 10);
        // The barrier's removal is deferred, so its reference is read only after a step.
        game.step(kStep);
        EXPECT_FALSE(barrier) << "barrier destroyed";
        EXPECT_TRUE(kept) << "the zone stays";
        // The zone survives this kind of entry, so the test removes it before building the next
        // one.
        SceneObject::destroyImmediate(&z->object());
    }
}

// The two halves depend on their order: the restore zone only acts because the first zone left the
// parachute open. With it closed, the second entry would do no more than the after-steps.
TEST_F(FlightZones, FlightStartsAndEndsAndTheZonesGo) {
    ChangeGravityFly* start = flyZone(false);
    engine::Ref<ChangeGravityFly> kept(start);
    start->onTriggerEnter(shape3D("Player"));
    EXPECT_TRUE(mover->isEnableVolatile);
    EXPECT_TRUE(hero->isParacadute);
    EXPECT_FLOAT_EQ(mover->speedRunner, 14);
    // The zone's cameraDistance of 18 becomes the orthographic size directly.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 18);
    EXPECT_TRUE(blocco->activeSelf());
    EXPECT_FALSE(lockArea->activeSelf()) << "a zone that goes skips the after-steps";
    // The zone destroys itself when it acts, but the object is still there until the step has run.
    game.step(kStep);
    EXPECT_FALSE(kept);

    ChangeGravityFly* end = flyZone(true);
    end->onTriggerEnter(shape3D("Player"));
    EXPECT_FALSE(mover->isEnableVolatile);
    EXPECT_FALSE(hero->isParacadute);
    EXPECT_FLOAT_EQ(mover->speedRunner, 28);
}

// Entries happen at 0, 0.2 and 0.5 s. With a re-arm time of 0.4 s, the second falls inside the
// pause and the third after it.
TEST_F(FlightZones, ImmortalZoneActsOnceWithinItsRearmTime) {
    ChangeGravityFly* z = flyZone(false, true);
    auto enterClosed = [&] {
        // The parachute is closed and the speed put back before each entry. Otherwise the open
        // parachute left by the first entry would stop the zone from acting, whether it was armed
        // or not, and the old 14 would look like a fresh result.
        hero->isParacadute = false;
        mover->speedRunner = 28;
        z->onTriggerEnter(shape3D("Player"));
        return mover->speedRunner == 14;
    };
    EXPECT_TRUE(enterClosed());
    wait(0.2f);
    EXPECT_FALSE(enterClosed()) << "0.2 s later: still disarmed";
    wait(0.3f);
    EXPECT_TRUE(enterClosed()) << "re-armed 0.4 s after acting";
    EXPECT_TRUE(named("proiettile_birds_no_collider(Clone)").empty()) << "an immortal zone releases no birds";
}

TEST_F(FlightZones, TwelveBirdsLeaveAtTheirSpeedsAndAngles) {
    ChangeGravityFly* z = flyZone(false);
    z->onTriggerEnter(shape3D("Player"));
    const std::vector<SceneObject*> birds = named("proiettile_birds_no_collider(Clone)");
    // An assertion that ends the test, because the loop below uses the bird's index to read the
    // launch table.
    ASSERT_EQ(birds.size(), 12u);
    for (std::size_t i = 0; i < birds.size(); ++i) {
        SCOPED_TRACE("bird " + std::to_string(i + 1));
        // Birds are matched to the table by index, so the order in which the zone creates them is
        // part of what is checked.
        const ChangeGravityFly::BirdLaunch& want = ChangeGravityFly::kBirds[i];
        EXPECT_FLOAT_EQ(birds[i]->getComponent<CollisioneMissile>()->speed, want.speed);
        // The difference is taken around the circle, so an angle of -74 also matches when the
        // engine reports it as 286.
        EXPECT_NEAR(engine::mathf::deltaAngle(birds[i]->eulerAngles().z, want.angle), 0, 0.01f);
        EXPECT_NEAR(birds[i]->position().x, 20, 1e-4f);
    }
    // The table the level designer relies on.
    EXPECT_FLOAT_EQ(ChangeGravityFly::kBirds[4].angle, -74);
    // Indices start at zero while the trace counts from one, so index 10 is bird 11.
    EXPECT_FLOAT_EQ(ChangeGravityFly::kBirds[10].angle, 74);
    EXPECT_FLOAT_EQ(ChangeGravityFly::kBirds[11].angle, 56);
    EXPECT_FLOAT_EQ(ChangeGravityFly::kBirds[4].speed, 15);
}

TEST_F(FlightZones, ParachuteAndGravityZonesChangeTheModeBurstAndGo) {
    struct Case {
        const char* name;
        bool gravityZone;
        bool restore;
        // Expected state after the entry. The jump value is compared only for zones that start a
        // mode.
        bool parachute, ball, jump;
    } cases[] = {
        {"parachute zone opens it and clears the jump", false, false, true, false, false},
        {"parachute restore zone closes it", false, true, false, false, true},
        {"gravity zone starts the ball and leaves the jump", true, false, false, true, true},
        {"gravity restore zone ends the ball", true, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A restore case begins with both the parachute and the ball on, and expects both off.
        // Either kind of restore zone must therefore end both modes, not just the one it is named
        // after.
        hero->isParacadute = c.restore;
        hero->gioco_palla_UpDown = c.restore;
        hero->jump = true;
        engine::Component* z = nullptr;
        if (c.gravityZone) {
            auto* g = zone<CollisioneGravity>();
            g->isRipristinaGravity = c.restore;
            z = g;
        } else {
            auto* p = zone<collisionGravityParacadute>();
            p->isRipristinaGravity = c.restore;
            z = p;
        }
        engine::Ref<engine::Component> kept(z);
        // Bursts from earlier cases may still be in the scene, so the test compares against the
        // count before the entry and expects exactly one more.
        const std::size_t bursts = named("crash_07_gravita(Clone)").size();
        z->onTriggerEnter2D(shape2D("CollisionTagPlayer"));
        EXPECT_EQ(hero->isParacadute, c.parachute);
        EXPECT_EQ(hero->gioco_palla_UpDown, c.ball);
        if (!c.restore) {
            EXPECT_EQ(hero->jump, c.jump);
        }
        EXPECT_EQ(named("crash_07_gravita(Clone)").size(), bursts + 1);
        game.step(kStep);
        EXPECT_FALSE(kept);
        // Returns the hero to normal gravity between cases. This is the restore that hides the
        // parachute picture set up in the fixture.
        hero->ripristinaGravity();
    }
}

TEST_F(FlightZones, ZonesWithoutAHeroStillBurstAndGo) {
    SceneObject::destroyImmediate(moverObject);
    SceneObject::destroyImmediate(playerObject);
    // Cleared after the hero and mover are gone, so only errors logged by creating and entering
    // the zone count.
    engine::Log::clear();
    auto* p = zone<collisionGravityParacadute>();
    engine::Ref<collisionGravityParacadute> kept(p);
    p->onTriggerEnter2D(shape2D("CollisionTagPlayer"));
    EXPECT_EQ(named("crash_07_gravita(Clone)").size(), 1u);
    game.step(kStep);
    EXPECT_FALSE(kept);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

// These zones react to the shape "CollisionTagPlayer". The 3D flight zones react to "Player",
// which as a 2D shape must have no effect here.
TEST_F(FlightZones, OtherShapesAreIgnored) {
    auto* p = zone<collisionGravityParacadute>();
    p->onTriggerEnter2D(shape2D("Player"));
    EXPECT_FALSE(hero->isParacadute);
    auto* g = zone<CollisionGupGravity>();
    g->onTriggerEnter2D(shape2D("Player"));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8);
}

TEST_F(FlightZones, CameraWideningZoneActsAtEveryEntryAndStays) {
    auto* z = zone<CollisionGupGravity>();
    auto* sprite = z->object().addComponent<engine::SpriteRenderer>();
    for (int i = 0; i < 2; ++i) {
        // Put back to 8 before each pass, so the second 25 can only come from the second entry.
        camera->orthographicSize = 8;
        z->onTriggerEnter2D(shape2D("CollisionTagPlayer"));
        EXPECT_FLOAT_EQ(camera->orthographicSize, 25);
    }
    // The zone hides its picture on entry but remains in the level, which is what lets it act
    // again.
    EXPECT_FALSE(sprite->enabled());
    game.step(kStep);
    EXPECT_FALSE(z->object().isDestroying());
}

TEST_F(FlightZones, AirSwimZoneIgnoresABurningBall) {
    struct Case {
        const char* name;
        bool burning;
        bool swims;
    } cases[] = {{"burning ball passes", true, false}, {"hero on foot swims", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->isNuota = false;
        auto* z = zone<collisionFLY>();
        // The same entry is made with and without the burning ball, so this flag alone decides
        // whether the hero starts to swim.
        hero->sferaFuoco = c.burning;
        z->onTriggerEnter2D(shape2D("CollisionTagPlayer"));
        EXPECT_EQ(hero->isNuota, c.swims);
        // The ball is put out before the next case so that it cannot carry over.
        hero->sferaFuoco = false;
        SceneObject::destroyImmediate(&z->object());
    }
}

}  // namespace
