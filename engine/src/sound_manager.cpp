/*
 * Plays effects and music through AudioSource objects placed under one manager object, which is
 * made on first need and moved to the persistent scene. The clip library, the volumes and pitches
 * and the references to the sources live in the audio module, so clips and settings outlast any
 * one manager. Effects draw on a growing pool of sources that are reused once idle, while music
 * has a single source that each new track takes over.
 */
#include "engine/sound_manager.h"

#include <algorithm>

#include "audio_internal.h"
#include "engine/log.h"
#include "engine/scene_object.h"

namespace engine {

namespace {

SceneObject* managerObject() {
    SoundManager* m = SoundManager::instance();
    return m->gameObject();
}

AudioSource* freeEffectSource() {
    auto& m = audioModule();
    // Comes before the pool is touched, because creating the manager clears m.effects.
    SceneObject* holder = managerObject();
    std::erase_if(m.effects, [](const Ref<AudioSource>& r) { return !r.alive(); });
    // A paused source is passed over, since it may still be resumed. With three live sources all
    // busy, a fourth named "Effect 3" is made; the pool has no upper limit.
    for (const auto& r : m.effects)
        if (AudioSource* s = r.get(); s && !s->isPlaying() && !s->isPaused()) return s;
    SceneObject* o = holder->game().createObject("Effect " + std::to_string(m.effects.size()), holder);
    auto* s = o->addComponent<AudioSource>();
    s->playOnAwake = false;
    s->channel = AudioChannel::Effects;
    m.effects.emplace_back(s);
    return s;
}

}  // namespace

SoundManager* SoundManager::instance() {
    auto& m = audioModule();
    if (SoundManager* s = m.manager.get()) return s;
    Game& g = Game::current();
    SceneObject* o = g.createObject(kObjectName);
    SceneObject::dontDestroyOnLoad(o);
    auto* s = o->addComponent<SoundManager>();
    m.manager = s;
    // Pooled sources are created as children of the manager, so a new manager starts with none and
    // makes its own.
    m.effects.clear();
    m.music.reset();
    return s;
}

// ---------------------------------------------------------------- library

void SoundManager::registerEffect(std::shared_ptr<AudioClip> clip) {
    auto& lib = audioModule().library;
    // A clip with a known name replaces the old one in its place, so the count stays the same. A
    // null clip is appended; look-ups step over it, but registeredCount includes it.
    if (clip)
        for (auto& c : lib)
            if (c && c->name == clip->name) {
                c = std::move(clip);
                return;
            }
    lib.push_back(std::move(clip));
}

void SoundManager::registerEffects(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    for (const auto& c : clips) registerEffect(c);
}

std::shared_ptr<AudioClip> SoundManager::registeredEffect(std::string_view name) {
    for (const auto& c : audioModule().library)
        if (c && c->name == name) return c;
    return nullptr;
}

bool SoundManager::isRegistered(std::string_view name) { return registeredEffect(name) != nullptr; }

std::size_t SoundManager::registeredCount() { return audioModule().library.size(); }

// ---------------------------------------------------------------- effects

AudioSource* SoundManager::playEffect(std::string_view name, bool loop, float delay, float volume, float pitch,
                                      Vector3 position) {
    auto clip = registeredEffect(name);
    if (!clip) {
        Log::warning("Sound effect '" + std::string(name) + "' is not registered with the sound manager");
        return nullptr;
    }
    return playEffect(clip, loop, delay, volume, pitch, position);
}

AudioSource* SoundManager::playEffect(const std::shared_ptr<AudioClip>& clip, bool loop, float delay, float volume,
                                      float pitch, Vector3 position) {
    if (!clip) return nullptr;
    auto& m = audioModule();
    AudioSource* s = freeEffectSource();
    // The source may have served another effect, so each setting is written again before it
    // starts.
    s->clip = clip;
    s->loop = loop;
    // kCurrent stands for "not given": the volume becomes 1 and the pitch takes the shared effects
    // pitch.
    s->setVolume(volume == kCurrent ? 1.0f : volume);
    s->pitch = pitch == kCurrent ? m.effectsPitch : pitch;
    s->gameObject()->setPosition(position);
    s->playDelayed(delay);
    return s;
}

void SoundManager::stopAllEffects() {
    for (const auto& r : audioModule().effects)
        if (AudioSource* s = r.get()) s->stop();
}

std::vector<AudioSource*> SoundManager::playingEffects() {
    std::vector<AudioSource*> out;
    for (const auto& r : audioModule().effects)
        if (AudioSource* s = r.get(); s && s->isPlaying()) out.push_back(s);
    return out;
}

// ---------------------------------------------------------------- settings

float SoundManager::masterVolume() { return audioModule().masterVolume; }
// Volumes are held within 0 to 1, so 1.5 is stored as 1; the pitches below are stored as given.
void SoundManager::setMasterVolume(float v) { audioModule().masterVolume = mathf::clamp01(v); }
float SoundManager::musicVolume() { return audioModule().musicVolume; }
void SoundManager::setMusicVolume(float v) { audioModule().musicVolume = mathf::clamp01(v); }
float SoundManager::effectsVolume() { return audioModule().effectsVolume; }
void SoundManager::setEffectsVolume(float v) { audioModule().effectsVolume = mathf::clamp01(v); }
float SoundManager::effectsPitch() { return audioModule().effectsPitch; }

void SoundManager::setEffectsPitch(float p) {
    auto& m = audioModule();
    m.effectsPitch = p;
    // Also replaces a pitch that was given for a single effect. Idle sources are left out, as
    // playEffect sets their pitch when they are next used.
    for (const auto& r : m.effects)
        if (AudioSource* s = r.get(); s && (s->isPlaying() || s->isPaused())) s->pitch = p;
}

float SoundManager::musicPitch() { return audioModule().musicPitch; }

void SoundManager::setMusicPitch(float p) {
    auto& m = audioModule();
    m.musicPitch = p;
    // Only an existing source is changed; otherwise playMusic applies the stored pitch later.
    if (AudioSource* s = m.music.get()) s->pitch = p;
}

// ---------------------------------------------------------------- music

AudioSource* SoundManager::musicSource() {
    auto& m = audioModule();
    if (AudioSource* s = m.music.get()) return s;
    // May create the manager, which resets m.music, so the new source is stored only after this.
    SceneObject* holder = managerObject();
    SceneObject* o = holder->game().createObject("Music", holder);
    auto* s = o->addComponent<AudioSource>();
    s->playOnAwake = false;
    s->channel = AudioChannel::Music;
    m.music = s;
    return s;
}

void SoundManager::playMusic(const std::shared_ptr<AudioClip>& clip, bool loop) {
    AudioSource* s = musicSource();
    s->stop();
    s->clip = clip;
    s->loop = loop;
    s->pitch = audioModule().musicPitch;
    // A null clip thus stops the current track and leaves the source empty.
    if (clip) s->play();
}

void SoundManager::stopMusic() {
    if (AudioSource* s = audioModule().music.get()) s->stop();
}

ENGINE_REGISTER_COMPONENT(SoundManager, r) {}

}  // namespace engine
