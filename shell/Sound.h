#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object_ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine
class AudioManager;

// One entry of the sound registry (AudioManager): a clip loaded by name and
// the audio source that plays it. Entries are shared by the registry's set
// and by whoever made them (always through a shared owner); the set compares
// them as objects.
class Sound : public std::enable_shared_from_this<Sound> {
public:
    using Callback = std::function<void(Sound&)>;

    // An entry without a clip, for code that only hands a source around.
    Sound() = default;
    // Loads the clip; throws, naming the clip, when it is not among the resources.
    explicit Sound(std::string soundName);

    engine::Ref<AudioManager> audioManager;
    std::string name;
    std::shared_ptr<engine::AudioClip> clip;
    // Destroyed when the sound finishes; registering the entry again makes a new one.
    engine::Ref<engine::AudioSource> source;
    // Called when the sound finishes; may be empty.
    Callback callback;
    bool loop = false;
    // Starting this entry pauses every other playing entry; finishing it resumes them.
    bool interrupts = false;

    // 0 without a source or a clip, else the play position as a share of the clip.
    float progress() const;
    bool finished() const { return !loop && progress() >= 1; }
    bool playing() const;
    // True registers the entry again (restoring a destroyed source) first.
    void setPlaying(bool value);

    // Starts a stopped or paused source; pauses a playing one, whatever `play` says.
    void PlayOrPause(bool play, bool pauseOthers);
    // The registry's per-frame step: the loop flag, then the end of a finished sound.
    void Update();
    void Finish();
    void setVolume(float volume);
    void slowMotionSound();
    void notSlowMotionSound();
    void Reset();

private:
    friend class AudioManager;
    // Stops the source without counting it as a sound that played to its end.
    void stopSource();

    // Weak: two entries that interrupt each other must not keep each other alive.
    std::vector<std::weak_ptr<Sound>> interruptedSounds;
    // The source was started or paused at the last step. The engine stops a
    // non-looping source at its end and rewinds it, so the position alone
    // never shows the end.
    bool runningAtLastStep = false;
};
