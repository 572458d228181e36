// The main menu's rewarded video for coins: the advertising start-up, the
// video popup and the minimum-chapter alert, and the reward.
#include <gtest/gtest.h>

#include "engine/adverts.h"
#include "engine/platform.h"
#include "shell/LevelList.h"
#include "utils/z_UiUtils.h"

#include "ShopMenu.h"
#include "UiTap.h"

using shelltest::ShopMenu;

namespace {

// Replaces the advertising service with a scripted one, whose calls the tests can read and whose
// results they can choose. The platform and the advert settings are global, so the destructor puts
// both back for the tests that follow.
class MenuVideoCoins : public ShopMenu {
protected:
    MenuVideoCoins() : video(engine::Adverts::installRewardedVideo<engine::ScriptedRewardedVideo>()) {}
    ~MenuVideoCoins() override {
        engine::Platform::setPlatform(std::nullopt);
        engine::Adverts::settings() = savedSettings;
    }
    bool popupShown() const { return shown(menu->PopUp_Panel); }
    bool alertShown() const { return shown(menu->PopUp_Panel_Generic); }
    // Opening the shop or an earlier press may have left a popup up. Hiding all three first means
    // that what is visible afterwards comes from the press under test.
    void hidePopups() {
        for (engine::Image* p : {menu->PopUp_Panel.get(), menu->PopUp_Panel_Generic.get(), menu->PanelPopCoins.get()})
            p->object().setActive(false);
    }

    // This is a copy, not a reference: the tests write straight into the global settings, and the
    // destructor needs the values from before.
    engine::AdvertSettings savedSettings = engine::Adverts::settings();
    engine::ScriptedRewardedVideo& video;
};

}  // namespace

TEST_F(MenuVideoCoins, TheMenuStartsTheServiceWithTheSettingsOfItsPlatform) {
    engine::Adverts::settings().gameIdAndroid = "local-android";
    engine::Adverts::settings().gameIdIos = "local-ios";
    engine::Adverts::settings().testMode = true;
    struct Case {
        const char* name;
        engine::RuntimePlatform platform;
        const char* id;
    };
    // A null id stands for a platform on which the service must not be started at all, so the
    // desktop case expects no call instead of a call with an empty id.
    for (const Case& c : {Case{"Android", engine::RuntimePlatform::Android, "local-android"},
                          Case{"iOS", engine::RuntimePlatform::iOS, "local-ios"},
                          Case{"desktop", engine::RuntimePlatform::OtherDesktop, nullptr}}) {
        SCOPED_TRACE(c.name);
        engine::Platform::setPlatform(c.platform);
        // The same scripted service serves all three openings and keeps adding to its list.
        // Without this the iOS case would find two calls instead of one.
        video.initializeCalls.clear();
        openShop();
        if (c.id) {
            ASSERT_EQ(video.initializeCalls.size(), 1u);
            // The pair holds the game id and the test mode flag, both taken from the settings made
            // above.
            EXPECT_EQ(video.initializeCalls[0], (std::pair<std::string, bool>{c.id, true}));
        } else {
            EXPECT_TRUE(video.initializeCalls.empty());
        }
    }
    EXPECT_FALSE(popupShown());
    EXPECT_FALSE(alertShown()) << "the popups are hidden when the menu comes up";
}

TEST_F(MenuVideoCoins, MinimumChapterAgainstTheHighestOpenChapter) {
    openShop();
    struct Case {
        int minChapter;
        bool world2, world3;
        bool offered;
    };
    // The highest open chapter is 3 if world 3 is open, otherwise 2 if world 2 is open, otherwise
    // 1, and the video is offered when minChapter is not above it. So {2, false, false} gives 2
    // against 1 and brings the alert, while {3, false, true} is offered although chapter 2 is
    // closed.
    const Case cases[] = {
        {0, false, false, true}, {2, false, false, false}, {2, true, false, true},
        {3, true, false, false}, {3, true, true, true},  // chapter 3 open: offered
        {3, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "minChapter " << c.minChapter << " chapter 2 " << c.world2 << " chapter 3 "
                                        << c.world3);
        LevelList::getInstance()->world2_active = c.world2;
        LevelList::getInstance()->world3_active = c.world3;
        row("Laser One")->minChapter = c.minChapter;
        menu->settatPanelDetailAmmoSelect("Laser One");
        hidePopups();

        EXPECT_EQ(menu->popUpOpen(), c.offered);

        EXPECT_TRUE(menu->PanelPopCoins->object().activeSelf()) << "shown on every press";
        EXPECT_EQ(popupShown(), c.offered);
        EXPECT_EQ(alertShown(), !c.offered);
        if (!c.offered) {
            EXPECT_EQ(textOf(menu->PopUp_Generic_Text_Title), "Alert");
            EXPECT_EQ(textOf(menu->PopUp_Generic_Text_Message), "Minimum Chapter " + std::to_string(c.minChapter));
        }
    }
}

