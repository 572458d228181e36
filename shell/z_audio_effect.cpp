#include "shell/z_audio_effect.h"

#include "engine/audio.h"
#include "engine/scene_object.h"

void z_audio_effect::start() {
    if (engine::SceneObject* go = audioGo.get())
        if (auto* s = go->getComponent<engine::AudioSource>()) audioSource = s;
}

void z_audio_effect::stopSound() {
    engine::AudioSource* s = audioSource.get();
    if (s && s->isPlaying()) s->stop();
}

ENGINE_REGISTER_COMPONENT(z_audio_effect, r) {
    r.field("audioGo", &z_audio_effect::audioGo);
    r.field("objectREalPosition", &z_audio_effect::objectREalPosition);
    r.field("name", &z_audio_effect::name);
    r.field("speedSound", &z_audio_effect::speedSound);
    r.method("stopSound", &z_audio_effect::stopSound);
}
