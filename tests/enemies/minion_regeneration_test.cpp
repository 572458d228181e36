// A boss's minion spawner: waves at the spawn points with their ranges and
// speeds, the slow check that refills them, and the end of the cycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemyScene.h"
#include "enemies/Autoregnerate.h"
#include "enemies/EnemyColpito.h"

using namespace enemytest;

namespace {

// Checks the life of a boss's minion waves by launching an Autoregnerate spawner and moving game
// time past its scheduled checks. Each spawned entry is a wrapper whose first child carries the
// brain, and the spawner judges a minion dead when that child or the wrapper itself is gone. The
// tests fill the lists of templates, points and speeds before the launch, then destroy minions or
// the boss and look at what the next check does.
class MinionWaves : public EnemyScene {
protected:
    // The template mirrors that shape, a wrapper with one enemy inside. Its own speed of 2 differs
    // from the speeds the tests list, so a minion that kept it can be recognised.
    MinionWaves() {
        makeHero(-100);
        boss = game.createObject("boss");
        SceneObject* o = game.createObject("generatore");
        spawner = o->addComponent<Autoregnerate>();
        spawner->boss = boss;
        tmpl = game.createTemplate("minion");
        SceneObject* enemy = game.createTemplate("nemico", tmpl);
        enemy->addComponent<z_enemyFollowPlayer>()->speed = 2;
        spawner->listaNemici.emplace_back(tmpl);
    }
    SceneObject* point(float x) {
        SceneObject* p = game.createObject("punto");
        p->setPosition({x, 1, 0});
        spawner->listaPosizioni.emplace_back(p);
        return p;
    }
    // Both lookups use at(), so a missing minion or an empty wrapper throws instead of reading
    // past the end.
    z_enemyFollowPlayer* brainOf(std::size_t i) const {
        SceneObject* child = spawner->listaNemiciIstanziati.at(i)->children().at(0);
        return child->getComponent<z_enemyFollowPlayer>();
    }
    SceneObject* boss = nullptr;
    SceneObject* tmpl = nullptr;
    Autoregnerate* spawner = nullptr;
};

TEST_F(MinionWaves, TwoPointsGetTheirSpeedsAndRangesAndOneDeadMinionOfTwoIsNotEnough) {
    point(100);
    point(130);
    spawner->listaSpeedNemici = {3, 5};
    spawner->lanciaControlli();
    ASSERT_EQ(spawner->listaNemiciIstanziati.size(), 2u);
    // Each minion patrols 10 to either side of its spawn point: 90 to 110 for the point at 100,
    // 120 to 140 for the one at 130.
    struct Case {
        float speed, x;
    } cases[] = {{3, 100}, {5, 130}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        z_enemyFollowPlayer* b = brainOf(i);
        EXPECT_FLOAT_EQ(b->speed, cases[i].speed);
        EXPECT_FLOAT_EQ(b->rangeXMin, cases[i].x - 10);
        EXPECT_FLOAT_EQ(b->rangeXMax, cases[i].x + 10);
    }
    EXPECT_FALSE(spawner->isEnemyDistrutti());
    SceneObject::destroyImmediate(spawner->listaNemiciIstanziati[0]->children().at(0));
    EXPECT_FALSE(spawner->isEnemyDistrutti()) << "one of two lives";
    SceneObject::destroyImmediate(spawner->listaNemiciIstanziati[1].get());
    EXPECT_TRUE(spawner->isEnemyDistrutti()) << "a wrapper gone counts as dead";
}

// The wave comes at 0 and the checks at 10 and 30. The minion dies at 25, the check at 30 notices
// it, and the new wave follows at 40, so 39.9 and 40.1 enclose the change.
TEST_F(MinionWaves, AWaveWhileAnyLivesWaitsAndANewOneComesTenSecondsAfterTheCheckThatSeesThemDead) {
    point(100);
    spawner->listaSpeedNemici = {3};
    spawner->lanciaControlli();
    SceneObject* first = spawner->listaNemiciIstanziati.at(0).get();
    runUntil(25);
    EXPECT_EQ(spawner->listaNemiciIstanziati.size(), 1u) << "checks at 10 and 30 while it lives";
    SceneObject::destroyImmediate(first->children().at(0));
    runUntil(39.9);
    // The emptied wrapper stays in the list until the new wave replaces it, so comparing pointers
    // tells the two waves apart while the size remains 1.
    EXPECT_EQ(spawner->listaNemiciIstanziati.at(0).get(), first) << "the check at 30 saw it dead";
    runUntil(40.1);
    ASSERT_EQ(spawner->listaNemiciIstanziati.size(), 1u);
    EXPECT_NE(spawner->listaNemiciIstanziati.at(0).get(), first) << "a new wave 10 s later";
}

TEST_F(MinionWaves, AnEmptySpawnListRetriesEveryTwentySeconds) {
    spawner->lanciaControlli();
    EXPECT_TRUE(spawner->isEnemyDistrutti());
    runUntil(25);
    // Added after the attempt at 20 has failed, so the attempt at 40 is the first that can use it.
    // This shows that the list of points is read afresh each time.
    point(100);  // the spawn attempts come at 20, 40, ...
    runUntil(39.9);
    EXPECT_TRUE(spawner->listaNemiciIstanziati.empty());
    runUntil(40.1);
    EXPECT_EQ(spawner->listaNemiciIstanziati.size(), 1u);
    EXPECT_FALSE(logHasErrors());
}

TEST_F(MinionWaves, ARemovedBossEndsTheCycleAndLeavesItsMinions) {
    point(100);
    spawner->listaSpeedNemici = {3};
    spawner->lanciaControlli();
    // The boss goes before the first check at 10, which then schedules nothing further. His minion
    // lives on, so the spawner still reports its enemies as not destroyed.
    SceneObject::destroyImmediate(boss);
    runUntil(10.1);
    EXPECT_FALSE(spawner->isInvoking()) << "nothing more is scheduled";
    EXPECT_EQ(spawner->listaNemiciIstanziati.size(), 1u);
    EXPECT_FALSE(spawner->isEnemyDistrutti());
}

TEST_F(MinionWaves, AMissingSpeedKeepsTheTemplatesAndAMissingTemplateSpawnsNothing) {
    point(100);
    point(130);
    // One speed for two points: the second minion keeps the template's 2 but still gets its range,
    // 130 - 10 = 120.
    spawner->listaSpeedNemici = {3};
    spawner->lanciaControlli();
    ASSERT_EQ(spawner->listaNemiciIstanziati.size(), 2u);
    EXPECT_FLOAT_EQ(brainOf(1)->speed, 2) << "the template's own";
    EXPECT_FLOAT_EQ(brainOf(1)->rangeXMin, 120);

    SceneObject* o = game.createObject("vuoto");
    auto* none = o->addComponent<Autoregnerate>();
    none->boss = boss;
    // An empty reference in the template list. The spawner logs an error, adds no entry and so
    // counts as having no living enemies.
    none->listaNemici.emplace_back();
    none->listaPosizioni.emplace_back(game.createObject("punto"));
    none->lanciaControlli();
    EXPECT_TRUE(none->listaNemiciIstanziati.empty());
    EXPECT_TRUE(none->isEnemyDistrutti());
    EXPECT_TRUE(logHasErrors()) << "broken content is named in the log";
}

TEST_F(MinionWaves, ABossStartsItsSpawnerAtItsFirstRun) {
    point(100);
    spawner->listaSpeedNemici = {3};
    SceneObject* o = game.createObject("re");
    o->setActive(false);
    auto* d = o->addComponent<EnemyColpito>();
    d->isBoss = true;
    // Linked while the boss is inactive. Activation alone then launches the first wave and
    // schedules the check, with no call to lanciaControlli and no step of the game.
    d->child_boss = &spawner->object();
    o->setActive(true);
    EXPECT_EQ(spawner->listaNemiciIstanziati.size(), 1u);
    EXPECT_TRUE(spawner->isInvoking(Autoregnerate::kCheckCall));
}

}  // namespace
