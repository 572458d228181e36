// Fixed turrets: the gun's reach, its bullets and firing effects, and the
// aim with its flip toward the hero.
#include <gtest/gtest.h>

#include <string>

#include "EnemyGunScene.h"
#include "enemies/EnemyGunTurret.h"
#include "enemies/EnemyTurret.h"
#include "world/JumpCollision.h"

namespace enemytest {
namespace {

// Builds turrets in a small stepped scene and checks what they do to the objects around them. The
// gun tests hand the gun a named bullet template, step the game and look up the copies with madeOf
// under that name, so a name used once keeps one case's bullets out of another's count. The aim
// tests move the hero instead and read the turret's rotation and the sign of its y scale. Both
// helpers set the fields while the object is inactive and switch it on last, so the component
// first runs with its final settings.
class TurretTest : public EnemyGunScene {
protected:
    template <class F>
    EnemyGunTurret* makeTurretGun(float x, F setup) {
        SceneObject* o = game.createObject("turret");
        o->setActive(false);
        o->setPosition({x, 0, 0});
        auto* g = o->addComponent<EnemyGunTurret>();
        g->speed = 7;
        // Runs after the default speed is set, so a case can override the 7, even with 0.
        setup(*g);
        o->setActive(true);
        return g;
    }
    EnemyTurret* makeAim(float x, bool flip) {
        SceneObject* o = game.createObject("aim");
        o->setActive(false);
        o->setPosition({x, 0, 0});
        auto* t = o->addComponent<EnemyTurret>();
        t->isFlippa = flip;
        o->setActive(true);
        return t;
    }
};

TEST_F(TurretTest, FiresOnceASecondOnlyWithTheHeroStrictlyWithin28) {
    struct Case {
        const char* name;
        float heroX;
        int shots;
    } cases[] = {{"exactly 28 right", 28, 0}, {"exactly 28 left", -28, 0}, {"27.5 right", 27.5f, 3},
                 {"27.5 left", -27.5f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit itself is out of reach: at 28 no shot is made, at 27.5 the gun fires, and the
        // same holds on the left.
        heroTo(c.heroX);
        const std::string name = std::string("t_") + c.name;
        SceneObject* t = bulletTemplate(name);
        EnemyGunTurret* g = makeTurretGun(0, [&](EnemyGunTurret& gun) { gun.EnemyBulletGo = t; });
        // The first shot at once, then one a second: three by 2.5 s.
        runUntil(game.time() + 2.5);
        EXPECT_EQ(static_cast<int>(madeOf(name).size()), c.shots);
        SceneObject::destroy(&g->object());
        steps(1);
    }
}

TEST_F(TurretTest, BulletsWithoutAnAxisGoStraightUpOrDownAtTheTurretsSpeed) {
    struct Case {
        bool fromDown;
        float dirY;
        float speed;
    } cases[] = {{true, 1, 7}, {false, -1, 7}, {true, 1, 0}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // Guns of earlier rows stay in the scene, so each row counts only the copies of its own
        // template: v0, v1, v2.
        const std::string name = "v" + std::to_string(n++);
        SceneObject* t = bulletTemplate(name, 9);
        makeTurretGun(0, [&](EnemyGunTurret& gun) {
            gun.EnemyBulletGo = t;
            gun.fromDown = c.fromDown;
            gun.speed = c.speed;
        });
        steps(2);
        ASSERT_EQ(madeOf(name).size(), 1u);
        auto* b = madeOf(name)[0]->getComponent<EnemyBullet>();
        EXPECT_FLOAT_EQ(b->_direction.y, c.dirY);
        EXPECT_FLOAT_EQ(b->speed, c.speed);
    }
}

TEST_F(TurretTest, AnAxisBulletWithoutAFirePointStartsAtTheTurretWithItsRotation) {
    SceneObject* t = bulletTemplate("axis");
    SceneObject* tip = game.createTemplate("tip", t);
    // The tip lies one unit along the bullet's own x axis, so the line from bullet to tip turns
    // with the bullet.
    tip->setLocalPosition({1, 0, 0});
    t->getComponent<EnemyBullet>()->target_Asse = tip;
    EnemyGunTurret* g = makeTurretGun(3, [&](EnemyGunTurret& gun) { gun.EnemyBulletGo = t; });
    // Set after activation but before the first step, so the first shot already sees the 45
    // degrees.
    g->object().setRotation(engine::Quaternion::euler(0, 0, 45));
    // The first shot comes on the frame after the first run.
    steps(2);
    ASSERT_EQ(madeOf("axis").size(), 1u);
    SceneObject* b = madeOf("axis")[0];
    EXPECT_NEAR(angleZ(*b), 45, 1e-3);
    EXPECT_NEAR(b->position().x, 3, 1e-4);
    EXPECT_NEAR(b->position().y, 0, 1e-4);
    // It flies along the turret's aim, from the turret.
    steps(3);
    const Vector3 p = b->position();
    // From (3, 0) at 45 degrees y grows as fast as x, hence y = x - 3.
    EXPECT_NEAR(p.y, p.x - 3, 1e-3);
    EXPECT_GT(p.x, 3);
}

TEST_F(TurretTest, MuzzleFlashForAFifthOfASecondAndThePartsBounce) {
    SceneObject* flash = game.createObject("flash");
    SceneObject* firePoint = game.createObject("fire_point");
    SceneObject* part = game.createObject("part");
    auto* pad = part->addComponent<JumpCollision>();
    SceneObject* t = bulletTemplate("flashy");
    makeTurretGun(0, [&](EnemyGunTurret& gun) {
        gun.EnemyBulletGo = t;
        gun.fire = flash;
        gun.objectScale_firePosition = firePoint;
        gun.objectScale = part;
    });
    steps(1);
    EXPECT_FALSE(flash->activeSelf()) << "hidden at the first run";
    steps(1);
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_NE(pad->caso, 3) << "the part bounces";
    // This is a time on the game's clock, not a wait: it leaves room for the frames before the
    // shot as well as the flash's fifth of a second.
    runUntil(0.25);
    EXPECT_FALSE(flash->activeSelf());
}

TEST_F(TurretTest, AimTurnsToTheHeroAndFlipsWhenHeCrossesXPlusOne) {
    // One right and one up from the turret gives 45 degrees, and x = 1 is the flip limit itself.
    heroObject->setPosition({1, 1, 0});
    EnemyTurret* t = makeAim(0, true);
    steps(1);
    // Exactly at x + 1: neither side's test passes.
    EXPECT_FLOAT_EQ(t->object().localScale().y, 1);
    EXPECT_FALSE(t->isRight || t->isLeft);
    EXPECT_NEAR(angleZ(t->object()), 45, 1e-3);

    struct Step {
        float heroX;
        // Moving from 5 to 6 must not flip again, while 0.5 flips back although the hero is still
        // right of the turret, because the limit is 1 and not 0.
        float scaleY;
    } walk[] = {{5, -1}, {6, -1}, {0.5f, 1}, {-4, 1}, {1.5f, -1}};
    for (const Step& s : walk) {
        SCOPED_TRACE(s.heroX);
        heroObject->setPosition({s.heroX, 1, 0});
        steps(1);
        EXPECT_FLOAT_EQ(t->object().localScale().y, s.scaleY);
    }
}

TEST_F(TurretTest, AnInactiveActivationAreaFreezesTheAim) {
    heroObject->setPosition({0, 5, 0});
    EnemyTurret* t = makeAim(0, true);
    SceneObject* area = game.createObject("area");
    t->activeDistance = area;
    steps(1);
    EXPECT_NEAR(angleZ(t->object()), 90, 1e-3);
    area->setActive(false);
    heroObject->setPosition({5, 0, 0});
    steps(2);
    EXPECT_NEAR(angleZ(t->object()), 90, 1e-3);
    // The hero began left of the limit and the first step already flipped 1 to -1, while in the
    // walk above the left side gives 1. The sign therefore follows the number of flips, not the
    // side. An aim still running would flip back to 1 for the hero at 5.
    EXPECT_FLOAT_EQ(t->object().localScale().y, -1) << "no flip either";
}

}  // namespace
}  // namespace enemytest
