/*
 * Offers a restart at a checkpoint for coins or for a watched video, and a plain restart of the
 * level. The tag of the open panel, tag_pannello_aperto, selects the checkpoint, and both offers
 * end in salvaRestart on the entries with that tag. The video way goes through the connection
 * check, the advert and its result; the coin way compares, charges and saves before restarting.
 * The plain restart resets the gem flags, shows the loading screen and loads the scene after a
 * delay.
 */
#include "shell/ui/RestartByVideoList.h"

#include "engine/game.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "shell/ControlMusic.h"
#include "shell/MoneyScript.h"
#include "shell/save/Save_Load.h"
#include "shell/ui/ControlCheckConnection.h"
#include "shell/ui/RestartByVideoScript.h"
#include "utils/zStaticUtils.h"
#include "utils/z_UiUtils.h"
#include "utils/z_nomi.h"
#include "weapons/armSelect.h"

using engine::SceneObject;

namespace {

void restartShowCount(const engine::Ref<engine::Text>& text, int value) {
    text.checked()->text = zStaticUtils::integerToString(value);
}

}  // namespace

// An empty entry and an object without the component both give null, so the loops below skip them
// with one test.
RestartByVideoScript* RestartByVideoList::checkpointOf(const engine::Ref<SceneObject>& entry) {
    SceneObject* o = entry.get();
    return o ? o->getComponent<RestartByVideoScript>() : nullptr;
}

void RestartByVideoList::start() { player = zStaticUtils::getPlayer(); }

// The price is ordered white, blue, red and must have three values: at() throws std::out_of_range
// on a shorter list.
void RestartByVideoList::writePrice(const std::vector<int>& price) {
    restartShowCount(textCoinsWhite, price.at(0));
    restartShowCount(textCoinsBlue, price.at(1));
    restartShowCount(textCoinsRed, price.at(2));
}

// Uses the same three texts as writePrice, so whichever ran last decides whether a price or the
// wallet is on screen.
void RestartByVideoList::writeWallet() {
    const MoneyScript* wallet = MoneyScript::getInstance();
    restartShowCount(textCoinsWhite, wallet->conis_whyte);
    restartShowCount(textCoinsBlue, wallet->coins_blue);
    restartShowCount(textCoinsRed, wallet->coins_red);
}

void RestartByVideoList::settaCostoRipatenzaByTag(int taggo) {
    if (listaRestartingLevelPosition.empty()) return;
    for (const auto& entry : listaRestartingLevelPosition)
        if (RestartByVideoScript* checkpoint = checkpointOf(entry))
            if (checkpoint->tag_restart == taggo) writePrice(checkpoint->costoRipartenza);
    getCostoRipartenza();
}

// Also writes the price to the texts, so calling it changes the display. The first checkpoint with
// the open tag wins; without one the texts stay as they are and the result is 0, 0, 0.
RestartByVideoList::Price RestartByVideoList::getCostoRipartenza() {
    for (const auto& entry : listaRestartingLevelPosition) {
        RestartByVideoScript* checkpoint = checkpointOf(entry);
        if (!checkpoint || checkpoint->tag_restart != tag_pannello_aperto) continue;
        const std::vector<int>& price = checkpoint->costoRipartenza;
        writePrice(price);
        return {price.at(0), price.at(1), price.at(2)};
    }
    return {0, 0, 0};
}

// Needed because getCostoRipartenza returns zeros both for a free checkpoint and for a missing
// one.
bool RestartByVideoList::hasOpenCheckpoint() const {
    for (const auto& entry : listaRestartingLevelPosition)
        if (RestartByVideoScript* checkpoint = checkpointOf(entry))
            if (checkpoint->tag_restart == tag_pannello_aperto) return true;
    return false;
}

