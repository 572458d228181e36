/*
 * Models playback by time alone: a source keeps a position that moves with the frame clock, and no
 * sound is decoded or output here. Sources add themselves to the module's list in awake, and the
 * module's poll advances those whose object is active. Starts go through startAfter, which resets
 * the position and has the module append a log entry, so the log tells what was started, when and
 * how loud. Clips are loaded from JSON and supply the length that the position runs against.
 */
#include "engine/audio.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "audio_internal.h"
#include "presentation_json.h"
#include "engine/scene_object.h"

namespace engine {

// Ahead of the input and UI modules, so a sound a click starts this frame begins at 0.
ENGINE_REGISTER_MODULE(AudioModule, 90);

AudioModule& audioModule() { return Game::current().module<AudioModule>(); }

void AudioModule::inputPoll() {
    float dt = game().unscaledDeltaTime();
    // By index over the sources there at the start, without a copy: advancing
    // one may add sources (they join the next frame), never drops one.
    const std::size_t count = sources.size();
    // Dead references are only noted here and dropped after the loop, so the indices stay valid
    // while sources advance.
    bool gone = false;
    for (std::size_t i = 0; i < count; ++i) {
        AudioSource* s = sources[i].get();
        if (!s) gone = true;
        else if (s->gameObject()->activeInHierarchy()) s->advance(dt);
    }
    if (gone) std::erase_if(sources, [](const Ref<AudioSource>& r) { return !r.alive(); });
}

// Copies the values as they are at the start, so a later change of volume, pitch or clip does not
// alter the entry.
void AudioModule::record(const AudioSource& s, float delay) {
    AudioLogEntry e;
    e.time = game().realtimeSinceStartup();
    e.frame = game().frameCount();
    e.clip = s.clip ? s.clip->name : std::string();
    e.channel = s.channel == AudioChannel::Effects ? "effect" : s.channel == AudioChannel::Music ? "music" : "source";
    SceneObject* o = s.gameObject();
    e.object = o ? o->name() : std::string();
    e.volume = s.volume();
    e.effectiveVolume = s.effectiveVolume();
    e.pitch = s.pitch;
    e.loop = s.loop;
    e.delay = delay;
    e.position = o ? o->position() : Vector3{};
    log.push_back(std::move(e));
}

// ---------------------------------------------------------------- source

AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      pitch(o.pitch),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      mute(o.mute),
      channel(o.channel),
      spatialBlend(o.spatialBlend),
      volume_(o.volume_) {}

void AudioSource::awake() {
    auto& m = gameObject()->game().module<AudioModule>();
    m.sources.emplace_back(this);
}

// The source begins at 0 on each enable, because onDisable has stopped it and cleared its
// position.
void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::setVolume(float v) { volume_ = mathf::clamp01(v); }

// Volume 0.5 on the music channel with master 0.8 and music 0.5 gives 0.5 * 0.4 = 0.2. A source on
// no channel, or with no game to ask, gets a group factor of 1.
float AudioSource::effectiveVolume() const {
    if (mute) return 0;
    float group = 1;
    if (channel != AudioChannel::None) {
        Game* g = gameObject() ? &gameObject()->game() : Game::currentOrNull();
        if (g) {
            auto& m = g->module<AudioModule>();
            group = m.masterVolume * (channel == AudioChannel::Effects ? m.effectsVolume : m.musicVolume);
        }
    }
    return volume_ * group;
}

// Starts over from position 0 even when already playing. Without a clip the state stays as it was
// and nothing is logged. playing_ is set at once, while the delay is still running down.
void AudioSource::startAfter(float delay) {
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    reachedEnd_ = false;
    time_ = 0;
    delay_ = std::max(0.0f, delay);
    ++serial_;
    if (SceneObject* o = gameObject()) o->game().module<AudioModule>().record(*this, delay_);
}

// Resumes a paused source where it stood, without a new log entry; in other cases it restarts from
// 0, also when already playing.
void AudioSource::play() {
    if (playing_ && paused_) {
        paused_ = false;
        return;
    }
    startAfter(0);
}

void AudioSource::playDelayed(float seconds) { startAfter(seconds); }

// A pause holds a pending delay too, since advance returns before counting it down.
void AudioSource::pause() {
    if (playing_) paused_ = true;
}

void AudioSource::unPause() { paused_ = false; }

void AudioSource::stop() {
    playing_ = paused_ = reachedEnd_ = false;
    time_ = 0;
    delay_ = 0;
}

// Without a clip the upper bound is 0, so the position becomes 0. Whether the source plays is left
// alone.
void AudioSource::setTime(float seconds) {
    float L = clip ? clip->length : 0;
    time_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(std::max(0.0f, L)));
}

