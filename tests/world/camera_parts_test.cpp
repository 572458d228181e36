// The small camera components: letterboxing, the forced aspect, objects kept
// beside the camera or the hero, and the camera-sized cube.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/log.h"
#include "player/CharacterMove.h"
#include "world/camera/ButtonCamera.h"
#include "world/camera/CameraBehaviour.h"
#include "world/camera/LockCamera.h"
#include "world/camera/PlayerFollow.h"
#include "world/camera/cameraRatio.h"
#include "world/camera/screenResolution.h"
#include "world/camera/z_scaleCamera.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Each test gets a new game holding one orthographic camera tagged MainCamera. The pointers below
// belong to objects inside that game, so they are good only for the length of one test.
class CameraParts : public ::testing::Test {
protected:
    CameraParts() {
        // The log is static and outlives a test; clearing it here lets the error count in the cube
        // test see that test's messages only.
        engine::Log::setEcho(false);
        engine::Log::clear();
        cameraObject = game.createObject("Main Camera");
        cameraObject->setTag("MainCamera");
        camera = cameraObject->addComponent<engine::Camera>();
        camera->orthographic = true;
    }
    engine::Game game;
    SceneObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};

// The wanted rect follows from the two aspects. 1440 by 1080 is 4:3, and 4/3 over 16/9 is 0.75 of
// the height, which leaves 0.125 above and below. 2400 by 1080 keeps 0.8 of the width, with 0.1 on
// each side.
TEST_F(CameraParts, LetterboxingTo16By9) {
    struct Case {
        const char* name;
        int w, h;
        engine::Rect want;
    } cases[] = {
        {"16:9 keeps the whole screen", 1920, 1080, {0, 0, 1, 1}},
        {"4:3 gets bands above and below", 1440, 1080, {0, 0.125f, 1, 0.75f}},
        {"wider gets bands left and right", 2400, 1080, {0.1f, 0, 0.8f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A game per case keeps the earlier camera and its rect out of the next case; the screen
        // size is static, so it is set before the component is added.
        engine::Game local;
        engine::Screen::setResolution(c.w, c.h, false);
        SceneObject* o = local.createObject("Main Camera");
        auto* cam = o->addComponent<engine::Camera>();
        o->addComponent<cameraRatio>();
        local.step(1.0f / 60.0f);
        EXPECT_NEAR(cam->rect.x, c.want.x, 1e-5f);
        EXPECT_NEAR(cam->rect.y, c.want.y, 1e-5f);
        EXPECT_NEAR(cam->rect.width, c.want.width, 1e-5f);
        EXPECT_NEAR(cam->rect.height, c.want.height, 1e-5f);
    }
}

TEST_F(CameraParts, ForcedAspectAndClearedRotation) {
    // The component sits on an object of its own and is handed no camera, so it has to find the
    // fixture's camera itself. LockCamera below is given one.
    game.createObject("resolution")->addComponent<screenResolution>();
    cameraObject->setEulerAngles({0, 0, 30});
    game.createObject("lock")->addComponent<LockCamera>()->cameraInstance = camera;
    game.step(1.0f / 60.0f);
    EXPECT_NEAR(camera->aspect(), 5.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(cameraObject->eulerAngles().z, 0, 1e-4f);
}

// The ahead object ends at the hero's 15 plus twice the offset of 3, keeps its y of 4 and takes
// the camera's z. The button adds 1, -2 and 1 to the camera's local 2, 3, -10; world x would give
// 103 instead of 3. The follower takes only the hero's x.
TEST_F(CameraParts, ObjectsKeptBesideTheCameraOrTheHero) {
    SceneObject* hero = game.createObject("Player");
    hero->setTag("Player");
    hero->addComponent<CharacterMove>()->setEnabled(false);
    hero->setPosition({10, 1, 0});

    SceneObject* ahead = game.createObject("ahead");
    ahead->setPosition({0, 4, 3});
    ahead->addComponent<CameraBehaviour>()->horizontalOffset = 3;

    // The camera's local position is used: under a moved parent it differs from the world one.
    SceneObject* rig = game.createObject("rig");
    rig->setPosition({100, 0, 0});
    cameraObject->setParent(rig, false);
    cameraObject->setLocalPosition({2, 3, -10});
    SceneObject* button = game.createObject("button");
    auto* b = button->addComponent<ButtonCamera>();
    b->camera = camera;
    b->offesetxButton = 1;
    b->offsetYButton = -2;

    SceneObject* follower = game.createObject("follower");
    follower->setPosition({0, 7, 2});
    follower->addComponent<PlayerFollow>();

    game.runFrames(2);
    // Moving the hero after two frames shows that his place is read again later, not just once at
    // the start.
    hero->setPosition({15, 1, 0});
    game.runFrames(1);
    EXPECT_EQ(ahead->position(), (Vector3{21, 4, -10}));
    EXPECT_EQ(button->position(), (Vector3{3, 1, -9}));
    EXPECT_EQ(follower->position(), (Vector3{15, 7, 2}));
}

// 900 / 9 = 100, used on all three axes; the height of 600 plays no part.
TEST_F(CameraParts, TheCubeTakesANinthOfTheCameraWidth) {
    engine::Screen::setResolution(900, 600, false);
    SceneObject* cube = game.createObject("cube");
    game.createObject("scaler")->addComponent<z_scaleCamera>()->cube = cube;
    game.runFrames(3);
    EXPECT_EQ(cube->localScale(), (Vector3{100, 100, 100}));

    // Without a cube nothing happens and nothing is reported.
    game.createObject("scaler2")->addComponent<z_scaleCamera>();
    game.runFrames(3);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

}  // namespace
