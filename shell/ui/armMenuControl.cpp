/*
 * Brings the main menu up, then switches its sections and its sound settings. awake does the whole
 * bring-up in one pass, from music and adverts to the shop panel, the effects and the popups.
 * After that, control comes from calls such as button presses: selectPanel shows one section, and
 * the two switch handlers change the LevelList table, save it through Save_Load and redraw their
 * pair of buttons. The table holds the on/off state; the buttons only mirror it.
 */
#include "shell/ui/armMenuControl.h"

#include "engine/camera.h"
#include "engine/button.h"
#include "engine/game.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "shell/ControlMusic.h"
#include "shell/LevelList.h"
#include "shell/save/Save_Load.h"
#include "utils/zStaticUtils.h"
#include "utils/z_UiUtils.h"

namespace {

// Scaled time runs a fifth faster than real time, so a delay of 3 s counted in scaled time passes
// in 2.5 s.
constexpr float kMenuTimeScale = 1.2f;
const engine::Vector3 kMenuWarmUpPosition{-100, 0, 0};

// Switches the button's whole object, not just its ability to be pressed. An unset reference is
// passed over.
void menuShowButton(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.get()) b->object().setActive(on);
}

}  // namespace

// ---- bring-up

void armMenuControl::awake() {
    wireMusic();
    // The advert routine is only started here; awake carries on without waiting for it to end.
    startRoutine(StartAds());
    showNewGameOrContinue();
    wireStarPictures();
    hideLoadingScene();
    engine::Time::setTimeScale(kMenuTimeScale);
    applyMenuResolution();
    settaPanelArmi();
    warmUpEffects();
    PopUp_Panel_recuperaElementi();
    PopUp_Panel_Generic_recuperaElementi();
}

void armMenuControl::wireMusic() {
    controlMusic = recuperaControlMusic();
    // A menu scene without the music object simply stays without music control; onCLickMusicOn
    // makes the same test and still changes the setting.
    if (ControlMusic* music = controlMusic.get()) music->startAudio();
}

ControlMusic* armMenuControl::recuperaControlMusic() {
    engine::SceneObject* holder = engine::SceneObject::find("control_music");
    return holder ? holder->getComponent<ControlMusic>() : nullptr;
}

void armMenuControl::showNewGameOrContinue() {
    // One stored flag drives both buttons in opposite directions, so a scene that has both shows
    // exactly one: Continue once the flag is true, New Game before.
    const bool seen = zStaticUtils::getValueFromSharedPreferencesBool("isContinueFumettoVisto");
    engine::SceneObject* newGameButton = engine::SceneObject::find("Btn_NewGame");
    engine::SceneObject* continueButton = engine::SceneObject::find("Btn_Continue");
    if (continueButton) continueButton->setActive(seen);
    if (newGameButton) newGameButton->setActive(!seen);
}

void armMenuControl::wireStarPictures() {
    starFullImage = engine::SceneObject::find("STAREmpty");
    starEmptyImage = engine::SceneObject::find("StarGraphicFull");
    // The renderers are crossed over on purpose: the object held as starFullImage carries the
    // empty star, so its renderer goes into starEmptySprite. Pairing fields by their names would
    // swap full and empty stars.
    starEmptySprite = starFullImage ? starFullImage->getComponent<engine::SpriteRenderer>() : nullptr;
    starFullSprite = starEmptyImage ? starEmptyImage->getComponent<engine::SpriteRenderer>() : nullptr;
}

void armMenuControl::hideLoadingScene() {
    LoadingScene = engine::SceneObject::find("LoadingScene");
    if (engine::SceneObject* screen = LoadingScene.get()) screen->setActive(false);
}

void armMenuControl::applyMenuResolution() {
    // The screen's size is read before setResolution below replaces it, so the height is worked
    // out from the size in force when the menu opens.
    const int height = CharacterMove::renderHeight(resolutionGame, engine::Screen::width(), engine::Screen::height());
    // The size is also left in a static member of CharacterMove, which outlives this menu object;
    // it must stay equal to what setResolution is given.
    CharacterMove::resolution = {static_cast<float>(resolutionGame), static_cast<float>(height)};
    engine::Screen::setResolution(resolutionGame, height, true);
}

// The effects are copied once off screen, so that their first use in a level
// finds them loaded. The enemy explosions are in two of the lists and are
// copied twice; the copies stay.
void armMenuControl::warmUpEffects() {
    for (const zStaticUtils::TemplateList& list :
         {zStaticUtils::getProiettili(), zStaticUtils::getListEsplosioniProiettili(),
          zStaticUtils::getInstance_EslopsioniNemico(), zStaticUtils::getInstance_EslopsioniAll()}) {
        // A list that is not there is skipped, and so is an entry whose object is gone; the other
        // effects are still copied.
        if (!list) continue;
        for (const engine::Ref<engine::SceneObject>& effect : *list)
            if (const engine::SceneObject* t = effect.get())
                engine::SceneObject::instantiate(*t, kMenuWarmUpPosition, engine::Quaternion::identity());
    }
}

// ---- sections and switches

