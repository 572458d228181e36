// Leaving a level: the next level unlocked and the stars recorded, the files
// written, the 4 s wait behind the loading screen, and the menu return.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/game.h"
#include "engine/scene_object.h"
#include "shell/LevelList.h"
#include "shell/MoneyScript.h"
#include "shell/z_RESTART_GAME.h"

#include "ShellScenes.h"

using engine::SceneObject;

namespace {

// Exercises the ways out of a level through z_RESTART_GAME: on to the next level, back to the menu
// with or without recording, and restart. The constructor fills the level and weapon tables,
// playing() puts a manager into a running level, and scene() names the destination. A test then
// sets the pickup total in MoneyScript, calls the button's method and lets time pass until the new
// scene should be active. The tables and the total live in singletons, so what the manager records
// is read back through row().
class LevelEnd : public shelltest::SceneTest {
protected:
    LevelEnd() {
        LevelList::getInstance()->inizializzaLista();
        armList::getInstance()->inizializzaLista();
    }

    // The level scene in place with its game manager and loading screen.
    z_RESTART_GAME* playing(const std::string& level, bool withLoadingScreen = true) {
        startIn(level);
        // LoadingScene is assigned before the first step, so the manager's start-up already finds
        // it. The Lava test relies on this when it expects the screen hidden as soon as playing()
        // returns.
        auto* manager = game->createObject("GameManager")->addComponent<z_RESTART_GAME>();
        if (withLoadingScreen) manager->LoadingScene = loading = game->createObject("LoadingScene");
        game->step(kFrame);
        return manager;
    }
    // Rows count from 0, and finishing row i marks row i + 1 complete: ending Lava puts stars on
    // row 9 and unlocks row 10. An index outside the table throws through at().
    LevelModel& row(int i) { return *LevelList::getInstance()->listLevel.at(i); }
    bool written(const char* file) const { return std::filesystem::exists(data.file(file)); }

    SceneObject* loading = nullptr;
};

// The two files are checked apart because not every exit writes both: returnToMenuNormal() leaves
// the main file but no level file.
constexpr const char* kMainFile = "/saveZarn_149.zarn";
constexpr const char* kLevelFile = "/____save_149.zarn";

}  // namespace

TEST_F(LevelEnd, NextLevelOnLavaUnlocksLivello10RecordsTwoStarsAndLoadsItFourSecondsLater) {
    row(9).complete = true;
    z_RESTART_GAME* manager = playing("Lava");
    scene("Livello 10");
    EXPECT_FALSE(loading->activeSelf()) << "hidden at start";
    // 2100 lies above row 9's second threshold and not above its third, so exactly two stars are
    // expected.
    MoneyScript::getInstance()->moneteInSessione = 2100;
    manager->nextLevel("Lava");
    EXPECT_TRUE(row(10).complete);
    EXPECT_TRUE(row(9).star1);
    EXPECT_TRUE(row(9).star2);
    EXPECT_FALSE(row(9).star3);
    EXPECT_TRUE(written(kMainFile));
    EXPECT_TRUE(written(kLevelFile));
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
    // The two runs bracket the wait: at 3.9 s the old level must still be active, at 4.1 s the
    // load is due. The extra frames let the scene change take place.
    runGame(3.9f);
    EXPECT_EQ(active(), "Lava");
    runGame(0.2f);
    frames(3);
    EXPECT_EQ(active(), "Livello 10");
}

TEST_F(LevelEnd, TheLastLevelWithASceneRecordsNothingAndLeadsToLivello16) {
    z_RESTART_GAME* manager = playing("Livello 15 labirint");
    scene("Livello 16");
    // A total this large rules out a low score as the reason for the missing star on row 14. The
    // recording is skipped, yet the wait and the load still follow.
    MoneyScript::getInstance()->moneteInSessione = 99999;
    manager->nextLevel("");
    EXPECT_FALSE(row(15).complete);
    EXPECT_FALSE(row(14).star1);
    EXPECT_FALSE(written(kMainFile));
    EXPECT_FALSE(written(kLevelFile));
    runGame(4.1f);
    frames(3);
    EXPECT_EQ(active(), "Livello 16");
}

