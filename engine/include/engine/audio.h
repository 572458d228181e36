#pragma once
// Audio clips and sources as state: what plays, where in the clip it is, at
// which volume and pitch. No device is opened here; a mixer reads the sources
// and the log. Sources run on real time (the time scale does not slow them),
// advanced once a frame in the input poll.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/resources.h"

namespace engine {

class AudioClip : public Resource {
public:
    float length = 1;  // seconds
    int frequency = 44100;
    int channels = 2;
    std::string file;  // sound file relative to the content folder
    int samples() const { return static_cast<int>(static_cast<double>(length) * frequency); }
};

// Which volume group of the sound manager a source belongs to.
enum class AudioChannel { None, Effects, Music };

class AudioSource : public Component {
public:
    AudioSource() = default;
    // A copy has the settings, not the playback.
    AudioSource(const AudioSource& o);
    AudioSource& operator=(const AudioSource&) = delete;

    std::shared_ptr<AudioClip> clip;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;  // plays its clip when it is enabled
    bool mute = false;
    AudioChannel channel = AudioChannel::None;
    // 0: heard as it is, wherever its object stands; 1: panned left or right
    // by its object's place in the main camera's view.
    float spatialBlend = 0;

    // Kept within 0..1.
    float volume() const { return volume_; }
    void setVolume(float v);
    // What is heard: volume times the sound manager's group volumes (sources
    // of no group only their own), 0 when muted.
    float effectiveVolume() const;

    // Starts the clip from its beginning, or resumes it when paused. Nothing without a clip.
    void play();
    // Starts after `seconds` of real time.
    void playDelayed(float seconds);
    void pause();
    void unPause();
    void stop();
    // Playing or waiting for its delay, and not paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Started and still counting down its delay.
    bool isWaiting() const { return playing_ && delay_ > 0; }
    // Stopped by reaching the end of its clip, not by a call: a mixer lets
    // what it has not yet played of the clip sound out.
    bool reachedEnd() const { return reachedEnd_; }

    // Play position in seconds and in samples of the clip.
    float time() const { return static_cast<float>(time_); }
    void setTime(float seconds);
    int timeSamples() const;
    void setTimeSamples(int samples);
    // Grows at every start, so a mixer can tell a restart from a sound going on.
    std::uint64_t playSerial() const { return serial_; }

    // Advances the playback by dt real seconds.
    void advance(float dt);
    // Every source on an active object that is playing, for a mixer.
    static std::vector<AudioSource*> playingSources();

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(ClassBuilder<AudioSource>& r);

private:
    void startAfter(float delay);
    float volume_ = 1;
    bool playing_ = false, paused_ = false, reachedEnd_ = false;
    double time_ = 0;
    float delay_ = 0;
    std::uint64_t serial_ = 0;
};

// One start of a sound.
struct AudioLogEntry {
    double time = 0;    // real seconds since start-up when it was asked for
    long long frame = 0;
    std::string clip;   // the clip's name
    std::string channel;  // "effect", "music" or "source"
    std::string object;   // the source's object
    float volume = 1;     // the source's own volume
    float effectiveVolume = 1;
    float pitch = 1;
    bool loop = false;
    float delay = 0;
    Vector3 position;
};

class AudioLog {
public:
    static const std::vector<AudioLogEntry>& entries();
    static void clear();
    // Starts of the clip of that name.
    static std::size_t count(std::string_view clip);
    static const AudioLogEntry* last();
};

}  // namespace engine
