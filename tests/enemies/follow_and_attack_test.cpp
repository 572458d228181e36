// The walking enemy's brain: waking, the fight range, walking and turning,
// and the attack timer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "EnemyScene.h"
#include "engine/renderer.h"

using namespace enemytest;

namespace {

// Watches a walking enemy's brain decide when to wake, walk, turn and attack. Movement tests place
// the hero, step the clock and compare the enemy's x, which changes by 0.04 per step while it
// walks. Timer tests mostly keep the hero at 200, too far away to wake the enemy, because the
// attack timer runs even while it sleeps. They record attacks with attacksUntil and measure from
// the first run, the step on which the timer is first set. Table tests destroy each row's enemy at
// once, so it cannot take part in the next row.
struct Attack {
    double time;
    std::string clip;
};

class FollowAndAttack : public EnemyScene {
protected:
    // Steps until `until`, noting each attack the brain starts; with endEach
    // the controller ends it at once, as the attack clip's end would.
    std::vector<Attack> attacksUntil(Enemy& e, double until, bool endEach = true) {
        std::vector<Attack> out;
        bool was = e.brain->isInAttacoE();
        // The small margin keeps rounding in the summed step times from adding one step too many.
        while (game.time() < until - 1e-6) {
            game.step(kStep);
            const bool now = e.brain->isInAttacoE();
            if (now && !was) out.push_back({game.time(), e.clip()});
            // Without this the flag stays set, and later ticks would find the enemy still
            // attacking.
            if (now && endEach) e.anim->restartAfterFire();
            // Read again, not copied from now, because restartAfterFire may just have cleared the
            // flag.
            was = e.brain->isInAttacoE();
        }
        return out;
    }
    // Turns absolute times into intervals, the first one counted from `from`: attacks at 3, 6 and
    // 11 s after it give 3, 3 and 5.
    static std::vector<double> gaps(double from, const std::vector<Attack>& a) {
        std::vector<double> out;
        for (const Attack& x : a) {
            out.push_back(x.time - from);
            from = x.time;
        }
        return out;
    }
    static void expectGaps(const std::vector<double>& got, const std::vector<double>& want) {
        // Ends this helper when the sizes differ, so the loop below does not read past the shorter
        // list.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.03) << "gap " << i;
    }
};

}  // namespace

// ---------------------------------------------------------------- waking and the fight

TEST_F(FollowAndAttack, WakesOnlyWhileTheHeroIsStrictlyWithin64AlongX) {
    struct Case {
        const char* name;
        float heroX;
        bool moves;
    };
    const Case cases[] = {
        {"64 to the right", 64, false},
        {"just inside on the right", 63.9f, true},
        {"64 to the left", -64, false},
        {"just inside on the left", -63.9f, true},
    };
    makeHero(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heroTo(c.heroX);
        // The very wide fight range leaves the waking distance of 64 as the one thing that decides
        // the row.
        Enemy e = makeEnemy(0, -1000, 1000);
        steps(1);
        const float x = e.x();
        steps(10);
        // Ten steps of 0.04 make 0.4, so 0.3 separates a walking enemy from a sleeping one.
        EXPECT_EQ(std::fabs(e.x() - x) > 0.3f, c.moves) << e.x() - x;
        SceneObject::destroyImmediate(e.object);
    }
}

TEST_F(FollowAndAttack, FightRangeBoundsAreExclusive) {
    struct Case {
        const char* name;
        float heroX;
        bool fight;
    };
    // The enemy stands outside its range [5, 10].
    const Case cases[] = {
        {"hero at the upper bound", 10, false},
        {"hero just inside the upper bound", 9.9f, true},
        {"hero at the lower bound", 5, false},
        {"hero just inside the lower bound", 5.1f, true},
    };
    makeHero(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heroTo(c.heroX);
        // The enemy starts at 0, outside its own range, so the rows show that the hero's place in
        // the range decides and not the enemy's.
        Enemy e = makeEnemy(0, 5, 10);
        steps(1);
        const float x = e.x();
        steps(10);
        EXPECT_EQ(e.brain->isINRANGE(), c.fight);
        // The range lies to the right, so an enemy that joins the fight must gain x.
        EXPECT_EQ(e.x() > x + 0.3f, c.fight);
        EXPECT_EQ(e.brain->isIdleAzionato, !c.fight);
        EXPECT_EQ(e.clip(), c.fight ? "walk" : "idle");
        SceneObject::destroyImmediate(e.object);
    }
}

// ---------------------------------------------------------------- walking and turning

