// The game's sound as a player hears it. The mixer's arithmetic (balance,
// limiter, resampling) on tables; slow motion lowering what plays, driven
// headless through the hero's command and the sound registry; and the window's audio device
// under SDL's disk driver, whose file is the mix: a tone at the slow-motion
// pitches, a tone beside the camera, a looping tone across its seams, and a
// whole level that never reaches full scale.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/audio_mix.h"
#include "app/audio_voices.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/content.h"
#include "engine/sound_manager.h"
#include "engine/ui.h"
#include "shell/AudioManager.h"

#include "HeroScene.h"
#include "TempFolder.h"
#include "VirtualDisplay.h"

namespace {

using audiomix::MixCore;
using audiomix::Pcm;

constexpr double kPi = 3.14159265358979323846;
constexpr int kMixRate = 44100;
constexpr int kClipRate = 22050;
constexpr double kTone = 441;  // 50 clip frames a period: a clip of whole periods loops cleanly

std::shared_ptr<Pcm> sine(double hz, double seconds, float amplitude = 0.5f, int rate = kClipRate) {
    auto p = std::make_shared<Pcm>();
    p->rate = rate;
    p->channels = 1;
    const int n = static_cast<int>(std::lround(seconds * rate));
    for (int i = 0; i < n; ++i) p->samples.push_back(amplitude * static_cast<float>(std::sin(2 * kPi * hz * i / rate)));
    return p;
}

// ---------------------------------------------------------------- measures

// One channel of interleaved stereo.
std::vector<float> channelOf(const std::vector<float>& stereo, int c) {
    std::vector<float> out;
    for (std::size_t i = static_cast<std::size_t>(c); i < stereo.size(); i += 2) out.push_back(stereo[i]);
    return out;
}

double energy(const std::vector<float>& x, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    double e = 0;
    for (std::size_t i = from; i < std::min(to, x.size()); ++i) e += static_cast<double>(x[i]) * x[i];
    return e;
}

// The main frequency of a tone, from its zero crossings.
double frequency(const std::vector<float>& x, std::size_t from, std::size_t to, int rate = kMixRate) {
    to = std::min(to, x.size());
    if (to <= from + 2) return 0;
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((x[i - 1] < 0) != (x[i] < 0)) ++crossings;
    return crossings / 2.0 / (static_cast<double>(to - from) / rate);
}

// The first and one past the last frame that is not silent.
std::pair<std::size_t, std::size_t> soundingSpan(const std::vector<float>& x) {
    std::size_t first = x.size(), last = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (std::fabs(x[i]) > 1e-4f) {
            first = std::min(first, i);
            last = i + 1;
        }
    return {first, last};
}

// ---------------------------------------------------------------- pure functions

TEST(AudioMix, BalanceKeepsTheCentreAtFullVolumeAndFadesTheFarSide) {
    struct Case {
        const char* name;
        float pan, left, right;
    } cases[] = {
        {"centre", 0, 1, 1},
        {"half left", -0.5f, 1, 0.5f},
        {"half right", 0.5f, 0.5f, 1},
        {"left edge", -1, 1, 0},
        {"right edge", 1, 0, 1},
        {"beyond the left edge", -3, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audiomix::StereoGain g = audiomix::balance(c.pan);
        EXPECT_FLOAT_EQ(g.left, c.left);
        EXPECT_FLOAT_EQ(g.right, c.right);
    }
}

TEST(AudioMix, PanRunsAcrossTheCamerasHalfWidth) {
    struct Case {
        const char* name;
        float x, cameraX, halfWidth, pan;
    } cases[] = {
        {"at the camera", 10, 10, 8, 0},
        {"half way to the left edge", 6, 10, 8, -0.5f},
        {"at the right edge", 18, 10, 8, 1},
        {"far left of the view", -100, 10, 8, -1},
        {"a view of no width", 3, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(audiomix::panFor(c.x, c.cameraX, c.halfWidth), c.pan);
    }
}

TEST(AudioMix, TheLimiterPassesQuietSoundAndHoldsLoudSoundUnderTheCeiling) {
    struct Case {
        const char* name;
        std::vector<float> signal;  // one channel, copied to both
        bool quiet;                 // passes unchanged, only delayed
    };
    auto tone = [](float amplitude, int frames) {
        std::vector<float> s;
        for (int i = 0; i < frames; ++i)
            s.push_back(amplitude * static_cast<float>(std::sin(2 * kPi * 440 * i / kMixRate)));
        return s;
    };
    std::vector<float> spike = tone(0.3f, 20000);
    spike[4000] = 12;
    std::vector<float> sum(8000, 0.0f);  // eight tones at full scale, in step
    for (int k = 0; k < 8; ++k) {
        std::vector<float> t = tone(1, 8000);
        for (std::size_t i = 0; i < t.size(); ++i) sum[i] += t[i];
    }
    const std::vector<Case> cases = {
        {"a tone at half scale", tone(0.5f, 8000), true},
        {"a tone at three times full scale", tone(3, 8000), false},
        {"one spike in a quiet tone", spike, false},
        {"eight full-scale tones together", sum, false},
        {"a held level of 2", std::vector<float>(8000, 2.0f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audiomix::Limiter limiter(kMixRate);
        std::vector<float> stereo;
        for (float v : c.signal) stereo.insert(stereo.end(), {v, -v});
        std::vector<float> out = stereo;
        // In blocks of the device's size and one odd block, as a call-back sees it.
        for (std::size_t at = 0; at < out.size() / 2;) {
            const int n = static_cast<int>(std::min<std::size_t>(at == 0 ? 333 : 1024, out.size() / 2 - at));
            limiter.process(out.data() + 2 * at, n);
            at += static_cast<std::size_t>(n);
        }
        float peak = 0;
        for (float v : out) peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, audiomix::kCeiling);
        if (c.quiet) {
            const std::size_t d = static_cast<std::size_t>(limiter.latency());
            for (std::size_t i = 0; i + d < c.signal.size(); i += 97)
                EXPECT_NEAR(out[2 * (i + d)], c.signal[i], 1e-6f) << i;
        } else {
            EXPECT_GT(peak, 0.8f * audiomix::kCeiling) << "held far below the ceiling";
        }
    }
    // A spike pulls the gain down only about it: 0.3 s later it is back near 1.
    audiomix::Limiter limiter(kMixRate);
    std::vector<float> out;
    for (float v : spike) out.insert(out.end(), {v, v});
    limiter.process(out.data(), 4000 + kMixRate * 3 / 10);
    EXPECT_GT(limiter.gain(), 0.9f);
}

TEST(AudioMix, AVoiceAtAPitchPlaysThatManyTimesItsFrequency) {
    struct Case {
        const char* name;
        double pitch;
    } cases[] = {{"normal", 1}, {"slow motion, sounds already playing", 0.6}, {"slow motion, new sounds", 0.4},
                 {"faster", 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MixCore mix(kMixRate);
        audiomix::VoiceSettings s;
        s.step = c.pitch * kClipRate / kMixRate;
        s.loop = true;
        mix.start(sine(kTone, 0.5), 0, s);
        std::vector<float> out(2 * kMixRate);
        mix.render(out.data(), kMixRate);
        EXPECT_NEAR(frequency(channelOf(out, 0), 1000, kMixRate), kTone * c.pitch, kTone * c.pitch * 0.01);
    }
}

TEST(AudioMix, TheResamplerHitsTheClipsOwnFramesAndLoopsWithoutASeam) {
    Pcm ramp;
    ramp.samples = {0, 0.1f, 0.2f, 0.3f, 0.4f};
    for (int i = 1; i < 4; ++i)
        EXPECT_FLOAT_EQ(audiomix::sampleAt(ramp, 0, i, false), ramp.samples[static_cast<std::size_t>(i)]);
    EXPECT_NEAR(audiomix::sampleAt(ramp, 0, 2.5, false), 0.25f, 1e-6f);
    EXPECT_FLOAT_EQ(audiomix::sampleAt(ramp, 0, 7, false), 0);   // a one-shot is silent past its end
    EXPECT_FLOAT_EQ(audiomix::sampleAt(ramp, 0, 6, true), 0.1f);  // a loop reads on from its start

    // A looping tone of whole periods, at a pitch that does not land on the
    // clip's frames: across every seam the wave runs on as it does inside.
    for (double pitch : {1.0, 0.6, 0.4}) {
        SCOPED_TRACE(pitch);
        MixCore mix(kMixRate);
        audiomix::VoiceSettings s;
        s.step = pitch * kClipRate / kMixRate;
        s.loop = true;
        auto clip = sine(kTone, 0.1);
        clip->samples.resize(2200);  // 44 whole periods
        mix.start(clip, 0, s);
        std::vector<float> out(2 * kMixRate);
        mix.render(out.data(), kMixRate);
        std::vector<float> left = channelOf(out, 0);
        const float steepest = static_cast<float>(0.5 * 2 * kPi * kTone * pitch / kMixRate);
        float jump = 0;
        for (std::size_t i = 200; i < left.size(); ++i) jump = std::max(jump, std::fabs(left[i] - left[i - 1]));
        EXPECT_LE(jump, steepest * 1.05f);
    }
}

// ---------------------------------------------------------------- slow motion, headless

// A level with the hero and a bank of slow-motion seconds; the mix follows
// the engine frame by frame, as the device's call-back would.
class SlowMotionSound : public herotest::HeroScene {
protected:
    SlowMotionSound()
        : voices([](const engine::AudioClip& clip) -> std::shared_ptr<const Pcm> { return sine(kTone, clip.length); }) {
        game.settings().declareTag(z_nomi::slowMotion);
        engine::SceneObject* text = game.createObject("slow_text");
        text->setTag(z_nomi::slowMotion);
        text->addComponent<engine::Text>()->text = "3";
        ground();
        engine::SceneObject* blur = game.createObject("motion_blur");
        blur->setActive(false);
        buildHero();
        hero->motionBlur = blur;
        game.step(kFrame);
        // Past the level start's muted warm-up of the effects.
        settle(static_cast<int>(4 / kFrame));
        clip = std::make_shared<engine::AudioClip>();
        clip->name = clip->file = "tone";
        clip->length = 1;
        clip->frequency = kClipRate;
        clip->channels = 1;
    }

    // Plays `frames` frames and returns the left channel they sounded.
    std::vector<float> play(int frames) {
        std::vector<float> heard;
        for (int f = 0; f < frames; ++f) {
            game.step(kFrame);
            voices.sync(mix);
            std::vector<float> block(2 * static_cast<std::size_t>(kMixRate / 60));
            mix.render(block.data(), kMixRate / 60);
            for (std::size_t i = 0; i < block.size(); i += 2) heard.push_back(block[i]);
        }
        return heard;
    }
    double tone(int frames) {
        std::vector<float> heard = play(frames);
        return frequency(heard, heard.size() / 4, heard.size());
    }

    MixCore mix{kMixRate};
    audiomix::SourceVoices voices;
    std::shared_ptr<engine::AudioClip> clip;
};

TEST_F(SlowMotionSound, TheHerosSlowMotionLowersTheEffectPlayingAndTheNextOne) {
    engine::SoundManager::playEffect(clip, true);
    const double normal = tone(30);
    ASSERT_NEAR(normal, kTone, kTone * 0.02);

    hero->slowMotionEffect();
    ASSERT_TRUE(hero->isSlowMotionInAction());
    const double playing = tone(30);
    engine::SoundManager::stopAllEffects();
    play(2);
    engine::SoundManager::playEffect(clip, true);
    const double started = tone(30);
    for (double f : {playing, started}) {
        EXPECT_GE(f / normal, 0.4 - 0.01);
        EXPECT_LE(f / normal, 0.6 + 0.01);
    }
    EXPECT_NEAR(playing / normal, 0.4, 0.01);

    hero->stopSlowMotionEffect();
    EXPECT_NEAR(tone(30), normal, kTone * 0.02);
}

TEST_F(SlowMotionSound, TheRegistrySlowsWhatPlaysToSixTenthsAndWhatStartsToFourTenths) {
    TempFolder content;
    for (const char* name : {"tone", "tone2"})
        content.write(std::string("resources/") + name + ".json",
                      R"({"type": "audioClip", "file": "resources/tone.wav", "length": 1, "frequency": 22050,)"
                      R"( "channels": 1})");
    engine::Content::setDirectory(content.path());
    engine::SceneObject* camera = game.createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<engine::Camera>();
    AudioManager* registry = camera->addComponent<AudioManager>();
    ASSERT_EQ(AudioManager::Main(), registry);

    std::shared_ptr<Sound> first = registry->PlayNewSound("tone", true, false, nullptr);
    const double normal = tone(30);
    ASSERT_NEAR(normal, kTone, kTone * 0.02);
    registry->enablSlowSound();
    EXPECT_NEAR(tone(30) / normal, 0.6, 0.01);
    first->source->stop();
    play(2);
    registry->PlayNewSound("tone2", true, false, nullptr);
    EXPECT_NEAR(tone(30) / normal, 0.4, 0.01);
    engine::Content::setDirectory({});
}

// ---------------------------------------------------------------- the device, under the disk driver

void writeToneWav(const std::filesystem::path& file, double hz, int frames) {
    std::vector<std::int16_t> pcm;
    for (int i = 0; i < frames; ++i)
        pcm.push_back(static_cast<std::int16_t>(std::lround(0.5 * 32767 * std::sin(2 * kPi * hz * i / kClipRate))));
    auto le = [](std::ofstream& o, std::uint32_t v, int bytes) {
        for (int b = 0; b < bytes; ++b) o.put(static_cast<char>(v >> (8 * b) & 255));
    };
    std::filesystem::create_directories(file.parent_path());
    std::ofstream o(file, std::ios::binary);
    const std::uint32_t data = static_cast<std::uint32_t>(pcm.size() * 2);
    o << "RIFF";
    le(o, 36 + data, 4);
    o << "WAVEfmt ";
    le(o, 16, 4), le(o, 1, 2), le(o, 1, 2), le(o, kClipRate, 4), le(o, kClipRate * 2, 4), le(o, 2, 2), le(o, 16, 2);
    o << "data";
    le(o, data, 4);
    o.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(data));
}

const std::filesystem::path kGameBinary = PLATFORMER_BINARY_DIR "/app/platformer";

// Window runs of the game whose audio device is SDL's disk driver: the
// file it writes is the mix, float stereo at 44.1 kHz.
class AudioDevice : public ::testing::Test {
protected:
    static void SetUpTestSuite() { display_ = new VirtualDisplay(640, 480); }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    void SetUp() override {
        if (!std::filesystem::exists(kGameBinary)) GTEST_SKIP() << kGameBinary << " is not built";
        if (display_->name().empty()) GTEST_SKIP() << "no virtual display: " << display_->error();
    }

    // A content folder of the game's settings, a tone clip of `clipFrames`
    // frames and one scene: the main camera at x 0 and the tone's source.
    std::filesystem::path toneContent(float x, float pitch, int clipFrames, float spatialBlend = 1) {
        const std::filesystem::path content = tmp / "content";
        std::filesystem::create_directories(content / "scenes");
        std::filesystem::copy_file(PLATFORMER_SOURCE_DIR "/content/project.json", content / "project.json",
                                   std::filesystem::copy_options::overwrite_existing);
        writeToneWav(content / "resources" / "tone.wav", kTone, clipFrames);
        nlohmann::json clip = {{"type", "audioClip"}, {"file", "resources/tone.wav"},
                               {"samples", clipFrames}, {"frequency", kClipRate}, {"channels", 1}};
        tmp.write("content/resources/tone.json", clip.dump());
        nlohmann::json scene = {{"objects",
                                 {{{"name", "Main Camera"}, {"tag", "MainCamera"},
                                   {"transform", {{"position", {0, 0, -10}}}},
                                   {"components",
                                    {{{"class", "Camera"},
                                      {"fields", {{"orthographic", true}, {"orthographicSize", 5}}}}}}},
                                  {{"name", "Tone"}, {"transform", {{"position", {x, 0, 0}}}},
                                   {"components", {{{"class", "AudioSource"},
                                                    {"fields", {{"clip", "tone"}, {"loop", true}, {"pitch", pitch},
                                                                {"spatialBlend", spatialBlend}}}}}}}}}};
        tmp.write("content/scenes/AudioTone.json", scene.dump());
        return content;
    }

    // Runs the game in a window for `frames` frames and returns what its
    // device played, or nothing (the test is then skipped) when no disk
    // audio device could be opened.
    std::optional<std::vector<float>> record(const std::string& scene, const std::filesystem::path& content, int frames,
                                             const std::filesystem::path& input = {}) {
        const std::filesystem::path raw = tmp / "mix.raw", report = tmp / "report.json";
        std::filesystem::remove(raw);
        std::string cmd = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + display_->name() +
                          " SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw.string() +
                          "' SDL_DISKAUDIODELAY=0 ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" '" +
                          kGameBinary.string() + "' --scene '" + scene + "' --content '" + content.string() +
                          "' --data '" + (tmp / "data").string() + "' --frames " + std::to_string(frames) +
                          (input.empty() ? std::string() : " --input '" + input.string() + "'") + " --report '" +
                          report.string() + "' >'" + (tmp / "out").string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << tmp.read("out");
        nlohmann::json rep = nlohmann::json::parse(tmp.read("report.json"), nullptr, false);
        EXPECT_FALSE(rep.is_discarded()) << tmp.read("out");
        if (!rep.is_discarded()) {
            EXPECT_EQ(rep.value("errors", -1), 0) << rep["log"].dump();
        }
        std::ifstream in(raw, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.empty()) return std::nullopt;
        std::vector<float> mix(bytes.size() / sizeof(float));
        std::memcpy(mix.data(), bytes.data(), mix.size() * sizeof(float));
        return mix;
    }

    TempFolder tmp;
    static VirtualDisplay* display_;
};

VirtualDisplay* AudioDevice::display_ = nullptr;

#define RECORD_OR_SKIP(var, ...)                                              \
    auto var##Recorded = record(__VA_ARGS__);                                 \
    if (!var##Recorded) GTEST_SKIP() << "no disk audio device could be opened"; \
    const std::vector<float>& var = *var##Recorded

TEST_F(AudioDevice, AToneInSlowMotionPlaysAtTheSlowPitchesShareOfItsFrequency) {
    struct Case {
        const char* name;
        float pitch;
    } cases[] = {{"normal", 1}, {"slow motion, sounds already playing", 0.6f}, {"slow motion, new sounds", 0.4f}};
    double normal = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECORD_OR_SKIP(mix, "AudioTone", toneContent(0, c.pitch, kClipRate), 60);
        const std::vector<float> left = channelOf(mix, 0);
        auto [from, to] = soundingSpan(left);
        ASSERT_GT(to, from + kMixRate / 2) << "under half a second of sound";
        const double f = frequency(left, from + 2000, to - 2000);
        if (c.pitch == 1) {
            normal = f;
            EXPECT_NEAR(f, kTone, kTone * 0.02);
        } else {
            ASSERT_GT(normal, 0);
            EXPECT_NEAR(f / normal, c.pitch, 0.02);
        }
    }
}

TEST_F(AudioDevice, AToneLeftOfTheCameraIsLouderOnTheLeft) {
    // The view is 5 units high on a 16:9 screen: 8.9 units from its centre to a side.
    struct Case {
        const char* name;
        float x, spatialBlend;
        double leftOverRight;  // the ratio of the channels' energies, at least (above 1) or at most (below 1)
    } cases[] = {
        {"left of the camera", -4, 1, 3},
        {"far left, out of view", -40, 1, 1e6},
        {"right of the camera", 3, 1, 1 / 2.0},
        {"at the camera", 0, 1, 1},
        {"left, but not placed", -4, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECORD_OR_SKIP(mix, "AudioTone", toneContent(c.x, 1, kClipRate, c.spatialBlend), 40);
        const double l = energy(channelOf(mix, 0)), r = energy(channelOf(mix, 1));
        ASSERT_GT(l + r, 100) << "no sound";
        if (c.leftOverRight > 1) {
            EXPECT_GT(l, c.leftOverRight * r);
        } else if (c.leftOverRight < 1) {
            EXPECT_LT(l, c.leftOverRight * r);
        } else {
            EXPECT_NEAR(l / r, 1, 0.01);
        }
    }
}

TEST_F(AudioDevice, ALoopRunsOnAcrossItsSeamsWithoutAGap) {
    // 0.1 s of whole periods, looping for a second and a half: fourteen seams.
    RECORD_OR_SKIP(mix, "AudioTone", toneContent(0, 1, 2200, 0), 75);
    const std::vector<float> left = channelOf(mix, 0);
    auto [from, to] = soundingSpan(left);
    ASSERT_GT(to - from, static_cast<std::size_t>(kMixRate)) << "under a second of sound";
    const float steepest = static_cast<float>(0.5 * 2 * kPi * kTone / kMixRate);
    float jump = 0;
    std::size_t quiet = 0, longestQuiet = 0;
    for (std::size_t i = from + 200; i < to; ++i) {
        jump = std::max(jump, std::fabs(left[i] - left[i - 1]));
        quiet = std::fabs(left[i]) < 0.02f ? quiet + 1 : 0;
        longestQuiet = std::max(longestQuiet, quiet);
    }
    EXPECT_LE(jump, steepest * 1.05f) << "a step in the wave";
    // A sine at 441 Hz stays under 0.02 for under a millisecond at each zero.
    EXPECT_LE(longestQuiet, 4u) << "a gap of " << longestQuiet << " frames";
}

TEST_F(AudioDevice, AWholeLevelNeverReachesFullScale) {
    // A level with music, shots, blade hits and explosions, played by its timeline.
    const std::string level = "Livello 3";
    const int frames = 2310;
    RECORD_OR_SKIP(mix, level, PLATFORMER_SOURCE_DIR "/content", frames,
                   PLATFORMER_SOURCE_DIR "/tests/app/levels/" + level + ".txt");
    // The recording follows the game's clock: the whole run is in it.
    EXPECT_GE(mix.size() / 2, static_cast<std::size_t>(frames * 0.02 * kMixRate));
    std::size_t full = 0;
    float peak = 0;
    for (float v : mix) {
        peak = std::max(peak, std::fabs(v));
        if (std::fabs(v) >= 32767.0f / 32768.0f) ++full;
    }
    EXPECT_EQ(full, 0u) << "samples at full scale";
    EXPECT_GT(peak, 0.1f) << "the level was silent";
    EXPECT_GT(energy(mix) / static_cast<double>(mix.size()), 1e-4) << "the level was nearly silent";
}

}  // namespace
