// An enemy's hit effects: blade sparks by the sword in the slot, the barrier
// recoil, the boss barrier fed by minions, beam ticks per lock and their
// by-name arrivals, the beam's impact effect, the circular death effect and
// the small reactions animation events may call.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EnemyScene.h"
#include "destruction/Barrier.h"
#include "destruction/CircularExp.h"
#include "destruction/ExplosionThread.h"
#include "enemies/Autoregnerate.h"
#include "enemies/BoxColliderDiContorno.h"
#include "enemies/EnemyColpito.h"
#include "engine/content.h"
#include "engine/lightning_arc.h"
#include "engine/physics3d.h"
#include "engine/sprite_tint.h"
#include "player/PlayerInput.h"
#include "utils/ObjectOffset.h"
#include "weapons/CLaserController.h"
#include "weapons/armModel.h"
#include "weapons/armSelect.h"

using namespace enemytest;

namespace {

// Drives EnemyColpito directly in a stepped scene and checks what a hit leaves behind: spark
// copies, a push on the hero, a damage count or a death effect. The enemy reads the hero's weapons
// from the armSelect singleton, so the fixture puts its own gun and sword there and the destructor
// restores the former state. The tests keep pointers to both arms and change a sword number or
// laser time through them between hits. Beam tests also depend on the hero's laser flag and on
// game time, because a hit counts or is ignored according to when it arrives.
class HitEffects : public EnemyScene {
protected:
    // The singleton's four fields are saved before any is overwritten. The gun's two powers
    // differ, 2 and 3, so a beam tick that counts 3 shows that the magic power was used. With
    // laser_time at -1 the chain beam test sees a lock last 3 s.
    HitEffects() {
        engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
        armSelect& arms = *armSelect::getInstance();
        saved = {arms.arm_fire1, arms.arm_sword, arms.isSword, arms.currentArmSelect};
        gun = std::make_shared<armModel>();
        gun->name1 = 14;
        gun->power_bullet = 2;
        gun->powerBullet_magic = 3;
        gun->laser_time = -1;
        sword = std::make_shared<armModel>();
        sword->name1 = 447;
        arms.arm_fire1 = gun;
        arms.arm_sword = sword;
        arms.isSword = false;
        arms.currentArmSelect = 0;
        makeHero(0);
        SceneObject* p = game.createObject("pInput");
        p->setActive(false);
        mover = p->addComponent<PlayerInput>();
        p->setActive(true);
        mover->setEnabled(false);  // only its pushes are read
        hero->pInput = p;
    }
    // armSelect outlives the fixture, so without this the next test would start with this one's
    // gun, sword and selection.
    ~HitEffects() override {
        armSelect& arms = *armSelect::getInstance();
        arms.arm_fire1 = saved.fire1;
        arms.arm_sword = saved.sword;
        arms.isSword = saved.isSword;
        arms.currentArmSelect = saved.current;
        engine::Content::setDirectory({});
    }
    // maxHit is set while the object is inactive, so the component already has it when activation
    // starts it. The default of 100 leaves room for beam tests that add 3 per tick.
    EnemyColpito* makeTarget(float x, int maxHit = 100) {
        SceneObject* o = game.createObject("nemico");
        o->setActive(false);
        o->setPosition({x, 2, 0});
        auto* d = o->addComponent<EnemyColpito>();
        d->maxHit = maxHit;
        o->setActive(true);
        return d;
    }
    // Matches the exact name among active objects that are not templates, so an effect switched
    // off no longer counts. The result keeps the order of allObjects(), which the spark tests use
    // to tell the first spark from the second.
    std::vector<SceneObject*> copies(const std::string& name) const {
        std::vector<SceneObject*> out;
        for (SceneObject* o : game.allObjects())
            if (!o->isTemplate() && o->activeInHierarchy() && o->name() == name) out.push_back(o);
        return out;
    }
    // The constructor fills this with a braced list, so the member order must match the order
    // there. The shared pointers also keep the former arms alive while the fixture's own are
    // installed.
    struct Saved {
        std::shared_ptr<armModel> fire1, sword;
        bool isSword;
        int current;
    } saved;
    // armSelect holds these same objects, so a change made here reaches the enemy's next look at
    // the weapon without installing it again.
    std::shared_ptr<armModel> gun, sword;
    PlayerInput* mover = nullptr;
};

// ---------------------------------------------------------------- sparks

TEST_F(HitEffects, TheSparkTableBySword) {
    // A null effect means the sword gives no sparks. The table is not a plain range: 445 to 447
    // have effects while their neighbours 444 and 448 have none.
    struct Case {
        int sword;
        EnemyColpito::SparkEffect effect;
    } cases[] = {
        {430, &ExplosionThread::exp_yellowScintille}, {431, &ExplosionThread::exp_redScintille},
        {432, &ExplosionThread::exp_redScintille},    {433, &ExplosionThread::exp_greenScintille},
        {445, &ExplosionThread::exp_grey},            {446, &ExplosionThread::exp_yellowScintille},
        {447, &ExplosionThread::exp_yellowScintille}, {444, nullptr},
        {448, nullptr},                               {0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sword);
        EXPECT_TRUE(EnemyColpito::sparkEffectOf(c.sword) == c.effect);
    }
}

TEST_F(HitEffects, ASamuraiSwordShowsTwoYellowSparksFromTheHeadAndTheAxeNone) {
    const std::string yellow = "esplosione_12_scintille_gialle(Clone)";
    EnemyColpito* d = makeTarget(10);
    SceneObject* head = game.createObject("testa", &d->object());
    head->setLocalPosition({0, 3, 0});
    d->headEnemy = head;
    EXPECT_EQ(d->getPosizione(), (Vector3{10, 5, -4})) << "the head's x and y at zScintille";
    d->tipoScinitllaExp(2, 1, 0.5f);
    const std::vector<SceneObject*> sparks = copies(yellow);
    ASSERT_EQ(sparks.size(), 2u);
    EXPECT_FLOAT_EQ(sparks[0]->position().x, 12);
    EXPECT_FLOAT_EQ(sparks[0]->position().y, 5.5f);
    EXPECT_FLOAT_EQ(sparks[1]->position().x, 11);
    EXPECT_FLOAT_EQ(sparks[1]->position().y, 7.5f);
    EXPECT_TRUE(d->scintilla_samurai_sword(0, 0, 0));
    EXPECT_FALSE(d->scintillaBlue(0, 0, 0));
    for (SceneObject* o : copies(yellow)) SceneObject::destroyImmediate(o);
    for (int none : {444, 448}) {
        SCOPED_TRACE(none);
        sword->name1 = none;
        // Counting every object in the scene, not just the yellow copies, also catches a spark of
        // another colour.
        const std::size_t before = game.allObjects().size();
        d->tipoScinitllaExp(2, 1, 0.5f);
        EXPECT_EQ(game.allObjects().size(), before) << "no sparks at all";
    }
}

TEST_F(HitEffects, BladeSparksDrawTheirOffsetsByTheHerosFacing) {
    EnemyColpito* d = makeTarget(10);
    const std::string yellow = "esplosione_12_scintille_gialle(Clone)";
    // The offsets are drawn at random, so the test repeats the draw and checks bounds: the first
    // spark lies 1 to 2.5 to the right of the enemy, the second exactly 0 or 1. Each pair is
    // destroyed so that the next round again finds two.
    for (int i = 0; i < 20; ++i) {
        d->scintilleExplosion(0);
        const std::vector<SceneObject*> sparks = copies(yellow);
        ASSERT_EQ(sparks.size(), 2u);
        const float r = sparks[0]->position().x - 10;
        EXPECT_GE(r, 1);
        EXPECT_LE(r, 2.5f);
        const float k = sparks[1]->position().x - 10;
        EXPECT_TRUE(k == 0 || k == 1) << k;
        for (SceneObject* o : sparks) SceneObject::destroyImmediate(o);
    }
}

// ---------------------------------------------------------------- barriers

TEST_F(HitEffects, ABarrierRecoilPlaysItsClipAndPushesTheHeroAtMostEveryTenthOfASecond) {
    Enemy e = makeController("soldato", 10, {{"attackA", 2, 3}});
    // The recoil clip has to be among the controller's states for the check on the playing clip to
    // see it.
    e.model->getComponent<engine::Animator>()->setController(
        controllerWithStates({"walk", "idle", "attackA", "damage_barrier"}));
    auto* d = e.object->addComponent<EnemyColpito>();
    d->maxHit = 100;
    // This link leads the enemy to its 3D controller. The plain target at the end of the test
    // lacks it, and there the same call changes nothing.
    d->enemy3dFlipHorizontal = e.object;
    e.anim->old_animation = e.model;
    e.object->setActive(true);
    steps(1);
    heroTo(5);
    d->enemy3dColpitoForceSpeed(1, nullptr);
    EXPECT_EQ(e.clip(), "damage_barrier");
    // The hero at 5 stands left of the enemy at 10, so the push is negative. The tolerance allows
    // for one step of the mover's acceleration.
    EXPECT_NEAR(mover->currentSpeed, -25, std::abs(mover->acceleration) * kStep + 1e-3) << "away from the enemy";
    EXPECT_FALSE(d->isEnemyPuoEssereColpito);
    // The first push is wiped by hand, so a speed that is still 0 after the second call proves
    // that the call was refused.
    mover->currentSpeed = 0;
    mover->isImpusleByAngle = false;
    d->enemy3dColpitoForceSpeed(1, nullptr);
    EXPECT_EQ(mover->currentSpeed, 0) << "inside 0.1 s";
    runUntil(game.time() + 0.12);
    EXPECT_TRUE(d->isEnemyPuoEssereColpito);

    EnemyColpito* plain = makeTarget(30);
    plain->enemy3dColpitoForceSpeed(1, nullptr);
    EXPECT_TRUE(plain->isEnemyPuoEssereColpito) << "no 3D controller: nothing";
}

// The boss reaches its minions through a chain: its barrier object, the Barrier's
// autoGenerateEnemy, then the spawner's list of wrappers. All of it is linked before the boss is
// activated.
TEST_F(HitEffects, ABlueTotalBossBarrierLetsTheBladeThroughOnlyOnceTheMinionsAreDead) {
    Enemy e = makeEnemy(30, 0, 100, {{"attackA", 2, 3}}, false);
    auto* d = e.object->addComponent<EnemyColpito>();
    d->isBoss = true;
    d->maxHit = 100;
    SceneObject* barrier = game.createObject("BLUE_TOTAL");
    SceneObject* spawner = game.createObject("spawner");
    auto* minions = spawner->addComponent<Autoregnerate>();
    minions->listaNemici.emplace_back(game.createTemplate("minion"));
    SceneObject* wrapper = game.createObject("wrapper");
    SceneObject* minion = game.createObject("enemy", wrapper);
    minions->listaNemiciIstanziati.emplace_back(wrapper);
    barrier->addComponent<Barrier>()->autoGenerateEnemy = spawner;
    SceneObject* limit = game.createObject("limite");
    limit->setPosition({20, 0, 0});
    d->barriera = barrier;
    d->barrierPositionLimit = limit;
    e.object->setActive(true);
    heroTo(5);
    EXPECT_FALSE(d->isDaColpireSemiluna()) << "a minion lives";
    EXPECT_TRUE(d->isStordimento);
    // Only the wrapper's child is destroyed. The wrapper stays in the spawner's list, and an empty
    // one counts as a dead minion.
    SceneObject::destroyImmediate(minion);
    EXPECT_TRUE(d->isDaColpireSemiluna());
    // The flag is true while the barrier protects the boss and false once he is stunned, so read
    // it with care.
    EXPECT_FALSE(d->isStordimento) << "the boss is stunned";
}

// ---------------------------------------------------------------- beam ticks

TEST_F(HitEffects, AChainBeamTicksAtEachReopenedGateUntilItsTimeAndThenOnlyAfterANewLock) {
    // A hit is sent on every step, but the gate lets one through each half second: ticks at 0,
    // 0.5, 1, 1.5, 2 and 2.5 make six, and the lock ends at 3 s before a seventh. The loop runs to
    // 4 s to show that nothing follows.
    EnemyColpito* d = makeTarget(10);
    SceneObject* beam = game.createObject("X-Laser__Blue");
    hero->laser_rosso331 = beam;
    hero->setIsLaserInExecute(true);
    const double first = game.time();
    std::vector<double> ticks;
    int last = 0;
    while (game.time() < first + 4) {
        if (hero->getIsLaserInExecute()) d->VolmarnHit(nullptr);
        if (d->counterBulletOneHit != last) {
            ticks.push_back(game.time() - first);
            EXPECT_EQ(d->counterBulletOneHit - last, 3) << "the weapon's magic power";
            last = d->counterBulletOneHit;
        }
        steps(1);
        // Stops just short of 3 s, since the beam may go off in the step that reaches the limit.
        if (game.time() < first + 2.99) {
            EXPECT_TRUE(beam->activeSelf());
        }
    }
    ASSERT_EQ(ticks.size(), 6u) << "at 0 and after each reopened gate, inside 3 s";
    for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], 0.5, 0.03);
    EXPECT_TRUE(d->isTimeLaserScaduto);
    EXPECT_FALSE(hero->getIsLaserInExecute()) << "all the hero's lasers off";
    EXPECT_FALSE(beam->activeSelf());
    // The laser is switched on again so that the refused hit can only be due to the expired lock,
    // not to a silent beam.
    hero->setIsLaserInExecute(true);
    d->VolmarnHit(nullptr);
    EXPECT_EQ(d->counterBulletOneHit, last) << "no damage until a new lock";
    d->resettaRipartenzaLaser();
    d->VolmarnHit(nullptr);
    EXPECT_EQ(d->counterBulletOneHit, last + 3);
    // 2.9 s and then 0.2 s more put the two checks on either side of the 3 s limit, counted from
    // the tick just made.
    runUntil(game.time() + 2.9);
    EXPECT_FALSE(d->isTimeLaserScaduto) << "the new lock's time runs from its own first tick";
    runUntil(game.time() + 0.2);
    EXPECT_TRUE(d->isTimeLaserScaduto);
}

