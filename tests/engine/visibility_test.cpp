#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/field_json.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/mesh.h"
#include "engine/particle_system.h"
#include "engine/random.h"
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

// A 16 x 10 view around the origin: x from -8 to 8, y from -5 to 5.
Camera* mainCamera(Game& game) {
    Screen::setResolution(160, 100, false);
    auto* camera = game.createObject("Main Camera")->addComponent<Camera>();
    camera->object().setTag("MainCamera");
    camera->object().setPosition({0, 0, -10});
    camera->orthographic = true;
    camera->orthographicSize = 5;
    return camera;
}

SpriteRenderer* spriteAt(Game& game, Vector3 p, const std::string& label = "w", SceneObject* parent = nullptr) {
    SceneObject* o = game.createObject(label, parent);
    o->setLocalPosition(p);
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = unitSprite();
    o->addComponent<Watcher>()->label = label;
    return r;
}

class VisibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_seen.clear();
        Log::clear();
        Log::setEcho(false);
        camera = mainCamera(game);
    }
    SpriteRenderer* spriteAt(Vector3 p, const std::string& label = "w") { return ::spriteAt(game, p, label); }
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

TEST_F(VisibilityTest, SwitchedOffAndOnBetweenTwoTestsItStaysVisibleAndHearsNothing) {
    SpriteRenderer* r = spriteAt({0, 0, 0});
    game.step(1 / 60.f);
    r->object().setActive(false);
    r->object().setActive(true);
    game.runFrames(2);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"w visible @1"}));
    EXPECT_TRUE(r->isVisible());
}

// Switches objects on when its renderer comes into view.
struct SwitchOnWhenSeen : Component {
    std::vector<SceneObject*> targets;
    void onBecameVisible() override {
        for (SceneObject* t : targets) t->setActive(true);
    }
};

TEST_F(VisibilityTest, ObjectsSwitchedOnByACallBackAreTestedInTheSamePassWhenTheyComeLater) {
    // In list order: "early", then the switch, then "late"; both switched off
    // since the first test, both in view.
    SpriteRenderer* early = spriteAt({1, 0, 0}, "early");
    SpriteRenderer* lever = spriteAt({20, 0, 0}, "lever");
    SpriteRenderer* late = spriteAt({-1, 0, 0}, "late");
    lever->object().addComponent<SwitchOnWhenSeen>()->targets = {&early->object(), &late->object()};
    early->object().setActive(false);
    late->object().setActive(false);
    game.step(1 / 60.f);
    EXPECT_TRUE(g_seen.empty());
    lever->object().setPosition({0, 0, 0});
    game.runFrames(2);
    // The pass goes on past the switch: "late" is seen in it, "early" at the next.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"lever visible @2", "late visible @2", "early visible @3"}));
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

// ---- the test is skipped for what did not change; these must still be seen

TEST_F(VisibilityTest, MovesOfAParentAreSeenByTheRenderersAndCamerasUnderIt) {
    SceneObject* platform = game.createObject("platform");
    SceneObject* arm = game.createObject("arm", platform);
    platform->setPosition({20, 0, 0});
    SpriteRenderer* r = ::spriteAt(game, {0, 0, 0}, "rider", arm);
    game.step(1 / 60.f);
    EXPECT_FALSE(r->isVisible());
    platform->setPosition({0, 0, 0});  // the rider's own placement does not change
    game.step(1 / 60.f);
    platform->setLocalScale({1, 1, 1});
    game.step(1 / 60.f);
    platform->setEulerAngles({0, 0, 90});
    arm->setLocalPosition({0, 30, 0});  // turned: the arm now reaches along -x
    game.step(1 / 60.f);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"rider visible @2", "rider invisible @4"}));

    g_seen.clear();
    SceneObject* rig = game.createObject("rig");
    camera->object().setParent(rig);
    game.step(1 / 60.f);
    rig->setPosition({-30, 0, 0});  // the camera, under the rig, now looks at x = -30
    game.step(1 / 60.f);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"rider visible @6"}));
}

TEST(VisibilityCameraTest, ACameraThatChangesItsViewWithoutMovingTestsAgain) {
    struct Case {
        const char* name;
        std::function<void(Camera&)> change;
    };
    // The sprite's left edge is at 9.1, beyond the view's edge at 8.
    const Case cases[] = {
        {"a larger size", [](Camera& c) { c.orthographicSize = 7; }},
        {"a set aspect", [](Camera& c) { c.setAspect(2.5f); }},
        {"a lower viewport", [](Camera& c) { c.rect = {0, 0, 1, 0.5f}; }},
        {"a wider screen", [](Camera&) { Screen::setResolution(320, 100, false); }},
        {"perspective", [](Camera& c) { c.orthographic = false; }},  // 60 degrees: 9.24 wide at the sprite
        {"a wider field of view", [](Camera& c) {
             c.orthographic = false;
             c.fieldOfView = 90;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_seen.clear();
        Game game;
        Camera* camera = mainCamera(game);
        SpriteRenderer* r = spriteAt(game, {9.6f, 0, 0});
        game.step(1 / 60.f);
        EXPECT_FALSE(r->isVisible());
        c.change(*camera);
        game.step(1 / 60.f);
        EXPECT_EQ(g_seen, (std::vector<std::string>{"w visible @2"}));
    }
}

TEST_F(VisibilityTest, BoundsThatChangeWithoutAMoveAreTestedAgain) {
    auto tex = std::make_shared<Texture>();
    tex->width = tex->height = 500;
    struct Case {
        const char* name;
        Vector3 at;
        std::function<void(SpriteRenderer&)> prepare, change;
    };
    const Case cases[] = {
        {"a wider sprite", {10, 0, 0}, nullptr,
         [&](SpriteRenderer& r) { r.sprite = Sprite::create(tex, {0, 0, 500, 100}); }},
        {"the sprite's own rectangle grew", {10, 0, 0}, nullptr,
         [](SpriteRenderer& r) { r.sprite->rect = {0, 0, 500, 100}; }},
        // From 8.8..9.8 to 7.8..8.8: flipping mirrors about the pivot.
        {"flipped about a pivot at its edge", {8.8f, 0, 0},
         [&](SpriteRenderer& r) { r.sprite = Sprite::create(tex, {0, 0, 100, 100}, {0, 0.5f}); },
         [](SpriteRenderer& r) { r.flipX = true; }},
        {"a sprite where there was none", {0, 0, 0}, [](SpriteRenderer& r) { r.sprite = nullptr; },
         [](SpriteRenderer& r) { r.sprite = unitSprite(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_seen.clear();
        SpriteRenderer* r = spriteAt(c.at);
        if (c.prepare) c.prepare(*r);
        game.step(1 / 60.f);
        EXPECT_FALSE(r->isVisible());
        c.change(*r);
        game.step(1 / 60.f);
        EXPECT_TRUE(r->isVisible());
        EXPECT_EQ(g_seen.size(), 1u);
        game.destroyImmediate(&r->object());
    }

    SceneObject* o = game.createObject("line");
    auto* line = o->addComponent<LineRenderer>();
    line->setPositions({{20, 0, 0}, {30, 0, 0}});
    game.step(1 / 60.f);
    EXPECT_FALSE(line->isVisible());
    line->positions[0] = {0, 0, 0};
    game.step(1 / 60.f);
    EXPECT_TRUE(line->isVisible());
}

TEST_F(VisibilityTest, MeshBoxesFollowTheirVerticesFiltersAndMeshes) {
    auto quad = [](float x0, float x1) {
        return std::vector<Vector3>{{x0, -0.5f, 0}, {x1, -0.5f, 0}, {x0, 0.5f, 0}, {x1, 0.5f, 0}};
    };
    SceneObject* o = game.createObject("water");
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = quad(9, 10);
    o->addComponent<MeshFilter>()->mesh = mesh;
    auto* r = o->addComponent<MeshRenderer>();
    o->addComponent<Watcher>();
    game.step(1 / 60.f);
    EXPECT_FALSE(r->isVisible());
    mesh->vertices = quad(9, 10);  // written again, the same
    game.step(1 / 60.f);
    EXPECT_TRUE(g_seen.empty());
    mesh->vertices[0].x = 7.5f;  // one vertex moved in place, into view
    game.step(1 / 60.f);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"w visible @3"}));
    auto far = std::make_shared<Mesh>();
    far->vertices = quad(20, 21);
    o->getComponent<MeshFilter>()->mesh = far;
    game.step(1 / 60.f);
    game.destroyImmediate(o->getComponent<MeshFilter>());
    game.step(1 / 60.f);
    o->addComponent<MeshFilter>()->mesh = mesh;
    game.step(1 / 60.f);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"w visible @3", "w invisible @4", "w visible @6"}));
}

