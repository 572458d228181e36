#pragma once
// The mixer's arithmetic, free of SDL and of the engine: decoded sound as
// float frames, voices that read it at any pitch, a stereo balance and a peak
// limiter that keeps the sum under full scale. The audio device's call-back
// renders through MixCore; tests drive it directly.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace audiomix {

// A decoded clip: interleaved float samples in -1..1, one or two channels.
struct Pcm {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;
    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// The loudest a sample of the mix may be: about -1 dB below full scale, so
// that a 16-bit device never sees its end values.
inline constexpr float kCeiling = 0.89f;

struct StereoGain {
    float left = 1, right = 1;
};

// Balance: a sound at the centre plays at full volume on both sides, as a
// sound without a place does; towards one side the other side fades out
// linearly, to nothing at the edge (pan -1 left, 1 right).
inline StereoGain balance(float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    return {std::min(1.0f, 1.0f - pan), std::min(1.0f, 1.0f + pan)};
}

// Where a sound at x stands across a view centred on cameraX, from -1 at
// its left edge to 1 at its right edge (beyond the edges: the edge).
inline float panFor(float x, float cameraX, float halfWidth) {
    if (!(halfWidth > 0)) return 0;
    return std::clamp((x - cameraX) / halfWidth, -1.0f, 1.0f);
}

// One channel of a clip at a fractional frame: 4-point cubic (Catmull-Rom)
// between the frames around it. A looping clip reads across its seam from
// its start again, so a loop has no step there; a one-shot is silent
// outside its frames.
inline float sampleAt(const Pcm& pcm, int channel, double position, bool loop) {
    const long long n = static_cast<long long>(pcm.frames());
    if (n <= 0) return 0;
    const double floor = std::floor(position);
    const long long i = static_cast<long long>(floor);
    const float t = static_cast<float>(position - floor);
    auto at = [&](long long k) -> float {
        if (loop) {
            k = ((k % n) + n) % n;
        } else if (k < 0 || k >= n) {
            return 0;
        }
        return pcm.samples[static_cast<std::size_t>(k * pcm.channels + channel)];
    };
    const float a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
    return b + 0.5f * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
}

// A look-ahead peak limiter on interleaved stereo. Each frame asks for the
// gain that brings its louder side to the ceiling; the gain applied is the
// smallest asked for over the look-ahead window, eased back up over the
// release time and averaged over the window, so it is already down when a
// peak comes out of the delay and never jumps. What it lets through never
// exceeds the ceiling.
class Limiter {
public:
    explicit Limiter(int rate, float ceiling = kCeiling, double lookAheadSeconds = 0.0015, double releaseSeconds = 0.08)
        : ceiling_(ceiling),
          window_(std::max(1, static_cast<int>(std::lround(rate * lookAheadSeconds)))),
          release_(1.0f - static_cast<float>(std::exp(-1.0 / std::max(1.0, rate * releaseSeconds)))),
          delay_(2 * static_cast<std::size_t>(window_), 0.0f),
          minima_(static_cast<std::size_t>(window_) + 1),
          box_(static_cast<std::size_t>(window_), 1.0f),
          boxSum_(window_) {}

    // Frames a sample spends in the limiter.
    int latency() const { return window_ - 1; }
    float gain() const { return gain_; }

    void process(float* stereo, int frames) {
        for (int f = 0; f < frames; ++f) {
            float* s = stereo + 2 * f;
            const float peak = std::max(std::fabs(s[0]), std::fabs(s[1]));
            const float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;
            pushMinimum(need);
            const float held = minima_[head_].value;
            smooth_ = held < smooth_ ? held : smooth_ + (held - smooth_) * release_;
            const std::size_t slot = static_cast<std::size_t>(index_ % window_);
            boxSum_ += smooth_ - box_[slot];
            box_[slot] = smooth_;
            gain_ = static_cast<float>(boxSum_ / window_);
            // The frame that entered window - 1 frames ago comes out now.
            delay_[2 * slot] = s[0];
            delay_[2 * slot + 1] = s[1];
            const std::size_t out = static_cast<std::size_t>((index_ + 1) % window_);
            s[0] = std::clamp(delay_[2 * out] * gain_, -ceiling_, ceiling_);
            s[1] = std::clamp(delay_[2 * out + 1] * gain_, -ceiling_, ceiling_);
            ++index_;
        }
    }

private:
    // The smallest gain asked for over the last `window_` frames, kept as a
    // queue of rising minima in a fixed ring (no allocation on the device's thread).
    struct Entry {
        long long index = 0;
        float value = 1;
    };
    void pushMinimum(float need) {
        const std::size_t cap = minima_.size();
        while (count_ > 0 && minima_[(head_ + count_ - 1) % cap].value >= need) --count_;
        minima_[(head_ + count_) % cap] = {index_, need};
        ++count_;
        while (minima_[head_].index <= index_ - window_) {
            head_ = (head_ + 1) % cap;
            --count_;
        }
    }

