// The main menu of the game's content: bring-up, the level section, chapter
// choice and the level buttons.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/content.h"
#include "engine/game.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "shell/LevelList.h"
#include "shell/ui/armMenuControl.h"

#include "ShellTestSupport.h"

using engine::SceneObject;

namespace {

// Runs the real menu scene and drives its armMenuControl directly: open the level section, fill it
// with setPanel_Level(), choose a chapter, press a level button. The outcome is read from which
// buttons take touches, whether the loading screen is shown and which scene is active. What is
// unlocked comes from the shared LevelList table, so a test that needs progress writes it there
// before filling the section.
class MainMenu : public shelltest::ShellTest {
protected:
    MainMenu() {
        engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
        engine::Content::loadProjectSettings(*game);
        // A size other than the expected 900 x 506, so that the bring-up test can only pass if the
        // menu itself changes the resolution.
        engine::Screen::setResolution(1920, 1080, false);
        engine::SceneManager::current().load("MenuIniziale2");
        // The steps bring the loaded scene in; MenuControl is looked up only after them.
        frames(3);
        menu = SceneObject::find("MenuControl")->getComponent<armMenuControl>();
    }
    // The content directory is a static setting that outlasts the fixture, so it is put back for
    // the tests that follow.
    ~MainMenu() override { engine::Content::setDirectory({}); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->step(0.02f);
    }
    // A button that refuses touches is how a locked level or chapter shows. A name that is not
    // found also counts as refusing, but an object without an Image must not be passed.
    static bool takesTouches(const char* name) {
        SceneObject* o = SceneObject::find(name);
        return o && o->getComponent<engine::Image>()->raycastTarget;
    }
    static std::string active() { return engine::SceneManager::current().activeSceneName(); }

    armMenuControl* menu = nullptr;
};

}  // namespace

TEST_F(MainMenu, ComesUpAt900x506AndTimeScale12WithOnlyTheNewGameButtonAtFirstLaunch) {
    EXPECT_EQ(engine::Screen::width(), 900);
    // The height keeps the 16:9 shape of the starting size: 900 x 1080 / 1920 = 506.25, a whole
    // 506.
    EXPECT_EQ(engine::Screen::height(), 506);
    EXPECT_EQ(CharacterMove::resolution[1], 506);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.2f);
    EXPECT_TRUE(SceneObject::find("Btn_NewGame"));
    EXPECT_FALSE(SceneObject::find("Btn_Continue"));
    EXPECT_FALSE(SceneObject::find("LoadingScene"));
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(MainMenu, TheLevelSectionOpensChaptersTwoAndThreeButKeepsTheirLevelsLocked) {
    menu->selectPanel(armMenuControl::case_livelli);
    menu->setPanel_Level();
    EXPECT_TRUE(takesTouches("chapter2"));
    EXPECT_TRUE(takesTouches("chapter3"));
    EXPECT_FALSE(takesTouches("chapter4"));
    EXPECT_TRUE(takesTouches("1"));
    EXPECT_FALSE(takesTouches("2"));
    // The chapters share one set of button objects. "1" took touches for chapter 1 and must refuse
    // them once it stands for chapter 2's first level.
    menu->setSelectChapter(2);
    EXPECT_FALSE(takesTouches("1")) << "row 5 is locked";
}

TEST_F(MainMenu, ChapterFourChangesOnlyTheChosenChapter) {
    LevelList::getInstance()->listLevel[1]->complete = true;
    LevelList::getInstance()->listLevel[0]->star1 = true;
    menu->selectPanel(armMenuControl::case_livelli);
    menu->setPanel_Level();
    // Taken after the section is filled and before the chapter changes, so an equal sprite
    // afterwards shows that chapter 4 did not repaint the stars.
    const auto starBefore = SceneObject::find("STAR_1_1")->getComponent<engine::Image>()->sprite;
    menu->setSelectChapter(4);
    EXPECT_EQ(menu->chapterSelect, 4);
    EXPECT_TRUE(takesTouches("2")) << "chapter 1's buttons stay as they were";
    EXPECT_EQ(SceneObject::find("STAR_1_1")->getComponent<engine::Image>()->sprite, starBefore);
}

TEST_F(MainMenu, ALockedOrUnmappedLevelHidesTheLoadingScreenAndStays) {
    menu->selectPanel(armMenuControl::case_livelli);
    menu->setPanel_Level();
    struct Case {
        const char* name;
        int chapter, button;
    };
    for (const Case c : {Case{"locked", 1, 2}, Case{"unmapped", 4, 3}, Case{"shortcut to a locked level", 1, 0}}) {
        SCOPED_TRACE(c.name);
        menu->setSelectChapter(c.chapter);
        menu->clickLevelSelect(c.button);
        EXPECT_FALSE(SceneObject::find("LoadingScene"));
        // 200 steps of 0.02 s make 4 s even before the time scale, longer than the 3 s an unlocked
        // level waits, so a load that was wrongly started would show.
        for (int i = 0; i < 200; ++i) game->step(0.02f);
        EXPECT_EQ(active(), "MenuIniziale2");
        EXPECT_FALSE(engine::SceneManager::current().hasPendingLoads());
    }
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u) << "no load of an empty name";
}

TEST_F(MainMenu, TheFirstLevelLoadsThreeSecondsOfGameTimeAfterItsButton) {
    menu->selectPanel(armMenuControl::case_livelli);
    menu->setPanel_Level();
    menu->clickLevelSelect(1);
    EXPECT_EQ(menu->nameLevelSelect, "Livello 16");
    EXPECT_TRUE(SceneObject::find("LoadingScene"));
    // The wait is measured on the game's clock, not by counting steps, because the menu runs at
    // time scale 1.2. The loop ends shortly before 3 s, and the ten frames after it carry the
    // clock past that mark.
    const double clicked = game->time();
    while (game->time() - clicked < 2.95) game->step(0.02f);
    EXPECT_EQ(active(), "MenuIniziale2");
    frames(10);
    EXPECT_EQ(active(), "Livello 16");
}
