// The first level of the game's content ended by its end-of-level trigger
// (level table, both files, the end panel on), then left by the end panel's
// menu button.
#include <gtest/gtest.h>

#include "engine/content.h"
#include "engine/game.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "shell/LevelList.h"
#include "shell/MoneyScript.h"
#include "shell/save/Save_Load.h"
#include "shell/ui/EndLevelPane.h"

#include "ShellTestSupport.h"
#include "UiTap.h"

using engine::SceneObject;

TEST(Level16End, TheEndPanelPaysTheBonusAndItsMenuButtonRecordsTheLevelAndOpensTheMenu) {
    shelltest::resetProgress();
    shelltest::DataFolder data;
    engine::Log::setEcho(false);
    engine::Log::clear();
    {
        engine::Game game;
        engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
        engine::Content::loadProjectSettings(game);
        engine::SceneManager::current().load("Livello 16");
        // Past the level's black start-up screen.
        for (int i = 0; i < 250; ++i) game.step(0.02f);
        ASSERT_EQ(engine::SceneManager::current().activeSceneName(), "Livello 16");
        LevelList* table = LevelList::getInstance();
        ASSERT_EQ(table->listLevel.size(), 25u) << "the first launch built the table";
        MoneyScript::getInstance()->moneteInSessione = 250;

        // The hero stands on the end spot: the trigger's two passes record the
        // level and open the end panel about 4 s later.
        SceneObject* mover = SceneObject::find("pInput");
        ASSERT_TRUE(mover);
        // The hero follows the mover at his own offset: put him on the end spot.
        const float endX = SceneObject::find("FineLivello")->position().x;
        const float heroX = SceneObject::find("Player")->position().x;
        mover->setPosition({mover->position().x + endX - 0.5f - heroX, mover->position().y, 0});
        for (int i = 0; i < 300; ++i) game.step(0.02f);
        SceneObject* end = SceneObject::find("CanvasEndLevel");
        ASSERT_TRUE(end) << "the end panel is shown";
        EXPECT_TRUE(end->getComponent<EndLevelPane>()->executeCount);
        EXPECT_TRUE(SceneObject::find("CanvasEndLevel/BonusPanel")) << "one star: the bonus panel is up";
        EXPECT_EQ(MoneyScript::getInstance()->conis_whyte + 10 * MoneyScript::getInstance()->coins_blue, 50);
        EXPECT_FALSE(table->listLevel[1]->complete) << "nothing unlocked before the player leaves";

        ASSERT_TRUE(tap("CanvasEndLevel/BonusPanel/Btn_Ok"));
        EXPECT_FALSE(SceneObject::find("CanvasEndLevel/BonusPanel"));
        ASSERT_TRUE(tap("CanvasEndLevel/Btn_Menu"));
        EXPECT_TRUE(table->listLevel[1]->complete);
        EXPECT_TRUE(table->listLevel[0]->star1);
        EXPECT_EQ(table->currentLevelArrived, 2);
        for (int i = 0; i < 300; ++i) game.step(0.02f);
        EXPECT_EQ(engine::SceneManager::current().activeSceneName(), "MenuIniziale2");
        EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
        engine::Content::setDirectory({});
    }
    shelltest::resetProgress();
}
