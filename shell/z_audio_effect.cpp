/*
 * Plays a sound that grows louder the nearer the hero is. startEsterno looks up the hero and the
 * source; each fixed step then checks the sound setting and the active flag and hands the hero's
 * horizontal position to settaVolumeAudio, which tunes or stops the source. A missing hero or
 * position object leads to stopSound.
 */
#include "shell/z_audio_effect.h"

#include <cmath>

#include "engine/audio.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "shell/LevelList.h"

namespace {
constexpr float kHearingRange = 34;  // units of horizontal distance
}

void z_audio_effect::start() { startEsterno(); }

void z_audio_effect::startEsterno() {
    if (engine::SceneObject* hero = engine::SceneObject::find("Player")) player = hero->getComponent<CharacterMove>();
    if (engine::SceneObject* go = audioGo.get())
        if (auto* s = go->getComponent<engine::AudioSource>()) audioSource = s;
}

void z_audio_effect::fixedUpdate() {
    // Checked before the active flag, so turning sound off stops the source even when
    // isAudioActive is false.
    if (LevelList::getInstance()->soundOn != "true") {
        stopSound();
        return;
    }
    if (!isAudioActive) return;
    if (CharacterMove* hero = player.get())
        settaVolumeAudio(hero->gameObject()->position().x);
    else
        stopSound();
}

void z_audio_effect::settaVolumeAudio(float xPosTarget) {
    engine::SceneObject* where = objectREalPosition.get();
    engine::AudioSource* s = audioSource.get();
    if (!where || !s) {
        stopSound();
        return;
    }
    const float dx = std::fabs(xPosTarget - where->position().x);
    if (dx == 0) {
        s->setVolume(1);
    } else if (dx <= kHearingRange) {
        s->pitch = speedSound;
        playSoundInstance();
        // On a scale of 0 to 100 over the range; the volume is set only when it moved.
        const float d = dx / 0.34f;
        // 17 units give d = 50 and volume 0.5; 34 give 100 and 0. lastDistance starts at 0, which
        // d cannot be here, so the first step in range sets a volume.
        if (d != lastDistance) {
            lastDistance = d;
            s->setVolume((100 - d) * 0.01f);
        }
    } else {
        stopSound();
    }
}

void z_audio_effect::playSoundInstance() {
    engine::AudioSource* s = audioSource.get();
    if (s && !s->isPlaying()) s->play();
}

void z_audio_effect::stopSound() {
    engine::AudioSource* s = audioSource.get();
    if (s && s->isPlaying()) s->stop();
}

void z_audio_effect::stopDefinitivo() {
    // Without clearing the flag, the next fixed step in range would start the sound again.
    isAudioActive = false;
    stopSound();
}

ENGINE_REGISTER_COMPONENT(z_audio_effect, r) {
    r.field("isAudioActive", &z_audio_effect::isAudioActive);
    r.field("audioGo", &z_audio_effect::audioGo);
    r.field("objectREalPosition", &z_audio_effect::objectREalPosition);
    r.field("name", &z_audio_effect::name);
    r.field("speedSound", &z_audio_effect::speedSound);
    r.method("startEsterno", &z_audio_effect::startEsterno);
    r.method("playSoundInstance", &z_audio_effect::playSoundInstance);
    r.method("stopSound", &z_audio_effect::stopSound);
    r.method("stopDefinitivo", &z_audio_effect::stopDefinitivo);
}
