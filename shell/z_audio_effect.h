#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class AudioSource;
}
class CharacterMove;

// A positional loop sound (on enemies and the end crystal): the audio source
// of audioGo, heard by the hero's horizontal distance to objectREalPosition.
// Its volume falls from 1 to 0 over 34 units; beyond, it stops.
class z_audio_effect : public engine::Component {
public:
    // False turns the per-step volume control off.
    bool isAudioActive = true;
    engine::Ref<engine::SceneObject> audioGo;
    // The object whose horizontal position is the sound's position.
    engine::Ref<engine::SceneObject> objectREalPosition;
    std::string name;
    // Pitch while in range.
    float speedSound = 1;

    void start() override;
    void fixedUpdate() override;

    // The look-ups of the start, for a component added at run time.
    void startEsterno();
    void settaVolumeAudio(float xPosTarget);
    void playSoundInstance();
    // Stops the source when it is there and playing.
    void stopSound();
    void stopDefinitivo();

private:
    engine::Ref<CharacterMove> player;
    engine::Ref<engine::AudioSource> audioSource;
    // The last scaled distance (0..100) applied as a volume.
    float lastDistance = 0;
};
