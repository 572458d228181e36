/*
 * Exercises the rewarded-video services, the ad client, the settings read from the environment and
 * the reachability answer. A video hands its result to a handler on a later frame, so the tests
 * call show, then frame, and compare what record() has collected. Advert settings and reachability
 * are reached through static calls and are not part of the fixture's game, so tests that change
 * them have to put them back.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/adverts.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/reachability.h"

#include "ScopedEnv.h"

using namespace engine;

class AdvertsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Log::setEcho(false);
        // Plain defaults, not the values of the environment, so the machine's own variables cannot
        // change a result.
        Adverts::settings() = AdvertSettings{};
    }
    void TearDown() override { Adverts::settings() = AdvertSettings{}; }
    void frame() { game.step(1 / 60.f); }

    Game game;
    std::vector<ShowResult> results;
    // The handler keeps a pointer to the fixture and must not run after the test has ended.
    ShowResultHandler record() {
        return [this](ShowResult r) { results.push_back(r); };
    }
};

TEST_F(AdvertsTest, LocalVideoAnswersTheSetResultOnALaterFrame) {
    for (ShowResult want : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}) {
        // The same fixture serves all three rounds, so the previous answer has to go first.
        results.clear();
        Adverts::settings().result = want;
        RewardedVideo& video = Adverts::rewardedVideo();
        video.initialize("1234567", true);
        ASSERT_TRUE(video.isInitialized());
        ASSERT_TRUE(video.isReady());
        video.show("", record());
        EXPECT_TRUE(results.empty());  // never inside the call
        frame();
        EXPECT_EQ(results, std::vector<ShowResult>{want});
        // A further frame must add nothing: each show is answered once.
        frame();
        EXPECT_EQ(results.size(), 1u);
    }
}

TEST_F(AdvertsTest, LocalVideoIsReadyAfterTheDelayInRealTime) {
    Adverts::settings().readyDelay = 1.0f;
    RewardedVideo& video = Adverts::rewardedVideo();
    EXPECT_FALSE(video.isReady());  // not initialised
    video.initialize("1234567", false);
    game.setTimeScale(0);  // a paused game still counts real time
    // Half of the one-second delay has passed, counted although the time scale is 0.
    game.runFor(0.5f);
    EXPECT_FALSE(video.isReady());
    // Showing a video that is not ready still calls the handler, with Failed, so a caller waiting
    // for an answer gets one.
    video.show("", record());
    frame();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    // 0.5 s, one frame and 0.6 s make about 1.12 s, past the delay of 1 s.
    game.runFor(0.6f);
    EXPECT_TRUE(video.isReady());
}

TEST_F(AdvertsTest, LocalVideoNeedsSupportAndAnIdentifier) {
    RewardedVideo& video = Adverts::rewardedVideo();
    video.initialize("", false);
    EXPECT_FALSE(video.isInitialized());
    EXPECT_TRUE(Log::contains("no game identifier", LogLevel::Warning));
    // Support is read from the settings at each call, so the change reaches a service that was
    // already fetched.
    Adverts::settings().supported = false;
    EXPECT_FALSE(video.isSupported());
    video.initialize("1234567", false);
    EXPECT_FALSE(video.isInitialized());
    EXPECT_FALSE(video.isReady());
}

TEST_F(AdvertsTest, ScriptedVideoFollowsItsScriptAndRecordsCalls) {
    auto& video = Adverts::installRewardedVideo<ScriptedRewardedVideo>();
    EXPECT_EQ(&Adverts::rewardedVideo(), &video);
    // Two results for the three shows below: the first two take them in order, and the third, with
    // the script used up, gets Finished.
    video.results = {ShowResult::Skipped, ShowResult::Failed};
    Adverts::rewardedVideo().initialize("game-id", true);
    EXPECT_TRUE(video.initialized);
    for (int i = 0; i < 3; ++i) Adverts::rewardedVideo().show("", record());
    // A service that is not ready answers Failed, which gives the fourth result.
    video.ready = false;
    EXPECT_FALSE(Adverts::rewardedVideo().isReady());
    Adverts::rewardedVideo().show("rewardedVideo", record());
    EXPECT_TRUE(results.empty());
    frame();
    std::vector<ShowResult> want{ShowResult::Skipped, ShowResult::Failed, ShowResult::Finished, ShowResult::Failed};
    EXPECT_EQ(results, want);
    EXPECT_EQ(video.initializeCalls, (std::vector<std::pair<std::string, bool>>{{"game-id", true}}));
    EXPECT_EQ(video.shownPlacements, (std::vector<std::string>{"", "", "", "rewardedVideo"}));
    // Only the direct isReady call counts as a query; the four shows add none.
    EXPECT_EQ(video.readyQueries, 1);
}

TEST_F(AdvertsTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    auto& video = Adverts::installRewardedVideo<ScriptedRewardedVideo>();
    // Queued before the recording handler, so the exception comes first and would keep the second
    // one from running if it left the loop over the handlers.
    video.show("", [](ShowResult) { throw std::runtime_error("handler broke"); });
    video.show("", record());
    frame();
    EXPECT_TRUE(Log::contains("handler broke"));
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdvertsTest, ACallPostedByAPostedCallWaitsAFrame) {
    std::vector<int> order;
    Adverts::post([&] {
        order.push_back(1);
        // Posted while the frame's calls are being run. It waits for the next frame, so a call
        // that keeps posting itself cannot hold up a frame for ever.
        Adverts::post([&] { order.push_back(2); });
    });
    frame();
    EXPECT_EQ(order, std::vector<int>{1});
    frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(AdvertsTest, EachGameStartsWithTheLocalServices) {
    Adverts::installRewardedVideo<ScriptedRewardedVideo>();
    // Constructing a second game is enough to replace the installed service, even while the
    // fixture's game still exists.
    Game other;
    EXPECT_NE(dynamic_cast<LocalRewardedVideo*>(&Adverts::rewardedVideo()), nullptr);
}

TEST_F(AdvertsTest, ClientIsInitialisedWithAToken) {
    VideoAdClient& client = Adverts::client();
    client.initialize("");
    EXPECT_FALSE(client.isInitialized());
    // An empty token is logged as information, unlike the video's missing game identifier, which
    // is a warning.
    EXPECT_TRUE(Log::contains("no access token", LogLevel::Info));
    client.initialize("token-from-settings");
    EXPECT_TRUE(client.isInitialized());
    EXPECT_EQ(dynamic_cast<LocalVideoAdClient&>(client).accessToken(), "token-from-settings");
}

TEST(AdvertSettingsTest, ReadFromTheEnvironment) {
    // The values for test mode, support, delay and result all differ from the defaults, so a
    // variable that was not read would show up.
    ScopedEnv a("PLATFORMER_ADS_GAME_ID_ANDROID", "111"), b("PLATFORMER_ADS_GAME_ID_IOS", "222"),
        c("PLATFORMER_ADS_TEST_MODE", "1"), d("PLATFORMER_ADS_ACCESS_TOKEN", "tok"), e("PLATFORMER_ADS_SUPPORTED", "0"),
        f("PLATFORMER_ADS_READY_DELAY", "2.5"), g("PLATFORMER_ADS_RESULT", "Skipped");
    AdvertSettings s = AdvertSettings::fromEnvironment();
    EXPECT_EQ(s.gameIdAndroid, "111");
    EXPECT_EQ(s.gameIdIos, "222");
    EXPECT_EQ(s.gameId(RuntimePlatform::iOS), "222");
    EXPECT_EQ(s.gameId(RuntimePlatform::Android), "111");
    EXPECT_TRUE(s.testMode);
    EXPECT_EQ(s.accessToken, "tok");
    EXPECT_FALSE(s.supported);
    EXPECT_FLOAT_EQ(s.readyDelay, 2.5f);
    EXPECT_EQ(s.result, ShowResult::Skipped);
}

TEST(AdvertSettingsTest, BadEnvironmentValuesKeepTheDefaults) {
    Log::clear();
    Log::setEcho(false);
    ScopedEnv c("PLATFORMER_ADS_TEST_MODE", "maybe"), f("PLATFORMER_ADS_READY_DELAY", "-1"),
        g("PLATFORMER_ADS_RESULT", "watched"), a("PLATFORMER_ADS_GAME_ID_ANDROID", nullptr);
    AdvertSettings s = AdvertSettings::fromEnvironment();
    EXPECT_FALSE(s.testMode);
    EXPECT_FLOAT_EQ(s.readyDelay, 0);
    EXPECT_EQ(s.result, ShowResult::Finished);
    EXPECT_EQ(s.gameIdAndroid, "");
    // One warning for each of the three bad values; the game identifier without a value adds none.
    EXPECT_EQ(Log::count(LogLevel::Warning), 3u);
}

// ---------------------------------------------------------------- reachability

namespace {
// Gives a fixed answer, so the order of precedence can be tested whatever the machine's network
// is.
struct FixedStatus : NetworkStatus {
    NetworkReachability answer;
    explicit FixedStatus(NetworkReachability a) : answer(a) {}
    NetworkReachability reachability() override { return answer; }
};
}  // namespace

TEST(ReachabilityTest, ForcedSettingThenEnvironmentThenStatus) {
    // Keeps a variable set on the machine from overriding the status under test.
    ScopedEnv none(Reachability::kNetworkEnv, nullptr);
    Reachability::setStatus(std::make_unique<FixedStatus>(NetworkReachability::ReachableViaCarrier));
    EXPECT_EQ(Reachability::current(), NetworkReachability::ReachableViaCarrier);
    {
        // The environment now outranks the carrier status, and the forced value set below outranks
        // the environment in turn.
        ScopedEnv off(Reachability::kNetworkEnv, "off");
        EXPECT_FALSE(Reachability::isReachable());
        Reachability::setForced(true);
        EXPECT_TRUE(Reachability::isReachable());
        Reachability::setForced(false);
        EXPECT_EQ(Reachability::current(), NetworkReachability::NotReachable);
        // Has to be cleared before the last check: a forced false left in place would give the
        // same answer as the new status and hide whether that status was asked.
        Reachability::setForced(std::nullopt);
    }
    Reachability::setStatus(std::make_unique<FixedStatus>(NetworkReachability::NotReachable));
    EXPECT_FALSE(Reachability::isReachable());
    // Takes the fixed status away again, so later tests do not get its answer.
    Reachability::setStatus(nullptr);
}

TEST(ReachabilityTest, LocalCheckAnswersWithoutForcing) {
    // The machine decides the answer; the check must give one of the two local ones.
    NetworkReachability r = LocalNetworkStatus().reachability();
    EXPECT_TRUE(r == NetworkReachability::NotReachable || r == NetworkReachability::ReachableViaLocalArea);
}
