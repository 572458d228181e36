#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class AudioSource;
}

// A positional loop sound (on enemies and the end crystal): the audio source
// of audioGo, heard by the hero's horizontal distance to objectREalPosition.
class z_audio_effect : public engine::Component {
public:
    engine::Ref<engine::SceneObject> audioGo;
    // The object whose horizontal position is the sound's position.
    engine::Ref<engine::SceneObject> objectREalPosition;
    std::string name;
    // Pitch while in range.
    float speedSound = 1;

    void start() override;

    // Stops the source when it is there and playing.
    void stopSound();

private:
    engine::Ref<engine::AudioSource> audioSource;
};
