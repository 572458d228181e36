// The activation gate bound to a walking enemy, and the visibility gate on its mesh.
#include <gtest/gtest.h>

#include "EnemyScene.h"
#include "enemies/EnemyEnableDisableTerra.h"
#include "enemies/OnMeshVisibleRender.h"
#include "engine/renderer.h"

using namespace enemytest;

namespace {

class Gates : public EnemyScene {
protected:
    // The gate lives on its own object, so it keeps running while the enemy it controls is
    // inactive. The enemy is assigned after the component is added but before any frame runs.
    EnemyEnableDisableTerra* makeGate(SceneObject* enemy) {
        SceneObject* o = game.createObject("gate");
        auto* g = o->addComponent<EnemyEnableDisableTerra>();
        g->nemicoDaAttivareDisattivare = enemy;
        return g;
    }
    // An enemy with the visibility gate on its mesh.
    Enemy makeWatchedEnemy(float x, float rangeMin, float rangeMax) {
        // The enemy is built inactive so that its mesh and noOnEnable are set before the brain
        // wakes.
        Enemy e = makeEnemy(x, rangeMin, rangeMax, {{"attackA", 2, 3}}, false);
        // Only a renderer is added here. The OnMeshVisibleRender that the tests fetch from this
        // mesh is put there by the enemy's own start-up, which is why the helper runs a step
        // before returning.
        SceneObject* mesh = game.createObject("mesh", e.object);
        mesh->addComponent<engine::MeshRenderer>();
        e.brain->meshRender = mesh;
        e.brain->noOnEnable = true;
        e.object->setActive(true);
        steps(1);
        return e;
    }
};

}  // namespace

TEST_F(Gates, ActivationGateWidensTheRangeBy65WithStrictBounds) {
    struct Case {
        const char* name;
        float heroX;
        bool active;
    };
    // The enemy's range is [0, 10]: the gate's is (-65, 75).
    const Case cases[] = {
        {"65 past the upper bound", 75, false},
        {"just inside the upper bound", 74.9f, true},
        {"65 past the lower bound", -65, false},
        {"just inside the lower bound", -64.9f, true},
    };
    makeHero(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heroTo(c.heroX);
        Enemy e = makeEnemy(5, 0, 10);
        auto* g = makeGate(e.object);
        steps(3);
        EXPECT_FALSE(g->isInformazioniRecuperate);  // read 0.1 s after its first run
        // Until the range has been read the gate leaves the enemy alone, so it is still active
        // here even in the cases where the hero stands out of range.
        EXPECT_TRUE(e.object->activeSelf());
        steps(10);
        EXPECT_TRUE(g->isInformazioniRecuperate);
        EXPECT_FLOAT_EQ(g->rangeXMin, -65);
        EXPECT_FLOAT_EQ(g->rangeXMax, 75);
        EXPECT_EQ(e.object->activeSelf(), c.active);
        // Both objects go at once, the gate first, so it never runs against a missing enemy and
        // the next case starts with neither.
        SceneObject::destroyImmediate(&g->object());
        SceneObject::destroyImmediate(e.object);
    }
}

TEST_F(Gates, ActivationGateTakesTheRangeTheEnemyReadFromItsMarkers) {
    makeHero(0);
    SceneObject* lo = game.createObject("min");
    lo->setPosition({-20, 0, 0});
    SceneObject* hi = game.createObject("max");
    hi->setPosition({30, 0, 0});
    // The numeric range is 0 to 0 and the enemy starts inactive, so the markers are in place when
    // it wakes. The gate must then show -20 - 65 = -85 and 30 + 65 = 95, which proves that it
    // reads the range after the enemy has replaced it.
    Enemy e = makeEnemy(0, 0, 0, {{"attackA", 2, 3}}, false);
    e.brain->minPosition = lo;
    e.brain->maxPosition = hi;
    e.object->setActive(true);
    auto* g = makeGate(e.object);
    steps(10);
    EXPECT_FLOAT_EQ(g->rangeXMin, -85);
    EXPECT_FLOAT_EQ(g->rangeXMax, 95);
}

