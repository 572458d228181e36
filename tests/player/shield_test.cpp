// The shield pose and the green barriers: what raising and lowering the
// shield shows, hides and cancels, and where a barrier and its flash land.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/physics3d.h"
#include "weapons/CLaserController.h"
#include "weapons/armList.h"

#include "HeroScene.h"

using namespace herotest;

namespace {

// Builds a level around an armed hero and checks what raising and lowering the shield does to the
// objects around him, and where barrier objects appear. The fixture swaps the global arms list for
// an empty one and puts the old one back afterwards, so a test sees only the row that startLevel
// adds. Tests call startLevel first, since the object pointers are null until then, and next drive
// the hero directly through showShield, shieldOff, attacco or a barrier call. Results are read
// back from active flags, the collider, animator states, pending invokes and the clones found in
// the scene.
class Shield : public HeroScene {
protected:
    Shield() {
        engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
        zStaticUtils::resetAllStaticVariable();
        // The arms list is a singleton that outlives the test, so its rows are held here until the
        // destructor returns them. Only the list is copied: the rows are shared pointers, so a
        // change made to a row itself would not be undone.
        savedArms_ = armList::getInstance()->listArms;
        armList::getInstance()->listArms.clear();
        for (const char* tag : {"p1", "pistol_animation", "fireBar", "shield", "shield1", "swordCorpoFodera"})
            game.settings().declareTag(tag);
    }
    ~Shield() override {
        armList::getInstance()->listArms = savedArms_;
        engine::Content::setDirectory({});
        zStaticUtils::resetAllStaticVariable();
    }

    // The hero with weapon 14 drawn, its gun arm and muzzle, the fire bar,
    // the sheath, the shield's collider and animation objects, and one laser.
    void startLevel() {
        auto row = std::make_shared<armModel>();
        row->name1 = 14;
        row->selected_arm = armModel::selected_arm1Fire;
        row->bulletReloaded = 50;
        armList::getInstance()->listArms.push_back(row);
        ground();
        buildHero();
        gunArm = child(playerObject, "gunArm", {0.5f, 0.2f, 0});
        gunArm->setTag("pistol_animation");
        gunArm->addComponent<engine::Animator>()->setController(heroStates());
        muzzle = child(gunArm, "p1", {1, 0.1f, 0});
        muzzle->setTag("p1");
        SceneObject* barObject = game.createObject("FireBar");
        barObject->setTag("fireBar");
        bar = barObject->addComponent<engine::Image>();
        sheath = child(playerObject, "fodera");
        sheath->setTag("swordCorpoFodera");
        scudo = child(playerObject, "scudo");
        scudo->setTag("shield");
        collider = scudo->addComponent<engine::BoxCollider>();
        // Starts disabled, so an enabled collider later can only come from raising the shield.
        collider->setEnabled(false);
        shield1 = child(playerObject, "shieldAnimation");
        shield1->setTag("shield1");
        shieldStates = shield1->addComponent<engine::Animator>();
        shieldStates->setController(controllerWithStates({"shield_idle", "shield_animation", "shield_animation_reverse"}));
        laser = child(playerObject, z_nomi::tag_laser_blue_curvo);
        laser->addComponent<CLaserController>();
        // This step starts the hero with the whole scene in place. The hiding and renaming of the
        // shield's animation object, checked at level start, happen within startLevel, so the
        // object has to exist before this point.
        game.step(kFrame);
        hero->setTipoArmaSpada();  // the gun in hand
        // Hidden by hand so that a raise has something to show. With the sheath left active, the
        // check that showShield brings it back would prove nothing.
        sheath->setActive(false);
        game.step(kFrame);
    }
    std::string shieldState() const { return shieldStates->getCurrentAnimatorStateInfo(0).name; }
    // Finds spawned copies by exact name plus the "(Clone)" suffix and skips templates, so the
    // prefab a copy was made from is not counted. A spawned object that gets renamed would drop
    // out of the result.
    std::vector<SceneObject*> copiesNamed(const std::string& name) const {
        std::vector<SceneObject*> out;
        for (SceneObject* o : game.allObjects())
            if (o->name() == name + "(Clone)" && !o->isTemplate()) out.push_back(o);
        return out;
    }

