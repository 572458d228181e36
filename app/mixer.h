#pragma once
// Plays what the engine's audio sources play on the SDL audio device, when
// one can be opened: a float mix of its own (pitch by resampling, pan by the
// source's place in the main camera's view, a limiter against clipping) in
// the device's call-back. The engine keeps the playback state; update()
// follows it once a frame.
//
// SDL's "disk" driver, which writes the mix to a file, is paced by the
// game's own clock instead of the wall clock: a run of fixed frames faster
// (or slower) than real time writes what a player would have heard.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include <SDL.h>

#include "audio_voices.h"

class Mixer {
public:
    // Null when no audio device can be opened: the run goes on silently.
    static std::unique_ptr<Mixer> open(std::string& error);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    void update();

private:
    Mixer();
    static void SDLCALL fill(void* self, Uint8* stream, int len);
    void render(float* out, int frames);

    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<audiomix::MixCore> mix_;
    audiomix::SourceVoices voices_;
    // Guards mix_ and the pacing between the frame and the device's thread.
    std::mutex lock_;
    std::condition_variable changed_;
    bool paced_ = false;  // rendered only as far as the game's clock has run
    double owed_ = 0;     // frames of game time not yet rendered, when paced
    bool closing_ = false;
};
