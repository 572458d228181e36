#include "mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"

using namespace engine;

namespace {
constexpr int kChannels = 32;

int mixVolume(const AudioSource& s) {
    return static_cast<int>(std::lround(mathf::clamp01(s.effectiveVolume()) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<Mixer> Mixer::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<Mixer>(new Mixer());
}

Mixer::~Mixer() {
    Mix_HaltChannel(-1);
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Mixer::chunk(const AudioClip& clip) {
    if (clip.file.empty()) return nullptr;
    auto it = chunks_.find(clip.file);
    if (it != chunks_.end()) return it->second;
    std::filesystem::path file = Content::directory() / clip.file;
    Mix_Chunk* c = Mix_LoadWAV(file.string().c_str());
    if (!c) Log::warning("Cannot load the sound " + clip.file + ": " + Mix_GetError());
    chunks_[clip.file] = c;
    return c;
}

void Mixer::update() {
    Game& game = Game::current();
    double now = game.realtimeSinceStartup();

    // Starts asked for since the last update, for their delays.
    const auto& log = AudioLog::entries();
    if (logSeen_ > log.size()) logSeen_ = 0;
    std::vector<const AudioLogEntry*> fresh;
    for (std::size_t i = logSeen_; i < log.size(); ++i) fresh.push_back(&log[i]);
    logSeen_ = log.size();

    // A channel that finished may be handed to a new sound below; forget it first.
    for (Voice& v : voices_)
        if (v.channel >= 0 && !Mix_Playing(v.channel)) v.channel = -1;

    for (Voice& v : voices_) {
        AudioSource* s = v.source.get();
        bool same = s && s->playSerial() == v.serial && (s->isPlaying() || s->isPaused()) &&
                    s->gameObject()->activeInHierarchy();
        if (!same) {
            if (v.channel >= 0) Mix_HaltChannel(v.channel);
            v.channel = -1;
            v.source.reset();
            continue;
        }
        if (v.channel < 0) continue;
        if (s->isPaused() != v.paused) {
            v.paused = s->isPaused();
            if (v.paused) Mix_Pause(v.channel);
            else Mix_Resume(v.channel);
        }
        Mix_Volume(v.channel, mixVolume(*s));
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.source; });

    for (AudioSource* s : AudioSource::playingSources()) {
        bool known = std::any_of(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) { return v.source.get() == s && v.serial == s->playSerial(); });
        if (known || !s->clip) continue;
        Voice v;
        v.source = Ref<AudioSource>(s);
        v.serial = s->playSerial();
        v.startAt = now;
        for (auto it = fresh.rbegin(); it != fresh.rend(); ++it)
            if ((*it)->object == s->gameObject()->name() && (*it)->clip == s->clip->name) {
                v.startAt = (*it)->time + (*it)->delay;
                break;
            }
        voices_.push_back(std::move(v));
    }

    for (Voice& v : voices_) {
        if (v.started || now + 1e-6 < v.startAt) continue;
        AudioSource* s = v.source.get();
        if (s && s->isPaused()) continue;  // starts once it is unpaused
        v.started = true;
        if (!s || !s->clip) continue;
        Mix_Chunk* c = chunk(*s->clip);
        if (!c) continue;
        v.channel = Mix_PlayChannel(-1, c, s->loop ? -1 : 0);
        if (v.channel >= 0) Mix_Volume(v.channel, mixVolume(*s));
    }
}
