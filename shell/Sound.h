#pragma once

#include <string>

#include "engine/object_ref.h"

namespace engine {
class AudioSource;
}

// One named entry of the sound registry (AudioManager): a clip name and the
// audio source that plays it.
class Sound {
public:
    std::string name;
    engine::Ref<engine::AudioSource> source;

    // Leaves the slow-motion pitch: pitch 1 while the source plays.
    void notSlowMotionSound();
};
