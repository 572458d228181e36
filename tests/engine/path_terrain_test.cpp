/*
 * Checks how PathTerrain turns a closed 2D path into collision shapes and a filled mesh. Each
 * segment is classed as top, left, right or bottom by its outward normal, and that class picks its
 * collision flag and surface offset. With all flags set the result is one polygon, otherwise open
 * edge chains, or a mesh collider in 3D mode. Changes to the public fields take effect through
 * rebuild or, without it, at the next game step, so each test does one of these before looking at
 * the shapes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/mesh.h"
#include "engine/path_terrain.h"
#include "engine/physics2d.h"
#include "engine/physics3d.h"
#include "engine/renderer.h"

using namespace engine;

namespace {

using Points = std::vector<Vector2>;
using T = PathTerrain;

// Counter-clockwise unit square: bottom, right, top, left segments.
const Points kSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// Order and starting vertex count too: the same outline begun at another corner fails.
void expectPoints(const Points& got, const Points& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-5f) << "point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-5f) << "point " << i;
    }
}

// The sum is signed: a counter-clockwise triangle adds its area and a clockwise one subtracts it.
// A positive total equal to the outline's area therefore also shows which way the triangles face.
float meshArea(const Mesh& m) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        Vector3 p = m.vertices[m.triangles[i]], q = m.vertices[m.triangles[i + 1]], r = m.vertices[m.triangles[i + 2]];
        a += 0.5f * ((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x));
    }
    return a;
}

}  // namespace

class PathTerrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Log::setEcho(false);
    }
    // Rebuilds at once, so a test can read shapes and mesh without stepping the game first.
    PathTerrain* piece(const Points& path, Vector3 at = {}) {
        SceneObject* o = game.createObject("piece");
        o->setPosition(at);
        auto* t = o->addComponent<PathTerrain>();
        t->pathVertices = path;
        t->rebuild();
        return t;
    }
    // Gives one point list per edge collider, in the order the object holds them, which the tests
    // compare by index.
    static std::vector<Points> chains(const PathTerrain& t) {
        std::vector<Points> out;
        for (auto* e : t.gameObject()->getComponents<EdgeCollider2D>()) out.push_back(e->points);
        return out;
    }
    Game game;
};

TEST_F(PathTerrainTest, SegmentsFaceByTheirOutwardNormalInEitherWinding) {
    PathTerrain* t = piece(kSquare);
    EXPECT_EQ(t->segmentEdges(), (std::vector<T::Edge>{T::Bottom, T::Right, T::Top, T::Left}));
    // Five vertices yield four edges, as the repeated one makes no segment. Going up from the
    // origin is now the left side, because the interior lies to the right of the direction of
    // travel.
    t->pathVertices = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {1, 0}};  // clockwise, last vertex repeated
    EXPECT_EQ(t->segmentEdges(), (std::vector<T::Edge>{T::Left, T::Top, T::Right, T::Bottom}));
    // A 45-degree slope counts as ground; a steeper one as a wall.
    t->pathVertices = {{0, 0}, {2, 0}, {0, 2}};
    // The segment from (2, 0) to (0, 2) has the outward normal (1, 1), an exact tie between up and
    // sideways that goes to the top.
    EXPECT_EQ(t->segmentEdges(), (std::vector<T::Edge>{T::Bottom, T::Top, T::Left}));
    t->pathVertices = {{0, 0}, {1, 0}, {0, 3}};
    // From (1, 0) to (0, 3) the outward normal is (3, 1), more sideways than up, so the segment is
    // a right wall.
    EXPECT_EQ(t->segmentEdges(), (std::vector<T::Edge>{T::Bottom, T::Right, T::Left}));
}

TEST_F(PathTerrainTest, ShapesFollowTheEdgeFlags) {
    struct Case {
        const char* name;
        std::array<bool, 4> collide;  // top, left, right, bottom
        std::vector<Points> chains;
    };
    // Neighbouring segments that collide share one chain, even across the end of the vertex list.
    // With the top off, left, bottom and right join through vertex (0, 0) into a single chain that
    // begins just after the gap. Two gaps leave two separate chains.
    const Case cases[] = {
        {"top off", {false, true, true, true}, {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}}},
        {"top and bottom off", {false, true, true, false}, {{{1, 0}, {1, 1}}, {{0, 1}, {0, 0}}}},
        {"only top", {true, false, false, false}, {{{1, 1}, {0, 1}}}},
        {"none", {false, false, false, false}, {}},
    };
    PathTerrain* t = piece(kSquare);
    // Every segment colliding: one solid polygon on the path.
    ASSERT_EQ(t->gameObject()->getComponents<PolygonCollider2D>().size(), 1u);
    expectPoints(t->getComponent<PolygonCollider2D>()->points, kSquare);
    EXPECT_TRUE(chains(*t).empty());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same piece serves all cases, so each rebuild must also remove the shapes left by the
        // previous one.
        t->edgeCollision = c.collide;
        t->rebuild();
        EXPECT_EQ(t->getComponent<PolygonCollider2D>(), nullptr);
        std::vector<Points> got = chains(*t);
        ASSERT_EQ(got.size(), c.chains.size());
        for (std::size_t i = 0; i < got.size(); ++i) expectPoints(got[i], c.chains[i]);
    }
}

TEST_F(PathTerrainTest, SurfaceOffsetsPushEachWayAlongItsNormal) {
    PathTerrain* t = piece(kSquare);
    t->surfaceOffset[T::Top] = 0.5f;
    t->surfaceOffset[T::Left] = -0.25f;
    t->rebuild();
    // A positive offset moves outward and a negative one inward: the top rises from 1 to 1.5, and
    // the left side moves in from x = 0 to 0.25. Corners land where the moved sides meet.
    expectPoints(t->getComponent<PolygonCollider2D>()->points, {{0.25f, 0}, {1, 0}, {1, 1.5f}, {0.25f, 1.5f}});

    // Offsets move the collision surface only: the drawn path stays.
    ASSERT_NE(t->mesh(), nullptr);
    // The collision polygon now covers 0.75 by 1.5, or 1.125, while the mesh keeps the area of the
    // plain unit square.
    EXPECT_NEAR(meshArea(*t->mesh()), 1, 1e-5f);

    t->surfaceOffset = {0, 0, 0, 0};
    t->surfaceOffset[T::Bottom] = -0.2f;
    t->edgeCollision[T::Top] = false;
    t->rebuild();
    std::vector<Points> got = chains(*t);
    ASSERT_EQ(got.size(), 1u);
    // The bottom moves inward, from y = 0 up to 0.2, and takes the lower ends of both walls along.
    // The open ends at the top stay at the path's own vertices.
    expectPoints(got.front(), {{0, 1}, {0, 0.2f}, {1, 0.2f}, {1, 1}});
}

TEST_F(PathTerrainTest, ChangedSettingsReachTheWorldByThemselves) {
    PathTerrain* t = piece(kSquare, {10, 0, 0});
    // The piece stands at x = 10, so this ray comes down at x = 0.5 of its own space.
    RaycastHit2D hit = Physics2D::raycast({10.5f, 5}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 1, 2e-2f);

    // No rebuild follows: the step alone has to notice the changed field.
    t->surfaceOffset[T::Top] = 1;
    game.step(Game::kFixedDeltaTime);
    hit = Physics2D::raycast({10.5f, 5}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 2, 2e-2f);

    // Path vertices are in the piece's own space.
    t->pathVertices = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    game.step(Game::kFixedDeltaTime);
    // The top offset of 1 set earlier still applies, so a path 3 high collides at 4.
    expectPoints(t->getComponent<PolygonCollider2D>()->points, {{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    EXPECT_FALSE(Physics2D::raycast({9.5f, 10}, {0, -1}, 20));
}

TEST_F(PathTerrainTest, ThreeDimensionalWallsFollowTheFlags) {
    PathTerrain* t = piece(kSquare, {0, 0, 0});
    t->use3DCollider = true;
    t->colliderDepth = 2;
    t->rebuild();
    EXPECT_EQ(t->getComponent<Collider2D>(), nullptr);
    auto* walls = t->getComponent<MeshCollider>();
    ASSERT_NE(walls, nullptr);
    // A face is two triangles, so two faces make four triangles for each of the four segments: 4 *
    // 4 * 3 = 48 indices. Facing both ways lets a ray hit a wall from inside the outline as well.
    EXPECT_EQ(walls->triangles.size(), 4u * 4u * 3u);  // two faces each way per segment

    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0.5f, 5, 0.5f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, walls);
    EXPECT_NEAR(hit.point.y, 1, 2e-3f);

    // Without the top the ray goes in and meets the bottom wall.
    t->edgeCollision[T::Top] = false;
    game.step(Game::kFixedDeltaTime);
    ASSERT_TRUE(Physics::raycast({0.5f, 5, 0.5f}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0, 2e-3f);
    // Beyond the depth there is nothing.
    EXPECT_FALSE(Physics::raycast({0.5f, 5, 1.5f}, {0, -1, 0}, 20));

    t->use3DCollider = false;
    t->rebuild();
    EXPECT_EQ(t->getComponent<MeshCollider>(), nullptr);
    // The top flag is still off, so going back to 2D gives a chain and not a polygon.
    EXPECT_EQ(chains(*t).size(), 1u);
}

TEST_F(PathTerrainTest, MeshFillsConcavePathsAndIsSwitchedOnAndOff) {
    // An L of area 3.
    PathTerrain* t = piece({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    auto* filter = t->getComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->mesh, t->mesh());
    EXPECT_EQ(t->mesh()->vertices.size(), 6u);
    // A simple outline of n vertices fills with n - 2 triangles: six vertices give four, with no
    // vertex added.
    EXPECT_EQ(t->mesh()->triangles.size(), 4u * 3u);
    EXPECT_NEAR(meshArea(*t->mesh()), 3, 1e-5f);

    t->pathVertices = {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}};  // the same L clockwise
    t->rebuild();
    // The area stays positive for a clockwise path, so the triangles face the same way whatever
    // the winding.
    EXPECT_NEAR(meshArea(*t->mesh()), 3, 1e-5f);

    EXPECT_TRUE(t->meshVisible());
    // Switches the renderer at once, without a rebuild, and leaves the collision shape in place.
    t->setMeshVisible(false);
    EXPECT_FALSE(t->getComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(t->meshVisible());
    EXPECT_NE(t->getComponent<PolygonCollider2D>(), nullptr);

    // Too short a path draws and collides with nothing.
    t->pathVertices = {{0, 0}, {1, 0}};
    t->rebuild();
    // The mesh object itself remains and is only emptied, so the pointer is still valid to read.
    EXPECT_TRUE(t->mesh()->triangles.empty());
    EXPECT_EQ(t->getComponent<Collider2D>(), nullptr);
}

TEST_F(PathTerrainTest, ACopyOwnsItsMeshAndShapes) {
    PathTerrain* t = piece(kSquare);
    SceneObject* copy = game.instantiate(*t->gameObject());
    auto* c = copy->getComponent<PathTerrain>();
    ASSERT_NE(c, nullptr);
    // With a shared mesh, a rebuild of either piece would change what the other draws.
    EXPECT_NE(c->mesh(), t->mesh());
    EXPECT_EQ(copy->getComponent<MeshFilter>()->mesh, c->mesh());
    // Exactly one: the polygon copied along with the object must not be joined by a second that
    // the copy builds for itself.
    EXPECT_EQ(copy->getComponents<PolygonCollider2D>().size(), 1u);

    c->surfaceOffset[T::Top] = 0;
    c->edgeCollision[T::Top] = false;
    c->setMeshVisible(false);
    game.step(Game::kFixedDeltaTime);
    EXPECT_EQ(chains(*c).size(), 1u);
    expectPoints(t->getComponent<PolygonCollider2D>()->points, kSquare);
    EXPECT_TRUE(t->meshVisible());
}

TEST_F(PathTerrainTest, OffsetListsAreReadFromContent) {
    const FieldInfo* f = ClassRegistry::instance().of<PathTerrain>().field("surfaceOffset");
    ASSERT_NE(f, nullptr);
    PathTerrain* t = piece(kSquare);
    // Setting a field needs a context that can resolve object references. A list of numbers has
    // none, so this one always answers null.
    struct NoRefs : FieldContext {
        SceneObject* resolveObject(const Json&) const override { return nullptr; }
    } ctx;
    f->set(*t, Json::array({0.5, -1, 0, 2}), ctx);
    EXPECT_EQ(t->surfaceOffset, (std::array<float, 4>{0.5f, -1, 0, 2}));
    EXPECT_EQ(f->get(*t), Json::array({0.5, -1.0, 0.0, 2.0}));
    // A list of the wrong length is refused as a whole: the first offset stays 0.5 and does not
    // become 1.
    EXPECT_THROW(f->set(*t, Json::array({1, 2}), ctx), FieldError);
    EXPECT_EQ(t->surfaceOffset[0], 0.5f);
}
