// The mover's contact rules, driven through real capsule contacts: enemies,
// death zones, breakable wood, moving platforms, the wall cling and the
// fireball against enemies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "destruction/WoodsCrash.h"
#include "enemies/EnemyColpito.h"
#include "world/TerrainY.h"

#include "HeroScene.h"

using namespace herotest;

namespace {

class Contacts : public HeroScene {
protected:
    // A fresh level for each case of a table, with the tags of what the hero runs into.
    struct Level : LocalLevel {
        explicit Level(Contacts& owner)
            : LocalLevel(owner, {"enemy", "*-destP", "woods_exp", "woods_exp_cassa", "MovingPlatform",
                                 "terrain_jump_left", "terrain_jump_right"}) {
            owner.bar = bar;
        }
    };

    int health() const { return hero->getAdaptorPlayer()->getHealthPoints(); }
    void setHealth(int points) {
        hero->getAdaptorPlayer()->setHelathPoints(points);
        hero->getAdaptorPlayer()->setImageHealtByInt(points);
    }
    // Frames until the condition holds; false when it never did.
    template <class Pred>
    bool stepUntil(engine::Game& g, Pred done, int maxFrames = 120) {
        for (int i = 0; i < maxFrames; ++i) {
            g.step(kFrame);
            if (done()) return true;
        }
        return false;
    }

    engine::Image* bar = nullptr;
};

}  // namespace

// Running into an enemy costs a point in the enemy's push-back and one more
// for the touch; the push-back knocks the hero away from the enemy at 20
// and launches him at 30.
TEST_F(Contacts, RunningIntoAnEnemyCostsTwoPointsAndKnocksTheHeroAway) {
    struct Case {
        const char* name;
        bool enemyOnTheRight;
        int startHealth;
        int healthAfter;
        bool dies;
    };
    const Case cases[] = {
        {"enemy ahead on the right", true, 10, 8, false},
        {"enemy ahead on the left", false, 10, 8, false},
        {"the second point of the touch kills at 1", true, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level(*this);
        ground();
        buildHero();
        level.local.runFrames(30, kFrame);
        setHealth(c.startHealth);
        const float side = c.enemyOnTheRight ? 1.0f : -1.0f;
        SceneObject* enemy = box("enemy", {3 * side, 1, 0}, {1, 2, 2}, "enemy");
        enemy->addComponent<EnemyColpito>();
        mover->LeftRightSpeed(!c.enemyOnTheRight);

        ASSERT_TRUE(stepUntil(level.local, [&] { return health() != c.startHealth || hero->getIsPlayerDead(); }));
        EXPECT_EQ(health(), c.healthAfter);
        EXPECT_EQ(hero->getIsPlayerDead(), c.dies);
        if (c.dies) continue;
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.healthAfter / 10.0f);
        // The push: its speed took one step toward the target (0) and the launch waits for the next frame.
        const float dt = level.local.deltaTime();
        EXPECT_FLOAT_EQ(mover->currentSpeed, -side * (20 - 30 * dt));
        EXPECT_FLOAT_EQ(mover->JForce, 30);
        EXPECT_FLOAT_EQ(mover->horizontal, 0);

        const Vector3 before = moverObject->position();
        float highest = before.y;
        for (int i = 0; i < 10; ++i) {
            level.local.step(kFrame);
            highest = std::max(highest, moverObject->position().y);
        }
        EXPECT_LT((moverObject->position().x - before.x) * side, -1) << "knocked away from the enemy";
        EXPECT_GT(highest, before.y + 1) << "and up";
        EXPECT_EQ(health(), c.healthAfter) << "one touch, one charge";
    }
}

