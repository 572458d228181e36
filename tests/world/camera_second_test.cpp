// The second follow camera's mirrored offset, the zoom range and a scripted
// camera shot.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "world/CameraPositionSecond.h"
#include "world/camera/CameraFollow2d.h"
#include "world/camera/CameraRange.h"
#include "world/camera/SmoothCameraFollow.h"

#include "HeroScene.h"

namespace {

using engine::SceneObject;
using herotest::HeroScene;

// The ground and the settled hero come first, then an orthographic camera tagged MainCamera at
// size 14. The zoom test counts on that 14 as the size to return to.
class SecondCamera : public HeroScene {
protected:
    void SetUp() override {
        ground();
        buildHero();
        settle(2);
        camObject = world->createObject("Main Camera");
        camObject->setTag("MainCamera");
        cam = camObject->addComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 14;
    }
    // Steps whole frames until the game clock has moved on by the given seconds. The tolerance of
    // 1e-4 keeps rounding in the summed frame times from costing one frame too many.
    void waitGame(float seconds) {
        const double end = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < end - 1e-4) game.step(kFrame);
    }
    SceneObject* camObject = nullptr;
    engine::Camera* cam = nullptr;
};

// A turn mirrors the x offset, 3 to -3 and back. While jumpRight is set the flip is put off, not
// dropped: it comes once the flag falls, though the hero turned earlier.
TEST_F(SecondCamera, TurningFlipsTheOffsetOnceButNotDuringASideJump) {
    auto* follow = camObject->addComponent<CameraFollow2d>();
    follow->offset = {3, 0.9f, 0};
    follow->target = playerObject;
    game.step(kFrame);
    hero->haRuotato = true;
    hero->jumpRight = true;
    game.step(kFrame);
    EXPECT_FLOAT_EQ(follow->offset.x, 3) << "waits for the side jump to end";
    hero->jumpRight = false;
    for (int i = 0; i < 3; ++i) game.step(kFrame);
    EXPECT_FLOAT_EQ(follow->offset.x, -3) << "flipped once";
    hero->haRuotato = false;
    game.step(kFrame);
    EXPECT_FLOAT_EQ(follow->offset.x, 3);
    EXPECT_FLOAT_EQ(follow->changeRotation, 0);
}

// From 14, half a second at 2 per second gives 15, and the offset's y changes sign as long as the
// range holds.
TEST_F(SecondCamera, ARangeZoomsOutAtAboutTwoPerSecondAndBackOutside) {
    auto* follow = camObject->addComponent<CameraFollow2d>();
    follow->offset = {0, 0.9f, 0};
    SceneObject* left = world->createObject("inizio");
    left->setPosition({-50, 0, 0});
    SceneObject* right = world->createObject("fine");
    right->setPosition({50, 0, 0});
    auto* range = world->createObject("range")->addComponent<CameraRange>();
    range->minPosition = left;
    range->maxPosition = right;
    waitGame(0.5f);
    EXPECT_NEAR(cam->orthographicSize, 15, 0.1);
    EXPECT_FLOAT_EQ(follow->offset.y, -0.9f);
    // At the same rate another second would reach 17, so 16 shows that the zoom stops at its
    // limit. The way back likewise ends at 14, not 13.
    waitGame(1);
    EXPECT_NEAR(cam->orthographicSize, 16, 0.05);
    EXPECT_FLOAT_EQ(range->sizeCurrentCameraOrtographic, 16);

    // Moves the window away by writing the bounds directly. This works only if the two marker
    // objects do not overwrite them every frame.
    range->rangeXMin = 100;
    range->rangeXMax = 200;
    waitGame(0.5f);
    EXPECT_NEAR(cam->orthographicSize, 15, 0.1);
    EXPECT_FLOAT_EQ(follow->offset.y, 0.9f);
    waitGame(1);
    EXPECT_NEAR(cam->orthographicSize, 14, 0.05);
}

// The input lock, the stopped follow and the new follow target are checked before any frame runs,
// so the start call must set them itself. The target is given first. After 4.9 s the shot still
// holds; at 5.05 s it is over and the controls are back.
TEST_F(SecondCamera, AFiveSecondShotFollowsItsObjectWithTheControlsOff) {
    auto* follow = camObject->addComponent<SmoothCameraFollow>();
    follow->target = playerObject;
    SceneObject* sword = child(playerObject, "spada_animazione");
    // Hidden beforehand, so that finding it active afterwards proves that the end of the shot
    // switched it on.
    sword->setActive(false);
    hero->object_swordAnimator = sword;
    SceneObject* bridge = world->createObject("ponte");
    auto* shot = world->createObject("cassa")->addComponent<CameraPositionSecond>();
    shot->setTargetCamera(bridge);
    shot->startCameraPosition(5);
    EXPECT_TRUE(hero->disableInput);
    EXPECT_TRUE(follow->stopFollow);
    EXPECT_EQ(follow->targetFollow.get(), bridge);
    waitGame(4.9f);
    EXPECT_TRUE(hero->disableInput);
    EXPECT_FALSE(sword->activeSelf());
    waitGame(0.15f);
    EXPECT_FALSE(hero->disableInput);
    EXPECT_FALSE(follow->stopFollow);
    EXPECT_TRUE(sword->activeSelf()) << "the sword is shown again";
}

}  // namespace
