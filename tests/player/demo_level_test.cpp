// The demo level in content/: what the hero's start-up looks up is there,
// it loads without content errors, and the hero runs in it.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera.h"
#include "engine/content.h"
#include "engine/scene_manager.h"
#include "world/camera/SmoothCameraFollow.h"

#include "HeroScene.h"
#include "UiTap.h"

using namespace herotest;

namespace {

class DemoLevel : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clear();
        resetSingletons();
        engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
        ASSERT_TRUE(engine::Content::loadProjectSettings(game));
        ASSERT_FALSE(game.settings().buildScenes.empty());
        engine::SceneManager::current().load("Arena");
        game.step(kFrame);  // the scene swaps in at the end of the frame
        game.step(kFrame);  // and starts
        ASSERT_EQ(engine::SceneManager::current().activeSceneName(), "Arena");
    }
    void TearDown() override {
        engine::Content::setDirectory({});
        resetSingletons();
    }
    std::string errors() const {
        std::string out;
        for (const auto& e : engine::Log::entries())
            if (e.level != engine::LogLevel::Info) out += e.message + "\n";
        return out;
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    DataFolder data;
    engine::Game game;
};

}  // namespace

TEST_F(DemoLevel, LoadsCleanlyWithWhatTheHerosStartUpLooksUp) {
    EXPECT_EQ(errors(), "");
    SceneObject* player = SceneObject::find("Player");
    SceneObject* pInput = SceneObject::find("pInput");
    ASSERT_TRUE(player && pInput);
    auto* hero = player->getComponent<CharacterMove>();
    ASSERT_TRUE(hero);
    ASSERT_TRUE(pInput->getComponent<PlayerInput>());
    ASSERT_TRUE(pInput->getComponent<engine::CharacterController>());
    EXPECT_FLOAT_EQ(game.timeScale(), 1.25f);
    EXPECT_EQ(hero->pInput.get(), pInput);
    EXPECT_TRUE(hero->animatorWalk && hero->animatorBraccia);
    EXPECT_TRUE(hero->listaSpriteRotate.has_value());
    EXPECT_TRUE(hero->braccia_1 && hero->braccia_4 && hero->FoderaSword);
    EXPECT_TRUE(hero->getBlob());
    EXPECT_TRUE(hero->jumpBar && hero->fireBar && hero->resistenzaBar && hero->textProiettili);
    EXPECT_TRUE(hero->textCoinsWhite && hero->textCoinsBlue && hero->textCoinsRed);
    EXPECT_TRUE(hero->text_slowMotion && hero->button_image_swipe && hero->key_button);
    EXPECT_TRUE(hero->canvas_diamanti_1 && hero->canvas_diamanti_3);
    EXPECT_TRUE(hero->left_button && hero->right_button && hero->panelRestartPositionByVideo);
    EXPECT_TRUE(hero->getAdaptorPlayer()->energiaFill);
    EXPECT_TRUE(zStaticUtils::getPoolerList());
    ASSERT_TRUE(SceneObject::findWithTag("terrain"));

    engine::Camera* cam = engine::Camera::main();
    ASSERT_TRUE(cam);
    EXPECT_TRUE(cam->getComponent<SmoothCameraFollow>());
}

TEST_F(DemoLevel, HeroLandsThenRunsRightAndTheCameraFollows) {
    SceneObject* player = SceneObject::find("Player");
    auto* hero = player->getComponent<CharacterMove>();
    game.runFrames(60, kFrame);
    EXPECT_EQ(hero->jumpCount, 0);
    const float x0 = player->position().x;
    const float camX0 = engine::Camera::main()->object().position().x;
    engine::Input::pressKey("right");
    game.runFor(1, kFrame);  // short of the pit
    EXPECT_FLOAT_EQ(hero->speed, 13);
    EXPECT_GT(player->position().x, x0 + 10);
    EXPECT_GT(engine::Camera::main()->object().position().x, camX0 + 10);
    engine::Input::releaseKey("right");
    game.runFrames(30, kFrame);
    EXPECT_FLOAT_EQ(hero->speed, 0);
    EXPECT_EQ(errors(), "");
}

