/*
 * Plays scripted input into a running Game and checks what game code reads from the static Input
 * queries on each frame. Events, fed as a timeline or one at a time, wait in a queue until a frame
 * reaches their time; that frame then updates the keys, mouse, touches and axes that the queries
 * report. Buttons and axes are looked up by name, from defaults that the project settings can
 * replace or extend. The order of calls matters throughout: feed first, then run a frame, then
 * query.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/game.h"
#include "engine/input.h"
#include "engine/log.h"

using namespace engine;

namespace {

// What a per-frame method sees of one key, frame by frame.
struct KeyWatcher : Component {
    std::string key = "space";
    std::vector<std::string> seen;
    // Adds one entry per frame, with the words in a fixed order and the last space cut off, so a
    // whole run can be compared as a list. A frame with nothing to report gives "-".
    void update() override {
        std::string s;
        if (Input::getKeyDown(key)) s += "down ";
        if (Input::getKey(key)) s += "held ";
        if (Input::getKeyUp(key)) s += "up ";
        seen.push_back(s.empty() ? "-" : s.substr(0, s.size() - 1));
    }
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Log::setEcho(false);
    }
    // Frames of 0.1 s: frame n runs at real time n / 10.
    void frames(int n) { game.runFrames(n, 0.1f); }
    // Each test gets a new fixture and so a new Game; held keys and waiting events do not pass
    // from one test to the next.
    Game game;
};

TEST_F(InputTest, KeyDownHeldAndUpFromATimeline) {
    auto* w = game.createObject("w")->addComponent<KeyWatcher>();
    // The first frame runs at 0.1, so the press at 0.15 shows on the second (0.2) and the release
    // at 0.35 on the fourth (0.4).
    Input::feed(InputTimeline().key(0.15, "space", true).key(0.35, "space", false));
    frames(5);
    EXPECT_EQ(w->seen, (std::vector<std::string>{"-", "down held", "held", "up", "-"}));
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenOnTwoFrames) {
    auto* w = game.createObject("w")->addComponent<KeyWatcher>();
    w->key = "x";
    // Down at 0.11 and up at 0.13 both fall due at the second frame. Playing both there would hide
    // the press from getKey, so the release is put off to the third.
    Input::feed(InputTimeline().keyPress(0.11, "X", 0.02));  // names are not case-sensitive
    frames(4);
    EXPECT_EQ(w->seen, (std::vector<std::string>{"-", "down held", "up", "-"}));
}

TEST_F(InputTest, AnEventThatWaitsAFrameKeepsItsPlaceWhileTheOthersGoOn) {
    auto* x = game.createObject("x")->addComponent<KeyWatcher>();
    x->key = "x";
    auto* y = game.createObject("y")->addComponent<KeyWatcher>();
    y->key = "y";
    // x goes down and up within one frame; y, between the two, and a later y are not held back.
    Input::feed(InputTimeline().key(0.11, "x", true).key(0.12, "y", true).key(0.13, "x", false).key(0.25, "y", false));
    frames(2);
    EXPECT_EQ(Input::pendingEvents(), 2u);  // x's release waits, y's release is not due
    frames(2);
    // Both keys come up on the third frame for different reasons: x's release, due at 0.13, was
    // put off one frame, while y's at 0.25 is simply on time.
    EXPECT_EQ(x->seen, (std::vector<std::string>{"-", "down held", "up", "-"}));
    EXPECT_EQ(y->seen, (std::vector<std::string>{"-", "down held", "up", "-"}));
    EXPECT_EQ(Input::pendingEvents(), 0u);
}

// A long timeline fed at once leaves from its front, a release that waits a
// frame staying ahead of the later presses each time.
TEST_F(InputTest, ALongTimelinePlaysInOrderToTheEnd) {
    auto* x = game.createObject("x")->addComponent<KeyWatcher>();
    x->key = "x";
    constexpr int kPresses = 300;
    InputTimeline t;
    // Down and up at once, every 0.2 s: the release waits for the next frame.
    for (int i = 0; i < kPresses; ++i) t.keyPress(0.05 + 0.2 * i, "x", 0);
    Input::feed(t);
    ASSERT_EQ(Input::pendingEvents(), 2u * kPresses);
    // Press i is due at 0.05 + 0.2 * i and shows on frame 2i + 1, its release on frame 2i + 2. The
    // last press, i = 299, therefore takes frames 599 and 600, and the queue must be empty just
    // then.
    frames(2 * kPresses);
    std::vector<std::string> expected;
    for (int i = 0; i < kPresses; ++i) {
        expected.push_back("down held");
        expected.push_back("up");
    }
    EXPECT_EQ(x->seen, expected);
    EXPECT_EQ(Input::pendingEvents(), 0u);
}

TEST_F(InputTest, KeysWorkAtTimeScaleZero) {
    // Events are timed by real time, so a game paused through its time scale still receives them.
    game.setTimeScale(0);
    auto* w = game.createObject("w")->addComponent<KeyWatcher>();
    w->key = "p";
    // This only queues the press; the queries see it once the next frame has run.
    Input::pressKey("p");
    frames(1);
    Input::releaseKey("p");
    frames(1);
    EXPECT_EQ(w->seen, (std::vector<std::string>{"down held", "up"}));
    EXPECT_EQ(Input::pendingEvents(), 0u);
}

TEST_F(InputTest, KeyNames) {
    for (const char* k : {"space", "right", "left", "up", "down", "a", "z", "0", "6", "left shift", "return", "escape"})
        EXPECT_TRUE(Input::isKnownKey(k)) << k;
    EXPECT_THROW(Input::getKey("spacebar"), std::invalid_argument);
    EXPECT_THROW(Input::pressKey("no key"), std::invalid_argument);
    // The timeline refuses a bad name while it is being built, before anything is fed.
    EXPECT_THROW(InputTimeline().key(0, "??", true), std::invalid_argument);
}

TEST_F(InputTest, ButtonsAndAxesWithDefaults) {
    // By default Fire1 answers to both left ctrl and mouse button 0. The key arrives on the first
    // frame and the mouse button on the third, while the key is still held.
    Input::feed(InputTimeline().key(0.05, "left ctrl", true).mouseButton(0.25, 0, true, {5, 5}));
    frames(1);
    EXPECT_TRUE(Input::getButtonDown("Fire1"));
    EXPECT_TRUE(Input::getButton("Fire1"));
    EXPECT_FALSE(Input::getButton("Jump"));
    frames(2);
    EXPECT_FALSE(Input::getButtonDown("Fire1"));  // a second key of a held button is no new press
    EXPECT_TRUE(Input::getMouseButton(0));
    Input::releaseKey("left ctrl");
    frames(1);
    EXPECT_FALSE(Input::getButtonUp("Fire1"));  // the mouse button still holds it
    Input::mouseButton(0, false, {5, 5});
    frames(1);
    EXPECT_TRUE(Input::getButtonUp("Fire1"));
    EXPECT_THROW(Input::getButton("Fly"), std::invalid_argument);
    EXPECT_THROW(Input::getAxis("Roll"), std::invalid_argument);

    Input::pressKey("right");
    frames(1);
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), 1);
    // The raw value jumps to 1 at once, while the smoothed one moves by 3 * 0.1 = 0.3 in a frame.
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.3f, 1e-5f);  // sensitivity 3 a second
    frames(5);
    // Six frames at 0.3 would come to 1.8; the value stops at 1.
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1);
    Input::releaseKey("right");
    Input::pressKey("a");  // the other way: snaps through 0
    frames(1);
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), -1);
    // Snapping drops the old 1 to 0 before the step of 0.3 the other way. Without it the value
    // would be 0.7 here.
    EXPECT_NEAR(Input::getAxis("Horizontal"), -0.3f, 1e-5f);
    Input::releaseKey("a");
    frames(1);
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0, 1e-5f);
}

TEST_F(InputTest, ProjectSettingsDefineButtonsAndAxes) {
    game.settings().input = Json::parse(R"({"buttons": {"Jump": ["w", "up"], "Fire1": "s"},
                                            "axes": {"Vertical": {"negative": ["s"], "positive": ["w"],
                                                                  "sensitivity": 10, "snap": false}}})");
    Input::pressKey("up");
    Input::pressKey("w");
    frames(1);
    EXPECT_TRUE(Input::getButton("Jump"));
    EXPECT_FALSE(Input::getButton("Fire1"));
    // Sensitivity 10 over a frame of 0.1 s covers the whole way to 1 at once.
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 1);
    EXPECT_TRUE(Input::getButton("Cancel") == false);  // defaults stay
    game.settings().input = Json::parse(R"({"buttons": {"Jump": ["no such key"]}})");
    // Assigning the settings does not check the key names; the error appears at the query that
    // needs the button.
    EXPECT_THROW(Input::getButton("Jump"), std::invalid_argument);
}

// However the input settings change between two queries of one frame, the
// second query sees the change.
TEST_F(InputTest, EveryChangeOfTheInputSettingsIsSeenAtTheNextQuery) {
    const Json jumpOnX = Json::parse(R"({"buttons": {"Jump": "x"}})");
    struct Row {
        const char* name;
        bool referenceFirst;  // a writable reference is taken before the first query
        std::function<void(Game&, Json* early)> change;
    };
    const Row rows[] = {
        {"assigned", false, [&](Game& g, Json*) { g.settings().input = jumpOnX; }},
        {"the whole settings assigned", false,
         [&](Game& g, Json*) {
             // The settings are copied, changed and assigned back as a whole, so the input part is
             // replaced along with everything else.
             ProjectSettings s = g.settings();
             s.input = jumpOnX;
             g.settings() = s;
         }},
        {"through a reference taken before", true, [&](Game&, Json* early) { *early = jumpOnX; }},
        {"through a reference taken now", false,
         [&](Game& g, Json*) { g.settings().input.get()["buttons"]["Jump"] = "x"; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Game g;
        // A reference taken this early is written to only after the queries below. Taking it
        // cannot serve as the sign of a change, so the later query has to notice the new content
        // itself.
        Json* early = r.referenceFirst ? &g.settings().input.get() : nullptr;
        Input::pressKey("x");
        g.step(0.1f);
        EXPECT_FALSE(Input::getButton("Jump"));
        EXPECT_FALSE(Input::getButton("Jump"));  // looked at again unchanged
        r.change(g, early);
        // No frame runs after the change: the key x is already held, and only the meaning of
        // "Jump" is new.
        EXPECT_TRUE(Input::getButton("Jump"));
    }
}

TEST_F(InputTest, InputAfterQuietFramesAndAKeyHeldIntoANewAxis) {
    frames(10);  // nothing fed: the polls have nothing to do
    Input::pressKey("x");
    frames(1);
    EXPECT_TRUE(Input::getKeyDown("x"));
    frames(3);
    // The key was on no axis while held; an axis made of it moves at the next frames.
    game.settings().input = Json::parse(R"({"axes": {"Roll": {"positive": ["x"], "sensitivity": 2}}})");
    frames(2);
    // Two frames at 2 * 0.1 each give 0.4, counted from the new settings and not from when the key
    // went down.
    EXPECT_NEAR(Input::getAxis("Roll"), 0.4f, 1e-5f);
    Input::releaseKey("x");
    frames(10);
    EXPECT_FLOAT_EQ(Input::getAxis("Roll"), 0);
    Input::touch(0, TouchPhase::Began, {3, 4});
    frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
}

TEST_F(InputTest, TouchPhasesFrameByFrame) {
    Input::feed(InputTimeline()
                    .touch(0.05, 0, TouchPhase::Began, {100, 50})
                    .touch(0.15, 1, TouchPhase::Began, {700, 40})
                    .touch(0.25, 0, TouchPhase::Moved, {130, 60})
                    .touch(0.45, 0, TouchPhase::Ended, {131, 60}));
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        frames(1);
        std::string s;
        for (const Touch& t : Input::touches()) {
            // Indexed by the number of the phase, so the names must stand in the order of the
            // TouchPhase enumerators.
            static const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
            s += std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)] + " ";
        }
        seen.push_back(s);
    }
    // A finger with no event on a frame is stationary. An ended one is still listed for that
    // frame, as finger 0 is on the fifth, and is gone on the next.
    EXPECT_EQ(seen, (std::vector<std::string>{"0:began ", "0:stationary 1:began ", "0:moved 1:stationary ",
                                              "0:stationary 1:stationary ", "0:ended 1:stationary ",
                                              "1:stationary "}));
    EXPECT_EQ(Input::touchCount(), 1);
    // The argument is a place in the current list and not a finger id: with finger 0 gone, finger
    // 1 is at place 0.
    EXPECT_EQ(Input::getTouch(0).position, (Vector2{700, 40}));
    EXPECT_THROW(Input::getTouch(1), std::out_of_range);
}

TEST_F(InputTest, TouchDeltaAndMouse) {
    Input::touch(2, TouchPhase::Began, {10, 10});
    frames(1);
    Input::touch(2, TouchPhase::Moved, {15, 30});
    frames(1);
    // The difference from the last position, {15 - 10, 30 - 10}. It falls back to zero on a frame
    // without movement.
    EXPECT_EQ(Input::getTouch(0).deltaPosition, (Vector2{5, 20}));
    frames(1);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, (Vector2{0, 0}));

    Input::mouseMove({40, 80});
    // A button event carries a position too, so the pointer ends at {42, 81} and not where the
    // move put it.
    Input::mouseButton(1, true, {42, 81});
    frames(1);
    EXPECT_EQ(Input::mousePosition(), (Vector3{42, 81, 0}));
    EXPECT_TRUE(Input::getMouseButtonDown(1));
    EXPECT_TRUE(Input::getKey("mouse 1"));
    Input::mouseButton(1, false, {42, 81});
    frames(1);
    EXPECT_TRUE(Input::getMouseButtonUp(1));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, TimelineFromJson) {
    auto t = InputTimeline::fromJson(Json::parse(R"([
        {"time": 0.1, "key": "space", "action": "press", "duration": 0.3},
        {"time": 0.2, "touch": 0, "phase": "tap", "x": 10, "y": 20},
        {"time": 0.3, "mouse": 0, "action": "down", "x": 1, "y": 2},
        {"time": 0.4, "mouseMove": true, "x": 5, "y": 6}
    ])"));
    // The press and the tap each become two events, the mouse button and the move one each: 2 + 2
    // + 1 + 1 = 6.
    ASSERT_EQ(t.events.size(), 6u);
    // 0.1 + 0.3. It stands before the tap at 0.2, so the list keeps the order of the entries and
    // is not sorted by time.
    EXPECT_EQ(t.events[1].time, 0.4);  // the release of the press
    EXPECT_EQ(t.events[1].down, false);
    EXPECT_EQ(t.events[3].phase, TouchPhase::Ended);
    EXPECT_EQ(t.events[4].kind, InputEvent::Kind::MouseButton);

    const char* bad[] = {R"({"key": "space"})", R"([{"key": "space"}])", R"([{"time": 1, "key": "spacebar"}])",
                         R"([{"time": 1, "touch": 0, "phase": "wiggle"}])", R"([{"time": 1, "jump": true}])"};
    for (const char* b : bad) EXPECT_THROW(InputTimeline::fromJson(Json::parse(b)), std::invalid_argument) << b;
    try {
        InputTimeline::fromJson(Json::parse(R"([{"time": 1, "key": "a"}, {"time": 2, "key": "bad"}])"));
    } catch (const std::invalid_argument& e) {
        // Entries are counted from 0, so the bad second one is reported as event 1.
        EXPECT_NE(std::string(e.what()).find("input event 1"), std::string::npos);
    }
}

TEST_F(InputTest, ResetForgetsEverything) {
    // The release at 5 s is still waiting when reset() is called, so the reset has a held key, a
    // touch and a queued event to drop.
    Input::feed(InputTimeline().key(0.05, "space", true).key(5, "space", false).touch(0.05, 0, TouchPhase::Began, {}));
    frames(1);
    Input::reset();
    EXPECT_FALSE(Input::getKey("space"));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::pendingEvents(), 0u);
}

TEST_F(InputTest, AKeyNameIsReadAgainWhereItsTextChanged) {
    Input::pressKey("a");
    Input::pressKey("left shift");
    frames(1);
    // One buffer for every row: the same place in memory holds other names.
    std::string name;
    // Room for the longest name here, "left shift" with 10 characters, so that assign() does not
    // move the text to another buffer.
    name.reserve(15);
    struct Case {
        const char* text;
        bool held, throws;
    };
    const Case cases[] = {
        {"a", true, false},          {"d", false, false},      {"A", true, false},
        {"left shift", true, false}, {"LEFT SHIFT", true, false}, {"left alt", false, false},
        {"left shiff", false, true}, {"", false, true},         {"a", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        name.assign(c.text);
        // Asked twice, so that a result remembered from the first query is tried as well; a bad
        // name must throw both times.
        for (int again = 0; again < 2; ++again) {
            if (c.throws) {
                EXPECT_THROW(Input::getKey(name), std::invalid_argument);
                continue;
            }
            EXPECT_EQ(Input::getKey(name), c.held);
            // Just one frame has run since the presses, so a key that is held also counts as newly
            // down.
            EXPECT_EQ(Input::getKeyDown(name), c.held);
            EXPECT_FALSE(Input::getKeyUp(name));
        }
    }
}

TEST_F(InputTest, QueriesReadTheInputOfTheCurrentRuntime) {
    Input::pressKey("space");
    frames(1);
    {
        Game other;  // current while it lives
        EXPECT_FALSE(Input::getKey("space"));
        Input::pressKey("x");
        other.step(0.1f);
        EXPECT_TRUE(Input::getKeyDown("x"));
    }
    // With the inner game gone the outer one is current again, its key still held; x went to the
    // inner game alone.
    EXPECT_TRUE(Input::getKey("space"));
    EXPECT_FALSE(Input::getKey("x"));
    Game another;  // made where the last one may have been
    EXPECT_FALSE(Input::getKey("x"));
    EXPECT_FALSE(Input::getKey("space"));
}

}  // namespace
