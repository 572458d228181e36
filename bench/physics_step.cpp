// Cost of the engine's physics step against a bare Box2D world with the same
// bodies: 500 dynamic boxes on the ground, 200 static 2D triggers over them,
// 100 static 3D boxes and one character controller moving every frame. Each
// measured frame of the engine runs exactly one physics step. Both scenes are
// first run for the same number of steps, so that they are measured in the
// same state (the boxes settled on the ground).

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/character_controller.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/physics3d.h"

using namespace engine;

namespace {

constexpr int kBodies = 500;
constexpr int kTriggers = 200;
constexpr int kBoxes3D = 100;
constexpr int kSettleSteps = 150;
constexpr float kStep = Game::kFixedDeltaTime;

Vector2 bodyPosition(int i) { return {-150.0f + static_cast<float>(i % 250) * 1.2f, 0.5f + static_cast<float>(i / 250) * 1.1f}; }
Vector2 triggerPosition(int i) { return {-150.0f + static_cast<float>(i) * 1.5f, 1.5f}; }

// Walks the controller to and fro along the 3D floor, with gravity's small downward move.
struct Walker : Component {
    CharacterController* cc = nullptr;
    float direction = 1;
    void update() override {
        float dt = Time::deltaTime();
        cc->move({direction * 8 * dt, -1 * dt, 0});
        float x = gameObject()->position().x;
        if (x > 40) direction = -1;
        if (x < -40) direction = 1;
    }
};

void buildEngineScene(Game& game) {
    SceneObject* ground = game.createObject("ground");
    ground->setPosition({0, -1, 0});
    ground->addComponent<BoxCollider2D>()->size = {400, 2};
    for (int i = 0; i < kBodies; ++i) {
        SceneObject* o = game.createObject("crate");
        Vector2 p = bodyPosition(i);
        o->setPosition({p.x, p.y, 0});
        o->addComponent<BoxCollider2D>();
        o->addComponent<Rigidbody2D>();
    }
    for (int i = 0; i < kTriggers; ++i) {
        SceneObject* o = game.createObject("zone");
        Vector2 p = triggerPosition(i);
        o->setPosition({p.x, p.y, 0});
        auto* b = o->addComponent<BoxCollider2D>();
        b->isTrigger = true;
    }
    // The 3D level: a floor of tiles and some blocks beside the path.
    for (int i = 0; i < kBoxes3D; ++i) {
        SceneObject* o = game.createObject("block");
        auto* b = o->addComponent<BoxCollider>();
        if (i < 50) {
            o->setPosition({-50.0f + static_cast<float>(i) * 2.0f, -0.5f, 0});
            b->size = {2, 1, 4};
        } else {
            o->setPosition({-50.0f + static_cast<float>(i - 50) * 2.0f, 3.0f, 4.0f});
            b->size = {1, 1, 1};
        }
    }
    SceneObject* hero = game.createObject("pInput");
    hero->setPosition({0, 1.2f, 0});
    auto* cc = hero->addComponent<CharacterController>();
    cc->radius = 0.3f;
    hero->addComponent<Walker>()->cc = cc;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(Walker, r) {}

static void BM_EnginePhysicsStep(benchmark::State& state) {
    Log::setEcho(false);
    Game game;
    buildEngineScene(game);
    for (int i = 0; i < kSettleSteps; ++i) game.step(kStep);
    for (auto _ : state) game.step(kStep);
}
BENCHMARK(BM_EnginePhysicsStep)->Unit(benchmark::kMicrosecond);

// The bare world built as the scene reads: one Box2D body per object.
// With sharedStatics, the ground and the triggers are fixtures of one static body instead,
// which is how the engine keeps shapes that have no body and never moved.
static void bareBox2DStep(benchmark::State& state, bool sharedStatics) {
    b2World world({0, -9.81f});
    b2BodyDef staticDef;
    b2Body* statics = world.CreateBody(&staticDef);
    b2PolygonShape groundShape;
    groundShape.SetAsBox(200, 1, {0, -1}, 0);
    statics->CreateFixture(&groundShape, 0);
    for (int i = 0; i < kBodies; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        Vector2 p = bodyPosition(i);
        def.position.Set(p.x, p.y);
        b2PolygonShape shape;
        shape.SetAsBox(0.5f, 0.5f);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1;
        fd.friction = 0.4f;
        world.CreateBody(&def)->CreateFixture(&fd);
    }
    for (int i = 0; i < kTriggers; ++i) {
        Vector2 p = triggerPosition(i);
        b2PolygonShape shape;
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.isSensor = true;
        if (sharedStatics) {
            shape.SetAsBox(0.5f, 0.5f, {p.x, p.y}, 0);
            statics->CreateFixture(&fd);
        } else {
            b2BodyDef def;
            def.position.Set(p.x, p.y);
            shape.SetAsBox(0.5f, 0.5f);
            world.CreateBody(&def)->CreateFixture(&fd);
        }
    }
    for (int i = 0; i < kSettleSteps; ++i) world.Step(kStep, 8, 3);
    for (auto _ : state) world.Step(kStep, 8, 3);
}

static void BM_BareBox2DStep(benchmark::State& state) { bareBox2DStep(state, false); }
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond);

static void BM_BareBox2DStepSharedStatics(benchmark::State& state) { bareBox2DStep(state, true); }
BENCHMARK(BM_BareBox2DStepSharedStatics)->Unit(benchmark::kMicrosecond);