TEST_F(DemoLevel, OnScreenArrowsRunTheHero) {
    game.runFrames(60, kFrame);
    SceneObject* right = SceneObject::find("Canvas/right_button");
    ASSERT_TRUE(right);
    const engine::Vector2 centre = screenCentre(*right);
    auto* hero = SceneObject::find("Player")->getComponent<CharacterMove>();
    engine::Ui::pointerDown(centre);
    EXPECT_FLOAT_EQ(hero->speed, 13);
    engine::Ui::pointerUp(centre);
    EXPECT_FLOAT_EQ(hero->speed, 0);
}

// The enemy block at x 45 costs health, the pickup at 52 gives it back, and
// the wall at 90 holds a jumping hero.
TEST_F(DemoLevel, HazardPickupAndWallOfTheLevel) {
    game.runFrames(60, kFrame);
    SceneObject* pInput = SceneObject::find("pInput");
    auto* hero = SceneObject::find("Player")->getComponent<CharacterMove>();
    auto* mover = pInput->getComponent<PlayerInput>();
    AdaptorPlayer* health = hero->getAdaptorPlayer();
    auto runUntil = [&](auto done) {
        for (int i = 0; i < 180 && !done(); ++i) game.step(kFrame);
        return done();
    };

    pInput->setPosition({41, 1.1f, 0});
    engine::Input::pressKey("right");
    EXPECT_TRUE(runUntil([&] { return health->getHealthPoints() < 10; }));
    engine::Input::releaseKey("right");
    EXPECT_LE(health->getHealthPoints(), 8);
    EXPECT_FALSE(hero->getIsPlayerDead());

    const int hurt = health->getHealthPoints();
    game.runFrames(60, kFrame);  // the knock-back ends
    // "Player" stands one unit beside the mover: bring it onto the pickup.
    const float beside = hero->object().position().x - pInput->position().x;
    pInput->setPosition({52 - beside, 1.1f, 0});
    EXPECT_TRUE(runUntil([&] { return health->getHealthPoints() > hurt; }));
    EXPECT_EQ(health->getHealthPoints(), std::min(hurt + 2, 10));

    pInput->setPosition({84, 1.1f, 0});
    game.runFrames(30, kFrame);
    engine::Input::pressKey("right");
    game.step(kFrame);
    engine::Input::pressKey("space");
    game.step(kFrame);
    engine::Input::releaseKey("space");
    EXPECT_TRUE(runUntil([&] { return mover->isInLateralTerrain; }));
    EXPECT_TRUE(hero->getJumpLeft());  // armed to push off to the left
    engine::Input::releaseKey("right");
    EXPECT_EQ(errors(), "");
}

// The on-screen jump button charges while held and launches on release.
TEST_F(DemoLevel, OnScreenJumpButtonChargesAndLaunches) {
    game.runFrames(60, kFrame);
    SceneObject* button = SceneObject::find("Canvas/jump_button");
    ASSERT_TRUE(button);
    const engine::Vector2 centre = screenCentre(*button);
    auto* hero = SceneObject::find("Player")->getComponent<CharacterMove>();
    auto* mover = SceneObject::find("pInput")->getComponent<PlayerInput>();
    // This first start on a fresh device switched the assisted jump on; the
    // charged jump is the player's choice from the settings.
    ASSERT_TRUE(hero->get_jj_isJumpAssisted());
    hero->set_jj_isJumpAssissted(false);
    engine::Ui::pointerDown(centre);
    game.runFor(0.5f, kFrame);
    EXPECT_FLOAT_EQ(hero->jumpBar->fillAmount(), 1);
    const float y0 = mover->object().position().y;
    engine::Ui::pointerUp(centre);
    game.step(kFrame);
    EXPECT_FLOAT_EQ(mover->getVelocity(), 45);
    game.runFrames(10, kFrame);
    EXPECT_GT(mover->object().position().y, y0 + 5);
    EXPECT_EQ(errors(), "");
}