TEST(MeshBox, FollowsEveryKindOfWriteToTheVertices) {
    struct Case {
        const char* name;
        std::function<void(Mesh&)> write;
        Vector3 min, max;  // of the box afterwards
        bool counted;      // a change of the vertices
    };
    const Case cases[] = {
        {"the same values again", [](Mesh& m) { m.vertices = {{0, 0, 0}, {2, 1, 0}}; }, {0, 0, 0}, {2, 1, 0}, false},
        {"the same values as a list", [](Mesh& m) { m.setVertices({{0, 0, 0}, {2, 1, 0}}); }, {0, 0, 0}, {2, 1, 0}, false},
        {"other values", [](Mesh& m) { m.vertices = {{0, 0, 0}, {3, 1, 0}}; }, {0, 0, 0}, {3, 1, 0}, true},
        {"one element in place", [](Mesh& m) { m.vertices[1].y = -4; }, {0, -4, 0}, {2, 0, 0}, true},
        {"through data()", [](Mesh& m) { m.vertices.data()[0] = {-1, 0, 5}; }, {-1, 0, 0}, {2, 1, 5}, true},
        {"by a loop", [](Mesh& m) {
             for (Vector3& v : m.vertices) v.x *= 2;
         }, {0, 0, 0}, {4, 1, 0}, true},
        {"one more", [](Mesh& m) { m.vertices.push_back({0, 9, 0}); }, {0, 0, 0}, {2, 9, 0}, true},
        {"cleared", [](Mesh& m) { m.clear(); }, {}, {}, true},
        {"another mesh's list", [](Mesh& m) {
             Mesh other;
             other.vertices = {{5, 5, 5}};
             m.vertices = other.vertices;
         }, {5, 5, 5}, {5, 5, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh m;
        m.vertices = {{0, 0, 0}, {2, 1, 0}};
        ASSERT_TRUE(m.bounds());
        const std::uint64_t before = m.vertices.changes();
        c.write(m);
        EXPECT_EQ(m.vertices.changes() != before, c.counted);
        std::optional<Bounds> b = m.bounds();
        if (m.vertices.empty()) {
            EXPECT_FALSE(b);
            continue;
        }
        ASSERT_TRUE(b);
        EXPECT_EQ(b->min(), c.min);
        EXPECT_EQ(b->max(), c.max);
    }
    // A copy works out its own box, and writing it leaves the original's.
    Mesh original;
    original.vertices = {{0, 0, 0}, {1, 1, 1}};
    (void)original.bounds();
    Mesh copy = original;
    copy.vertices[0] = {-3, 0, 0};
    EXPECT_EQ(copy.bounds()->min(), (Vector3{-3, 0, 0}));
    EXPECT_EQ(original.bounds()->min(), (Vector3{0, 0, 0}));
    original = copy;
    EXPECT_EQ(original.bounds()->min(), (Vector3{-3, 0, 0}));
}

// The box of a list picks, part by part, what std::min and std::max taken
// vertex by vertex pick, to the bit: the extremes in every place of the list,
// signed zeros and NaNs (which a pick never takes, unless the first vertex has one).
TEST(MeshBox, PicksAsAVertexByVertexMinimumAndMaximum) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Vector3> pool = {{3, -1, 0.5f},  {-7, 2, 9},      {0.0f, -0.0f, 4},    {-0.0f, 0.0f, -4},
                                       {nan, 1, 1},    {5, nan, -2},    {1e30f, -1e30f, 0},  {2, 2, nan},
                                       {-3, 8, -9},    {0.25f, 0.5f, 1}, {-1e-30f, 6, 3},    {9, -9, 0.0f}};
    auto reference = [](const std::vector<Vector3>& v) {
        Vector3 mn = v[0], mx = v[0];
        for (const Vector3& p : v) {
            mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
            mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
        }
        return Bounds::fromMinMax(mn, mx);
    };
    auto bits = [](const Vector3& v) {
        std::array<std::uint32_t, 3> b;
        std::memcpy(b.data(), &v, sizeof b);
        return b;
    };
    for (std::size_t n = 1; n <= 6; ++n)
        for (std::size_t start = 0; start < pool.size(); ++start) {
            std::vector<Vector3> list;
            for (std::size_t i = 0; i < n; ++i) list.push_back(pool[(start + i * 5) % pool.size()]);
            SCOPED_TRACE("n " + std::to_string(n) + " from " + std::to_string(start));
            Mesh m;
            m.vertices = list;
            ASSERT_TRUE(m.bounds());
            const Bounds want = reference(list);
            EXPECT_EQ(bits(m.bounds()->center), bits(want.center));
            EXPECT_EQ(bits(m.bounds()->extents), bits(want.extents));
        }
}

// However the cameras move, in small steps or jumps, the answers kept between
// tests are those a test at every frame would give.
// A camera going along one axis, to and fro, through sprites at many depths:
// each side of the view, the clip planes included, gives the answers of a full
// test at every frame, from an orthographic and from a perspective camera.
TEST(VisibilityCameraTest, CamerasGoingAlongEachAxisSeeWhatAFullTestSees) {
    struct Case {
        const char* name;
        Vector3 step;
        bool orthographic;
    };
    const Case cases[] = {
        {"orthographic along x", {0.37f, 0, 0}, true},  {"orthographic along y", {0, 0.29f, 0}, true},
        {"orthographic along z", {0, 0, 0.41f}, true},  {"perspective along x", {0.37f, 0, 0}, false},
        {"perspective along y", {0, 0.29f, 0}, false},  {"perspective along z", {0, 0, 0.41f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_seen.clear();
        Log::setEcho(false);
        Game game;
        Camera* camera = mainCamera(game);
        camera->orthographic = c.orthographic;
        camera->fieldOfView = 40;
        camera->nearClipPlane = 2;
        camera->farClipPlane = 9;
        std::vector<SpriteRenderer*> sprites;
        for (int i = 0; i < 60; ++i) {
            const float f = static_cast<float>(i);
            sprites.push_back(spriteAt(game, {std::fmod(f * 2.3f, 24.0f) - 12, std::fmod(f * 1.3f, 14.0f) - 7, std::fmod(f * 0.7f, 16.0f) - 4}));
        }
        int changes = 0;
        for (int frame = 0; frame < 120; ++frame) {
            // Out for forty frames, back for eighty, past the start.
            camera->object().translate(frame < 40 ? c.step : c.step * -1.0f, Space::World);
            game.step(1 / 60.f);
            for (SpriteRenderer* r : sprites)
                ASSERT_EQ(r->isVisible(), Camera::sees(camera->frustum(), r->bounds()))
                    << r->object().position().x << ", " << r->object().position().y << ", " << r->object().position().z
                    << " at frame " << frame;
            changes = static_cast<int>(g_seen.size());
        }
        EXPECT_GT(changes, 10) << "the camera takes sprites in and out of view";
    }
}

TEST(VisibilityCameraTest, MovingCamerasSeeWhatAFullTestAtEveryFrameSees) {
    g_seen.clear();
    Log::setEcho(false);
    Game game;
    Camera* ortho = mainCamera(game);
    Camera* wide = game.createObject("wide")->addComponent<Camera>();
    wide->orthographic = false;
    wide->fieldOfView = 50;
    wide->object().setPosition({40, 0, -10});
    wide->object().setEulerAngles({0, 10, 0});
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < 40; ++i) {
        SpriteRenderer* r = spriteAt(game, {static_cast<float>(i) * 1.7f - 20, static_cast<float>(i % 7) - 3, static_cast<float>(i % 3)});
        r->object().setLocalScale({1 + static_cast<float>(i % 4), 1, 1});
        sprites.push_back(r);
    }
    Random::initState(11);
    int changes = 0;
    for (int frame = 0; frame < 400; ++frame) {
        // Mostly a steady walk, now and then a jump; the wide camera drifts the other way.
        float step = frame % 50 == 49 ? Random::range(-15.0f, 15.0f) : Random::range(-0.05f, 0.3f);
        ortho->object().translate({step, Random::range(-0.05f, 0.05f), 0}, Space::World);
        wide->object().translate({-0.1f, 0, 0}, Space::World);
        if (frame == 200) ortho->orthographicSize = 3;
        game.step(1 / 60.f);
        for (SpriteRenderer* r : sprites) {
            bool expected = Camera::sees(ortho->frustum(), r->bounds()) || Camera::sees(wide->frustum(), r->bounds());
            ASSERT_EQ(r->isVisible(), expected) << r->object().name() << " at frame " << frame;
        }
        changes = static_cast<int>(g_seen.size());
    }
    EXPECT_GT(changes, 40) << "the walk takes sprites in and out of view";
}

// ---- mesh renderers are looked at only when told of a change

std::vector<Vector3> quadAround(float x, float y, float half = 0.5f) {
    return {{x - half, y - half, 0}, {x + half, y - half, 0}, {x - half, y + half, 0}, {x + half, y + half, 0}};
}

MeshRenderer* meshAt(Game& game, const std::shared_ptr<Mesh>& mesh, Vector3 p, const std::string& label,
                     SceneObject* parent = nullptr) {
    SceneObject* o = game.createObject(label, parent);
    o->setLocalPosition(p);
    o->addComponent<MeshFilter>()->mesh = mesh;
    auto* r = o->addComponent<MeshRenderer>();
    o->addComponent<Watcher>()->label = label;
    return r;
}

// A box that keeps its centre and grows along one axis alone, out of view
// until then, is seen: each half-size counts as much as the centre.
TEST_F(VisibilityTest, BoxesThatGrowAboutTheirCentreAreSeen) {
    // A quad about (x, y, z) whose half-sizes are hx, hy, hz (its corners alternate in z).
    auto box = [](Vector3 c, float hx, float hy, float hz) {
        return std::vector<Vector3>{{c.x - hx, c.y - hy, c.z - hz}, {c.x + hx, c.y - hy, c.z + hz},
                                    {c.x - hx, c.y + hy, c.z - hz}, {c.x + hx, c.y + hy, c.z + hz}};
    };
    struct Case {
        const char* name;
        std::function<Renderer*()> make;
        std::function<void(Renderer&)> grow;
    };
    const auto meshCase = [&](const char* name, Vector3 c, Vector3 grown) {
        return Case{name,
                    [=, this] {
                        auto m = std::make_shared<Mesh>();
                        m->vertices = box(c, 0.5f, 0.5f, 0);
                        return meshAt(game, m, {}, "w");
                    },
                    [=](Renderer& r) { r.getComponent<MeshFilter>()->mesh->vertices = box(c, grown.x, grown.y, grown.z); }};
    };
    const Case cases[] = {
        meshCase("a mesh wider", {10, 0, 0}, {3, 0.5f, 0}),
        meshCase("a mesh taller", {0, 7, 0}, {0.5f, 3, 0}),
        // Behind the camera (at z = -10), it reaches past the near plane.
        meshCase("a mesh deeper", {0, 0, -15}, {0.5f, 0.5f, 6}),
        {"a sprite taller", [this] { return spriteAt({0, 6, 0}); },
         [](Renderer& r) { r.object().setLocalScale({1, 4, 1}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_seen.clear();
        Renderer* r = c.make();
        // Long enough for it to wait to be told.
        game.runFrames(6);
        EXPECT_FALSE(r->isVisible());
        c.grow(*r);
        game.step(1 / 60.f);
        EXPECT_TRUE(r->isVisible());
        EXPECT_EQ(g_seen, (std::vector<std::string>{"w visible @" + std::to_string(Time::frameCount())}));
        game.destroyImmediate(&r->object());
    }
}

TEST_F(VisibilityTest, MeshRenderersHearOfEveryChangeOnTheFrameItHappens) {
    struct Case {
        const char* name;
        // Given a renderer out of view (its quad at x = 20) under a parent
        // under a root; makes it come into view, one step per frame.
        std::vector<std::function<void(MeshRenderer&, SceneObject& parent, SceneObject& root)>> steps;
    };
    auto unitQuad = [] {
        auto m = std::make_shared<Mesh>();
        m->vertices = quadAround(0, 0);
        return m;
    };
    const Case cases[] = {
        {"moved by a parent's parent", {[](MeshRenderer&, SceneObject&, SceneObject& root) { root.setPosition({-20, 0, 0}); }}},
        {"given another parent", {[](MeshRenderer& r, SceneObject&, SceneObject& root) {
             root.setPosition({-20, 0, 0});
             r.object().setParent(&root, false);
         }}},
        {"deactivated, moved, then reactivated",
         {[](MeshRenderer& r, SceneObject&, SceneObject&) { r.object().setActive(false); },
          [](MeshRenderer& r, SceneObject&, SceneObject&) { r.object().setLocalPosition({0, 0, 0}); },
          [](MeshRenderer& r, SceneObject&, SceneObject&) { r.object().setActive(true); }}},
        {"its parent deactivated, moved and reactivated in one frame", {[](MeshRenderer&, SceneObject& parent, SceneObject&) {
             parent.setActive(false);
             parent.setPosition({-20, 0, 0});
             parent.setActive(true);
         }}},
        {"its vertices changed in place", {[](MeshRenderer& r, SceneObject&, SceneObject&) {
             for (Vector3& v : r.getComponent<MeshFilter>()->mesh->vertices) v.x -= 20;
         }}},
        {"its vertices replaced", {[](MeshRenderer& r, SceneObject&, SceneObject&) {
             r.getComponent<MeshFilter>()->mesh->vertices = quadAround(-20, 0);
         }}},
        {"another mesh", {[](MeshRenderer& r, SceneObject&, SceneObject&) {
             auto m = std::make_shared<Mesh>();
             m->vertices = quadAround(-20, 0);
             r.getComponent<MeshFilter>()->mesh = m;
         }}},
        {"its filter gone, then one with a mesh in view",
         {[](MeshRenderer& r, SceneObject&, SceneObject&) { r.object().game().destroyImmediate(r.getComponent<MeshFilter>()); },
          [](MeshRenderer& r, SceneObject&, SceneObject&) {
              auto m = std::make_shared<Mesh>();
              m->vertices = quadAround(-20, 0);
              r.object().addComponent<MeshFilter>()->mesh = m;
          }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_seen.clear();
        SceneObject* root = game.createObject("root");
        SceneObject* parent = game.createObject("parent", root);
        MeshRenderer* r = meshAt(game, unitQuad(), {20, 0, 0}, "m", parent);
        // A neighbour that stays put and a camera that creeps, so that the walk has waiting entries to skip.
        meshAt(game, unitQuad(), {30, 0, 0}, "still", root);
        game.runFrames(2);
        const int start = Time::frameCount();
        for (const auto& step : c.steps) {
            step(*r, *parent, *root);
            camera->object().translate({0.001f, 0, 0});
            game.step(1 / 60.f);
        }
        EXPECT_EQ(g_seen, (std::vector<std::string>{"m visible @" + std::to_string(start + static_cast<int>(c.steps.size()))}));
        EXPECT_TRUE(r->isVisible());
        game.destroyImmediate(root);
        camera->object().setPosition({0, 0, -10});
    }
}

TEST_F(VisibilityTest, AMeshSharedByManyRenderersTellsThemAll) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = quadAround(0, 0);
    std::vector<MeshRenderer*> quads;
    for (int i = 0; i < 3; ++i) quads.push_back(meshAt(game, mesh, {static_cast<float>(i), 0, 0}, "q" + std::to_string(i)));
    game.step(1 / 60.f);
    g_seen.clear();
    mesh->vertices = quadAround(40, 0);
    game.step(1 / 60.f);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"q0 invisible @2", "q1 invisible @2", "q2 invisible @2"}));
}

// Changes other renderers when it comes into view.
struct Shaker : Component {
    std::function<void()> act;
    void onBecameVisible() override {
        if (act) act();
    }
};

// "early", "lever" and "late" made in that order, the first and last out of
// view. When the lever comes into view its call-back brings both into view:
// "late", after it in the walk, is seen in the same test, "early" in the next.
void expectLaterOnesSeenInTheSamePass(Game& game, const std::function<Renderer*(const std::string& label)>& make,
                                      const std::function<void(Renderer& early, Renderer& late)>& change,
                                      int waitFrames) {
    g_seen.clear();
    Renderer* early = make("early");
    SpriteRenderer* lever = spriteAt(game, {20, 5, 0}, "lever");
    Renderer* late = make("late");
    lever->object().addComponent<Shaker>()->act = [&] { change(*early, *late); };
    game.runFrames(waitFrames);
    const int frame = Time::frameCount() + 1;
    lever->object().setPosition({0, 0, 0});
    game.runFrames(2);
    const std::string now = std::to_string(frame), next = std::to_string(frame + 1);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"lever visible @" + now, "late visible @" + now, "early visible @" + next}));
    for (SceneObject* o : {&early->object(), &lever->object(), &late->object()}) game.destroyImmediate(o);
}

