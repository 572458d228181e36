// Routines that may go on in the same frame resume in the order they were
// started, whatever they waited for (a frame, game or real seconds, a
// condition, a physics step then a frame), and a routine stopped or started
// by an earlier one in the pass is treated as at its turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/wait.h"

using namespace engine;

namespace {
enum class Kind { Frame, Seconds, Real, Until, StepThenFrame };

struct Ordered : Component {
    // Each resume as (frame, name); names are the start order.
    std::vector<std::pair<long long, int>> seen;
    // At this frame the routine named `actor` stops `victim` and starts a new one named `started`.
    long long actFrame = -1;
    int actor = -1, started = -1;
    RoutineHandle victim;

    void note(int name) { seen.emplace_back(Game::current().frameCount(), name); }

    Routine loop(int name, Kind kind) {
        for (;;) {
            switch (kind) {
                case Kind::Frame: co_await wait::nextFrame(); break;
                case Kind::Seconds: co_await wait::seconds(0.1f); break;
                case Kind::Real: co_await wait::realSeconds(0.1f); break;
                case Kind::Until: co_await wait::until([] { return true; }); break;
                case Kind::StepThenFrame:
                    co_await wait::fixedStep();
                    co_await wait::nextFrame();
                    break;
            }
            note(name);
            if (name == actor && Game::current().frameCount() == actFrame) {
                victim.stop();
                startRoutine(fresh(started));
            }
        }
    }
    // Runs up to its first wait inside the call that starts it.
    Routine fresh(int name) {
        note(name);
        for (;;) {
            co_await wait::nextFrame();
            note(name);
        }
    }
};

class RoutineOrder : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Log::setEcho(false);
        o = game.createObject("ordered")->addComponent<Ordered>();
    }
    // The names resumed at each frame, in resume order.
    std::map<long long, std::vector<int>> byFrame() const {
        std::map<long long, std::vector<int>> m;
        for (auto [frame, name] : o->seen) m[frame].push_back(name);
        return m;
    }
    Game game;
    Ordered* o = nullptr;
};
}  // namespace

TEST_F(RoutineOrder, ReadyRoutinesResumeInStartOrderWhateverTheyWaitedFor) {
    struct Row {
        const char* name;
        std::vector<Kind> kinds;  // in start order
    };
    const Row rows[] = {
        {"timers first", {Kind::Seconds, Kind::Real, Kind::Frame, Kind::StepThenFrame, Kind::Until, Kind::Frame}},
        {"frames first", {Kind::Frame, Kind::Until, Kind::Seconds, Kind::StepThenFrame, Kind::Real, Kind::Seconds}},
        {"interleaved", {Kind::Seconds, Kind::Frame, Kind::Real, Kind::StepThenFrame, Kind::Seconds, Kind::Until}},
        {"step waiter first", {Kind::StepThenFrame, Kind::Real, Kind::Seconds, Kind::Frame}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        o->seen.clear();
        o->stopAllRoutines();
        for (std::size_t i = 0; i < r.kinds.size(); ++i) o->startRoutine(o->loop(static_cast<int>(i), r.kinds[i]));
        game.runFrames(40, 0.02f);
        std::size_t most = 0;
        for (const auto& [frame, names] : byFrame()) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
            EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "resumed twice in a pass";
            most = std::max(most, names.size());
        }
        EXPECT_EQ(most, r.kinds.size()) << "some frame must see every routine go on together";
    }
}

TEST_F(RoutineOrder, ARoutineStoppedOrStartedInThePassIsTreatedAtItsTurn) {
    struct Row {
        const char* name;
        Kind actor, victim;
    };
    const Row rows[] = {
        {"frame stops frame", Kind::Frame, Kind::Frame},
        {"frame stops timer", Kind::Frame, Kind::Seconds},
        {"timer stops frame", Kind::Seconds, Kind::Frame},
        {"timer stops real timer", Kind::Seconds, Kind::Real},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        o->seen.clear();
        o->stopAllRoutines();
        // Game and real seconds of 0.1 are due at frame 5 of 0.02 s, with the frame waiters.
        const long long start = game.frameCount();
        o->actFrame = start + 5;
        o->actor = 0;
        o->started = 9;
        o->startRoutine(o->loop(0, r.actor));
        o->victim = o->startRoutine(o->loop(1, r.victim));
        o->startRoutine(o->loop(2, Kind::Frame));
        game.runFrames(6, 0.02f);
        auto frames = byFrame();
        std::vector<int> before;
        if (r.actor == Kind::Frame) before.push_back(0);
        if (r.victim == Kind::Frame) before.push_back(1);
        before.push_back(2);
        EXPECT_EQ(frames[start + 4], before);
        // The victim, later in the pass, is stopped before its turn; the new routine runs to
        // its first wait inside the actor's turn and goes on at the next frame, after those
        // started before it.
        EXPECT_EQ(frames[start + 5], (std::vector<int>{0, 9, 2}));
        EXPECT_EQ(frames[start + 6], r.actor == Kind::Frame ? (std::vector<int>{0, 2, 9}) : (std::vector<int>{2, 9}));
        EXPECT_FALSE(o->victim.isRunning());
    }
}
