/*
 * Pins down the geometry in zStaticUtils: touch areas built from percentages, and whether sprites
 * and meshes are on the screen. Two different sizes feed it. createTouchElement scales by the
 * static CharacterMove::resolution, while isInTouchArea and the camera helpers work with
 * engine::Screen. Each fixture therefore sets the size it depends on before a test builds areas or
 * sprites.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/mesh.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/texture.h"
#include "player/CharacterMove.h"
#include "utils/TouchElement.h"
#include "utils/zStaticUtils.h"

using engine::SceneObject;
using engine::Vector2;

namespace {

engine::Touch touchAt(float x, float y) {
    engine::Touch t;
    t.position = {x, y};
    return t;
}

class TouchAreas : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::clear();
        engine::Log::setEcho(false);
        CharacterMove::resolution = {1280, 720};
    }
    // The resolution is static and outlives the fixture, so it is put back to zero to keep one
    // test's size from reaching the next.
    void TearDown() override { CharacterMove::resolution = {0, 0}; }

    engine::Game game;
};

}  // namespace

TEST_F(TouchAreas, BuiltFromPercentagesOfTheRenderResolution) {
    // The arguments are left, right, down and up in percent, the first two of the width and the
    // others of the height: 20 % of 1280 is 256 and 30 % of 720 is 216.
    auto area = zStaticUtils::createTouchElement(0, 20, 0, 30);
    ASSERT_NE(area, nullptr);
    EXPECT_FLOAT_EQ(area->getLeft(), 0);
    EXPECT_FLOAT_EQ(area->getRight(), 256);
    EXPECT_FLOAT_EQ(area->getDown(), 0);
    EXPECT_FLOAT_EQ(area->getUp(), 216);

    auto middle = zStaticUtils::createTouchElement(37.5f, 62.5f, 12.5f, 87.5f);
    EXPECT_FLOAT_EQ(middle->getLeft(), 480);
    EXPECT_FLOAT_EQ(middle->getRight(), 800);
    EXPECT_FLOAT_EQ(middle->getDown(), 90);
    EXPECT_FLOAT_EQ(middle->getUp(), 630);
}

// The edges are worked out once, when the area is created, and kept in pixels. After a resolution
// change an area has to be built again to fit: 20 % of 800 gives 160, while the old one keeps 256.
TEST_F(TouchAreas, ALaterResolutionChangeDoesNotMoveABuiltArea) {
    auto area = zStaticUtils::createTouchElement(0, 20, 0, 30);
    CharacterMove::resolution = {800, 450};
    EXPECT_FLOAT_EQ(area->getRight(), 256);
    EXPECT_FLOAT_EQ(zStaticUtils::createTouchElement(0, 20, 0, 30)->getRight(), 160);
}

TEST_F(TouchAreas, TouchesAreInsideOnlyStrictlyBetweenTheEdges) {
    auto area = zStaticUtils::createTouchElement(0, 20, 0, 30);  // 0..256 x 0..216
    struct Case {
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {256, 100, false},  {255.9f, 100, true}, {0, 0, false},     {0, 100, false},  {128, 0, false},
        {128, 216, false},  {128, 215.9f, true}, {0.1f, 0.1f, true}, {300, 100, false}, {128, 300, false},
        {-1, 100, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zStaticUtils::isInTouchArea2(touchAt(c.x, c.y), area.get()), c.inside) << c.x << ", " << c.y;
}

// A new element has all four edges at 0, and as the edges themselves are excluded, not even a
// touch at (0, 0) lies inside. A null area throws instead of counting as a miss.
TEST_F(TouchAreas, ANewAreaIsEmptyAndAMissingOneIsAnError) {
    TouchElement fresh;
    EXPECT_EQ(fresh.getLeft(), 0);
    EXPECT_EQ(fresh.getRight(), 0);
    EXPECT_EQ(fresh.getUp(), 0);
    EXPECT_EQ(fresh.getDown(), 0);
    EXPECT_FALSE(zStaticUtils::isInTouchArea2(touchAt(0, 0), &fresh));
    EXPECT_THROW(zStaticUtils::isInTouchArea2(touchAt(1, 1), nullptr), engine::MissingReferenceError);
}

TEST_F(TouchAreas, PercentTestUsesTheScreenNotTheRenderResolution) {
    engine::Screen::setResolution(1000, 500, false);
    // A square of 2000 makes the two sizes give different answers: 10 % of it is 200, so the touch
    // at (300, 100) would fall below the area if this resolution were used.
    CharacterMove::resolution = {2000, 2000};
    struct Case {
        float x, y;
        bool inside;
    };
    // 10..50 % of 1000 x 500: 100 < x < 500 and 50 < y < 250.
    for (Case c : {Case{300, 100, true}, Case{100, 100, false}, Case{499.9f, 249.9f, true}, Case{300, 250, false},
                   Case{600, 100, false}})
        EXPECT_EQ(zStaticUtils::isInTouchArea(touchAt(c.x, c.y), 10, 50, 10, 50), c.inside) << c.x << ", " << c.y;
}

// ---------------------------------------------------------------- screen helpers

namespace {

class ScreenHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::clear();
        engine::Log::setEcho(false);
        // 100 pixels a unit: the view is x -8..8, y -5..5 on a 1600 x 1000 screen.
        engine::Screen::setResolution(1600, 1000, false);
        // The camera helpers are also called with a null camera, and then work with this main
        // camera, so the object needs its tag.
        camera = game.createObject("Main Camera")->addComponent<engine::Camera>();
        camera->object().setTag("MainCamera");
        camera->object().setPosition({0, 0, -10});
        camera->orthographic = true;
        camera->orthographicSize = 5;
    }
    // A 2 x 1 unit sprite, pivot in its centre.
    SceneObject* spriteAt(engine::Vector3 p) {
        auto tex = std::make_shared<engine::Texture>();
        tex->width = 200;
        tex->height = 100;
        SceneObject* o = game.createObject("sprite");
        o->setPosition(p);
        o->addComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::create(tex, {0, 0, 200, 100});
        return o;
    }

    engine::Game game;
    engine::Camera* camera = nullptr;
};

}  // namespace

TEST_F(ScreenHelpers, SpriteScreenSizeIsTheBoundsInPixels) {
    SceneObject* o = spriteAt({3, 1, 0});
    // With and without a camera argument the answer must be the same: 2 x 1 units at 100 pixels a
    // unit give 200 x 100. An object without a sprite renderer measures zero.
    for (engine::Camera* cam : {camera, static_cast<engine::Camera*>(nullptr)}) {
        const Vector2 s = zStaticUtils::SpriteScreenSize(o, cam);
        EXPECT_NEAR(s.x, 200, 1e-2f);
        EXPECT_NEAR(s.y, 100, 1e-2f);
    }
    EXPECT_EQ(zStaticUtils::SpriteScreenSize(game.createObject("plain"), camera), (Vector2{0, 0}));
}

// The distance is taken from the sprite's centre, and the limit is the screen edge plus the
// sprite's full size: 8 + 2 = 10 units across and 5 + 1 = 6 up or down. At x = 9.9 its left edge
// is at 8.9, already past the view, yet it still counts as on screen.
TEST_F(ScreenHelpers, OffTheScreenOnlyByAtLeastItsWholeSize) {
    struct Case {
        float x, y;
        bool out;
    };
    // The sprite measures 200 x 100 pixels; the screen ends 800 pixels right of its centre (x = 8).
    const Case cases[] = {
        {0, 0, false},  {8.5f, 0, false}, {9.9f, 0, false}, {10.1f, 0, true}, {-10.1f, 0, true},
        {-9.9f, 0, false}, {0, 5.9f, false}, {0, 6.1f, true}, {0, -6.1f, true}, {0, -5.9f, false},
    };
    for (const Case& c : cases) {
        SceneObject* o = spriteAt({c.x, c.y, 0});
        EXPECT_EQ(zStaticUtils::IsOutOfScreen(o, camera), c.out) << c.x << ", " << c.y;
        EXPECT_EQ(zStaticUtils::IsOutOfScreen(o, nullptr), c.out) << c.x << ", " << c.y;
    }
}

TEST_F(ScreenHelpers, WithoutARendererNothingIsOffTheScreen) {
    SceneObject* o = game.createObject("marker");
    for (engine::Vector3 p : {engine::Vector3{0, 0, 0}, engine::Vector3{500, 0, 0}, engine::Vector3{0, -900, 0}}) {
        o->setPosition(p);
        EXPECT_FALSE(zStaticUtils::IsOutOfScreen(o, camera));
    }
}

TEST_F(ScreenHelpers, AMissingObjectIsAnError) {
    EXPECT_THROW(zStaticUtils::SpriteScreenSize(nullptr, camera), engine::MissingReferenceError);
    EXPECT_THROW(zStaticUtils::IsOutOfScreen(nullptr, camera), engine::MissingReferenceError);
}

// isVisibleSpriteRender accepts sprite renderers only, while isVisibleByMesh answers for sprites
// and meshes alike. Both return false for null, unlike SpriteScreenSize and IsOutOfScreen, which
// throw. One frame is stepped first so that visibility is read after the objects have been through
// a frame.
TEST_F(ScreenHelpers, VisibilityOfSpritesAndMeshes) {
    SceneObject* inView = spriteAt({0, 0, 0});
    SceneObject* away = spriteAt({50, 0, 0});
    SceneObject* mesh = game.createObject("mesh");
    auto cube = std::make_shared<engine::Mesh>();
    cube->setVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0}});
    cube->setTriangles({0, 1, 2});
    mesh->addComponent<engine::MeshFilter>()->mesh = cube;
    mesh->addComponent<engine::MeshRenderer>();
    game.step(1 / 60.f);

    EXPECT_TRUE(zStaticUtils::isVisibleSpriteRender(inView));
    EXPECT_TRUE(zStaticUtils::isVisibleByMesh(inView));
    EXPECT_FALSE(zStaticUtils::isVisibleSpriteRender(away));
    EXPECT_FALSE(zStaticUtils::isVisibleByMesh(away));
    EXPECT_FALSE(zStaticUtils::isVisibleSpriteRender(mesh));  // a mesh is not a sprite
    EXPECT_TRUE(zStaticUtils::isVisibleByMesh(mesh));
    EXPECT_FALSE(zStaticUtils::isVisibleSpriteRender(nullptr));
    EXPECT_FALSE(zStaticUtils::isVisibleByMesh(nullptr));
    EXPECT_FALSE(zStaticUtils::isVisibleByMesh(game.createObject("plain")));
}

TEST(TabletTest, NoDeviceIsATablet) {
    engine::Game game;
    zStaticUtils utils;
    EXPECT_FALSE(utils.isTablet());
}