    float ceiling_;
    int window_;
    float release_;
    std::vector<float> delay_;
    std::vector<Entry> minima_;
    std::size_t head_ = 0, count_ = 0;
    std::vector<float> box_;
    double boxSum_;
    float smooth_ = 1, gain_ = 1;
    long long index_ = 0;
};

// How a voice plays at the moment.
struct VoiceSettings {
    double step = 1;  // clip frames per output frame: pitch times clip rate over device rate
    StereoGain gain;  // volume and pan together
    bool loop = false;
    bool paused = false;
};

// The voices that sound at once, summed and limited into stereo frames.
class MixCore {
public:
    using Id = std::uint64_t;

    explicit MixCore(int rate) : rate_(rate), limiter_(rate) { voices_.reserve(64); }

    int rate() const { return rate_; }
    const Limiter& limiter() const { return limiter_; }

    // Plays the clip from `startFrame` (in the clip's frames); 0 for no clip.
    Id start(std::shared_ptr<const Pcm> pcm, double startFrame, const VoiceSettings& settings) {
        if (!pcm || pcm->frames() == 0 || pcm->channels < 1) return 0;
        Voice v;
        v.id = ++lastId_;
        v.pcm = std::move(pcm);
        v.position = std::max(0.0, startFrame);
        v.settings = settings;
        v.current = settings.gain;  // a start is not faded in: attacks stay sharp
        voices_.push_back(std::move(v));
        return lastId_;
    }
    void set(Id id, const VoiceSettings& settings) {
        if (Voice* v = find(id)) v->settings = settings;
    }
    void stop(Id id) {
        std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
    }
    // Still sounding: not stopped and, for a one-shot, not past its end.
    bool active(Id id) const {
        return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    }
    std::size_t voiceCount() const { return voices_.size(); }

    // Writes `frames` interleaved stereo frames.
    void render(float* out, int frames) {
        std::fill(out, out + 2 * static_cast<std::ptrdiff_t>(std::max(0, frames)), 0.0f);
        if (frames <= 0) return;
        for (Voice& v : voices_) mixVoice(v, out, frames);
        std::erase_if(voices_, [](const Voice& v) { return v.done; });
        limiter_.process(out, frames);
    }

private:
    struct Voice {
        Id id = 0;
        std::shared_ptr<const Pcm> pcm;
        double position = 0;
        VoiceSettings settings;
        StereoGain current;  // eased towards settings.gain over a block, against clicks
        bool done = false;
    };

    Voice* find(Id id) {
        for (Voice& v : voices_)
            if (v.id == id) return &v;
        return nullptr;
    }

    static void mixVoice(Voice& v, float* out, int frames) {
        const VoiceSettings& s = v.settings;
        if (s.paused || !(s.step > 0)) return;
        const Pcm& pcm = *v.pcm;
        const double length = static_cast<double>(pcm.frames());
        const bool stereo = pcm.channels >= 2;
        const StereoGain from = v.current, to = s.gain;
        for (int f = 0; f < frames; ++f) {
            if (!s.loop && v.position >= length) {
                v.done = true;
                break;
            }
            const float k = static_cast<float>(f + 1) / static_cast<float>(frames);
            const float gl = from.left + (to.left - from.left) * k;
            const float gr = from.right + (to.right - from.right) * k;
            const float l = sampleAt(pcm, 0, v.position, s.loop);
            const float r = stereo ? sampleAt(pcm, 1, v.position, s.loop) : l;
            out[2 * f] += l * gl;
            out[2 * f + 1] += r * gr;
            v.position += s.step;
            if (s.loop && v.position >= length) v.position = std::fmod(v.position, length);
        }
        v.current = to;
    }

    int rate_;
    std::vector<Voice> voices_;
    Limiter limiter_;
    Id lastId_ = 0;
};

}  // namespace audiomix