TEST_F(Gates, ActivationGateSwitchesTheEnemyByTheHeroAndStopsWhenItIsKilled) {
    makeHero(0);
    Enemy e = makeEnemy(5, 0, 10);
    auto* g = makeGate(e.object);
    // These steps let the gate bind first. From then on it reacts within a single step, as the
    // checks after each hero move require.
    steps(10);
    EXPECT_TRUE(e.object->activeSelf());
    heroTo(200);
    steps(1);
    EXPECT_FALSE(e.object->activeSelf());
    heroTo(0);
    steps(1);
    EXPECT_TRUE(e.object->activeSelf());

    // This destruction is completed by the next step, after which the gate's link must test as
    // empty.
    SceneObject::destroy(e.object);
    steps(1);
    EXPECT_FALSE(g->scriptAgganciato);
    // The hero leaves the range on purpose: a gate still bound would now try to switch off the
    // destroyed enemy and log an error.
    heroTo(200);
    steps(5);
    EXPECT_FALSE(logHasErrors());
}

TEST_F(Gates, ActivationGateWithoutABrainNeverBinds) {
    makeHero(0);
    SceneObject* plain = game.createObject("plain");
    auto* g = makeGate(plain);
    // This is twice the wait that binds a gate elsewhere, so the flag is not merely late. An
    // object without a brain is left active.
    steps(20);
    EXPECT_FALSE(g->isInformazioniRecuperate);
    EXPECT_TRUE(plain->activeSelf());
}

TEST_F(Gates, WalkRequestOutsideItsRangePlaysIdle) {
    makeHero(200);
    // The range is compared with the enemy's own x and not with the hero's, who stays at 200
    // throughout. At 0 the enemy is outside 5 to 10, so a walk becomes idle; at 7 the same request
    // plays.
    Enemy e = makeWatchedEnemy(0, 5, 10);
    ASSERT_TRUE(e.brain->meshRender->getComponent<OnMeshVisibleRender>());
    e.anim->olt_startAnimation_without_colpo(1, "walk", false);
    EXPECT_EQ(e.clip(), "idle");
    // Only the walk is replaced: an attack requested from the same place outside the range still
    // plays.
    e.anim->olt_startAnimation_without_colpo(1, "attackA", true);
    EXPECT_EQ(e.clip(), "attackA");
    e.object->setPosition({7, 1, 0});
    e.anim->olt_startAnimation_without_colpo(1, "walk", false);
    EXPECT_EQ(e.clip(), "walk");
}

TEST_F(Gates, ComingIntoViewSwitchesAWalkingEnemyOutsideItsRangeToIdle) {
    makeHero(200);
    Enemy e = makeWatchedEnemy(7, 5, 10);
    auto* gate = e.brain->meshRender->getComponent<OnMeshVisibleRender>();
    e.anim->olt_startAnimation_without_colpo(1, "walk", false);
    ASSERT_EQ(e.clip(), "walk");
    EXPECT_FALSE(gate->verifica_se_idle_mode());  // inside its range
    // Moving the object does not touch the clip, so the walk begun inside the range is still
    // playing when the gate is asked again. That call both answers true and switches to idle.
    e.object->setPosition({0, 1, 0});
    EXPECT_TRUE(gate->verifica_se_idle_mode());
    EXPECT_EQ(e.clip(), "idle");
}

TEST_F(Gates, AttackQuestionIgnoresItsArgument) {
    makeHero(200);
    Enemy e = makeWatchedEnemy(7, 5, 10);
    auto* gate = e.brain->meshRender->getComponent<OnMeshVisibleRender>();
    struct Case {
        const char* playing;
        bool answer;
    };
    // Each clip is paired with all four arguments. The answer follows the clip being played, so
    // "idle" as argument still gives true during an attack.
    for (const Case& c : {Case{"attackA", true}, Case{"idle", false}}) {
        e.anim->olt_startAnimation_without_colpo(1, c.playing, false);
        for (const char* arg : {"attackA", "idle", "", "anything"}) {
            SCOPED_TRACE(std::string(c.playing) + " / " + arg);
            EXPECT_EQ(gate->is_nonE_InAttacco(arg), c.answer);
        }
    }
}

TEST_F(Gates, VisibilityGateWithoutAControllerAnswersFalse) {
    SceneObject* o = game.createObject("bare");
    auto* gate = o->addComponent<OnMeshVisibleRender>();
    // The gate is pointed at an object that has no enemy components, so configura finds no
    // controller and each question must answer false without one.
    gate->efp = o;
    gate->configura();
    EXPECT_FALSE(gate->verifica_se_idle_mode("walk"));
    EXPECT_FALSE(gate->verifica_se_idle_mode());
    EXPECT_FALSE(gate->is_nonE_InAttacco("walk"));
}
