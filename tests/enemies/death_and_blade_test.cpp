// An enemy's death sequence (coins, gems, batteries, keys, the kill sound,
// the boss's ending) and its blade hits and knock-backs of the hero.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EnemyScene.h"
#include "enemies/EnemyColpito.h"
#include "engine/audio.h"
#include "engine/content.h"
#include "engine/physics3d.h"
#include "engine/random.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "player/PlayerInput.h"
#include "weapons/armModel.h"
#include "weapons/armSelect.h"

using namespace enemytest;

namespace {

// Drives enemies through destroyWithCoins, playEsplosione and the blade and knock-back calls, then
// checks what is left in the scene, in the audio log and in the hero's mover. The constructor
// swaps known weapons into the armSelect singleton and zeroes the static counters, and the
// destructor puts the state back, because both outlive a test. makeTarget builds a plain enemy
// with few fields set, while the boss and shield tests start from makeEnemy. Removal of a dead
// enemy is checked one step after the death call. BladeHits reuses all of this with the hero
// already in a sword attack.
class EnemyDeath : public EnemyScene {
protected:
    EnemyDeath() {
        engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
        armSelect& arms = *armSelect::getInstance();
        // The values fill Saved in the order its fields are declared, so a new or reordered field
        // there has to be matched here.
        saved = {arms.arm_fire1, arms.arm_sword, arms.isSword, arms.currentArmSelect};
        auto pistol = std::make_shared<armModel>();
        pistol->name1 = 1;
        pistol->power_bullet = 2;
        auto blade = std::make_shared<armModel>();
        blade->name1 = 444;
        // Blade hits below count in multiples of this 3; the pistol's 2 differs so that a mix-up
        // of the two weapons would show in the counter.
        blade->power_bullet = 3;
        arms.arm_fire1 = pistol;
        arms.arm_sword = blade;
        arms.isSword = false;
        arms.currentArmSelect = 0;
        for (const char* t : {"EnemyTipe", "corpo_collision_coins", "430", "444"}) game.settings().declareTag(t);
        makeHero(-30);
        mover = makeMover();
        // Static members keep their values between tests, so the world number and the running
        // count start from known values here and are reset again in the destructor.
        EnemyColpito::counterYeah = 0;
        CharacterMove::numeroMondo = 1;
        engine::AudioLog::clear();
    }
    ~EnemyDeath() override {
        armSelect& arms = *armSelect::getInstance();
        arms.arm_fire1 = saved.fire1;
        arms.arm_sword = saved.sword;
        arms.isSword = saved.isSword;
        arms.currentArmSelect = saved.current;
        CharacterMove::numeroMondo = 1;
        EnemyColpito::counterYeah = 0;
        engine::Content::setDirectory({});
    }
    PlayerInput* makeMover() {
        SceneObject* p = game.createObject("pInput");
        p->setActive(false);
        auto* m = p->addComponent<PlayerInput>();
        p->setActive(true);
        m->setEnabled(false);  // only its pushes are read
        hero->pInput = p;
        return m;
    }
    // An enemy at (x, 2); `head` gives it a head point 3 above.
    EnemyColpito* makeTarget(float x, bool head = false, const std::string& name = "nemico") {
        SceneObject* o = game.createObject(name);
        o->setTag("EnemyTipe");
        // The object stays inactive while its fields are set, so whatever runs on activation
        // already sees maxHit and the head point.
        o->setActive(false);
        o->setPosition({x, 2, 0});
        auto* d = o->addComponent<EnemyColpito>();
        d->maxHit = 4;
        if (head) {
            SceneObject* h = game.createObject("testa", o);
            h->setLocalPosition({0, 3, 0});
            d->headEnemy = h;
        }
        o->setActive(true);
        return d;
    }
    // Active scene copies with that name.
    std::vector<SceneObject*> copies(const std::string& name) const {
        std::vector<SceneObject*> out;
        for (SceneObject* o : game.allObjects())
            if (!o->isTemplate() && o->activeInHierarchy() && o->name() == name) out.push_back(o);
        return out;
    }
    struct Saved {
        std::shared_ptr<armModel> fire1, sword;
        bool isSword;
        int current;
    } saved;
    // Receives the knock-backs: the tests read currentSpeed and JForce from it after a push.
    PlayerInput* mover = nullptr;
};

// copies() compares whole names, so the yellow coin needs its clone suffix here, while silver and
// platinum are looked up without one.
const std::string kYellow = "CoinsYellow(Clone)";
const std::string kSilver = "argento_x_1_88";
const std::string kPlatinum = "platino_x_1_88";

// Each row gives the world, the weapon and the enemy's state, then the expected coins. In the
// first row a world 1 firearm kill with a head point gives 6 yellow coins, 2 of them exactly at
// (20, 2): the single coin and the first of the row. In the last row the flying enemy's coin lies
// at 2 + 4 = 6, so none counts as being at the point.
TEST_F(EnemyDeath, CoinsByWorldWeaponAndHead) {
    struct Case {
        const char* name;
        int world;
        bool blade, head, flying, swim;
        int yellow, silver, platinum;
        int atThePoint;  // copies exactly at the enemy's point
        float firstY;    // y of the coin at the enemy's x (when any)
    } cases[] = {
        {"world 1 firearm, head: the first coin and the row's first at the point", 1, false, true, false, false, 6, 0, 0, 2, 2},
        {"world 1 firearm, no head: one coin", 1, false, false, false, false, 1, 0, 0, 1, 2},
        {"world 2 firearm, head: three silver", 2, false, true, false, false, 0, 3, 0, 2, 2},
        {"world 3 firearm, no head: no coin at all", 3, false, false, false, false, 0, 0, 0, 0, 0},
        {"world 3 firearm, head: four silver of the row", 3, false, true, false, false, 0, 4, 0, 1, 2},
        {"world 1 blade: one silver of the blade row", 1, true, true, false, false, 0, 1, 0, 1, 2},
        {"world 2 blade: five silver", 2, true, false, false, false, 0, 5, 0, 1, 2},
        {"world 3 blade: one platinum at the enemy", 3, true, true, false, false, 0, 0, 1, 1, 2},
        {"world 3 blade, flying, swimming: 4 higher", 3, true, false, true, true, 0, 0, 1, 0, 6},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Coins of the previous row are destroyed at once, so the counts below belong to this row
        // alone. copies() returns its own list, which keeps the loop valid while objects
        // disappear.
        for (const std::string& n : {kYellow, kSilver, kPlatinum})
            for (SceneObject* o : copies(n)) SceneObject::destroyImmediate(o);
        // The enemies stand at x 20, 40 and so on up to 180. These whole numbers are exact as
        // floats, which lets the position checks below compare with ==.
        x += 20;
        CharacterMove::numeroMondo = c.world;
        hero->isNuota = c.swim;
        EnemyColpito* d = makeTarget(x, c.head);
        d->isVolatile = c.flying;
        // Set by hand here, this flag picks the blade's coins without a real hit; a killing blade
        // hit leaves it true as well.
        d->isSpadaScintille = c.blade;
        d->destroyWithCoins();
        EXPECT_EQ(copies(kYellow).size(), c.yellow);
        EXPECT_EQ(copies(kSilver).size(), c.silver);
        EXPECT_EQ(copies(kPlatinum).size(), c.platinum);
        int atPoint = 0;
        std::vector<SceneObject*> all = copies(kYellow);
        for (const std::string& n : {kSilver, kPlatinum})
            for (SceneObject* o : copies(n)) all.push_back(o);
        for (SceneObject* o : all) {
            if (o->position().x == x && o->position().y == 2) ++atPoint;
            // A coin straight above or below the enemy must have the row's height. Rows without
            // such a coin skip this check, so their firstY is unused.
            if (o->position().x == x) {
                EXPECT_FLOAT_EQ(o->position().y, c.firstY);
            }
        }
        EXPECT_EQ(atPoint, c.atThePoint);
        // The handle is taken before the step because d itself must not be read once the enemy has
        // been removed.
        const engine::Ref<EnemyColpito> alive = d;
        steps(1);
        EXPECT_FALSE(alive) << "the enemy is removed";
    }
    hero->isNuota = false;
    // Any entry logged during the nine deaths fails the test, with its message as the reason.
    for (const auto& e : engine::Log::entries()) ADD_FAILURE() << e.message;
}

// The first call lays the six yellow coins of a world 1 kill with a head point. The repeated call
// and the late switch to the blade must add no yellow coin and no blade kill sound.
TEST_F(EnemyDeath, TheSequenceRunsOncePerEnemy) {
    EnemyColpito* d = makeTarget(10, true);
    d->destroyWithCoins();
    d->destroyWithCoins();
    d->isSpadaScintille = true;
    d->showExplosionSpada();
    EXPECT_EQ(copies(kYellow).size(), 6u);
    EXPECT_EQ(engine::AudioLog::count(z_nomi::snd_japan_fight), 0u);
}

TEST_F(EnemyDeath, BatteriesOnTheThirdAndSixthKill) {
    SceneObject* battery = game.createObject("batteria");
    battery->setActive(false);
    hero->batteriaFromResource = battery;
    // Holds the running total after each kill, so 0, 0, 1, 1, 1, 2, 2 means one drop at kill 3 and
    // one at kill 6.
    std::vector<int> dropsAfter;
    for (int kill = 1; kill <= 7; ++kill) {
        makeTarget(10.0f * kill)->destroyWithCoins();
        // Counts by name without asking whether the object is active, since the battery being
        // copied is itself inactive and copies() would pass over inactive ones.
        int n = 0;
        for (SceneObject* o : game.allObjects())
            if (o->name() == "batteria(Clone)") ++n;
        dropsAfter.push_back(n);
    }
    EXPECT_EQ(dropsAfter, (std::vector<int>{0, 0, 1, 1, 1, 2, 2}));
}

TEST_F(EnemyDeath, ALaserKeyEnemyDropsItsKeyOnceWithoutCoinsAndIsRemoved) {
    // With a head point this enemy would otherwise leave six yellow coins, so finding none shows
    // that the key replaces them.
    EnemyColpito* d = makeTarget(10, true);
    d->is_key_laser_red = true;
    d->destroyWithCoins();
    d->destroyWithCoins();
    EXPECT_EQ(copies("key_laser_red(Clone)").size(), 1u);
    EXPECT_EQ(copies("key_laser_red(Clone)").at(0)->position().x, 10);
    EXPECT_TRUE(copies(kYellow).empty());
    EXPECT_TRUE(d->isPlayEplosione);
    const engine::Ref<EnemyColpito> alive = d;
    steps(1);
    EXPECT_FALSE(alive);
}

TEST_F(EnemyDeath, EveryThirdDeathEffectPlaysTheKillSoundAcrossEnemies) {
    EnemyColpito* first = makeTarget(10);
    first->playEsplosione();
    first->playEsplosione();  // the count runs on repeated calls too
    EXPECT_EQ(engine::AudioLog::count("ninja_uno"), 0u);
    // This is the third effect, after two from the first enemy, so the sound plays. The enemies at
    // 30 and 40 make the fourth and fifth, and the one at 50 the sixth.
    makeTarget(20)->destroyWithCoins();
    EXPECT_EQ(engine::AudioLog::count("ninja_uno"), 1u);
    makeTarget(30)->destroyWithCoins();
    makeTarget(40)->destroyWithCoins();
    EXPECT_EQ(engine::AudioLog::count("ninja_uno"), 1u);
    makeTarget(50)->destroyWithCoins();
    EXPECT_EQ(engine::AudioLog::count("ninja_uno"), 2u);
}

TEST_F(EnemyDeath, ABossIsMarkedDeadStoppedAndKeptWithOrWithoutAHeadStateMachine) {
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind == 0 ? "no head" : kind == 1 ? "head without state machine" : "head with state machine");
        Enemy boss = makeEnemy(40.0f + 20 * kind, 0, 100, {{"attackA", 2, 3}}, false);
        auto* body = boss.object->addComponent<engine::Rigidbody>();
        auto* d = boss.object->addComponent<EnemyColpito>();
        d->isBoss = true;
        d->maxHit = 4;
        d->deathBossAnimation = "colpito";
        // Kind 1 gets a bare head object with no Animator, so the death must cope with having
        // nothing to play the animation on; kind 2 uses the model, whose Animator is checked
        // below.
        if (kind > 0) d->headEnemy = kind == 2 ? boss.model : game.createObject("testa", boss.object);
        boss.object->setActive(true);
        steps(1);
        d->destroyWithCoins();
        EXPECT_TRUE(d->isMortoOk());
        EXPECT_TRUE(d->isPlayEplosione);
        EXPECT_FALSE(body->detectCollisions);
        EXPECT_TRUE(boss.brain->pauseMove);
        if (kind == 2) {
            EXPECT_TRUE(zStaticUtils::isAnimationName(boss.model->getComponent<engine::Animator>(), "colpito"));
        }
        const engine::Ref<EnemyColpito> alive = d;
        steps(1);
        EXPECT_TRUE(alive) << "a boss stays";
    }
}

