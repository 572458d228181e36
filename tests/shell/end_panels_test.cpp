// The end-of-level panel and the bonus panel: stars, medal, the bonus paid
// once, the weapon gifts, and the coin count that keeps the wallet.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "shell/LevelList.h"
#include "shell/MoneyScript.h"
#include "shell/ui/BonusPanel.h"
#include "shell/ui/EndLevelPane.h"
#include "weapons/armList.h"

#include "ShellScenes.h"

using engine::SceneObject;

namespace {

// Builds the bonus panel and its pictures by hand, under the names and references the panel works
// with. A test calls level(), sets the session's coins and only then shows the panel, since
// showing it is what works out the stars and pays.
class EndPanels : public shelltest::SceneTest {
protected:
    EndPanels() {
        // The base fixture leaves both lists empty; the level rows and the weapons that the panels
        // look up come from here.
        LevelList::getInstance()->inizializzaLista();
        armList::getInstance()->inizializzaLista();
        // The gift pictures of the game's content.
        std::filesystem::create_directories(content / "resources");
        // Each picture needs its description and its image file, so both are copied into the
        // scene's own content folder.
        for (const char* gift : {"regalo_samurai_sword", "regalo_rifle_laser"})
            for (const char* ext : {".json", ".png"})
                std::filesystem::copy_file(std::string(PLATFORMER_SOURCE_DIR "/content/resources/") + gift + ext,
                                           content / (std::string("resources/") + gift + ext));
    }

    engine::Text* uiText(SceneObject* parent, const std::string& name, const std::string& value = "0") {
        auto* t = game->createObject(name, parent)->addComponent<engine::Text>();
        t->text = value;
        return t;
    }
    engine::Image* uiImage(SceneObject* parent, const std::string& name) {
        return game->createObject(name, parent)->addComponent<engine::Image>();
    }
    std::shared_ptr<engine::Sprite> picture(const std::string& name) {
        SceneObject* o = game->createObject(name);
        auto* r = o->addComponent<engine::SpriteRenderer>();
        // No texture is needed: the tests compare sprite pointers, and each call makes a sprite of
        // its own.
        r->sprite = engine::Sprite::create(nullptr, {0, 0, 1, 1});
        return r->sprite;
    }

    // The level in place with the heads-up counters and a hidden bonus panel.
    void level(const std::string& name) {
        startIn(name);
        SceneObject* hud = game->createObject("Canvas");
        hudWhite = uiText(hud, "Text");
        hudBlue = uiText(hud, "Text_blue");
        hudRed = uiText(hud, "Text_red");
        full = picture("StellaPiena");
        // Not kept, because the tests only ask whether a star is the full one or not.
        picture("StellaVuota");
        medal[0] = picture("Medaglia_1");
        medal[1] = picture("Medaglia_2");
        medal[2] = picture("Medaglia_3");
        panel = game->createObject("BonusPanel");
        white = uiText(panel, "bonus_text_white");
        uiText(panel, "bonus_text_blue");
        red = uiText(panel, "bonus_text_red");
        medaglia = uiImage(panel, "bonus_medaglia");
        for (int s = 0; s < 3; ++s) stars[s] = uiImage(panel, "bonus_star" + std::to_string(s + 1));
        gift1 = uiImage(panel, "bonus_arma_1_regalo");
        gift2 = uiImage(panel, "bonus_arma_2_regalo");
        // Hidden before BonusPanel is added, so that it does not pay before the pictures below are
        // assigned and the test has set its coins.
        panel->setActive(false);
        bonus = panel->addComponent<BonusPanel>();
        bonus->go_medaglia_1 = SceneObject::find("Medaglia_1");
        bonus->go_medaglia_2 = SceneObject::find("Medaglia_2");
        bonus->go_medaglia_3 = SceneObject::find("Medaglia_3");
        bonus->go_star_empty = SceneObject::find("StellaVuota");
        bonus->go_star_full = SceneObject::find("StellaPiena");
    }
    MoneyScript& wallet() { return *MoneyScript::getInstance(); }
    // The wallet as one number in white coins: 3 white, 0 blue and 2 red give 203. It lets a test
    // check a payment without caring how it is split.
    int walletValue() { return wallet().conis_whyte + 10 * wallet().coins_blue + 100 * wallet().coins_red; }
    bool bought(const char* menuName) {
        // Empty entries are skipped, and a name that is not in the list reads the same as a weapon
        // not bought.
        for (const auto& arm : armList::getInstance()->listArms)
            if (arm && arm->nome_arma_menu == menuName) return arm->isComprata;
        return false;
    }

    engine::Text *hudWhite = nullptr, *hudBlue = nullptr, *hudRed = nullptr, *white = nullptr, *red = nullptr;
    engine::Image *medaglia = nullptr, *gift1 = nullptr, *gift2 = nullptr;
    std::array<engine::Image*, 3> stars{};
    std::shared_ptr<engine::Sprite> full;
    std::array<std::shared_ptr<engine::Sprite>, 3> medal;
    SceneObject* panel = nullptr;
    BonusPanel* bonus = nullptr;
};

}  // namespace

