// Cost of the engine's physics step against a bare Box2D world with the same
// bodies: N dynamic boxes on the ground (100, 500 or 2,000) and 200 static 2D
// triggers over them. Each measured frame of the engine runs exactly one
// physics step. Both scenes are first run for the same number of steps, so
// that they are measured in the same state (the boxes settled on the ground).
//
// BM_PhysicsStepRatio times them side by side, a step of each in turn, so
// that a shared machine slows them alike: ours, the bare world with one body
// per object ("ratio" is ours / that) and the bare world with the statics on
// one shared body ("ratio_shared" is ours / that). Both sides hold the same
// work: the 2D scene only. BM_EnginePhysicsStep times the engine's scene with
// a 3D level beside it as well (100 static 3D boxes and a character
// controller moving every frame), work a bare Box2D world has no part in.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>

#include "engine/character_controller.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/physics3d.h"

using namespace engine;

namespace {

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

// The 2D scene; with3D adds the 3D level and its walking character controller.
void buildEngineScene(Game& game, int bodies, bool with3D) {
    SceneObject* ground = game.createObject("ground");
    ground->setPosition({0, -1, 0});
    ground->addComponent<BoxCollider2D>()->size = {400, 2};
    for (int i = 0; i < bodies; ++i) {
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
    if (!with3D) return;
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

// The bare world built as the scene reads: one Box2D body per object.
// With sharedStatics, the ground and the triggers are fixtures of one static body instead,
// which is how the engine keeps shapes that have no body and never moved.
std::unique_ptr<b2World> buildBareWorld(int bodies, bool sharedStatics) {
    auto world = std::make_unique<b2World>(b2Vec2{0, -9.81f});
    b2BodyDef staticDef;
    b2Body* statics = world->CreateBody(&staticDef);
    b2PolygonShape groundShape;
    groundShape.SetAsBox(200, 1, {0, -1}, 0);
    statics->CreateFixture(&groundShape, 0);
    for (int i = 0; i < bodies; ++i) {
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
        world->CreateBody(&def)->CreateFixture(&fd);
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
            world->CreateBody(&def)->CreateFixture(&fd);
        }
    }
    return world;
}

void bareStep(b2World& world) { world.Step(kStep, 8, 3); }

}  // namespace

ENGINE_REGISTER_COMPONENT(Walker, r) {}

static void BM_EnginePhysicsStep(benchmark::State& state) {
    Log::setEcho(false);
    Game game;
    buildEngineScene(game, static_cast<int>(state.range(0)), true);
    for (int i = 0; i < kSettleSteps; ++i) game.step(kStep);
    for (auto _ : state) game.step(kStep);
}
BENCHMARK(BM_EnginePhysicsStep)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

static void BM_BareBox2DStep(benchmark::State& state) {
    auto world = buildBareWorld(static_cast<int>(state.range(0)), false);
    for (int i = 0; i < kSettleSteps; ++i) bareStep(*world);
    for (auto _ : state) bareStep(*world);
}
BENCHMARK(BM_BareBox2DStep)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

static void BM_BareBox2DStepSharedStatics(benchmark::State& state) {
    auto world = buildBareWorld(static_cast<int>(state.range(0)), true);
    for (int i = 0; i < kSettleSteps; ++i) bareStep(*world);
    for (auto _ : state) bareStep(*world);
}
BENCHMARK(BM_BareBox2DStepSharedStatics)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Ours and the two bare worlds (one body per object, and the statics on one
// shared body) stepped in turn; the time is that of all three. "ratio" is ours
// against one body per object, "ratio_shared" ours against the shared statics.
static void BM_PhysicsStepRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Log::setEcho(false);
    const int bodies = static_cast<int>(state.range(0));
    Game game;
    buildEngineScene(game, bodies, false);
    auto world = buildBareWorld(bodies, false);
    auto shared = buildBareWorld(bodies, true);
    for (int i = 0; i < kSettleSteps; ++i) {
        game.step(kStep);
        bareStep(*world);
        bareStep(*shared);
    }
    Clock::duration ours{}, bare{}, bareShared{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        game.step(kStep);
        auto t1 = Clock::now();
        bareStep(*world);
        auto t2 = Clock::now();
        bareStep(*shared);
        auto t3 = Clock::now();
        ours += t1 - t0;
        bare += t2 - t1;
        bareShared += t3 - t2;
    }
    auto us = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["ours_us"] = us(ours);
    state.counters["bare_us"] = us(bare);
    state.counters["shared_us"] = us(bareShared);
    state.counters["ratio"] = us(bare) > 0 ? us(ours) / us(bare) : 0;
    state.counters["ratio_shared"] = us(bareShared) > 0 ? us(ours) / us(bareShared) : 0;
}
BENCHMARK(BM_PhysicsStepRatio)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
