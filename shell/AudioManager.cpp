/*
 * Keeps a list of named sounds and gives each registered one an audio source on this object. A new
 * sound is built, registered and only then configured and played; later calls find entries by
 * name, and update advances them every frame. The isSlow flag links the slow-motion switch to
 * sounds created while it is on. A separate list holds sprites loaded by name.
 */
#include "shell/AudioManager.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/texture.h"

AudioManager* AudioManager::Main() {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->getComponent<AudioManager>() : nullptr;
}

std::shared_ptr<Sound> AudioManager::NewSound(const std::string& soundName, bool loop, bool interrupts,
                                              Callback callback) {
    // Built before registration, so a constructor that throws leaves the list untouched.
    auto sound = std::make_shared<Sound>(soundName);
    RegisterSound(sound);
    sound->loop = loop;
    sound->interrupts = interrupts;
    sound->callback = std::move(callback);
    return sound;
}

std::shared_ptr<Sound> AudioManager::PlayNewSound(const std::string& soundName, bool loop, bool interrupts,
                                                  Callback callback) {
    std::shared_ptr<Sound> sound = NewSound(soundName, loop, interrupts, std::move(callback));
    // New sounds would otherwise start at normal pitch, since enablSlowSound reaches only entries
    // already in the list.
    if (isSlow)
        if (engine::AudioSource* s = sound->source.get()) s->pitch = 0.4f;
    sound->setPlaying(true);
    return sound;
}

void AudioManager::PlayNewSoundVolume(const std::string& soundName, float volume) {
    std::shared_ptr<Sound> sound = PlayNewSound(soundName, false, false, nullptr);
    // The source exists only once PlayNewSound has registered the entry, so the volume is set
    // after playback has begun.
    if (engine::AudioSource* s = sound->source.get()) s->setVolume(volume);
}

void AudioManager::RegisterSound(const std::shared_ptr<Sound>& sound) {
    if (!sound) return;
    // Compares pointers, not names: registering the same object twice adds it once, but two
    // objects may share a name.
    if (std::find(sounds.begin(), sounds.end(), sound) == sounds.end()) sounds.push_back(sound);
    sound->audioManager = this;
    // An entry that already has a source keeps it, so registering again adds no second component.
    if (!sound->source) {
        auto* source = gameObject()->addComponent<engine::AudioSource>();
        // Playback is left to explicit calls rather than starting with the component.
        source->playOnAwake = false;
        source->clip = sound->clip;
        sound->source = source;
    }
}

Sound* AudioManager::playSoundByName(const std::string& nameSound, float volume) {
    for (const auto& s : sounds)
        if (s->name == nameSound && s->source) {
            engine::AudioSource* src = s->source.get();
            src->setVolume(volume);
            src->play();
            // The list shares ownership of the entry, so the caller must not delete this pointer.
            return s.get();
        }
    return nullptr;
}

void AudioManager::stopSoundByName(const std::string& nameSound) {
    for (const auto& s : sounds)
        if (s->name == nameSound) s->stopSource();
}

bool AudioManager::isPresentAudio(const std::string& nameSound) const {
    return std::any_of(sounds.begin(), sounds.end(), [&](const auto& s) { return s->name == nameSound; });
}

void AudioManager::enablSlowSound() {
    isSlow = true;
    for (const auto& s : sounds) s->slowMotionSound();
}

void AudioManager::disableSlowSound() {
    isSlow = false;
    for (const auto& s : sounds) s->notSlowMotionSound();
}

void AudioManager::pauseAllSound() {
    for (const auto& s : sounds) s->PlayOrPause(false, false);
}

void AudioManager::resumeAllSound() {
    for (const auto& s : sounds) s->PlayOrPause(true, false);
}

void AudioManager::putSpriteByName(const std::string& nameSprite) {
    if (nameSprite.empty()) return;
    // Loading a name twice appends it twice; getSpriteByName returns the first match.
    if (auto sprite = engine::Resources::load<engine::Sprite>(nameSprite)) list_sprites.push_back(std::move(sprite));
}

std::shared_ptr<engine::Sprite> AudioManager::getSpriteByName(const std::string& nameSprite) const {
    for (const auto& s : list_sprites)
        if (s && s->name == nameSprite) return s;
    return nullptr;
}

void AudioManager::update() {
    // A snapshot: a finishing entry's call-back may register new ones.
    const std::vector<std::shared_ptr<Sound>> snapshot = sounds;
    for (const auto& s : snapshot) s->Update();
}

ENGINE_REGISTER_COMPONENT(AudioManager, r) {
    r.field("list_sprites", &AudioManager::list_sprites);
    r.field("isSlow", &AudioManager::isSlow);
    r.method("disableSlowSound", &AudioManager::disableSlowSound);
    r.method("enablSlowSound", &AudioManager::enablSlowSound);
    r.method("pauseAllSound", &AudioManager::pauseAllSound);
    r.method("resumeAllSound", &AudioManager::resumeAllSound);
}