TEST_F(FollowAndAttack, DeadZoneOfFourTenthsAroundTheHero) {
    struct Case {
        const char* name;
        float enemyX;
        float dx;  // after one step
        int facing;
    };
    // After the first run the enemy faces left (2); a step along its old
    // facing comes before a turn.
    const Case cases[] = {
        {"at hero + 0.4 walks left", 0.4f, -0.04f, 2},
        {"at hero - 0.4 steps along its old facing, then turns right", -0.4f, -0.04f, 1},
        {"just inside on the right stands still", 0.39f, 0, 2},
        {"just inside on the left stands still", -0.39f, 0, 2},
    };
    makeHero(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at 50 with the hero at 0 makes the enemy face left, which gives each row the
        // same old facing.
        Enemy e = makeEnemy(50, -1000, 1000);
        steps(1);
        ASSERT_EQ(e.brain->roateLeft, 2);
        // Moved by hand to the edge of the dead zone. At exactly 0.4 it still reacts, at 0.39 it
        // neither walks nor turns.
        e.object->setPosition({c.enemyX, 1, 0});
        // At -0.4 the hero is on the right, but this step still goes left by 0.04 and only then
        // sets the facing to 1.
        steps(1);
        EXPECT_NEAR(e.x() - c.enemyX, c.dx, 1e-4);
        EXPECT_EQ(e.brain->getRotateLeft_or_right(), c.facing);
        SceneObject::destroyImmediate(e.object);
    }
}

TEST_F(FollowAndAttack, TheHeroCrossingGivesOneStepAlongTheOldFacingThenAHalfTurn) {
    makeHero(-20);
    Enemy e = makeEnemy(0, -1000, 1000);
    steps(5);
    EXPECT_LT(e.x(), 0);
    EXPECT_EQ(e.brain->roateLeft, 2);
    // Facing left is a real half turn of the object, so its right axis points along -x.
    EXPECT_NEAR(e.object->right().x, -1, 1e-4);
    heroTo(20);
    float x = e.x();
    steps(1);
    // The hero is now on the right, yet this step still goes left; the turn comes after it and
    // shows in the next step.
    EXPECT_NEAR(e.x(), x - 0.04f, 1e-4);
    EXPECT_EQ(e.brain->roateLeft, 1);
    x = e.x();
    steps(1);
    EXPECT_NEAR(e.x(), x + 0.04f, 1e-4);
}

TEST_F(FollowAndAttack, TwoTurnsRestoreTheOrientation) {
    makeHero(200);  // asleep: only the turns below move it
    Enemy e = makeEnemy(0, -1000, 1000);
    // A starting yaw of 30 degrees gives the right axis both an x and a z part, so a turn that
    // merely set a fixed rotation would be noticed.
    e.object->setRotation(engine::Quaternion::euler(0, 30, 0));
    const engine::Vector3 before = e.object->right();
    // A sleeping enemy does not settle its own facing, so the test says that it starts out facing
    // right.
    e.brain->roateLeft = 1;
    std::vector<int> facings;
    e.brain->enableRoateLEFT();
    facings.push_back(e.brain->roateLeft);
    EXPECT_NEAR(e.object->right().x, -before.x, 1e-4);
    EXPECT_NEAR(e.object->right().z, -before.z, 1e-4);
    // The facing field guards the turn. Without that check, a second call would turn the object
    // back while the field still said left.
    e.brain->enableRoateLEFT();  // already left: nothing
    facings.push_back(e.brain->roateLeft);
    e.brain->enableRoateRIGHT();
    facings.push_back(e.brain->roateLeft);
    EXPECT_EQ(facings, (std::vector<int>{2, 2, 1}));
    const engine::Vector3 after = e.object->right();
    EXPECT_NEAR(after.x, before.x, 1e-4);
    EXPECT_NEAR(after.y, before.y, 1e-4);
    EXPECT_NEAR(after.z, before.z, 1e-4);
}

// ---------------------------------------------------------------- the attack timer

TEST_F(FollowAndAttack, TimelineOfTwoEntriesWhileAsleep) {
    makeHero(200);
    Enemy e = makeEnemy(0, -10, 10, {{"attackA", 2, 3}, {"attackB", 1, 5}});
    steps(1);
    const double firstRun = game.time();
    std::vector<Attack> a = attacksUntil(e, firstRun + 22.5);
    std::vector<std::string> clips;
    for (const Attack& x : a) clips.push_back(x.clip);
    EXPECT_EQ(clips, (std::vector<std::string>{"attackA", "attackA", "attackB", "attackA", "attackA", "attackB"}));
    expectGaps(gaps(firstRun, a), {3, 3, 5, 3, 3, 5});
    // Each attack counted one use of the entry it played.
    EXPECT_EQ(e.uses(0), 2);
    EXPECT_EQ(e.uses(1), 1);
    EXPECT_FALSE(logHasErrors());
}

