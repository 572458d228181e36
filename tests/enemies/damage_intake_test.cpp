// An enemy's damage intake: the ordered contact rules, the damage of
// projectiles, the fireball and fire zones, the shared bar and the super
// shots that start the hero's beams.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "EnemyScene.h"
#include "enemies/EnemyColpito.h"
#include "engine/physics3d.h"
#include "engine/renderer.h"
#include "engine/ui.h"
#include "player/PlayerInput.h"
#include "weapons/CLaserController.h"
#include "weapons/CollisioneMissile.h"
#include "weapons/armModel.h"
#include "weapons/armSelect.h"

using namespace enemytest;

namespace {

// Has to differ from 0 and -1, which the rule table passes as real potenzaColpo values.
constexpr int kNoMissile = -2;  // the contact carries no projectile component

// A test builds a contact shape, passes it to EnemyColpito's onTriggerEnter and reads the outcome
// from counterBulletOneHit, which counts damage up towards maxHit, and from shieldEnemy. What a
// hit is worth and which rule applies also depend on the hero's state and on the weapon in the
// shared armSelect. The constructor therefore saves that weapon state, installs a known pistol and
// leaves the hero and a fresh target ready.
class DamageIntake : public EnemyScene {
protected:
    DamageIntake() {
        armSelect& arms = *armSelect::getInstance();
        // The values are listed in the order of Saved's fields and taken before the lines below
        // overwrite them.
        saved = {arms.arm_fire1, arms.isSword, arms.currentArmSelect};
        auto pistol = std::make_shared<armModel>();
        pistol->name1 = 14;
        // An ordinary hit adds this 2. The magic power differs on purpose of the checks, so a rule
        // that used the wrong one would show as 4.
        pistol->power_bullet = 2;
        pistol->powerBullet_magic = 4;
        arms.arm_fire1 = pistol;
        arms.isSword = false;
        arms.currentArmSelect = 0;
        for (const char* t : {"EnemyTipe", "bullet_pistol_one", "fuoco_tag", "430"}) game.settings().declareTag(t);
        makeHero(-30);
        fireArm = game.createObject("pistol_animation");
        hero->object_animation_Fire = fireArm;
        bar = game.createObject("enemyBarH")->addComponent<engine::Image>();
        freshTarget();
    }
    // A new enemy in the old one's place, and the hero back to his defaults.
    void freshTarget() {
        // The old target goes at once, so two objects named "bersaglio" never exist side by side.
        if (target) engine::SceneObject::destroyImmediate(target);
        target = game.createObject("bersaglio");
        target->setTag("EnemyTipe");
        target->setActive(false);
        damage = target->addComponent<EnemyColpito>();
        // High enough that the table's hits of 2 and 5 never reach the maximum; tests of the end
        // of the energy lower it.
        damage->maxHit = 1000;
        target->setActive(true);
        // The rule table changes these two between rows and a new target doesn't bring them back.
        // A row that alters another hero field needs a reset here as well.
        hero->isInShield = false;
        fireArm->setActive(true);
    }
    // The singleton outlives the test, so the weapon, the sword flag and the selection are all put
    // back.
    ~DamageIntake() override {
        armSelect& arms = *armSelect::getInstance();
        arms.arm_fire1 = saved.fire1;
        arms.isSword = saved.isSword;
        arms.currentArmSelect = saved.current;
    }

    // An inactive contact shape: its name, tag and, unless kNoMissile, its projectile power.
    engine::Collider& contact(const std::string& name, const std::string& tag, int potenza = 0) {
        SceneObject* o = game.createObject(name);
        // The shape stays inactive so that physics can't report the same contact a second time;
        // the test's own call is the one that counts.
        o->setActive(false);
        // With no tag given the object keeps the default one, which the last row of the rule table
        // relies on.
        if (!tag.empty()) o->setTag(tag);
        auto* box = o->addComponent<engine::BoxCollider>();
        box->isTrigger = true;
        if (potenza != kNoMissile) o->addComponent<CollisioneMissile>()->potenzaColpo = potenza;
        return *box;
    }
    // A brain whose mesh no camera sees.
    void offScreenBrain() {
        // The fixture creates no camera, so this renderer is seen by none. The brain needs the
        // mesh to judge whether the enemy is on screen.
        SceneObject* mesh = game.createObject("mesh", target);
        mesh->addComponent<engine::MeshRenderer>();
        auto* brain = target->addComponent<z_enemyFollowPlayer>();
        brain->meshRender = mesh;
    }

