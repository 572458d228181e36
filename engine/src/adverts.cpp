/*
 * Answers rewarded-video requests inside the process and hands each result to its handler later,
 * from the input poll, not from within the call that asked for it. The two video implementations
 * pick a result when shown, one from the settings and one from a scripted queue, and both pass it
 * through deliver and Adverts::post into the current Game's module. That module also owns the
 * installed video and client objects. The settings, by contrast, are one object for the whole
 * process, filled from environment variables at first use.
 */
#include "engine/adverts.h"

#include <cstdlib>
#include <exception>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/text.h"

namespace engine {

namespace {
const char* env(const char* name) {
    const char* v = std::getenv(name);
    // An empty variable counts as unset, so it cannot overwrite a default.
    return v && *v ? v : nullptr;
}

// Three outcomes: "TRUE" gives true, "No" gives false, while "on" is logged and gives nullopt, as
// an unset variable does, so the caller keeps its default.
std::optional<bool> envFlag(const char* name) {
    const char* v = env(name);
    if (!v) return std::nullopt;
    std::string s = toLowerAscii(v);
    if (s == "1" || s == "true" || s == "yes") return true;
    if (s == "0" || s == "false" || s == "no") return false;
    Log::warning(std::string("Ignoring ") + name + "='" + v + "': expected 1 or 0");
    return std::nullopt;
}

// Holds the current Game's services and the results waiting for the next frame.
class AdvertsModule : public Module {
public:
    std::unique_ptr<RewardedVideo> video = std::make_unique<LocalRewardedVideo>();
    std::unique_ptr<VideoAdClient> client = std::make_unique<LocalVideoAdClient>();
    std::vector<std::function<void()>> pending;

    void post(std::function<void()> call) {
        pending.push_back(std::move(call));
        setHookIdle(kHookInputPoll, false);
    }

