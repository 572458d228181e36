// Runs the built platformer executable and reads what it reports.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bmp_picture.h"
#include "engine/registry.h"
#include "TempFolder.h"

using engine::Json;

namespace {

// Starts the built program through the shell and checks it from outside: its exit code, its two
// output streams and the JSON report it writes. The fixture first makes a copy of the shipped
// content that opens on the sample scene. A test then passes arguments to run() or runHeadless(),
// which add the folders, wait for the process to end and hand back a RunResult. Tests that need a
// smaller world write one with content() and name it with --content, which takes the place of the
// sample copy. Files live under the fixture's temporary folder, and the data folder is shared by
// the runs of one test.
const std::filesystem::path kBinary = PLATFORMER_BINARY_DIR "/app/platformer";

// Wraps the text in single quotes, inside which the shell expands nothing, so spaces and $ arrive
// as written. A single quote cannot stand inside such quotes, so it closes them, adds an escaped
// quote and opens them again: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A file that cannot be opened reads as an empty string, with no error here. That suits the output
// files, but parsing such a text as JSON throws, so run() checks that the report exists before
// reading it.
std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct RunResult {
    // Stays -1 when the command did not end by a normal exit, a value none of the tests expect.
    int exitCode = -1;
    std::string out, err;
    std::optional<Json> report;  // from --report, when it was asked for and written
};

// The test framework builds a new fixture object for each test, so the folder and both counters
// below start afresh, and only runs within one test can see each other's data.
class PlatformerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion in SetUp keeps the test body from running, so a missing executable
        // gives this one message and not a string of misleading failures.
        ASSERT_TRUE(std::filesystem::exists(kBinary)) << kBinary << " is not built";
        // The game's content with the engine sample first in the build list, so
        // that these runs stay on the sample while the game's own scenes grow.
        sampleDir = tmp / "sample-content";
        // The copy is what lets the build list be rewritten below without touching the source
        // tree.
        std::filesystem::copy(PLATFORMER_SOURCE_DIR "/content", sampleDir, std::filesystem::copy_options::recursive);
        Json project = Json::parse(readText(sampleDir / "project.json"));
        // Sample goes in front and is skipped in the loop, so it is listed once and the others
        // keep their order: a list of X, Sample, Y becomes Sample, X, Y. A project without a build
        // list ends up with Sample alone.
        Json scenes = Json::array({"Sample"});
        for (const auto& n : project.value("buildScenes", Json::array()))
            if (n != "Sample") scenes.push_back(n);
        project["buildScenes"] = scenes;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before a run reads it.
        std::ofstream(sampleDir / "project.json") << project.dump(2);
    }

    // Runs the executable with the arguments (a data folder of its own added);
    // `prefix` goes before it on the command line (an environment, a wrapper).
    RunResult run(std::vector<std::string> args, bool withReport = true, const std::string& prefix = "") {
        args.insert(args.begin(), {"--data", (tmp / "data").string()});
        // The sample copy is only the default: a test that passes its own --content must not get a
        // second one. The finished order is --content, --data, the test's arguments, then
        // --report.
        if (std::find(args.begin(), args.end(), "--content") == args.end())
            args.insert(args.begin(), {"--content", sampleDir.string()});
        // The number rises with every run, so a run that writes no report cannot be mistaken for
        // an earlier one that did.
        std::filesystem::path reportFile = tmp / ("report" + std::to_string(++runs) + ".json");
        if (withReport) args.insert(args.end(), {"--report", reportFile.string()});
        // The prefix goes in unquoted because it holds several shell words and may rely on
        // expansion, as the ASAN_OPTIONS part of the window test does. It must end in a space, or
        // it would run into the path of the executable.
        std::string cmd = prefix + quoted(kBinary.string());
        for (const auto& a : args) cmd += " " + quoted(a);
        std::filesystem::path out = tmp / "stdout", err = tmp / "stderr";
        // The redirections come after the whole command, so they also catch what a wrapper named
        // in the prefix prints.
        cmd += " >" + quoted(out.string()) + " 2>" + quoted(err.string());
        int status = std::system(cmd.c_str());
        RunResult r;
        // std::system returns a wait status, not the exit code itself, so the code has to be
        // unpacked before it can be compared with 0, 1 or 2.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readText(out);
        r.err = readText(err);
        // The report stays empty when none was asked for or none was written, so a test has to
        // know it is there before dereferencing it. A broken report throws here and fails the
        // test.
        if (withReport && std::filesystem::exists(reportFile)) r.report = Json::parse(readText(reportFile));
        return r;
    }

    // Runs with the defaults of run(): a report is asked for and nothing goes before the
    // executable. The tests of display detection and of the window call run() directly, since
    // --headless would decide the mode for them.
    RunResult runHeadless(std::vector<std::string> args) {
        args.insert(args.begin(), "--headless");
        return run(std::move(args));
    }

    // A content folder of the test's own: project settings (none when empty) and scenes by name.
    std::string content(const std::string& project, const std::vector<std::pair<std::string, std::string>>& scenes) {
        // A folder per call keeps the cases of a loop apart, so a project file left by one case
        // cannot rescue the next case, which is meant to have none.
        std::string dir = "content" + std::to_string(++contents);
        std::filesystem::create_directories(tmp / (dir + "/scenes"));
        if (!project.empty()) tmp.write(dir + "/project.json", project);
        for (const auto& [name, text] : scenes) tmp.write(dir + "/scenes/" + name + ".json", text);
        return (tmp / dir).string();
    }

    // Matches any part of a message, so callers give only the stable words. A report without a log
    // throws and does not pass as "not found".
    static bool logHas(const Json& report, const std::string& text) {
        for (const Json& e : report.at("log"))
            if (e.at("message").get<std::string>().find(text) != std::string::npos) return true;
        return false;
    }

    TempFolder tmp;
    std::filesystem::path sampleDir;
    int runs = 0, contents = 0;
};

