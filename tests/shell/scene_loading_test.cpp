// The splash's start-up resolution and scene change, the loading screen in
// front of a level load, and the loading screen's text.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "shell/LaunchLoadingScene.h"
#include "shell/MenuLoadingScene.h"
#include "shell/Preload_MenuScene.h"
#include "shell/ui/LoadingSceneText.h"

#include "ShellScenes.h"

using engine::SceneObject;

namespace {

// The tests enter the scene "Start", prepare a target scene, add one component and then step game
// time to just before and just after its delay, reading the active scene on both sides. startIn()
// comes first in each, or in each round of a loop. The chosen scene name and the screen resolution
// are static state that outlives the component which set them, so the tests set or clear them
// explicitly.
class SceneLoading : public shelltest::SceneTest {};

}  // namespace

TEST_F(SceneLoading, TheSplashSetsA200PixelWideResolutionThenOpensItsScene) {
    struct Case {
        const char* name;
        int screenWidth, screenHeight;
        int height;
    };
    // The height keeps the screen's proportions at width 200, with the fraction dropped: 200 *
    // 1080 / 1920 = 112.5 gives 112, and 200 * 1920 / 1080 = 355.6 gives 355.
    for (const Case c : {Case{"landscape", 1920, 1080, 112}, Case{"portrait", 1080, 1920, 355}}) {
        SCOPED_TRACE(c.name);
        startIn();
        scene("MenuIniziale2");
        engine::Screen::setResolution(c.screenWidth, c.screenHeight, false);
        auto* splash = game->createObject("Splash")->addComponent<Preload_MenuScene>();
        splash->SceneToLoad = "MenuIniziale2";
        // 2.9 s and then 0.2 s more surround a wait of three seconds; until it ends, both the
        // scene and the resolution stay as they were.
        runGame(2.9f);
        EXPECT_EQ(active(), "Start") << "still waiting";
        EXPECT_EQ(engine::Screen::width(), c.screenWidth);
        runGame(0.2f);
        EXPECT_EQ(active(), "MenuIniziale2");
        EXPECT_EQ(engine::Screen::width(), 200);
        EXPECT_EQ(engine::Screen::height(), c.height);
        EXPECT_TRUE(engine::Screen::fullScreen());
        // The splash also leaves the new size in this static array, so it has to agree with the
        // screen.
        EXPECT_EQ(CharacterMove::resolution[0], 200);
        EXPECT_EQ(CharacterMove::resolution[1], static_cast<float>(c.height));
    }
}

TEST_F(SceneLoading, AnEmptySceneNameKeepsTheResolutionAndLogsTheLoad) {
    startIn();
    engine::Screen::setResolution(1920, 1080, false);
    // SceneToLoad is left unset. The width staying at 1920 shows that the resolution change
    // depends on having a scene name.
    game->createObject("Splash")->addComponent<Preload_MenuScene>();
    runGame(3.1f);
    EXPECT_EQ(engine::Screen::width(), 1920);
    EXPECT_EQ(active(), "Start");
    EXPECT_GT(engine::Log::count(engine::LogLevel::Error), 0u) << "the empty load is reported";
}

TEST_F(SceneLoading, LaunchLoadingSceneLoads7SecondsAfterTheCallAnd4WithoutTheDelay) {
    struct Case {
        const char* name;
        bool delayed;
        float wait;
    };
    // The delayed call puts 3 s in front of the 4 s wait, so it loads at 3 + 4 = 7 s, the other at
    // 4 s. The checks fall at 6.9 and 7.1 s, or at 3.9 and 4.1 s.
    for (const Case c : {Case{"startLoadingScene", true, 7}, Case{"startLoadingSceneNoDelay", false, 4}}) {
        SCOPED_TRACE(c.name);
        startIn();
        scene("Livello 3");
        SceneObject* screen = game->createObject("LoadingScene");
        // Hidden at first, so that finding it active later proves the launcher showed it.
        screen->setActive(false);
        auto* launcher = game->createObject("Launcher")->addComponent<LaunchLoadingScene>();
        launcher->loadingScene = screen;
        if (c.delayed) launcher->startLoadingScene("Livello 3");
        else launcher->startLoadingSceneNoDelay("Livello 3");
        runGame(c.wait - 0.1f);
        EXPECT_EQ(active(), "Start");
        EXPECT_TRUE(screen->activeSelf()) << "shown when the 4 s wait starts";
        runGame(0.2f);
        frames(2);  // an asynchronous load swaps a frame after it reads the file
        EXPECT_EQ(active(), "Livello 3");
    }
}

