/*
 * Prepares and plays the icon's animation and sound. settaAnimatorInit has to run first: it
 * registers the clip and finds the animator, and until then playAnimation returns without effect.
 * Both sound methods check the registration themselves.
 */
#include "player/ScaleStopTime.h"

#include "engine/audio.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

void ScaleStopTime::settaAnimatorInit() {
    // A clip that does not load is not registered, and the isRegistered checks then skip playback.
    if (auto clip = engine::Resources::load<engine::AudioClip>(z_nomi::max_super_colpo_spada))
        engine::SoundManager::registerEffect(clip);
    // Must follow the registration, or a newly loaded clip would not be played here.
    preloadSound();
    animator = object().getComponent<engine::Animator>();
}

void ScaleStopTime::preloadSound() {
    if (engine::SoundManager::isRegistered(z_nomi::max_super_colpo_spada))
        engine::SoundManager::playEffect(z_nomi::max_super_colpo_spada);
}

void ScaleStopTime::playAnimation() {
    if (!animator) return;
    zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly("animation_super_colpo_scale_1", animator, 1);
}

void ScaleStopTime::isFullSound() {
    if (engine::SoundManager::isRegistered(z_nomi::max_super_colpo_spada))
        engine::SoundManager::playEffect(z_nomi::max_super_colpo_spada, false, 0.2f);
}

ENGINE_REGISTER_COMPONENT(ScaleStopTime, r) {
    r.field("animator", &ScaleStopTime::animator);
    r.method("settaAnimatorInit", &ScaleStopTime::settaAnimatorInit);
    r.method("preloadSound", &ScaleStopTime::preloadSound);
    r.method("playAnimation", &ScaleStopTime::playAnimation);
    r.method("isFullSound", &ScaleStopTime::isFullSound);
}