void RestartByVideoList::bottoneVideoPremutoEVideoVisto() {
    // When offline, checkConnectionPanel is preferred if it is set. Otherwise the test falls
    // through to isNoConnection, which opens the other connection panel and stops the press there.
    if (!ControlCheckConnection::isConnect() && checkConnectionPanel) {
        checkConnectionPanel->setActive(true);
        return;
    }
    if (isNoConnection()) return;
    engine::RewardedVideo& video = engine::Adverts::rewardedVideo();
    // A video that is not ready makes the press do nothing; no waiting or retry is started.
    if (!video.isReady()) return;
    // The result arrives through a callback, possibly after this object is gone. The callback
    // therefore holds a Ref and tests it instead of using a bare this.
    engine::Ref<RestartByVideoList> self(this);
    video.show("", [self](engine::ShowResult result) {
        if (RestartByVideoList* panel = self.get()) panel->HandleAdResult(result);
    });
}

// Only a finished video earns the restart; any other result leaves the panel as it was.
void RestartByVideoList::HandleAdResult(engine::ShowResult result) {
    if (result == engine::ShowResult::Finished) videoVisto();
}

void RestartByVideoList::videoVisto() {
    // salvaRestart reloads the level; copy the list first.
    const auto entries = listaRestartingLevelPosition;
    for (const auto& entry : entries)
        if (RestartByVideoScript* checkpoint = checkpointOf(entry))
            if (checkpoint->tag_restart == tag_pannello_aperto) checkpoint->salvaRestart();
}

// A lookup that throws ends the refresh quietly: texts already found are replaced, the remaining
// ones keep their earlier references.
void RestartByVideoList::autoRetriveText() {
    try {
        textCoinsWhite = z_UiUtils::getTextCoinsWhiteFromCanvas();
        textCoinsBlue = z_UiUtils::getTextFromUI("Text_blue");
        textCoinsRed = z_UiUtils::getTextFromUI("Text_red");
    } catch (...) {
    }
}

void RestartByVideoList::bottoneCoinsPremutoEUsatiCoins() {
    // With nothing to buy, a price of zero would only re-split and save the
    // wallet: the button does nothing instead.
    if (!hasOpenCheckpoint()) {
        engine::Log::warning("RestartByVideoList: no listed checkpoint has tag " +
                             zStaticUtils::integerToString(tag_pannello_aperto) + "; nothing to buy");
        return;
    }
    // The texts are refreshed first because getCostoRipartenza and writeWallet write into them
    // further down.
    autoRetriveText();
    // Wallet and price are each turned into one amount, so coins of different colours can be
    // compared. The casts drop any fraction.
    const int wallet = static_cast<int>(MoneyScript::getMoneteToUnicoFloat());
    const Price price = getCostoRipartenza();
    const int cost = static_cast<int>(MoneyScript::getMoneteToUnicoFloat(price));
    // Having exactly the price is enough: 50 against 50 goes on to the purchase, 49 against 50
    // does not.
    if (wallet < cost) {
        showPanelNonAbbastanzaMonete();
        // getCostoRipartenza has just put the price into these texts, so the wallet counts are
        // written back.
        writeWallet();
        return;
    }
    const Price rest = zStaticUtils::calculateDifference(price);
    // The first slot doubles as a marker: constant_soldi_negativo there means the three values are
    // not a remainder, and the wallet is left unchanged.
    if (rest[0] != zStaticUtils::constant_soldi_negativo) {
        MoneyScript* w = MoneyScript::getInstance();
        w->conis_whyte = rest[0];
        w->coins_blue = rest[1];
        w->coins_red = rest[2];
        // The reduced wallet is saved before salvaRestart further down reloads the level, so the
        // charge is on file by then.
        Save_Load::getInstance()->Save();
        armSelect::getInstance()->loadStatus();
        zStaticUtils::updateTextCoins(textCoinsWhite, textCoinsBlue, textCoinsRed);
    }
    // Iterates over a copy for the same reason as videoVisto: the restart can affect the member
    // list during the loop.
    const auto entries = listaRestartingLevelPosition;
    for (const auto& entry : entries)
        if (RestartByVideoScript* checkpoint = checkpointOf(entry))
            if (checkpoint->tag_restart == tag_pannello_aperto) checkpoint->salvaRestart();
}

// The panel is searched among the children on first need and the reference is then reused.
void RestartByVideoList::showPanelNonAbbastanzaMonete() {
    if (!panelNonAbbastanzaMonete) panelNonAbbastanzaMonete = object().findChild("panelNonAbbastanzaMonete");
    panelNonAbbastanzaMonete.checked()->setActive(true);
}

