/*
 * Controls one audio source through a silent warm-up, normal playback and slow motion. start
 * applies the loop flag and pitch, plays at volume 0 and schedules stopAudio; from then on each
 * method works on the source found there and does nothing if there is none.
 */
#include "shell/ControlAudioSource.h"

#include "engine/audio.h"
#include "engine/scene_object.h"

void ControlAudioSource::start() {
    audiSource = getComponent<engine::AudioSource>();
    if (engine::AudioSource* s = audiSource.get()) {
        s->setVolume(0);
        s->loop = isLoop;
        s->pitch = speed;
        s->play();
    }
    invoke("stopAudio", 0.5f);
}

void ControlAudioSource::playAudio() {
    engine::AudioSource* s = audiSource.get();
    if (!s) return;
    // Set on every play, because start leaves the volume at 0 and stopAudio at 1.
    s->setVolume(startVolume);
    if (delay > 0)
        s->playDelayed(delay);
    else
        s->play();
}

void ControlAudioSource::stopAudio() {
    engine::AudioSource* s = audiSource.get();
    if (!s) return;
    s->stop();
    s->setVolume(1);
}

void ControlAudioSource::slowActive() {
    if (engine::AudioSource* s = audiSource.get()) s->pitch = 0.4f;
}

void ControlAudioSource::slowDeactvie() {
    // Returns to the configured pitch rather than 1: with speed 1.5 the pitch goes 1.5, 0.4, 1.5.
    if (engine::AudioSource* s = audiSource.get()) s->pitch = speed;
}

engine::AudioSource* ControlAudioSource::getAudioSource() const { return audiSource.get(); }

ENGINE_REGISTER_COMPONENT(ControlAudioSource, r) {
    r.field("delay", &ControlAudioSource::delay);
    r.field("speed", &ControlAudioSource::speed);
    r.field("startVolume", &ControlAudioSource::startVolume);
    r.field("isLoop", &ControlAudioSource::isLoop);
    r.field("audiSource", &ControlAudioSource::audiSource);
    r.method("playAudio", &ControlAudioSource::playAudio);
    r.method("stopAudio", &ControlAudioSource::stopAudio);
    r.method("slowActive", &ControlAudioSource::slowActive);
    r.method("slowDeactvie", &ControlAudioSource::slowDeactvie);
}
