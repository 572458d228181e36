#include <gtest/gtest.h>

#include "engine/game.h"
#include "engine/random.h"

using namespace engine;

namespace {
void expectNearTransform(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, WorldPlacementThroughParents) {
    Game game;
    SceneObject* parent = game.createObject("p");
    SceneObject* child = game.createObject("c", parent);
    parent->setPosition({10, 0, 0});
    parent->setEulerAngles({0, 0, 90});
    parent->setLocalScale({2, 2, 1});
    child->setLocalPosition({1, 0, 0});
    expectNearTransform(child->position(), {10, 2, 0});
    child->setPosition({10, 4, 0});
    expectNearTransform(child->localPosition(), {2, 0, 0});
    expectNearTransform(parent->inverseTransformPoint({10, 4, 0}), {2, 0, 0});
    expectNearTransform(child->inverseTransformPoint({10, 4, 0}), {0, 0, 0});

    child->setParent(nullptr, true);
    expectNearTransform(child->position(), {10, 4, 0});
    EXPECT_NEAR(child->eulerAngles().z, 90, 1e-3);
    child->setParent(parent, false);
    expectNearTransform(child->localPosition(), {10, 4, 0});
}

TEST(Transform, EulerAnglesReadInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    const Case cases[] = {
        {{0, 0, -90}, {0, 0, 270}}, {{0, 180, 0}, {0, 180, 0}}, {{30, 45, 60}, {30, 45, 60}}, {{-10, 0, 0}, {350, 0, 0}}};
    for (const auto& c : cases) expectNearTransform(Quaternion::euler(c.in).eulerAngles(), c.out, 1e-2f);
    // Positive z turns counter-clockwise on screen.
    expectNearTransform(Quaternion::euler(0, 0, 90) * Vector3::right(), Vector3::up());
    expectNearTransform(Quaternion::euler(0, 90, 0) * Vector3::forward(), Vector3::right());
}

TEST(Transform, RotateTranslateAndLookAt) {
    Game game;
    SceneObject* o = game.createObject("o");
    o->rotate({0, 0, 90});
    o->translate({1, 0, 0});
    expectNearTransform(o->position(), {0, 1, 0});
    o->translate({1, 0, 0}, Space::World);
    expectNearTransform(o->position(), {1, 1, 0});
    o->lookAt({1, 1, 5});
    expectNearTransform(o->forward(), {0, 0, 1});
    std::uint64_t v = o->transformVersion();
    SceneObject* c = game.createObject("c", o);
    std::uint64_t cv = c->transformVersion();
    o->setPosition({3, 3, 3});
    EXPECT_GT(o->transformVersion(), v);
    EXPECT_GT(c->transformVersion(), cv);
}

TEST(Maths, InterpolationsClampAndPingPong) {
    EXPECT_FLOAT_EQ(mathf::lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(mathf::lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(mathf::smoothStep(0, 10, 0.5f), 5);
    EXPECT_FLOAT_EQ(mathf::smoothStep(0, 10, 0.25f), 10 * 0.25f * 0.25f * (3 - 0.5f));
    EXPECT_FLOAT_EQ(mathf::pingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(mathf::pingPong(5, 2), 1);
    EXPECT_FLOAT_EQ(mathf::pingPong(4, 2), 0);
    EXPECT_FLOAT_EQ(mathf::moveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(mathf::moveTowards(9, 10, 3), 10);
    Quaternion a = Quaternion::euler(0, 0, 0), b = Quaternion::euler(0, 0, 90);
    EXPECT_NEAR(Quaternion::slerp(a, b, 0.5f).eulerAngles().z, 45, 1e-3);
    EXPECT_NEAR(Quaternion::slerp(a, b, 2.0f).eulerAngles().z, 90, 1e-3);
    float vel = 0, x = 0;
    for (int i = 0; i < 200; ++i) x = mathf::smoothDamp(x, 10, vel, 0.3f, 0.02f);
    EXPECT_NEAR(x, 10, 1e-2);
    EXPECT_TRUE(mathf::approximately(0.1f + 0.2f, 0.3f));
    EXPECT_EQ(mathf::roundToInt(2.5f), 2);
    EXPECT_EQ(mathf::roundToInt(3.5f), 4);
}

TEST(Maths, HtmlColours) {
    EXPECT_EQ(Color::parseHtml("#FF000080")->a, 128 / 255.0f);
    EXPECT_EQ(*Color::parseHtml("red"), Color(1, 0, 0, 1));
    EXPECT_EQ(*Color::parseHtml("#0F0"), Color(0, 1, 0, 1));
    EXPECT_FALSE(Color::parseHtml("#12345"));
    EXPECT_FALSE(Color::parseHtml("#GG0000"));
    EXPECT_FALSE(Color::parseHtml(""));
}

TEST(Maths, RandomRanges) {
    Random::initState(7);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        sawMin |= v == 0;
        float f = Random::range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(Random::range(5, 5), 5);
}