TEST_F(FollowAndAttack, ATickDuringARunningAttackOnlyReschedules) {
    makeHero(200);
    Enemy e = makeEnemy(0, -10, 10, {{"attackA", 5, 3}});
    steps(1);
    const double firstRun = game.time();
    // With endEach false the attack of 3 s is left running, so the ticks at 6 and 9 s find the
    // enemy busy. They draw no entry and just set the next tick.
    std::vector<Attack> a = attacksUntil(e, firstRun + 9.5, false);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(e.uses(0), 1);
    EXPECT_TRUE(e.brain->isInvoking(z_enemyFollowPlayer::kTimer));
    // Ends the attack at about 9.5 s. The pending tick at 12 s is not brought forward, so the next
    // attack comes there.
    e.anim->restartAfterFire();
    a = attacksUntil(e, firstRun + 12.5);
    ASSERT_EQ(a.size(), 1u);
    // Each of the four ticks may fire up to one frame after its due time.
    EXPECT_NEAR(a[0].time - firstRun, 12, 4 * kStep + 0.01);
}

TEST_F(FollowAndAttack, ReactivationAttacksAfterTwoAndAHalfSeconds) {
    makeHero(200);
    Enemy e = makeEnemy(0, -10, 10, {{"attackA", 2, 3}});
    steps(1);
    std::vector<Attack> a = attacksUntil(e, game.time() + 3.5);
    ASSERT_EQ(a.size(), 1u);
    // Switched off for ten steps after the attack at 3 s, then on again.
    e.object->setActive(false);
    steps(10);
    e.object->setActive(true);
    const double back = game.time();
    a = attacksUntil(e, back + 2.6);
    ASSERT_EQ(a.size(), 1u);
    // Counted from the reactivation. The entry's own 3 s does not apply to this first attack.
    EXPECT_NEAR(a[0].time - back, 2.5, 0.03);
}

TEST_F(FollowAndAttack, AnInvisibleMeshSkipsTheAttackAndRetries) {
    struct Case {
        const char* name;
        float retry;  // timeFirstAttackValue
        double next;  // the next attack, from the first run
    };
    const Case cases[] = {
        {"after timeFirstAttackValue", 1.5f, 4.5},
        {"after the repeat interval when it is 0", 0, 6},
    };
    makeHero(200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Left inactive, so the mesh and the retry time are in place before the brain starts.
        Enemy e = makeEnemy(0, -10, 10, {{"attackA", 2, 3}}, false);
        SceneObject* mesh = game.createObject("mesh", e.object);
        mesh->addComponent<engine::MeshRenderer>();  // no camera sees it
        e.brain->meshRender = mesh;
        e.brain->timeFirstAttackValue = c.retry;
        e.object->setActive(true);
        steps(1);
        const double firstRun = game.time();
        // The tick at 3 s falls inside this span but is skipped, which uses up no entry and starts
        // no clip.
        EXPECT_TRUE(attacksUntil(e, firstRun + 3.1).empty());
        EXPECT_EQ(e.uses(0), 0);
        EXPECT_NE(e.clip(), "attackA");
        e.brain->meshRender = nullptr;  // counts as visible from now on
        // The retry follows the skipped tick: 3 + 1.5 = 4.5 s, or 3 + 3 = 6 s when
        // timeFirstAttackValue is 0 and the entry's own interval is used.
        std::vector<Attack> a = attacksUntil(e, firstRun + c.next + 0.1);
        ASSERT_EQ(a.size(), 1u);
        // Two ticks, each up to one frame after its due time.
        EXPECT_NEAR(a[0].time - firstRun, c.next, 2 * kStep + 0.01);
        SceneObject::destroyImmediate(e.object);
    }
}