void RestartByVideoList::restartLevelNormal() {
    // Gem flags always live in the platform preference store.
    for (const std::string* key : {&z_nomi::isDiamante1Preso, &z_nomi::isDiamante2Preso, &z_nomi::isDiamante3Preso})
        engine::Prefs::setString(*key, "false");
    engine::Prefs::save();
    // The scene name is kept in a member because restartWithDealy takes no arguments and reads it
    // when it runs 3 seconds later.
    currentLevel = zStaticUtils::getSceneName();
    engine::Time::setTimeScale(1);
    showLoading();
    invoke("restartWithDealy", 3);
}

// Without a hero or a loading screen nothing is shown, and the restart still goes ahead.
void RestartByVideoList::showLoading() {
    if (CharacterMove* hero = player.get())
        if (SceneObject* loading = hero->loadingScene.get()) loading->setActive(true);
}

// Expects currentLevel to have been set by restartLevelNormal. The music fade and the load are
// both requested before this panel hides itself.
void RestartByVideoList::restartWithDealy() {
    if (CharacterMove* hero = player.get())
        if (ControlMusic* music = hero->getControlMusic()) music->stopAudioFade();
    engine::SceneManager::current().loadAsync(currentLevel);
    object().setActive(false);
}

// Not a plain query: when offline it also opens the connection panel. It returns true even if that
// panel was not found, so the caller still stops.
bool RestartByVideoList::isNoConnection() {
    if (ControlCheckConnection::isConnect()) return false;
    if (ControlCheckConnection* panel = panelCheckConnection.get()) panel->openPanelConnection();
    return true;
}

// Fills the reference that isNoConnection uses; until it has run and found the panel, being
// offline gives no message from there.
void RestartByVideoList::recuperaPanelCheckConnection() {
    SceneObject* o = SceneObject::find(ControlCheckConnection::namePanelErrorConnectionStatic);
    panelCheckConnection = o ? o->getComponent<ControlCheckConnection>() : nullptr;
}

void RestartByVideoList::closeConnectionPanel() {
    if (SceneObject* panel = checkConnectionPanel.get()) panel->setActive(false);
}

// The player, the connection panel found by name and the not-enough-coins panel are not registered
// as fields; the methods above look them up at run time.
ENGINE_REGISTER_COMPONENT(RestartByVideoList, r) {
    r.field("tag_pannello_aperto", &RestartByVideoList::tag_pannello_aperto);
    r.field("textCoinsWhite", &RestartByVideoList::textCoinsWhite);
    r.field("textCoinsBlue", &RestartByVideoList::textCoinsBlue);
    r.field("textCoinsRed", &RestartByVideoList::textCoinsRed);
    r.field("bottoneVideo", &RestartByVideoList::bottoneVideo);
    r.field("listaRestartingLevelPosition", &RestartByVideoList::listaRestartingLevelPosition);
    r.field("checkConnectionPanel", &RestartByVideoList::checkConnectionPanel);
    r.method("settaCostoRipatenzaByTag", &RestartByVideoList::settaCostoRipatenzaByTag);
    r.method("getCostoRipartenza", &RestartByVideoList::getCostoRipartenza);
    r.method("bottoneVideoPremutoEVideoVisto", &RestartByVideoList::bottoneVideoPremutoEVideoVisto);
    r.method("videoVisto", &RestartByVideoList::videoVisto);
    r.method("bottoneCoinsPremutoEUsatiCoins", &RestartByVideoList::bottoneCoinsPremutoEUsatiCoins);
    r.method("autoRetriveText", &RestartByVideoList::autoRetriveText);
    r.method("showPanelNonAbbastanzaMonete", &RestartByVideoList::showPanelNonAbbastanzaMonete);
    r.method("restartLevelNormal", &RestartByVideoList::restartLevelNormal);
    r.method("showLoading", &RestartByVideoList::showLoading);
    r.method("restartWithDealy", &RestartByVideoList::restartWithDealy);
    r.method("isNoConnection", &RestartByVideoList::isNoConnection);
    r.method("recuperaPanelCheckConnection", &RestartByVideoList::recuperaPanelCheckConnection);
    r.method("closeConnectionPanel", &RestartByVideoList::closeConnectionPanel);
}
