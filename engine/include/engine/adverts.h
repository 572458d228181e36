#pragma once
// Rewarded video and the video-advertising client, behind interfaces. The
// local implementations contact nothing: they follow AdvertSettings. Tests
// install ScriptedRewardedVideo. A show's result always reaches its handler
// later, on the main thread, at the start of a following frame.
//
// The game identifiers, the test flag and the access token are settings, read
// from the environment at first use and changeable in code:
//   PLATFORMER_ADS_GAME_ID_ANDROID, PLATFORMER_ADS_GAME_ID_IOS,
//   PLATFORMER_ADS_TEST_MODE ("1"/"0"), PLATFORMER_ADS_ACCESS_TOKEN,
//   PLATFORMER_ADS_SUPPORTED ("1"/"0"), PLATFORMER_ADS_READY_DELAY (real
//   seconds after initialise), PLATFORMER_ADS_RESULT ("finished", "skipped",
//   "failed": what a local show answers).

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform.h"

namespace engine {

enum class ShowResult { Failed, Skipped, Finished };

struct AdvertSettings {
    std::string gameIdAndroid;
    std::string gameIdIos;
    bool testMode = false;
    std::string accessToken;
    // Behaviour of the local rewarded video.
    bool supported = true;
    float readyDelay = 0;
    ShowResult result = ShowResult::Finished;

    static AdvertSettings fromEnvironment();
    // The identifier for a platform: Android's or iOS's; desktops use Android's.
    const std::string& gameId(RuntimePlatform p) const { return p == RuntimePlatform::iOS ? gameIdIos : gameIdAndroid; }
};

// "finished", "skipped", "failed" (any case).
std::optional<ShowResult> parseShowResult(std::string_view text);

using ShowResultHandler = std::function<void(ShowResult)>;

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    virtual bool isSupported() = 0;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isInitialized() = 0;
    // The empty placement is the default one.
    virtual bool isReady(std::string_view placement = {}) = 0;
    // A show that is not ready answers Failed. The handler runs later (Adverts::post).
    virtual void show(std::string_view placement, ShowResultHandler onResult) = 0;
};

// Follows Adverts::settings(): supported as set, ready readyDelay real seconds
// after initialise, every show answers the set result.
class LocalRewardedVideo : public RewardedVideo {
public:
    bool isSupported() override;
    void initialize(const std::string& gameId, bool testMode) override;
    bool isInitialized() override { return initialized_; }
    bool isReady(std::string_view placement = {}) override;
    void show(std::string_view placement, ShowResultHandler onResult) override;

private:
    bool initialized_ = false;
    double readyAt_ = 0;
};

// A test double: readiness and results are what the test sets; it records
// every call.
class ScriptedRewardedVideo : public RewardedVideo {
public:
    bool supported = true;
    bool ready = true;
    // Results of the next shows, in order; Finished once it runs out.
    std::deque<ShowResult> results;

    bool initialized = false;
    std::vector<std::pair<std::string, bool>> initializeCalls;  // game id, test flag
    std::vector<std::string> shownPlacements;
    int readyQueries = 0;

    bool isSupported() override { return supported; }
    void initialize(const std::string& gameId, bool testMode) override;
    bool isInitialized() override { return initialized; }
    bool isReady(std::string_view placement = {}) override;
    void show(std::string_view placement, ShowResultHandler onResult) override;
};

// The video-advertising client package: only initialised, with an access token.
class VideoAdClient {
public:
    virtual ~VideoAdClient() = default;
    virtual void initialize(const std::string& accessToken) = 0;
    virtual bool isInitialized() = 0;
};

// Keeps the token; an empty token leaves it uninitialised, with a warning.
class LocalVideoAdClient : public VideoAdClient {
public:
    void initialize(const std::string& accessToken) override;
    bool isInitialized() override { return !token_.empty(); }
    const std::string& accessToken() const { return token_; }

private:
    std::string token_;
};

// The services of the current Game (each Game starts with the local ones).
class Adverts {
public:
    static AdvertSettings& settings();
    static RewardedVideo& rewardedVideo();
    static VideoAdClient& client();
    static void setRewardedVideo(std::unique_ptr<RewardedVideo> video);
    static void setClient(std::unique_ptr<VideoAdClient> client);
    template <class T, class... A>
    static T& installRewardedVideo(A&&... args) {
        auto v = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *v;
        setRewardedVideo(std::move(v));
        return ref;
    }
    // Runs the call at the start of the next frame of the current Game; a throw
    // is logged.
    static void post(std::function<void()> call);
};

}  // namespace engine
