/*
 * Lets the player earn coins by watching a rewarded video. StartAds sets the advert service up and
 * waits until a video can be shown. popUpOpen offers the reward of the weapon held in
 * armaSelezionata, or opens the generic popup with the chapter that weapon needs. Saying yes shows
 * the video, and its result travels through HandleAdResult to settaVisualizzazioneVIDEO, which
 * pays the coins, saves and refreshes the detail panel. The two recuperaElementi methods fill the
 * widget references, so they have to run before a popup is opened.
 */
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/platform.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "engine/ui.h"
#include "engine/wait.h"
#include "shell/LevelList.h"
#include "shell/MoneyScript.h"
#include "shell/save/Save_Load.h"
#include "shell/ui/armMenuControl.h"
#include "utils/zStaticUtils.h"
#include "utils/z_UiUtils.h"
#include "weapons/armList.h"
#include "weapons/armModel.h"
#include "weapons/armSelect.h"

namespace {

constexpr float kAdsPollSeconds = 0.5f;

template <class C>
void popUpShow(const engine::Ref<C>& c, bool on) {
    // A reference with nothing behind it is skipped, so a scene without the widget carries on.
    if (C* p = c.get()) p->object().setActive(on);
}

void popUpWrite(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->text = value;
}

// Plays a popup's state from its start at speed 1; the popup must be there.
void popUpPlay(const engine::Ref<engine::Image>& popup, const std::string& state) {
    engine::Animator* animator = popup.checked()->getComponent<engine::Animator>();
    zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(state, animator, 1);
}

}  // namespace

// ---- the advertising service

// Game identifiers and the test flag are the engine's advert settings.
engine::Routine armMenuControl::StartAds() {
    if (engine::Adverts::rewardedVideo().isSupported()) {
        const engine::AdvertSettings& settings = engine::Adverts::settings();
        const engine::RuntimePlatform platform = engine::Platform::current();
        // On a platform other than these two nothing is initialised here, and the routine goes
        // straight on to polling.
        if (platform == engine::RuntimePlatform::Android)
            engine::Adverts::rewardedVideo().initialize(settings.gameIdAndroid, settings.testMode);
        else if (platform == engine::RuntimePlatform::iOS)
            engine::Adverts::rewardedVideo().initialize(settings.gameIdIos, settings.testMode);
    }
    // The service is asked for afresh each time: it may be replaced meanwhile.
    while (!(engine::Adverts::rewardedVideo().isInitialized() && engine::Adverts::rewardedVideo().isReady()))
        co_await engine::wait::seconds(kAdsPollSeconds);
}

// ---- popups

void armMenuControl::PopUp_Panel_recuperaElementi() {
    PopUp_Button_No = z_UiUtils::getTextFromUIButton("PopUp_Button_No");
    PopUp_Button_Yes = z_UiUtils::getTextFromUIButton("PopUp_Button_Yes");
    PopUp_Text_Message = z_UiUtils::getTextFromUI("PopUp_Text_Message");
    PopUp_Text_Title = z_UiUtils::getTextFromUI("PopUp_Text_Title");
    PopUp_Text_coin_1 = z_UiUtils::getTextFromUI("PopUp_Text_coin_1");
    PopUp_Text_coin_2 = z_UiUtils::getTextFromUI("PopUp_Text_coin_2");
    PopUp_Text_coin_3 = z_UiUtils::getTextFromUI("PopUp_Text_coin_3");
    PopUp_Panel = z_UiUtils::getImageFromUI("PopUp_Panel");
    PanelPopCoins = z_UiUtils::getImageFromUI("PanelPopCoins");
    // PopUp_Panel stays hidden until popUpOpen shows it; PanelPopCoins keeps whatever state it has
    // in the scene.
    popUpShow(PopUp_Panel, false);
}

void armMenuControl::PopUp_Panel_Generic_recuperaElementi() {
    PopUp_Panel_Generic = z_UiUtils::getImageFromUI("PopUp_Generic");
    PopUp_Generic_Text_Message = z_UiUtils::getTextFromUI("PopUp_Generic_Text_Message");
    PopUp_Generic_Text_Title = z_UiUtils::getTextFromUI("PopUp_Generic_Text_Title");
    popUpShow(PopUp_Panel_Generic, false);
}

