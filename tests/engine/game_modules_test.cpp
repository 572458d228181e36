#include <gtest/gtest.h>

#include "engine/game.h"
#include "engine/log.h"

using namespace engine;

namespace {

struct RenderOnlyModule : Module {
    void render() override {}
};
struct StepAndPollModule : RenderOnlyModule {
    void physicsStep(float) override {}
    void inputPoll() override {}
};
class HiddenPollModule : public Module {
    void inputPoll() override {}  // private: the registry cannot see it, so it counts as there
};
struct EveryHookModule : Module {
    void inputPoll() override {}
    void physicsStep(float) override {}
    void animationUpdate(float) override {}
    void render() override {}
    void endOfFrame() override {}
    void objectDestroyed(SceneObject&) override {}
};

static_assert(detail::moduleHooks<Module>() == 0);
static_assert(detail::moduleHooks<RenderOnlyModule>() == kHookRender);
static_assert(detail::moduleHooks<StepAndPollModule>() == (kHookRender | kHookPhysicsStep | kHookInputPoll));
static_assert(detail::moduleHooks<HiddenPollModule>() == kHookInputPoll);
static_assert(detail::moduleHooks<EveryHookModule>() == kAllModuleHooks);

// Polls until it has seen `work` polls' worth of work, then idles until given more.
struct CountingPollModule : Module {
    int polls = 0;
    int work = 0;
    void inputPoll() override {
        ++polls;
        if (--work <= 0) setHookIdle(kHookInputPoll, true);
    }
    void give(int n) {
        work = n;
        setHookIdle(kHookInputPoll, false);
    }
};

}  // namespace

ENGINE_REGISTER_MODULE(CountingPollModule, 1000);

TEST(GameModulesTest, AModuleIdleAtAHookIsPassedOverUntilItWantsTheHookAgain) {
    Log::setEcho(false);
    Game game;
    auto& m = game.module<CountingPollModule>();
    game.runFrames(3);
    EXPECT_EQ(m.polls, 1);  // polled once, then idle
    m.give(2);
    game.runFrames(5);
    EXPECT_EQ(m.polls, 3);
    // Idle at one hook only: the frame goes on with the others.
    EXPECT_EQ(game.frameCount(), 8);
}
