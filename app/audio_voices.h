#pragma once
// Follows the engine's audio sources into a MixCore: a voice for each start
// of a source (after its delay), its pitch, volume, pan, loop and pause
// every frame, its end when the source stops. The engine keeps the playback
// state; this only mirrors it. Free of SDL, so tests drive it headless.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio_mix.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/object_ref.h"
#include "engine/scene_object.h"

namespace audiomix {

// Half the width of the camera's view at the depth of `z`, in world units.
inline float viewHalfWidth(const engine::Camera& camera, float z) {
    if (camera.orthographic) return camera.orthographicSize * camera.aspect();
    const float distance = std::fabs(z - camera.gameObject()->position().z);
    constexpr float kDegrees = 3.14159265f / 180;
    return distance * std::tan(camera.fieldOfView * 0.5f * kDegrees) * camera.aspect();
}

class SourceVoices {
public:
    // Decodes a clip's sound; null when it cannot (said once, by the loader).
    using Loader = std::function<std::shared_ptr<const Pcm>(const engine::AudioClip&)>;

    explicit SourceVoices(Loader load) : load_(std::move(load)) {}

    // Decodes the clips of the sources that play: reading files is slow, so
    // this runs before the mixer is locked.
    void prepare() {
        for (engine::AudioSource* s : engine::AudioSource::playingSources())
            if (s->clip) pcm(*s->clip);
    }

    // Brings the mix in line with the sources, once a frame.
    void sync(MixCore& mix) {
        const engine::Camera* camera = engine::Camera::main();
        for (Tracked& t : tracked_) follow(t, mix, camera);
        std::erase_if(tracked_, [](const Tracked& t) { return t.gone; });
        for (engine::AudioSource* s : engine::AudioSource::playingSources()) {
            if (!s->clip) continue;
            const bool known = std::any_of(tracked_.begin(), tracked_.end(), [&](const Tracked& t) {
                return !t.playingOut && t.source.get() == s && t.serial == s->playSerial();
            });
            if (known) continue;
            Tracked t;
            t.source = engine::Ref<engine::AudioSource>(s);
            t.serial = s->playSerial();
            follow(t, mix, camera);
            if (!t.gone) tracked_.push_back(std::move(t));
        }
    }

    // What a source sounds like now, for a clip of `clipRate` frames a second.
    static VoiceSettings settingsFor(const engine::AudioSource& s, int clipRate, int mixRate,
                                     const engine::Camera* camera) {
        VoiceSettings v;
        const double pitch = std::fabs(static_cast<double>(s.pitch));
        v.step = pitch * clipRate / std::max(1, mixRate);
        v.loop = s.loop;
        v.paused = s.isPaused() || pitch < 1e-4;
        const float volume = std::clamp(s.effectiveVolume(), 0.0f, 1.0f);
        float pan = 0;
        const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
        if (camera && blend > 0) {
            const engine::Vector3 at = s.gameObject()->position();
            pan = blend * panFor(at.x, camera->gameObject()->position().x, viewHalfWidth(*camera, at.z));
        }
        const StereoGain side = balance(pan);
        v.gain = {volume * side.left, volume * side.right};
        return v;
    }

private:
    struct Tracked {
        engine::Ref<engine::AudioSource> source;
        std::uint64_t serial = 0;
        MixCore::Id voice = 0;
        std::shared_ptr<const Pcm> pcm;
        bool started = false;
        bool playingOut = false;  // its source reached the clip's end: the voice finishes alone
        bool gone = false;
    };

    std::shared_ptr<const Pcm> pcm(const engine::AudioClip& clip) {
        const std::string key = clip.file.empty() ? "#" + clip.name : clip.file;
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        auto decoded = load_(clip);
        cache_.emplace(key, decoded);
        return decoded;
    }

    void follow(Tracked& t, MixCore& mix, const engine::Camera* camera) {
        if (t.playingOut) {
            t.gone = !mix.active(t.voice);
            return;
        }
        engine::AudioSource* s = t.source.get();
        const bool same = s && s->playSerial() == t.serial;
        const bool sounding = same && (s->isPlaying() || s->isPaused()) && s->gameObject()->activeInHierarchy();
        if (!sounding) {
            // The engine's clock ran out first; the voice may still have a
            // few milliseconds of the clip to play.
            if (same && s->reachedEnd() && t.started && mix.active(t.voice)) {
                t.playingOut = true;
                return;
            }
            if (t.voice) mix.stop(t.voice);
            t.gone = true;
            return;
        }
        if (!t.started) {
            if (s->isPaused() || s->isWaiting()) return;  // starts once unpaused, or at the end of its delay
            t.started = true;
            t.pcm = s->clip ? pcm(*s->clip) : nullptr;
            if (!t.pcm) return;
            // From where the engine is: past a delay that ended within the frame.
            t.voice = mix.start(t.pcm, s->time() * t.pcm->rate, settingsFor(*s, t.pcm->rate, mix.rate(), camera));
            return;
        }
        if (t.voice && t.pcm) mix.set(t.voice, settingsFor(*s, t.pcm->rate, mix.rate(), camera));
    }

    Loader load_;
    std::unordered_map<std::string, std::shared_ptr<const Pcm>> cache_;
    std::vector<Tracked> tracked_;
};

}  // namespace audiomix
