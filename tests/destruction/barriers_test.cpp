// Barriers: the boss barrier's minion test, green and pillar barriers, the
// timed shot counter and the red runner barrier with its trigger.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RegistrationCheck.h"
#include "destruction/Barrier.h"
#include "destruction/BarrierCounter.h"
#include "destruction/BarrierPirulettoScript.h"
#include "destruction/BarrierRedDestroy.h"
#include "destruction/RedBarrierIstantiate.h"
#include "destruction/WoodsCrash.h"
#include "enemies/Animazione3d.h"
#include "enemies/Autoregnerate.h"
#include "enemies/EnemyColpito.h"
#include "tests/destruction/DestructionScene.h"
#include "utils/AnimationFadeInOut.h"
#include "weapons/armModel.h"
#include "weapons/armSelect.h"

using namespace destrtest;

namespace {

// Fixture for the Barrier tests: a hero facing right, a weapon whose power_bullet each test may
// set, and a template for the breaking effect. The tests call onTriggerEnter themselves, so a hit
// happens exactly when and as often as a test says.
class Barriers : public DestructionScene {
protected:
    Barriers() {
        makeHero(false);
        weapon = std::make_shared<armModel>();
        // The selector is reached through a shared instance that outlives the fixture, so every
        // field the tests lean on is set here instead of trusting what an earlier test left.
        armSelect* s = armSelect::getInstance();
        s->arm_fire1 = weapon;
        s->isSword = false;
        s->currentArmSelect = 0;
        effect = game.createTemplate("barrier_boom");
    }
    // Takes the weapon out of the shared selector, which would otherwise still hold it when the
    // next test starts.
    ~Barriers() override { armSelect::getInstance()->arm_fire1 = nullptr; }

