/*
 * Drives the real menu scene from the game's own content instead of a hand-built one. The
 * constructor points the content loader at that folder and sets up project and screen; openShop
 * then loads the menu, steps it and leaves its controller in a member for the tests. The remaining
 * helpers read or set the shared wallet and weapon list and tell what is on screen.
 */
#pragma once
// The main menu of the game's content with its weapon shop open, for the
// shop and video-coin tests.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/content.h"
#include "engine/files.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "engine/ui.h"
#include "shell/MoneyScript.h"
#include "shell/save/Save_Load.h"
#include "shell/ui/armMenuControl.h"
#include "weapons/armList.h"
#include "weapons/armModel.h"

#include "ShellTestSupport.h"

namespace shelltest {

class ShopMenu : public ShellTest {
protected:
    ShopMenu() {
        // The directory comes first because the project settings are read from it. It is static
        // state, so the destructor clears it.
        engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
        engine::Content::loadProjectSettings(*game);
        engine::Screen::setResolution(1920, 1080, false);
    }
    ~ShopMenu() override { engine::Content::setDirectory({}); }

    // Loads the menu (the catalogue is made at its first start) and opens the
    // shop as its button does.
    void openShop() {
        engine::SceneManager::current().load("MenuIniziale2");
        // Three frames of 0.02 s let the menu start before its controller is looked up and used.
        frames(3);
        menu = engine::SceneObject::find("MenuControl")->getComponent<armMenuControl>();
        menu->selectPanel(armMenuControl::case_armi);
        menu->settaPanelArmi();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->step(0.02f);
    }
    static std::shared_ptr<armModel> row(const std::string& name) { return armList::getInstance()->getArmSelectByList(name); }
    static void setWallet(MoneyScript::Coins c) {
        MoneyScript* m = MoneyScript::getInstance();
        m->conis_whyte = c[0];
        m->coins_blue = c[1];
        m->coins_red = c[2];
    }
    static MoneyScript::Coins wallet() { return MoneyScript::getInstance()->getMyMoneyArray(); }
    static std::filesystem::path mainSaveFile() {
        return std::filesystem::path(engine::Files::persistentDataPath() + Save_Load::getInstance()->fileName);
    }
    static std::string textOf(const engine::Ref<engine::Text>& t) { return t.checked()->text; }
    template <class C>
    static bool shown(const engine::Ref<C>& c) {
        // An empty reference counts as not shown, and so does a component whose parent is hidden.
        const C* p = c.get();
        return p && p->object().activeInHierarchy();
    }
    static bool shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }

    // Null until openShop has run.
    armMenuControl* menu = nullptr;
};

}  // namespace shelltest
