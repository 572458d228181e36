/*
 * Runs the weapon shop: lists weapons by slot, shows the chosen one in a detail panel, sells
 * weapons and refills, and equips what has been bought. settaPanelArmi opens the weapon view and
 * settaPanelFromBulletReloaded the refill view; both end in a detail method that stores the chosen
 * row in armaSelezionata. Buying and equipping act on that row, with fromBulletReload telling
 * which price applies and currentSelectedArm which slot is filled. After either action the status
 * is reloaded and the display redrawn, so the lookups in lookUpShopWidgets must come before the
 * rest.
 */
#include <cstdint>

#include "engine/button.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "shell/MoneyScript.h"
#include "shell/save/Save_Load.h"
#include "shell/ui/armMenuControl.h"
#include "shell/ui/arm_background.h"
#include "utils/zStaticUtils.h"
#include "utils/z_UiUtils.h"
#include "weapons/armList.h"
#include "weapons/armListSprite.h"
#include "weapons/armModel.h"
#include "weapons/armSelect.h"

namespace {

constexpr const char* kShopSwordFolder = "Sword Sprite";
constexpr const char* kShopBulletFolder = "AMMO BULLET SPRITE";
// The refill whose details are shown when the refill view opens.
constexpr const char* kShopFirstRefill = "Double Pistol";
// Has to stay in lower case, because it is compared with a name that has been lower-cased.
constexpr const char* kShopInfiniteRefill = "pistol laser";
constexpr float kShopNotBoughtAlpha = 0.6f;

void shopShow(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (engine::SceneObject* p = o.get()) p->setActive(on);
}

template <class C>
void shopShowOwner(const engine::Ref<C>& c, bool on) {
    if (C* p = c.get()) p->object().setActive(on);
}

void shopWrite(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->text = value;
}

void shopWrite(const engine::Ref<engine::Text>& text, int value) { shopWrite(text, zStaticUtils::integerToString(value)); }

// Every "pistol" becomes "gun", case-sensitive.
std::string shopDisplayName(std::string name) {
    // The search goes on after the inserted word. The refill view lower-cases the name first, so
    // "Double Pistol" becomes "double pistol" and then "double gun", while the weapon view leaves
    // it unchanged.
    const std::string from = "pistol", to = "gun";
    for (std::size_t at = name.find(from); at != std::string::npos; at = name.find(from, at + to.size()))
        name.replace(at, from.size(), to);
    return name;
}

// An empty slot gives an empty name, so setArmSelect needs no null test of its own.
std::string shopMenuNameOf(const std::shared_ptr<armModel>& arma) { return arma ? arma->nome_arma_menu : std::string(); }

std::shared_ptr<engine::Sprite> shopSpriteNamed(const std::vector<std::shared_ptr<engine::Sprite>>& list,
                                               const std::string& name) {
    // Only a lower-case name can match: the sprite's name is lower-cased, the
    // name is not.
    for (const auto& sprite : list)
        if (sprite && engine::toLowerAscii(sprite->name) == name) return sprite;
    // No match is an ordinary outcome: the detail methods then fall back on the picture found
    // through name1.
    return nullptr;
}

}  // namespace

// ---- views

void armMenuControl::settaPanelArmi() {
    fromBulletReload = false;
    // TextWhiteCoins stands for all the widgets: once it has been found, the lookups are not
    // repeated.
    if (!TextWhiteCoins) lookUpShopWidgets();
    shopShow(ScrollSnapAm1, true);
    shopShow(ScrollSnapSword, true);
    // Hidden before a weapon's details are filled in, because settatPanelDetailAmmoSelect shows
    // the buy and video buttons for every weapon while this list is visible.
    shopShow(ScrollSnapBulletReloaded, false);
    activeButtonTabSelector(true);
    z_UiUtils::setSpriteButton(ButtonSelect, SpriteButtonUnselect);
    writeWallet();
    shopShowOwner(ButtonSelect, true);
    // Selects the first slot and hides the sword list shown above. It may also open the detail
    // panel, which is why the panel is hidden again just below.
    tabSelector(1);
    shopShow(panelDetail, false);
    shopShowOwner(TextCurrentBullet, false);
    shopShowOwner(TextLabelCurrentBullet, false);
    // No weapon in the slot yet (the catalogue may still be loading): the
    // detail panel stays hidden.
    if (const auto& first = armSelect::getInstance()->arm_fire1) settatPanelDetailAmmoSelect(first->nome_arma_menu);
}

