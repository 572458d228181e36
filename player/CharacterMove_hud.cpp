// The level's pickups on the heads-up display: gems, keys, coin counters
// and battery drops.
#include <algorithm>
#include <string>

#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_UiUtils.h"
#include "utils/z_nomi.h"

using engine::SceneObject;

// An exception ends the loading quietly and keeps what was already assigned. If the second canvas
// lookup throws, slot 1 is filled but 2 and 3 keep their former values.
void CharacterMove::recuperaImageDiamanti() {
    try {
        spriteDiamante1 = zStaticUtils::getSpriteFromName("diamante_1");
        spriteDiamante2 = zStaticUtils::getSpriteFromName("diamante_2");
        spriteDiamante3 = zStaticUtils::getSpriteFromName("diamante_3");
        canvas_diamanti_1 = z_UiUtils::getImageFromUI("canvas_diamanti_1");
        canvas_diamanti_2 = z_UiUtils::getImageFromUI("canvas_diamanti_2");
        canvas_diamanti_3 = z_UiUtils::getImageFromUI("canvas_diamanti_3");
    } catch (...) {
    }
}

void CharacterMove::settaDiamante1() { settaImmaginie(nullptr, 1); }
void CharacterMove::settaDiamante2() { settaImmaginie(nullptr, 2); }
void CharacterMove::settaDiamante3() { settaImmaginie(nullptr, 3); }

void CharacterMove::settaImmaginie(engine::Image* imageView, int numeroDiamante) {
    (void)imageView;
    // One empty slot refuses all three gems: nothing is saved, drawn or marked as taken until
    // every slot has been found.
    if (!canvas_diamanti_1 || !canvas_diamanti_2 || !canvas_diamanti_3) return;
    // The rows hold pointers to the hero's own members, so writing through them changes the hero
    // and not a copy.
    struct Gem {
        const std::string* key;
        engine::Ref<engine::Image>* slot;
        std::shared_ptr<engine::Sprite>* sprite;
        bool* taken;
    };
    const Gem gems[] = {
        {&z_nomi::isDiamante1Preso, &canvas_diamanti_1, &spriteDiamante1, &isDiamante1},
        {&z_nomi::isDiamante2Preso, &canvas_diamanti_2, &spriteDiamante2, &isDiamante2},
        {&z_nomi::isDiamante3Preso, &canvas_diamanti_3, &spriteDiamante3, &isDiamante3},
    };
    // Must come before the indexing below: gem 3 reads gems[2], while 0 or 4 would read outside
    // the table.
    if (numeroDiamante < 1 || numeroDiamante > 3) return;
    const Gem& gem = gems[numeroDiamante - 1];
    // The gem flags always live in the platform store, whatever the platform.
    engine::Prefs::setString(*gem.key, "true");
    // Saved before the picture changes, so the stored pickup does not wait on the display. The
    // value is the text "true", not a boolean.
    engine::Prefs::save();
    z_UiUtils::settaImmagine(*gem.slot, *gem.sprite);
    *gem.taken = true;
}

// The tutorial is skipped, however its scene name is capitalised.
void CharacterMove::updateDiamanti() {
    if (engine::equalsIgnoreCaseAscii(zStaticUtils::getSceneName(), "tutorial")) return;
    zStaticUtils::setta_i_tre_cristalli_nei_nemici();
}

// Holds at most three different keys in the order they were picked up. A repeated key or a fourth
// one is dropped without notice.
void CharacterMove::settaChiaviPrese(const std::string& key) {
    if (listaChiaviPrese.size() >= 3) return;
    if (std::find(listaChiaviPrese.begin(), listaChiaviPrese.end(), key) != listaChiaviPrese.end()) return;
    listaChiaviPrese.push_back(key);
}

engine::Image* CharacterMove::getKeyButton() const { return key_button.get(); }

// Looks the three labels up again and then refreshes them. The setters below write through these
// references and do nothing while a label is missing.
void CharacterMove::autoRetriveText() {
    textCoinsWhite = z_UiUtils::getTextCoinsWhiteFromCanvas();
    textCoinsBlue = z_UiUtils::getTextFromUI("Text_blue");
    textCoinsRed = z_UiUtils::getTextFromUI("Text_red");
    zStaticUtils::updateTextCoins(textCoinsWhite, textCoinsBlue, textCoinsRed);
}

void CharacterMove::updateCoinsAutomatic() { autoRetriveText(); }

// Changes the label alone; the coin count itself is not stored here. The blue and red setters work
// the same way.
void CharacterMove::settaTextCoinsWhite(int white) {
    if (engine::Text* t = textCoinsWhite.get()) t->text = std::to_string(white);
}

void CharacterMove::settaTextCoinsBlue(int blue) {
    if (engine::Text* t = textCoinsBlue.get()) t->text = std::to_string(blue);
}

void CharacterMove::settaTextCoinsRed(int red) {
    if (engine::Text* t = textCoinsRed.get()) t->text = std::to_string(red);
}

// The drop appears 2 units above the given point, on z 0 whatever z was passed, and keeps the
// template's rotation. Without a template nothing is dropped.
void CharacterMove::istanziaEnergiaFromPosition(engine::Vector3 posizione) {
    SceneObject* battery = batteriaFromResource.get();
    if (!battery) return;
    SceneObject::instantiate(*battery, {posizione.x, posizione.y + 2, 0}, battery->rotation());
}
