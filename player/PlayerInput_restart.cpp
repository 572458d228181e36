// The checkpoint restart read when the mover starts.
#include <string>

#include "engine/prefs.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "shell/RestartByVideoJsonModel.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

void PlayerInput::restartPlayerByVideoSee() {
    // A record that cannot be used leaves the hero at the level's start.
    try {
        const std::string text = zStaticUtils::getSharedPreferencesString(z_nomi::restartVideoPosition);
        if (text.empty()) {
            // A fresh level: no gem carried over. These flags always live in
            // the platform preference store.
            for (const std::string* key : {&z_nomi::isDiamante1Preso, &z_nomi::isDiamante2Preso, &z_nomi::isDiamante3Preso})
                engine::Prefs::setString(*key, "false");
            engine::Prefs::save();
            return;
        }
        // Not a record (Android answers "Default value" for a key never set):
        // nothing, the gem flags stay.
        const auto record = RestartByVideoJsonModel::loadFromString(text);
        if (!record) return;
        // A record of another level stays stored for that level.
        if (record->LivelloName() != zStaticUtils::getSceneName()) return;
        const engine::Vector3 at = record->PosizionePlayerRipartenza();
        object().setPosition({at.x + 6, at.y, 0});
        zStaticUtils::setSharedPreferencesString(z_nomi::restartVideoPosition, "");
        cancelInvoke("settaDiamanti");
        invoke("settaDiamanti", 0.5f);
    } catch (...) {
    }
}

void PlayerInput::settaDiamanti() {
    CharacterMove& player = hero();
    if (zStaticUtils::getSceneName() == "Lava") {
        engine::SceneObject* keySlot = zStaticUtils::getWithFindTag("key_button", true);
        engine::SceneObject* halfKey = engine::SceneObject::find("semi_key_1");
        if (keySlot && halfKey) {
            player.settaChiaviPrese(halfKey->name());
            if (auto* image = keySlot->getComponent<engine::Image>())
                image->sprite = zStaticUtils::getSpriteFromGameObject(halfKey);
        }
    }
    // The gem flags always live in the platform preference store.
    if (engine::Prefs::getString(z_nomi::isDiamante1Preso) == "true") player.settaDiamante1();
    if (engine::Prefs::getString(z_nomi::isDiamante2Preso) == "true") player.settaDiamante2();
    if (engine::Prefs::getString(z_nomi::isDiamante3Preso) == "true") player.settaDiamante3();
}