void armMenuControl::lookUpShopWidgets() {
    TextWhiteCoins = z_UiUtils::getTextFromUI("TextWhiteCoins");
    TextBlueCoins = z_UiUtils::getTextFromUI("TextBlueCoins");
    TextRedCoins = z_UiUtils::getTextFromUI("TextRedCoins");
    ButtonVideo = z_UiUtils::getTextFromUIButton("ButtonVideo");
    ButtonBuy = z_UiUtils::getTextFromUIButton("ButtonBuy");
    ButtonSelect = z_UiUtils::getTextFromUIButton("ButtonSelect");
    ImageArmGrate = z_UiUtils::getImageFromUI("ImageArmGrate");
    ButtonArmSword = z_UiUtils::getTextFromUIButton("ButtonArmSword");
    ButtonArmFire2 = z_UiUtils::getTextFromUIButton("ButtonArmFire2");
    ButtonArmFire1 = z_UiUtils::getTextFromUIButton("ButtonArmFire1");
    TextArmName = z_UiUtils::getTextFromUI("TextArmName");
    ScrollSnapAm1 = engine::SceneObject::find("ScrollSnapAm1");
    ScrollSnapSword = engine::SceneObject::find("ScrollSnapSword");
    ScrollSnapBulletReloaded = engine::SceneObject::find("ScrollSnapBulletReloaded");
    TextWhiteCoinsMy = z_UiUtils::getTextFromUI("TextWhiteCoinsMy");
    TextBlueCoinsMy = z_UiUtils::getTextFromUI("TextBlueCoinsMy");
    TextRedCoinsMy = z_UiUtils::getTextFromUI("TextRedCoinsMy");
    TextCurrentBullet = z_UiUtils::getTextFromUI("TextCurrentBullet");
    TextLabelCurrentBullet = z_UiUtils::getTextFromUI("TextLabelCurrentBullet");
}

void armMenuControl::writeWallet() {
    const MoneyScript* wallet = MoneyScript::getInstance();
    shopWrite(TextWhiteCoinsMy, wallet->conis_whyte);
    shopWrite(TextBlueCoinsMy, wallet->coins_blue);
    shopWrite(TextRedCoinsMy, wallet->coins_red);
}

// The order is white, blue, red, the same as in diff and in the value computed by
// calculateDifferenceAndSave.
void armMenuControl::writePrice(const Coins& price) {
    shopWrite(TextWhiteCoins, price[0]);
    shopWrite(TextBlueCoins, price[1]);
    shopWrite(TextRedCoins, price[2]);
}

// Tabs are compared by the button they point to, so one call both marks the chosen tab and unmarks
// the other two.
void armMenuControl::markTabs(const engine::Ref<engine::Button>& chosen) {
    for (const engine::Ref<engine::Button>* tab : {&ButtonArmFire1, &ButtonArmFire2, &ButtonArmSword})
        z_UiUtils::setSpriteButton(*tab, tab->get() == chosen.get() ? sprite_tab_select : sprite_tab_unselect);
}

bool armMenuControl::isRefillListShown() const {
    const engine::SceneObject* list = ScrollSnapBulletReloaded.get();
    return list && list->activeSelf();
}

void armMenuControl::tabSelector(int selectTab) {
    // Old marks are cleared first, since setArmSelect only adds a mark and would otherwise leave
    // two tiles looking equipped.
    clearAllImageScroll();
    // Hidden up front so that a slot with nothing in it ends with no details on show; a filled
    // slot brings the panel back at the end.
    shopShow(panelDetail, false);
    armSelect* equipped = armSelect::getInstance();
    std::shared_ptr<armModel> shown;
    switch (selectTab) {
        case 1:
        case 2:
            shopShow(ScrollSnapAm1, true);
            shopShow(ScrollSnapSword, false);
            currentSelectedArm = selectTab;
            markTabs(selectTab == 1 ? ButtonArmFire1 : ButtonArmFire2);
            shown = selectTab == 1 ? equipped->arm_fire1 : equipped->arm_fire2;
            break;
        case 3:
            shopShow(ScrollSnapAm1, false);
            shopShow(ScrollSnapSword, true);
            currentSelectedArm = 3;
            markTabs(ButtonArmSword);
            shown = equipped->arm_sword;
            break;
        default:
            // An unknown tab number marks the first tab but leaves the lists and
            // currentSelectedArm as they were.
            markTabs(ButtonArmFire1);
            return;
    }
    setArmSelect(selectTab);
    if (shown) settatPanelDetailAmmoSelect(shown->nome_arma_menu);
}

