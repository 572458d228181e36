#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/object_ref.h"
#include "engine/routine.h"
#include "shell/BaseClass.h"

namespace engine {
class Button;
class Image;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class ControlMusic;

// The controller of the main menu scene: brings the menu up, switches its
// sections (weapon shop, level selection, sound settings), shows the
// chapters, level buttons and stars, and loads the chosen level behind the
// loading screen.
// Still to come: the weapon shop and the menu's video-for-coins adverts and popups.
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
};