    SceneObject* gunArm = nullptr;
    SceneObject* muzzle = nullptr;
    SceneObject* sheath = nullptr;
    SceneObject* scudo = nullptr;
    SceneObject* shield1 = nullptr;
    SceneObject* laser = nullptr;
    engine::BoxCollider* collider = nullptr;
    engine::Animator* shieldStates = nullptr;
    engine::Image* bar = nullptr;

private:
    std::vector<std::shared_ptr<armModel>> savedArms_;
};

TEST_F(Shield, TheLevelStartHidesTheShieldAndNamesItsAnimationObject) {
    startLevel();
    EXPECT_FALSE(hero->IsInShield());
    EXPECT_FALSE(shield1->activeSelf());
    // The same "2" turns up in hero->tagSword once the shield is raised.
    EXPECT_EQ(shield1->name(), "2");
}

TEST_F(Shield, WhileUpTheColliderIsOnTheArmsHiddenAndTheHolsterCancelled) {
    startLevel();
    // startLevel leaves the holster call pending. Asserting it first gives the later check for a
    // cancelled call its meaning.
    ASSERT_TRUE(hero->isInvoking("rinfoderaPistola"));
    // The laser object and the hero's flag are separate pieces of state, and raising the shield
    // has to clear both.
    laser->setActive(true);
    hero->isLaserInExecute = true;

    hero->showShield();

    EXPECT_TRUE(hero->IsInShield());
    EXPECT_TRUE(collider->enabled());
    EXPECT_FALSE(arms->activeSelf());
    EXPECT_FALSE(gunArm->activeSelf());
    EXPECT_TRUE(shield1->activeSelf());
    EXPECT_TRUE(sheath->activeSelf());
    EXPECT_EQ(shieldState(), "shield_animation");
    EXPECT_EQ(hero->tagSword, "2");
    EXPECT_FALSE(hero->isInvoking("rinfoderaPistola"));
    EXPECT_FALSE(laser->activeSelf());
    EXPECT_FALSE(hero->getIsLaserInExecute());

    // No timer lowers it.
    game.runFrames(600, kFrame);
    EXPECT_TRUE(hero->IsInShield());
    EXPECT_TRUE(collider->enabled());
}

TEST_F(Shield, ASecondRaiseChangesNothing) {
    startLevel();
    hero->showShield();
    // The next three lines set values that a real raise would overwrite: it would play
    // shield_animation, hide the arms and cancel the holster call. If all three survive, the
    // second showShield returned before doing any of its work.
    shieldStates->play("shield_idle");
    arms->setActive(true);
    hero->invoke("rinfoderaPistola", 5);
    hero->showShield();
    EXPECT_EQ(shieldState(), "shield_idle");
    EXPECT_TRUE(arms->activeSelf());
    EXPECT_TRUE(hero->isInvoking("rinfoderaPistola"));
    EXPECT_TRUE(hero->IsInShield());
}

// Either flag alone makes showShield refuse the shield, yet the laser object and its flag are
// still switched off. The laser cleanup therefore has to come before the refusal, or at least not
// depend on it. The holster call stays pending and the gun arm stays visible, unlike after a
// successful raise.
TEST_F(Shield, OnAChainOrWithFireStoppedOnlyTheLasersGoOff) {
    struct Case {
        const char* name;
        bool rope, stopFire;
    };
    const Case cases[] = {{"on a chain", true, false}, {"fire stopped", false, true}};
    startLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->isInRope = c.rope;
        hero->isStopFire = c.stopFire;
        laser->setActive(true);
        hero->isLaserInExecute = true;
        hero->showShield();
        EXPECT_FALSE(laser->activeSelf());
        EXPECT_FALSE(hero->getIsLaserInExecute());
        EXPECT_FALSE(hero->IsInShield());
        EXPECT_FALSE(collider->enabled());
        EXPECT_TRUE(gunArm->activeSelf());
        EXPECT_FALSE(shield1->activeSelf());
        EXPECT_TRUE(hero->isInvoking("rinfoderaPistola"));
        // Both flags are cleared so that the next row tests its own flag alone.
        hero->isInRope = hero->isStopFire = false;
    }
}

TEST_F(Shield, LoweringShowsTheArmsAndPlaysTheReverse) {
    struct Case {
        const char* name;
        bool swimming;
        const char* arms;
    };
    const Case cases[] = {{"on land", false, "idle_lumb"}, {"swimming", true, "braccia_nuotata"}};
    startLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->showShield();
        // Puts the arms in a known state. On land lowering ends in this same state, while swimming
        // must replace it with braccia_nuotata.
        hero->animatorBraccia->play("idle_lumb");
        // Set only after the raise and cleared right after the lowering, so swimming affects
        // shieldOff alone and not the next row's showShield.
        hero->isNuota = c.swimming;
        hero->shieldOff();
        hero->isNuota = false;
        EXPECT_FALSE(hero->IsInShield());
        EXPECT_FALSE(collider->enabled());
        EXPECT_TRUE(arms->activeSelf());
        EXPECT_EQ(shieldState(), "shield_animation_reverse");
        EXPECT_EQ(hero->animatorBraccia->getCurrentAnimatorStateInfo(0).name, c.arms);
    }
}

