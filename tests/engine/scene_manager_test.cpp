/*
 * Checks when scene loads take effect, which ones are refused and what survives them. The fixture
 * writes a small project into a temporary folder, with three build scenes that each hold one
 * probe; the probes' lifecycle callbacks append to a shared trace. A test asks for a load, steps
 * whole frames and compares the trace with the exact order it expects. Trace and log are global,
 * so they are cleared before each test, and again where only the following frames matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"

#include "TempFolder.h"

using namespace engine;

namespace {
// Global because probes are built from scene files, so a test has no chance to hand them a place
// to write to. Entries read like "menu.awake".
std::vector<std::string> g_trace;

// If its label cannot be read from the scene file the label stays empty, and the entries then
// start with the dot, as in ".awake".
struct SceneProbe : Component {
    std::string label;
    void awake() override { g_trace.push_back(label + ".awake"); }
    void onEnable() override { g_trace.push_back(label + ".enable"); }
    void start() override { g_trace.push_back(label + ".start"); }
    void update() override { g_trace.push_back(label + ".update"); }
    void onDisable() override { g_trace.push_back(label + ".disable"); }
    void onDestroy() override { g_trace.push_back(label + ".destroy"); }
};

// Asks for a scene load from inside the frame, as game code does.
struct SceneLoader : Component {
    // Set by a test between frames and used up by the next update.
    std::string scene;
    bool async = false;
    // Filled from a scene file, so that the request is made by awake, while the swap that builds
    // this object is still going on.
    std::string awakeScene;
    // Handle of the latest request. To read it after a swap, the loader's object must itself
    // survive that swap.
    std::shared_ptr<const SceneLoad> op;
    void awake() override {
        if (!awakeScene.empty()) op = SceneManager::current().load(awakeScene);
    }
    void update() override {
        if (scene.empty()) return;
        op = async ? SceneManager::current().loadAsync(scene) : SceneManager::current().load(scene);
        // Cleared so that one setting gives one request instead of a new one every frame.
        scene.clear();
    }
};
}  // namespace

// Registration lets the JSON scenes name the class and its field as text.
ENGINE_REGISTER_COMPONENT(SceneProbe, r) { r.field("label", &SceneProbe::label); }
ENGINE_REGISTER_COMPONENT(SceneLoader, r) { r.field("awakeScene", &SceneLoader::awakeScene); }

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_trace.clear();
        Log::clear();
        Log::setEcho(false);
        Content::setDirectory(dir.path());
        // The order here gives the build indices: Splash 0, MenuIniziale2 1, Livello_1_first 2.
        // Index 3 is therefore the first one out of range.
        dir.write("project.json", R"({"buildScenes": ["Splash", "MenuIniziale2", "Livello_1_first"]})");
        scene("Splash", "splash");
        scene("MenuIniziale2", "menu");
        scene("Livello_1_first", "level");
        ASSERT_TRUE(Content::loadProjectSettings(game));
    }
    // The content directory is static and would otherwise outlast the fixture's temporary folder.
    void TearDown() override { Content::setDirectory({}); }

    // A scene with one object named after the scene carrying a probe.
    void scene(const std::string& name, const std::string& label) {
        dir.write("scenes/" + name + ".json", R"({"objects": [{"name": ")" + name +
                                                   R"(", "components": [{"class": "SceneProbe", "fields": {"label": ")" +
                                                   label + R"("}}]}]})");
    }
    SceneManager& scenes() { return game.module<SceneManager>(); }
    void frame() { game.step(1 / 60.f); }

    // Declared before the game, so it is destroyed after it and the files outlive the objects
    // loaded from them.
    TempFolder dir;
    Game game;
};

TEST_F(SceneManagerTest, LoadTakesEffectAtTheEndOfTheFrame) {
    auto* loader = game.createObject("loader")->addComponent<SceneLoader>();
    frame();
    scenes().load("Splash");
    frame();
    frame();  // its start
    // Drops Splash's own awake, enable, start and first update, leaving only the frame of the swap
    // to compare.
    g_trace.clear();
    ASSERT_NE(SceneObject::find("Splash"), nullptr);
    EXPECT_EQ(scenes().activeSceneName(), "Splash");
    EXPECT_EQ(SceneObject::find("loader"), nullptr);  // the objects made before the first load were its scene
    (void)loader;

    auto* again = game.createObject("loader2")->addComponent<SceneLoader>();
    // Without this the loader would go with the old scene, and its op could not be read after the
    // swap.
    SceneObject::dontDestroyOnLoad(&again->object());
    again->scene = "MenuIniziale2";
    frame();
    // The request came in the update; the old scene ran the whole frame, then the swap.
    std::vector<std::string> want{"splash.update", "splash.disable", "splash.destroy", "menu.awake", "menu.enable"};
    EXPECT_EQ(g_trace, want);
    ASSERT_NE(again->op, nullptr);
    EXPECT_TRUE(again->op->isDone());
    EXPECT_FALSE(again->op->failed());
    EXPECT_EQ(scenes().activeSceneName(), "MenuIniziale2");
    EXPECT_EQ(SceneObject::find("Splash"), nullptr);
    g_trace.clear();
    frame();
    // A new scene gets awake and enable in the swap, but start only in the next frame, just ahead
    // of its first update.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"menu.start", "menu.update"}));
}

TEST_F(SceneManagerTest, RefusedLoadsLogAndChangeNothing) {
    // Splash is loaded and past its start before the cases run, so an undisturbed frame adds
    // exactly one "splash.update".
    scenes().load("Splash");
    frame();
    frame();
    // Broken.json stops inside its array and does not parse; List.json is valid JSON, but its top
    // level is an array.
    dir.write("scenes/Broken.json", R"({"objects": [)");
    dir.write("scenes/List.json", R"([1, 2])");
    struct Case {
        const char* what;
        std::function<std::shared_ptr<const SceneLoad>(SceneManager&)> ask;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"empty name", [](SceneManager& s) { return s.load(""); }, R"(Cannot load scene "": no scene name)"},
        {"unknown name", [](SceneManager& s) { return s.load("Nowhere"); }, R"(Cannot load scene "Nowhere": there is no scene)"},
        {"unknown async", [](SceneManager& s) { return s.loadAsync("Nowhere"); }, R"(Cannot load scene "Nowhere")"},
        {"path outside", [](SceneManager& s) { return s.load("../project"); }, R"(Cannot load scene "../project")"},
        {"index too big", [](SceneManager& s) { return s.load(3); }, "the build list has 3 scenes"},
        {"negative index", [](SceneManager& s) { return s.loadAsync(-1); }, "the build list has 3 scenes"},
        {"malformed file", [](SceneManager& s) { return s.load("Broken"); }, "Content error in scenes/Broken.json: malformed JSON"},
        {"not an object", [](SceneManager& s) { return s.loadAsync("List"); }, "Content error in scenes/List.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both index cases expect the same text, so a message left from the first could satisfy
        // the second.
        Log::clear();
        g_trace.clear();
        auto op = c.ask(scenes());
        // Two frames are what a valid asynchronous load needs to swap, so a refused one that still
        // went ahead would show by now.
        frame();
        frame();
        EXPECT_TRUE(Log::contains(c.error));
        // A refused request still returns a handle, and it counts as done as well as failed; code
        // that waits on isDone must also look at failed.
        EXPECT_TRUE(op->isDone());
        EXPECT_TRUE(op->failed());
        EXPECT_EQ(scenes().activeSceneName(), "Splash");
        EXPECT_NE(SceneObject::find("Splash"), nullptr);
        EXPECT_EQ(g_trace, (std::vector<std::string>{"splash.update", "splash.update"}));
    }
}

TEST_F(SceneManagerTest, AsyncLoadKeepsTheOldSceneRunningAndReportsProgress) {
    scenes().load(0);
    frame();
    frame();
    g_trace.clear();
    auto op = scenes().loadAsync("MenuIniziale2");
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0);
    frame();
    EXPECT_FALSE(op->isDone());
    // The first frame brings the load to 0.9 and holds it there with Splash still active; 1 is
    // reported only once the swap at the end of the second frame is over.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(scenes().activeSceneName(), "Splash");
    frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1);
    EXPECT_EQ(scenes().activeSceneName(), "MenuIniziale2");
    EXPECT_EQ(scenes().activeSceneBuildIndex(), 1);
    std::vector<std::string> want{"splash.update", "splash.update", "splash.disable", "splash.destroy",
                                  "menu.awake",    "menu.enable"};
    EXPECT_EQ(g_trace, want);
}

TEST_F(SceneManagerTest, LoadsRunInRequestOrder) {
    auto first = scenes().loadAsync("MenuIniziale2");
    auto second = scenes().load("Livello_1_first");
    frame();
    // On its own this load would finish in one frame, as in the first test, so being unfinished
    // here shows that it queues.
    EXPECT_FALSE(second->isDone());  // waits behind the asynchronous load
    frame();
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(scenes().activeSceneName(), "Livello_1_first");
    // Both swaps fall at the end of the same frame, so the menu scene is enabled and torn down
    // without a start or an update.
    std::vector<std::string> want{"menu.awake", "menu.enable", "menu.disable", "menu.destroy", "level.awake",
                                  "level.enable"};
    EXPECT_EQ(g_trace, want);
}

TEST_F(SceneManagerTest, ReloadBuildsFreshObjects) {
    // With no active scene there is nothing to reload; the handle has already failed before any
    // frame is stepped.
    EXPECT_TRUE(scenes().reload()->failed());
    EXPECT_TRUE(Log::contains("no scene has been loaded"));
    scenes().load("Livello_1_first");
    frame();
    // A Ref turns false when its object is destroyed. Comparing raw addresses would prove nothing,
    // since the new object could be given the old one's memory.
    Ref<SceneObject> before(SceneObject::find("Livello_1_first"));
    scenes().reload();
    frame();
    EXPECT_FALSE(before);
    SceneObject* after = SceneObject::find("Livello_1_first");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(scenes().activeSceneRoots(), (std::vector<SceneObject*>{after}));
    EXPECT_EQ(SceneManager::current().activeSceneName(), "Livello_1_first");
}

TEST_F(SceneManagerTest, WhatPersistsAcrossLoads) {
    dir.write("resources/CoinsYellow.json", R"({"type": "template", "object": {}})");
    scenes().load("Splash");
    frame();
    SceneObject* keeper = game.createObject("keeper");
    // The child is not marked itself; it has to survive through its parent.
    game.createObject("keeperChild", keeper);
    SceneObject::dontDestroyOnLoad(keeper);
    SceneObject* tpl = Resources::loadTemplate("CoinsYellow");
    // The file gives no position, so finding x at 5 after the load shows that the changed template
    // was kept and not read again.
    tpl->setLocalPosition({5, 0, 0});
    game.setTimeScale(1.2f);
    double clock = game.time();

    scenes().load("MenuIniziale2");
    frame();
    EXPECT_EQ(SceneObject::find("keeper"), keeper);
    EXPECT_NE(SceneObject::find("keeper/keeperChild"), nullptr);
    EXPECT_EQ(Resources::loadTemplate("CoinsYellow"), tpl);
    EXPECT_FLOAT_EQ(tpl->localPosition().x, 5);
    EXPECT_FLOAT_EQ(game.timeScale(), 1.2f);
    EXPECT_GT(game.time(), clock);
}

TEST_F(SceneManagerTest, BadFieldInASceneStillLoadsTheRest) {
    // The label 5 is a number where text is wanted. Only that field is lost: the object and its
    // probe are still made, and the load does not count as failed.
    dir.write("scenes/Mixed.json", R"({"objects": [
        {"name": "Broken", "components": [{"class": "SceneProbe", "fields": {"label": 5}}]},
        {"name": "Fine", "components": [{"class": "SceneProbe", "fields": {"label": "fine"}}]}]})");
    auto op = scenes().load("Mixed");
    frame();
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(Log::count(LogLevel::Error), 1u);
    EXPECT_TRUE(Log::contains(R"(Content error in scenes/Mixed.json: object "Broken": component SceneProbe: field "label": expected a text)"));
    EXPECT_NE(SceneObject::find("Broken"), nullptr);
    EXPECT_NE(SceneObject::find("Fine"), nullptr);
    EXPECT_EQ(g_trace, (std::vector<std::string>{".awake", ".enable", "fine.awake", "fine.enable"}));
}

TEST_F(SceneManagerTest, ALoadAskedForDuringASwapWaitsAFrame) {
    dir.write("scenes/Chain.json",
              R"({"objects": [{"name": "c", "components": [{"class": "SceneLoader", "fields": {"awakeScene": "Splash"}}]}]})");
    scenes().load("Chain");
    frame();
    EXPECT_EQ(scenes().activeSceneName(), "Chain");
    // The request from awake reaches the queue while the swap is running. It stays pending until
    // the next frame, so Chain is active for one frame before Splash replaces it.
    EXPECT_TRUE(scenes().hasPendingLoads());
    frame();
    EXPECT_EQ(scenes().activeSceneName(), "Splash");
    EXPECT_FALSE(scenes().hasPendingLoads());
}
