// Jump pads and pushers against a real hero: the launch, the squash that
// gates it, and the pusher's stop and push.
#include <gtest/gtest.h>

#include "world/AddForceToDirection.h"
#include "world/JumpCollision.h"
#include "world/PadSquash.h"
#include "world/jumpCollisionParameter.h"

#include "ZoneScene.h"

using namespace zonetest;

namespace {

// Pads and pushers are entered by calling their trigger handlers, and the result is read in two
// places. One is the physics body, whose speed after a step shows the force it received. The other
// is the mover, which takes over that same speed itself. The body's velocity is set back to rest
// between launches, because speed left from one contact would be added to the next measurement.
class JumpPads : public ZoneScene {
protected:
    // Both timing fields receive the same phase, so the squash begins with a full phase to run. A
    // power of 0 does not mean a weak pad: it selects the hero's own force of 2780.
    JumpCollision* pad(float phase, int power = 0) {
        auto* p = zone<JumpCollision>("pedana");
        p->costanteRimpiciolimento = phase;
        p->tempoDiRimpiciolimento = phase;
        p->potenza = power;
        return p;
    }
    // The speed one contact's force gave the body, which then rests again.
    float launchOf(engine::Component& pad) {
        // The jump count starts from zero for each contact, so that earlier launches do not
        // influence this one.
        hero->jumpCount = 0;
        pad.onTriggerEnter2D(shape2D("CollisionTagPlayer"));
        // Reading the speed runs one physics step, so a pad's squash has already advanced by that
        // step when this returns.
        const float v = pushedSpeedY();
        body2d->setVelocity({0, 0});
        return v;
    }
};

// The speed gained is the force times one step, so power 1500 gives 1500 * kStep. The two pad
// types differ at zero: a plain pad falls back to 2780, while a power pad with force 0 gives no
// upward speed.
TEST_F(JumpPads, PowerReachesTheHero) {
    struct Case {
        const char* name;
        bool parameterPad;
        float power;
        float force;  // the vertical force handed to the hero's body
    } cases[] = {
        {"pad power 0: the hero's 2780", false, 0, 2780},
        {"pad power 1500", false, 1500, 1500},
        {"power pad force 0: no upward force", true, 0, 0},
        {"power pad force 900", true, 900, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Component* p = nullptr;
        if (c.parameterPad) {
            auto* q = zone<jumpCollisionParameter>("pedana");
            q->force = c.power;
            p = q;
        } else {
            // The plain pad stores its power as an integer, so fractional powers in the table
            // would be cut off here.
            p = pad(0.1f, static_cast<int>(c.power));
        }
        hero->superJumpCamera = 0;
        EXPECT_NEAR(launchOf(*p), c.force * kStep, 1e-3f);
        // Only the power pad sets this value; the plain pad must leave it at the 0 written before
        // the contact.
        EXPECT_EQ(hero->superJumpCamera, c.parameterPad ? 1 : 0);
        SceneObject::destroyImmediate(&p->object());
    }
}

// The hero's body is kinematic in the levels and his mover places him every
// frame: the mover itself takes the speed the force gives the body over one
// physics step, as its next launch (up) and its running speed (sideways).
TEST_F(JumpPads, TheLaunchReachesTheMoverAsTheForceOverOneStep) {
    struct Case {
        const char* name;
        int kind;  // 0 pad, 1 power pad, 2 pusher toward (3, 4) from itself
        float power;
        float mass;
        // Expected mover values after the contact, each worked out as force / mass * kStep. On a
        // body of mass 2, power 1500 gives 750 * kStep.
        float launch, sideways;
    } cases[] = {
        {"pad power 0: the hero's 2780", 0, 0, 1, 2780 * kStep, 0},
        {"pad power 1500 on a body of mass 2", 0, 1500, 2, 1500 * kStep / 2, 0},
        {"power pad force 0: no launch", 1, 0, 1, 0, 0},
        {"power pad force 900", 1, 900, 1, 900 * kStep, 0},
        {"pusher 100 stops the run and pushes along its axis", 2, 100, 1, 0.8f * 100 * kStep, 0.6f * 100 * kStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        body2d->mass = c.mass;
        mover->JForce = 0;
        mover->currentSpeed = 5;
        hero->jumpCount = 0;
        engine::Component* p = nullptr;
        if (c.kind == 0) {
            p = pad(0.1f, static_cast<int>(c.power));
        } else if (c.kind == 1) {
            auto* q = zone<jumpCollisionParameter>("pedana");
            q->force = c.power;
            p = q;
        } else {
            SceneObject* axis = game.createObject("asse");
            // Seen from the pusher at (20, 5), the axis lies at (3, 4), a distance of 5. The
            // direction is thus (0.6, 0.8), and a force of 100 splits into 60 sideways and 80 up.
            axis->setPosition({23, 9, 0});
            auto* pusher = game.createObject("spintore")->addComponent<AddForceToDirection>();
            pusher->object().setPosition({20, 5, 0});
            pusher->target_Asse = axis;
            pusher->force = c.power;
            game.step(kStep);
            p = pusher;
        }
        // Set again because building a pad or pusher can run game steps, during which the mover
        // may change these values.
        mover->JForce = 0;
        mover->currentSpeed = 5;
        p->onTriggerEnter2D(shape2D("CollisionTagPlayer"));
        EXPECT_NEAR(mover->JForce, c.launch, 1e-3f);
        // The pusher replaces the running speed instead of adding to it: the 5 is gone and 60 *
        // kStep remains.
        EXPECT_NEAR(mover->currentSpeed, c.kind == 2 ? c.sideways : 5, 1e-3f) << "a pad leaves the run as it was";
        SceneObject::destroyImmediate(&p->object());
        body2d->setVelocity({0, 0});
    }
}

// The squash doubles as the launch lock: only a contact in the idle state launches, while one
// during the squash just starts the growth over.
TEST_F(JumpPads, SecondContactDuringTheSquashRestartsItWithoutAJump) {
    JumpCollision* p = pad(0.08f);
    EXPECT_GT(launchOf(*p), 0);
    EXPECT_EQ(p->caso, padsquash::kGrowing);
    // With a phase of 0.08 s, this wait and the step inside launchOf together outlast the growth
    // but not the shrinking that follows.
    wait(0.08f);  // one physics step already ran in launchOf
    EXPECT_EQ(p->caso, padsquash::kShrinking);
    EXPECT_FLOAT_EQ(launchOf(*p), 0) << "no second launch";
    EXPECT_EQ(p->caso, padsquash::kGrowing) << "the growth starts again";
    // Growth and shrinking need about 0.16 s together, so half a second surely brings the pad back
    // to idle.
    wait(0.5f);
    EXPECT_EQ(p->caso, padsquash::kIdle);
    // The scale only has to come back near 1, since the squash moves in whole frames and need not
    // land on it exactly.
    EXPECT_NEAR(p->object().localScale().x, 1, 0.05f);
    EXPECT_GT(launchOf(*p), 0) << "idle again: it launches";
}

// Calls the step function alone, without a scene, to fix what one frame of 1/60 s (about 0.0167 s)
// does. With 0.1 s left the growth goes on, and with 0.005 s left it ends and shrinking begins.
// With a phase of 0.01 s both end in the same frame. The 0.0067 s left after the growth would be
// too short for the shrinking, so the whole frame must count for it as well.
TEST_F(JumpPads, SquashPhasesStepByTheFrameTime) {
    const padsquash::Shape shape{2, 1, 40.25f, 40.25f};
    struct Case {
        const char* name;
        float phase, left, dt;
        int state;
    } cases[] = {
        {"phase 0 grows and shrinks in one frame", 0, 0, 1.0f / 60, padsquash::kIdle},
        {"a short frame stays growing", 0.1f, 0.1f, 1.0f / 60, padsquash::kGrowing},
        {"the growth running out shrinks in the same frame", 0.1f, 0.005f, 1.0f / 60, padsquash::kShrinking},
        {"a frame longer than the phase does both", 0.01f, 0.01f, 1.0f / 60, padsquash::kIdle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int state = padsquash::kGrowing;
        float left = c.left;
        engine::Vector3 scale{1, 1, 1};
        padsquash::step(state, left, c.phase, scale, shape, c.dt);
        EXPECT_EQ(state, c.state);
        // Even a squash that is over within one frame must leave a trace in the scale.
        EXPECT_NE(scale.x, 1);
    }
}

TEST_F(JumpPads, PadInTheLevelWithPhaseZeroIsIdleAfterOneFrame) {
    JumpCollision* p = pad(0);
    // The handler is called directly because launchOf would run a physics step, and with phase 0
    // that step already ends the squash.
    p->onTriggerEnter2D(shape2D("CollisionTagPlayer"));
    EXPECT_EQ(p->caso, padsquash::kGrowing);
    game.step(kStep);
    EXPECT_EQ(p->caso, padsquash::kIdle);
}

TEST_F(JumpPads, OtherShapesAndAMissingHeroDoNothing) {
    JumpCollision* p = pad(0.1f);
    p->onTriggerEnter2D(shape2D("Player"));
    EXPECT_EQ(p->caso, padsquash::kIdle);
    // Renaming the player object stands in for a level without a hero: the pad then finds none and
    // must not even start its squash.
    playerObject->setName("Altro");
    p->onTriggerEnter2D(shape2D("CollisionTagPlayer"));
    EXPECT_EQ(p->caso, padsquash::kIdle);
}

TEST_F(JumpPads, PusherStopsTheBodyAndPushesTowardItsAxis) {
    SceneObject* o = game.createObject("spintore");
    o->setPosition({10, 0, 0});
    SceneObject* axis = game.createObject("asse");
    axis->setPosition({13, 4, 0});
    auto* pusher = o->addComponent<AddForceToDirection>();
    pusher->target_Asse = axis;
    pusher->force = 100;
    game.step(kStep);
    // The body enters with a speed of its own. The pusher has to cancel it first, otherwise the 7
    // would still be part of the sideways speed measured after the step.
    body2d->setVelocity({7, -3});
    pusher->onTriggerEnter2D(shape2D("CollisionTagPlayer"));
    EXPECT_FLOAT_EQ(body2d->velocity().x, 0);
    EXPECT_FLOAT_EQ(body2d->velocity().y, 0);
    // The push is a force, so it shows as speed only after a physics step; straight after the
    // contact the body is at rest.
    game.step(kStep);
    EXPECT_NEAR(body2d->velocity().x, 0.6f * 100 * kStep, 1e-3f);
    EXPECT_NEAR(body2d->velocity().y, 0.8f * 100 * kStep, 1e-3f);
}

// With no axis there is no direction to push in, so the pusher must not stop the body either.
TEST_F(JumpPads, PusherWithoutAxisIgnoresTheHero) {
    auto* pusher = zone<AddForceToDirection>();
    body2d->setVelocity({7, -3});
    pusher->onTriggerEnter2D(shape2D("CollisionTagPlayer"));
    EXPECT_FLOAT_EQ(body2d->velocity().x, 7);
}

}  // namespace
