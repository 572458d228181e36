// One frame of animation: 1,000 animated objects, each playing a looping
// state of six curves on itself and a child (position, rotation, scale and a
// sprite's alpha), the way characters bob, tilt and pulse.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/renderer.h"

using namespace engine;

namespace {

AnimationCurve curve(const std::string& target, const std::string& property, std::vector<CurveKey> keys) {
    AnimationCurve c;
    c.target = target;
    c.property = property;
    parseCurveProperty(property, c.kind, c.component, c.field);
    c.keys = std::move(keys);
    return c;
}

std::shared_ptr<AnimatorController> runController() {
    auto c = std::make_shared<AnimatorController>();
    AnimatorState run;
    run.name = "run";
    run.length = 0.8f;
    run.loop = true;
    const auto S = KeyInterpolation::Smooth;
    run.curves = {
        curve("", "localPosition.y", {{0, 0, S}, {0.2f, 0.1f, S}, {0.4f, 0, S}, {0.6f, 0.1f, S}, {0.8f, 0, S}}),
        curve("", "localEulerAngles.z", {{0, -4}, {0.4f, 4}, {0.8f, -4}}),
        curve("", "localScale.y", {{0, 1, S}, {0.4f, 1.05f, S}, {0.8f, 1, S}}),
        curve("arm", "localEulerAngles.z", {{0, -30, S}, {0.4f, 30, S}, {0.8f, -30, S}}),
        curve("arm", "localPosition.x", {{0, 0.1f}, {0.4f, -0.1f}, {0.8f, 0.1f}}),
        curve("arm", "color.a", {{0, 1}, {0.4f, 0.8f}, {0.8f, 1}}),
    };
    c->states = {run};
    return c;
}

struct Crowd {
    Game game;
    std::vector<Animator*> animators;
    explicit Crowd(int n) {
        Log::setEcho(false);
        auto controller = runController();
        for (int i = 0; i < n; ++i) {
            SceneObject* o = game.createObject("walker" + std::to_string(i));
            o->setLocalPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 0});
            game.createObject("arm", o)->addComponent<SpriteRenderer>();
            auto* a = o->addComponent<Animator>();
            a->controller = controller;
            animators.push_back(a);
        }
        game.step(1 / 60.f);  // binds every animator's curves
    }
};

// Every animator of the crowd at its own place in the state, as in a level.
void putOutOfStep(Crowd& crowd) {
    for (std::size_t i = 0; i < crowd.animators.size(); ++i)
        crowd.animators[i]->play("run", 0, static_cast<float>(i) / static_cast<float>(crowd.animators.size()));
}

}  // namespace

// The frame's animation pass alone: time, transitions, events and curves of every animator.
static void BM_AnimationPass(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (Animator* a : crowd.animators) a->advance(1 / 60.f);
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                         benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimationPass)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same crowd with every animator at its own place in the state, so that
// none finds the values another worked out for its moment.
static void BM_AnimationPassOutOfStep(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    putOutOfStep(crowd);
    for (auto _ : state)
        for (Animator* a : crowd.animators) a->advance(1 / 60.f);
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                         benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimationPassOutOfStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole frame of the same scene, for scale: input, updates, animation, visibility.
static void BM_FrameOfAnimatedObjects(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) crowd.game.step(1 / 60.f);
}
BENCHMARK(BM_FrameOfAnimatedObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole frame of the crowd out of step, as levels play: the animators'
// walks of the frame and of its physics steps, and the rest.
static void BM_FrameOfAnimatedObjectsOutOfStep(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    putOutOfStep(crowd);
    for (auto _ : state) crowd.game.step(1 / 60.f);
}
BENCHMARK(BM_FrameOfAnimatedObjectsOutOfStep)->Arg(1000)->Unit(benchmark::kMicrosecond);
