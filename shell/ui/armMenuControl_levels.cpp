/*
 * Drives the level menu: marks the chapter tabs, opens or locks the level buttons, draws their
 * stars and starts the scene that was picked. setPanel_Level finds the widgets and ends on chapter
 * 1; setSelectChapter redraws the same buttons for another chapter from the rows of LevelList.
 * chapterSelect links choosing to loading, since clickLevelSelect combines it with the button
 * number to get a scene name. A load starts at once, after a delay through invoke, or from
 * sceneName, which has to be set before StartLoading or LoadLevel runs.
 */
#include <functional>
#include <string>

#include "enemies/swallowed.h"
#include "engine/game.h"
#include "engine/platform.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "engine/wait.h"
#include "shell/ControlMusic.h"
#include "shell/LevelList.h"
#include "shell/ui/armMenuControl.h"
#include "utils/zStaticUtils.h"
#include "utils/z_UiUtils.h"

namespace {

// Level button 0 opens this scene whatever the chapter.
const std::string kMenuShortcutScene = "Livello 13";
const std::string kMenuStoryScene = "fumetto1";
constexpr float kMenuLoadDelay = 3;

// A missing renderer gives a null sprite instead of failing, so the caller can pass the result on
// without a test of its own.
std::shared_ptr<engine::Sprite> menuSpriteOf(const engine::Ref<engine::SpriteRenderer>& renderer) {
    const engine::SpriteRenderer* r = renderer.get();
    return r ? r->sprite : nullptr;
}

// A row outside the table, or an empty entry in it, counts as locked.
bool menuRowUnlocked(int row) {
    const LevelList* table = LevelList::getInstance();
    if (row < 0 || row >= static_cast<int>(table->listLevel.size())) return false;
    const std::shared_ptr<LevelModel>& r = table->listLevel[row];
    return r && r->complete;
}

}  // namespace

void armMenuControl::setPanel_Level() {
    // The first chapter image stands for the whole set: once it is found, later calls skip the
    // lookups and reuse the stored references.
    if (!Image_chapter[0]) {
        for (int c = 0; c < numeroChapter; ++c)
            Image_chapter[c] = z_UiUtils::getImageFromUI("chapter" + std::to_string(c + 1));
        for (int k = 0; k < bottoniPerChapter; ++k) level[k] = z_UiUtils::getImageFromUI(std::to_string(k + 1));
    }
    LevelList* table = LevelList::getInstance();
    const std::array<bool, numeroChapter> open{table->world1_active, table->world2_active, table->world3_active,
                                               table->world4_active, table->world5_active};
    // The flag passed to disableImageButton means open when true, despite the function's name.
    for (int c = 0; c < numeroChapter; ++c) z_UiUtils::disableImageButton(Image_chapter[c], open[c]);
    table->activeWorldInBaseAlCurrentLevelArrived();
    prelevaAllStars();
    settaAllStarChapter1();
}

void armMenuControl::prelevaAllStars() {
    for (int k = 0; k < bottoniPerChapter; ++k)
        for (int s = 0; s < stellePerLivello; ++s)
            STAR[k][s] = z_UiUtils::getImageFromUI("STAR_" + std::to_string(k + 1) + "_" + std::to_string(s + 1));
    enableChapter();
}

// Runs after setPanel_Level has applied the world flags, so the tabs of chapters 2 and 3 end up
// enabled whatever those flags say. What the player may enter is then decided level by level.
void armMenuControl::enableChapter() {
    z_UiUtils::disableImageButton(Image_chapter[1], true);
    z_UiUtils::disableImageButton(Image_chapter[2], true);
    setSelectChapter(tag_chapter_1);
}

