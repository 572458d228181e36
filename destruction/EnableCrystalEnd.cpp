/*
 * Two independent jobs share this component: releasing a sound and lighting a child object. start
 * finds the sound child and hides it, and startAudioEnergy later shows it and raises its flag. The
 * trigger path asks the hero at each entry whether he holds the matching gem, so a gem fetched
 * after a first visit still counts.
 */
#include "destruction/EnableCrystalEnd.h"

#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "shell/z_audio_effect.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

void EnableCrystalEnd::start() {
    player = zStaticUtils::getPlayer();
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
    // isActiveSound is not cleared again in this class, so isAudioActive is raised once and later
    // calls only show the object.
    if (isActiveSound) return;
    sound->isAudioActive = true;
    isActiveSound = true;
}

void EnableCrystalEnd::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player")) return;
    if (!player) player = zStaticUtils::getPlayer();
    const CharacterMove& hero = *player.checked();
    bool held = false;
    // A number outside 1 to 3 leaves held false, so touching such a crystal does nothing.
    switch (diamante_number) {
        case 1: held = hero.getIsDiamante1(); break;
        case 2: held = hero.getIsDiamante2(); break;
        case 3: held = hero.getIsDiamante3(); break;
        default: break;
    }
    if (held) activeCrystal();
}

void EnableCrystalEnd::activeCrystal() {
    if (engine::SceneObject* green = zStaticUtils::getChildFromName(gameObject(), "EnableGreen")) green->setActive(true);
}

ENGINE_REGISTER_COMPONENT(EnableCrystalEnd, r) {
    r.field("audioEffect", &EnableCrystalEnd::audioEffect);
    r.field("goSoundEnd", &EnableCrystalEnd::goSoundEnd);
    r.field("diamante_number", &EnableCrystalEnd::diamante_number);
    r.method("startAudioEnergy", &EnableCrystalEnd::startAudioEnergy);
    r.method("activeCrystal", &EnableCrystalEnd::activeCrystal);
}