void armMenuControl::settatPanelDetailAmmoSelect(const std::string& nameSelect) {
    riempiListaSpriteSword();
    std::shared_ptr<armModel> row = armList::getInstance()->getArmSelectByList(nameSelect);
    // An unknown name is logged and leaves armaSelezionata on the earlier weapon, so a later click
    // still acts on that one.
    if (!row) {
        engine::Log::warning("armMenuControl: no weapon of the catalogue is named '" + nameSelect + "'");
        return;
    }
    shopShow(panelDetail, true);
    armaSelezionata = row;
    // The label changes when the two numbers meet: 3 and 2 leave 1 and give "Video = Coins", while
    // 3 and 3 leave 0 and give "Get Arm".
    z_UiUtils::setTextButton(ButtonVideo,
                             row->video_monete_corrispettive - row->video_current_visualizzazioni >= 1 ? "Video = Coins"
                                                                                                       : "Get Arm");
    setCurrentAmmoSelect(row);
    if (row->isComprata) {
        shopShowOwner(ButtonBuy, false);
    } else {
        shopShowOwner(ButtonBuy, true);
        shopShowOwner(ButtonVideo, true);
    }
    // Comes after the test on isComprata to override it: with the refill list open, a weapon
    // already bought must still offer its buttons.
    if (isRefillListShown()) {
        shopShowOwner(ButtonVideo, true);
        shopShowOwner(ButtonBuy, true);
    }
    shopWrite(TextArmName, shopDisplayName(nameSelect));
    writePrice(row->price);
    writeWallet();
    // The sword pictures are tried first, and a weapon not among them gets its picture by name1.
    std::shared_ptr<engine::Sprite> picture = getSpriteSwordByName(nameSelect);
    if (!picture) picture = armListSprite::getInstance()->getSpriteByNameInt(row->name1);
    z_UiUtils::setSpriteImage(ImageArmGrate, picture);
}

void armMenuControl::settaPanelFromBulletReloaded() {
    activeButtonTabSelector(false);
    shopShow(ScrollSnapAm1, false);
    shopShow(ScrollSnapSword, false);
    shopShow(ScrollSnapBulletReloaded, true);
    shopShow(panelDetail, false);
    // While this is set, oncButtonClickBuy charges the refill price even for a weapon that has not
    // been bought.
    fromBulletReload = true;
    settatPanelDetailAmmoBulletSelect(kShopFirstRefill);
    shopShowOwner(TextCurrentBullet, true);
}

// Fills the same panel as settatPanelDetailAmmoSelect, but with the refill's price, pack size and
// current bullets. An unknown name is logged and leaves the panel and the selection alone.
void armMenuControl::settatPanelDetailAmmoBulletSelect(const std::string& nameSelect) {
    riempiListaSpriteBuellet();
    std::shared_ptr<armModel> row = armList::getInstance()->getArmSelectByList(nameSelect);
    if (!row) {
        engine::Log::warning("armMenuControl: no weapon of the catalogue is named '" + nameSelect + "'");
        return;
    }
    shopShow(panelDetail, true);
    armaSelezionata = row;
    z_UiUtils::setTextButton(
        ButtonVideo, row->video_corrispettivi_colpi - row->bullet_current_visualizzation >= 0 ? "Video = Coins" : "Get Bullet");
    const std::string lower = engine::toLowerAscii(nameSelect);
    shopWrite(TextArmName, shopDisplayName(lower) + "   Bullet :     X " + zStaticUtils::integerToString(row->xBulletReloaded));
    writePrice(row->bullet_price);
    writeWallet();
    shopShowOwner(TextCurrentBullet, true);
    shopShowOwner(TextLabelCurrentBullet, true);
    shopWrite(TextLabelCurrentBullet, row->bulletReloaded);
    shopShowOwner(ButtonBuy, true);
    shopShowOwner(ButtonVideo, true);
    // Nothing can be equipped from the refill view; settaPanelArmi shows this button again.
    shopShowOwner(ButtonSelect, false);
    // Has to follow the general settings above, because it replaces the bullet count and hides the
    // two buttons they have just shown.
    if (lower == kShopInfiniteRefill) {
        shopWrite(TextLabelCurrentBullet, "Infinite");
        shopShowOwner(ButtonBuy, false);
        shopShowOwner(ButtonVideo, false);
    }
    // A refill without a picture of its own (the list's names in capitals
    // match none) shows its weapon's, never an empty frame.
    std::shared_ptr<engine::Sprite> picture = getSpriteBulletByName(nameSelect);
    if (!picture) picture = armListSprite::getInstance()->getSpriteByNameInt(row->name1);
    z_UiUtils::setSpriteImage(ImageArmGrate, picture);
}

