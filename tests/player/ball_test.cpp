// The ball game: its start, the vertical rule and the flip between floor and
// ceiling, the fireball while flying, turbo and burning, the barrier, the
// rigid-body pushes, the end, and death on leaving the view.
#include "engine/camera.h"
#include "engine/texture.h"
#include "utils/RotateObj.h"

#include "HeroScene.h"

namespace herotest {
namespace {

class BallGame : public HeroScene {
protected:
    void TearDown() override {
        zStaticUtils::singleton_barrier_gravity.reset();
        for (const engine::LogEntry& e : engine::Log::entries())
            EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;
    }

    // Floor top at 0, ceiling bottom at 40; the wheel collider, the camera and
    // the on-screen arrows as the ball levels have them.
    void buildLevel() {
        ground();
        box("ceiling", {0, 40.5f, 0}, {200, 1, 10});
        wheel = world->createObject("RuotaCollider3d");
        spin = wheel->addComponent<RotateObj>();
        SceneObject* cam = world->createObject("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->addComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 8;
        leftArrow = world->createObject("left_button");
        rightArrow = world->createObject("right_button");
        buildHero();
        head = child(playerObject, "testa");
        head->addComponent<engine::SpriteRenderer>();
        hero->testaPlayerUno = head;
        hero->sfera_di_fuoco = world->createTemplate("sfera_di_fuoco");
        hero->sfera_di_fuoco_normal = world->createTemplate("sfera_di_fuoco_normal");
        world->runFrames(30, kFrame);
    }
    void startBall() {
        mover->delayStartPalla();
        game.step(kFrame);
    }
    // Frames until the mover reports the contact, at most two seconds.
    bool runUntil(engine::CollisionFlags flag) {
        for (int i = 0; i < 120; ++i) {
            game.step(kFrame);
            if (engine::any(capsule->collisionFlags() & flag)) return true;
        }
        return false;
    }

    SceneObject* wheel = nullptr;
    RotateObj* spin = nullptr;
    engine::Camera* camera = nullptr;
    SceneObject* leftArrow = nullptr;
    SceneObject* rightArrow = nullptr;
    SceneObject* head = nullptr;
};

// The trigger's delayed start, with everything the ball needs: the wheel
// collider on, the arrows and head hidden, the ball capsule and the zoomed-out
// camera. Started on the floor, the first flip already sends the ball up.
TEST_F(BallGame, DelayedStartTurnsTheHeroIntoABall) {
    buildLevel();
    ASSERT_FALSE(wheel->activeSelf());
    mover->enableWithDelayStartPalla();
    game.runFor(0.4f, kFrame);
    EXPECT_FALSE(hero->getIsGiocoPalla());
    game.runFor(0.6f, kFrame);

    EXPECT_TRUE(hero->getIsGiocoPalla());
    EXPECT_TRUE(wheel->activeSelf());
    EXPECT_FALSE(leftArrow->activeSelf());
    EXPECT_FALSE(rightArrow->activeSelf());
    EXPECT_FALSE(head->getComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_FLOAT_EQ(hero->speed, 20);
    EXPECT_GT(body->position().z, 200);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 20);
    EXPECT_FLOAT_EQ(capsule->height, 1.3f);
    EXPECT_EQ(capsule->center, Vector3(0, 0, 0));
    EXPECT_EQ(mover->getUpOrDown(), PlayerInput::constant_up);
    EXPECT_FLOAT_EQ(spin->speed, 1500);
}

// Pushed up it climbs to the ceiling at the ball force, burning while it flies
// and put out on contact; a flip there sends it back down and spins the wheel
// the other way. A flip while flying changes nothing.
TEST_F(BallGame, FlipsBetweenFloorAndCeilingAndBurnsOnlyInFlight) {
    buildLevel();
    startBall();
    const float y0 = moverObject->position().y;
    game.runFrames(3, kFrame);
    EXPECT_FLOAT_EQ(mover->getVelocity(), 105.5f);
    EXPECT_GT(moverObject->position().y, y0);
    EXPECT_TRUE(hero->sferaFuoco);

    mover->jumpPremutoC();  // in flight
    EXPECT_EQ(mover->getUpOrDown(), PlayerInput::constant_up);

    ASSERT_TRUE(runUntil(engine::CollisionFlags::Above));
    game.runFor(0.1f, kFrame);
    EXPECT_FALSE(hero->sferaFuoco);
    EXPECT_GT(moverObject->position().y, 38);

    mover->jumpPremutoC();
    EXPECT_EQ(mover->getUpOrDown(), PlayerInput::constant_down);
    EXPECT_FLOAT_EQ(spin->speed, -1500);
    EXPECT_FLOAT_EQ(mover->getVelocity(), 0);
    // The latch holds for the rest of the frame: a second press does not flip back.
    mover->jumpPremutoC();
    EXPECT_EQ(mover->getUpOrDown(), PlayerInput::constant_down);

    ASSERT_TRUE(runUntil(engine::CollisionFlags::Below));
    EXPECT_LT(moverObject->position().y, 2);
}

// Right after a flip the contact check is off for 0.05 s, so the new fireball
// survives the contact it pushed off from.
TEST_F(BallGame, FlipSuspendsTheContactCheckBriefly) {
    buildLevel();
    startBall();
    ASSERT_TRUE(runUntil(engine::CollisionFlags::Above));
    game.runFor(0.1f, kFrame);
    mover->jumpPremutoC();
    EXPECT_TRUE(mover->isDisablePallettaCheck);
    game.runFor(0.1f, kFrame);
    EXPECT_FALSE(mover->isDisablePallettaCheck);
}

TEST_F(BallGame, TheBallForceIsTunable) {
    buildLevel();
    startBall();
    mover->setPtenzaGiocoPalla(60);
    game.runFrames(2, kFrame);
    EXPECT_FLOAT_EQ(mover->getVelocity(), 60);
}

// The ball's forward speed starts from 30 every frame, or from the turbo speed
// during a turbo; a burning ball alone keeps 30. Acceleration 0 shows the base.
TEST_F(BallGame, ForwardSpeedFollowsTurboOnly) {
    struct Case {
        const char* name;
        bool turbo;
        bool burning;
        float expected;
    };
    for (const Case& c : {Case{"plain", false, false, 30}, Case{"burning", false, true, 30},
                          Case{"turbo", true, false, 55}, Case{"both", true, true, 55}}) {
        SCOPED_TRACE(c.name);
        engine::Game g;
        declareTags(g);
        world = &g;
        buildLevel();
        world = &game;
        mover->acceleration = 0;
        mover->delayStartPalla();
        if (c.turbo) mover->g_palla_speedTurboPalla(5, 55);
        if (c.burning) mover->g_palla_pallaInfuocataSecond(5, 55);
        g.runFrames(3, kFrame);
        EXPECT_FLOAT_EQ(mover->getAmountMove().x, c.expected);
    }
}

// Turbo and burning each end on their own timer and put the standard speed back.
TEST_F(BallGame, TimedTurboAndBurningEndByThemselves) {
    buildLevel();
    startBall();
    ASSERT_TRUE(runUntil(engine::CollisionFlags::Above));
    game.runFor(0.1f, kFrame);
    ASSERT_FALSE(hero->sferaFuoco);

    mover->g_palla_speedTurboPalla(0.5f, 60);
    mover->g_palla_pallaInfuocataSecond(1, 45);
    EXPECT_TRUE(mover->isInTurbo);
    EXPECT_TRUE(mover->g_palla_isPallaInfuocata());
    EXPECT_TRUE(hero->sferaFuoco);
    EXPECT_FLOAT_EQ(mover->ballsSpeed, 45);

    game.runFor(0.6f, kFrame);
    EXPECT_FALSE(mover->isInTurbo);
    EXPECT_TRUE(mover->g_palla_isPallaInfuocata());
    game.runFor(0.5f, kFrame);
    EXPECT_FALSE(mover->g_palla_isPallaInfuocata());
    EXPECT_FLOAT_EQ(mover->ballsSpeed, 30);
}

// Both forms of the end bring back the walking hero; only the camera-keeping
// two-argument form with noCamera clear leaves the horizontal input alone.
TEST_F(BallGame, EndRestoresTheWalkingHero) {
    struct Case {
        const char* name;
        int form;  // 1: one argument; 2: two arguments
        bool noCamera;
        float horizontalAfter;
    };
    for (const Case& c : {Case{"one argument", 1, false, 0}, Case{"keep camera", 2, true, 0},
                          Case{"two arguments", 2, false, 12}}) {
        SCOPED_TRACE(c.name);
        engine::Game g;
        declareTags(g);
        world = &g;
        buildLevel();
        world = &game;
        SceneObject* chute = g.createObject("Paracadute");
        hero->Paracadute = chute;
        hero->isParacadute = true;
        mover->delayStartPalla();
        g.runFrames(5, kFrame);
        mover->isEnableVolatile = true;
        mover->setHorizontale(12);
        if (c.form == 1) mover->ripristinaGravitaNormale(16);
        else mover->ripristinaGravitaNormale(16, c.noCamera);

        EXPECT_FALSE(hero->getIsGiocoPalla());
        EXPECT_EQ(mover->getUpOrDown(), PlayerInput::constant_normal_gravity);
        EXPECT_FLOAT_EQ(mover->getHorizontale(), c.horizontalAfter);
        EXPECT_FLOAT_EQ(capsule->height, 2);
        EXPECT_EQ(capsule->center, Vector3(0, -0.2f, 0));
        EXPECT_EQ(hero->jumpCount, 0);
        EXPECT_FLOAT_EQ(hero->speed, 0);
        EXPECT_FALSE(hero->sferaFuoco);
        EXPECT_EQ(hero->firesSfera.get(), nullptr);
        EXPECT_FALSE(wheel->activeSelf());
        EXPECT_FALSE(mover->IsEnableVolatile());
        EXPECT_TRUE(head->getComponent<engine::SpriteRenderer>()->enabled());
        EXPECT_FLOAT_EQ(body->position().z, -1);
        EXPECT_FALSE(chute->activeSelf());
        EXPECT_FALSE(hero->getIsParacadute());
        // Outside the sea level the arrows stay hidden.
        EXPECT_FALSE(leftArrow->activeSelf());
    }
}

// The speed switch raises the green gravity barrier and takes it away again.
TEST_F(BallGame, BarrierIsRaisedAndRemoved) {
    buildLevel();
    zStaticUtils::singleton_barrier_gravity = game.createTemplate("BarrierGreenGravity");
    mover->istanziaBarrier(false);
    const engine::Ref<SceneObject> made = mover->barrier;
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), "BarrierGreenGravity(Clone)");
    mover->istanziaBarrier(true);
    game.step(kFrame);
    EXPECT_FALSE(made);
    // Removing again with none in place is harmless.
    mover->istanziaBarrier(true);
}

// The rigid-body pushes: the fast jump only from the ground, then up at 36000;
// the up and down pushes set the flag the body sensor reads and, on the
// ground, the vertical velocity.
TEST_F(BallGame, RigidBodyPushes) {
    buildLevel();
    auto* body2d = playerObject->addComponent<engine::Rigidbody2D>();
    body2d->gravityScale = 1;
    hero->rb = body2d;

    hero->jumpPremutoC();
    EXPECT_EQ(hero->jumpCount, 1);
    EXPECT_TRUE(hero->jump);
    EXPECT_TRUE(hero->sferaFuoco);
    game.step(kFrame);
    EXPECT_GT(body2d->velocity().y, 0);
    hero->jumpPremutoC();  // not from the ground: no second push
    EXPECT_EQ(hero->jumpCount, 1);

    for (const bool up : {true, false}) {
        SCOPED_TRACE(up ? "up" : "down");
        if (up) hero->jumpPositivo();
        else hero->jumpVeloceNegativos();
        EXPECT_EQ(hero->getJumpPositivo(), up);
        EXPECT_EQ(hero->getJumpNegativo(), !up);
        EXPECT_NEAR(body2d->velocity().y, (up ? 3100 : -3100) * engine::Time::deltaTime(), 1e-3);
    }
}

// Without gravity the ball push changes direction once, and only once.
TEST_F(BallGame, WeightlessPushTogglesDirectionOnce) {
    buildLevel();
    auto* body2d = playerObject->addComponent<engine::Rigidbody2D>();
    body2d->gravityScale = 0;
    hero->rb = body2d;
    hero->gioco_palla_UpDown = true;
    hero->jumpPremutoC();
    EXPECT_EQ(hero->cambiaDirezione, 1);
    EXPECT_TRUE(hero->isChangeDirection);
    hero->jumpCount = 0;
    hero->jumpPremutoC();
    EXPECT_EQ(hero->cambiaDirezione, 1);
}

TEST_F(BallGame, TurboFlameIsMadeOnce) {
    buildLevel();
    hero->turbo_palla_sfera_di_fuoco = game.createTemplate("turbo");
    hero->istantiateTurbo();
    SceneObject* first = hero->turbo_palla_sfera_di_fuocoInstance.get();
    ASSERT_NE(first, nullptr);
    hero->istantiateTurbo();
    EXPECT_EQ(hero->turbo_palla_sfera_di_fuocoInstance.get(), first);
    EXPECT_TRUE(hero->isInvicibilityPalletta);
}

// Leaving every camera's view kills the hero in the ball game only.
TEST_F(BallGame, LeavingTheViewKillsOnlyTheBall) {
    for (bool ball : {true, false}) {
        SCOPED_TRACE(ball ? "ball" : "walking");
        engine::Game g;
        declareTags(g);
        world = &g;
        buildLevel();
        world = &game;
        auto tex = std::make_shared<engine::Texture>();
        tex->width = tex->height = 100;
        playerObject->addComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::create(tex, {0, 0, 100, 100});
        camera->object().setPosition({0, 2, -10});
        g.runFrames(2, kFrame);
        hero->gioco_palla_UpDown = ball;
        camera->object().setPosition({500, 2, -10});
        g.runFrames(2, kFrame);
        EXPECT_EQ(hero->getIsPlayerDead(), ball);
        // This bare level has no coin display; the death's save reports that.
        engine::Log::clear();
    }
}

}  // namespace
}  // namespace herotest
