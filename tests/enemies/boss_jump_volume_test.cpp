// The boss's jump volume: the electric-blade strike that raises the barrier
// while the boss is unhittable, its sparks, and the box the boss's movement
// switches on and off.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnimatorStates.h"
#include "destruction/ExplosionScene.h"
#include "enemies/Animazione3d.h"
#include "enemies/BossCollisionSalto.h"
#include "enemies/EnemyColpito.h"
#include "enemies/z_enemyFollowPlayer.h"
#include "engine/animator.h"
#include "engine/physics3d.h"
#include "weapons/armModel.h"
#include "weapons/armSelect.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Two things decide a strike's outcome: the clip the boss is playing, set with plays(), and the
// sword in the shared armSelect, set with equip(). strike() then hands the blade's collider to the
// box's onTriggerEnter and returns the objects spawned meanwhile, while barrierUp() reads the
// barrier's collider. The tests run the game clock on to see when the barrier drops.
class BossJumpVolumeTest : public exptest::ExplosionScene {
protected:
    BossJumpVolumeTest() {
        // The tags have to be declared before any object in the fixture or a test takes one of
        // them.
        for (const char* t : {"431", "444", "enemy"}) game.settings().declareTag(t);
        content();
        makeHero(false);
        // armSelect is one shared instance, so its sword is kept before a test equips another and
        // put back by the destructor.
        keptSword = armSelect::getInstance()->arm_sword;

        boss = game.createObject("boss");
        boss->setTag("enemy");
        // The boss is activated after its components and fields are complete, so nothing starts
        // with a missing model or isBoss still false.
        boss->setActive(false);
        SceneObject* model = game.createObject("model", boss);
        model->addComponent<engine::Animator>()->setController(controllerWithStates({"walk", "idle", "flyidle"}));
        anim = boss->addComponent<Animazione3d>();
        anim->walk = "walk";
        anim->idle = "idle";
        brain = boss->addComponent<z_enemyFollowPlayer>();
        brain->old_anim = model;
        brain->isBoss = true;
        boss->addComponent<EnemyColpito>()->isBoss = true;
        boss->setActive(true);

        barrier = game.createObject("barrier");
        barrier->addComponent<engine::BoxCollider>();
        SceneObject* o = game.createObject("jump_box");
        o->setActive(false);
        // Away from the origin, so that sparks placed at the box can be told from sparks placed at
        // the world's origin.
        o->setPosition({4, 3, 0});
        o->addComponent<engine::BoxCollider>()->isTrigger = true;
        box = o->addComponent<BossCollisionSalto>();
        box->enemyColpito = boss;
        box->Barriera = barrier;
        o->setActive(true);

        SceneObject* blade = game.createObject("blade");
        blade->setTag("431");
        bladeShape = blade->addComponent<engine::BoxCollider>();
        // The barrier's collider is created enabled; after this step the box component has
        // switched it off, which is the state the first test checks.
        steps(1);
    }
    ~BossJumpVolumeTest() override { armSelect::getInstance()->arm_sword = keptSword; }

    // A new row replaces the old one instead of being edited, so the kept sword is never altered.
    void equip(int sword) {
        auto row = std::make_shared<armModel>();
        row->name1 = sword;
        armSelect::getInstance()->arm_sword = row;
    }
    void plays(const std::string& clip) { anim->olt_startAnimation_without_colpo(1, clip, false); }
    void steps(int n) { game.runFrames(n, 0.02f); }
    void runUntil(double t) {
        while (game.time() < t - 1e-6) game.step(0.02f);
    }
    bool barrierUp() const { return barrier->getComponent<engine::BoxCollider>()->enabled(); }
    // The handler is called directly, so the result doesn't depend on where the blade stands. The
    // blade's current tag still counts.
    std::vector<SceneObject*> strike() {
        return spawnedBy([&] { box->onTriggerEnter(*bladeShape); });
    }

    SceneObject* boss = nullptr;
    SceneObject* barrier = nullptr;
    Animazione3d* anim = nullptr;
    z_enemyFollowPlayer* brain = nullptr;
    BossCollisionSalto* box = nullptr;
    engine::Collider* bladeShape = nullptr;
    std::shared_ptr<armModel> keptSword;
};

