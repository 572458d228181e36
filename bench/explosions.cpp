// Explosion catalogue: 1,000 calls of a pooled member (exp_red: a copy from
// the hero's pool, placed by the facing and depth rules, and the flak sound)
// on a warm pool (target: under 2 us a call); the member without its sound;
// a burst of 1,000 inside one frame; and a plain member for comparison.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "destruction/ExplosionThread.h"
#include "engine/audio.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "player/CharacterMove.h"
#include "utils/Pool.h"
#include "utils/Quarnel.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

using engine::Game;
using engine::SceneObject;

namespace {

constexpr int kCalls = 1000;

struct Level {
    explicit Level(int poolSize) {
        engine::Log::setEcho(false);
        game.settings().declareTag("Player");
        game.settings().declareTag("--PoolerList");
        // The lists as the content would give them: the red sparks first.
        auto sparks = zStaticUtils::getListEsplosioni150Euro();
        auto impacts = zStaticUtils::getListEsplosioniProiettili();
        sparks->clear();
        impacts->clear();
        red = game.createTemplate("scintilla_rossa");
        sparks->emplace_back(red);
        for (int i = 0; i < 6; ++i) impacts->emplace_back(game.createTemplate("impatto_" + std::to_string(i)));

        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = z_nomi::audio_crash_proiectile;
        engine::SoundManager::registerEffect(clip);

        SceneObject* registryObject = game.createObject("PoolerList");
        registryObject->setTag("--PoolerList");
        registry = registryObject->addComponent<Quarnel>();
        // A few pools ahead of it in the list, as in a level.
        for (int i = 0; i < 8; ++i) registry->addToMasterPoolNoDuplicate(game.createTemplate("other" + std::to_string(i)));
        registry->CreatePool(red, 0, poolSize, red->name());
        pool = registry->ReturnPool(red->name());

        SceneObject* heroObject = game.createObject("Player");
        heroObject->setActive(false);
        hero = heroObject->addComponent<CharacterMove>();
        hero->setEnabled(false);  // only its facing and pool object are read
        hero->poolerList = registryObject;
        hero->haRuotato = true;
        heroObject->setActive(true);
        catalogue = std::make_unique<ExplosionThread>(hero);
        game.step(1 / 60.f);
    }
    // Every copy back in the pool and every sound over, as a few frames later.
    void settle() {
        pool->KillAll();
        engine::SoundManager::stopAllEffects();
        engine::AudioLog::clear();
    }
    Game game;
    SceneObject* red = nullptr;
    Quarnel* registry = nullptr;
    Pool* pool = nullptr;
    CharacterMove* hero = nullptr;
    std::unique_ptr<ExplosionThread> catalogue;
};

}  // namespace

// The target: the level's pool of 15 stays warm, each copy going back as
// soon as it is placed and each sound over before the next call, as between
// the hits of a level. The hand-back and the stop are timed too.
static void BM_1000PooledCallsOnAWarmPool(benchmark::State& state) {
    Level level(15);
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) {
            level.catalogue->exp_red({10, 2, 0}, 1, 0.5f);
            level.pool->KillAll();
            engine::SoundManager::stopAllEffects();
        }
        state.PauseTiming();
        engine::AudioLog::clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_1000PooledCallsOnAWarmPool)->Unit(benchmark::kMicrosecond);

// The same member without its sound (exp_red_big).
static void BM_1000SilentPooledCallsOnAWarmPool(benchmark::State& state) {
    Level level(15);
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) {
            level.catalogue->exp_red_big({10, 2, 0}, 1, 0.5f);
            level.pool->KillAll();
        }
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_1000SilentPooledCallsOnAWarmPool)->Unit(benchmark::kMicrosecond);

// 1,000 explosions inside one frame, on a pool stocked with 1,000 copies:
// every copy and every sound is still out when the next call comes. The
// pool's take sweeps its whole free list and the sound manager looks for a
// free source among all of its sources on each call, so this grows with the
// square of the burst.
static void BM_BurstOf1000PooledCallsInOneFrame(benchmark::State& state) {
    Level level(kCalls);
    // One burst first, so that the sound manager's sources exist too.
    for (int i = 0; i < kCalls; ++i) level.catalogue->exp_red({10, 2, 0}, 1, 0.5f);
    level.settle();
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) level.catalogue->exp_red({10, 2, 0}, 1, 0.5f);
        state.PauseTiming();
        level.settle();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_BurstOf1000PooledCallsInOneFrame)->Unit(benchmark::kMicrosecond);

// A plain member makes a new copy every time.
static void BM_1000PlainCalls(benchmark::State& state) {
    Level level(0);
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) level.catalogue->exp_redScintille({10, 2, 0}, 1, 0.5f);
        state.PauseTiming();
        for (SceneObject* o : level.game.allObjects())
            if (!o->isTemplate() && o->name() == "impatto_5(Clone)") SceneObject::destroyImmediate(o);
        level.settle();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_1000PlainCalls)->Unit(benchmark::kMicrosecond);
