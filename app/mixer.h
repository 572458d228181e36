#pragma once
// Plays what the engine's audio sources play through SDL2_mixer, when an
// audio device is there. The engine keeps the playback state; this follows
// it once a frame: starts (after their delay), pauses, volumes, stops.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio.h"
#include "engine/object_ref.h"

class Mixer {
public:
    // Null when no audio device can be opened: the run goes on silently.
    static std::unique_ptr<Mixer> open(std::string& error);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    void update();

private:
    Mixer() = default;
    struct Voice {
        engine::Ref<engine::AudioSource> source;
        std::uint64_t serial = 0;
        double startAt = 0;  // real seconds since start-up
        int channel = -1;    // -1: not started or finished
        bool started = false, paused = false;
    };
    Mix_Chunk* chunk(const engine::AudioClip& clip);

    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file; null: could not load
    std::vector<Voice> voices_;
    std::size_t logSeen_ = 0;
};