void armMenuControl::setSelectChapter(int chapterNumber) {
    chapterSelect = chapterNumber;
    // chapterSelect has already been stored at this point, so a number outside the three tabs
    // still changes what clickLevelSelect asks for, while the buttons and stars keep showing the
    // previous chapter.
    if (chapterNumber < tag_chapter_1 || chapterNumber > tag_chapter_3) return;
    markTab(chapterNumber);
    // Chapter c shows rows 5(c - 1) .. 5(c - 1) + 4; the first chapter's first
    // level is always open.
    const int firstRow = bottoniPerChapter * (chapterNumber - 1);
    if (chapterNumber == tag_chapter_1) z_UiUtils::disableImageButton(level[0], true);
    else enableLevelByRow(1, firstRow);
    // Buttons count from 1 and rows from 0, hence the - 1: button 3 of chapter 2 has firstRow 5
    // and reads row 5 + 3 - 1 = 7.
    for (int k = 2; k <= bottoniPerChapter; ++k) enableLevelByRow(k, firstRow + k - 1);
    settaChapterCorretto(chapterNumber);
}

void armMenuControl::markTab(int chosen) {
    for (int c = tag_chapter_1; c <= tag_chapter_3; ++c)
        z_UiUtils::settaImmagine(Image_chapter[c - 1], c == chosen ? sprite_tab_select : sprite_tab_unselect);
}

void armMenuControl::enableLevelByRow(int button, int row) {
    z_UiUtils::disableImageButton(level[button - 1], menuRowUnlocked(row));
}

void armMenuControl::settaChapterCorretto(int chapterDaSelezionare) {
    switch (chapterDaSelezionare) {
        case tag_chapter_1: settaAllStarChapter1(); break;
        case tag_chapter_2: settaAllStarChapter2(); break;
        case tag_chapter_3: settaAllStarChapter3(); break;
        default: break;
    }
}

void armMenuControl::settaAllStarChapter1() { settaAllStarChapter(0); }
void armMenuControl::settaAllStarChapter2() { settaAllStarChapter(5); }
void armMenuControl::settaAllStarChapter3() { settaAllStarChapter(10); }

// Draws the stars of one chapter, starting at firstRow, which must not be negative as only the
// upper end is checked. Rows past the end of the table show empty stars: with 12 rows and firstRow
// 10, the last three buttons have none won.
void armMenuControl::settaAllStarChapter(int firstRow) {
    const LevelList* table = LevelList::getInstance();
    const std::shared_ptr<engine::Sprite> full = menuSpriteOf(starFullSprite);
    const std::shared_ptr<engine::Sprite> empty = menuSpriteOf(starEmptySprite);
    for (int k = 0; k < bottoniPerChapter; ++k) {
        const int row = firstRow + k;
        const LevelModel* r =
            row < static_cast<int>(table->listLevel.size()) ? table->listLevel[row].get() : nullptr;
        const std::array<bool, stellePerLivello> won{r && r->star1, r && r->star2, r && r->star3};
        for (int s = 0; s < stellePerLivello; ++s) z_UiUtils::settaImmagine(STAR[k][s], won[s] ? full : empty);
    }
}

// With 3, buttons 0 to 2 are opened and the rest locked. A count below 1 or above the number of
// buttons leaves them as they are.
void armMenuControl::settaLivelliCorrenti(int numeroLivelliAttivi) {
    if (numeroLivelliAttivi < 1 || numeroLivelliAttivi > bottoniPerChapter) return;
    for (int k = 0; k < bottoniPerChapter; ++k) z_UiUtils::disableImageButton(level[k], k < numeroLivelliAttivi);
}

// ---- loading

void armMenuControl::showLoadingScene(bool on) {
    if (engine::SceneObject* screen = LoadingScene.get()) screen->setActive(on);
}

