#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/adverts.h"
#include "engine/object_ref.h"
#include "engine/routine.h"
#include "shell/BaseClass.h"

namespace engine {
class Button;
class Image;
class Sprite;
class SpriteRenderer;
class Text;
}  // namespace engine
class ControlMusic;
class armModel;

// The controller of the main menu scene: brings the menu up, switches its
// sections (weapon shop, level selection, sound settings), shows the
// chapters, level buttons and stars, and loads the chosen level behind the
// loading screen. It also runs the weapon shop and the video-for-coins
// adverts with their popups.
class armMenuControl : public BaseClass {
public:
    static constexpr int case_armi = 1;
    static constexpr int case_livelli = 2;
    static constexpr int case_sound = 3;
    static constexpr int tag_chapter_1 = 1;
    static constexpr int tag_chapter_2 = 2;
    static constexpr int tag_chapter_3 = 3;
    static constexpr int numeroChapter = 5;
    static constexpr int bottoniPerChapter = 5;
    static constexpr int stellePerLivello = 3;

    // ---- bring-up (armMenuControl.cpp)
    engine::Ref<ControlMusic> controlMusic;
    int resolutionGame = 900;  // render width of the menu, pixels
    // The two star pictures sit on scene objects whose names say the other
    // picture: "STAREmpty" carries the empty star, "StarGraphicFull" the full one.
    engine::Ref<engine::SceneObject> starFullImage;  // "STAREmpty"
    engine::Ref<engine::SpriteRenderer> starFullSprite;  // renderer of "StarGraphicFull"
    engine::Ref<engine::SceneObject> starEmptyImage;  // "StarGraphicFull"
    engine::Ref<engine::SpriteRenderer> starEmptySprite;  // renderer of "STAREmpty"
    engine::Ref<engine::SceneObject> LoadingScene;

    // ---- sections and switches (armMenuControl.cpp)
    engine::Ref<engine::SceneObject> panelDetail;
    engine::Ref<engine::SceneObject> panelArmiGENERIC, panelLevelSelect, PanelSound;
    engine::Ref<engine::Button> SoundON, SoundOFF, MusicOFF, MusicON;
    engine::Ref<engine::SceneObject> paneDialog;

    // ---- level selection (armMenuControl_levels.cpp)
    std::shared_ptr<engine::Sprite> sprite_tab_select, sprite_tab_unselect;
    // Image_chapter_1 .. Image_chapter_5: the tabs "chapter1" .. "chapter5".
    std::array<engine::Ref<engine::Image>, numeroChapter> Image_chapter;
    // level_1 .. level_5: the level buttons "1" .. "5".
    std::array<engine::Ref<engine::Image>, bottoniPerChapter> level;
    // STAR_1_1 .. STAR_5_3: [level button - 1][star - 1].
    std::array<std::array<engine::Ref<engine::Image>, stellePerLivello>, bottoniPerChapter> STAR;
    int chapterSelect = 1;
    std::string nameLevelSelect;
    std::string sceneName;

    // ---- weapon shop (armMenuControl_shop.cpp)
    using Coins = std::array<int, 3>;  // white, blue, red
    // Ammunition caption and count, shown only in the refill view.
    engine::Ref<engine::Text> TextCurrentBullet, TextLabelCurrentBullet;
    // The wallet.
    engine::Ref<engine::Text> TextWhiteCoinsMy, TextBlueCoinsMy, TextRedCoinsMy;
    // The weapon in the detail panel.
    std::shared_ptr<armModel> armaSelezionata;
    int currentSelectedArm = 1;  // slot tab: 1 first firearm, 2 second, 3 sword
    std::shared_ptr<engine::Sprite> spriteSelect, SpriteButtonUnselect, spriteTransparent;  // (scene)
    engine::Ref<engine::SceneObject> ScrollSnapAm1, ScrollSnapSword, ScrollSnapBulletReloaded;
    // The price.
    engine::Ref<engine::Text> TextWhiteCoins, TextBlueCoins, TextRedCoins;
    engine::Ref<engine::Button> ButtonVideo, ButtonBuy, ButtonSelect;
    engine::Ref<engine::Text> TextArmName;
    engine::Ref<engine::Button> ButtonArmSword, ButtonArmFire2, ButtonArmFire1;
    engine::Ref<engine::Image> ImageArmGrate;
    // The firearm tiles and the blade tiles, each named by a menu name. (scene)
    std::vector<engine::Ref<engine::Image>> listaImmaginiArm1, listaImmaginiSword;
    std::vector<std::shared_ptr<engine::Sprite>> listaSpriteSword;
    // The wallet left by the last accepted purchase.
    Coins diff{0, 0, 0};
    std::vector<std::shared_ptr<engine::Sprite>> listaSpriteBullet;
    bool fromBulletReload = false;  // the refill view is open

    // ---- adverts and popups (armMenuControl_adverts.cpp)
    engine::Ref<engine::Button> PopUp_Button_No, PopUp_Button_Yes;
    engine::Ref<engine::Text> PopUp_Text_Message, PopUp_Text_Title;
    // The reward in white, blue and red coins.
    engine::Ref<engine::Text> PopUp_Text_coin_1, PopUp_Text_coin_2, PopUp_Text_coin_3;
    engine::Ref<engine::Image> PopUp_Panel, PanelPopCoins;
    engine::Ref<engine::Image> PopUp_Panel_Generic;  // "PopUp_Generic": the alert
    engine::Ref<engine::Text> PopUp_Generic_Text_Message, PopUp_Generic_Text_Title;