    void inputPoll() override {
        // Calls posted by these calls wait for the frame after.
        std::vector<std::function<void()>> now;
        // The swap also keeps the loop's iterators valid, since a handler that posts grows pending
        // and not the vector being walked.
        now.swap(pending);
        // Must come before the calls: a handler that posts clears the idle mark again, and marking
        // idle afterwards would strand what it queued.
        setHookIdle(kHookInputPoll, true);
        for (auto& call : now) {
            // Caught per call, because the rest of the batch exists only in this local vector and
            // would be lost with the exception.
            try {
                call();
            } catch (const std::exception& e) {
                Log::error(std::string("Error in an advert result handler: ") + e.what());
            } catch (...) {
                Log::error("Error in an advert result handler: unknown error");
            }
        }
    }
};
ENGINE_REGISTER_MODULE(AdvertsModule, 0);

AdvertsModule& module() { return Game::current().module<AdvertsModule>(); }

// The result is captured by value at show time, so settings changed before delivery do not alter
// it.
void deliver(ShowResultHandler onResult, ShowResult r) {
    if (!onResult) return;
    Adverts::post([onResult = std::move(onResult), r] { onResult(r); });
}
}  // namespace

std::optional<ShowResult> parseShowResult(std::string_view text) {
    std::string t = toLowerAscii(text);
    if (t == "finished") return ShowResult::Finished;
    if (t == "skipped") return ShowResult::Skipped;
    if (t == "failed") return ShowResult::Failed;
    return std::nullopt;
}

AdvertSettings AdvertSettings::fromEnvironment() {
    AdvertSettings s;
    if (const char* v = env("PLATFORMER_ADS_GAME_ID_ANDROID")) s.gameIdAndroid = v;
    if (const char* v = env("PLATFORMER_ADS_GAME_ID_IOS")) s.gameIdIos = v;
    if (const char* v = env("PLATFORMER_ADS_ACCESS_TOKEN")) s.accessToken = v;
    if (auto f = envFlag("PLATFORMER_ADS_TEST_MODE")) s.testMode = *f;
    if (auto f = envFlag("PLATFORMER_ADS_SUPPORTED")) s.supported = *f;
    if (const char* v = env("PLATFORMER_ADS_READY_DELAY")) {
        char* end = nullptr;
        float d = std::strtof(v, &end);
        // The whole text must be a number: "1.5" is taken, "1.5s" stops at the s and is refused,
        // and -1 or NaN fails the comparison.
        if (end && *end == '\0' && d >= 0) s.readyDelay = d;
        else Log::warning(std::string("Ignoring PLATFORMER_ADS_READY_DELAY='") + v + "': expected seconds");
    }
    if (const char* v = env("PLATFORMER_ADS_RESULT")) {
        if (auto r = parseShowResult(v)) s.result = *r;
        else Log::warning(std::string("Ignoring PLATFORMER_ADS_RESULT='") + v + "': expected finished, skipped or failed");
    }
    return s;
}

// ---------------------------------------------------------------- local rewarded video

bool LocalRewardedVideo::isSupported() { return Adverts::settings().supported; }

void LocalRewardedVideo::initialize(const std::string& gameId, bool testMode) {
    (void)testMode;
    if (!isSupported()) return;
    if (gameId.empty()) {
        Log::warning("Rewarded video not initialised: no game identifier is set");
        return;
    }
    initialized_ = true;
    // Initialising at 10 s with a delay of 2 makes videos ready from 12 s; initialising again
    // restarts the wait.
    readyAt_ = Game::current().realtimeSinceStartup() + Adverts::settings().readyDelay;
}

bool LocalRewardedVideo::isReady(std::string_view placement) {
    (void)placement;
    // Support is read at each query, so switching it off takes effect at once. The small tolerance
    // absorbs rounding in the time sum.
    return initialized_ && isSupported() && Game::current().realtimeSinceStartup() >= readyAt_ - 1e-9;
}

void LocalRewardedVideo::show(std::string_view placement, ShowResultHandler onResult) {
    deliver(std::move(onResult), isReady(placement) ? Adverts::settings().result : ShowResult::Failed);
}

// ---------------------------------------------------------------- scripted rewarded video

void ScriptedRewardedVideo::initialize(const std::string& gameId, bool testMode) {
    initializeCalls.emplace_back(gameId, testMode);
    if (supported) initialized = true;
}

bool ScriptedRewardedVideo::isReady(std::string_view placement) {
    (void)placement;
    ++readyQueries;
    return ready;
}

void ScriptedRewardedVideo::show(std::string_view placement, ShowResultHandler onResult) {
    shownPlacements.emplace_back(placement);
    ShowResult r = ShowResult::Failed;
    // With only Skipped queued, the first show gives Skipped and the next Finished. A show while
    // not ready gives Failed and leaves the queue untouched. The flag is read directly, so showing
    // does not add to readyQueries.
    if (ready) {
        r = ShowResult::Finished;
        if (!results.empty()) {
            r = results.front();
            results.pop_front();
        }
    }
    deliver(std::move(onResult), r);
}

// ---------------------------------------------------------------- client

void LocalVideoAdClient::initialize(const std::string& accessToken) {
    // A build with no token set plays without the client: not a fault of content.
    if (accessToken.empty()) {
        Log::info("Video-advertising client not initialised: no access token is set");
        return;
    }
    token_ = accessToken;
}

// ---------------------------------------------------------------- access

AdvertSettings& Adverts::settings() {
    static AdvertSettings s = AdvertSettings::fromEnvironment();
    return s;
}

RewardedVideo& Adverts::rewardedVideo() { return *module().video; }
VideoAdClient& Adverts::client() { return *module().client; }

void Adverts::setRewardedVideo(std::unique_ptr<RewardedVideo> video) {
    // Null installs a fresh local video, which needs its own initialize call. The previous object
    // is destroyed, so references obtained from rewardedVideo() must not be kept across this.
    module().video = video ? std::move(video) : std::make_unique<LocalRewardedVideo>();
}

void Adverts::setClient(std::unique_ptr<VideoAdClient> client) {
    module().client = client ? std::move(client) : std::make_unique<LocalVideoAdClient>();
}

void Adverts::post(std::function<void()> call) {
    // An empty function is dropped here, as calling it in the poll would throw.
    if (call) module().post(std::move(call));
}

}  // namespace engine