TEST_F(VisibilityTest, ChangesMadeByACallBackAreSeenInTheSamePassWhenTheyComeLater) {
    struct Case {
        const char* name;
        std::function<void(MeshRenderer&)> change;  // brings an out-of-view renderer into view
    };
    const Case cases[] = {
        {"moved", [](MeshRenderer& r) { r.object().setPosition({0, 0, 0}); }},
        {"its vertices", [](MeshRenderer& r) { r.getComponent<MeshFilter>()->mesh->vertices = quadAround(-20, 0); }},
        {"another mesh", [](MeshRenderer& r) {
             auto m = std::make_shared<Mesh>();
             m->vertices = quadAround(-20, 0);
             r.getComponent<MeshFilter>()->mesh = m;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto quad = [] {
            auto m = std::make_shared<Mesh>();
            m->vertices = quadAround(0, 0);
            return m;
        };
        expectLaterOnesSeenInTheSamePass(
            game, [&](const std::string& label) { return meshAt(game, quad(), {20, 0, 0}, label); },
            [&](Renderer& early, Renderer& late) {
                c.change(static_cast<MeshRenderer&>(early));
                c.change(static_cast<MeshRenderer&>(late));
            },
            2);
    }
}

// A change of shape or of mesh told by no renderer of its own: waiting
// renderers later in the walk than the call-back that made it are looked at in
// the same pass, earlier ones in the next.
TEST_F(VisibilityTest, ShapesChangedByACallBackReachWaitingRenderersLaterInTheSamePass) {
    struct Case {
        const char* name;
        // Makes a renderer at x = 20, out of view, and the change that brings it into view.
        std::function<Renderer*(const std::string& label)> make;
        std::function<void()> change;
    };
    std::shared_ptr<Sprite> shared = unitSprite();
    std::vector<MeshFilter*> filters;
    auto quad = [](float x) {
        auto m = std::make_shared<Mesh>();
        m->vertices = quadAround(x, 0);
        return m;
    };
    const Case cases[] = {
        {"a sprite's scale",
         [&](const std::string& label) {
             SpriteRenderer* r = spriteAt({20, 0, 0}, label);
             r->sprite = shared;
             return static_cast<Renderer*>(r);
         },
         [&] { shared->pixelsPerUnit = 4; }},  // 25 units wide
        {"another mesh for their filters",
         [&](const std::string& label) {
             MeshRenderer* r = meshAt(game, quad(0), {20, 0, 0}, label);
             filters.push_back(r->getComponent<MeshFilter>());
             return static_cast<Renderer*>(r);
         },
         [&] {
             for (MeshFilter* f : filters) f->mesh = quad(-20);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectLaterOnesSeenInTheSamePass(game, c.make, [&](Renderer&, Renderer&) { c.change(); }, 8);  // 8: long enough to wait
    }
}

// ---- line renderers wait too, compared with their last look at every test

LineRenderer* lineAt(Game& game, Vector3 p, const std::string& label) {
    SceneObject* o = game.createObject(label);
    o->setLocalPosition(p);
    auto* l = o->addComponent<LineRenderer>();
    l->useWorldSpace = false;
    l->setPositions({{-0.5f, 0, 0}, {0.5f, 0, 0}});
    l->setWidth(0.1f, 0.1f);
    o->addComponent<Watcher>()->label = label;
    return l;
}

TEST_F(VisibilityTest, LineRenderersHearOfEveryChangeOnTheFrameItHappens) {
    struct Case {
        const char* name;
        std::function<void(LineRenderer&)> change;  // brings a line at x = 20, out of view, into view
    };
    const Case cases[] = {
        {"a point moved", [](LineRenderer& l) { l.setPosition(0, {-25, 0, 0}); }},
        {"its points replaced", [](LineRenderer& l) { l.setPositions({{-20, 0, 0}, {-21, 0, 0}}); }},
        {"wider at its end", [](LineRenderer& l) { l.endWidth = 30; }},
        {"wider at its start", [](LineRenderer& l) { l.startWidth = 30; }},
        {"its points in world space", [](LineRenderer& l) { l.useWorldSpace = true; }},
        {"its object moved", [](LineRenderer& l) { l.object().setPosition({0, 0, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_seen.clear();
        LineRenderer* line = lineAt(game, {20, 0, 0}, "line");
        // Enough frames to wait, while the camera creeps past the neighbour's still edges.
        LineRenderer* still = lineAt(game, {30, 0, 0}, "still");
        for (int i = 0; i < 8; ++i) {
            camera->object().translate({0.001f, 0, 0});
            game.step(1 / 60.f);
        }
        c.change(*line);
        game.step(1 / 60.f);
        EXPECT_EQ(g_seen, (std::vector<std::string>{"line visible @" + std::to_string(Time::frameCount())}));
        EXPECT_TRUE(line->isVisible());
        for (LineRenderer* l : {line, still}) game.destroyImmediate(&l->object());
        camera->object().setPosition({0, 0, -10});
    }
    // Made by a call-back of the walk: a line later in the list is seen in the same test, one earlier in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("by a call-back: ") + c.name);
        expectLaterOnesSeenInTheSamePass(
            game, [&](const std::string& label) { return lineAt(game, {20, 0, 0}, label); },
            [&](Renderer& early, Renderer& late) {
                c.change(static_cast<LineRenderer&>(early));
                c.change(static_cast<LineRenderer&>(late));
            },
            8);
    }
}

// ---- sprite renderers too, told of their sprite, its shape and their flips

std::shared_ptr<Sprite> spriteOfSize(float widthPixels, Vector2 pivot = {0.5f, 0.5f}) {
    auto tex = std::make_shared<Texture>();
    tex->width = 500;
    tex->height = 100;
    return Sprite::create(tex, {0, 0, widthPixels, 100}, pivot);
}

// Finds one sprite for any resource content names, as a loader finds one by its path.
struct SpriteLoader : FieldContext {
    std::shared_ptr<Sprite> sprite;
    SceneObject* resolveObject(const Json&) const override { return nullptr; }
    std::shared_ptr<void> resolveResource(std::type_index, const Json&) const override { return sprite; }
};

TEST_F(VisibilityTest, SpriteRenderersHearOfEveryChangeOnTheFrameItHappens) {
    using Step = std::function<void(SpriteRenderer&, SceneObject& parent, SceneObject& root)>;
    struct Case {
        const char* name;
        Vector3 at;  // out of view, under a parent under a root
        Step prepare;
        // Brings it into view, one step per frame.
        std::vector<Step> steps;
    };
    // The view reaches x = 8 and y = 5; the unit sprite is 1 x 1 about its centre.
    const Case cases[] = {
        {"moved by a parent's parent", {20, 0, 0}, nullptr,
         {[](SpriteRenderer&, SceneObject&, SceneObject& root) { root.setPosition({-20, 0, 0}); }}},
        {"given another parent", {20, 0, 0}, nullptr, {[](SpriteRenderer& r, SceneObject&, SceneObject& root) {
             root.setPosition({-20, 0, 0});
             r.object().setParent(&root, false);
         }}},
        {"deactivated, moved, then reactivated", {20, 0, 0}, nullptr,
         {[](SpriteRenderer& r, SceneObject&, SceneObject&) { r.object().setActive(false); },
          [](SpriteRenderer& r, SceneObject&, SceneObject&) { r.object().setLocalPosition({0, 0, 0}); },
          [](SpriteRenderer& r, SceneObject&, SceneObject&) { r.object().setActive(true); }}},
        {"its parent deactivated, moved and reactivated in one frame", {20, 0, 0}, nullptr,
         {[](SpriteRenderer&, SceneObject& parent, SceneObject&) {
             parent.setActive(false);
             parent.setPosition({-20, 0, 0});
             parent.setActive(true);
         }}},
        // 9.5..10.5, then 7.5..12.5.
        {"a wider sprite", {10, 0, 0}, nullptr,
         {[](SpriteRenderer& r, SceneObject&, SceneObject&) { r.sprite = spriteOfSize(500); }}},
        {"its sprite's rectangle grew", {10, 0, 0}, nullptr,
         {[](SpriteRenderer& r, SceneObject&, SceneObject&) { r.sprite->rect = {0, 0, 500, 100}; }}},
        // 8.1..9.1, then 7.6..8.6.
        {"its sprite's pivot moved", {8.6f, 0, 0}, nullptr,
         {[](SpriteRenderer& r, SceneObject&, SceneObject&) { r.sprite->pivot = {1, 0.5f}; }}},
        // 8.5..9.5, then 7..11.
        {"fewer pixels to a unit", {9, 0, 0}, nullptr,
         {[](SpriteRenderer& r, SceneObject&, SceneObject&) { r.sprite->pixelsPerUnit = 25; }}},
        // Flipping mirrors about the pivot: 8.5..9.5 to 7.5..8.5, and 5.2..6.2 to 4.2..5.2.
        {"flipped across", {8.5f, 0, 0},
         [](SpriteRenderer& r, SceneObject&, SceneObject&) { r.sprite = spriteOfSize(100, {0, 0.5f}); },
         {[](SpriteRenderer& r, SceneObject&, SceneObject&) { r.flipX = true; }}},
        {"flipped upside down", {0, 5.2f, 0},
         [](SpriteRenderer& r, SceneObject&, SceneObject&) { r.sprite = spriteOfSize(100, {0.5f, 0}); },
         {[](SpriteRenderer& r, SceneObject&, SceneObject&) { r.flipY = !r.flipY; }}},
        {"a sprite where there was none", {0, 0, 0}, [](SpriteRenderer& r, SceneObject&, SceneObject&) { r.sprite.reset(); },
         {[](SpriteRenderer& r, SceneObject&, SceneObject&) { r.sprite = unitSprite(); }}},
        {"its sprite set from content", {10, 0, 0}, nullptr, {[](SpriteRenderer& r, SceneObject&, SceneObject&) {
             const FieldInfo* f = r.classInfo().field("sprite");
             ASSERT_NE(f, nullptr);
             SpriteLoader ctx;
             ctx.sprite = spriteOfSize(500);
             f->set(r, Json("wide"), ctx);
         }}},
        {"its flip set from content", {8.5f, 0, 0},
         [](SpriteRenderer& r, SceneObject&, SceneObject&) { r.sprite = spriteOfSize(100, {0, 0.5f}); },
         {[](SpriteRenderer& r, SceneObject&, SceneObject&) {
             const FieldInfo* f = r.classInfo().field("flipX");
             ASSERT_NE(f, nullptr);
             f->set(r, Json(true), SpriteLoader{});
         }}},
        {"its animation's sprite", {10, 0, 0},
         [](SpriteRenderer& r, SceneObject&, SceneObject&) {
             AnimationCurve wide;
             wide.property = "sprite";
             ASSERT_TRUE(parseCurveProperty(wide.property, wide.kind, wide.component, wide.field));
             wide.keys = {{0, 0, KeyInterpolation::Constant, 0, 0}};
             wide.sprites = {spriteOfSize(500)};
             auto c = std::make_shared<AnimatorController>();
             c->states.resize(2);
             c->states[0].name = "rest";
             c->states[1].name = "wide";
             c->states[1].curves = {wide};
             r.object().addComponent<Animator>()->controller = c;
         },
         {[](SpriteRenderer& r, SceneObject&, SceneObject&) { r.getComponent<Animator>()->play("wide"); }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_seen.clear();
        SceneObject* root = game.createObject("root");
        SceneObject* parent = game.createObject("parent", root);
        SpriteRenderer* r = ::spriteAt(game, c.at, "s", parent);
        if (c.prepare) c.prepare(*r, *parent, *root);
        // A neighbour that stays put and a camera that creeps, so that the walk has waiting entries to skip.
        ::spriteAt(game, {30, 0, 0}, "still", root);
        game.runFrames(2);
        ASSERT_FALSE(r->isVisible());
        const int start = Time::frameCount();
        for (const Step& step : c.steps) {
            step(*r, *parent, *root);
            camera->object().translate({0.001f, 0, 0});
            game.step(1 / 60.f);
        }
        EXPECT_EQ(g_seen, (std::vector<std::string>{"s visible @" + std::to_string(start + static_cast<int>(c.steps.size()))}));
        EXPECT_TRUE(r->isVisible());
        game.destroyImmediate(root);
        camera->object().setPosition({0, 0, -10});
    }
}

TEST_F(VisibilityTest, ACopysSpriteAndFlipsTellTheCopy) {
    SpriteRenderer* original = spriteAt({10, 0, 0}, "original");
    game.runFrames(2);
    SceneObject* copy = game.instantiate(original->object());
    auto* mirrored = copy->getComponent<SpriteRenderer>();
    ASSERT_NE(mirrored, original);
    copy->getComponent<Watcher>()->label = "copy";
    EXPECT_EQ(mirrored->sprite, original->sprite);
    game.runFrames(2);
    EXPECT_TRUE(g_seen.empty());
    const int frame = Time::frameCount() + 1;
    mirrored->sprite = spriteOfSize(500);
    game.step(1 / 60.f);
    original->sprite = spriteOfSize(500, {0, 0.5f});  // 10..15: still out of view
    game.step(1 / 60.f);
    original->flipX = true;  // 5..10
    game.step(1 / 60.f);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"copy visible @" + std::to_string(frame),
                                                "original visible @" + std::to_string(frame + 2)}));
}

// Frames enough for a still renderer to wait to be told instead of being looked at every frame.
constexpr int kSettleFrames = 8;

TEST_F(VisibilityTest, ASpriteLessRendererMovedThenGivenASpriteIsSeenWhereItIsNow) {
    struct Case {
        const char* name;
        bool byParent;
    };
    for (const Case& c : {Case{"moved itself", false}, Case{"moved by its parent", true}}) {
        SCOPED_TRACE(c.name);
        g_seen.clear();
        SceneObject* parent = game.createObject("parent");
        SpriteRenderer* r = ::spriteAt(game, {20, 0, 0}, "s", parent);
        r->sprite.reset();
        game.runFrames(kSettleFrames);
        // Into view, out and back, in steps, with nothing to show.
        SceneObject& moved = c.byParent ? *parent : r->object();
        const float from = c.byParent ? -20.0f : 0.0f;  // where it lies at the view's centre
        for (float x : {0.0f, 20.0f, 3.0f, -2.0f}) {
            moved.setLocalPosition({from + x, 0, 0});
            game.runFrames(kSettleFrames);
        }
        EXPECT_TRUE(g_seen.empty());
        const int given = Time::frameCount() + 1;
        r->sprite = unitSprite();
        game.runFrames(kSettleFrames);
        moved.setLocalPosition({from, 10, 0});
        game.step(1 / 60.f);
        EXPECT_EQ(g_seen, (std::vector<std::string>{"s visible @" + std::to_string(given),
                                                    "s invisible @" + std::to_string(given + kSettleFrames)}));
        game.destroyImmediate(parent);
    }
}

TEST_F(VisibilityTest, ARendererMovedOutByItsOwnCallBackIsSeenGoneAtTheNextTest) {
    SpriteRenderer* r = spriteAt({20, 0, 0}, "s");
    r->object().addComponent<Shaker>()->act = [r] { r->object().setPosition({50, 0, 0}); };
    game.runFrames(kSettleFrames);
    // Told of a move that leaves its box where it was, then brought into view by the camera.
    const int frame = Time::frameCount() + 1;
    r->object().setPosition({20, 0, 0});
    camera->object().setPosition({20, 0, -10});
    game.runFrames(2);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"s visible @" + std::to_string(frame),
                                                "s invisible @" + std::to_string(frame + 1)}));
    // And it is still told of its moves afterwards.
    r->getComponent<Shaker>()->act = nullptr;
    game.runFrames(kSettleFrames);
    r->object().setPosition({20, 0, 0});
    game.step(1 / 60.f);
    EXPECT_EQ(g_seen.back(), "s visible @" + std::to_string(frame + 2 + kSettleFrames));
}

TEST_F(VisibilityTest, ParticleSystemsAreSeenWhileTheyHaveParticlesInView) {
    using Step = std::function<void(ParticleSystem&, SceneObject& parent)>;
    struct Case {
        const char* name;
        Step prepare;  // then left to settle
        Step change;
        bool visible;  // what the change makes it; invisible when its last particle dies
    };
    const Step idle = [](ParticleSystem&, SceneObject&) {};
    const Step playing = [](ParticleSystem& p, SceneObject&) { p.play(); };
    const Case cases[] = {
        {"starts playing in view", idle, [](ParticleSystem& p, SceneObject&) { p.play(); }, true},
        {"one emission in view", idle, [](ParticleSystem& p, SceneObject&) { p.emit(1); }, true},
        {"moved into view by its parent",
         [](ParticleSystem& p, SceneObject& parent) {
             parent.setPosition({30, 0, 0});
             p.play();
         },
         [](ParticleSystem&, SceneObject& parent) { parent.setPosition({0, 0, 0}); }, true},
        {"stopped and cleared", playing, [](ParticleSystem& p, SceneObject&) { p.stop(true, true); }, false},
        {"stopped, its particles left to die", playing, [](ParticleSystem& p, SceneObject&) { p.stop(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = game.createObject("parent");
        SceneObject* o = game.createObject("p", parent);
        o->setActive(false);  // set up before it is enabled, which would play it
        auto* ps = o->addComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->startSpeed = 0;
        ps->startLifetime = 0.5f;
        ps->burstCount = 1;  // a particle on the frame it starts
        ps->rateOverTime = 30;
        o->addComponent<Watcher>()->label = "p";
        o->setActive(true);
        c.prepare(*ps, *parent);
        game.runFrames(kSettleFrames);
        g_seen.clear();
        const int frame = Time::frameCount() + 1;
        c.change(*ps, *parent);
        int emptied = 0;  // the frame its last particle died
        for (int i = 0; i < 40; ++i) {
            game.step(1 / 60.f);
            if (!emptied && ps->particleCount() == 0) emptied = Time::frameCount();
        }
        const int at = c.visible || emptied == 0 ? frame : emptied;
        EXPECT_EQ(g_seen, (std::vector<std::string>{(c.visible ? "p visible @" : "p invisible @") + std::to_string(at)}));
        // Switched off and on: silent, then seen again at its first particle.
        g_seen.clear();
        o->setActive(false);
        game.runFrames(kSettleFrames);
        o->setActive(true);
        ps->play();
        game.step(1 / 60.f);
        EXPECT_EQ(g_seen, (std::vector<std::string>{"p visible @" + std::to_string(Time::frameCount())}));
        game.destroyImmediate(parent);
    }
}

// Whether its object's renderers were last told they came into view or went out of it.
struct State : Component {
    bool shown = false;
    void onBecameVisible() override { shown = true; }
    void onBecameInvisible() override { shown = false; }
};

// Whatever happens to them, in small steps or jumps, mesh and sprite
// renderers and particle systems that wait to be told give the answers a full
// test at every frame gives.
TEST(VisibilityCameraTest, MeshAndSpriteRenderersSeeWhatAFullTestAtEveryFrameSees) {
    Log::setEcho(false);
    Game game;
    Camera* camera = mainCamera(game);
    Random::initState(5);
    std::vector<SceneObject*> groups;
    for (int g = 0; g < 4; ++g) groups.push_back(game.createObject("group" + std::to_string(g)));
    std::vector<std::shared_ptr<Mesh>> meshes;
    for (int m = 0; m < 6; ++m) {
        meshes.push_back(std::make_shared<Mesh>());
        meshes.back()->vertices = quadAround(0, 0, 0.2f + 0.3f * static_cast<float>(m));
    }
    // Of several sizes, pivots and scales, so that flips and swaps move their edges.
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int m = 0; m < 6; ++m) {
        sprites.push_back(spriteOfSize(40.0f + 60.0f * static_cast<float>(m), {0.2f * static_cast<float>(m), m % 2 ? 0.1f : 0.7f}));
        sprites.back()->pixelsPerUnit = 60.0f + 20.0f * static_cast<float>(m);
    }
    std::vector<Ref<Renderer>> all;
    auto make = [&] {
        const int i = static_cast<int>(all.size());
        SceneObject* o = game.createObject("r" + std::to_string(i), groups[static_cast<std::size_t>(i) % groups.size()]);
        o->setLocalPosition({Random::range(-40.0f, 40.0f), Random::range(-8.0f, 8.0f), 0});
        o->addComponent<State>();
        if (i % 4 == 3) {
            // Short lives and bursts, so that they empty, fill and move their box often.
            auto* ps = o->addComponent<ParticleSystem>();
            ps->playOnAwake = i % 8 == 3;
            ps->loop = i % 3 != 0;
            ps->duration = Random::range(0.2f, 1.0f);
            ps->startLifetime = Random::range(0.1f, 0.6f);
            ps->startSpeed = Random::range(0.0f, 6.0f);
            ps->startSize = Random::range(0.1f, 1.0f);
            ps->rateOverTime = i % 5 == 0 ? 0.0f : Random::range(1.0f, 30.0f);
            ps->burstCount = i % 5 == 0 ? 3 : 0;
            ps->gravityModifier = i % 7 == 0 ? 1.0f : 0.0f;
            ps->simulationSpace = i % 6 == 3 ? ParticleSpace::World : ParticleSpace::Local;
            all.emplace_back(ps);
        } else if (i % 2) {
            auto* r = o->addComponent<SpriteRenderer>();
            r->sprite = sprites[static_cast<std::size_t>(i) % sprites.size()];
            all.emplace_back(r);
        } else {
            o->addComponent<MeshFilter>()->mesh = meshes[static_cast<std::size_t>(i) % meshes.size()];
            all.emplace_back(o->addComponent<MeshRenderer>());
        }
    };
    for (int i = 0; i < 200; ++i) make();
    for (int frame = 0; frame < 700; ++frame) {
        const float pick = Random::value();
        // Mostly a walk, now and then a jump, and for a while a creep past still edges.
        const float step = frame >= 500 && frame < 600 ? 0.004f
                           : frame % 60 == 59         ? Random::range(-20.0f, 20.0f)
                                                      : Random::range(-0.1f, 0.3f);
        camera->object().translate({step, 0, 0}, Space::World);
        if (frame == 400) camera->orthographicSize = 3;
        if (frame == 300 || frame == 550) {
            // A wave of endings, enough for the list to close its gaps.
            for (int k = 0; k < 100; ++k)
                if (Renderer* some = all[static_cast<std::size_t>(Random::range(0, static_cast<int>(all.size())))].get()) {
                    game.destroyImmediate(&some->object());
                    make();
                }
        }
        if (frame % 7 == 0) groups[static_cast<std::size_t>(frame / 7) % groups.size()]->translate({Random::range(-2.0f, 2.0f), 0, 0});
        if (pick < 0.1f) {
            auto& v = meshes[static_cast<std::size_t>(frame) % meshes.size()]->vertices;
            v[0].x -= 0.5f;
        } else if (pick > 0.97f) {
            Sprite& sp = *sprites[static_cast<std::size_t>(frame) % sprites.size()];
            sp.rect = {0, 0, Random::range(20.0f, 400.0f), Random::range(20.0f, 100.0f)};
        }
        if (Renderer* some = all[static_cast<std::size_t>(Random::range(0, static_cast<int>(all.size())))].get()) {
            SceneObject& o = some->object();
            auto* sr = dynamic_cast<SpriteRenderer*>(some);
            auto* ps = dynamic_cast<ParticleSystem*>(some);
            if (ps && pick >= 0.2f && pick < 0.3f) {
                const float what = Random::value();
                if (what < 0.4f) ps->play();
                else if (what < 0.7f) ps->stop();
                else if (what < 0.8f) ps->stop(true, true);
                else if (what < 0.9f) ps->clear();
                else ps->emit(static_cast<int>(Random::range(1, 5)));
            } else if (pick < 0.2f) {
                o.setActive(!o.activeSelf());
                if (!o.activeSelf()) {
                    o.getComponent<State>()->shown = false;  // deactivation is silent
                    o.setLocalPosition(o.localPosition() + Vector3{Random::range(-3.0f, 3.0f), 0, 0});
                }
            } else if (pick < 0.3f) {
                o.setLocalPosition(o.localPosition() + Vector3{Random::range(-3.0f, 3.0f), 0, 0});
            } else if (pick < 0.33f) {
                const auto which = static_cast<std::size_t>(Random::range(0, 6));
                if (sr) sr->sprite = which == 5 ? nullptr : sprites[which];
                else if (!ps) o.getComponent<MeshFilter>()->mesh = meshes[which];
            } else if (pick < 0.36f) {
                game.destroyImmediate(&o);  // leaves gaps the list closes now and then
                make();
            } else if (sr && pick < 0.42f) {
                sr->flipX = !sr->flipX;
            } else if (sr && pick < 0.46f) {
                sr->flipY = !sr->flipY;
            }
        }
        game.step(1 / 60.f);
        for (const Ref<Renderer>& ref : all) {
            Renderer* r = ref.get();
            if (!r || !r->object().activeInHierarchy()) continue;
            const std::optional<Bounds> b = r->worldBounds();  // none without a sprite or particles
            const bool expected = b && Camera::sees(camera->frustum(), *b);
            ASSERT_EQ(r->isVisible(), expected) << r->object().name() << " at frame " << frame;
            ASSERT_EQ(r->getComponent<State>()->shown, expected) << r->object().name() << " at frame " << frame;
        }
    }
}

// Sprites that slide every frame (a layer under a parent that follows the
// view, bubbles rising on their own), now and then pausing, turning, growing
// or flipping, many about the view's edges: the answers kept while they slide
// are those a full test at every frame gives.
TEST(VisibilityCameraTest, SlidingSpritesSeeWhatAFullTestAtEveryFrameSees) {
    Log::setEcho(false);
    Game game;
    Camera* camera = mainCamera(game);
    Random::initState(7);
    SceneObject* layer = game.createObject("layer");
    std::vector<SpriteRenderer*> all, bubbles;
    auto make = [&](SceneObject* parent, int i) {
        SceneObject* o = game.createObject("s" + std::to_string(i), parent);
        o->setLocalPosition({Random::range(-30.0f, 30.0f), Random::range(-7.0f, 7.0f), 0});
        o->setLocalScale({1 + static_cast<float>(i % 3), 1 + 0.5f * static_cast<float>(i % 2), 1});
        o->setLocalEulerAngles({0, 0, static_cast<float>(i % 4) * 20.0f});
        o->addComponent<State>();
        auto* r = o->addComponent<SpriteRenderer>();
        r->sprite = spriteOfSize(40.0f + 30.0f * static_cast<float>(i % 5), {0.1f * static_cast<float>(i % 6), 0.5f});
        all.push_back(r);
        return r;
    };
    for (int i = 0; i < 40; ++i) make(layer, i);
    for (int i = 40; i < 80; ++i) bubbles.push_back(make(nullptr, i));
    std::vector<bool> was(all.size());
    int changes = 0;
    for (int frame = 0; frame < 900; ++frame) {
        // A walk with jumps, then a stand (where the sprites' own slides use up
        // their margins), then a creep.
        const float step = frame >= 300 && frame < 600 ? 0.0f
                           : frame >= 600              ? 0.004f
                           : frame % 90 == 89          ? Random::range(-12.0f, 12.0f)
                                                       : Random::range(-0.05f, 0.25f);
        camera->object().translate({step, 0, 0}, Space::World);
        // The layer keeps most of the way with the view; now and then it stands a frame.
        if (frame % 13 != 0) layer->translate({step * 0.8f, Random::range(-0.01f, 0.01f), 0}, Space::World);
        // Now and then the layer turns or grows, and one of its sprites moves on its own.
        if (frame % 29 == 0) layer->setLocalScale({1 + 0.4f * static_cast<float>(frame % 3), 1, 1});
        if (frame % 31 == 0) layer->setLocalEulerAngles({0, 0, static_cast<float>(frame % 5) * 10.0f});
        if (frame % 3 == 0) {
            SceneObject& o = all[static_cast<std::size_t>(frame / 3) % 40]->object();
            o.setLocalPosition(o.localPosition() + Vector3{Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f), 0});
        }
        for (std::size_t i = 0; i < bubbles.size(); ++i) {
            SceneObject& o = bubbles[i]->object();
            const auto k = static_cast<std::size_t>(frame) + i;
            if (k % 11 == 0) continue;  // a pause
            Vector3 p = o.localPosition() + Vector3{Random::range(-0.03f, 0.03f), 0.04f, 0};
            if (p.y > 8) p.y = -8;  // from the top back under the view
            o.setLocalPosition(p);
            if (k % 47 == 0) o.setLocalScale(o.localScale() * (k % 2 ? 1.5f : 1 / 1.5f));
            if (k % 53 == 0) o.rotate({0, 0, 30});
            if (k % 61 == 0) bubbles[i]->flipX = !bubbles[i]->flipX;
        }
        game.step(1 / 60.f);
        for (std::size_t j = 0; j < all.size(); ++j) {
            SpriteRenderer* r = all[j];
            const bool expected = Camera::sees(camera->frustum(), r->bounds());
            ASSERT_EQ(r->isVisible(), expected) << r->object().name() << " at frame " << frame;
            ASSERT_EQ(r->getComponent<State>()->shown, expected) << r->object().name() << " at frame " << frame;
            changes += was[j] != expected;
            was[j] = expected;
        }
    }
    EXPECT_GT(changes, 100) << "the sprites cross the view's edges";
}

// A sprite that slides every frame, seen by a little, turns or shrinks in
// some parts of its placement as it slides on: its box leaves the view on that frame.
TEST_F(VisibilityTest, ASlidingSpriteThatTurnsOrShrinksIsTestedInFull) {
    struct Case {
        const char* name;
        Vector3 at, scale;  // three units wide or tall, just reaching into the view
        std::function<void(SceneObject&)> change;
        std::function<void(SpriteRenderer&)> setUp = nullptr;  // else a unit sprite, unturned
    };
    const Case cases[] = {
        {"turned about z", {9.2f, 0, 0}, {3, 1, 1}, [](SceneObject& o) { o.setLocalEulerAngles({0, 0, 90}); }},
        {"turned about y", {9.2f, 0, 0}, {3, 1, 1}, [](SceneObject& o) { o.setLocalEulerAngles({0, 90, 0}); }},
        {"turned about x", {0, 6.2f, 0}, {1, 3, 1}, [](SceneObject& o) { o.setLocalEulerAngles({90, 0, 0}); }},
        {"narrower", {9.2f, 0, 0}, {3, 1, 1}, [](SceneObject& o) { o.setLocalScale({1, 1, 1}); }},
        {"shorter", {0, 6.2f, 0}, {1, 3, 1}, [](SceneObject& o) { o.setLocalScale({1, 1, 1}); }},
        // From a quarter turn to the opposite one, which differs in w alone:
        // a sprite that reaches out from its pivot then points out of the view.
        {"turned the other way", {0, -6.2f, 0}, {1, 1, 1},
         [](SceneObject& o) { o.setLocalRotation({0, 0, 0.70710677f, -0.70710677f}); },
         [](SpriteRenderer& r) {
             r.sprite = spriteOfSize(300, {0, 0.5f});
             r.object().setLocalRotation({0, 0, 0.70710677f, 0.70710677f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_seen.clear();
        SpriteRenderer* r = spriteAt(c.at, "t");
        SceneObject& o = r->object();
        o.setLocalScale(c.scale);
        if (c.setUp) c.setUp(*r);
        const Vector3 slide{0.001f, 0.001f, 0};
        for (int i = 0; i < 8; ++i) {
            o.translate(slide, Space::World);
            game.step(1 / 60.f);
        }
        ASSERT_TRUE(r->isVisible());
        o.translate(slide, Space::World);
        c.change(o);
        game.step(1 / 60.f);
        EXPECT_FALSE(r->isVisible());
        EXPECT_EQ(g_seen.back(), "t invisible @" + std::to_string(Time::frameCount()));
        game.destroyImmediate(&o);
    }
}

// A sprite sliding in the middle of the view, on its own or with its parent,
// switched off as it slides: out of view silently, and seen again once switched on.
TEST_F(VisibilityTest, ASlidingSpriteSwitchedOffIsOutOfViewUntilSwitchedOn) {
    struct Case {
        const char* name;
        bool underParent;
        bool slidesWhileOff;
    };
    const Case cases[] = {
        {"sliding on while off", false, true},
        {"standing while off", false, false},
        {"under a sliding parent, sliding on while off", true, true},
        {"under a sliding parent, standing while off", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_seen.clear();
        SceneObject* parent = c.underParent ? game.createObject("parent") : nullptr;
        SpriteRenderer* r = ::spriteAt(game, {0, 0, 0}, "s", parent);
        SceneObject& moved = parent ? *parent : r->object();
        const auto slide = [&] { moved.translate({0.01f, 0.01f, 0}, Space::World); };
        const int from = Time::frameCount() + 1;
        for (int i = 0; i < 6; ++i) {
            slide();
            game.step(1 / 60.f);
        }
        ASSERT_TRUE(r->isVisible());
        moved.setActive(false);
        for (int i = 0; i < 3; ++i) {
            if (c.slidesWhileOff) slide();
            game.step(1 / 60.f);
            EXPECT_FALSE(r->isVisible());
        }
        moved.setActive(true);
        slide();
        game.step(1 / 60.f);
        EXPECT_TRUE(r->isVisible());
        EXPECT_EQ(g_seen, (std::vector<std::string>{"s visible @" + std::to_string(from),
                                                    "s visible @" + std::to_string(Time::frameCount())}));
        game.destroyImmediate(&moved);
    }
}

// Destroys another object or makes a new renderer when it first comes into view.
struct Meddler : Component {
    Ref<SceneObject> victim;
    bool spawn = false;
    void onBecameVisible() override {
        if (SceneObject* v = victim.get()) gameObject()->game().destroyImmediate(v);
        if (spawn) spriteAt(gameObject()->game(), {0, 2, 0}, "spawned");
        spawn = false;
    }
};

TEST_F(VisibilityTest, CallBacksThatDestroyOrMakeRenderers) {
    SpriteRenderer* before = spriteAt({-1, 0, 0}, "before");
    SpriteRenderer* meddler = spriteAt({0, 0, 0}, "meddler");
    SpriteRenderer* after = spriteAt({1, 0, 0}, "after");
    auto* m = meddler->object().addComponent<Meddler>();
    m->victim = &after->object();
    m->spawn = true;
    game.step(1 / 60.f);
    // The destroyed one, later in the list, hears nothing; the new one waits for the next test.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"before visible @1", "meddler visible @1"}));
    EXPECT_EQ(game.module<Visibility>().renderers().size(), 3u);
    game.step(1 / 60.f);
    EXPECT_EQ(g_seen.back(), "spawned visible @2");

    // One earlier in the list, already tested, goes too.
    g_seen.clear();
    m->victim = &before->object();
    meddler->object().setPosition({30, 0, 0});
    game.step(1 / 60.f);
    meddler->object().setPosition({0, 0, 0});
    game.step(1 / 60.f);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"meddler invisible @3", "meddler visible @4"}));
    game.step(1 / 60.f);
    EXPECT_EQ(game.module<Visibility>().renderers().size(), 2u);
}

}  // namespace

namespace {

// When it first comes into view: moves another object to the view's centre,
// or makes a new renderer there.
struct Puller : Component {
    Ref<SceneObject> target;
    bool spawn = false;
    void onBecameVisible() override {
        if (SceneObject* t = target.get()) t->setPosition({0, 0, 0});
        if (spawn) spriteAt(gameObject()->game(), {0, 1, 0}, "spawned");
        target = nullptr;
        spawn = false;
    }
};

}  // namespace

// Most of the list ends at once, and the list closes its gaps at the end of
// the next test: the renderers that were waiting to be told, or were told in
// that test behind the walk, or joined during it, are still seen on the frame
// a full test would see them.
TEST_F(VisibilityTest, RenderersKeepTheirPlaceWhenTheListClosesItsGaps) {
    struct Case {
        const char* name;
        // Done to the target ("t", out of view at x = 20, or at x = 9 for a
        // creeping view) and to "puller", out of view at x = -20 in the test
        // that closes the gaps; then frames run until "t" is seen.
        std::function<void(SceneObject& target, Puller& puller, Camera& camera)> closing, after;
        bool sprite;  // else a mesh renderer
        bool nearEdge;
        std::vector<std::string> seen;  // frames counted from the test that closes the gaps
    };
    const auto none = [](SceneObject&, Puller&, Camera&) {};
    const Case cases[] = {
        {"the view comes to it", none, [](SceneObject&, Puller&, Camera& c) { c.object().translate({1, 0, 0}); }, true, true,
         {"t visible @1"}},
        {"a mesh that waits as the view comes to it", none,
         [](SceneObject&, Puller&, Camera& c) { c.object().translate({1, 0, 0}); }, false, true, {"t visible @1"}},
        {"moved into view", none, [](SceneObject& t, Puller&, Camera&) { t.setPosition({0, 0, 0}); }, true, false,
         {"t visible @1"}},
        {"its vertices changed", none,
         [](SceneObject& t, Puller&, Camera&) { t.getComponent<MeshFilter>()->mesh->vertices = quadAround(-20, 0); },
         false, false, {"t visible @1"}},
        {"reactivated in view",
         [](SceneObject& t, Puller&, Camera&) {
             t.setActive(false);
             t.setPosition({0, 0, 0});
         },
         [](SceneObject& t, Puller&, Camera&) { t.setActive(true); }, false, false, {"t visible @1"}},
        {"moved behind the walk by a call-back of the closing test",
         [](SceneObject& t, Puller& p, Camera&) {
             p.target = &t;
             p.object().setPosition({0, -2, 0});
         },
         none, false, false, {"puller visible @0", "t visible @1"}},
        {"made by a call-back of the closing test",
         [](SceneObject&, Puller& p, Camera&) {
             p.spawn = true;
             p.object().setPosition({0, -2, 0});
         },
         none, true, false, {"puller visible @0", "spawned visible @1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_seen.clear();
        SceneObject* root = game.createObject("root");
        // The many that end, first in the list: every later entry moves.
        std::vector<SceneObject*> ending;
        for (int i = 0; i < 120; ++i) {
            SceneObject* o = game.createObject("ending", root);
            o->setLocalPosition({-40, static_cast<float>(i), 0});
            o->addComponent<SpriteRenderer>()->sprite = unitSprite();
            ending.push_back(o);
        }
        const Vector3 at{c.nearEdge ? 9.0f : 20.0f, 0, 0};
        SceneObject* target;
        if (c.sprite) {
            target = ::spriteAt(game, at, "t", root)->gameObject();
        } else {
            auto mesh = std::make_shared<Mesh>();
            mesh->vertices = quadAround(0, 0);
            target = meshAt(game, mesh, at, "t", root)->gameObject();
        }
        auto* puller = ::spriteAt(game, {-20, 0, 0}, "puller", root)->object().addComponent<Puller>();
        // Long enough for every entry to wait.
        game.runFrames(8);
        ASSERT_TRUE(g_seen.empty());
        for (SceneObject* o : ending) game.destroyImmediate(o);
        c.closing(*target, *puller, *camera);
        const int start = Time::frameCount() + 1;
        game.step(1 / 60.f);
        c.after(*target, *puller, *camera);
        game.runFrames(2);
        std::vector<std::string> expected;
        for (const std::string& s : c.seen) {
            const auto cut = s.find('@') + 1;
            expected.push_back(s.substr(0, cut) + std::to_string(start + std::stoi(s.substr(cut))));
        }
        EXPECT_EQ(g_seen, expected);
        game.destroyImmediate(root);
        camera->object().setPosition({0, 0, -10});
        game.runFrames(2);
    }
}

// Renderers whose objects live on end, many at once, and the list closes its
// gaps: the renderers left on those objects, and on others, are still told of
// their objects' moves, and every list of renderers holds exactly those left.
TEST_F(VisibilityTest, RenderersEndedOnLivingObjectsLeaveTheListAndTheirNeighboursStay) {
    struct Case {
        const char* name;
        std::function<void(Game&, SpriteRenderer&)> end;
        int endingAt;  // where the renderer that ends joined among its object's three
    };
    const auto later = [](Game& g, SpriteRenderer& r) { g.destroy(&r); };
    const auto atOnce = [](Game& g, SpriteRenderer& r) { g.destroyImmediate(&r); };
    const Case cases[] = {
        {"joined first, destroyed at the end of the frame", later, 0},
        {"joined second, destroyed at once", atOnce, 1},
        {"joined last, destroyed at the end of the frame", later, 2},
        {"joined last, destroyed at once", atOnce, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_seen.clear();
        SceneObject* root = game.createObject("root");
        // Each object holds a sprite renderer that ends and two line renderers that stay.
        std::vector<SpriteRenderer*> ending;
        std::vector<std::array<LineRenderer*, 2>> staying;
        for (int i = 0; i < 120; ++i) {
            SceneObject* o = game.createObject("three", root);
            o->setLocalPosition({-40, static_cast<float>(i % 9) - 4, 0});
            std::array<LineRenderer*, 2> lines{};
            for (int k = 0, line = 0; k < 3; ++k) {
                if (k == c.endingAt) {
                    auto* s = o->addComponent<SpriteRenderer>();
                    s->sprite = unitSprite();
                    ending.push_back(s);
                    continue;
                }
                auto* l = o->addComponent<LineRenderer>();
                l->useWorldSpace = false;
                l->setPositions({{-0.5f, 0, 0}, {0.5f + static_cast<float>(line), 0, 0}});
                l->setWidth(0.1f, 0.1f);
                lines[static_cast<std::size_t>(line++)] = l;
            }
            staying.push_back(lines);
        }
        LineRenderer* last = lineAt(game, {40, 0, 0}, "last");
        last->object().setParent(root);
        // Long enough for every entry to wait.
        game.runFrames(8);
        ASSERT_TRUE(g_seen.empty());
        for (SpriteRenderer* s : ending) c.end(game, *s);
        game.runFrames(2);  // the second test closes the gaps
        std::vector<Renderer*> left = game.module<Visibility>().renderers();
        std::erase_if(left, [root](Renderer* r) { return r->object().parent() != root; });
        std::vector<Renderer*> expected;
        for (const auto& lines : staying) expected.insert(expected.end(), lines.begin(), lines.end());
        expected.push_back(last);
        EXPECT_EQ(left, expected);
        // Moved into view one at a time, from the last to the first.
        for (int i = static_cast<int>(staying.size()) - 1; i >= 0; i -= 17) {
            const auto& lines = staying[static_cast<std::size_t>(i)];
            SceneObject& o = lines[0]->object();
            o.setPosition({0, 0, 0});
            game.step(1 / 60.f);
            EXPECT_TRUE(lines[0]->isVisible() && lines[1]->isVisible()) << "object " << i;
            o.setPosition({-40, 0, 0});
        }
        last->object().setPosition({0, 0, 0});
        game.step(1 / 60.f);
        EXPECT_EQ(g_seen, std::vector<std::string>{"last visible @" + std::to_string(Time::frameCount())});
        game.destroyImmediate(root);
        game.runFrames(2);
    }
}
