// 300 enemy bullets in flight: one physics step of their flight and trigger
// spheres (target: under 150 us); the turret's nearest-enemy search over 500
// enemies (target: under 20 us).
#include <benchmark/benchmark.h>

#include "enemies/EnemyBullet.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "weapons/AutoFire.h"

using engine::Game;
using engine::SceneObject;

namespace {

// Each of the two fixtures owns a Game, fills it in its constructor and ends with one step, which
// keeps first-frame work out of the timing. The volley benchmark then times whole steps, while the
// turret one times only the search call and never steps again, so its enemies stay as placed.
constexpr int kEnemyBullets = 300;
constexpr int kTurretEnemies = 500;
constexpr float kEnemyBulletStep = 0.02f;

// The hero is inactive while CharacterMove is added, so the component is already disabled when the
// object goes live.
void addEnemyBulletHero(Game& game) {
    SceneObject* player = game.createObject("Player");
    player->setActive(false);
    player->addComponent<CharacterMove>()->setEnabled(false);
    player->setActive(true);
}

struct EnemyVolley {
    EnemyVolley() {
        engine::Log::setEcho(false);
        game.settings().declareTag("--PoolerList");
        addEnemyBulletHero(game);
        // Thirty to a row, three units apart: bullet 299 falls in column 29 of row 9, at (87, 37).
        for (int i = 0; i < kEnemyBullets; ++i) {
            SceneObject* o = game.createObject("enemy_bullet_small(Clone)");
            // Rows that never touch each other.
            o->setPosition({static_cast<float>(i % 30) * 3, static_cast<float>(i / 30) * 3 + 10, 0});
            o->setLocalScale({0.4f, 0.4f, 1});
            o->addComponent<engine::SphereCollider>()->isTrigger = true;
            auto* b = o->addComponent<EnemyBullet>();
            // At 0.02 s a step this is 50 million steps, so no bullet times out during a run and
            // the load stays constant.
            b->autoDestroyTime = 1e6f;
            // One speed and direction for all, which keeps the grid's spacing in flight.
            b->speed = 0.5f;
            b->setDirection(1, 0);
        }
        game.step(kEnemyBulletStep);
    }
    Game game;
};

struct TurretField {
    TurretField() {
        engine::Log::setEcho(false);
        game.settings().declareTag("EnemyTipe");
        addEnemyBulletHero(game);
        for (int i = 0; i < kTurretEnemies; ++i) {
            SceneObject* e = game.createObject("enemy");
            e->setTag("EnemyTipe");
            // Fifty to a row, two units apart: enemy 0 at (-50, 0), enemy 499 at (48, 18).
            e->setPosition({static_cast<float>(i % 50) * 2 - 50, static_cast<float>(i / 50) * 2, 0});
        }
        turret = game.createObject("turret")->addComponent<AutoFire>();
        game.step(kEnemyBulletStep);
    }
    Game game;
    AutoFire* turret = nullptr;
};

}  // namespace

static void BM_ThreeHundredEnemyBulletsOnePhysicsStep(benchmark::State& state) {
    EnemyVolley volley;
    for (auto _ : state) volley.game.step(kEnemyBulletStep);
    state.counters["bullets"] = kEnemyBullets;
}
BENCHMARK(BM_ThreeHundredEnemyBulletsOnePhysicsStep)->Unit(benchmark::kMicrosecond);

static void BM_TurretNearestOfFiveHundredEnemies(benchmark::State& state) {
    TurretField field;
    // Keeps the compiler from dropping a search whose result is unused.
    for (auto _ : state) benchmark::DoNotOptimize(field.turret->getEnemyPiuVicino());
    // Taken from the turret's own list, so the output shows how many enemies it really held.
    state.counters["enemies"] = static_cast<double>(field.turret->Enemies.size());
}
BENCHMARK(BM_TurretNearestOfFiveHundredEnemies)->Unit(benchmark::kMicrosecond);