// Three calls each start the 3 s wait again: from 1 s to 4, from 1.5 s to 4.5, and from 2 s to 5.
// If the older ticks survived, attacks would come at 3, 4 and 4.5 s as well.
TEST_F(FollowAndAttack, EverySchedulingReplacesThePendingTick) {
    makeHero(200);
    Enemy e = makeEnemy(0, -10, 10, {{"attackA", 2, 3}});
    e.anim->colpito = "colpito";
    steps(1);
    const double firstRun = game.time();
    runUntil(firstRun + 1);
    e.brain->restartFire();
    runUntil(firstRun + 1.5);
    e.brain->invocaRipetizioneColpo();
    runUntil(firstRun + 2);
    e.brain->enemy3dColpito();
    EXPECT_EQ(e.clip(), "colpito");
    // Watching stops at 7.5 s, before the following attack is due at 5 + 3 = 8, so exactly one is
    // expected.
    std::vector<Attack> a = attacksUntil(e, firstRun + 7.5);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_NEAR(a[0].time - firstRun, 5, 0.03);
}

TEST_F(FollowAndAttack, ShieldReactionNeedsAShieldClip) {
    struct Case {
        const char* name;
        const char* shield;
        bool result;
        double firstAttack;  // from the first run; the reaction comes at 1 s
    };
    const Case cases[] = {
        {"without a shield clip: false, the timer untouched", "", false, 3},
        {"with a shield clip: true, the timer restarted", "shield", true, 4},
    };
    makeHero(200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy e = makeEnemy(0, -10, 10, {{"attackA", 2, 3}}, false);
        e.anim->shield = c.shield;
        e.object->setActive(true);
        steps(1);
        const double firstRun = game.time();
        runUntil(firstRun + 1);
        EXPECT_EQ(e.brain->isHaveShield(), c.result);
        // With a clip the reaction at 1 s restarts the wait, so the attack moves to 1 + 3 = 4 s.
        // Without one it returns false and the attack stays at 3 s.
        EXPECT_EQ(e.brain->enemy3dColpitoShield(), c.result);
        if (c.result) {
            EXPECT_EQ(e.clip(), "shield");
        }
        std::vector<Attack> a = attacksUntil(e, firstRun + c.firstAttack + 0.1);
        ASSERT_EQ(a.size(), 1u);
        EXPECT_NEAR(a[0].time - firstRun, c.firstAttack, 0.03);
        SceneObject::destroyImmediate(e.object);
    }
}

TEST_F(FollowAndAttack, AnEnemyWithoutFireEntriesSchedulesNoAttack) {
    makeHero(5);
    Enemy e = makeEnemy(0, -10, 10, {});
    steps(1);
    EXPECT_FALSE(e.brain->isInvoking(z_enemyFollowPlayer::kTimer));
    // These two reach the attack and the timer by other routes; with no entry to draw, neither may
    // start an attack or leave a tick pending.
    e.brain->ripetiSwordOnly();
    e.brain->enemy3dColpitoBoss(0.8f);
    EXPECT_FALSE(e.brain->isInAttacoE());
    steps(300);
    EXPECT_FALSE(e.brain->isInvoking(z_enemyFollowPlayer::kTimer));
    EXPECT_FALSE(logHasErrors());
}

TEST_F(FollowAndAttack, WithoutTheHeroTheEnemyStandsStill) {
    // No hero is made, so the brain has nothing to measure a distance to. It has to report no
    // movement and no fight, and do so without moving.
    Enemy e = makeEnemy(0, -10, 10);
    steps(1);
    const float x = e.x();
    steps(20);
    EXPECT_FALSE(e.brain->isNemicoMuoviti());
    EXPECT_FALSE(e.brain->isINRANGE());
    EXPECT_FLOAT_EQ(e.x(), x);
}

TEST_F(FollowAndAttack, ClipStartsWithoutAPlayableModelAreDropped) {
    struct Case {
        const char* name;
        bool modelSet;       // old_anim on the brain
        bool hasAnimator;    // the model carries a state machine
    };
    const Case cases[] = {
        {"old_anim unset replaces the controller's model", false, true},
        {"a model without a state machine", true, false},
    };
    makeHero(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy e = makeEnemy(0, -10, 10, {{"attackA", 2, 3}}, false);
        // The controller has a model at first. In the first row the brain's unset old_anim takes
        // its place, so there is nothing left to play on.
        e.anim->old_animation = e.model;
        if (!c.modelSet) e.brain->old_anim = nullptr;
        // The model object stays but loses its state machine, so a clip start finds nothing that
        // could play it.
        if (!c.hasAnimator) SceneObject::destroyImmediate(e.model->getComponent<engine::Animator>());
        e.object->setActive(true);
        steps(200);
        // No clip was started, and the clean log below shows that the requests were dropped
        // without an error.
        EXPECT_EQ(e.clip(), "");
        EXPECT_FALSE(logHasErrors());
        SceneObject::destroyImmediate(e.object);
    }
}
