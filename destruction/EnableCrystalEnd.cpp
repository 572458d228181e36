#include "destruction/EnableCrystalEnd.h"

#include "engine/scene_object.h"
#include "shell/z_audio_effect.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

// Still to come: the hero's contact lighting the child "EnableGreen" when he holds gem diamante_number.
void EnableCrystalEnd::start() {
    goSoundEnd = zStaticUtils::getChildFromName(gameObject(), z_nomi::audioSource_audioTeleport);
    if (engine::SceneObject* sound = goSoundEnd.get()) {
        audioEffect = sound->getComponent<z_audio_effect>();
        sound->setActive(false);
    }
}

void EnableCrystalEnd::startAudioEnergy() {
    z_audio_effect* sound = audioEffect.get();
    if (!sound) return;
    if (engine::SceneObject* soundObject = goSoundEnd.get()) soundObject->setActive(true);
    if (isActiveSound) return;
    sound->isAudioActive = true;
    isActiveSound = true;
}

ENGINE_REGISTER_COMPONENT(EnableCrystalEnd, r) {
    r.field("audioEffect", &EnableCrystalEnd::audioEffect);
    r.field("goSoundEnd", &EnableCrystalEnd::goSoundEnd);
    r.field("diamante_number", &EnableCrystalEnd::diamante_number);
    r.method("startAudioEnergy", &EnableCrystalEnd::startAudioEnergy);
}