// ---------------------------------------------------------------- blade hits

class BladeHits : public EnemyDeath {
protected:
    // The hero stands at 5, left of the target at 10, so pushes away from it are negative. A
    // maxHit of 100 keeps the target alive through a few hits of 3.
    BladeHits() {
        armSelect::getInstance()->isSword = true;
        hero->isSpada = true;
        hero->isInAttaccoSword = true;
        target = makeTarget(10);
        target->maxHit = 100;
        heroTo(5);
    }
    // The blade's push of the hero: its horizontal speed and upward force.
    void expectPush(float across, float up) {
        // The speed may differ by one step of the mover's acceleration, plus a small rounding
        // margin; the upward force must match exactly.
        EXPECT_NEAR(mover->currentSpeed, across, std::abs(mover->acceleration) * kStep + 1e-3);
        EXPECT_FLOAT_EQ(mover->JForce, up);
    }
    void resetPush() {
        mover->currentSpeed = 0;
        mover->JForce = 0;
        mover->isImpusleByAngle = false;
    }
    EnemyColpito* target = nullptr;
};

TEST_F(BladeHits, TwoContactsWithinTheGateAddOnceAndSparksShowOncePerFifthOfASecond) {
    target->colpitoDaUnaSpada();
    EXPECT_EQ(target->counterBulletOneHit, 3);
    EXPECT_TRUE(target->isShow);
    steps(1);
    target->colpitoDaUnaSpada();
    EXPECT_EQ(target->counterBulletOneHit, 3) << "inside 0.05 s";
    // Waiting 0.06 s passes the 0.05 s gate, so this contact counts and 3 becomes 6, yet the first
    // sparks are still showing.
    runUntil(game.time() + 0.06);
    target->colpitoDaUnaSpada();
    EXPECT_EQ(target->counterBulletOneHit, 6);
    EXPECT_TRUE(target->isShow);
    runUntil(game.time() + 0.25);
    EXPECT_FALSE(target->isShow);
}

