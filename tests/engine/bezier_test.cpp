/*
 * Checks the cubic Bezier evaluator on plain vectors, then the BezierCurve component, which takes
 * its control points from scene objects. Expected points are compared per axis within 1e-5. The
 * component tests each work in a Game, where objects are created, moved or destroyed between calls
 * to pointAt.
 */
#include <gtest/gtest.h>

#include "engine/bezier.h"
#include "engine/game.h"
#include "engine/log.h"

using namespace engine;

namespace {

void expectNear(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

struct CurveCase {
    float t;
    Vector3 want;
};

const Vector3 P0{0, 0, 0}, P1{0, 4, 0}, P2{8, 4, 2}, P3{8, 0, 4};

}  // namespace

TEST(Bezier, EndsMidpointAndClampedParameters) {
    // (P0 + 3 P1 + 3 P2 + P3) / 8 at the midpoint.
    const CurveCase cases[] = {
        {0, P0}, {1, P3}, {0.5f, {4, 3, 1.25f}}, {-2, P0}, {3, P3},
        {0.25f, P0 * (27.f / 64) + P1 * (27.f / 64) + P2 * (9.f / 64) + P3 * (1.f / 64)},
    };
    // The weights at t = 0.25 are 0.75^3 = 27/64, 3 * 0.75^2 * 0.25 = 27/64, then 9/64 and 1/64.
    // The values -2 and 3 lie outside 0 to 1 and must give the end points.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        expectNear(cubicBezier(P0, P1, P2, P3, c.t), c.want);
    }
    Vector2 mid = cubicBezier(Vector2{0, 0}, Vector2{0, 4}, Vector2{8, 4}, Vector2{8, 0}, 0.5f);
    EXPECT_NEAR(mid.x, 4, 1e-5f);
    EXPECT_NEAR(mid.y, 3, 1e-5f);
}

TEST(Bezier, StraightControlPointsGiveTheLine) {
    // Evenly spaced control points make x linear in t, so t = 0.3 gives 0.9.
    for (float t : {0.f, 0.3f, 0.5f, 0.9f, 1.f})
        expectNear(cubicBezier(Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{2, 0, 0}, Vector3{3, 0, 0}, t), {3 * t, 0, 0});
}

class BezierCurveTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Log::setEcho(false);
    }
    SceneObject* point(Vector3 at) {
        SceneObject* o = game.createObject("point");
        o->setPosition(at);
        return o;
    }
    Game game;
};

TEST_F(BezierCurveTest, FollowsItsControlObjects) {
    SceneObject* beam = game.createObject("beam");
    auto* curve = beam->addComponent<BezierCurve>();
    SceneObject* end = point(P3);
    curve->controlPoints = {point(P0), point(P1), point(P2), end};
    expectNear(curve->pointAt(0.5f), {4, 3, 1.25f});
    expectNear(curve->pointAt(1), P3);

    // The curve is not told of the move, so pointAt has to read the current positions.
    end->setPosition({20, -6, 0});
    expectNear(curve->pointAt(1), {20, -6, 0});
    expectNear(curve->pointAt(0), P0);
}

TEST_F(BezierCurveTest, MissingControlPointsStandAtTheCurveObject) {
    SceneObject* beam = game.createObject("beam");
    beam->setPosition({2, 2, 0});
    auto* curve = beam->addComponent<BezierCurve>();
    expectNear(curve->pointAt(0.7f), {2, 2, 0});

    SceneObject* gone = point({10, 0, 0});
    curve->controlPoints = {point({0, 0, 0}), point({0, 0, 0}), point({0, 0, 0}), gone};
    // The list still has four entries afterwards; the last must count as missing while the other
    // three keep their own positions.
    game.destroyImmediate(gone);
    expectNear(curve->pointAt(1), {2, 2, 0});
    expectNear(curve->pointAt(0), {0, 0, 0});
}
