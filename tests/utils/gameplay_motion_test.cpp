// Rotations, flips, positions and ranges, and the chain pieces' bodies.
#include "utils/zStaticUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "enemies/EnemyBullet.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/physics2d.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/ui.h"

#include "GameplayScene.h"

using engine::Game;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using namespace gameplaytest;

// -------------------------------------------------------- rotations and flips

TEST_F(Gameplay, RotationSettersAndReaders) {
    SceneObject* parent = game.createObject("parent");
    // The parent's turn tells world from local: a local setter would leave the child at 75.5 and
    // not 45.5.
    parent->setEulerAngles({0, 0, 30});
    SceneObject* o = game.createObject("bullet", parent);

    zStaticUtils::rotateAngleZ(o, 45.5f);
    EXPECT_NEAR(o->eulerAngles().z, 45.5f, 1e-3f);  // world rotation, whatever the parent
    EXPECT_EQ(zStaticUtils::getAngleRotationInt(o), 45);
    // The float version drops the fraction as well: 45.5 reads as 45 in both.
    EXPECT_FLOAT_EQ(zStaticUtils::getAngleRotationFloat(o), 45);

    // The result is 180 minus the angle: 180 - 30.25 = 149.75, and below 180 - 200.5 = -20.5.
    zStaticUtils::rotateAngleZOpposit(o, 30.25f);
    EXPECT_NEAR(o->eulerAngles().z, 149.75f, 1e-3f);
    zStaticUtils::rotateAngleZOpposit(o, 200.5f);
    EXPECT_NEAR(o->eulerAngles().z, 339.5f, 1e-3f);  // -20.5 read in 0..360
    EXPECT_EQ(zStaticUtils::getAngleRotationInt(o), 339);

    // Compared as rotations: a half turn has more than one set of angles.
    auto same = [](Quaternion a, Quaternion b) { return std::fabs(Quaternion::dot(a, b)) > 0.9999f; };
    // The first call turns the object half way round y and the second brings it back, with the 20
    // degrees about z kept. A quaternion and its negative are the same rotation, which is why the
    // comparison ignores the sign of the dot product.
    zStaticUtils::rotateAngleZ(o, 20);
    zStaticUtils::ruotaElementInX(o);
    EXPECT_TRUE(same(o->rotation(), Quaternion::euler(0, -180, 20)));
    zStaticUtils::ruotaElementInX(o);
    EXPECT_TRUE(same(o->rotation(), Quaternion::euler(0, 0, 20)));

    // The readers answer 0 for a null or destroyed object, whereas the setter throws, so callers
    // must check before setting.
    EXPECT_EQ(zStaticUtils::getAngleRotationInt(nullptr), 0);
    EXPECT_FLOAT_EQ(zStaticUtils::getAngleRotationFloat(destroyedObject()), 0);
    EXPECT_THROW(zStaticUtils::rotateAngleZ(nullptr, 1), engine::MissingReferenceError);
}

TEST_F(Gameplay, FlipsNegateTheLocalScale) {
    SceneObject* o = game.createObject("o");
    // Three different values show that each flip changes one axis only; the second flip builds on
    // the first.
    o->setLocalScale({2, 3, 4});
    zStaticUtils::flipX(o);
    EXPECT_EQ(o->localScale(), Vector3(-2, 3, 4));
    zStaticUtils::flipy(o);
    EXPECT_EQ(o->localScale(), Vector3(-2, -3, 4));
    EXPECT_NO_THROW(zStaticUtils::flipX(nullptr));
    EXPECT_NO_THROW(zStaticUtils::flipX(destroyedObject()));
}

TEST_F(Gameplay, EndOfRotationTurnsAboutXUntilTheAmountIsReached) {
    SceneObject* o = game.createObject("o");
    game.step(0.1f);
    // The second argument is compared by size with the third: 10 and -10 fall short of 20, while
    // -20 reaches it and 30 is past -20. Each unfinished call turns the object another 0.5 degrees
    // the same way, whatever the sign. A finished one doesn't turn it, so it stays at 1.0.
    EXPECT_FALSE(zStaticUtils::isEndRotation(o, 10, 20));
    EXPECT_NEAR(o->eulerAngles().x, 0.5f, 1e-3f);
    EXPECT_FALSE(zStaticUtils::isEndRotation(o, -10, 20));
    EXPECT_NEAR(o->eulerAngles().x, 1.0f, 1e-3f);
    EXPECT_TRUE(zStaticUtils::isEndRotation(o, -20, 20));
    EXPECT_TRUE(zStaticUtils::isEndRotation(o, 30, -20));
    EXPECT_NEAR(o->eulerAngles().x, 1.0f, 1e-3f);
    // A null object is reported as unfinished even though 30 is past 20, so a caller waiting for
    // true would go on waiting.
    EXPECT_FALSE(zStaticUtils::isEndRotation(nullptr, 30, 20));
}

TEST_F(Gameplay, FlyingSpinFollowsTheKey) {
    SceneObject* o = game.createObject("flyer");
    auto* rb = o->addComponent<engine::Rigidbody2D>();
    rb->gravityScale = 0;
    o->addComponent<engine::CircleCollider2D>();
    // The second argument says whether the key is held, the third picks the direction. Spin is
    // read after a physics step, but letting go sets it to zero at once, with no step between.
    zStaticUtils::RotateLeftRightFly(rb, true, true);
    game.step(0.05f);
    EXPECT_GT(rb->angularVelocity(), 0);
    zStaticUtils::RotateLeftRightFly(rb, false, true);
    EXPECT_FLOAT_EQ(rb->angularVelocity(), 0);
    zStaticUtils::RotateLeftRightFly(rb, true, false);
    game.step(0.05f);
    EXPECT_LT(rb->angularVelocity(), 0);
    EXPECT_NO_THROW(zStaticUtils::RotateLeftRightFly(nullptr, true, true));
}

