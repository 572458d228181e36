#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class AudioSource;
}

// One looping sound of the hero (a child of the loop-sound holder): warms its
// clip up when it starts and plays, stops and re-pitches it on request.
class ControlAudioSource : public engine::Component {
public:
    // Seconds before playAudio starts the source.
    float delay = 0;
    // Pitch outside slow motion.
    float speed = 1;
    float startVolume = 1;
    bool isLoop = true;
    // The audio source on the same object, taken at start.
    engine::Ref<engine::AudioSource> audiSource;

    // Plays the clip once at volume 0 and stops it 0.5 s later, so that it is
    // loaded before its first real use.
    void start() override;

    void playAudio();
    // Stops the source and sets its volume back to 1.
    void stopAudio();
    void slowActive();
    void slowDeactvie();
    engine::AudioSource* getAudioSource() const;
};