// ---- buying

void armMenuControl::oncButtonClickBuy() {
    if (!armaSelezionata) return;
    // A weapon that is already bought can only be refilled, so its state alone is enough to pick
    // the refill price, even in the weapon view.
    const bool isRefill = armaSelezionata->isComprata || fromBulletReload;
    const Coins price = isRefill ? armaSelezionata->bullet_price : armaSelezionata->price;
    // When the money falls short the method stops here, before the wallet or the catalogue has
    // been touched.
    if (!calculateDifferenceAndSave(price, MoneyScript::getInstance()->getMyMoneyArray())) return;
    MoneyScript* wallet = MoneyScript::getInstance();
    wallet->conis_whyte = diff[0];
    wallet->coins_blue = diff[1];
    wallet->coins_red = diff[2];
    armList* catalogue = armList::getInstance();
    // Copied because armaSelezionata is looked up again by this name after loadStatus, so the
    // panel shows the row as it stands after the purchase.
    const std::string name = armaSelezionata->nome_arma_menu;
    if (isRefill)
        catalogue->aggiornaBulletAndPrice(armaSelezionata->xBulletReloaded, name);
    else
        catalogue->setIsComprataByNameMenu(armaSelezionata);
    // Saved once the wallet and the catalogue have both changed, so the payment and the goods are
    // stored together.
    Save_Load::getInstance()->Save();
    armSelect::getInstance()->loadStatus();
    armaSelezionata = catalogue->getArmSelectByList(name);
    if (isRefill)
        settatPanelDetailAmmoBulletSelect(name);
    else
        settatPanelDetailAmmoSelect(name);
}

// Only the total value counts, and what is left is split again into the
// fewest coins. Exactly the price is enough.
bool armMenuControl::calculateDifferenceAndSave(const Coins& prezzo, const Coins& myInstance) {
    // Cleared first, so a refused purchase leaves zeros here and not the change from an earlier
    // one.
    diff = {0, 0, 0};
    constexpr std::int64_t f = MoneyScript::fattoreDiMoney;
    // Each kind of coin is worth fattoreDiMoney of the one before. Taking 10 for illustration, a
    // wallet of {5, 2, 1} is worth 5 + 20 + 100 = 125; a price of {7, 0, 0} leaves 118, split into
    // {8, 1, 1}. The sum is done in 64 bits so that the squared factor does not overflow an int.
    const auto value = [](const Coins& c) { return c[0] + f * c[1] + f * f * static_cast<std::int64_t>(c[2]); };
    const std::int64_t rest = value(myInstance) - value(prezzo);
    if (rest < 0) return false;
    // The remainder is narrowed here, so it has to fit in an int.
    const MoneyScript::Coins left = MoneyScript::converrtiInMoneteTriple(static_cast<int>(rest));
    diff = {left[0], left[1], left[2]};
    return true;
}

// ---- equipping and marks

void armMenuControl::onButtonClickSelect() {
    // Only a bought weapon is offered to the slot, and the save happens only if the catalogue
    // accepts it. The reload and the redrawing run either way, so the marks show what is really
    // equipped.
    if (armaSelezionata && armaSelezionata->isComprata &&
        armList::getInstance()->setArmListByName(armaSelezionata, currentSelectedArm))
        Save_Load::getInstance()->Save();
    armSelect::getInstance()->loadStatus();
    clearAllImageScroll();
    setArmSelect(currentSelectedArm);
}

// Marks the equipped weapon among its tiles and fades those not bought. A type other than 1, 2 or
// 3 touches no tile and just updates the select button.
void armMenuControl::setArmSelect(int armsType) {
    const armSelect* equipped = armSelect::getInstance();
    const std::vector<engine::Ref<engine::Image>>* tiles = nullptr;
    std::string name;
    if (armsType == 3) {
        tiles = &listaImmaginiSword;
        name = shopMenuNameOf(equipped->arm_sword);
    } else if (armsType == 1 || armsType == 2) {
        tiles = &listaImmaginiArm1;
        name = shopMenuNameOf(armsType == 1 ? equipped->arm_fire1 : equipped->arm_fire2);
    }
    if (tiles) {
        settaArmaSelezionata(*tiles, name);
        listArmSetTransparency(*tiles);
    }
    if (armaSelezionata) setCurrentAmmoSelect(armaSelezionata);
}