TEST_F(EndPanels, RowZeroAt250PaysFiftyOnceAndAReplayPaysNothing) {
    level("Livello 16");
    // On this level 250 is worth one star, and that star pays 50.
    wallet().moneteInSessione = 250;
    panel->setActive(true);
    EXPECT_EQ(bonus->stelle(), 1);
    EXPECT_EQ(stars[0]->sprite, full);
    EXPECT_NE(stars[1]->sprite, full);
    EXPECT_EQ(medaglia->sprite, medal[0]);
    EXPECT_EQ(walletValue(), 50);
    // 50 is paid as 5 blue coins, so the white part of the bonus is 0.
    EXPECT_EQ(white->text, "0");
    EXPECT_EQ(hudBlue->text, "5") << "the heads-up counters show the wallet";
    EXPECT_TRUE(LevelList::getInstance()->listLevel[0]->isBonusStar1) << "the paid bonus is claimed";
    EXPECT_TRUE(std::filesystem::exists(data.file("/____save_149.zarn"))) << "and the claim is stored";

    panel->setActive(false);
    // The session still holds 250 and earns the same star, so only the claim stored on the level
    // row stops a second payment.
    panel->setActive(true);
    EXPECT_EQ(walletValue(), 50) << "a replay with the same stars pays nothing";
    EXPECT_EQ(white->text, "0");
}

TEST_F(EndPanels, LavaWithThreeStarsPays600AndGivesBothWeapons) {
    level("Lava");
    wallet().moneteInSessione = 2400;
    panel->setActive(true);
    EXPECT_EQ(bonus->stelle(), 3);
    EXPECT_EQ(walletValue(), 600);
    // 600 is 6 red coins with nothing left for the smaller colours.
    EXPECT_EQ(red->text, "6");
    EXPECT_EQ(medaglia->sprite, medal[2]);
    EXPECT_TRUE(gift1->gameObject()->activeSelf());
    EXPECT_TRUE(gift2->gameObject()->activeSelf());
    // Both sprites are set, so the pictures were really loaded from the copied files.
    EXPECT_TRUE(gift1->sprite && gift2->sprite);
    EXPECT_TRUE(bought("samurai sword"));
    EXPECT_TRUE(bought("rifle laser"));
}

TEST_F(EndPanels, LavaWithOneStarGivesOnlyTheBlade) {
    level("Lava");
    // Enough for one star only, which pays 200 and brings the first gift but not the second.
    wallet().moneteInSessione = 1600;
    panel->setActive(true);
    EXPECT_EQ(walletValue(), 200);
    EXPECT_TRUE(gift1->gameObject()->activeSelf());
    EXPECT_FALSE(gift2->gameObject()->activeSelf());
    EXPECT_TRUE(bought("samurai sword"));
    EXPECT_FALSE(bought("rifle laser"));
}

TEST_F(EndPanels, ClaimingTheBestBonusMarksEveryLowerOne) {
    level("Lava");
    // Row 9 is the row of "Lava"; the reference lets the test change its claims directly.
    LevelModel& lava = *LevelList::getInstance()->listLevel[9];
    lava.isBonusStar1 = true;
    wallet().moneteInSessione = 2400;
    panel->setActive(true);
    // Opening the panel has just claimed everything, so the two upper claims are taken back to
    // leave only the first in place.
    lava.isBonusStar2 = lava.isBonusStar3 = false;
    bonus->settaPunteggiBonusCoins();
    EXPECT_TRUE(lava.isBonusStar1 && lava.isBonusStar2 && lava.isBonusStar3);
    // The earlier claim of the first star does not reduce what is shown for the third.
    EXPECT_EQ(red->text, "6");
    // A mark no count could produce: if it survives the call, the method wrote nothing.
    red->text = "x";
    bonus->settaPunteggiBonusCoins();
    EXPECT_EQ(red->text, "x") << "nothing new to claim";
}

TEST_F(EndPanels, TheEndPanelOpensTheBonusPanelOnlyWithAStar) {
    // The two sides of the limit on this level: 200 earns no star, and one coin more earns the
    // first.
    for (const int total : {200, 201}) {
        SCOPED_TRACE(total);
        // Called inside the loop so that each total meets a panel that has not been opened yet.
        level("Livello 16");
        SceneObject* end = game->createObject("CanvasEndLevel");
        auto* pane = end->addComponent<EndLevelPane>();
        pane->bonusPanel = panel;
        wallet().moneteInSessione = total;
        // Set by hand, so the panel goes on to the bonus without a coin count having to run first.
        pane->executeCount = true;
        runGame(0.1f);
        EXPECT_EQ(panel->activeSelf(), total > 200);
    }
}