int AudioSource::timeSamples() const {
    return clip ? static_cast<int>(time_ * clip->frequency) : 0;
}

// At 44100 Hz, 22050 samples become 0.5 s. The frequency test keeps the division from having a
// zero divisor.
void AudioSource::setTimeSamples(int samples) {
    if (clip && clip->frequency > 0) setTime(static_cast<float>(samples) / static_cast<float>(clip->frequency));
}

void AudioSource::advance(float dt) {
    if (!playing_ || paused_ || dt <= 0) return;
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > 0) return;
        // delay_ is now 0 or below, and the overshoot is played in this frame: with 0.1 s left and
        // a step of 0.25 s, the clip moves on by 0.15 s.
        dt = -delay_;
        delay_ = 0;
    }
    double L = clip ? clip->length : 0;
    // A missing or zero-length clip ends here without setting reachedEnd_, and fmod below is never
    // given a zero divisor.
    if (L <= 0) {
        stop();
        return;
    }
    // A negative pitch also moves forward, and pitch 0 holds the position.
    time_ += static_cast<double>(dt) * std::fabs(pitch);
    if (time_ >= L) {
        if (loop) {
            // Keeps the overshoot: 1.9 s plus a step of 0.3 s in a 2 s clip goes on at 0.2 s. A
            // step longer than the clip wraps correctly as well.
            time_ = std::fmod(time_, L);
        } else {
            // stop clears reachedEnd_, so the flag has to be set after it.
            stop();
            reachedEnd_ = true;
        }
    }
}

std::vector<AudioSource*> AudioSource::playingSources() {
    std::vector<AudioSource*> out;
    for (const auto& r : audioModule().sources)
        if (AudioSource* s = r.get(); s && s->isPlaying() && s->gameObject()->activeInHierarchy()) out.push_back(s);
    return out;
}

void AudioSource::describe(ClassBuilder<AudioSource>& r) {
    r.field("clip", &AudioSource::clip);
    r.field("volume", &AudioSource::volume_);
    r.field("pitch", &AudioSource::pitch);
    r.field("loop", &AudioSource::loop);
    r.field("playOnAwake", &AudioSource::playOnAwake);
    r.field("mute", &AudioSource::mute);
    r.field("spatialBlend", &AudioSource::spatialBlend);
}

ENGINE_REGISTER_COMPONENT(AudioSource, r) { AudioSource::describe(r); }

// ---------------------------------------------------------------- log

const std::vector<AudioLogEntry>& AudioLog::entries() { return audioModule().log; }
void AudioLog::clear() { audioModule().log.clear(); }

std::size_t AudioLog::count(std::string_view clip) {
    std::size_t n = 0;
    for (const auto& e : audioModule().log)
        if (e.clip == clip) ++n;
    return n;
}

// The pointer leads into the log's vector, so the next recorded start or a clear can invalidate
// it.
const AudioLogEntry* AudioLog::last() {
    const auto& l = audioModule().log;
    return l.empty() ? nullptr : &l.back();
}

// ---------------------------------------------------------------- content

namespace {

// "audioClip":
//   {"file": "sounds/jump.ogg", "length": 0.8, "frequency": 44100, "channels": 2}
// or "samples" instead of "length". Without either the clip lasts 1 s:
// nothing decodes sound files headless.
std::shared_ptr<Resource> loadAudioClip(const Json& j, const ResourceLoadContext& ctx) {
    auto c = std::make_shared<AudioClip>();
    c->file = j.value("file", std::string());
    c->frequency = presentation_json::member(j, "frequency", 44100, ctx);
    c->channels = presentation_json::member(j, "channels", 2, ctx);
    // Settled before the length, because a sample count is divided by the frequency below.
    if (c->frequency <= 0) {
        ctx.error("frequency must be above 0");
        c->frequency = 44100;
    }
    if (j.contains("length")) c->length = presentation_json::member(j, "length", c->length, ctx);
    else if (j.contains("samples")) c->length = static_cast<float>(presentation_json::member(j, "samples", 0.0, ctx) / c->frequency);
    // The negated test catches NaN as well as negative values. Length 0 passes, and a source with
    // such a clip stops at its first advance.
    if (!(c->length >= 0)) {
        ctx.error("length must not be negative");
        c->length = 1;
    }
    return c;
}

}  // namespace

ENGINE_REGISTER_RESOURCE(AudioClip, "audioClip", loadAudioClip);

}  // namespace engine