TEST_F(SceneLoading, LaunchLoadingSceneWithoutALoadingScreenOnlyKeepsTheName) {
    startIn();
    scene("Livello 3");
    auto* launcher = game->createObject("Launcher")->addComponent<LaunchLoadingScene>();
    launcher->startLoadingScene("Livello 3");
    launcher->startLoadingSceneNoDelay("Livello 3");
    // Eight seconds outlast the longer of the two delays, so a load started by either call would
    // have shown by now.
    runGame(8);
    EXPECT_EQ(launcher->nomeScenaDaLanciare, "Livello 3");
    EXPECT_EQ(active(), "Start");
}

TEST_F(SceneLoading, StartSceneSelectOpensTheMenuWhichLoadsTheChosenSceneASecondLater) {
    startIn();
    scene("Lava");
    // The menu is written out in full because it must carry the loader: loading this scene creates
    // the component that reads the chosen name.
    content.write("scenes/MenuIniziale2.json",
                  R"({"objects": [{"name": "Loader", "components": [{"class": "MenuLoadingScene"}]}]})");
    // A static call made before any loader exists. The name waits in MenuLoadingScene::loadScene
    // while the menu opens, and the two frames let that scene change finish.
    MenuLoadingScene::startSceneSelect("Lava");
    frames(2);
    EXPECT_EQ(active(), "MenuIniziale2");
    EXPECT_EQ(MenuLoadingScene::loadScene, "Lava");
    runGame(0.9f);
    EXPECT_EQ(active(), "MenuIniziale2");
    runGame(0.2f);
    frames(3);
    EXPECT_EQ(active(), "Lava");
    // The name is static, so it is emptied here to keep a choice from reaching the next test.
    MenuLoadingScene::loadScene.clear();
}

// The menu carries the loader: opened on its own it loads nothing, and a
// choice is taken once, so coming back to the menu later stays there.
TEST_F(SceneLoading, TheMenuLoaderTakesAChoiceOnceAndWithoutOneStaysInTheMenu) {
    startIn();
    scene("Lava");
    content.write("scenes/MenuIniziale2.json",
                  R"({"objects": [{"name": "Loader", "components": [{"class": "MenuLoadingScene"}]}]})");
    engine::SceneManager::current().load("MenuIniziale2");
    // Longer than the loader's one-second wait, so a load with an empty name would already have
    // been tried and logged.
    runGame(1.5f);
    EXPECT_EQ(active(), "MenuIniziale2");
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u) << "no load of a scene without a name";

    MenuLoadingScene::startSceneSelect("Lava");
    runGame(1.5f);
    EXPECT_EQ(active(), "Lava");
    // The loader empties the name when it takes it; otherwise the return to the menu below would
    // load "Lava" again.
    EXPECT_EQ(MenuLoadingScene::loadScene, "");
    engine::SceneManager::current().load("MenuIniziale2");
    runGame(1.5f);
    EXPECT_EQ(active(), "MenuIniziale2") << "back in the menu it stays";
}

TEST_F(SceneLoading, TheLoadingTextIsWrittenAgainEachTimeTheScreenIsShown) {
    startIn();
    SceneObject* screen = game->createObject("LoadingScene");
    SceneObject* label = game->createObject("LoadingText", screen);
    auto* text = label->addComponent<engine::Text>();
    auto* writer = screen->addComponent<LoadingSceneText>();
    game->step(kFrame);
    EXPECT_EQ(text->text, "Loading...");
    // The writer finds the Text on its child by itself; nothing in the test assigns it.
    EXPECT_EQ(writer->textElement.get(), text);
    // Blanked so that the text can only come from showing the screen again. No frame is stepped
    // afterwards, so it is written within setActive(true).
    text->text = "";
    screen->setActive(false);
    screen->setActive(true);
    EXPECT_EQ(text->text, "Loading...");
}

TEST_F(SceneLoading, TheLoadingTextWithoutATextChildChangesNothing) {
    startIn();
    SceneObject* screen = game->createObject("LoadingScene");
    // The child carries no Text, so the search ends with a null textElement and must not fail.
    game->createObject("Picture", screen);
    auto* writer = screen->addComponent<LoadingSceneText>();
    game->step(kFrame);
    EXPECT_FALSE(writer->textElement);
}