TEST_F(HitEffects, TwoHitsWithinHalfASecondDealOneTickAndNoneWithoutTheBeam) {
    EnemyColpito* d = makeTarget(10);
    d->VolmarnHit(nullptr);
    EXPECT_EQ(d->counterBulletOneHit, 0) << "the hero's laser is not firing";
    hero->setIsLaserInExecute(true);
    d->VolmarnHit(nullptr);
    runUntil(game.time() + 0.3);
    d->VolmarnHit(nullptr);
    EXPECT_EQ(d->counterBulletOneHit, 3);
    gun->laser_time = 1;
    d->resettaRipartenzaLaser();
    // 0.3 + 0.25 = 0.55 s after the first tick, so the half-second gate is open again and the
    // count goes from 3 to 6. That tick starts the new lock, which the gun's laser time now limits
    // to 1 s.
    runUntil(game.time() + 0.25);
    d->VolmarnHit(nullptr);
    EXPECT_EQ(d->counterBulletOneHit, 6);
    runUntil(game.time() + 1.05);
    EXPECT_TRUE(d->isTimeLaserScaduto) << "a laser time of 1 s";
}

// The arc calls its hit method by name on what it crosses. Its first span, 5 to 15, holds the
// enemy at 10; the second, 18 to 22, holds only the outline box at 20, so a count there must have
// been forwarded.
TEST_F(HitEffects, ArcHitsReachTheEnemyByNameDirectlyAndThroughItsOutlineBox) {
    EnemyColpito* d = makeTarget(10, 1000);
    d->object().addComponent<engine::BoxCollider>()->isTrigger = true;
    SceneObject* box = game.createObject("contorno");
    box->setPosition({20, 2, 0});
    box->addComponent<engine::BoxCollider>()->isTrigger = true;
    auto* outline = box->addComponent<BoxColliderDiContorno>();
    hero->setIsLaserInExecute(true);
    SceneObject* a = game.createObject("arco");
    a->setPosition({5, 2, 0});
    auto* arc = a->addComponent<engine::LightningArc>();
    arc->hitMessage = "VolmarnHit";
    arc->endPosition = {15, 2, 0};
    steps(2);
    EXPECT_EQ(d->counterBulletOneHit, 3) << "struck directly";
    arc->setEnabled(false);
    // The wait outlasts the 0.5 s gate. Without it the forwarded hit would be swallowed and the
    // box would seem not to work.
    runUntil(game.time() + 0.55);
    a->setPosition({18, 2, 0});
    arc->endPosition = {22, 2, 0};
    arc->setEnabled(true);
    steps(2);
    EXPECT_EQ(d->counterBulletOneHit, 3) << "a box that names no enemy";
    outline->enemyCollider = &d->object();
    steps(2);
    EXPECT_EQ(d->counterBulletOneHit, 6) << "forwarded by the outline box";
}

