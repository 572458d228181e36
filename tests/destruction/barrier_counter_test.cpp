// The timed barrier's shot counter and the names content may bind on it.
#include <gtest/gtest.h>

#include "RegistrationCheck.h"
#include "destruction/BarrierCounter.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/object_ref.h"
#include "engine/scene_object.h"

namespace {

TEST(BarrierCounterTest, AbsorbsSixShotsAndEndsOnTheSeventh) {
    engine::Log::setEcho(false);
    engine::Game game;
    // Held as a Ref because it tests false once the object is gone, which the last check relies
    // on.
    engine::Ref<engine::SceneObject> barrier = game.createObject("barrier");
    auto* counter = barrier->addComponent<BarrierCounter>();
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        counter->incraseHit(1);
        EXPECT_EQ(counter->currentHit, i);
        game.step(0.02f);
        // Stops the test if the barrier ended early, since counter is a raw pointer to its
        // component and the next incraseHit would go through it.
        ASSERT_TRUE(barrier);
    }
    counter->incraseHit(1);
    game.step(0.02f);
    EXPECT_FALSE(barrier);
}

TEST(BarrierCounterTest, NamesForContent) {
    // Content binds by these exact strings, so the spelling incraseHit has to match the
    // registration.
    expectRegistered({{"BarrierCounter", {"maxBarrier"}, {"incraseHit", "distruggiBarriera"}}});
}

}  // namespace