TEST(GameplayTables, RandomRangeExcludesTheTop) {
    Game game;
    // Equal bounds return that bound, although the top is otherwise excluded.
    EXPECT_EQ(zStaticUtils::randomRangeRotate(4, 4), 4);
    std::set<int> seen;
    // With four possible values, 200 even draws miss one of them with a chance of about 4 x
    // 0.75^200, which is practically nil.
    for (int i = 0; i < 200; ++i) seen.insert(zStaticUtils::randomRangeRotate(-2, 2));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
}

// ---------------------------------------------------------- positions and ranges

TEST_F(Gameplay, PositionHelpers) {
    SceneObject* o = game.createObject("o");
    o->setPosition({1, 2, 3});
    zStaticUtils::add_y_to_go(o, 1.5f);
    EXPECT_EQ(o->position(), Vector3(1, 3.5f, 3));
    EXPECT_NO_THROW(zStaticUtils::add_y_to_go(nullptr, 1));

    // The shifted position is returned, not applied: 1 + 1, 3.5 - 1 and 3 + 2. The check after the
    // next one still finds the object at (1, 3.5).
    EXPECT_EQ(zStaticUtils::sfsamentoPosizione(o, 1, -1, 2), Vector3(2, 2.5f, 5));
    EXPECT_THROW(zStaticUtils::sfsamentoPosizione(nullptr, 0, 0, 0), engine::MissingReferenceError);

    o->addComponent<EnemyBullet>();
    EXPECT_EQ(zStaticUtils::settaPosizioneXYEnemyBullet(o), Vector3(1, 3.5f, 0));
    EXPECT_EQ(zStaticUtils::settaPosizioneXYEnemyBullet(nullptr), Vector3(0, 0, 0));

    const std::vector<Vector2> points = {{1, 2}, {3, 4}};
    EXPECT_EQ(zStaticUtils::copyVector(&points), points);
    EXPECT_TRUE(zStaticUtils::copyVector(nullptr).empty());

    // With both pointers null the result still holds two points, both zero, so callers can index
    // it.
    const auto reset = zStaticUtils::jumpResetDiPrecisione(o, nullptr, nullptr);
    EXPECT_EQ(reset[0], Vector2(0, 0));
    EXPECT_EQ(reset[1], Vector2(0, 0));
}

TEST_F(Gameplay, RangeTestsAreStrict) {
    SceneObject* o = game.createObject("o");
    o->setPosition({5, 5, 0});
    struct Case {
        float low, high;
        bool inside;
    };
    // The object is at 5. A bound equal to 5 already counts as outside at either end, and swapped
    // bounds contain nothing.
    for (const Case& c : {Case{4, 6, true}, Case{5, 6, false}, Case{4, 5, false}, Case{6, 4, false}}) {
        EXPECT_EQ(zStaticUtils::isInRangeLEFTRIGHT(o, c.low, c.high), c.inside) << c.low << " " << c.high;
        // This test takes its upper bound first, the reverse of the horizontal one.
        EXPECT_EQ(zStaticUtils::isInRangeUp(o, c.high, c.low), c.inside) << c.low << " " << c.high;
    }
    EXPECT_FALSE(zStaticUtils::isInRangeLEFTRIGHT(nullptr, -100, 100));
    // An upper bound of -1 turns the vertical test off, so even a null object passes. With real
    // bounds null fails, and it fails the horizontal test although 0 lies between -100 and 100.
    EXPECT_TRUE(zStaticUtils::isInRangeUp(nullptr, -1, 0));
    EXPECT_TRUE(zStaticUtils::isInRangeUp(o, -1, 100));  // the vertical test is off
    EXPECT_FALSE(zStaticUtils::isInRangeUp(nullptr, 5, 0));
}

TEST_F(Gameplay, ChainPieceBodiesSwitchOffAndOn) {
    SceneObject* piece = game.createObject("piece");
    auto* rb = piece->addComponent<engine::Rigidbody2D>();
    // Set to something other than Discrete, so that the change made by switching off can be seen.
    rb->collisionDetectionMode = engine::CollisionDetectionMode2D::Continuous;
    auto* circle = piece->addComponent<engine::CircleCollider2D>();
    game.step(kFrame);

    zStaticUtils::disable_RigidBody(rb, piece);
    EXPECT_FALSE(circle->enabled());
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->collisionDetectionMode, engine::CollisionDetectionMode2D::Discrete);
    EXPECT_TRUE(rb->isSleeping());

    // The caller passes in the kinematic flag and the detection mode to go back to, so it has to
    // know the values from before the switch-off.
    zStaticUtils::enable_RigidBody(rb, false, engine::CollisionDetectionMode2D::Continuous, piece);
    EXPECT_TRUE(circle->enabled());
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_EQ(rb->collisionDetectionMode, engine::CollisionDetectionMode2D::Continuous);
    EXPECT_FALSE(rb->isSleeping());

    // A piece without a circle shape, or no piece, still switches the body.
    zStaticUtils::disable_RigidBody(rb, nullptr);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_NO_THROW(zStaticUtils::disable_RigidBody(nullptr, piece));
    EXPECT_NO_THROW(zStaticUtils::enable_RigidBody(nullptr, true, engine::CollisionDetectionMode2D::Discrete, piece));
    EXPECT_TRUE(circle->enabled());
}