// The highest chapter open: a weapon that needs chapter 3 is offered once
// chapter 3 is open, whether or not chapter 2 is.
int armMenuControl::chapterReached() {
    const LevelList* table = LevelList::getInstance();
    // Tested from the highest down, because the first match wins: with worlds 2 and 4 open the
    // answer is 4, where the opposite order would give 2.
    if (table->world5_active) return 5;
    if (table->world4_active) return 4;
    if (table->world3_active) return 3;
    if (table->world2_active) return 2;
    return 0;
}

// Returns true only when the video offer is shown. No selected weapon, or a name the catalogue
// lacks, gives false without a popup; a chapter not yet reached gives false with the generic
// popup.
bool armMenuControl::popUpOpen() {
    popUpShow(PanelPopCoins, true);
    std::shared_ptr<armModel> row =
        armaSelezionata ? armList::getInstance()->getArmSelectByList(armaSelezionata->nome_arma_menu) : nullptr;
    if (!row) return false;
    // A row that needs chapter 3 is refused at chapter 2, since 3 > 2, and accepted from chapter 3
    // on.
    if (row->minChapter > chapterReached()) {
        popUpOpenGeneric(zStaticUtils::integerToString(row->minChapter), false);
        return false;
    }
    popUpShow(PopUp_Panel, true);
    popUpWrite(PopUp_Text_Title, "Watch Video");
    popUpPlay(PopUp_Panel, "pop_open");
    // The row keeps the reward as a single value. It is split into three coin counts for display,
    // while settaVisualizzazioneVIDEO pays the unsplit value, so the offer and the payment come
    // from one field.
    const MoneyScript::Coins reward = MoneyScript::converrtiInMoneteTriple(row->video_monete_corrispettive);
    popUpWrite(PopUp_Text_coin_1, zStaticUtils::integerToString(reward[0]));
    popUpWrite(PopUp_Text_coin_2, zStaticUtils::integerToString(reward[1]));
    popUpWrite(PopUp_Text_coin_3, zStaticUtils::integerToString(reward[2]));
    popUpWrite(PopUp_Text_Message, "If you watch this video you will receive the coins");
    return true;
}

void armMenuControl::popUpOpenGeneric(const std::string& minChapter, bool isBullet) {
    (void)isBullet;
    popUpWrite(PopUp_Generic_Text_Title, "Alert");
    popUpWrite(PopUp_Generic_Text_Message, "Minimum Chapter " + minChapter);
    popUpShow(PopUp_Panel_Generic, true);
    popUpPlay(PopUp_Panel_Generic, "pop_open");
}

void armMenuControl::popUpClosed() { popUpPlay(PopUp_Panel, "pop_closed"); }

void armMenuControl::popUpClosedGeneric() {
    // popUpPlay needs the popup to exist, so this test lets the method be called before the
    // generic popup has been found.
    if (PopUp_Panel_Generic) popUpPlay(PopUp_Panel_Generic, "pop_closed");
}

// ---- the video and its reward

void armMenuControl::video_onClick_yes() {
    engine::RewardedVideo& video = engine::Adverts::rewardedVideo();
    // With no video ready, the press merely closes the popup and no reward follows.
    if (video.isReady()) {
        // The result comes later; the menu may be gone by then.
        engine::Ref<armMenuControl> self(this);
        video.show("", [self](engine::ShowResult result) {
            if (armMenuControl* menu = self.get()) menu->HandleAdResult(result);
        });
    }
    popUpClosed();
}

void armMenuControl::HandleAdResult(engine::ShowResult result) {
    // A result other than Finished pays nothing.
    if (result == engine::ShowResult::Finished) settaVisualizzazioneVIDEO();
}

void armMenuControl::settaVisualizzazioneVIDEO() {
    // From here on a purchase depends on the weapon's own isComprata, not on the refill view
    // having been open.
    fromBulletReload = false;
    if (!armaSelezionata) return;
    armList* catalogue = armList::getInstance();
    // The name is copied because the panel refresh at the end replaces armaSelezionata, and the
    // row is looked up again by this name after loadStatus.
    const std::string name = armaSelezionata->nome_arma_menu;
    // The coins go in before Save so that the saved wallet already holds them. If the catalogue
    // lacks the name nothing is paid, though the save and the reload still run.
    if (std::shared_ptr<armModel> row = catalogue->getArmSelectByList(name))
        MoneyScript::getInstance()->addCoins(row->video_monete_corrispettive);
    Save_Load::getInstance()->Save();
    armSelect::getInstance()->loadStatus();
    if (std::shared_ptr<armModel> row = catalogue->getArmSelectByList(name)) settatPanelDetailAmmoSelect(row->nome_arma_menu);
}
