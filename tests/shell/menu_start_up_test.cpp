// The main menu of the game's content started again on the data of an
// earlier run: the saves are read before the menu sets itself up, so the
// stored music switch, the bought weapons and the equipped one are what it
// shows from its first frame.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "shell/LevelList.h"
#include "weapons/armSelect.h"

#include "ShopMenu.h"

using shelltest::ShopMenu;

namespace {

class MenuStartUp : public ShopMenu {
protected:
    // A first run: music off, "uzi" bought and in the first firearm slot;
    // then the progress singletons back at their start-of-run values, as in
    // a new process on the same data folder.
    MenuStartUp() {
        openShop();
        LevelList::getInstance()->musicOn = "false";
        Save_Load::getInstance()->SaveLevel();
        auto uzi = row("uzi");
        uzi->isComprata = true;
        armList::getInstance()->setArmListByName(uzi, 1);
        Save_Load::getInstance()->Save();
        shelltest::resetProgress();
        engine::SceneManager::current().load("MenuIniziale2");
        frames(1);
        menu = engine::SceneObject::find("MenuControl")->getComponent<armMenuControl>();
        // The shop opens by its button, as a player opens it.
        menu->selectPanel(armMenuControl::case_armi);
        menu->settaPanelArmi();
    }
    static engine::Image* tile(const std::string& name) {
        return engine::SceneObject::find("Canvas/PanelArmi/ScrollSnapAm1/" + name)->getComponent<engine::Image>();
    }
};

}  // namespace

TEST_F(MenuStartUp, TheStoredMusicSwitchKeepsTheMenuSilent) {
    const auto* music = engine::SceneObject::find("MusicaCorrente")->getComponent<engine::AudioSource>();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(LevelList::getInstance()->musicOn, "false");
}

TEST_F(MenuStartUp, TheShopShowsTheBoughtWeaponsLitAndTheEquippedOneMarked) {
    struct Case {
        const char* tile;
        float alpha;
        bool marked;
    };
    const Case cases[] = {
        {"uzi", 1.0f, true},            // bought in the first run, equipped
        {"Magnum", 1.0f, false},        // bought from the start
        {"pistol laser", 1.0f, false},  // bought, no longer equipped
        {"Laser One", 0.6f, false},     // never bought
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        const engine::Image* image = tile(c.tile);
        EXPECT_FLOAT_EQ(image->color.a, c.alpha);
        EXPECT_EQ(image->overrideSprite == menu->spriteSelect, c.marked);
    }
    EXPECT_EQ(textOf(menu->TextArmName), "uzi") << "the equipped weapon is shown";
}