// Compares names, not pointers, so two row objects for the same weapon still count as equal. A
// currentSelectedArm other than 1 or 2 is read as the sword slot, and an empty slot never matches.
void armMenuControl::setCurrentAmmoSelect(const std::shared_ptr<armModel>& arma) {
    const armSelect* equipped = armSelect::getInstance();
    const std::shared_ptr<armModel>* inSlot = currentSelectedArm == 1   ? &equipped->arm_fire1
                                              : currentSelectedArm == 2 ? &equipped->arm_fire2
                                                                        : &equipped->arm_sword;
    const bool isEquipped = arma && *inSlot && (*inSlot)->nome_arma_menu == arma->nome_arma_menu;
    z_UiUtils::setSpriteButton(ButtonSelect, isEquipped ? spriteSelect : SpriteButtonUnselect);
}

void armMenuControl::settaArmaSelezionata(const std::vector<engine::Ref<engine::Image>>& listaImmaginiArm,
                                          const std::string& nameMenu) {
    for (const auto& tile : listaImmaginiArm) {
        engine::Image* image = tile.get();
        // A tile is tied to its weapon by its object's name, which must equal nome_arma_menu
        // exactly; a renamed tile would no longer be marked.
        if (!image || image->object().name() != nameMenu) continue;
        if (auto* back = image->getComponent<arm_background>()) z_UiUtils::setSpriteImage(back->background, spriteSelect);
    }
}

// Fades the tiles whose weapon is not bought. The others are left untouched, not set back to
// opaque.
void armMenuControl::listArmSetTransparency(const std::vector<engine::Ref<engine::Image>>& lista) {
    const armList* catalogue = armList::getInstance();
    for (const auto& tile : lista)
        if (engine::Image* image = tile.get())
            if (!catalogue->isComprataByNameMenu(image->object().name())) z_UiUtils::SetTransparency(tile, kShopNotBoughtAlpha);
}

void armMenuControl::setTrasparenzaArmiComprate() {
    listArmSetTransparency(listaImmaginiArm1);
    listArmSetTransparency(listaImmaginiSword);
}

void armMenuControl::clearArmSelect(const std::vector<engine::Ref<engine::Image>>& listaImmaginiArm) {
    for (const auto& tile : listaImmaginiArm)
        if (engine::Image* image = tile.get())
            if (auto* back = image->getComponent<arm_background>()) z_UiUtils::setSpriteImage(back->background, spriteTransparent);
    // The select button is reset along with the tiles, so a caller has to run setArmSelect or
    // setCurrentAmmoSelect afterwards to show an equipped weapon again.
    z_UiUtils::setSpriteButton(ButtonSelect, SpriteButtonUnselect);
}

void armMenuControl::clearAllImageScroll() {
    clearArmSelect(listaImmaginiArm1);
    clearArmSelect(listaImmaginiSword);
}

// The slot tabs make sense only in the weapon view, so the refill view switches them off.
void armMenuControl::activeButtonTabSelector(bool active) {
    shopShowOwner(ButtonArmSword, active);
    shopShowOwner(ButtonArmFire2, active);
    shopShowOwner(ButtonArmFire1, active);
}

// ---- pictures

void armMenuControl::riempiListaSpriteSword() {
    // Loaded on first use and then kept. If the folder yields nothing the list stays empty and the
    // next call tries again.
    if (listaSpriteSword.empty()) listaSpriteSword = engine::Resources::loadAll<engine::Sprite>(kShopSwordFolder);
}

void armMenuControl::riempiListaSpriteBuellet() {
    if (listaSpriteBullet.empty()) listaSpriteBullet = engine::Resources::loadAll<engine::Sprite>(kShopBulletFolder);
}

// Finds nothing until riempiListaSpriteSword has run, which is why the detail method calls that
// first.
std::shared_ptr<engine::Sprite> armMenuControl::getSpriteSwordByName(const std::string& name) const {
    return shopSpriteNamed(listaSpriteSword, name);
}

std::shared_ptr<engine::Sprite> armMenuControl::getSpriteBulletByName(const std::string& name) const {
    return shopSpriteNamed(listaSpriteBullet, name);
}

// ---- small operations

void armMenuControl::setCurrentSelectedArm(int armsType) { currentSelectedArm = armsType == 3 ? 3 : armsType == 2 ? 2 : 1; }

void armMenuControl::showDialogConferma() { shopShow(paneDialog, true); }

void armMenuControl::checkDialogConferma(const std::string& stringaDaControllare) {
    // Compared and dropped: the dialog's answer changes nothing.
    const std::string answer = engine::toLowerAscii(stringaDaControllare);
    (void)(answer == "yes" || answer == "no");
}