TEST_F(BladeHits, ARunnerLevelKillsAtOnce) {
    // One hit of 3 is far below the target's maxHit of 100, so the death can come only from the
    // runner flag.
    mover->isRunnerGame = true;
    target->colpitoDaUnaSpada();
    EXPECT_TRUE(target->isPlayEplosione);
    const engine::Ref<EnemyColpito> alive = target;
    steps(1);
    EXPECT_FALSE(alive);
}

TEST_F(BladeHits, TheKillingBladeHitRunsTheBladeDeathOnce) {
    // Equal to the blade's power, so a single hit that just reaches the limit is enough to kill.
    target->maxHit = 3;
    target->colpitoDaUnaSpada();
    EXPECT_TRUE(target->isSpadaScintille);
    EXPECT_EQ(copies(kSilver).size(), 1u) << "world 1: one silver coin of the blade row";
    EXPECT_EQ(engine::AudioLog::count(z_nomi::snd_japan_fight), 1u);
}

TEST_F(BladeHits, ANonBlueSemiMoonBarrierLetsThreeBladePowersThrough) {
    Enemy e = makeEnemy(30, 0, 100, {{"attackA", 2, 3}}, false);
    auto* d = e.object->addComponent<EnemyColpito>();
    d->maxHit = 100;
    // The object carries nothing but its name, so the name is all that can tell this barrier from
    // a blue one.
    SceneObject* barrier = game.createObject("VERDE_SEMIL");
    SceneObject* limit = game.createObject("limite");
    limit->setPosition({20, 0, 0});
    d->barriera = barrier;
    d->barrierPositionLimit = limit;
    e.object->setActive(true);
    heroTo(5);  // left of the limit, the enemy facing right (1)
    d->colpitoDaUnaSpada();
    // One contact adds three times the blade's power: 3 * 3 = 9.
    EXPECT_EQ(d->counterBulletOneHit, 9);
}

