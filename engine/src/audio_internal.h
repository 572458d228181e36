#pragma once
// State of the audio model shared by sources and the sound manager.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/game.h"
#include "engine/sound_manager.h"

namespace engine {

class AudioModule : public Module {
public:
    std::vector<Ref<AudioSource>> sources;
    std::vector<AudioLogEntry> log;

    // The sound manager's settings and library, kept by the runtime.
    float masterVolume = 1, musicVolume = 1, effectsVolume = 1;
    float effectsPitch = 1, musicPitch = 1;
    std::vector<std::shared_ptr<AudioClip>> library;
    Ref<SoundManager> manager;
    std::vector<Ref<AudioSource>> effects;
    Ref<AudioSource> music;

    void inputPoll() override;
    void record(const AudioSource& s, float delay);
};

AudioModule& audioModule();

}  // namespace engine
