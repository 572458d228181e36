#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class AudioSource;
}

// The level's music player, on the scene object "control_music": it plays
// the audio source of the object "MusicaCorrente" by the music switch.
class ControlMusic : public engine::Component {
public:
    // The music's source; found on "MusicaCorrente" by the first startAudio
    // when the content leaves it unset.
    engine::Ref<engine::AudioSource> audioData;

    // With the music switch on, plays the music at volume 0.2; otherwise
    // stops it. Nothing without a source.
    void startAudio();
};