void armMenuControl::selectPanel(int casoPanel) {
    // An unknown section number changes nothing, so the section on screen stays: 0 and 4 both
    // return here.
    if (casoPanel < case_armi || casoPanel > case_sound) return;
    auto show = [](const engine::Ref<engine::SceneObject>& panel, bool on) {
        if (engine::SceneObject* p = panel.get()) p->setActive(on);
    };
    // Each panel is set from its own comparison, so opening one section closes the other two. With
    // casoPanel 2 the calls get false, true, false.
    show(panelArmiGENERIC, casoPanel == case_armi);
    show(panelLevelSelect, casoPanel == case_livelli);
    show(PanelSound, casoPanel == case_sound);
    // The four switch buttons are looked up on the first opening of the sound section, after its
    // panel has been switched on. SoundON stands for all four: once it is set, later openings stop
    // here, and the buttons stay right because each click handler redraws its own pair.
    if (casoPanel != case_sound || SoundON) return;
    SoundON = z_UiUtils::getTextFromUIButton("SoundON");
    SoundOFF = z_UiUtils::getTextFromUIButton("SoundOFF");
    MusicOFF = z_UiUtils::getTextFromUIButton("MusicOFF");
    MusicON = z_UiUtils::getTextFromUIButton("MusicON");
    const LevelList* table = LevelList::getInstance();
    // The settings are strings, and only the exact text "true" counts as on; any other value shows
    // the switch as off.
    showSwitch(MusicON, MusicOFF, table->musicOn == "true");
    showSwitch(SoundON, SoundOFF, table->soundOn == "true");
}

void armMenuControl::showSwitch(const engine::Ref<engine::Button>& on, const engine::Ref<engine::Button>& off,
                                bool isOn) {
    // The pair shows the current state: the first button is visible while the setting is on, the
    // second while it is off, never both.
    menuShowButton(on, isOn);
    menuShowButton(off, !isOn);
}

void armMenuControl::onCLickSoundOn() {
    LevelList* table = LevelList::getInstance();
    // The new value comes from the stored one, not from the button pressed, so one handler serves
    // both directions. A value other than "true" turns into "true".
    table->soundOn = table->soundOn == "true" ? "false" : "true";
    Save_Load::getInstance()->SaveLevel();
    showSwitch(SoundON, SoundOFF, table->soundOn == "true");
}

void armMenuControl::onCLickMusicOn() {
    LevelList* table = LevelList::getInstance();
    ControlMusic* music = controlMusic.get();
    // Unlike the sound switch, this one also acts at once on the running music. The table is
    // changed before ControlMusic is called, so it already holds the new setting by then.
    if (table->musicOn == "true") {
        table->musicOn = "false";
        if (music) music->stopImmediately();
    } else {
        table->musicOn = "true";
        if (music) music->startAudio();
    }
    // Saved on each click, after the table has its new value; saving earlier would store the old
    // setting.
    Save_Load::getInstance()->SaveLevel();
    showSwitch(MusicON, MusicOFF, table->musicOn == "true");
}