// The pause button freezes the level and opens the pause panel; its resume
// button runs the game on.
TEST_F(DemoLevel, PauseButtonAndResume) {
    game.runFrames(30, kFrame);
    ASSERT_TRUE(tap("Canvas/btn_pause"));
    game.step(kFrame);
    EXPECT_FLOAT_EQ(game.timeScale(), 0);
    SceneObject* panel = SceneObject::find("Canvas/OnPauseGame");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->activeSelf());
    ASSERT_TRUE(tap("Canvas/OnPauseGame/btn_on_resume"));
    game.step(kFrame);
    EXPECT_FLOAT_EQ(game.timeScale(), 1.15f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(errors(), "");
}

// The loading screen is found at the hero's start and hidden right after, so
// that the checkpoint restart can show it and the death freeze sees it.
TEST_F(DemoLevel, TheLoadingScreenIsFoundAtStartThenHidden) {
    auto* hero = SceneObject::find("Player")->getComponent<CharacterMove>();
    ASSERT_TRUE(hero->loadingScene);
    EXPECT_EQ(hero->loadingScene->name(), "LoadingScene");
    EXPECT_FALSE(hero->loadingScene->activeSelf());
    game.runFrames(30, kFrame);

    hero->DistruggiPlayer();
    hero->ripristinaPlayerAfterRespawn({40, 2, 0}, 1);
    EXPECT_TRUE(hero->loadingScene->activeSelf());
    // Past the 1.2 s of the death freeze: under the loading screen the game runs on.
    game.runFor(1.5f, kFrame);
    EXPECT_FLOAT_EQ(game.timeScale(), 1.5f);
    EXPECT_FALSE(hero->isEnterStopTime);
    EXPECT_EQ(errors(), "");
}

// The weapon-type button puts the laser pistol in hand, the fire button's
// release fires a round, and the button puts the blade back.
TEST_F(DemoLevel, WeaponTypeAndFireButtons) {
    game.runFrames(30, kFrame);
    auto* hero = SceneObject::find("Player")->getComponent<CharacterMove>();
    SceneObject* gunArm = hero->object_animation_Fire.get();
    ASSERT_TRUE(hero->isSpada);
    ASSERT_TRUE(gunArm && !gunArm->activeSelf());
    auto centreOf = [](const char* path) {
        SceneObject* o = SceneObject::find(path);
        EXPECT_TRUE(o) << path;
        const engine::Rect r = engine::Ui::screenRect(*o);
        return engine::Vector2{r.x + r.width / 2, r.y + r.height / 2};
    };
    auto tap = [&](const char* path) {
        const engine::Vector2 centre = centreOf(path);
        engine::Ui::pointerDown(centre);
        engine::Ui::pointerUp(centre);
        game.step(kFrame);
    };
    auto* ammo = SceneObject::find("Canvas/FireBarBack/TextProiettili")->getComponent<engine::Text>();
    const std::string before = ammo->text;

    tap("Canvas/FireBarBack/btn_switch_barrier_to_slowMotion");
    EXPECT_FALSE(hero->isSpada);
    EXPECT_TRUE(gunArm->activeSelf());
    EXPECT_FALSE(hero->bracciaAnimazione->activeSelf());

    const engine::Vector2 fire = centreOf("Canvas/FireBarBack/fire_button");
    engine::Ui::pointerDown(fire);
    game.runFrames(6, kFrame);
    EXPECT_TRUE(hero->fireUp_down);
    engine::Ui::pointerUp(fire);
    game.step(kFrame);
    EXPECT_EQ(zStaticUtils::StringToINT(ammo->text), zStaticUtils::StringToINT(before) - 1);

    tap("Canvas/FireBarBack/btn_switch_barrier_to_slowMotion");
    EXPECT_TRUE(hero->isSpada);
    EXPECT_FALSE(gunArm->activeSelf());
    EXPECT_EQ(errors(), "");
}
