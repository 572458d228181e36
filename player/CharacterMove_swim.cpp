// Swimming: the swim animations.
#include "engine/animator.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

void CharacterMove::settaAnimazioneNuotata(bool nonStoppareSubito) {
    if (!animatorBraccia) return;
    cancelInvoke("ripristinaSpeed");
    if (animatorWalk) zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly("nuota_animation", animatorWalk, 2);
    zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly("braccia_nuotata", animatorBraccia, 2);
    if (!nonStoppareSubito) invoke("ripristinaSpeed", 0.5f);
}

void CharacterMove::ripristinaSpeed() {
    if (!animatorBraccia || !isNuota) return;
    if (animatorWalk) zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly("nuota_animation", animatorWalk, 1);
    zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly("braccia_nuotata", animatorBraccia, 1);
}

void CharacterMove::setIsNuotaBraciaFinishAnimation() {
    if (isNuota && animatorBraccia)
        zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly("braccia_nuotata", animatorBraccia, 1);
}