TEST_F(LevelEnd, TheNextLevelButtonPressedTwiceLoadsOnceFourSecondsAfterTheLastPress) {
    z_RESTART_GAME* manager = playing("Livello_1_first");
    scene("Secondo Livello");
    manager->nextLevel("");
    // The presses fall at 0 s and 2 s. At 5 s the first would have fired at 4 s, while the second
    // is due at 6 s; the last run reaches 6.2 s.
    runGame(2);
    manager->nextLevel("");
    runGame(3);
    frames(3);
    EXPECT_EQ(active(), "Livello_1_first") << "the second press restarted the wait";
    // No pending load here means the first press left nothing queued behind the restarted wait.
    EXPECT_FALSE(engine::SceneManager::current().hasPendingLoads());
    runGame(1.2f);
    frames(3);
    EXPECT_EQ(active(), "Secondo Livello");
    EXPECT_FALSE(engine::SceneManager::current().hasPendingLoads()) << "one load only";
}

TEST_F(LevelEnd, WithoutALoadingScreenTheLevelStillLoadsAndTheContentIsReported) {
    // No loading screen is created, so both the manager's LoadingScene and the fixture's loading
    // pointer stay null. The change of scene must not depend on them, and the gap shows up as a
    // warning.
    z_RESTART_GAME* manager = playing("Livello_1_first", false);
    scene("Secondo Livello");
    manager->nextLevel("");
    runGame(4.1f);
    frames(3);
    EXPECT_EQ(active(), "Secondo Livello");
    EXPECT_TRUE(engine::Log::contains("no LoadingScene set", engine::LogLevel::Warning));
}

TEST_F(LevelEnd, TheMenuButtonRecordsTheLevelAndOpensTheMenu) {
    z_RESTART_GAME* manager = playing("Livello 16");
    scene("MenuIniziale2");
    // 250 is above row 0's first threshold of 200 and below its second of 300, which earns star1.
    MoneyScript::getInstance()->moneteInSessione = 250;
    manager->returnToMenu();
    EXPECT_TRUE(row(1).complete);
    EXPECT_TRUE(row(0).star1);
    EXPECT_TRUE(written(kLevelFile));
    runGame(4.1f);
    frames(3);
    EXPECT_EQ(active(), "MenuIniziale2");
}

TEST_F(LevelEnd, ThePausePanelsMenuButtonRecordsNothingAndClearsThePickupTotal) {
    z_RESTART_GAME* manager = playing("Livello 16");
    scene("MenuIniziale2");
    // The same total earned a star through returnToMenu(), so a false star1 here shows that this
    // exit skips the recording.
    MoneyScript::getInstance()->moneteInSessione = 250;
    manager->returnToMenuNormal();
    EXPECT_FALSE(row(1).complete);
    EXPECT_FALSE(row(0).star1);
    EXPECT_EQ(MoneyScript::getInstance()->moneteInSessione, 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.15f);
    EXPECT_TRUE(written(kMainFile));
    EXPECT_FALSE(written(kLevelFile));
    runGame(4.1f);
    frames(3);
    EXPECT_EQ(active(), "MenuIniziale2");
}

TEST_F(LevelEnd, StarsAreOnlyEverAdded) {
    struct Case {
        const char* name;
        int total;
        bool star1, star2, star3;
    };
    // Row 0: 200 / 300 / 360, each to be exceeded.
    for (const Case c : {Case{"at the first threshold", 200, false, false, false}, Case{"one", 201, true, false, false},
                         Case{"two", 301, true, true, false}, Case{"three", 361, true, true, true},
                         Case{"a lower replay keeps them", 0, true, true, true}}) {
        SCOPED_TRACE(c.name);
        MoneyScript::getInstance()->moneteInSessione = c.total;
        z_RESTART_GAME::ampliaStelletteQuadro(LevelList::getInstance()->listLevel.at(0));
        EXPECT_EQ(row(0).star1, c.star1);
        EXPECT_EQ(row(0).star2, c.star2);
        EXPECT_EQ(row(0).star3, c.star3);
    }
}

TEST_F(LevelEnd, RestartReloadsTheLevelThreeSecondsLaterAtTimeScale1) {
    z_RESTART_GAME* manager = playing("Livello_1_first");
    SceneObject* marker = SceneObject::find("in Livello_1_first");
    ASSERT_TRUE(marker);
    // The scene has the same name before and after a restart, so the name cannot prove a reload.
    // The reference to an object of the old scene can: it turns false once that object is
    // destroyed.
    engine::Ref<SceneObject> before(marker);
    manager->restatLevel();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(loading->activeSelf());
    runGame(2.9f);
    EXPECT_TRUE(before);
    runGame(0.2f);
    frames(2);
    EXPECT_FALSE(before) << "the scene was loaded again";
    EXPECT_EQ(active(), "Livello_1_first");
}