TEST_F(HitEffects, TheBeamsImpactEffectStandsOffTheEnemyByItsOffset) {
    EnemyColpito* d = makeTarget(10);
    SceneObject* effect = game.createTemplate("impatto");
    auto* off = effect->addComponent<ObjectOffset>();
    off->x_offset = 1.5f;
    off->y_offset = 2;
    off->z_offset = -3;
    d->explosionLegataAlLaserCorrente(effect);
    EXPECT_TRUE(copies("impatto(Clone)").empty()) << "the laser is not firing";
    hero->setIsLaserInExecute(true);
    d->explosionLegataAlLaserCorrente(effect);
    std::vector<SceneObject*> made = copies("impatto(Clone)");
    ASSERT_EQ(made.size(), 1u);
    // From the enemy at (10, 2, 0), x is 10 - 1.5, y is 2 + 2 and z is 0 - 3: the x offset is
    // subtracted, the others are added.
    EXPECT_EQ(made[0]->position(), (Vector3{8.5f, 4, -3}));

    SceneObject* beam = game.createObject("beam");
    beam->addComponent<CLaserController>()->explosionLegataAlLaser = effect;
    hero->laser_fucile = beam;
    // Here the enemy finds the effect itself: the number in use selects one of the hero's beams,
    // and that beam's CLaserController names the effect. The count reaches 2 because the first
    // copy is still in the scene.
    hero->settaLaserInUse(158);
    d->explosioneByLaser();
    EXPECT_EQ(copies("impatto(Clone)").size(), 2u);
    hero->settaLaserInUse(11);
    d->explosioneByLaser();
    EXPECT_EQ(copies("impatto(Clone)").size(), 2u) << "a beam the table does not name";
}