TEST_F(BladeHits, AParryAddsNothingAndPushesTheHeroAway) {
    Enemy e = makeEnemy(30, 0, 100, {{"attackA", 2, 3}}, false);
    e.anim->shield = "shield";
    auto* d = e.object->addComponent<EnemyColpito>();
    // Sixty hits of 3 make 180 at most, well under this limit, so the enemy cannot die halfway
    // through the loop.
    d->maxHit = 1000;
    e.object->setActive(true);
    heroTo(20);
    // A fixed seed makes the mix of parries and landed hits the same on every run.
    engine::Random::initState(11);
    int parries = 0;
    for (int i = 0; i < 60; ++i) {
        resetPush();
        // No time passes inside the loop, so the hit and spark gates are reopened by hand;
        // otherwise a closed gate would look like a parry.
        d->riabilitaHitSword();
        d->riabilitaScintilla();
        const int before = d->counterBulletOneHit;
        d->showExplosionSpada();
        if (d->counterBulletOneHit == before) {
            ++parries;
            EXPECT_EQ(e.clip(), "shield");
        }
        // Checked after parries and landed hits alike: the hero at 20 is pushed left, away from
        // the enemy at 30.
        expectPush(-19, 0);
    }
    EXPECT_GT(parries, 0);
    EXPECT_LT(parries, 30);
}

