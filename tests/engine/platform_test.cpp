/*
 * Checks how the engine settles on the platform it reports and on whether it is handheld, from
 * values set in code, from environment variables and from a default. The set values are static and
 * outlive a test, so the fixture clears them before and after each one and holds both variables
 * through ScopedEnv. A test then adds just the sources it compares. The last test runs a real Game
 * to see a quit request end the frame loop early.
 */
#include <gtest/gtest.h>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/platform.h"

#include "ScopedEnv.h"

using namespace engine;

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::setPlatform(std::nullopt);
        Platform::setHandheld(std::nullopt);
    }
    void TearDown() override { SetUp(); }
    ScopedEnv noPlatform{Platform::kPlatformEnv, nullptr};
    ScopedEnv noHandheld{Platform::kHandheldEnv, nullptr};
};

TEST_F(PlatformTest, DefaultIsOtherDesktopAndNotHandheld) {
    EXPECT_EQ(Platform::current(), RuntimePlatform::OtherDesktop);
    EXPECT_FALSE(Platform::isHandheld());
}

TEST_F(PlatformTest, SettingAndEnvironmentChooseThePlatform) {
    struct Case {
        const char* env;
        RuntimePlatform platform;
        bool handheld;
    };
    const Case cases[] = {
        {"android", RuntimePlatform::Android, true},
        {"iOS", RuntimePlatform::iOS, true},
        {"windows", RuntimePlatform::WindowsDesktop, false},
        {"desktop", RuntimePlatform::OtherDesktop, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env);
        ScopedEnv e(Platform::kPlatformEnv, c.env);
        EXPECT_EQ(Platform::current(), c.platform);
        EXPECT_EQ(Platform::isHandheld(), c.handheld);
    }
    // Two sources now disagree: the variable says android, yet the value set in code wins. The
    // handheld answer is settled apart from the platform, so it can be true on WindowsDesktop.
    ScopedEnv e(Platform::kPlatformEnv, "android");
    Platform::setPlatform(RuntimePlatform::WindowsDesktop);
    EXPECT_EQ(Platform::current(), RuntimePlatform::WindowsDesktop);
    Platform::setHandheld(true);
    EXPECT_TRUE(Platform::isHandheld());
}

TEST_F(PlatformTest, HandheldSettingOverridesThePlatform) {
    Platform::setPlatform(RuntimePlatform::Android);
    {
        // Android alone would give true, as in the table above, so false here comes from the
        // variable.
        ScopedEnv h(Platform::kHandheldEnv, "0");
        EXPECT_FALSE(Platform::isHandheld());
    }
    Platform::setPlatform(RuntimePlatform::OtherDesktop);
    ScopedEnv h(Platform::kHandheldEnv, "true");
    EXPECT_TRUE(Platform::isHandheld());
}

TEST_F(PlatformTest, UnknownPlatformNameFallsBackToDesktop) {
    Log::setEcho(false);
    ScopedEnv e(Platform::kPlatformEnv, "amiga");
    EXPECT_EQ(Platform::current(), RuntimePlatform::OtherDesktop);
    EXPECT_FALSE(Platform::parse("amiga"));
    EXPECT_EQ(Platform::parse(Platform::name(RuntimePlatform::iOS)), RuntimePlatform::iOS);
}

TEST_F(PlatformTest, QuitEndsTheRunAfterTheFrame) {
    struct Quitter : Component {
        int updates = 0;
        void update() override {
            // The third of ten requested frames asks to quit, so a count of 3 shows that no fourth
            // update ran.
            if (++updates == 3) Platform::quit();
        }
    };
    Game game;
    auto* q = game.createObject("q")->addComponent<Quitter>();
    game.runFrames(10);
    EXPECT_EQ(q->updates, 3);
    EXPECT_TRUE(game.quitRequested());
}