    struct Saved {
        std::shared_ptr<armModel> fire1;
        bool isSword;
        int current;
    } saved;
    SceneObject* fireArm = nullptr;
    engine::Image* bar = nullptr;
    SceneObject* target = nullptr;
    EnemyColpito* damage = nullptr;
};

}  // namespace

// The rows also fix the order of the rules. A shieldEnemy of -1000 serves as a marker: if it is
// still -1000 afterwards, an earlier rule ended the contact, and if it is 0, the shield rule was
// reached and used the contact up without damage.
TEST_F(DamageIntake, ContactRulesAsOneTable) {
    struct Case {
        const char* name;
        const char* shot;
        const char* tag;
        int potenza;
        std::function<void()> setUp;
        int added;
        int shieldAfter;
    };
    const auto none = [] {};
    const Case cases[] = {
        {"potenzaColpo 0 deals the weapon power", "Proiettili/colpo", "bullet_pistol_one", 0, none, 2, 0},
        {"potenzaColpo -1 deals the weapon power", "Proiettili/colpo", "bullet_pistol_one", -1, none, 2, 0},
        {"no projectile component deals the weapon power", "colpo", "bullet_pistol_one", kNoMissile, none, 2, 0},
        {"a projectile's own power", "Proiettili/colpo", "bullet_pistol_one", 5, none, 5, 0},
        {"off screen with a brain ignores hero shots", "Proiettili/colpo", "bullet_pistol_one", 0,
         [this] { offScreenBrain(); }, 0, 0},
        {"off screen: other contacts still count", "colpo", "bullet_pistol_one", 0,
         [this] { offScreenBrain(); }, 2, 0},
        {"shield up: a super-shot name is an ordinary hit", "Proiettili/pistol_laser_super_colpo",
         "bullet_pistol_one", 0, [this] { hero->isInShield = true; }, 2, 0},
        {"a super shot without its weapon falls to the ordinary rules", "Proiettili/pistol_laser_super_colpo",
         "bullet_pistol_one", 0, [this] { fireArm->setActive(false); }, 2, 0},
        {"a shield above 0 blocks", "Proiettili/colpo", "bullet_pistol_one", 0,
         [this] { damage->shieldEnemy = 3; }, 0, 3},
        {"a shield just broken only resets", "Proiettili/colpo", "bullet_pistol_one", 0,
         [this] { damage->shieldEnemy = -1000; }, 0, 0},
        {"a barrier stops shots", "Proiettili/colpo", "bullet_pistol_one", 0,
         [this] {
             damage->barriera = game.createObject("barriera");
             // The shot leaves the marker as it is, so the barrier is checked before the shield.
             damage->shieldEnemy = -1000;
         },
         0, -1000},
        {"a barrier passes blades", "lama", "430", kNoMissile,
         [this] {
             damage->barriera = game.createObject("barriera");
             // The blade gets past the barrier and reaches the shield rule, which resets the
             // marker to 0 and adds nothing.
             damage->shieldEnemy = -1000;
         },
         0, 0},
        {"a flyidle boss ignores all", "Proiettili/colpo", "bullet_pistol_one", 0,
         [this] {
             damage->isBoss = true;
             damage->shieldEnemy = -1000;
             auto* anim = target->addComponent<Animazione3d>();
             // The clip name and the brain's anim3d are set directly because no step runs between
             // the set-up and the contact.
             anim->currentAnimationName = "flyidle";
             target->addComponent<z_enemyFollowPlayer>()->anim3d = anim;
         },
         0, -1000},
        {"an untagged contact does nothing", "Proiettili/colpo", "", 0, none, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The new target has to come before setUp, which changes the target and would otherwise
        // work on the one about to be destroyed.
        freshTarget();
        c.setUp();
        damage->onTriggerEnter(contact(c.shot, c.tag, c.potenza));
        EXPECT_EQ(damage->counterBulletOneHit, c.added);
        EXPECT_EQ(damage->shieldEnemy, c.shieldAfter);
        EXPECT_FALSE(logHasErrors());
    }
}

// The same marker and shot give 0 and 0 in the table. With isRunnerGame set, the shield keeps its
// -1000 and the shot adds the pistol's 2.
TEST_F(DamageIntake, AShieldJustBrokenStaysInARunnerLevelAndTheContactCounts) {
    SceneObject* p = game.createObject("pInput");
    p->setActive(false);
    p->addComponent<PlayerInput>()->isRunnerGame = true;
    p->setActive(true);
    hero->pInput = p;
    damage->shieldEnemy = -1000;
    damage->onTriggerEnter(contact("Proiettili/colpo", "bullet_pistol_one"));
    EXPECT_EQ(damage->shieldEnemy, -1000);
    EXPECT_EQ(damage->counterBulletOneHit, 2);
}

// Two shots of 2 meet the maximum of 4 exactly, so reaching it is enough. After the first, at 2,
// the enemy outlives a step; the removal is looked for one step after the second.
TEST_F(DamageIntake, TheHitAtTheMaximumRemovesTheEnemy) {
    damage->maxHit = 4;
    damage->onTriggerEnter(contact("Proiettili/colpo", "bullet_pistol_one"));
    steps(1);
    ASSERT_NE(engine::SceneObject::find("bersaglio"), nullptr);
    damage->onTriggerEnter(contact("Proiettili/colpo", "bullet_pistol_one"));
    steps(1);
    EXPECT_EQ(engine::SceneObject::find("bersaglio"), nullptr);
}

TEST_F(DamageIntake, TheFireballAddsItsDamageAnd50000InTheBallGame) {
    damage->decrementaEnergiaSferaDiFuoco(15);
    EXPECT_EQ(damage->counterBulletOneHit, 15);
    hero->gioco_palla_UpDown = true;
    damage->decrementaEnergiaSferaDiFuoco(15);
    // The ball game adds 50000 + 15 to the 15 already there, giving 50030. The sum is far above
    // maxHit, so the counter isn't capped there.
    EXPECT_EQ(damage->counterBulletOneHit, 15 + 50015);
    // Cleared so that the last call is measured alone.
    damage->counterBulletOneHit = 0;
    hero->gioco_palla_UpDown = false;
    damage->decrementaEnergiaSferaDiFuoco(0);
    EXPECT_EQ(damage->counterBulletOneHit, 2) << "0 means the weapon's power";
}

// The times fit one tick on entry and one each 0.1 s after it: 3 falls to 2, 1 and 0 at 0, 0.1 and
// 0.2 s, and the explosion follows at 0.3, between the two checks.
TEST_F(DamageIntake, AFireZoneWithThreeTicksExplodesAfterAThirdOfASecondAndResumesAfterReentry) {
    damage->laserHit = 3;
    engine::Collider& fire = contact("fiamma", "fuoco_tag", kNoMissile);
    const double t0 = game.time();
    damage->onTriggerEnter(fire);
    runUntil(t0 + 0.25);
    EXPECT_FALSE(damage->isPlayEplosione);
    runUntil(t0 + 0.35);
    EXPECT_TRUE(damage->isPlayEplosione);

    freshTarget();
    damage->laserHit = 3;
    const double t1 = game.time();
    damage->onTriggerEnter(fire);
    // Ticks at 0 and 0.1 s have passed by now, so leaving the zone finds 1 of the 3 left.
    runUntil(t1 + 0.15);
    damage->onTriggerExit(fire);
    EXPECT_EQ(damage->laserHit, 1);
    runUntil(t1 + 1);
    EXPECT_EQ(damage->laserHit, 1) << "leaving the zone stops the countdown";
    damage->onTriggerEnter(fire);
    const double t2 = game.time();
    // The one tick left is used on entry, so the explosion is due 0.1 s later, between the checks
    // at 0.05 and 0.15.
    runUntil(t2 + 0.05);
    EXPECT_FALSE(damage->isPlayEplosione);
    runUntil(t2 + 0.15);
    EXPECT_TRUE(damage->isPlayEplosione) << "the count goes on from what was left";
}

TEST_F(DamageIntake, TheBarShowsWhatIsLeftAMomentAfterTheHit) {
    damage->maxHit = 5;
    // A known full bar, so that the first check can tell an untouched bar from an updated one.
    // After the step it shows (5 - 2) / 5 = 0.6.
    bar->setFillAmount(1);
    damage->onTriggerEnter(contact("Proiettili/colpo", "bullet_pistol_one"));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1) << "not in the same frame";
    steps(1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.6f);
}