// The target stands at 10, so a hero at 5 is pushed to negative speeds and one at 15 to positive
// ones. Only the bump adds upward force.
TEST_F(BladeHits, KnockBacksPushTheHeroAwayFromTheEnemy) {
    struct Case {
        const char* name;
        void (*push)(EnemyColpito&);
        float heroX;
        bool swim;
        float across, up;
    } cases[] = {
        {"light, hero left", [](EnemyColpito& e) { e.applicazioneForzaContrariaAlNemicoLight(); }, 5, false, -15, 0},
        {"light, hero right", [](EnemyColpito& e) { e.applicazioneForzaContrariaAlNemicoLight(); }, 15, false, 15, 0},
        {"bump", [](EnemyColpito& e) { e.applicazioneForzaContrariaAlNemicoUP(); }, 5, false, -20, 30},
        {"bump while swimming: none", [](EnemyColpito& e) { e.applicazioneForzaContrariaAlNemicoUP(); }, 5, true, 0, 0},
        {"strong", [](EnemyColpito& e) { e.applicazioneForzaContrariaAlNemico(); }, 15, false, 65, 0},
        {"blade", [](EnemyColpito& e) { e.applicazioneForzaContrariaAlNemicoSword(); }, 5, false, -19, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPush();
        heroTo(c.heroX);
        hero->isNuota = c.swim;
        c.push(*target);
        // No push means exactly zero; the tolerance in expectPush would let a small push slip
        // through.
        if (c.across == 0) {
            EXPECT_EQ(mover->currentSpeed, 0);
            EXPECT_EQ(mover->JForce, 0);
        } else {
            expectPush(c.across, c.up);
        }
    }
    hero->isNuota = false;
}

}  // namespace