// The hero falls onto a tagged block.
TEST_F(Contacts, LandingOnTaggedBlocks) {
    struct Case {
        const char* name;
        const char* tag;
        bool fireball, crate, withTerrainY;
        bool dies;
        int healthAfter;
        bool broken, riding, fireballAfter;
    };
    const Case cases[] = {
        {"death zone", "*-destP", false, false, false, true, 10, false, false, false},
        {"wood costs a point and breaks", "woods_exp", false, false, false, false, 9, true, false, false},
        {"a fireball breaks wood for free and goes on", "woods_exp", true, false, false, false, 10, true, false, true},
        {"a fireball breaking a crate bounces and ends", "woods_exp", true, true, false, false, 10, true, false, false},
        {"a solid platform is ridden", "MovingPlatform", false, false, true, false, 10, false, true, false},
        {"a platform without TerrainY is only ground", "MovingPlatform", false, false, false, false, 10, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level(*this);
        SceneObject* block = box("block", {0, -0.5f, 0}, {6, 1, 4}, c.tag);
        auto* wood = block->addComponent<WoodsCrash>();
        wood->isCassa = c.crate;
        if (c.withTerrainY) block->addComponent<TerrainY>();
        buildHero({0, 4, 0});
        level.local.step(kFrame);
        hero->sferaFuoco = c.fireball;

        bool bounced = false;
        for (int i = 0; i < 60; ++i) {
            level.local.step(kFrame);
            if (c.crate && wood->isEsploso && !bounced) {
                bounced = true;
                EXPECT_FLOAT_EQ(mover->JForce, 19.5f) << "the smallest charged jump";
                EXPECT_EQ(hero->jumpCount, 2);
            }
        }
        EXPECT_EQ(hero->getIsPlayerDead(), c.dies);
        EXPECT_EQ(health(), c.healthAfter);
        EXPECT_EQ(wood->isEsploso, c.broken);
        EXPECT_EQ(block->getComponent<engine::BoxCollider>()->isTrigger, c.broken) << "broken blocks let the hero through";
        EXPECT_EQ(moverObject->parent() == block, c.riding);
        EXPECT_EQ(hero->sferaFuoco, c.fireballAfter);
    }
}

// The hero in the air runs into a side wall: he clings only when jumpCount
// is 1 and he is on the wall's own side, two units or more from its centre.
TEST_F(Contacts, WallClingNeedsOneJumpAndTheWallsSide) {
    struct Case {
        const char* name;
        const char* tag;
        bool fromTheLeft;
        int jumpCount;
        float thickness;
        bool clings;
    };
    const Case cases[] = {
        {"left wall, one jump", "terrain_jump_left", true, 1, 4, true},
        {"right wall, one jump", "terrain_jump_right", false, 1, 4, true},
        {"on the ground count", "terrain_jump_left", true, 0, 4, false},
        {"after a second jump", "terrain_jump_left", true, 2, 4, false},
        {"right wall reached from its left", "terrain_jump_right", true, 1, 4, false},
        {"a thin wall keeps the hero too near its centre", "terrain_jump_left", true, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level(*this);
        const float side = c.fromTheLeft ? -1.0f : 1.0f;
        // A wall at x 10; the capsule starts 0.3 units from its face.
        box("wall", {10, 0, 0}, {c.thickness, 60, 4}, c.tag);
        buildHero({10 + side * (c.thickness / 2 + 0.6f), 10, 0});
        level.local.step(kFrame);
        hero->jumpCount = c.jumpCount;
        hero->jump = c.jumpCount != 0;
        mover->LeftRightSpeed(!c.fromTheLeft);

        ASSERT_TRUE(stepUntil(level.local, [&] { return mover->isRightSideTouch() || mover->isInLateralTerrain; }, 60))
            << "the capsule never reached the wall";
        EXPECT_EQ(mover->isInLateralTerrain, c.clings);
        const bool left = std::string(c.tag) == "terrain_jump_left";
        EXPECT_EQ(hero->getJumpLeft(), c.clings && left);
        EXPECT_EQ(hero->getJumpRight(), c.clings && !left);
        if (c.clings) {
            EXPECT_FLOAT_EQ(mover->horizontal, 0);
            EXPECT_FLOAT_EQ(mover->currentSpeed, 0);
            EXPECT_TRUE(hero->jump);
        } else {
            EXPECT_NE(mover->horizontal, 0);
        }
    }
}

// A fireball hitting an enemy damages it by 15 unless it is a boss; either
// way the hero bounces (launch 35), turns immune for 0.15 s and the fireball ends.
TEST_F(Contacts, FireballAgainstAnEnemyBouncesAndEndsSparingBosses) {
    struct Case {
        const char* name;
        bool boss;
        int damage;
    };
    const Case cases[] = {{"plain enemy", false, 15}, {"boss", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level(*this);
        SceneObject* enemy = box("enemy", {4, 10, 0}, {2, 60, 4}, "enemy");
        auto* target = enemy->addComponent<EnemyColpito>();
        target->isBoss = c.boss;
        target->maxHit = 100;  // survives the hit, so its damage can be read
        buildHero({2.2f, 12, 0});
        level.local.step(kFrame);
        hero->sferaFuoco = true;
        mover->LeftRightSpeed(false);

        ASSERT_TRUE(stepUntil(level.local, [&] { return !hero->sferaFuoco; }, 90));
        EXPECT_EQ(target->counterBulletOneHit, c.damage);
        EXPECT_EQ(health(), 10);
        EXPECT_FLOAT_EQ(mover->JForce, 35);
        EXPECT_EQ(hero->jumpCount, 1);
        EXPECT_TRUE(mover->isDisableHit);
        level.local.runFrames(10, kFrame);
        EXPECT_FALSE(mover->isDisableHit) << "immune for 0.15 s only";
        EXPECT_EQ(target->counterBulletOneHit, c.damage);
    }
}