// The end panel with its counters and icons, hidden as the level holds it.
class EndCount : public EndPanels {
protected:
    // Needs level() to have run, since the heads-up texts handed over here are made there. The
    // panel comes back hidden; showing it makes it read the wallet, and the count waits for
    // Start_EndLeveAnimation.
    EndLevelPane* endPanel() {
        end = game->createObject("CanvasEndLevel");
        end->setActive(false);
        for (int i = 0; i < 3; ++i) icons[i] = game->createObject("icon" + std::to_string(i), end);
        for (int i = 0; i < 3; ++i) shown[i] = uiText(end, "shown" + std::to_string(i));
        auto* pane = end->addComponent<EndLevelPane>();
        pane->textCoinsWhite_inGame = hudWhite;
        pane->textCoinsBlue_inGame = hudBlue;
        pane->textCoinsRed_inGame = hudRed;
        pane->textCoinsWhite_endLeve = shown[0];
        pane->textCoinsBlue_endLeve = shown[1];
        pane->textCoinsRed_endLeve = shown[2];
        pane->MONEY_White_endLevel = icons[0];
        pane->MONEY_Blue_endLevel = icons[1];
        pane->MONEY_Red_endLevel = icons[2];
        // Allows the count; the last test takes this permission back.
        pane->isStartEndLevel = true;
        return pane;
    }
    // White, blue and red in that order, so 3 white and 2 red read "3 0 2".
    std::string panelCounts() const { return shown[0]->text + " " + shown[1]->text + " " + shown[2]->text; }
    std::string hudCounts() const { return hudWhite->text + " " + hudBlue->text + " " + hudRed->text; }

    SceneObject* end = nullptr;
    SceneObject* icons[3] = {};
    engine::Text* shown[3] = {};
};

TEST_F(EndCount, TheCountOf3White0Blue2RedPassesBlueAtOnceAndSaves) {
    level("Livello 16");
    wallet().conis_whyte = 3;
    wallet().coins_red = 2;
    // The wallet was filled directly, which does not touch the heads-up texts, so they are set to
    // match.
    hudWhite->text = "3";
    hudRed->text = "2";
    EndLevelPane* pane = endPanel();
    end->setActive(true);
    EXPECT_EQ(panelCounts(), "3 0 2") << "the panel shows the wallet when it opens";
    game->step(kFrame);
    EXPECT_FLOAT_EQ(icons[0]->localScale().x, 0.7f) << "the icons start small";

    pane->Start_EndLeveAnimation();
    // The start clears what the panel showed and counts the first white coin at once.
    EXPECT_EQ(pane->shownWhite(), 1);
    EXPECT_EQ(panelCounts(), "1 0 0") << "the count starts from nothing";
    runGame(0.1f);
    EXPECT_EQ(pane->shownWhite(), 3);
    EXPECT_EQ(pane->shownBlue(), 0) << "blue passes at once";
    // By 0.4 s in all the two red coins have been counted as well.
    runGame(0.3f);
    EXPECT_EQ(panelCounts(), "3 0 2");
    // Counting only changes what is shown: 3 + 2 x 100 is still there.
    EXPECT_EQ(walletValue(), 203);
    EXPECT_TRUE(std::filesystem::exists(data.file("/saveZarn_149.zarn")));
}

// The bonus lands in the wallet before the count starts (the counters still
// show the old wallet) or while it runs: either way the finished panel shows
// the wallet, the heads-up display the same, and no coin is lost.
TEST_F(EndCount, TheFinishedCountEqualsTheWalletWithTheBonus) {
    // The wallet starts at 9 + 40 + 100 = 149 and the bonus of 56 makes it 205, that is 5 white, 0
    // blue and 2 red. The sum carries from white to blue and from blue to red, so all three
    // counters have to change.
    for (const bool lateBonus : {false, true}) {
        SCOPED_TRACE(lateBonus ? "the bonus paid while counting" : "the bonus paid before the count");
        level("Livello 16");
        wallet().conis_whyte = 9;
        wallet().coins_blue = 4;
        wallet().coins_red = 1;
        hudWhite->text = "9";
        hudBlue->text = "4";
        hudRed->text = "1";
        EndLevelPane* pane = endPanel();
        end->setActive(true);
        game->step(kFrame);
        if (!lateBonus) wallet().addCoins(56);
        pane->Start_EndLeveAnimation();
        if (lateBonus) {
            // Part of the count has run by now, so the final figures have to take in coins that
            // were not there when it began.
            runGame(0.2f);
            wallet().addCoins(56);
        }
        // Long enough for the count to finish in both cases.
        runGame(2.0f);
        EXPECT_EQ(walletValue(), 205) << "the bonus stays in the wallet";
        EXPECT_EQ(panelCounts(), "5 0 2");
        EXPECT_EQ(hudCounts(), "5 0 2");
    }
}

TEST_F(EndCount, WithoutTheSceneAllowingItThereIsNoCount) {
    level("Livello 16");
    wallet().conis_whyte = 3;
    EndLevelPane* pane = endPanel();
    // Changed while the panel is still hidden, so it holds from the moment the panel opens.
    pane->isStartEndLevel = false;
    end->setActive(true);
    pane->Start_EndLeveAnimation();
    runGame(0.3f);
    // An allowed count would already stand at 1 after the call and at 3 soon after; here it never
    // begins, and the texts are not cleared either.
    EXPECT_EQ(pane->shownWhite(), 0);
    EXPECT_EQ(panelCounts(), "3 0 0") << "the wallet as the panel opened";
}