// --- the sample scene, scripted ---

TEST_F(PlatformerTest, SampleRunFeedsTheTimelineAndReportsTheFrames) {
    // The same script in both file forms; the press at 100 s is past the run's end.
    struct Case {
        const char* name;
        const char* text;
    };
    // The entries are deliberately not in time order (0.6 s stands before 0.5 s), and the last
    // JSON entry has no action, yet both forms must give the same event counts, so a bare key
    // counts as a press.
    const Case cases[] = {
        {"lines",
         "# a scripted run\n"
         "0.1 key right press 0.3\n"
         "0.2 key left shift down\n"
         "0.6 key left shift up\n"
         "0.5 touch 0 tap 640 360\n"
         "0.7 mouse 0 click 100 100 0.05\n"
         "0.8 move 200 300\n"
         "100 key space press\n"},
        {"json",
         R"([{"time": 0.1, "key": "right", "action": "press", "duration": 0.3},
             {"time": 0.2, "key": "left shift", "action": "down"},
             {"time": 0.6, "key": "left shift", "action": "up"},
             {"time": 0.5, "touch": 0, "phase": "tap", "x": 640, "y": 360},
             {"time": 0.7, "mouse": 0, "action": "click", "x": 100, "y": 100, "duration": 0.05},
             {"time": 0.8, "mouseMove": true, "x": 200, "y": 300},
             {"time": 100, "key": "space"}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string input = tmp.write(std::string("input-") + c.name, c.text).string();
        RunResult r = runHeadless({"--frames", "120", "--input", input, "--query", "Box:Transform.position", "--query",
                             "Canvas/Title:Text.text"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_TRUE(r.report);
        const Json& j = *r.report;
        EXPECT_EQ(j.at("mode"), "headless");
        EXPECT_EQ(j.at("frames"), 120);
        // Headless frames last the fixed 0.02 s unless the game asks for a frame rate.
        EXPECT_NEAR(j.at("gameTime").get<double>(), 2.4, 1e-4);
        EXPECT_EQ(j.at("scenesLoaded"), Json::array({"Sample"}));
        EXPECT_EQ(j.at("activeScene"), "Sample");
        EXPECT_TRUE(j.at("firstSceneLoaded").get<bool>());
        EXPECT_EQ(j.at("errors"), 0) << j.at("log").dump();
        EXPECT_EQ(j.at("warnings"), 0) << j.at("log").dump();
        // A press, a tap and a click each make two events, a start and an end; down, up and move
        // make one. In order of the script that is 2 + 1 + 1 + 2 + 2 + 1 + 2 = 11.
        EXPECT_EQ(j.at("inputEvents"), 11);
        // The two left over are the down and up of the space press at 100 s, as the run ends at
        // 120 x 0.02 = 2.4 s.
        EXPECT_EQ(j.at("inputEventsPending"), 2);

        // The box fell from y 3 and rests on the ground, whose top is at y -2.5.
        const Json& q = j.at("queries");
        ASSERT_EQ(q.size(), 2u);
        ASSERT_TRUE(q[0].at("ok").get<bool>()) << q[0].dump();
        EXPECT_NEAR(q[0].at("value")[0].get<double>(), 0.0, 0.01);
        // The position is the box's centre, which rests half a unit above the ground's top: -2.5 +
        // 0.5 = -2.0. The tolerance leaves room for the small gap or overlap of a resting contact.
        EXPECT_NEAR(q[0].at("value")[1].get<double>(), -2.0, 0.05);
        EXPECT_EQ(q[1].at("value"), "Engine sample: a box falls onto the ground");

        EXPECT_NE(r.out.find("frames: 120"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("game time: 2.400 s"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("scenes loaded: 1 (Sample)"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("errors logged: 0"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Box:Transform.position = ["), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Canvas/Title:Text.text = \"Engine sample: a box falls onto the ground\""),
                  std::string::npos)
            << r.out;
    }
}

TEST_F(PlatformerTest, FrameTimeSetsTheFixedStepOfAScriptedRun) {
    RunResult r = runHeadless({"--frames", "30", "--frame-time", "0.05"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.report->at("frames"), 30);
    EXPECT_NEAR(r.report->at("gameTime").get<double>(), 1.5, 1e-4);
    // The frame time does not change the physics step: 30 frames of 0.05 s make 1.5 s, and 1.5 /
    // 75 is still 0.02 s a step. Frames therefore take two or three steps, 2.5 on average.
    EXPECT_EQ(r.report->at("physicsSteps"), 75);
}

// Without --frames the run follows the real clock, so the frame count depends on the machine. The
// bounds are wide for that reason: a little under 0.3 s for rounding, and up to 3 s for a slow or
// busy machine.
TEST_F(PlatformerTest, RealClockRunStopsAfterItsSeconds) {
    RunResult r = runHeadless({"--seconds", "0.3"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    double real = r.report->at("realTime").get<double>();
    EXPECT_GE(real, 0.25);
    EXPECT_LT(real, 3.0);
    EXPECT_GE(r.report->at("frames").get<int>(), 2);
    EXPECT_EQ(r.report->at("scenesLoaded"), Json::array({"Sample"}));
}

TEST_F(PlatformerTest, NoDisplayMeansHeadless) {
    // The display variables are removed and --headless is not given, so the program has to choose
    // the mode by itself.
    RunResult r = run({"--frames", "3"}, true, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.report->at("mode"), "headless");
    EXPECT_EQ(r.report->at("frames"), 3);
}

// --- pointer input from the timeline reaches the UI ---

TEST_F(PlatformerTest, TimelineTouchesAndClicksPressButtons) {
    // A button in the middle of a 1280 x 720 screen whose listener names a
    // method nothing registered: each click shows as one error in the log.
    std::string dir = content(R"({"buildScenes": ["Ui"]})", {{"Ui", R"({"objects": [
        {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
          {"name": "Btn", "components": [
            {"class": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
            {"class": "Image"},
            {"class": "Button", "fields": {"onClick": [{"target": "Canvas/Btn", "method": "pressed"}]}}]}]}]})"}});
    struct Case {
        const char* name;
        const char* script;
        bool clicked;
    };
    // The button is 200 x 100 around (640, 360), so it covers x 540 to 740 and y 310 to 410. The
    // click at (700, 380) is off centre but inside, and (100, 100) is well outside. A finger that
    // never lifts is no click.
    const Case cases[] = {
        {"tap on it", "0.1 touch 0 tap 640 360\n", true},
        {"mouse click on it", "0.1 mouse 0 click 700 380\n", true},
        {"tap beside it", "0.1 touch 0 tap 100 100\n", false},
        {"right button", "0.1 mouse 1 click 640 360\n", false},
        {"finger down, never up", "0.1 touch 0 began 640 360\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string input = tmp.write("ui-input", c.script).string();
        RunResult r = runHeadless({"--content", dir, "--frames", "30", "--input", input});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(logHas(*r.report, "Listener 'pressed' finds no receiver on 'Btn'"), c.clicked)
            << r.report->at("log").dump();
        // The 30 frames last 0.6 s, well past the events at 0.1 s. With nothing pending, a missing
        // click means the button ignored the input, not that the input never arrived.
        EXPECT_EQ(r.report->at("inputEventsPending"), 0);
    }
}

// --- exit status: only content and the first scene fail a run ---

TEST_F(PlatformerTest, ExitStatusFollowsTheContentAndTheFirstScene) {
    const std::string scene = R"({"objects": [{"name": "Thing"}]})";
    struct Case {
        const char* name;
        std::string project;
        std::vector<std::pair<std::string, std::string>> scenes;
        int exitCode;
        bool contentLoaded;
        const char* logged;  // a text the log must hold, or empty
    };
    // Three outcomes are told apart: a project file that is missing or malformed (exit 1, content
    // not loaded), a first scene that cannot be loaded (exit 1, content loaded), and a scene that
    // loads with an unknown component class, which is logged but still exits 0.
    const std::vector<Case> cases = {
        {"no project file", "", {{"A", scene}}, 1, false, "project"},
        {"malformed project file", "{\"buildScenes\": [", {{"A", scene}}, 1, false, "project.json"},
        {"empty build list", R"({"buildScenes": []})", {{"A", scene}}, 1, true, "Cannot load scene"},
        {"first scene missing", R"({"buildScenes": ["Nowhere"]})", {{"A", scene}}, 1, true, "Cannot load scene \"Nowhere\""},
        {"first scene malformed", R"({"buildScenes": ["A"]})", {{"A", "{\"objects\": ["}}, 1, true, "Cannot load scene \"A\""},
        {"first scene with a content error", R"({"buildScenes": ["A"]})",
         {{"A", R"({"objects": [{"name": "Thing", "components": [{"class": "NoSuchClass"}]}]})"}}, 0, true,
         "Content error in scenes/A.json"},
        {"a good scene", R"({"buildScenes": ["A", "B"]})", {{"A", scene}}, 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dir = content(c.project, c.scenes);
        RunResult r = runHeadless({"--content", dir, "--frames", "5"});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
        // The report is expected from failed runs too; the checks below read the reason for the
        // failure from it.
        ASSERT_TRUE(r.report);
        const Json& j = *r.report;
        EXPECT_EQ(j.at("exitCode"), c.exitCode);
        EXPECT_EQ(j.at("contentLoaded").get<bool>(), c.contentLoaded);
        EXPECT_EQ(j.at("firstSceneLoaded").get<bool>(), c.exitCode == 0);
        // Tests the first character, so an empty text means there is no message to look for.
        if (*c.logged) {
            EXPECT_TRUE(logHas(j, c.logged)) << j.at("log").dump();
        }
        if (c.exitCode == 0) {
            EXPECT_EQ(j.at("frames"), 5);
            // The good project also lists B, for which no file is written. Only the first scene is
            // loaded at the start, so B does no harm.
            EXPECT_EQ(j.at("scenesLoaded"), Json::array({"A"}));
        } else {
            // A failed start runs at most the frame that found the scene unreadable.
            EXPECT_LE(j.at("frames").get<int>(), 1);
            EXPECT_EQ(j.at("scenesLoaded"), Json::array());
            EXPECT_GE(j.at("errors").get<int>(), 1);
        }
        EXPECT_NE(r.out.find("errors logged: "), std::string::npos);
    }
}

// --- queries ---

TEST_F(PlatformerTest, QueriesReadRegisteredFieldsAndExplainMisses) {
    // Kid is inactive on purpose: a query must still find it by its path and read its fields.
    std::string dir = content(R"({"buildScenes": ["Q"]})", {{"Q", R"({"objects": [
        {"name": "Root", "tag": "Player", "transform": {"position": [1, 2, 3]}, "children": [
          {"name": "Kid", "active": false, "components": [
            {"class": "SpriteRenderer", "fields": {"sortingOrder": 7, "flipX": true}}]}]}]})"}});
    struct Case {
        const char* query;
        std::optional<Json> value;  // nullopt: a miss, whose error holds `error`
        const char* error;
    };
    // The misses go wrong at different depths: the object, its component, the field, and the form
    // of the query itself. Transform answers an unknown field with wording of its own, so it has a
    // separate case.
    const Case cases[] = {
        {"Root:Transform.position", Json::array({1.0, 2.0, 3.0}), ""},
        {"Root:Transform.tag", Json("Player"), ""},
        {"Root/Kid:SpriteRenderer.sortingOrder", Json(7), ""},
        {"Root/Kid:SpriteRenderer.flipX", Json(true), ""},
        {"Root/Kid:Transform.activeSelf", Json(false), ""},
        {"Root/Kid:Transform.active", Json(false), ""},
        {"Nobody:Transform.position", std::nullopt, "no object 'Nobody'"},
        {"Root:SpriteRenderer.sortingOrder", std::nullopt, "has no component SpriteRenderer"},
        {"Root/Kid:SpriteRenderer.nothing", std::nullopt, "no registered field 'nothing'"},
        {"Root/Kid:Transform.nothing", std::nullopt, "no field 'nothing'"},
        {"no colon at all", std::nullopt, "expected OBJECT/PATH:Component.field"},
    };
    std::vector<std::string> args = {"--content", dir, "--frames", "2"};
    // All queries go into a single run, and the report answers them in the order given, which is
    // why the loop below can pair them by index.
    for (const Case& c : cases) args.insert(args.end(), {"--query", c.query});
    RunResult r = runHeadless(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json& q = r.report->at("queries");
    // Must be fatal, since the loop indexes the answers by the number of cases.
    ASSERT_EQ(q.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.query);
        EXPECT_EQ(q[i].at("query"), c.query);
        EXPECT_EQ(q[i].at("ok").get<bool>(), c.value.has_value()) << q[i].dump();
        if (c.value) {
            EXPECT_EQ(q[i].at("value"), *c.value);
            EXPECT_NE(r.out.find(std::string(c.query) + " = "), std::string::npos) << r.out;
        } else {
            // The printed output marks the two outcomes differently: "QUERY = value" for a hit and
            // "QUERY: reason" for a miss.
            EXPECT_NE(q[i].at("error").get<std::string>().find(c.error), std::string::npos) << q[i].dump();
            EXPECT_NE(r.out.find(std::string(c.query) + ": "), std::string::npos) << r.out;
        }
    }
    // A query that misses is the asker's business, not an error of the game.
    EXPECT_EQ(r.report->at("errors"), 0);
}

// --- the command line ---

TEST_F(PlatformerTest, BadCommandLinesAreRefusedBeforeRunning) {
    std::string badInput = tmp.write("bad-input", "0.1 key right\n").string();
    std::string unknownKey = tmp.write("unknown-key", "0.1 key nosuchkey press\n").string();
    std::string badJson = tmp.write("bad-json", "[{\"time\": 1, \"key\": \"space\"").string();
    std::string namelessScene = tmp.write("nameless-scene", "0.1 key right press\nscene\n").string();
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Zero and 2.5 parse as numbers but are no whole count of frames, so they get a different
    // message from "ten". For the cut-off JSON only the option's name is checked, not the parser's
    // wording.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a number"},
        {{"--frames", "0"}, "--frames needs a whole number"},
        {{"--frames", "2.5"}, "--frames needs a whole number"},
        {{"--frame-time", "0.1"}, "--frame-time goes with --frames"},
        {{"--frames", "5", "--seconds", "1"}, "do not go together"},
        {{"--input", (tmp / "missing").string()}, "cannot read"},
        {{"--input", badInput}, "line 1: needs a key name, then down, up or press"},
        {{"--input", unknownKey}, "line 1: Input Key named: nosuchkey is unknown"},
        {{"--input", badJson}, "--input"},
        {{"--input", namelessScene}, "line 2: scene needs a name"},
        {{"--data-dir"}, "--data-dir needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        std::vector<std::string> args = c.args;
        RunResult r = run(args, false);
        // Exit 2 is for a command line that was refused; a run that starts and then fails on its
        // content exits with 1.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The summary of a finished run contains "frames:", so its absence shows that the program
        // stopped before playing anything.
        EXPECT_EQ(r.out.find("frames:"), std::string::npos) << "it ran: " << r.out;
    }
}

TEST_F(PlatformerTest, HelpListsTheFlags) {
    RunResult r = run({"--help"}, false);
    EXPECT_EQ(r.exitCode, 0);
    for (const char* flag : {"--headless", "--frames", "--input", "--data", "--query", "--report", "--screenshot",
                             "--help"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

// --- the window, under a virtual display ---

TEST_F(PlatformerTest, WindowDrawsTheSampleAndSavesAScreenshot) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::filesystem::path shot = tmp / "shot.bmp";
    // The display and audio libraries keep a few allocations to the end of
    // the process; under the leak checker those are theirs, not the game's.
    RunResult r = run({"--frames", "10", "--screenshot", shot.string()}, true,
                      "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
                      "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                      "xvfb-run -a -s '-screen 0 1280x720x24' ");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    ASSERT_TRUE(r.report);
    // Without a usable display the program would go headless and could still exit with 0, so the
    // mode has to be checked before the picture means anything.
    EXPECT_EQ(r.report->at("mode"), "window") << r.report->at("log").dump();
    EXPECT_EQ(r.report->at("frames"), 10);
    EXPECT_EQ(r.report->at("errors"), 0) << r.report->at("log").dump();
    EXPECT_EQ(r.report->at("warnings"), 0) << r.report->at("log").dump();
    EXPECT_EQ(r.report->at("screenshot"), shot.string());

    std::optional<Bmp> bmp = readBmp(shot);
    ASSERT_TRUE(bmp) << "not a 32-bit BMP: " << shot;
    const int w = bmp->width, h = bmp->height;
    ASSERT_GT(w, 100);
    ASSERT_GT(h, 100);
    // The camera sees y -5..5: the ground (#4C8C3C, y -3.5..-2.5) crosses the
    // bottom fifth (its name in the middle); beside it, the camera's background.
    EXPECT_TRUE(near(bmp->at(w / 4, h * 8 / 10), 0x4C, 0x8C, 0x3C)) << std::hex << bmp->at(w / 4, h * 8 / 10);
    EXPECT_TRUE(near(bmp->at(w * 9 / 10, h / 2), 48, 77, 120)) << std::hex << bmp->at(w * 9 / 10, h / 2);
    EXPECT_TRUE(near(bmp->at(w / 100, h * 8 / 10), 48, 77, 120)) << "the ground stops short of the edges";
    // The title, white text in the top-left corner.
    int white = 0;
    // Counts only the top eighth and left half, where the title stands, so white elsewhere in the
    // picture cannot satisfy the check.
    for (int y = 0; y < h / 8; ++y)
        for (int x = 0; x < w / 2; ++x)
            if (near(bmp->at(x, y), 255, 255, 255, 30)) ++white;
    EXPECT_GT(white, 50);
    // The ground's name is written on it.
    int ink = 0;
    // The rows from 75 % to 85 % of the height are the ground's band, y -2.5 to -3.5, and the
    // columns are the middle fifth. In a 1280 x 720 picture that is rows 540 to 611 and columns
    // 512 to 767. Whatever is not ground green there counts as lettering.
    for (int y = h * 3 / 4; y < h * 17 / 20; ++y)
        for (int x = w * 2 / 5; x < w * 3 / 5; ++x)
            if (!near(bmp->at(x, y), 0x4C, 0x8C, 0x3C, 20)) ++ink;
    EXPECT_GT(ink, 20);
}

}  // namespace
