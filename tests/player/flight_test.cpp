// Parachute and flight: the flight zone's switches, jumps in the air under the
// parachute and its burst flame, the flight jump, the wing beat pause and the
// winged form.
#include <gtest/gtest.h>

#include "engine/camera.h"

#include "HeroScene.h"

using namespace herotest;

namespace {

class Flight : public HeroScene {
protected:
    // A throw inside a call-back is only logged.
    void TearDown() override {
        for (const engine::LogEntry& e : engine::Log::entries())
            EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;
    }

    // Ground, the orthographic main camera at 8, the parachute and its flame
    // (found by tag at start-up), a sword sheath and the jump bar; settled on the ground.
    void buildLevel(bool autoFly = false) {
        for (const char* tag : {"Paracadute", "ParacaduteFuocoJump"}) world->settings().declareTag(tag);
        ground();
        SceneObject* cam = world->createObject("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->addComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 8;
        parachute = world->createObject("paracadute");
        parachute->setTag("Paracadute");
        flame = world->createObject("fuoco paracadute");
        flame->setTag("ParacaduteFuocoJump");
        sheath = world->createObject("fodera");
        bar = world->createObject("JumpBarAmount")->addComponent<engine::Image>();
        buildHero();
        mover->developer_mode_autoFly = autoFly;
        world->runFrames(30, kFrame);
        hero->foderaSword = sheath;
    }

    float frames(int n) {
        float t = 0;
        for (int i = 0; i < n; ++i) {
            world->step(kFrame);
            t += world->deltaTime();
        }
        return t;
    }

    engine::Camera* camera = nullptr;
    SceneObject* parachute = nullptr;
    SceneObject* flame = nullptr;
    SceneObject* sheath = nullptr;
    engine::Image* bar = nullptr;
};

TEST_F(Flight, StartUpFindsTheParachuteAndFlameHidden) {
    buildLevel();
    EXPECT_EQ(hero->Paracadute.get(), parachute);
    EXPECT_EQ(hero->ParacaduteFuocoJump.get(), flame);
    EXPECT_FALSE(parachute->activeSelf());
    EXPECT_FALSE(flame->activeSelf());
    EXPECT_FALSE(hero->getIsParacadute());
    EXPECT_FALSE(mover->IsEnableVolatile());
}

// The mover starts before the hero has looked up the parachute object, so
// only the flags and the camera change.
TEST_F(Flight, AutoFlyStartsTheLevelInFlight) {
    buildLevel(true);
    EXPECT_TRUE(mover->IsEnableVolatile());
    EXPECT_TRUE(hero->getIsParacadute());
    EXPECT_FLOAT_EQ(camera->orthographicSize, 13);
}

// The zone's entry and exit as the level calls them: the parachute ends hidden
// although disableVolatile opens it again on the way.
TEST_F(Flight, FlightZoneEntryAndExit) {
    buildLevel();
    mover->speedRunner = 14;
    mover->enableVolatile();
    EXPECT_TRUE(mover->IsEnableVolatile());
    EXPECT_TRUE(hero->getIsParacadute());
    EXPECT_TRUE(parachute->activeSelf());
    EXPECT_FALSE(sheath->activeSelf());
    EXPECT_FALSE(flame->activeSelf());
    EXPECT_FLOAT_EQ(camera->orthographicSize, 13);

    hero->ripristinaGravity();
    mover->speedRunner = mover->getRunSpeedBackStandard();
    mover->disableVolatile();
    mover->ripristinaGravitaNormale(8);
    EXPECT_FALSE(mover->IsEnableVolatile());
    EXPECT_FALSE(hero->getIsParacadute());
    EXPECT_FALSE(parachute->activeSelf());
    EXPECT_FLOAT_EQ(mover->speedRunner, 28);
}

// Without the parachute's closing, disableVolatile leaves it open and the
// camera wide, whether or not the hero was flying.
TEST_F(Flight, DisableVolatileAloneLeavesTheParachuteOpen) {
    buildLevel();
    for (bool wasFlying : {true, false}) {
        SCOPED_TRACE(wasFlying ? "after flight" : "never flown");
        hero->ripristinaGravity();
        camera->orthographicSize = 8;
        sheath->setActive(true);
        if (wasFlying) mover->enableVolatile();
        mover->disableVolatile();
        EXPECT_FALSE(mover->IsEnableVolatile());
        EXPECT_TRUE(hero->getIsParacadute());
        EXPECT_TRUE(parachute->activeSelf());
        EXPECT_FALSE(sheath->activeSelf());
        EXPECT_FLOAT_EQ(camera->orthographicSize, 13);
    }
}

// The parachute flag and the camera follow even when the level lacks the
// parachute or the sheath; only the objects present change.
TEST_F(Flight, ParachuteOpensWhateverObjectsAreMissing) {
    buildLevel();
    struct Case {
        const char* name;
        bool hasParachute, hasSheath;
    };
    for (const Case& c : {Case{"both", true, true}, Case{"no sheath", true, false}, Case{"no parachute", false, true}}) {
        SCOPED_TRACE(c.name);
        parachute->setActive(false);
        sheath->setActive(true);
        hero->isParacadute = false;
        camera->orthographicSize = 8;
        hero->Paracadute = c.hasParachute ? parachute : nullptr;
        hero->foderaSword = c.hasSheath ? sheath : nullptr;
        hero->playerChangeGravityParacadute();
        EXPECT_TRUE(hero->getIsParacadute());
        EXPECT_FLOAT_EQ(camera->orthographicSize, 13);
        EXPECT_EQ(parachute->activeSelf(), c.hasParachute);
        // The sheath is hidden only along with a parachute.
        EXPECT_EQ(sheath->activeSelf(), !(c.hasParachute && c.hasSheath));
    }
}

TEST_F(Flight, StandardCameraIsEightAndNoCameraIsHarmless) {
    buildLevel();
    hero->playerChangeGravityParacadute();
    hero->resetStandardCamera();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8);
    game.destroy(&camera->object());
    game.step(kFrame);
    hero->resetStandardCamera();
    hero->playerChangeGravityParacadute();
    EXPECT_TRUE(hero->getIsParacadute());
}

// Under the parachute every on-screen release in the air launches again; the
// fall between jumps keeps normal gravity unless flight physics is on.
TEST_F(Flight, EveryReleaseInTheAirJumpsAgainUnderTheParachute) {
    struct Case {
        const char* name;
        bool flightZone;
        float gravityPerSecond;
    };
    for (const Case& c : {Case{"parachute trigger", false, 50}, Case{"flight zone", true, 20}}) {
        SCOPED_TRACE(c.name);
        engine::Game local;
        declareTags(local);
        world = &local;
        buildLevel();
        if (c.flightZone) mover->enableVolatile();
        else hero->playerChangeGravityParacadute();

        // A tap from the ground: the quickest launch.
        hero->jumpDOWN();
        local.step(kFrame);
        hero->jumpUP();
        EXPECT_NEAR(mover->JForce, 19.5f, 1e-4f);
        // The take-off frame still touches the ground; the ledge timer then marks the hero airborne.
        int waited = 0;
        local.step(kFrame);
        while (hero->jumpCount != 1 && waited++ < 60) local.step(kFrame);

        for (int air = 0; air < 2; ++air) {
            SCOPED_TRACE(air);
            frames(2);
            ASSERT_EQ(hero->jumpCount, 1);
            ASSERT_FALSE(capsule->isGrounded());
            const float v0 = mover->getVelocity();
            const float t = frames(10);
            EXPECT_NEAR(mover->getVelocity(), v0 - c.gravityPerSecond * t, 1e-3f);

            flame->setActive(false);
            hero->jumpDOWN();
            local.step(kFrame);
            hero->jumpUP();
            EXPECT_NEAR(mover->JForce, 19.5f, 1e-4f);
            EXPECT_EQ(hero->jumpCount, 1);
            EXPECT_TRUE(hero->jump);
            EXPECT_TRUE(flame->activeSelf());
            EXPECT_FALSE(hero->sferaFuoco);
        }
        world = &game;
    }
}

TEST_F(Flight, ParachuteFlameGoesOutOneSecondAfterTheAirJump) {
    buildLevel();
    hero->playerChangeGravityParacadute();
    hero->jumpCount = 1;
    hero->jump = true;
    hero->Jump();
    ASSERT_TRUE(flame->activeSelf());
    float t = 0;
    while (t + world->deltaTime() < 0.95f) t += frames(1);
    EXPECT_TRUE(flame->activeSelf());
    while (t < 1.05f) t += frames(1);
    EXPECT_FALSE(flame->activeSelf());
}

// The flight jump resets the ground state after asking for its launch, so an
// airborne hero without flight physics gets no launch from it.
TEST_F(Flight, JumpOnFly) {
    buildLevel();
    struct Case {
        const char* name;
        bool flying;
        int jumpCountBefore;
        float launch;
    };
    for (const Case& c : {Case{"in flight", true, 1, 29.25f}, Case{"airborne without flight", false, 1, 0},
                          Case{"on the ground", false, 0, 29.25f}}) {
        SCOPED_TRACE(c.name);
        mover->isEnableVolatile = c.flying;
        mover->JForce = 0;
        hero->jumpCount = c.jumpCountBefore;
        hero->jump = true;
        hero->jj_jumpAssistedSubCount = 0;
        hero->jumpOnFly();
        EXPECT_NEAR(mover->JForce, c.launch, 1e-4f);
        EXPECT_EQ(hero->jumpCount, 0);
        EXPECT_FALSE(hero->jump);
        EXPECT_EQ(hero->jj_jumpAssistedSubCount, 1);
        EXPECT_TRUE(hero->isInvoking("fireAnimationParacadute"));
    }
    flame->setActive(true);
    frames(60);
    EXPECT_FALSE(flame->activeSelf());
}

class WingBeat : public Flight {
protected:
    void SetUp() override {
        buildLevel();
        auto states = heroStates();
        addStates(*states, {"fly_spped", "swiming"});
        hero->animatorWalk.checked()->setController(states);
        wing1 = animatorOn(child(playerObject, "ala1"));
        wing2 = animatorOn(child(playerObject, "ala2"));
        hero->_ala_animator_1 = wing1;
        hero->_ala_animator_2 = wing2;
        wing1->speed = wing2->speed = 1;
    }
    std::string bodyState() const { return hero->animatorWalk.checked()->getCurrentAnimatorStateInfo(0).name; }

