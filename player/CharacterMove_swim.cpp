// Swimming: the swim animations.
#include "engine/animator.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

void CharacterMove::settaAnimazioneNuotata(bool nonStoppareSubito) {
    if (!animatorBraccia) return;
    cancelInvoke("ripristinaSpeed");
    if (animatorWalk) zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(z_nomi::nuota_animazione, animatorWalk, 2);
    zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(z_nomi::nuota_animazione_braccia, animatorBraccia, 2);
    if (!nonStoppareSubito) invoke("ripristinaSpeed", 0.5f);
}

void CharacterMove::ripristinaSpeed() {
    if (!animatorBraccia || !isNuota) return;
    if (animatorWalk) zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(z_nomi::nuota_animazione, animatorWalk, 1);
    zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(z_nomi::nuota_animazione_braccia, animatorBraccia, 1);
}

void CharacterMove::setIsNuotaBraciaFinishAnimation() {
    if (isNuota && animatorBraccia)
        zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(z_nomi::nuota_animazione_braccia, animatorBraccia, 1);
}

engine::SceneObject* CharacterMove::getDirectionWater() const { return directionWater.get(); }