// The fill is (maxHit - counter) / maxHit, for example (10 - 4) / 10 = 0.6. A maximum of 0 gives
// an empty bar instead of a division by zero, whatever the counter holds.
TEST(EnemyBarFill, IsWhatIsLeftOverTheMaximumAndEmptyWithoutEnergy) {
    struct Case {
        int maxHit, counter;
        float fill;
    } cases[] = {{5, 0, 1}, {5, 2, 0.6f}, {5, 5, 0}, {10, 4, 0.6f}, {0, 0, 0}, {0, 7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.maxHit) + " " + std::to_string(c.counter));
        EXPECT_FLOAT_EQ(EnemyColpito::energyBarFill(c.maxHit, c.counter), c.fill);
    }
}

TEST_F(DamageIntake, TheBluePistolSuperShotSwitchesOnTheBlueBeamAndHooksTheEnemy) {
    SceneObject* beam = game.createObject("X-Laser__Blue");
    // The beam starts switched off, so finding it active afterwards proves that the shot turned it
    // on.
    beam->setActive(false);
    auto* controller = beam->addComponent<CLaserController>();
    hero->laser_blue_curvo = beam;
    damage->onTriggerEnter(contact("Proiettili/pistol_laser_super_colpo", "bullet_pistol_one"));
    EXPECT_TRUE(beam->activeSelf());
    EXPECT_EQ(controller->nemicoColpito.get(), target);
    EXPECT_TRUE(hero->getIsLaserInExecute());
    EXPECT_EQ(hero->getCurrentLaser(), 11);
    EXPECT_EQ(damage->counterBulletOneHit, 0) << "the beam does the damage";
}

