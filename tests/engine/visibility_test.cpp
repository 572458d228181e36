#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/mesh.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "engine/visibility.h"

using namespace engine;

namespace {

std::vector<std::string> g_seen;

struct Watcher : Component {
    std::string label = "w";
    void onBecameVisible() override { g_seen.push_back(label + " visible @" + std::to_string(Time::frameCount())); }
    void onBecameInvisible() override {
        g_seen.push_back(label + " invisible @" + std::to_string(Time::frameCount()));
    }
};

std::shared_ptr<Sprite> unitSprite() {
    auto tex = std::make_shared<Texture>();
    tex->width = tex->height = 100;
    return Sprite::create(tex, {0, 0, 100, 100});  // 1 x 1 world units, pivot in the centre
}

class VisibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_seen.clear();
        Log::clear();
        Log::setEcho(false);
        // A 16 x 10 view around the origin: x from -8 to 8, y from -5 to 5.
        Screen::setResolution(160, 100, false);
        camera = game.createObject("Main Camera")->addComponent<Camera>();
        camera->object().setTag("MainCamera");
        camera->object().setPosition({0, 0, -10});
        camera->orthographic = true;
        camera->orthographicSize = 5;
    }
    SpriteRenderer* spriteAt(Vector3 p, const std::string& label = "w") {
        SceneObject* o = game.createObject(label);
        o->setPosition(p);
        auto* r = o->addComponent<SpriteRenderer>();
        r->sprite = unitSprite();
        o->addComponent<Watcher>()->label = label;
        return r;
    }
    Game game;
    Camera* camera = nullptr;
};

TEST_F(VisibilityTest, EventsFireWhenAnObjectCrossesTheViewEdge) {
    // Starts with its left edge at 9, one unit right of the view.
    SpriteRenderer* r = spriteAt({9.5f, 0, 0});
    game.step(1 / 60.f);
    EXPECT_TRUE(g_seen.empty());  // starts invisible: no call
    EXPECT_FALSE(r->isVisible());
    // Moves left by 0.5 a frame: the edge reaches x = 8 on frame 3.
    for (int i = 0; i < 5; ++i) {
        r->object().translate({-0.5f, 0, 0});
        game.step(1 / 60.f);
    }
    EXPECT_EQ(g_seen, (std::vector<std::string>{"w visible @3"}));
    EXPECT_TRUE(r->isVisible());
    g_seen.clear();
    r->object().setPosition({0, -5.6f, 0});  // top edge at -5.1: out of view below
    game.step(1 / 60.f);
    r->object().setPosition({0, -5.4f, 0});
    game.step(1 / 60.f);
    r->object().setPosition({0, -5.6f, 0});
    game.step(1 / 60.f);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"w invisible @7", "w visible @8", "w invisible @9"}));
}

TEST_F(VisibilityTest, DisabledRenderersAreTestedToo) {
    SpriteRenderer* r = spriteAt({0, 0, 0});
    r->setEnabled(false);
    game.step(1 / 60.f);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"w visible @1"}));
    EXPECT_TRUE(r->isVisible());
}

TEST_F(VisibilityTest, DeactivationIsSilentAndReactivationReportsAtTheNextTest) {
    SpriteRenderer* r = spriteAt({0, 0, 0});
    game.step(1 / 60.f);
    g_seen.clear();
    r->object().setActive(false);
    EXPECT_FALSE(r->isVisible());
    game.runFrames(2);
    EXPECT_TRUE(g_seen.empty());
    r->object().setActive(true);
    EXPECT_TRUE(g_seen.empty());
    game.step(1 / 60.f);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"w visible @4"}));
}

TEST_F(VisibilityTest, AComponentAddedToAVisibleRendererHearsOnlyTheNextChange) {
    SpriteRenderer* r = spriteAt({0, 0, 0}, "first");
    game.step(1 / 60.f);
    r->object().addComponent<Watcher>()->label = "late";
    game.runFrames(2);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"first visible @1"}));
    r->object().setPosition({30, 0, 0});
    game.step(1 / 60.f);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"first visible @1", "first invisible @4", "late invisible @4"}));
}