    // A green barrier with its fade, at (3, 1, 0).
    Barrier* barrier(int points, bool withEffect = true, const std::vector<SceneObject*>& pillars = {}) {
        SceneObject* o = game.createObject("barriera");
        o->setPosition({3, 1, 0});
        // The object stays inactive while its components and fields are filled, so whatever runs
        // on activation sees them complete. The pillar test depends on this: it finds
        // isPirulettiExplosion already true before the first step.
        o->setActive(false);
        SceneObject* fade = game.createObject("fade", o);
        fade->addComponent<engine::SpriteRenderer>();
        fade->addComponent<AnimationFadeInOut>();
        auto* b = o->addComponent<Barrier>();
        b->isVerde = true;
        b->puntiBarriera = points;
        b->fadeObject = fade;
        if (withEffect) b->esplosioneBarriera = effect;
        for (SceneObject* p : pillars) b->listaPiruletti.emplace_back(p);
        o->setActive(true);
        return b;
    }
    std::shared_ptr<armModel> weapon;
    SceneObject* effect = nullptr;
};

// No living minion: projectiles and blades do not count, "TargetAsse" does.
TEST_F(Barriers, ABossBarrierCountsHitsOnlyWhileAMinionLives) {
    // With a power of 1 the counter equals the number of counted hits.
    weapon->power_bullet = 1;
    struct Case {
        const char* name;
        bool templates;
        int wrappers;      // minions spawned
        int alive;         // of which still have their enemy
        bool hitsCount;
    };
    // Only the last row leaves an enemy alive, so it is the only one where projectiles and blades
    // count. The rows before it cover the ways to have none: no templates, no wrappers, and
    // wrappers whose enemy is gone.
    const Case cases[] = {
        {"no minion templates", false, 0, 0, false},
        {"none spawned yet", true, 0, 0, false},
        {"all dead", true, 2, 0, false},
        {"one alive", true, 2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 1000 points keep the barrier far from breaking, as a case adds 4 at most.
        Barrier* b = barrier(1000);
        SceneObject* spawner = game.createObject("spawner");
        auto* minions = spawner->addComponent<Autoregnerate>();
        if (c.templates) minions->listaNemici.emplace_back(game.createTemplate("minion"));
        for (int i = 0; i < c.wrappers; ++i) {
            SceneObject* wrapper = game.createObject("wrapper");
            // A minion is alive while its wrapper still has a child. With 2 wrappers and 1 alive,
            // wrapper 0 gets an enemy and wrapper 1 stays empty.
            if (i < c.alive) game.createObject("enemy", wrapper);
            minions->listaNemiciIstanziati.emplace_back(wrapper);
        }
        b->autoGenerateEnemy = spawner;
        for (const char* tag : {"bullet_pistol_one", "444", "430"}) b->onTriggerEnter(*shape3d(tag));
        EXPECT_EQ(b->counterHitBarriera, c.hitsCount ? 3 : 0);
        // The tag is the same here as for "other" below, so it is the second argument that makes
        // this contact count. It adds 1 in both situations: 3 becomes 4 with a living minion, 0
        // becomes 1 without.
        b->onTriggerEnter(*shape3d("Untagged", "TargetAsse"));
        EXPECT_EQ(b->counterHitBarriera, c.hitsCount ? 4 : 1) << "\"TargetAsse\" counts without the test";
        b->onTriggerEnter(*shape3d("Untagged", "other"));
        EXPECT_EQ(b->counterHitBarriera, c.hitsCount ? 4 : 1) << "anything else does nothing";
        SceneObject::destroy(&b->object());
        step();
    }
}

// 4, 8, 12: the third hit of power 4 reaches 10 points.
TEST_F(Barriers, AGreenBarrierBreaksWhenThePowerReachesItsPoints) {
    weapon->power_bullet = 4;
    Barrier* b = barrier(10);
    step();
    // One collider serves for all three hits: each call counts by itself, and the barrier keeps no
    // memory of a shot that already struck it.
    engine::Collider* shot = shape3d("bullet_pistol_one");
    for (int hit = 1; hit <= 2; ++hit) {
        b->onTriggerEnter(*shot);
        EXPECT_EQ(b->counterHitBarriera, 4 * hit);
        EXPECT_FALSE(b->object().isDestroying());
    }
    EXPECT_TRUE(copiesNamed("barrier_boom(Clone)").empty());
    b->onTriggerEnter(*shot);
    EXPECT_TRUE(b->object().isDestroying());
    const auto made = copiesNamed("barrier_boom(Clone)");
    ASSERT_EQ(made.size(), 1u);
    exptest::expectAt(*made[0], {3, 1, 0});
}

// A boss's barrier breaking hands its hit clip the speed for after the barrier.
TEST_F(Barriers, ABrokenBossBarrierSetsTheBossHitClipSpeed) {
    // Power 10 against 10 points breaks the barrier with a single hit.
    weapon->power_bullet = 10;
    SceneObject* bossObject = game.createObject("boss");
    auto* boss = bossObject->addComponent<Animazione3d>();
    boss->colpito_after_barriera = 2.5f;
    Barrier* b = barrier(10);
    b->anim3d = boss;
    step();
    b->onTriggerEnter(*shape3d("bullet_pistol_one"));
    ASSERT_TRUE(b->object().isDestroying());
    EXPECT_FLOAT_EQ(boss->colpito_speed, 2.5f);
}

// The first barrier has no effect: a hit of 4 passes its 1 point, yet it stays. The second has no
// fade and 100 points, so the same hit only shows that it counts without logging an error.
TEST_F(Barriers, WithoutItsEffectOrItsFadeABarrierCountsButNeverBreaks) {
    weapon->power_bullet = 4;
    Barrier* b = barrier(1, false);
    SceneObject* bare = game.createObject("senza_fade");
    auto* plain = bare->addComponent<Barrier>();
    plain->isVerde = true;
    plain->puntiBarriera = 100;
    step();
    engine::Collider* shot = shape3d("bullet_pistol_one");
    b->onTriggerEnter(*shot);
    plain->onTriggerEnter(*shot);
    EXPECT_EQ(b->counterHitBarriera, 4);
    EXPECT_FALSE(b->object().isDestroying());
    EXPECT_EQ(plain->counterHitBarriera, 4);
    EXPECT_EQ(errors(), 0u);
}

// Blades cut pillars, projectiles do not; the barrier breaks on the first
// counted hit after the last pillar has gone.
TEST_F(Barriers, APillarBarrierBreaksOnTheHitAfterItsLastPillarIsCut) {
    SceneObject* pillarBoom = game.createTemplate("pillar_boom");
    std::vector<BarrierPirulettoScript*> pillars;
    std::vector<SceneObject*> pillarObjects;
    for (float x : {1.0f, 5.0f}) {
        SceneObject* o = game.createObject("piruletto");
        o->setPosition({x, 0, 0});
        auto* p = o->addComponent<BarrierPirulettoScript>();
        p->esplosionePiruletto = pillarBoom;
        pillars.push_back(p);
        pillarObjects.push_back(o);
    }
    Barrier* b = barrier(0, true, pillarObjects);
    // The helper builds green barriers, so the flag is turned off afterwards to let the pillars
    // decide instead of the points.
    b->isVerde = false;
    SceneObject& wall = b->object();
    ASSERT_TRUE(b->isPirulettiExplosion);
    step();
    engine::Collider* shot = shape3d("bullet_pistol_one");
    engine::Collider* blade = shape3d("444");

    pillars[0]->onTriggerEnter(*shot);
    EXPECT_FALSE(pillars[0]->isPirulettoDistrutto) << "projectiles do not cut pillars";
    pillars[0]->onTriggerEnter(*blade);
    EXPECT_TRUE(pillars[0]->isPirulettoDistrutto);
    // Lets the cut pillar leave first, so that only the pillar at x 5 can be the reason the next
    // hit fails to break the barrier.
    step();
    b->onTriggerEnter(*blade);
    EXPECT_FALSE(wall.isDestroying()) << "one pillar still stands";

    pillars[1]->onTriggerEnter(*shape3d("430"));
    EXPECT_EQ(copiesNamed("pillar_boom(Clone)").size(), 2u);
    EXPECT_FALSE(wall.isDestroying()) << "cutting the last pillar does not break the barrier";
    // A frame with no pillar left changes nothing: the barrier does not watch its pillars, it
    // needs another hit.
    step();
    EXPECT_FALSE(wall.isDestroying());
    b->onTriggerEnter(*shot);
    EXPECT_TRUE(wall.isDestroying());
    EXPECT_EQ(copiesNamed("barrier_boom(Clone)").size(), 1u);
}

// Fixture for BarrierCounter, which ends either by the number of shots passed to incraseHit or by
// time. A duration of 0 switches the time limit off, which lets a test look at one way of ending
// alone. The duration is set before activation.
class TimedBarrier : public DestructionScene {
protected:
    BarrierCounter* counter(float duration) {
        SceneObject* o = game.createObject("barriera_tempo");
        o->setPosition({2, 3, 1});
        o->setTag("444");
        o->setActive(false);
        auto* c = o->addComponent<BarrierCounter>();
        c->currentDuration = duration;
        o->setActive(true);
        return c;
    }
    // The two effects stand 0.5 and 1.5 to the right of the barrier at (2, 3, 1), hence x 2.5 and
    // 3.5. The ASSERT leaves only this helper, so a calling test goes on after a wrong count.
    void expectEndExplosions() const {
        const auto made = copiesNamed("p04(Clone)");
        ASSERT_EQ(made.size(), 2u);
        exptest::expectAt(*made[0], {2.5f, 3, 1});
        exptest::expectAt(*made[1], {3.5f, 3, 1});
    }
};

TEST_F(TimedBarrier, AbsorbsSixShotsAndEndsOnTheSeventh) {
    // A Ref tests false once its object is gone, so it can be asked after the barrier ends, where
    // a plain pointer would dangle.
    Ref<BarrierCounter> c = counter(0);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        c->incraseHit(1);
        EXPECT_EQ(c->currentHit, i);
        step();
        ASSERT_TRUE(c);
    }
    EXPECT_TRUE(copiesNamed("p04(Clone)").empty());
    // The explosions exist as soon as the call returns, while the barrier itself goes only with
    // the next step.
    c->incraseHit(1);
    expectEndExplosions();
    step();
    EXPECT_FALSE(c);
}

TEST_F(TimedBarrier, EndsByTimeUnlessItsDurationIsZero) {
    Ref<BarrierCounter> never = counter(0);
    Ref<BarrierCounter> timed = counter(3);
    // The checks sit 0.1 s either side of the 3 s limit, at 2.9 and 3.1, which leaves room for
    // frame rounding. The two explosions counted then belong to the timed barrier alone.
    runFor(2.9f);
    EXPECT_TRUE(timed);
    EXPECT_TRUE(copiesNamed("p04(Clone)").empty());
    runFor(0.2f);
    EXPECT_FALSE(timed);
    EXPECT_EQ(copiesNamed("p04(Clone)").size(), 2u);
    runFor(60);
    EXPECT_TRUE(never);
}

TEST_F(TimedBarrier, ACircleBarrierPushesTheHeroAwayFromWhereHeFaces) {
    for (bool facesLeft : {false, true}) {
        SCOPED_TRACE(facesLeft);
        CharacterMove* h = makeHero(facesLeft);
        // The hero is inactive while he gets his body, so rb is in place when he is activated
        // again.
        h->object().setActive(false);
        auto* body = h->object().addComponent<engine::Rigidbody2D>();
        body->gravityScale = 0;
        h->rb = body;
        h->object().setActive(true);
        BarrierCounter* c = counter(0);
        c->player = h;
        c->spostaPlayer();
        step();
        EXPECT_FLOAT_EQ(body->velocity().x, 0) << "only a circle barrier pushes";
        c->isBarrierCircle = true;
        c->spostaPlayer();
        step();
        EXPECT_EQ(body->velocity().x > 0, facesLeft);
        // Needed for the hero facing right: a velocity of 0 would also satisfy the line above,
        // since "not greater than 0" matches facesLeft being false.
        EXPECT_NE(body->velocity().x, 0);
        SceneObject::destroy(&h->object());
        step();
    }
}

class RedBarrier : public DestructionScene {
protected:
    RedBarrier() { makeHero(false); }
};

TEST_F(RedBarrier, BreaksWoodenBlocksAndSkipsEnemiesWithoutDamage) {
    SceneObject* o = game.createObject("Run_Barrier_Red");
    o->setPosition({4, 0, 0});
    auto* red = o->addComponent<BarrierRedDestroy>();
    step();
    // The shape gets its WoodsCrash after the last step, so the block has to break without having
    // lived through a frame.
    engine::Collider* crate = shape3d("woods_exp_cassa", "cassa");
    WoodsCrash* wood = crate->object().addComponent<WoodsCrash>();
    red->onTriggerEnter(*crate);
    EXPECT_TRUE(wood->isEsploso);
    // The block is not destroyed but lifted by kOutOfPlay from its height of -500.
    EXPECT_NEAR(crate->object().position().y, -500 + WoodsCrash::kOutOfPlay, 1e-3f);

    engine::Log::clear();
    red->onTriggerEnter(*shape3d("enemy", "nemico_senza_danni"));
    EXPECT_EQ(errors(), 0u) << "an enemy without its damage component is passed over";

    red->isInstantiateElement = true;
    engine::Collider* second = shape3d("woods_exp", "legno");
    WoodsCrash* untouched = second->object().addComponent<WoodsCrash>();
    red->onTriggerEnter(*second);
    EXPECT_FALSE(untouched->isEsploso) << "a barrier being placed ignores every contact";
}

TEST_F(RedBarrier, TheTriggerBringsTheBarrierWhichExplodesAfterItsDelay) {
    // The template holds nothing but the BarrierRedDestroy component. Its copy is named after the
    // last part of the path, with "(Clone)" added.
    templ("Barrier/Run_Barrier_Red", R"([{"class": "BarrierRedDestroy"}])");
    SceneObject* trigger = game.createObject("trigger_rosso");
    trigger->setPosition({6, 1, 0});
    auto* t = trigger->addComponent<RedBarrierIstantiate>();
    t->secondAfterDestroy = 2;
    step();
    t->onTriggerEnter(*shape3d("Untagged"));
    EXPECT_FALSE(trigger->isDestroying()) << "only the hero's body counts";

    // Both contacts come within one frame. The trigger is only marked for destruction after the
    // first, so the second still reaches it and must not bring another barrier.
    const auto made = spawnedBy([&] {
        t->onTriggerEnter(*shape3d("Player"));
        t->onTriggerEnter(*shape3d("Player"));
    });
    std::size_t barriers = 0, booms = 0;
    for (SceneObject* m : made) {
        barriers += m->name() == "Run_Barrier_Red(Clone)";
        if (m->name() == "s0(Clone)") {
            ++booms;
            EXPECT_NEAR(m->position().x, 6, 1e-4f);
        }
    }
    EXPECT_EQ(barriers, 1u) << "the trigger is used once";
    EXPECT_EQ(booms, 1u);
    EXPECT_TRUE(trigger->isDestroying());
    Ref<SceneObject> barrier = copiesNamed("Run_Barrier_Red(Clone)").at(0);
    // The trigger's delay of 2 s reaches the barrier it brought: it is still there after 1.9 s and
    // gone after 2.1 s.
    runFor(1.9f);
    EXPECT_TRUE(barrier);
    runFor(0.2f);
    EXPECT_FALSE(barrier);
}

TEST_F(RedBarrier, ATriggerWithoutItsTemplateSaysSoAndStays) {
    SceneObject* trigger = game.createObject("trigger_rosso");
    auto* t = trigger->addComponent<RedBarrierIstantiate>();
    step();
    // No template was made in this test, so the load fails on contact. Clearing the log here makes
    // that contact the only source of the one error expected.
    engine::Log::clear();
    t->onTriggerEnter(*shape3d("Player"));
    EXPECT_EQ(errors(), 1u);
    EXPECT_FALSE(trigger->isDestroying());
}

// Each entry gives a class, its fields and its methods by their registered names. Templates name
// classes and fields as strings, so a renamed member must keep its registered name or such data
// stops matching.
TEST(BarrierNames, ForContent) {
    expectRegistered({
        {"Barrier", {"autoGenerateEnemy", "goAnim3d", "listaPiruletti", "esplosioneBarriera", "isVerde", "puntiBarriera",
                     "counterHitBarriera", "fadeObject"},
         {"distruzioneBarriera", "esplosioneBarrier", "startFadeBarrier"}},
        {"BarrierPirulettoScript", {"isPirulettoDistrutto", "esplosionePiruletto"}, {}},
        {"BarrierCounter", {"maxBarrier", "currentHit", "currentDuration", "isBarrierCircle", "player"},
         {"incraseHit", "distruggiBarriera", "spostaPlayer"}},
        {"BarrierRedDestroy", {"isInstantiateElement"}, {"DestroyWithDelay", "distruggiElement"}},
        {"RedBarrierIstantiate", {"secondAfterDestroy"}, {}},
        {"Autoregnerate", {"listaNemici", "listaNemiciIstanziati"}, {"isEnemyDistrutti"}},
    });
}

}  // namespace
