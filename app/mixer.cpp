/*
 * Mixes the game's sound for an SDL device across two threads. The game's thread calls update()
 * once a frame to bring the voices in line with the audio sources; SDL's thread calls fill(),
 * which renders from the same mix_ under lock_. With the disk driver the two also wait for each
 * other through owed_: update() adds the frames a game step lasts, render() takes off what it has
 * written.
 */
#include "mixer.h"

#include <chrono>
#include <cstring>
#include <filesystem>

#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"

using namespace engine;

namespace {

constexpr int kRate = 44100;
constexpr Uint16 kBufferFrames = 1024;
// The longest a frame waits for the disk driver to catch up with it.
constexpr auto kPacedWait = std::chrono::seconds(2);

// Decodes a WAV file of the content folder into float frames at its own rate.
std::shared_ptr<const audiomix::Pcm> loadWav(const AudioClip& clip) {
    if (clip.file.empty()) return nullptr;
    const std::filesystem::path file = Content::directory() / clip.file;
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &data, &length)) {
        Log::warning("Cannot load the sound " + clip.file + ": " + SDL_GetError());
        return nullptr;
    }
    const int channels = spec.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, channels, spec.freq) < 0) {
        Log::warning("Cannot convert the sound " + clip.file + ": " + SDL_GetError());
        SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL converts in place, so the buffer must hold the largest stage: 16-bit samples turned into
    // floats need at least twice the bytes.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::warning("Cannot convert the sound " + clip.file + ": " + SDL_GetError());
        return nullptr;
    }
    auto pcm = std::make_shared<audiomix::Pcm>();
    pcm->rate = spec.freq;
    pcm->channels = channels;
    // len_cvt holds a size only after a conversion; otherwise the file's own length counts. 4000
    // bytes of 16-bit mono become 8000 bytes, so 2000 floats.
    const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    pcm->samples.resize(bytes / sizeof(float));
    std::memcpy(pcm->samples.data(), work.data(), pcm->samples.size() * sizeof(float));
    return pcm;
}

}  // namespace

std::unique_ptr<Mixer> Mixer::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &Mixer::fill;
    std::unique_ptr<Mixer> m(new Mixer());
    want.userdata = m.get();
    SDL_AudioSpec have{};
    // SDL converts to the device's format and channels; the rate is the
    // device's own, which the voices resample to.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                                   SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device == 0) {
        error = SDL_GetError();
        // device_ is still 0 here, so the destructor returns early and does not undo the init.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // A device opens paused: the call-back runs from the unpause on.
    const char* driver = SDL_GetCurrentAudioDriver();
    // These members are set before the unpause, since the call-back may run at once on its own
    // thread and reads them.
    m->device_ = device;
    m->paced_ = driver && std::strcmp(driver, "disk") == 0;
    m->mix_ = std::make_unique<audiomix::MixCore>(have.freq);
    SDL_PauseAudioDevice(device, 0);
    return m;
}

Mixer::Mixer() : voices_(&loadWav) {}

Mixer::~Mixer() {
    if (!device_) return;  // never opened
    {
        std::unique_lock lock(lock_);
        closing_ = true;
        changed_.notify_all();
        // A paced recording gets the game time it is owed before it ends.
        if (paced_) changed_.wait_for(lock, kPacedWait, [this] { return owed_ < 1; });
    }
    // lock_ is released by now: closing waits for the call-back's thread, which may need the lock
    // to finish.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::update() {
    voices_.prepare();
    std::unique_lock lock(lock_);
    // Frames owed from earlier steps are rendered before sync() changes the voices under them. If
    // the wait runs out, the game goes on and the debt adds up.
    if (paced_) changed_.wait_for(lock, kPacedWait, [this] { return owed_ < 1; });
    voices_.sync(*mix_);
    // The fraction is kept: 0.0125 s at 44100 Hz is 551.25 frames, of which 551 can be rendered
    // and 0.25 stays for the next update.
    if (paced_) owed_ += static_cast<double>(Game::current().unscaledDeltaTime()) * mix_->rate();
    changed_.notify_all();
}

void SDLCALL Mixer::fill(void* self, Uint8* stream, int len) {
    static_cast<Mixer*>(self)->render(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

void Mixer::render(float* out, int frames) {
    std::unique_lock lock(lock_);
    if (!paced_) {
        mix_->render(out, frames);
        return;
    }
    int done = 0;
    // With 882 frames owed and 1024 asked for, the first pass renders 882; the wait then frees the
    // lock until update() adds more, and the next pass can fill the other 142.
    while (done < frames) {
        changed_.wait(lock, [this] { return closing_ || owed_ >= 1; });
        const int n = std::min(frames - done, static_cast<int>(owed_));
        if (n <= 0) {  // closing with nothing owed: the rest is silence
            std::fill(out + 2 * done, out + 2 * frames, 0.0f);
            break;
        }
        mix_->render(out + 2 * done, n);
        owed_ -= n;
        done += n;
        changed_.notify_all();
    }
}