TEST_F(VisibilityTest, AnyEnabledCameraCounts) {
    SpriteRenderer* r = spriteAt({100, 0, 0});
    Camera* second = game.createObject("second")->addComponent<Camera>();
    second->orthographic = true;
    second->object().setPosition({100, 0, -10});
    game.step(1 / 60.f);
    EXPECT_TRUE(r->isVisible());
    second->setEnabled(false);
    game.step(1 / 60.f);
    EXPECT_FALSE(r->isVisible());
    second->setEnabled(true);
    camera->object().setActive(false);
    game.step(1 / 60.f);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"w visible @1", "w invisible @2", "w visible @3"}));
}

TEST_F(VisibilityTest, BehindOrBeyondTheClipPlanesIsOutOfView) {
    SpriteRenderer* behind = spriteAt({0, 0, -20}, "behind");
    SpriteRenderer* far = spriteAt({0, 0, 2000}, "far");
    SpriteRenderer* near = spriteAt({0, 0, -9.8f}, "inside near plane");
    game.step(1 / 60.f);
    EXPECT_FALSE(behind->isVisible());
    EXPECT_FALSE(far->isVisible());
    EXPECT_FALSE(near->isVisible());
    camera->orthographic = false;  // a perspective camera sees the wider far area
    far->object().setPosition({300, 0, 900});
    game.step(1 / 60.f);
    EXPECT_TRUE(far->isVisible());
}

TEST_F(VisibilityTest, NothingDrawnIsNeverVisible) {
    SceneObject* o = game.createObject("empty");
    auto* noSprite = o->addComponent<SpriteRenderer>();
    auto* line = game.createObject("line")->addComponent<LineRenderer>();
    auto* mesh = game.createObject("mesh")->addComponent<MeshRenderer>();
    game.step(1 / 60.f);
    EXPECT_FALSE(noSprite->isVisible());
    EXPECT_FALSE(line->isVisible());
    EXPECT_FALSE(mesh->isVisible());
}

TEST_F(VisibilityTest, LineAndMeshBoundsFollowTheirSpaces) {
    SceneObject* lineObject = game.createObject("line");
    lineObject->setPosition({50, 0, 0});
    auto* line = lineObject->addComponent<LineRenderer>();
    line->setPositionCount(2);
    line->setPosition(0, {-1, 0, 0});
    line->setPosition(1, {1, 0, 0});
    line->setWidth(0.1f, 0.1f);
    game.step(1 / 60.f);
    EXPECT_TRUE(line->isVisible());  // world points near the origin
    line->useWorldSpace = false;     // now around x = 50
    game.step(1 / 60.f);
    EXPECT_FALSE(line->isVisible());
    EXPECT_NEAR(line->bounds().center.x, 50, 1e-4f);
    EXPECT_THROW(line->setPosition(2, {}), std::out_of_range);

    SceneObject* meshObject = game.createObject("mesh");
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh->setTriangles({0, 1, 3, 3, 2, 0});
    meshObject->addComponent<MeshFilter>()->mesh = mesh;
    auto* mr = meshObject->addComponent<MeshRenderer>();
    meshObject->setLocalScale({2, 3, 1});
    meshObject->setEulerAngles({0, 0, 90});
    Bounds b = mr->bounds();
    EXPECT_NEAR(b.min().x, -3, 1e-4f);
    EXPECT_NEAR(b.max().x, 0, 1e-4f);
    EXPECT_NEAR(b.max().y, 2, 1e-4f);
    EXPECT_THROW(mesh->setTriangles({0, 1, 7}), std::invalid_argument);
}

TEST_F(VisibilityTest, ACallBackThatThrowsIsLoggedAndTheOthersStillRun) {
    struct Thrower : Component {
        void onBecameVisible() override { throw std::runtime_error("seen"); }
    };
    SpriteRenderer* r = spriteAt({0, 0, 0}, "a");
    r->object().addComponent<Thrower>();
    r->object().addComponent<Watcher>()->label = "b";
    game.step(1 / 60.f);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"a visible @1", "b visible @1"}));
    EXPECT_TRUE(Log::contains("seen"));
}

TEST_F(VisibilityTest, DestroyedRenderersLeaveTheList) {
    SpriteRenderer* r = spriteAt({0, 0, 0});
    auto& vis = game.module<Visibility>();
    EXPECT_EQ(vis.renderers().size(), 1u);
    game.destroy(&r->object());
    game.step(1 / 60.f);
    game.step(1 / 60.f);
    EXPECT_TRUE(vis.renderers().empty());
}

}  // namespace