// With the shield already down, shieldOff still removes its own pending invoke, so a delayed
// lowering cannot fire later. The animator state and the hidden arms are set by hand to values a
// real lowering would change, which shows that the rest is skipped.
TEST_F(Shield, LoweringALoweredShieldOnlyCancelsAPendingLowering) {
    startLevel();
    hero->invoke("shieldOff", 2);
    shieldStates->play("shield_idle");
    arms->setActive(false);
    hero->shieldOff();
    EXPECT_FALSE(hero->isInvoking("shieldOff"));
    EXPECT_EQ(shieldState(), "shield_idle");
    EXPECT_FALSE(arms->activeSelf());
}

TEST_F(Shield, TheNextAttackLowersTheShield) {
    startLevel();
    hero->showShield();
    hero->attacco();
    EXPECT_FALSE(hero->IsInShield());
    EXPECT_FALSE(collider->enabled());
}

// The barrier is placed from the muzzle and the flash from the hero, both mirrored by facing. With
// the muzzle at x 4 and the hero at x 2, facing right gives a barrier at 7 and a flash at 8.5;
// facing left gives 1 and -4.5. Height is not mirrored: the barrier sits 1.4 above the muzzle, the
// flash level with the hero.
TEST_F(Shield, TheGreenBarrierLandsAheadOfTheMuzzleOnTheFacingSide) {
    struct Case {
        const char* name;
        bool facingLeft;
        float side;
    };
    const Case cases[] = {{"facing right", false, 1}, {"facing left", true, -1}};
    startLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->haRuotato = c.facingLeft;
        // Copies from the previous row may still be in the scene, so the counts before the call
        // are kept and one more is expected. The last match is then taken as the new copy.
        const std::size_t barriers = copiesNamed("barrier_green_another").size();
        const std::size_t flashes = copiesNamed("esplosione_03_blu").size();
        // Both charge values are refilled for each row because BarrieraVerde sets them back to
        // zero.
        bar->setFillAmount(0.6f);
        hero->_timeHeld_fire = 0.6f;
        hero->BarrieraVerde();
        std::vector<SceneObject*> b = copiesNamed("barrier_green_another");
        std::vector<SceneObject*> f = copiesNamed("esplosione_03_blu");
        ASSERT_EQ(b.size(), barriers + 1);
        ASSERT_EQ(f.size(), flashes + 1);
        const Vector3 m = muzzle->position();
        const Vector3 h = playerObject->position();
        const Vector3 at = b.back()->position();
        EXPECT_NEAR(at.x, m.x + 3 * c.side, 1e-4f);
        EXPECT_NEAR(at.y, m.y + 1.4f, 1e-4f);
        EXPECT_NEAR(f.back()->position().x, h.x + 6.5f * c.side, 1e-4f);
        EXPECT_NEAR(f.back()->position().y, h.y, 1e-4f);
        EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
        EXPECT_FLOAT_EQ(hero->_timeHeld_fire, 0);
    }
}

TEST_F(Shield, ARunnerLevelsBarrierLeavesTheFireBar) {
    startLevel();
    // Same call as in a normal level, but with this flag the barrier appears and the charge stays
    // at 0.6 instead of dropping to zero.
    mover->isRunnerGame = true;
    bar->setFillAmount(0.6f);
    hero->BarrieraVerde();
    EXPECT_EQ(copiesNamed("barrier_green_another").size(), 1u);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.6f);
}

// Goes through attacco, not a direct barrier call, so it covers the choice made from the drawn
// weapon and the bar. At a fill of 0.6, weapon 14 yields one barrier and the bar is emptied.
TEST_F(Shield, AMediumReleaseOfTheLaserMachineGunRaisesTheBarrierAndFiresNothing) {
    startLevel();
    bar->setFillAmount(0.6f);
    hero->attacco();
    EXPECT_EQ(copiesNamed("barrier_green_another").size(), 1u);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
}

TEST_F(Shield, TheOtherBarrierRisesAboveTheHero) {
    startLevel();
    hero->BarrieraBlue();
    std::vector<SceneObject*> b = copiesNamed("BarrierGreen");
    ASSERT_EQ(b.size(), 1u);
    const Vector3 h = playerObject->position();
    EXPECT_NEAR(b[0]->position().x, h.x, 1e-4f);
    EXPECT_NEAR(b[0]->position().y, h.y + 1.4f, 1e-4f);
    // Depth is a fixed world value of 3, not an offset from the hero, whereas x and y follow him.
    EXPECT_NEAR(b[0]->position().z, 3, 1e-4f);
    EXPECT_EQ(copiesNamed("esplosione_10_blu_grande").size(), 1u);
}

}  // namespace
