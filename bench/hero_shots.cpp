// The hero's pooled shot: a copy taken from the level's pool by the
// template's name and placed at muzzle 1 (target: under 2 us a shot).
#include <benchmark/benchmark.h>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/Quarnel.h"
#include "weapons/CollisioneMissile.h"

using engine::Game;
using engine::SceneObject;

namespace {

struct Level {
    Level() {
        engine::Log::setEcho(false);
        shot = game.createTemplate("laser_bullet_blue");
        shot->addComponent<CollisioneMissile>();
        registryObject = game.createObject("--PoolerList");
        registry = registryObject->addComponent<Quarnel>();
        // A few pools ahead of it in the list, as in a level.
        for (int i = 0; i < 8; ++i) registry->addToMasterPoolNoDuplicate(game.createTemplate("other" + std::to_string(i)));
        registry->addToMasterPoolNoDuplicate(shot);
        game.step(1 / 60.f);

        // The hero is never stepped: only its catalogue field, pool carrier
        // and muzzle are wired, as the start-up leaves them.
        SceneObject* player = game.createObject("Player");
        player->setPosition({3, 1, 0});
        muzzle = game.createObject("p1", player);
        muzzle->setLocalPosition({1, 0.2f, 0});
        hero = player->addComponent<CharacterMove>();
        hero->proiettile_machine_gun_laser = shot;
        hero->poolerList = registryObject;
        hero->pistol1_position = muzzle;
    }
    Game game;
    SceneObject* shot = nullptr;
    SceneObject* registryObject = nullptr;
    SceneObject* muzzle = nullptr;
    Quarnel* registry = nullptr;
    CharacterMove* hero = nullptr;
};

}  // namespace

static void BM_PooledShotTakenAndPlaced(benchmark::State& state) {
    Level level;
    for (auto _ : state) {
        SceneObject* copy = level.hero->istanziaProiettile(level.shot);
        if (auto* missile = copy->getComponent<CollisioneMissile>()) missile->speed = 35;
        level.hero->settaProtiettileFire(copy, -777, -777);
        benchmark::DoNotOptimize(copy);
        level.registry->Kill(copy, "laser_bullet_blue");
    }
}
BENCHMARK(BM_PooledShotTakenAndPlaced);
