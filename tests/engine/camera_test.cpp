/*
 * Checks how a camera maps points between world, screen and viewport space, how pixel sizes and
 * aspect follow the screen, which cameras are listed, and what frame time the screen settings
 * give. Every test runs on a fixture that owns a fresh game and builds cameras through one helper.
 * Screen and log are reached through static calls, so a setting made in a test stays in force for
 * the lines after it, and the order of those calls is part of what is tested. Expected values are
 * worked out by hand from a 1280 by 720 screen unless a test sets another size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/texture.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each axis alone, whether the values are pixels,
// viewport fractions or world units.
void expectNearCamera(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Log::setEcho(false);
    }
    // The default place is 10 units behind the origin looking along +z, so a point at z = 0 has
    // depth 10. The object belongs to the game, so the pointer is good only while that object
    // lives.
    Camera* makeCamera(const std::string& name, Vector3 at = {0, 0, -10}) {
        SceneObject* o = game.createObject(name);
        o->setPosition(at);
        return o->addComponent<Camera>();
    }
    Game game;
};

// One camera set-up and one world point to send through the conversions and back. The label names
// both the trace and the camera's object.
struct RoundTripCase {
    const char* label;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
    Rect viewport;
    Vector3 world;
};

TEST_F(CameraTest, ConversionsRoundTrip) {
    const RoundTripCase cases[] = {
        {"ortho, level camera", true, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}, {3.5f, -2, 0}},
        {"ortho, off-centre", true, {12, 4, -11}, {0, 0, 0}, {0, 0, 1, 1}, {-20, 30, 5}},
        {"ortho, turned about z", true, {1, 2, -10}, {0, 0, 30}, {0, 0, 1, 1}, {4, -1, 0}},
        {"ortho, letterboxed viewport", true, {0, 0, -10}, {0, 0, 0}, {0, 0.125f, 1, 0.75f}, {2, 2, 0}},
        {"perspective", false, {0, 1, -10}, {0, 0, 0}, {0, 0, 1, 1}, {3, 2, 4}},
        {"perspective, turned", false, {5, 0, -8}, {10, -20, 0}, {0.1f, 0, 0.8f, 1}, {1, 1, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Camera* cam = makeCamera(c.label, c.position);
        cam->object().setEulerAngles(c.euler);
        cam->orthographic = c.orthographic;
        cam->orthographicSize = 7;
        cam->rect = c.viewport;
        // The z of a screen point holds the depth in front of the camera. Without it the way back
        // could not tell which point along the view ray was meant.
        Vector3 s = cam->worldToScreenPoint(c.world);
        expectNearCamera(cam->screenToWorldPoint(s), c.world);
        Vector3 v = cam->worldToViewportPoint(c.world);
        expectNearCamera(cam->viewportToWorldPoint(v), c.world);
        // This leg never touches world space, so a mistake in the viewport rectangle shows here
        // even if the world conversions cancel it out.
        expectNearCamera(cam->screenToViewportPoint(cam->viewportToScreenPoint(v)), v);
    }
}

TEST_F(CameraTest, OrthographicScreenPointsAndDepth) {
    Camera* cam = makeCamera("Main Camera");
    cam->orthographic = true;
    cam->orthographicSize = 5;
    // The size is half the view's height, so half the width is 5 * 16 / 9, about 8.89 units.
    float halfWidth = 5 * 1280.0f / 720.0f;
    expectNearCamera(cam->worldToScreenPoint({0, 0, 0}), {640, 360, 10});
    // This is the top right corner of the view; the camera stands at z = -10, so a point at z = 2
    // has depth 12.
    expectNearCamera(cam->worldToScreenPoint({halfWidth, 5, 2}), {1280, 720, 12});
    expectNearCamera(cam->worldToViewportPoint({-halfWidth, -5, 0}), {0, 0, 10});
    // A viewport point at a depth gives the world point that far in front of the camera.
    expectNearCamera(cam->viewportToWorldPoint({0.5f, 0.5f, 10}), {0, 0, 0});
}

TEST_F(CameraTest, PerspectiveCentreAndEdge) {
    Camera* cam = makeCamera("p", {0, 0, 0});
    cam->fieldOfView = 90;
    cam->setAspect(1);
    // At distance 4 a 90-degree view spans 4 units up and down.
    expectNearCamera(cam->worldToViewportPoint({0, 0, 4}), {0.5f, 0.5f, 4});
    expectNearCamera(cam->worldToViewportPoint({4, 4, 4}), {1, 1, 4});
    // Half the view's height at depth 4 is 4, so y = -2 lies halfway from the centre to the lower
    // edge: 0.5 - 0.5 * 2 / 4 = 0.25.
    expectNearCamera(cam->worldToViewportPoint({0, -2, 4}), {0.5f, 0.25f, 4});
}

TEST_F(CameraTest, PixelSizesFollowResolutionViewportAndTarget) {
    Camera* cam = makeCamera("c");
    EXPECT_EQ(cam->pixelWidth(), 1280);
    EXPECT_EQ(cam->pixelHeight(), 720);
    Screen::setResolution(200, 120, false);
    EXPECT_EQ(Screen::width(), 200);
    EXPECT_EQ(cam->pixelWidth(), 200);
    EXPECT_FLOAT_EQ(cam->aspect(), 200.0f / 120.0f);
    cam->rect = {0.1f, 0, 0.8f, 1};
    // The viewport takes 0.8 of the 200 pixels, and its left edge lies at 0.1 * 200 = 20.
    EXPECT_EQ(cam->pixelWidth(), 160);
    EXPECT_FLOAT_EQ(cam->pixelRect().x, 20);
    // A set aspect replaces the one from the pixels, which would now be 160 / 120, until it is
    // reset.
    cam->setAspect(5.0f / 3.0f);
    EXPECT_FLOAT_EQ(cam->aspect(), 5.0f / 3.0f);
    cam->resetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 160.0f / 120.0f);
    cam->rect = {0, 0, 1, 1};
    // With a target texture the sizes come from the texture, no longer from the 200 by 120 screen.
    cam->targetTexture = std::make_shared<RenderTexture>(64, 32);
    EXPECT_EQ(cam->pixelWidth(), 64);
    EXPECT_EQ(cam->pixelHeight(), 32);
}

TEST_F(CameraTest, ResolutionBelowOnePixelIsRefused) {
    Screen::setResolution(300, 200, true);
    Screen::setResolution(0, 100, false);
    // The refused call is dropped whole: neither its width nor its window mode replaces the
    // earlier ones.
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_TRUE(Log::contains("refused"));
}

TEST_F(CameraTest, MainCameraAndEnabledListInCreationOrder) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = makeCamera("a");
    Camera* b = makeCamera("b");
    Camera* c = makeCamera("c");
    b->object().setTag("MainCamera");
    c->object().setTag("MainCamera");
    // Camera a is older but has no tag, so the first tagged one in creation order wins.
    EXPECT_EQ(Camera::main(), b);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a, b, c}));
    b->setEnabled(false);
    EXPECT_EQ(Camera::main(), c);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    a->object().setActive(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{c}));
    // Turned on again in the order b, a, they still come back as a, b, c: the list follows
    // creation, not enabling.
    b->setEnabled(true);
    a->object().setActive(true);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a, b, c}));
    SceneObject* copy = game.instantiate(a->object());
    EXPECT_EQ(Camera::allCameras().back(), copy->getComponent<Camera>());
    game.destroyImmediate(&b->object());
    EXPECT_EQ(Camera::main(), c);
}

TEST_F(CameraTest, CopyFromTakesSettingsNotPlacement) {
    Camera* level = makeCamera("level", {3, 4, -10});
    level->orthographic = true;
    level->orthographicSize = 9;
    level->nearClipPlane = 0.5f;
    level->rect = {0, 0.1f, 1, 0.8f};
    level->setAspect(1.5f);
    Camera* effect = makeCamera("effect", {0, 0, -4});
    effect->copyFrom(*level);
    EXPECT_TRUE(effect->orthographic);
    EXPECT_FLOAT_EQ(effect->orthographicSize, 9);
    EXPECT_FLOAT_EQ(effect->nearClipPlane, 0.5f);
    EXPECT_EQ(effect->rect, level->rect);
    // The set aspect is copied too; the copied viewport alone would give 1280 / 576, about 2.22.
    EXPECT_FLOAT_EQ(effect->aspect(), 1.5f);
    expectNearCamera(effect->object().position(), {0, 0, -4});
}

// A target of -1 stands for no target, and a display rate of 0 for no display. The wanted time is
// in seconds.
struct FrameTimeCase {
    int targetFrameRate;
    int vSync;
    int displayRate;
    float want;
};

TEST_F(CameraTest, FrameTimeFromFrameRateVSyncAndDisplay) {
    const FrameTimeCase cases[] = {
        {-1, 0, 0, Game::kFixedDeltaTime},  // headless: the fixed frame time
        {-1, 0, 60, 1 / 60.0f},             // in a window: the display's rate
        {30, 0, 60, 1 / 30.0f},
        {30, 0, 0, 1 / 30.0f},
        {30, 1, 60, 1 / 60.0f},  // vertical sync wins over the target
        {-1, 2, 60, 1 / 30.0f},
        {-1, 1, 0, Game::kFixedDeltaTime},  // no display to sync with
    };
    for (const auto& c : cases) {
        // All three are set for each case, since a value left from the case before would change
        // the result. With vsync 2 at 60 Hz a frame spans two refreshes, 2 / 60 = 1 / 30 s.
        Screen::setTargetFrameRate(c.targetFrameRate);
        Screen::setVSyncCount(c.vSync);
        Screen::setDisplay(1920, 1080, c.displayRate);
        EXPECT_FLOAT_EQ(Screen::frameTime(), c.want) << c.targetFrameRate << " fps, vsync " << c.vSync << ", display "
                                                      << c.displayRate;
    }
}

TEST_F(CameraTest, DisplayIsTheScreenUntilAResolutionIsSet) {
    EXPECT_EQ(Screen::width(), Screen::kHeadlessWidth);
    EXPECT_EQ(Screen::height(), Screen::kHeadlessHeight);
    Screen::setDisplay(1920, 1080, 60);
    EXPECT_EQ(Screen::width(), 1920);
    Screen::setResolution(200, 112, false);
    // Once a resolution is set, a new display size changes only the display, not the logical
    // screen.
    Screen::setDisplay(2400, 1080, 60);
    EXPECT_EQ(Screen::width(), 200);
    EXPECT_EQ(Screen::displayWidth(), 2400);
    // A touch on the display lands on the logical screen the window scales up.
    EXPECT_EQ(Screen::displayToScreen({1200, 540}), (Vector2{100, 56}));
}

}  // namespace