// Puts the loading screen up first, so each early return below has to take it down again or the
// menu would stay covered.
void armMenuControl::clickLevelSelect(int numberLevel) {
    showLoadingScene(true);
    if (numberLevel == 0) {
        // The shortcut button opens its level only once that level is unlocked,
        // and no other load follows it.
        const std::shared_ptr<LevelModel> row = LevelList::getInstance()->getLivelloInBaseAlNome(kMenuShortcutScene);
        // The name is compared again so that a lookup answering with some other row does not count
        // as the shortcut's level.
        if (!row || row->levelNameScene != kMenuShortcutScene || !row->complete) {
            showLoadingScene(false);
            return;
        }
        nameLevelSelect = kMenuShortcutScene;
        engine::SceneManager::current().loadAsync(kMenuShortcutScene);
    } else {
        nameLevelSelect = LevelList::getInstance()->getNameLevel(chapterSelect, numberLevel);
        // A locked or unmapped level loads nothing: the menu stays usable.
        if (nameLevelSelect.empty()) {
            showLoadingScene(false);
            return;
        }
        // On the desktop the load starts at once; elsewhere it waits three seconds. The delayed
        // call is given by name, so renaming the method means changing this string too.
        if (engine::Platform::current() == engine::RuntimePlatform::WindowsDesktop) invcaStartConDelay();
        else invoke("invcaStartConDelay", kMenuLoadDelay);
    }
    // Reached only when a load has been started or scheduled; a refused click leaves the music
    // playing.
    if (ControlMusic* music = controlMusic.get()) music->stopAudioFade();
}

// Reads nameLevelSelect when it runs, not when it was scheduled, so that field must keep its value
// through the delay.
void armMenuControl::invcaStartConDelay() { engine::SceneManager::current().loadAsync(nameLevelSelect); }

void armMenuControl::newGame() {
    // Once the flag is set the story scene is skipped and the game goes straight to the level
    // LevelList reports.
    if (zStaticUtils::getValueFromSharedPreferencesBool("isContinueFumettoVisto")) {
        if (ControlMusic* music = controlMusic.get()) music->stopAudioFade();
        showLoadingScene(true);
        loadingLevelAsync();
        return;
    }
    showLoadingScene(true);
    // Cancelling first means that a second press restarts the three seconds and leaves one pending
    // call, not two.
    cancelInvoke("openFumettoSceneConDelay");
    invoke("openFumettoSceneConDelay", kMenuLoadDelay);
}

void armMenuControl::openFumettoSceneConDelay() { engine::SceneManager::current().loadAsync(kMenuStoryScene); }

void armMenuControl::loadingLevelAsync() {
    engine::SceneManager::current().loadAsync(LevelList::getInstance()->lastLevelComplete());
}

void armMenuControl::clickLevelSelect(const std::string& nameLevel, int numberLevelSelcet) {
    CaricaLivello(nameLevel, numberLevelSelcet);
}

// Only the scene name decides what is loaded; it is kept in sceneName because StartLoading reads
// it from there.
void armMenuControl::CaricaLivello(const std::string& scene, int numberLevelSelcet) {
    (void)numberLevelSelcet;
    sceneName = scene;
    StartLoading();
}

void armMenuControl::StartLoading() {
    if (sceneName.empty()) return;
    enemy_steps::swallowed(*this, "loading " + sceneName, [this] { engine::SceneManager::current().load(sceneName); });
}

void armMenuControl::launchLevel() { startRoutine(LoadLevel()); }

engine::Routine armMenuControl::LoadLevel() {
    // With no name set yet, the routine waits a single frame before it goes on.
    if (sceneName.empty()) co_await engine::wait::nextFrame();
    std::shared_ptr<const engine::SceneLoad> load = engine::SceneManager::current().loadAsync(sceneName);
    // The lambda holds its own shared pointer to the load, so the object stays alive for as long
    // as the wait keeps asking it.
    std::function<bool()> loaded = [load] { return load->isDone(); };
    co_await engine::wait::until(std::move(loaded));
    if (engine::SceneObject* root = engine::SceneObject::find("ContentRoot")) {
        // The root is destroyed at once and before the unload, because assets its objects still
        // refer to would count as used and stay in memory.
        engine::SceneObject::destroyImmediate(root);
        engine::Resources::unloadUnused();
    }
}