TEST_F(BossJumpVolumeTest, ABladeStrikeInFlyidleRaisesTheBarrierFor3Point1SecondsWithSparks) {
    EXPECT_FALSE(barrierUp()) << "off from the start";
    equip(431);
    plays("flyidle");
    const double t0 = game.time();
    const std::vector<SceneObject*> sparks = strike();
    EXPECT_TRUE(barrierUp());
    ASSERT_EQ(sparks.size(), 3u);
    // One blue at (0, 0), then two red at (0, 0) and (0, 2), all from the box's position.
    const struct {
        const char* name;
        float x, y;
    } want[] = {{"s1(Clone)", 4, 3}, {"s0(Clone)", 4, 3}, {"s0(Clone)", 4, 5}};
    // Each spark may satisfy one entry only. Without the marks a single red spark could stand for
    // two entries; with them the spawn order doesn't matter either.
    std::vector<bool> matched(3, false);
    for (const auto& w : want) {
        bool found = false;
        for (std::size_t i = 0; i < sparks.size() && !found; ++i) {
            if (matched[i] || sparks[i]->name() != w.name) continue;
            if (std::abs(sparks[i]->position().x - w.x) > 1e-4 || std::abs(sparks[i]->position().y - w.y) > 1e-4) continue;
            matched[i] = found = true;
        }
        EXPECT_TRUE(found) << w.name << " at " << w.x << ", " << w.y;
    }
    runUntil(t0 + 3.0);
    EXPECT_TRUE(barrierUp());
    // The end at 3.1 s lies between the two checks at 3.0 and 3.15, with room for a step or two of
    // 0.02 s.
    runUntil(t0 + 3.15);
    EXPECT_FALSE(barrierUp());
}

// The clip gates the barrier but not the effects: the same sword still gives its three sparks.
TEST_F(BossJumpVolumeTest, InAnotherStateOnlySparks) {
    equip(431);
    plays("walk");
    EXPECT_EQ(strike().size(), 3u);
    EXPECT_FALSE(barrierUp());
}

TEST_F(BossJumpVolumeTest, ALaterStrikeMovesTheBarriersEnd) {
    equip(431);
    plays("flyidle");
    const double t0 = game.time();
    strike();
    runUntil(t0 + 2);
    strike();
    // The first strike alone would end at 3.1, so a barrier still up at 3.3 shows that the old end
    // was dropped. The new one falls at 2 + 3.1 = 5.1, before the check at 5.15.
    runUntil(t0 + 3.3);
    EXPECT_TRUE(barrierUp());
    runUntil(t0 + 5.15);
    EXPECT_FALSE(barrierUp());
}

// The return value tells whether the sword was matched, not whether anything was spawned: 444
// gives false and still makes one effect.
TEST_F(BossJumpVolumeTest, SparksBySword) {
    struct Case {
        int sword;
        std::size_t effects;
        bool matched;
    } cases[] = {{430, 2, true}, {432, 3, true}, {433, 3, true}, {445, 3, true}, {446, 3, true}, {447, 3, true}, {444, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sword);
        equip(c.sword);
        bool result = false;
        EXPECT_EQ(spawnedBy([&] { result = box->scintilla(0, 0, 0); }).size(), c.effects);
        EXPECT_EQ(result, c.matched);
    }
}

TEST_F(BossJumpVolumeTest, ANonElectricBladeDoesNothing) {
    equip(431);
    plays("flyidle");
    // The equipped sword stays 431 and the boss stays in flyidle, so the blade's tag alone stops
    // both the sparks and the barrier.
    bladeShape->object().setTag("444");
    EXPECT_TRUE(strike().empty());
    EXPECT_FALSE(barrierUp());
}

// The call is ignored while the boss walks, even though it asks for off. In flyidle the same call
// works in both directions.
TEST_F(BossJumpVolumeTest, TheBossSwitchesTheBoxOnlyWhileUnhittable) {
    brain->BossCollider = &box->object();
    auto* shape = box->object().getComponent<engine::BoxCollider>();
    plays("walk");
    brain->bossColliderAndBarrierEnable(false);
    EXPECT_TRUE(shape->enabled()) << "hittable: left as it is";
    plays("flyidle");
    brain->bossColliderAndBarrierEnable(false);
    EXPECT_FALSE(shape->enabled());
    brain->bossColliderAndBarrierEnable(true);
    EXPECT_TRUE(shape->enabled());
}

TEST_F(BossJumpVolumeTest, TheBoxFollowsItsPointAtItsHeightOffset) {
    SceneObject* point = game.createObject("point");
    point->setPosition({7, 2, 5});
    box->followTargetXyNOZ = point;
    box->scosatamentoY = 1.5f;
    steps(1);
    // The height is 2 + 1.5 = 3.5. The point's z of 5 is not taken over; the box is expected at z
    // 0.
    exptest::expectAt(box->object(), {7, 3.5f, 0});
}

}  // namespace
