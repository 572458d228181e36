/*
 * Drives one audio source from start through pause to finish. Update compares the source's state
 * with runningAtLastStep to notice the end, and Finish then resumes the interrupted entries, runs
 * the callback and destroys the source. Most methods do nothing without a source.
 */
#include "shell/Sound.h"

#include <stdexcept>

#include "engine/audio.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "shell/AudioManager.h"

Sound::Sound(std::string soundName) : name(std::move(soundName)) {
    // The load uses the member because soundName has already been moved from.
    clip = engine::Resources::load<engine::AudioClip>(name);
    if (!clip)
        throw std::runtime_error("Sound clip '" + name +
                                 "' could not be loaded: is its file in the resource folder?");
}

float Sound::progress() const {
    engine::AudioSource* s = source.get();
    // A clip with no samples also gives 0, which avoids a division by zero. At sample 22050 of
    // 44100 the result is 0.5.
    if (!s || !clip || clip->samples() <= 0) return 0;
    return static_cast<float>(s->timeSamples()) / static_cast<float>(clip->samples());
}

bool Sound::playing() const {
    engine::AudioSource* s = source.get();
    return s && s->isPlaying();
}

void Sound::setPlaying(bool value) {
    if (value) {
        // Registration comes first because PlayOrPause cannot start an entry without a source.
        // shared_from_this needs the entry to be held by a shared_ptr.
        if (AudioManager* m = audioManager.get()) m->RegisterSound(shared_from_this());
    }
    PlayOrPause(value, interrupts);
}

void Sound::PlayOrPause(bool play, bool pauseOthers) {
    if (pauseOthers) {
        if (play) {
            // The list is rebuilt at each interrupting start, so that finishing resumes just the
            // entries playing at that moment. The nested calls pass false and leave the others'
            // own lists alone.
            interruptedSounds.clear();
            if (AudioManager* m = audioManager.get())
                for (const auto& other : m->sounds)
                    if (other.get() != this && other->playing()) interruptedSounds.push_back(other);
            for (const auto& weak : interruptedSounds)
                if (auto other = weak.lock()) other->PlayOrPause(false, false);
        } else {
            // The set is kept: a later finish resumes the same entries.
            for (const auto& weak : interruptedSounds)
                if (auto other = weak.lock()) other->PlayOrPause(true, false);
        }
    }
    engine::AudioSource* s = source.get();
    // This test comes after the others were handled, so they are paused or resumed even when this
    // entry has no source.
    if (!s) return;
    if (play && !s->isPlaying())
        s->play();
    else if (s->isPlaying())
        s->pause();
    // A clip shorter than a frame still counts as having run.
    runningAtLastStep = s->isPlaying() || s->isPaused();
}

void Sound::Update() {
    bool ranOut = false;
    if (engine::AudioSource* s = source.get()) {
        s->loop = loop;
        const bool running = s->isPlaying() || s->isPaused();
        // Paused counts as running, so a pause is not taken for the end. The sound ran out only if
        // it was running at the last step and is now neither playing nor paused.
        ranOut = runningAtLastStep && !running;
        runningAtLastStep = running;
    }
    if (!loop && (ranOut || progress() >= 1)) Finish();
}

void Sound::stopSource() {
    if (engine::AudioSource* s = source.get()) s->stop();
    // With the flag cleared, the next Update does not see a running sound that stopped, so no
    // Finish follows from it.
    runningAtLastStep = false;
}

void Sound::Finish() {
    // The interrupted entries resume before the callback runs, and the source is destroyed after
    // it, so the callback can still reach the source.
    PlayOrPause(false, true);
    if (callback) callback(*this);
    if (engine::AudioSource* s = source.get()) engine::SceneObject::destroy(s);
    source.reset();
    runningAtLastStep = false;
}

void Sound::setVolume(float volume) {
    engine::AudioSource* s = source.get();
    if (s && s->isPlaying()) s->setVolume(volume);
}

void Sound::slowMotionSound() {
    engine::AudioSource* s = source.get();
    if (s && s->isPlaying()) s->pitch = 0.6f;
}

void Sound::notSlowMotionSound() {
    engine::AudioSource* s = source.get();
    if (s && s->isPlaying()) s->pitch = 1;
}

void Sound::Reset() {
    if (engine::AudioSource* s = source.get()) s->setTime(0);
}