// ---------------------------------------------------------------- death and small reactions

TEST_F(HitEffects, ACircularDeathEffectStartsAtTheHead) {
    SceneObject* tmpl = game.createTemplate("morte_circolare");
    tmpl->addComponent<CircularExp>();
    EnemyColpito* d = makeTarget(10, 1);
    SceneObject* head = game.createObject("testa", &d->object());
    head->setLocalPosition({0, 3, 0});
    d->headEnemy = head;
    d->esplosione = tmpl;
    d->destroyWithCoins();
    std::vector<SceneObject*> made = copies("morte_circolare(Clone)");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->position(), (Vector3{10, 5, 0}));
    EXPECT_TRUE(made[0]->getComponent<CircularExp>()->isExpStart);
}

TEST_F(HitEffects, SmallReactions) {
    // Every "_sprite" goes, not just a final one, and a remaining underscore becomes a space:
    // "a_sprite_b_sprite" gives "a b".
    struct Case {
        const char* in;
        const char* out;
    } names[] = {{"", ""}, {"ninja_rosso_sprite", "ninja rosso"}, {"drago", "drago"}, {"a_sprite_b_sprite", "a b"}};
    for (const Case& c : names) EXPECT_EQ(EnemyColpito::changeCharacterFromName(c.in), c.out) << c.in;

    EnemyColpito* d = makeTarget(10);
    EXPECT_FALSE(d->isNemicoGiratoADetra());
    EXPECT_FALSE(d->isNemicoGiratoASinistra()) << "no brain";

    SceneObject* sprite = game.createObject("lampo");
    sprite->addComponent<engine::SpriteRenderer>();
    auto* tint = sprite->addComponent<engine::SpriteTint>();
    tint->setEnabled(false);
    d->spritesFlash = sprite;
    // The object passed in decides which tint lights up. spritesFlash does have one, yet it stays
    // off when the argument has none.
    d->enableDisableShaderColpito(game.createObject("senza_tinta"));
    EXPECT_FALSE(tint->isOn()) << "the given object carries no tint";
    d->enableDisableShaderColpito(sprite);
    EXPECT_TRUE(tint->isOn());
    runUntil(game.time() + 0.25);
    EXPECT_FALSE(tint->isOn()) << "off 0.2 s later";
}

}  // namespace