ENGINE_REGISTER_COMPONENT(armMenuControl, r) {
    // Brings in what BaseClass registers, so that only this class's own members are listed below.
    r.inherits<BaseClass>();
    // ---- bring-up
    r.field("controlMusic", &armMenuControl::controlMusic);
    // A registered value replaces the default of 900; applyMenuResolution uses it as the render
    // width and derives the height from it.
    r.field("resolutionGame", &armMenuControl::resolutionGame);
    r.method("recuperaControlMusic", &armMenuControl::recuperaControlMusic);
    // This method and loadGameObject have empty bodies, so calling them by name does nothing.
    r.method("startMenuMusic", &armMenuControl::startMenuMusic);
    r.method("loadGameObject", &armMenuControl::loadGameObject);
    // ---- sections and switches
    r.field("panelDetail", &armMenuControl::panelDetail);
    r.field("panelArmiGENERIC", &armMenuControl::panelArmiGENERIC);
    r.field("panelLevelSelect", &armMenuControl::panelLevelSelect);
    r.field("PanelSound", &armMenuControl::PanelSound);
    r.field("paneDialog", &armMenuControl::paneDialog);
    r.method("selectPanel", &armMenuControl::selectPanel);
    r.method("onCLickSoundOn", &armMenuControl::onCLickSoundOn);
    r.method("onCLickMusicOn", &armMenuControl::onCLickMusicOn);
    // ---- level selection
    r.field("sprite_tab_select", &armMenuControl::sprite_tab_select);
    r.field("sprite_tab_unselect", &armMenuControl::sprite_tab_unselect);
    r.field("chapterSelect", &armMenuControl::chapterSelect);
    r.field("nameLevelSelect", &armMenuControl::nameLevelSelect);
    r.field("sceneName", &armMenuControl::sceneName);
    r.method("setPanel_Level", &armMenuControl::setPanel_Level);
    r.method("prelevaAllStars", &armMenuControl::prelevaAllStars);
    r.method("enableChapter", &armMenuControl::enableChapter);
    r.method("setSelectChapter", &armMenuControl::setSelectChapter);
    r.method("settaChapterCorretto", &armMenuControl::settaChapterCorretto);
    r.method("settaAllStarChapter1", &armMenuControl::settaAllStarChapter1);
    r.method("settaAllStarChapter2", &armMenuControl::settaAllStarChapter2);
    r.method("settaAllStarChapter3", &armMenuControl::settaAllStarChapter3);
    r.method("settaLivelliCorrenti", &armMenuControl::settaLivelliCorrenti);
    // Returns its argument unchanged: level 3 gives 3.
    r.method("getLevelPerChapter", &armMenuControl::getLevelPerChapter);
    // clickLevelSelect has two overloads, and its bare address would be ambiguous. The cast picks
    // the one taking a level number; the one taking a scene name is not registered here.
    r.method("clickLevelSelect", static_cast<void (armMenuControl::*)(int)>(&armMenuControl::clickLevelSelect));
    r.method("invcaStartConDelay", &armMenuControl::invcaStartConDelay);
    r.method("newGame", &armMenuControl::newGame);
    r.method("openFumettoSceneConDelay", &armMenuControl::openFumettoSceneConDelay);
    r.method("loadingLevelAsync", &armMenuControl::loadingLevelAsync);
    r.method("StartLoading", &armMenuControl::StartLoading);
    r.method("launchLevel", &armMenuControl::launchLevel);
    // ---- weapon shop
    r.field("currentSelectedArm", &armMenuControl::currentSelectedArm);
    r.field("spriteSelect", &armMenuControl::spriteSelect);
    r.field("SpriteButtonUnselect", &armMenuControl::SpriteButtonUnselect);
    r.field("spriteTransparent", &armMenuControl::spriteTransparent);
    r.field("listaImmaginiArm1", &armMenuControl::listaImmaginiArm1);
    r.field("listaImmaginiSword", &armMenuControl::listaImmaginiSword);
    r.field("fromBulletReload", &armMenuControl::fromBulletReload);
    r.method("settaPanelArmi", &armMenuControl::settaPanelArmi);
    r.method("tabSelector", &armMenuControl::tabSelector);
    // The three weapon buttons take no argument and lead to setArmSelect with 1, 2 and 3, the same
    // slot numbers that currentSelectedArm holds.
    r.method("onButtonClickFire1", &armMenuControl::onButtonClickFire1);
    r.method("onButtonClickFire2", &armMenuControl::onButtonClickFire2);
    r.method("onButtonClickSword", &armMenuControl::onButtonClickSword);
    r.method("setArmSelect", &armMenuControl::setArmSelect);
    r.method("settatPanelDetailAmmoSelect", &armMenuControl::settatPanelDetailAmmoSelect);
    r.method("settaPanelFromBulletReloaded", &armMenuControl::settaPanelFromBulletReloaded);
    r.method("settatPanelDetailAmmoBulletSelect", &armMenuControl::settatPanelDetailAmmoBulletSelect);
    r.method("oncButtonClickBuy", &armMenuControl::oncButtonClickBuy);
    r.method("onButtonClickSelect", &armMenuControl::onButtonClickSelect);
    r.method("setTrasparenzaArmiComprate", &armMenuControl::setTrasparenzaArmiComprate);
    r.method("clearAllImageScroll", &armMenuControl::clearAllImageScroll);
    r.method("activeButtonTabSelector", &armMenuControl::activeButtonTabSelector);
    r.method("riempiListaSpriteSword", &armMenuControl::riempiListaSpriteSword);
    r.method("riempiListaSpriteBuellet", &armMenuControl::riempiListaSpriteBuellet);
    // Gives currentSelectedArm, the slot tab, and not the state of a purchase.
    r.method("getCurrentStatus", &armMenuControl::getCurrentStatus);
    r.method("setCurrentSelectedArm", &armMenuControl::setCurrentSelectedArm);
    r.method("showDialogConferma", &armMenuControl::showDialogConferma);
    r.method("checkDialogConferma", &armMenuControl::checkDialogConferma);
    // ---- adverts and popups
    r.method("PopUp_Panel_recuperaElementi", &armMenuControl::PopUp_Panel_recuperaElementi);
    r.method("PopUp_Panel_Generic_recuperaElementi", &armMenuControl::PopUp_Panel_Generic_recuperaElementi);
    // Goes to popUpOpen and drops its bool result; the advert itself is not requested in this
    // method.
    r.method("onButtonClickVideo", &armMenuControl::onButtonClickVideo);
    r.method("popUpOpen", &armMenuControl::popUpOpen);
    r.method("video_onClick_yes", &armMenuControl::video_onClick_yes);
    r.method("video_onClick_no", &armMenuControl::video_onClick_no);
    r.method("popUpClosed", &armMenuControl::popUpClosed);
    r.method("popUpClosedGeneric", &armMenuControl::popUpClosedGeneric);
    // Also runs through onFinishedVideo, whereas the skipped and failed callbacks do nothing.
    r.method("settaVisualizzazioneVIDEO", &armMenuControl::settaVisualizzazioneVIDEO);
}
