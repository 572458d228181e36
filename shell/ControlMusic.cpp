/*
 * Starts, stops and fades the music source held in audioData. startAudio finds that source when it
 * is unset, so stopping or fading before then has no effect unless the content supplied it.
 */
#include "shell/ControlMusic.h"

#include "engine/audio.h"
#include "engine/game.h"
#include "engine/scene_object.h"
#include "engine/wait.h"
#include "shell/LevelList.h"

void ControlMusic::startAudio() {
    if (!audioData)
        if (engine::SceneObject* holder = engine::SceneObject::find("MusicaCorrente"))
            audioData = holder->getComponent<engine::AudioSource>();
    engine::AudioSource* music = audioData.get();
    if (!music) return;
    // The switch is text: any value other than "true" stops the music.
    if (LevelList::getInstance()->musicOn == "true") {
        music->play();
        music->setVolume(0.2f);
    } else {
        music->stop();
    }
}

void ControlMusic::stopImmediately() {
    if (engine::AudioSource* music = audioData.get()) music->stop();
}

void ControlMusic::stopAudioFade() { startRoutine(FadeOut(audioData, 2)); }

engine::Routine ControlMusic::FadeOut(engine::Ref<engine::AudioSource> audioSource, float FadeTime) {
    if (!audioSource) co_return;
    const float startVolume = audioSource->volume();
    // The reference is tested again after each wait, since the source may be destroyed between
    // frames.
    while (audioSource && audioSource->volume() > 0) {
        // From volume 0.2 over 2 s, a 0.1 s frame takes off 0.2 * 0.1 / 2 = 0.01, so 20 frames
        // reach 0.
        audioSource->setVolume(audioSource->volume() - startVolume * engine::Time::deltaTime() / FadeTime);
        co_await engine::wait::nextFrame();
    }
    if (engine::AudioSource* s = audioSource.get()) {
        s->stop();
        // Without this the next plain play would be silent.
        s->setVolume(startVolume);
    }
}

ENGINE_REGISTER_COMPONENT(ControlMusic, r) {
    r.field("audioData", &ControlMusic::audioData);
    r.method("startAudio", &ControlMusic::startAudio);
    r.method("stopImmediately", &ControlMusic::stopImmediately);
    r.method("stopAudioFade", &ControlMusic::stopAudioFade);
}
