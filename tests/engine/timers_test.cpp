/*
 * Drives delayed calls and coroutine routines through hand-chosen frame lengths and checks when,
 * in what order and how often they run. The Timed component leaves a trace of names and frame
 * numbers; a fixture gives each of its tests a new game with one Timed in it, and the test
 * schedules work, steps the game and compares the trace. Routines that take a shared pointer serve
 * another end: its use count shows which references a wait still holds. The log is reached through
 * static functions and shared between tests, so it is emptied before a test relies on it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/wait.h"

using namespace engine;

namespace {
struct Timed : Component {
    std::vector<std::string> calls;
    std::vector<double> times;
    // Stays at -1, which no real step length can be, until the first physics step has run.
    float stepDelta = -1;
    void a() { note("a"); }
    void b() { note("b"); }
    void tick() { note("tick"); }
    // Asks for a zero-delay call from inside a delayed call, to show that the new one waits for a
    // later frame instead of running in the same pass.
    void chain() {
        note("chain");
        invoke("a", 0);
    }
    // Schedules itself again a tenth of a second on, recording the frame.
    void again() {
        frames.push_back(Game::current().frameCount());
        invoke("again", 0.1f);
    }
    // Each new wait starts only when the last one has resumed, so a late resumption would shift
    // all the later entries in frames.
    Routine tenths() {
        for (;;) {
            co_await wait::seconds(0.1f);
            frames.push_back(Game::current().frameCount());
        }
    }
    std::vector<long long> frames;
    void fixedUpdate() override { stepDelta = Time::deltaTime(); }
    // Adds to calls and times together. The routines push to calls directly, so once one has run
    // the two lists no longer match index for index.
    void note(const std::string& s) {
        calls.push_back(s);
        times.push_back(Time::timeAsDouble());
    }

    // Pushes a marker before each wait, so the last entry in calls tells which wait the routine is
    // parked on: "r1" means the one-second wait, "r3" the wait for flag.
    Routine steps() {
        calls.push_back("r0");
        co_await wait::nextFrame();
        calls.push_back("r1");
        co_await wait::seconds(1);
        calls.push_back("r2");
        co_await wait::fixedStep();
        calls.push_back("r3");
        co_await wait::until([this] { return flag; });
        calls.push_back("r4");
    }
    Routine realWait() {
        co_await wait::realSeconds(1);
        calls.push_back("real");
    }
    // Waits on a condition that holds a shared value, for as long as it lives.
    Routine holding(std::shared_ptr<int> held) {
        // The lambda copies held while the parameter keeps its own reference, so the waiting
        // routine accounts for two. The value is 1 in the test, so the condition stays false and
        // the wait never ends by itself.
        std::function<bool()> negative = [held] { return *held < 0; };
        co_await wait::until(std::move(negative));
    }
    // Waits on a condition that holds a shared value, then frame after frame.
    Routine holdingThenFrames(std::shared_ptr<int> held) {
        {
            std::function<bool()> positive = [held] { return *held > 0; };
            // Drops the parameter's reference, leaving the condition's copy as the routine's only
            // one. The block then ends the local function object before the frame waits begin, so
            // nothing in the routine's own frame can keep the value alive.
            held.reset();
            co_await wait::until(std::move(positive));
        }
        for (;;) {
            calls.push_back("frame");
            co_await wait::nextFrame();
        }
    }
    // A wait object that holds a shared value and lets its routine go on at once.
    struct HoldingWait : WaitObject {
        std::shared_ptr<int> held;
        explicit HoldingWait(std::shared_ptr<int> h) : held(std::move(h)) {}
        bool keepWaiting() override { return false; }
    };
    enum class Next { Frame, Seconds, Step, BareCondition, Object };
    // Waits once on what holds a shared value (a condition, or a wait object
    // when byObject), then on waits of one kind that hold nothing of it.
    Routine holdingThen(std::shared_ptr<int> held, bool byObject, Next next) {
        if (byObject) {
            // Moving the parameter into the wait object, and that object into the wait, leaves no
            // second owner behind in the routine's frame.
            auto w = std::make_shared<HoldingWait>(std::move(held));
            co_await wait::object(std::move(w));
        } else {
            std::function<bool()> always = [held] { return *held > 0; };
            held.reset();
            co_await wait::until(std::move(always));
        }
        for (;;) {
            // Pushed before the wait, so the entries count how many times the routine has come
            // round, the first being when the condition or object wait ended.
            calls.push_back("next");
            switch (next) {
                case Next::Frame: co_await wait::nextFrame(); break;
                case Next::Seconds: co_await wait::seconds(0); break;
                case Next::Step: co_await wait::fixedStep(); break;
                case Next::BareCondition: co_await wait::until([] { return true; }); break;
                case Next::Object: co_await wait::object(std::make_shared<HoldingWait>(nullptr)); break;
            }
        }
    }
    // Notes its name when its frame goes, however it ends.
    struct Farewell {
        // Refers to the component's own list, so the component must still exist when the routine's
        // frame is destroyed.
        std::vector<std::string>& to;
        std::string name;
        ~Farewell() { to.push_back("end " + name); }
    };
    Routine everyFrame(std::string name) {
        // Lives in the coroutine frame. The loop below never finishes, so the destructor runs only
        // when the frame itself is destroyed, and its note marks that moment.
        Farewell bye{calls, std::move(name)};
        for (;;) co_await wait::nextFrame();
    }
    Routine failing() {
        // Waiting first puts the throw inside a frame step, where the game resumes the routine,
        // and not inside the startRoutine call.
        co_await wait::nextFrame();
        throw std::runtime_error("routine broke");
    }
    bool flag = false;
};
}  // namespace

// Calls are scheduled by name, so a method must be listed here before invoke can find it. A new
// method on Timed needs its own line.
ENGINE_REGISTER_COMPONENT(Timed, r) {
    r.method("a", &Timed::a);
    r.method("b", &Timed::b);
    r.method("tick", &Timed::tick);
    r.method("chain", &Timed::chain);
    r.method("again", &Timed::again);
}

class Timers : public ::testing::Test {
protected:
    void SetUp() override {
        // Without this, a Log::contains check could be met by a message from an earlier test.
        Log::clear();
        Log::setEcho(false);
        t = game.createObject("timer")->addComponent<Timed>();
    }
    Game game;
    Timed* t = nullptr;
};

TEST_F(Timers, DelayedCallsFireInDueOrderTiesInSchedulingOrder) {
    // Scheduled before "a" but due after it, so due time has to win over scheduling order; "b" and
    // "tick" share 0.5 and fall back on that order.
    t->invoke("b", 0.5f);
    t->invoke("a", 0.1f);
    t->invoke("tick", 0.5f);
    game.runFor(1.0f, 0.05f);
    EXPECT_EQ(t->calls, (std::vector<std::string>{"a", "b", "tick"}));
}

TEST_F(Timers, ZeroDelayFiresOnTheNextFrameNeverInsideTheCall) {
    t->invoke("chain", 0);
    game.step(0.01f);
    EXPECT_EQ(t->calls, (std::vector<std::string>{"chain"}));
    game.step(0.01f);
    EXPECT_EQ(t->calls, (std::vector<std::string>{"chain", "a"}));
}

TEST_F(Timers, RepeatingCallDoesNotCatchUp) {
    // Due at 0.1, then every 0.1. The clock reads 0.05, then 0.35, where the dues at 0.1, 0.2 and
    // 0.3 have passed but one call is made; 0.38 is still short of 0.4, and 0.41 brings the
    // second.
    t->invokeRepeating("tick", 0.1f, 0.1f);
    game.step(0.05f);
    game.step(0.3f);  // a long frame covers three periods
    EXPECT_EQ(t->calls.size(), 1u);
    game.step(0.03f);  // 0.38: the next period is due at 0.4, not at once
    EXPECT_EQ(t->calls.size(), 1u);
    game.step(0.03f);
    EXPECT_EQ(t->calls.size(), 2u);
    t->cancelInvoke("tick");
    EXPECT_FALSE(t->isInvoking("tick"));
    game.runFor(1.0f, 0.05f);
    EXPECT_EQ(t->calls.size(), 2u);
}

// Five 0.02 s frames sum to a hair under 0.1 in floats; a call or a wait due
// then fires in that fifth frame, not the sixth, however long the game runs.
TEST_F(Timers, TenthsOfASecondFireEveryFifthFrameAtFiftyFramesASecond) {
    struct Row {
        const char* name;
        int framesBefore;  // long frames run before the chains begin
    };
    for (const Row row : {Row{"at start-up", 0}, Row{"after an hour", 10800}, Row{"after ten hours", 108000}}) {
        SCOPED_TRACE(row.name);
        Game g;
        // Long frames bring the clock to a large value in few steps. What is measured afterwards
        // is relative to first, so the same expectations hold for each row.
        g.runFrames(row.framesBefore, Game::kMaxFrameTime);
        auto* calls = g.createObject("calls")->addComponent<Timed>();
        auto* repeating = g.createObject("repeating")->addComponent<Timed>();
        auto* routine = g.createObject("routine")->addComponent<Timed>();
        const long long first = g.frameCount();
        calls->invoke("again", 0.1f);
        repeating->invokeRepeating("tick", 0.1f, 0.1f);
        routine->startRoutine(routine->tenths());
        // 5000 frames of 0.02 s make 100 s, which is 1000 tenths. One call a frame late would
        // shift the rest of its chain and leave fewer than 1000 entries.
        g.runFrames(5000, 0.02f);
        ASSERT_EQ(calls->frames.size(), 1000u);
        ASSERT_EQ(routine->frames.size(), 1000u);
        EXPECT_EQ(repeating->calls.size(), 1000u);
        // A stride of 111 samples ten entries from 0 to 999, both ends included. Entry 0 is wanted
        // at first + 5 and entry 999 at first + 5000.
        for (std::size_t i = 0; i < 1000; i += 111) {
            const long long want = first + 5 * static_cast<long long>(i + 1);
            EXPECT_EQ(calls->frames[i], want) << "call " << i;
            EXPECT_EQ(routine->frames[i], want) << "wait " << i;
        }
    }
}

TEST_F(Timers, ACallIsNotFiredAFrameEarly) {
    t->invoke("a", 0.1f);
    t->startRoutine(t->tenths());
    game.runFrames(3, 0.0333f);  // 0.0999: short of the due time by far more than rounding
    EXPECT_TRUE(t->calls.empty());
    EXPECT_TRUE(t->frames.empty());
    // The fourth frame brings the clock to 0.1332, past the due time.
    game.step(0.0333f);
    EXPECT_EQ(t->calls.size(), 1u);
    EXPECT_EQ(t->frames.size(), 1u);
}

TEST_F(Timers, CancelByNameDropsEveryPendingCallOfThatName) {
    t->invoke("a", 0.2f);
    t->invoke("a", 0.4f);
    t->invoke("b", 0.3f);
    EXPECT_TRUE(t->isInvoking("a"));
    t->cancelInvoke("a");
    game.runFor(1.0f, 0.05f);
    EXPECT_EQ(t->calls, (std::vector<std::string>{"b"}));
}

TEST_F(Timers, UnknownMethodIsLoggedAndIgnored) {
    t->invoke("nope", 0);
    EXPECT_FALSE(t->isInvoking());
    EXPECT_TRUE(Log::contains("nope"));
}

TEST_F(Timers, TimeScaleStretchesDelays) {
    // Game time runs at 1.25 times the frame time: 3.95 s gives 4.9375, short of 5, and another
    // 0.1 s gives 5.0625, past it.
    game.setTimeScale(1.25f);
    t->invoke("a", 5.0f);
    game.runFor(3.95f, 0.05f);
    EXPECT_TRUE(t->calls.empty());
    game.runFor(0.1f, 0.05f);
    ASSERT_EQ(t->calls.size(), 1u);

    // With the scale at zero game time stands still, so even a 0.01 s delay never falls due and no
    // further physics steps are taken.
    game.setTimeScale(0);
    t->invoke("b", 0.01f);
    game.runFor(2.0f, 0.05f);
    EXPECT_EQ(t->calls.size(), 1u);
    EXPECT_EQ(game.physicsStepCount() > 0, true);
    long long steps = game.physicsStepCount();
    game.runFrames(10);
    EXPECT_EQ(game.physicsStepCount(), steps);
}

TEST_F(Timers, FrameTimeInsidePhysicsStepIsTheFixedStep) {
    // Frames of 1/30 s are longer than the 0.02 s step, so the two lengths can be told apart:
    // fixedUpdate must see the step, and code after the frame must see the frame length again.
    game.runFrames(3, 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(t->stepDelta, 0.02f);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 30.0f, 1e-6);
}

TEST_F(Timers, RoutineWaitsInOrder) {
    game.step(0.02f);
    RoutineHandle h = t->startRoutine(t->steps());
    EXPECT_EQ(t->calls, (std::vector<std::string>{"r0"}));  // runs synchronously up to the first wait
    game.step(0.02f);
    EXPECT_EQ(t->calls.back(), "r1");
    // 0.9 s is short of the one-second wait begun at "r1"; the next 0.2 s takes it past.
    game.runFor(0.9f, 0.05f);
    EXPECT_EQ(t->calls.back(), "r1");
    game.runFor(0.2f, 0.05f);
    EXPECT_EQ(t->calls.back(), "r3");  // r2 then the next physics step
    EXPECT_TRUE(h.isRunning());
    t->flag = true;
    game.step(0.02f);
    EXPECT_EQ(t->calls.back(), "r4");
    EXPECT_FALSE(h.isRunning());
}

TEST_F(Timers, DeactivationStopsRoutinesButNotDelayedCalls) {
    RoutineHandle h = t->startRoutine(t->steps());
    t->invoke("a", 0.1f);
    // The routine has already pushed "r0" and is stopped at its first wait, while the call due at
    // 0.1 still arrives. Starting another routine on the inactive object gives a handle that isn't
    // running, and a log message.
    t->gameObject()->setActive(false);
    EXPECT_FALSE(h.isRunning());
    game.runFor(0.5f, 0.05f);
    EXPECT_EQ(t->calls, (std::vector<std::string>{"r0", "a"}));
    RoutineHandle h2 = t->startRoutine(t->steps());
    EXPECT_FALSE(h2.isRunning());
    EXPECT_TRUE(Log::contains("inactive"));
}

TEST_F(Timers, RealTimeWaitIgnoresTimeScale) {
    // Game time is frozen, so only the unscaled frame lengths can end this wait: 0.9 s is too
    // little, 1.1 s enough.
    game.setTimeScale(0);
    t->startRoutine(t->realWait());
    game.runFor(0.9f, 0.05f);
    EXPECT_TRUE(t->calls.empty());
    game.runFor(0.2f, 0.05f);
    EXPECT_EQ(t->calls, (std::vector<std::string>{"real"}));
}

TEST_F(Timers, ThrowingRoutineEndsAloneAndIsLogged) {
    // Started before the good routine, so the exception comes up first and must not keep the other
    // from being resumed.
    RoutineHandle bad = t->startRoutine(t->failing());
    RoutineHandle good = t->startRoutine(t->steps());
    game.runFrames(2);
    EXPECT_FALSE(bad.isRunning());
    EXPECT_TRUE(good.isRunning());
    EXPECT_TRUE(Log::contains("routine broke"));
    bad.stop();  // stopping an ended routine is harmless
    t->stopAllRoutines();
    EXPECT_FALSE(good.isRunning());
}

TEST_F(Timers, DestroyDropsDelayedCallsAndRoutines) {
    RoutineHandle h = t->startRoutine(t->steps());
    t->invoke("a", 0.1f);
    // The component goes with its object, so t is not used after this; the handle can still be
    // asked.
    SceneObject::destroy(t->gameObject());
    game.runFor(0.5f, 0.05f);
    EXPECT_FALSE(h.isRunning());
}

TEST(LogCapture, KeepsCountingPastItsCapacity) {
    Log::clear();
    Log::setEcho(false);
    for (int i = 0; i < 30000; ++i) Log::info("line " + std::to_string(i));
    Log::error("last");
    // The count covers all 30000 lines although at most 20000 entries are kept. The newest entry
    // must be among those kept.
    EXPECT_EQ(Log::count(LogLevel::Info), 30000u);
    EXPECT_EQ(Log::count(LogLevel::Error), 1u);
    EXPECT_LE(Log::entries().size(), 20000u);
    EXPECT_EQ(Log::entries().back().message, "last");
    Log::clear();
}

// A routine waiting on a condition that captured a shared value gives up
// exactly its own references when its object goes: the value's other owners
// keep it alive.
TEST_F(Timers, AStoppedConditionWaitReleasesItsCapturesOnce) {
    auto held = std::make_shared<int>(1);
    t->startRoutine(t->holding(held));
    game.step(0.02f);
    EXPECT_EQ(held.use_count(), 3) << "ours, the routine's argument and the condition's copy";
    SceneObject::destroy(&t->object());
    game.step(0.02f);
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(Timers, AFrameWaitAfterAConditionReleasesTheConditionsCaptures) {
    auto held = std::make_shared<int>(1);
    t->startRoutine(t->holdingThenFrames(held));
    EXPECT_EQ(held.use_count(), 2) << "ours and the condition's copy";
    // The condition is already true, so this step ends its wait and the routine parks on a frame
    // wait. That new wait must not go on holding the finished condition.
    game.step(0.02f);
    EXPECT_EQ(t->calls, (std::vector<std::string>{"frame"}));
    EXPECT_EQ(held.use_count(), 1) << "the frame wait keeps no condition";
    game.step(0.02f);
    EXPECT_EQ(t->calls, (std::vector<std::string>{"frame", "frame"}));
}

// Whatever wait follows a wait on a condition or an object, the routine
// lets go of what that one held as the next begins, and goes on waiting.
TEST_F(Timers, TheWaitAfterAConditionOrObjectReleasesWhatItHeld) {
    using Next = Timed::Next;
    const struct {
        const char* name;
        Next next;
    } cases[] = {{"frame", Next::Frame},
                 {"seconds", Next::Seconds},
                 {"physics step", Next::Step},
                 {"condition of its own", Next::BareCondition},
                 {"object of its own", Next::Object}};
    // All ten combinations run on the same component, which is why calls is cleared at the start
    // and the routine stopped at the end: one left running would add its own "next" to the
    // following row.
    for (bool byObject : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(byObject ? "object, then " : "condition, then ") + c.name);
            t->calls.clear();
            auto held = std::make_shared<int>(1);
            RoutineHandle h = t->startRoutine(t->holdingThen(held, byObject, c.next));
            EXPECT_EQ(held.use_count(), 2) << "ours and the first wait's";
            game.step(0.02f);
            EXPECT_EQ(t->calls, (std::vector<std::string>{"next"}));
            EXPECT_EQ(held.use_count(), 1) << "the next wait holds none of it";
            // Frames of 0.02 s match the physics step, so the physics wait also comes round once a
            // frame and one expected list serves all five kinds.
            game.step(0.02f);
            game.step(0.02f);
            EXPECT_EQ(t->calls, (std::vector<std::string>{"next", "next", "next"})) << "and goes on";
            EXPECT_TRUE(h.isRunning());
            h.stop();
        }
}

TEST_F(Timers, DeactivationStopsEveryRoutineInStartOrder) {
    for (int count : {1, 2, 4, 5, 9}) {
        SCOPED_TRACE(count);
        t->calls.clear();
        std::vector<RoutineHandle> handles;
        std::vector<std::string> ends;
        for (int i = 0; i < count; ++i) {
            handles.push_back(t->startRoutine(t->everyFrame(std::to_string(i))));
            ends.push_back("end " + std::to_string(i));
        }
        game.step(0.02f);
        // Stopping a routine destroys its frame, and each Farewell then notes its name, so the
        // order of the notes is the order of stopping. everyFrame pushes nothing else, so the
        // lists must be equal.
        t->object().setActive(false);
        EXPECT_EQ(t->calls, ends);
        for (const RoutineHandle& h : handles) EXPECT_FALSE(h.isRunning());
        // The same component serves the next count, so it has to be active again before more
        // routines can start.
        t->object().setActive(true);
        game.step(0.02f);
        EXPECT_EQ(t->calls, ends) << "nothing resumes after the deactivation";
    }
}
