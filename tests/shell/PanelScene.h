#pragma once
// A level built in code for the in-level panels' tests: a marker scene in
// place, UI objects made by name, the hero on "Player" and an empty
// preference store.

#include <filesystem>
#include <string>

#include "engine/button.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "shell/save/SharedObject.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

#include "ShellScenes.h"

namespace shelltest {

class PanelScene : public SceneTest {
protected:
    // A device past its first level start: the start-up's first-launch
    // switches (automatic swipe and assisted jump on) are behind it.
    PanelScene() {
        SharedObject::items.clear();
        CharacterMove::resolution = {0, 0};
        zStaticUtils::setValueFromSharedPreferencesBool(z_nomi::isConfigurazionePrimoLancio, true);
        zStaticUtils::setValueFromSharedPreferencesBool(z_nomi::isForceAssistedJump, true);
    }
    ~PanelScene() override {
        SharedObject::items.clear();
        CharacterMove::resolution = {0, 0};
    }

    engine::SceneObject* ui(const std::string& name, engine::SceneObject* parent = nullptr) {
        return game->createObject(name, parent);
    }
    engine::Button* button(const std::string& name, engine::SceneObject* parent) {
        engine::SceneObject* o = ui(name, parent);
        o->addComponent<engine::Image>();
        return o->addComponent<engine::Button>();
    }
    // A button whose first child carries a text of that colour.
    engine::Text* labelled(const std::string& name, engine::SceneObject* parent, engine::Color colour = {}) {
        engine::Button* b = button(name, parent);
        auto* text = ui("Label", &b->object())->addComponent<engine::Text>();
        text->color = colour;
        return text;
    }
    CharacterMove* hero() {
        engine::SceneObject* o = ui("Player");
        return o->addComponent<CharacterMove>();
    }
    bool written(const char* file) const { return std::filesystem::exists(data.file(file)); }
    void forget(const char* file) const { std::filesystem::remove(data.file(file)); }

    static constexpr const char* kLevelFile = "/____save_149.zarn";
    static constexpr const char* kResolutionFile = "/resolution149.zarn";
};

}  // namespace shelltest
