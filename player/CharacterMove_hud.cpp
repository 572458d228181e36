// The heads-up display's pickups, pause and music, as far as start-up and
// the controls use them.
#include <string>

#include "engine/audio.h"
#include "engine/resources.h"
#include "engine/sound_manager.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "shell/LevelList.h"
#include "utils/zStaticUtils.h"
#include "utils/z_UiUtils.h"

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

void CharacterMove::autoRetriveText() {
    textCoinsWhite = z_UiUtils::getTextCoinsWhiteFromCanvas();
    textCoinsBlue = z_UiUtils::getTextFromUI("Text_blue");
    textCoinsRed = z_UiUtils::getTextFromUI("Text_red");
    zStaticUtils::updateTextCoins(textCoinsWhite, textCoinsBlue, textCoinsRed);
}

void CharacterMove::isStartMusic() {
    musica = nomeCaznoneCorrente.empty() ? nullptr : engine::Resources::load<engine::AudioClip>(nomeCaznoneCorrente);
    if (LevelList::getInstance()->musicOn == "true") engine::SoundManager::playMusic(musica);
    else engine::SoundManager::stopMusic();
}

// Still to come: the pause panel (wings of the dragon, pause button picture, time scale 0).
void CharacterMove::actviePanelOnPause() {}