    engine::Animator* wing1 = nullptr;
    engine::Animator* wing2 = nullptr;
};

TEST_F(WingBeat, PauseBeatsFastThenSlowsDown) {
    hero->stopFlyForSecond();
    EXPECT_TRUE(hero->stopFly);
    EXPECT_FLOAT_EQ(wing1->speed, 2.6f);
    EXPECT_FLOAT_EQ(wing2->speed, 2.6f);
    EXPECT_EQ(bodyState(), "fly_spped");

    // A second pause while one runs changes nothing.
    wing1->speed = 1;
    hero->stopFlyForSecond();
    EXPECT_FLOAT_EQ(wing1->speed, 1);

    float t = frames(1);
    while (t + world->deltaTime() < 0.6f) t += frames(1);
    EXPECT_TRUE(hero->stopFly);
    while (t < 0.7f) t += frames(1);
    EXPECT_FALSE(hero->stopFly);
    EXPECT_FLOAT_EQ(wing1->speed, 0.6f);
    EXPECT_FLOAT_EQ(wing2->speed, 0.6f);
    EXPECT_EQ(bodyState(), "swiming");
}

TEST_F(WingBeat, NoPauseWhileSwimmingAndNoRestartWithoutAPause) {
    hero->isNuota = true;
    hero->stopFlyForSecond();
    EXPECT_FALSE(hero->stopFly);
    EXPECT_FLOAT_EQ(wing1->speed, 1);
    EXPECT_FALSE(hero->isInvoking("restartFly"));
    hero->isNuota = false;

    const std::string before = bodyState();
    hero->restartFly();
    EXPECT_FLOAT_EQ(wing1->speed, 1);
    EXPECT_EQ(bodyState(), before);
}

// The winged form on a rigid body in a world without 2D gravity, so only the
// upward force moves it.
TEST_F(Flight, WingedForm) {
    struct Case {
        const char* name;
        bool transformed;
        int jumpCount;
        int type;
        Vector3 bodyScale, wingsScale;
        float gravityScale;
        bool transformedAfter, pushedUp;
    };
    const Vector3 kStart{2, 2, 2};
    const Case cases[] = {
        {"grow the wings on the ground", false, 0, -452, kStart, {1, 1, 0}, 0.3f, true, true},
        {"grow the wings in the air", false, 1, -452, kStart, {1, 1, 0}, 0.3f, true, false},
        {"other type on the ground: only the push", false, 0, 0, kStart, kStart, 1, false, true},
        {"other type in the air: nothing", false, 1, 7, kStart, kStart, 1, false, false},
        {"fold the wings", true, 0, -452, {1, 1, 0}, {0, 0, 0}, 3.5f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Game local;
        declareTags(local);
        local.settings().gravity2D = {0, 0};
        world = &local;
        buildLevel();
        SceneObject* wings = child(playerObject, "ali", {});
        wings->setLocalScale(kStart);
        body->setLocalScale(kStart);
        hero->_ali_1 = wings;
        auto* rigid = local.createObject("corpo rigido")->addComponent<engine::Rigidbody2D>();
        hero->rb = rigid;
        hero->traformato = c.transformed;
        hero->jumpCount = c.jumpCount;
        hero->trasformazione(c.type);
        EXPECT_EQ(body->localScale(), c.bodyScale);
        EXPECT_EQ(wings->localScale(), c.wingsScale);
        EXPECT_FLOAT_EQ(rigid->gravityScale, c.gravityScale);
        EXPECT_EQ(hero->traformato, c.transformedAfter);
        frames(3);
        if (c.pushedUp) EXPECT_GT(rigid->velocity().y, 1);
        else EXPECT_FLOAT_EQ(rigid->velocity().y, 0);
        world = &game;
    }
}

TEST_F(Flight, WingedFormNeedsTheBodyObject) {
    buildLevel();
    hero->corpoAnimal = nullptr;
    hero->jumpCount = 0;
    hero->trasformazione(-452);
    EXPECT_FALSE(hero->traformato);
}

}  // namespace