// For a flying enemy the hook is the aim point in nemicoColpitoApe and nemicoColpito stays empty,
// so the controller can tell the two kinds of target apart.
TEST_F(DamageIntake, AFlyingEnemyHooksTheBeamAtItsAimPoint) {
    SceneObject* beam = game.createObject("X-Laser__Blue");
    beam->setActive(false);
    auto* controller = beam->addComponent<CLaserController>();
    hero->laser_blue_curvo = beam;
    damage->isVolatile = true;
    damage->attachLaserCurve = game.createObject("mira", target);
    damage->onTriggerEnter(contact("Proiettili/pistol_laser_super_colpo", "bullet_pistol_one"));
    EXPECT_EQ(controller->nemicoColpitoApe.get(), damage->attachLaserCurve.get());
    EXPECT_FALSE(controller->nemicoColpito);
}

TEST_F(DamageIntake, OnARopeTheSuperShotIsAnOrdinaryHit) {
    SceneObject* beam = game.createObject("X-Laser__Blue");
    beam->setActive(false);
    beam->addComponent<CLaserController>();
    hero->laser_blue_curvo = beam;
    // The beam and shot are those of the blue-beam test, so the rope alone turns the super shot
    // into an ordinary hit of 2 and leaves the beam off.
    hero->isInRope = true;
    damage->onTriggerEnter(contact("Proiettili/pistol_laser_super_colpo", "bullet_pistol_one"));
    EXPECT_FALSE(beam->activeSelf());
    EXPECT_EQ(damage->counterBulletOneHit, 2);
}
