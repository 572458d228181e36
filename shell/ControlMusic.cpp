#include "shell/ControlMusic.h"

#include "engine/audio.h"
#include "engine/scene_object.h"
#include "shell/LevelList.h"

void ControlMusic::startAudio() {
    if (!audioData)
        if (engine::SceneObject* holder = engine::SceneObject::find("MusicaCorrente"))
            audioData = holder->getComponent<engine::AudioSource>();
    engine::AudioSource* music = audioData.get();
    if (!music) return;
    if (LevelList::getInstance()->musicOn == "true") {
        music->play();
        music->setVolume(0.2f);
    } else {
        music->stop();
    }
}

ENGINE_REGISTER_COMPONENT(ControlMusic, r) {
    r.field("audioData", &ControlMusic::audioData);
    r.method("startAudio", &ControlMusic::startAudio);
}
