#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/routine.h"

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
    void stopImmediately();
    // Fades the music out over 2 s of game time.
    void stopAudioFade();

    // Lowers the volume to 0 on game time (it stands still at time scale 0),
    // stops the source and gives it its former volume back.
    static engine::Routine FadeOut(engine::Ref<engine::AudioSource> audioSource, float FadeTime);
};