TEST_F(MenuVideoCoins, ThePopupShowsTheRewardAsCoins) {
    openShop();
    // The reward is shown digit by digit, lowest first: 150 becomes 0 ones, 5 tens and 1 hundred.
    // The same order holds for the three numbers of a wallet.
    row("Laser One")->video_monete_corrispettive = 150;
    menu->settatPanelDetailAmmoSelect("Laser One");
    ASSERT_TRUE(menu->popUpOpen());
    EXPECT_EQ(textOf(menu->PopUp_Text_Title), "Watch Video");
    EXPECT_EQ(textOf(menu->PopUp_Text_Message), "If you watch this video you will receive the coins");
    EXPECT_EQ(textOf(menu->PopUp_Text_coin_1), "0");
    EXPECT_EQ(textOf(menu->PopUp_Text_coin_2), "5");
    EXPECT_EQ(textOf(menu->PopUp_Text_coin_3), "1");
    EXPECT_EQ(z_UiUtils::getTextButton(menu->ButtonVideo), "Video = Coins");

    // No: the popup closes through its closing animation.
    menu->video_onClick_no();
    // The popup is still active right after the press because the closing animation has yet to
    // run; twenty frames are enough for it to end. No video may have been shown by then.
    EXPECT_TRUE(popupShown());
    frames(20);
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(video.shownPlacements.empty());
}

TEST_F(MenuVideoCoins, AFinishedVideoFromTheRefillViewPaysAndShowsTheWeaponView) {
    openShop();
    menu->settaPanelFromBulletReloaded();  // shows Double Pistol, 4 coins a video
    // The wallet is worth 8 + 90 = 98, chosen so that the 4 coins carry through two places: 98 + 4
    // = 102, which is {2, 0, 1}.
    setWallet({8, 9, 0});
    ASSERT_TRUE(tap("Canvas/PanelArmi/PanelDetail/ButtonVideo"));
    ASSERT_TRUE(popupShown());
    ASSERT_TRUE(tap("Canvas/PopUp_Panel/PopUp_Button_Yes"));
    ASSERT_EQ(video.shownPlacements, std::vector<std::string>{""});
    EXPECT_EQ(wallet(), (MoneyScript::Coins{8, 9, 0})) << "paid when the result arrives";
    // Deletes the save made so far, so that finding the file again later proves that paying the
    // reward saved the game.
    std::filesystem::remove(mainSaveFile());
    frames(20);
    EXPECT_EQ(wallet(), (MoneyScript::Coins{2, 0, 1}));
    EXPECT_TRUE(std::filesystem::exists(mainSaveFile()));
    // The refill view is left once the reward is paid, and the panel goes back to the weapon view
    // for the same weapon.
    EXPECT_FALSE(menu->fromBulletReload);
    EXPECT_EQ(textOf(menu->TextArmName), "Double Pistol") << "the weapon view's caption";
    EXPECT_EQ(textOf(menu->TextWhiteCoinsMy), "2");
    EXPECT_FALSE(popupShown());
}

TEST_F(MenuVideoCoins, SkippedFailedOrNotReadyPaysNothing) {
    openShop();
    menu->settatPanelDetailAmmoSelect("Double Pistol");
    setWallet({1, 0, 0});
    // One result is used up per video shown, so the first pass of the loop is skipped and the
    // second fails.
    video.results = {engine::ShowResult::Skipped, engine::ShowResult::Failed};
    for (int i = 0; i < 2; ++i) {
        menu->popUpOpen();
        menu->video_onClick_yes();
        frames(20);
    }
    video.ready = false;
    menu->popUpOpen();
    menu->video_onClick_yes();
    frames(20);
    // Only the two scripted videos were shown. The third attempt finds the service not ready and
    // shows none, yet its popup closes as the others do.
    EXPECT_EQ(video.shownPlacements.size(), 2u);
    EXPECT_EQ(wallet(), (MoneyScript::Coins{1, 0, 0}));
    EXPECT_FALSE(popupShown());
}
