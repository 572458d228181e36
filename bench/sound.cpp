// Sound: one physics step of 200 positional loops spread along the level
// with the hero moving among them, and one frame of a registry of 200
// entries, half of them playing. Target: under 50 us each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "shell/AudioManager.h"
#include "shell/z_audio_effect.h"

using engine::Game;
using engine::SceneObject;

namespace {

// Times two sound components by calling their update methods directly, so the rest of a game step
// stays out of the figures. LoopLevel sets up speakers that each carry a looping source and an
// effect, and keeps the effects in a list for the timed loop to walk. RegistryLevel fills one
// AudioManager with entries. Both run a single game step in the constructor, before timing begins.
constexpr int kCount = 200;

std::shared_ptr<engine::AudioClip> clip(float seconds) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = "hum";
    c->length = seconds;
    return c;
}

struct LoopLevel {
    LoopLevel() {
        engine::Log::setEcho(false);
        hero = game.createObject("Player");
        hero->addComponent<CharacterMove>();
        auto hum = clip(2);
        for (int i = 0; i < kCount; ++i) {
            SceneObject* o = game.createObject("speaker" + std::to_string(i));
            // Speakers stand from x = 0 to 398, the stretch the hero sweeps in the timed loop.
            o->setPosition({i * 2.0f, 0, 0});
            auto* s = o->addComponent<engine::AudioSource>();
            s->playOnAwake = false;
            s->loop = true;
            s->clip = hum;
            auto* e = o->addComponent<z_audio_effect>();
            e->audioGo = o;
            e->objectREalPosition = o;
            effects.push_back(e);
        }
        game.step(1 / 60.f);
    }
    Game game;
    SceneObject* hero = nullptr;
    std::vector<z_audio_effect*> effects;
};

struct RegistryLevel {
    RegistryLevel() {
        engine::Log::setEcho(false);
        SceneObject* cam = game.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<engine::Camera>();
        registry = cam->addComponent<AudioManager>();
        auto music = clip(1000);
        for (int i = 0; i < kCount; ++i) {
            auto s = std::make_shared<Sound>();
            s->clip = music;
            // Together with the even-index test below, every six entries mix all four cases: 0
            // loops and plays, 3 only loops, 2 and 4 only play, 1 and 5 do neither.
            s->loop = i % 3 == 0;
            registry->RegisterSound(s);
            if (i % 2 == 0) s->setPlaying(true);
        }
        game.step(1 / 60.f);
    }
    Game game;
    AudioManager* registry = nullptr;
};

}  // namespace

static void BM_PhysicsStepOf200PositionalLoops(benchmark::State& state) {
    LoopLevel level;
    float x = 0;
    for (auto _ : state) {
        // The hero moves every step, so every loop in range sets its volume.
        x = x > 400 ? 0 : x + 0.25f;
        // The hero is placed by hand, 0.25 further each pass up to 400.25 and then back to 0. The
        // game is not stepped here, so his own movement code does not run in between.
        level.hero->setPosition({x, 0, 0});
        for (z_audio_effect* e : level.effects) e->fixedUpdate();
    }
}
BENCHMARK(BM_PhysicsStepOf200PositionalLoops);

static void BM_FrameOfARegistryOf200Entries(benchmark::State& state) {
    RegistryLevel level;
    // No game step runs between the calls, so each iteration is one pass of update() over the same
    // 200 entries.
    for (auto _ : state) level.registry->update();
}
BENCHMARK(BM_FrameOfARegistryOf200Entries);
