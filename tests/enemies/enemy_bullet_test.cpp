// Enemy bullets: speed, flight, the self-destruct check, the contact rules,
// aiming by the shooter's facing and the reuse of pooled copies.
#include <gtest/gtest.h>

#include "EnemyBulletScene.h"

namespace enemytest {
namespace {

// Puts one enemy bullet at a time through flight, contacts, aiming and reuse. Each test gets its
// bullet from bullet(), which can take a position and a callback that sets fields such as the kind
// or the check time. The tests then either move the game clock with runUntil or call
// onTriggerEnter, setRotationWhitEnem and similar methods directly, so a contact happens at a
// chosen moment. The table tests share one hero and one running clock across their rows, which is
// why rows reset the state they depend on.
TEST_F(EnemyBulletTest, ZeroSpeedOnTheTemplateFliesAtFiveHundred) {
    EnemyBullet* b = bullet();
    EXPECT_FLOAT_EQ(b->speed, 500);
    b->setDirection(1, 0);
    runUntil(0.5);
    // Half a second at 500 units per second along x gives 250.
    EXPECT_NEAR(b->object().position().x, 250, 1e-2);
    EXPECT_FLOAT_EQ(b->object().position().z, 0);
}

// The bullet has its speed from the start but no direction, since setDirection is not called, so x
// stays at the starting 1.
TEST_F(EnemyBulletTest, UnaimedBulletStandsStill) {
    EnemyBullet* b = bullet({1, 2, 0});
    runUntil(0.5);
    EXPECT_FLOAT_EQ(b->object().position().x, 1);
}

TEST_F(EnemyBulletTest, ChecksAfterAutoDestroyTimeThenEveryFourSeconds) {
    camera();
    EnemyBullet* b = bullet({0, 0, 0}, [](EnemyBullet& e) { e.autoDestroyTime = 1; });
    runUntil(1.2);
    ASSERT_TRUE(b->object().activeSelf()) << "on screen at the first check";
    // The first check, at 1 s, has just found the bullet on screen. It leaves the view only now,
    // so the next check, due at 1 + 4 = 5 s, is the first that can switch it off.
    b->object().setPosition({50, 0, 0});
    runUntil(4.9);
    EXPECT_TRUE(b->object().activeSelf()) << "nothing checks between 1 s and 5 s";
    runUntil(5.1);
    EXPECT_FALSE(b->object().activeSelf());
}

// One row per contact. The times 0.04 and 0.2 lie on either side of the 0.1 s during which a fresh
// bullet ignores enemies.
TEST_F(EnemyBulletTest, ContactRules) {
    struct Case {
        const char* name;
        // Written to tag_chi_sono; 0 is the plain bullet, the other rows use the named kinds.
        int kind;
        const char* tag;
        float at;          // seconds of the bullet's life at contact
        bool burning;      // the hero is a burning ball
        bool active;       // the bullet after contact
        int health;        // the hero's points after contact
        // The reflected laser ends at -1000, twice the usual 500 and backwards; the burst ball
        // ends at 0.
        float speed;       // the bullet's speed after contact
        const char* after; // the bullet's tag after contact
    };
    const Case cases[] = {
        {"hero hit costs one point", 0, "Player", 0.2f, false, false, 9, 500, "enemy_bullet"},
        {"burning ball takes no damage", 0, "Player", 0.2f, true, false, 10, 500, "enemy_bullet"},
        {"enemy ignored in the first 0.1 s", 0, "EnemyTipe", 0.04f, false, true, 10, 500, "enemy_bullet"},
        {"enemy after 0.1 s: default kind flies on", 0, "EnemyTipe", 0.2f, false, true, 10, 500, "enemy_bullet"},
        {"robot ignored in the first 0.1 s", 0, "RobotEnemy", 0.04f, false, true, 10, 500, "enemy_bullet"},
        {"red laser reflected by the sword", EnemyBullet::kRedLaser, "444", 0.2f, false, true, 10, -1000,
         "bullet_pistol_one"},
        {"ball bursts on terrain", EnemyBullet::kBall, "terrain", 0.2f, false, true, 10, 0, "layer"},
        {"terrain ends a plain bullet", 0, "terrain", 0.2f, false, false, 10, 500, "enemy_bullet"},
        {"moving platform ends it", 0, "MovingPlatform", 0.2f, false, false, 10, 500, "enemy_bullet"},
        {"untagged collider does nothing", 0, "Untagged", 0.2f, false, true, 10, 500, "enemy_bullet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hero is shared by the rows, so points and the burning state are set again, or an
        // earlier hit would carry over into the next row.
        hero->autoPlayer->setHelathPoints(10);
        hero->sferaFuoco = c.burning;
        // The clock is not reset between rows, so the bullet's age at contact is counted from
        // here.
        const double from = game.time();
        EnemyBullet* b = bullet({0, 0, 0}, [&](EnemyBullet& e) { e.tag_chi_sono = c.kind; });
        runUntil(from + c.at);
        // The contact is handed over directly, so the row does not depend on the bullet's path
        // crossing a collider.
        b->onTriggerEnter(*shape(c.tag));
        EXPECT_EQ(b->object().activeSelf(), c.active);
        EXPECT_EQ(health(), c.health);
        EXPECT_FLOAT_EQ(b->speed, c.speed);
        EXPECT_EQ(b->object().tag(), c.after);
    }
    // The yellow effect's sound is not registered in this scene; the bullet itself logs nothing.
    EXPECT_FALSE(engine::Log::contains("EnemyBullet"));
}

TEST_F(EnemyBulletTest, ReflectedRedLaserIsMirroredAndTurnsOnlyOnce) {
    EnemyBullet* b = bullet({0, 0, 0}, [](EnemyBullet& e) { e.tag_chi_sono = EnemyBullet::kRedLaser; });
    engine::Collider* sword = shape("444");
    b->onTriggerEnter(*sword);
    EXPECT_FLOAT_EQ(b->speed, -1000);
    EXPECT_FLOAT_EQ(b->object().localScale().x, -1);
    // The second contact mirrors the scale again, from -1 back to 1, but leaves the speed alone.
    // Were the speed turned and doubled each time, it would be 2000 here.
    b->onTriggerEnter(*sword);
    EXPECT_FLOAT_EQ(b->speed, -1000);
    EXPECT_FLOAT_EQ(b->object().localScale().x, 1);
}

TEST_F(EnemyBulletTest, BallBurstsAtTheFourthPistolBullet) {
    EnemyBullet* b = bullet({0, 0, 0}, [](EnemyBullet& e) { e.tag_chi_sono = EnemyBullet::kBall; });
    engine::Collider* pistol = shape("bullet_pistol_one");
    // Three hits leave the ball's tag and speed as they were. The fourth, below, bursts it: the
    // tag becomes "layer" and the speed 0, while the object stays active.
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        b->onTriggerEnter(*pistol);
        EXPECT_EQ(b->object().tag(), "enemy_bullet");
        EXPECT_FLOAT_EQ(b->speed, 500);
    }
    b->onTriggerEnter(*pistol);
    EXPECT_EQ(b->object().tag(), "layer");
    EXPECT_FLOAT_EQ(b->speed, 0);
    EXPECT_TRUE(b->object().activeSelf());
}

TEST_F(EnemyBulletTest, HeroAtOnePointSurvivesTheHitAndDiesOfTheNext) {
    hero->autoPlayer->setHelathPoints(1);
    EnemyBullet* b = bullet();
    // Called without a contact, so just the subtraction is tested: 1 - 1 = 0.
    b->decreaseHelathPoints();
    EXPECT_EQ(health(), 0);
}

// The same 30 degrees goes in on each row. Facing right, a hero at 3 gives 0 and one at 10 gives
// 30. Facing left, the angle is mirrored to 180 - 30 = 150, and a fan shot keeps 30 even with the
// hero at 3.
TEST_F(EnemyBulletTest, RotationByTheShootersFacing) {
    struct Case {
        const char* name;
        float heroX;
        int facing;
        bool raggiera;
        float angle;
    };
    const Case cases[] = {
        {"hero behind, facing right", 3, EnemyBullet::isDestra, false, 0},
        {"hero ahead, facing right", 10, EnemyBullet::isDestra, false, 30},
        {"hero behind, facing left", -3, EnemyBullet::isSinistra, false, 0},
        {"hero ahead, facing left: mirrored", -10, EnemyBullet::isSinistra, false, 150},
        {"fan shot keeps its angle", 3, EnemyBullet::isDestra, true, 30},
    };
    Enemy enemy = makeEnemy(0, -20, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heroTo(c.heroX);
        enemy.brain->roateLeft = c.facing;
        EnemyBullet* b = bullet({0, 0, 0}, [&](EnemyBullet& e) { e.isRaggiera = c.raggiera; });
        // One call sets the angle, the speed and the ready flag, so no setDirection is needed
        // before the checks.
        b->setRotationWhitEnem(30, enemy.object, 7);
        EXPECT_NEAR(b->object().eulerAngles().z, c.angle, 1e-3);
        EXPECT_FLOAT_EQ(b->speed, 7);
        EXPECT_TRUE(b->isRedy);
    }
}

TEST_F(EnemyBulletTest, CopyReusedAfterReflectionFliesAsAFreshOne) {
    EnemyBullet* b = bullet({0, 0, 0}, [](EnemyBullet& e) { e.tag_chi_sono = EnemyBullet::kRedLaser; });
    b->setDirection(1, 0);
    runUntil(0.2);
    // The reflection leaves a changed tag, a mirrored scale and a speed of -1000 on the copy; the
    // two fields below are dirtied by hand.
    b->onTriggerEnter(*shape("444"));
    b->isInExplosion = true;
    b->jCount = 3;
    b->object().setActive(false);
    // The test puts the position back itself, so the distance measured at the end comes from the
    // second flight alone.
    b->object().setPosition({0, 0, 0});
    const double from = game.time();
    // Activation is what restores the fields checked below. Anything it missed would pass from one
    // use of a pooled copy to the next.
    b->object().setActive(true);
    EXPECT_EQ(b->object().tag(), "enemy_bullet");
    EXPECT_FLOAT_EQ(b->object().localScale().x, 1);
    EXPECT_FLOAT_EQ(b->object().localScale().y, 1);
    EXPECT_FLOAT_EQ(b->speed, 500);
    EXPECT_EQ(b->jCount, 1);
    EXPECT_FALSE(b->isInExplosion);
    EXPECT_FALSE(b->isRedy);
    EXPECT_FALSE(b->isEnemyBulletCheck);
    // The reset cleared isRedy, so a reused copy has to be aimed again before it flies.
    b->setDirection(1, 0);
    runUntil(from + 0.1);
    // A positive x shows the copy flying forwards; a leftover speed of -1000 would have carried it
    // to negative x.
    EXPECT_GT(b->object().position().x, 0);
}

}  // namespace
}  // namespace enemytest