    // ---- bring-up (armMenuControl.cpp)
    void awake() override;
    // The ControlMusic of "control_music"; none without that object.
    ControlMusic* recuperaControlMusic();
    void startMenuMusic() {}
    void loadGameObject() {}

    // ---- sections and switches (armMenuControl.cpp)
    void selectPanel(int casoPanel);
    void onCLickSoundOn();
    void onCLickMusicOn();

    // ---- level selection (armMenuControl_levels.cpp)
    void setPanel_Level();
    void prelevaAllStars();
    void enableChapter();
    void setSelectChapter(int chapterNumber);
    void settaChapterCorretto(int chapterDaSelezionare);
    void settaAllStarChapter1();
    void settaAllStarChapter2();
    void settaAllStarChapter3();
    void settaLivelliCorrenti(int numeroLivelliAttivi);
    int getLevelPerChapter(int levelSelect) { return levelSelect; }
    void clickLevelSelect(int numberLevel);
    void invcaStartConDelay();
    void newGame();
    void openFumettoSceneConDelay();
    void loadingLevelAsync();
    // The direct loading path, for buttons that name the scene.
    void clickLevelSelect(const std::string& nameLevel, int numberLevelSelcet);
    void CaricaLivello(const std::string& scene, int numberLevelSelcet);
    void StartLoading();
    void launchLevel();

    // ---- weapon shop (armMenuControl_shop.cpp)
    void settaPanelArmi();
    void tabSelector(int selectTab);
    void onButtonClickFire1() { setArmSelect(1); }
    void onButtonClickFire2() { setArmSelect(2); }
    void onButtonClickSword() { setArmSelect(3); }
    void setArmSelect(int armsType);
    void settatPanelDetailAmmoSelect(const std::string& nameSelect);
    void settaPanelFromBulletReloaded();
    void settatPanelDetailAmmoBulletSelect(const std::string& nameSelect);
    void oncButtonClickBuy();
    // True when the wallet covers the price; diff is then what is left.
    bool calculateDifferenceAndSave(const Coins& prezzo, const Coins& myInstance);
    void onButtonClickSelect();
    void setCurrentAmmoSelect(const std::shared_ptr<armModel>& arma);
    void settaArmaSelezionata(const std::vector<engine::Ref<engine::Image>>& listaImmaginiArm, const std::string& nameMenu);
    void listArmSetTransparency(const std::vector<engine::Ref<engine::Image>>& lista);
    void setTrasparenzaArmiComprate();
    void clearArmSelect(const std::vector<engine::Ref<engine::Image>>& listaImmaginiArm);
    void clearAllImageScroll();
    void activeButtonTabSelector(bool active);
    void riempiListaSpriteSword();
    void riempiListaSpriteBuellet();
    std::shared_ptr<engine::Sprite> getSpriteSwordByName(const std::string& name) const;
    std::shared_ptr<engine::Sprite> getSpriteBulletByName(const std::string& name) const;
    int getCurrentStatus() const { return currentSelectedArm; }
    void setCurrentSelectedArm(int armsType);
    void showDialogConferma();
    void checkDialogConferma(const std::string& stringaDaControllare);

    // ---- adverts and popups (armMenuControl_adverts.cpp)
    engine::Routine StartAds();
    void PopUp_Panel_recuperaElementi();
    void PopUp_Panel_Generic_recuperaElementi();
    void onButtonClickVideo() { popUpOpen(); }
    bool popUpOpen();
    void popUpOpenGeneric(const std::string& minChapter, bool isBullet);
    void video_onClick_yes();
    void video_onClick_no() { popUpClosed(); }
    void popUpClosed();
    void popUpClosedGeneric();
    void HandleAdResult(engine::ShowResult result);
    void settaVisualizzazioneVIDEO();
    void onFinishedVideo() override { settaVisualizzazioneVIDEO(); }
    void onSkippedVideo() override {}
    void onFailedVideo() override {}
    // The chapter the player has reached, as the video offer counts it.
    static int chapterReached();

private:
    // ---- bring-up steps, in order
    void wireMusic();
    void showNewGameOrContinue();
    void wireStarPictures();
    void hideLoadingScene();
    void applyMenuResolution();
    void warmUpEffects();
    void showSwitch(const engine::Ref<engine::Button>& on, const engine::Ref<engine::Button>& off, bool isOn);

    // ---- level selection helpers
    void settaAllStarChapter(int firstRow);
    // Level button k (1-5) enabled by row r's unlocked flag.
    void enableLevelByRow(int button, int row);
    void markTab(int chosen);
    void showLoadingScene(bool on);
    engine::Routine LoadLevel();

    // ---- weapon shop helpers
    void lookUpShopWidgets();
    void writeWallet();
    void writePrice(const Coins& price);
    void markTabs(const engine::Ref<engine::Button>& chosen);
    bool isRefillListShown() const;
};
