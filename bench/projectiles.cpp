// 300 hero shots in flight: one frame of their flight routines, trigger
// boxes and visibility tests (target: under 150 us a frame).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/physics3d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "weapons/CollisioneMissile.h"

using engine::Game;
using engine::SceneObject;

namespace {

constexpr int kShots = 300;
constexpr float kFrame = 1 / 60.f;

struct Volley {
    Volley() {
        engine::Log::setEcho(false);
        game.settings().declareTag("terrain");
        // The hero is found by name and never stepped: shots read only its facing.
        SceneObject* player = game.createObject("Player");
        player->setActive(false);
        player->addComponent<CharacterMove>()->setEnabled(false);
        player->setActive(true);
        SceneObject* ground = game.createObject("ground");
        ground->setTag("terrain");
        ground->setPosition({0, -5, 0});
        ground->setLocalScale({400, 1, 10});
        ground->addComponent<engine::BoxCollider>();

        for (int i = 0; i < kShots; ++i) {
            SceneObject* shot = game.createObject("laser_bullet_red(Clone)");
            // Rows of shots that never reach the ground or each other's row ends.
            shot->setPosition({static_cast<float>(i % 30) * 3, static_cast<float>(i / 30), 0});
            shot->setLocalScale({0.5f, 0.15f, 1});
            shot->addComponent<engine::SpriteRenderer>();
            shot->addComponent<engine::BoxCollider>()->isTrigger = true;
            auto* m = shot->addComponent<CollisioneMissile>();
            SceneObject* tip = game.createObject("punta", shot);
            tip->setLocalPosition({1, 0, 0});
            m->target_Asse = tip;
            m->speed = 0.5f;
            m->timeAutodestroy = 1e6f;
        }
        game.step(kFrame);
    }
    Game game;
};

}  // namespace

static void BM_ThreeHundredShotsOneFrame(benchmark::State& state) {
    Volley volley;
    for (auto _ : state) volley.game.step(kFrame);
    state.counters["shots"] = kShots;
}
BENCHMARK(BM_ThreeHundredShotsOneFrame)->Unit(benchmark::kMicrosecond);
