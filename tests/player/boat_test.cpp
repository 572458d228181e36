// The motorboat: the twin gun mounted on the boat, the gun pickups, both
// barrels' shots, the body's wave loop and jump, the spray, and the boat
// missile's flight.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HeroScene.h"
#include "engine/content.h"
#include "player/MotoscafoChangeArmCollider.h"
#include "player/MotoscafoPlayerBullet.h"
#include "player/Mots.h"
#include "weapons/CollisioneMissile.h"
#include "world/CollisionWatherUP.h"

using namespace herotest;

namespace {

// Compares axis by axis, so a failure names the coordinate that is off, and the test goes on after
// it.
void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Builds a hero riding the boat. startLevel fills the pointers below, so a test calls it, or
// assigns them itself, before using them.
class Boat : public HeroScene {
protected:
    // The content directory and the static variables are shared by the whole process, so they are
    // set here and put back in the destructor. The tags are declared before any scene object is
    // made.
    Boat() {
        // The boat test content holds the gun models, the two shots and the muzzle effects.
        engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/tests/content/boat");
        zStaticUtils::resetAllStaticVariable();
        for (const char* tag : {"pistol1", "CollisionTagPlayer"}) game.settings().declareTag(tag);
    }
    ~Boat() override {
        engine::Content::setDirectory({});
        zStaticUtils::resetAllStaticVariable();
    }

    // The hero on the boat: its body turned by boatAngle, the mount, the spray.
    void startLevel(float boatAngle = 10) {
        ground();
        buildHero({5, 1.1f, 0});
        // The hero stays inactive while the mount, the spray and Mots are attached, so that
        // start-up happens with the whole boat in place. The isMotoscafo flag is set in the same
        // window.
        playerObject->setActive(false);
        hero->isMotoscafo = true;
        corpo = child(playerObject, "corpo_motoscafo");
        corpo->setEulerAngles({0, 0, boatAngle});
        mount = child(playerObject, "posizione_arma_primaria_motscafo", {0.3f, -0.3f, 0});
        child(playerObject, "posizione_arma_secondaria_motscafo");
        spray1 = child(playerObject, "schizzo_1");
        spray2 = child(playerObject, "schizzo_2");
        // The spray starts hidden, so a test that later finds it active knows the jump switched it
        // on.
        spray1->setActive(false);
        spray2->setActive(false);
        hero->moscafoJ1 = spray1;
        hero->moscafoJ2 = spray2;
        mots = playerObject->addComponent<Mots>();
        mots->corpoMotoscafo = corpo;
        playerObject->setActive(true);
        game.step(kFrame);
        // Sets normal speed after the start-up frame, so the timed steps in the tests count in
        // plain seconds.
        engine::Time::setTimeScale(1);
    }

    // Shots fired since the last call, in firing order.
    std::vector<CollisioneMissile*> newShots() {
        // Shots already in seen are left out and new ones are added to it, so a second call right
        // after the first returns nothing. Tests also call it just to discard what was fired
        // before.
        std::vector<CollisioneMissile*> out;
        for (CollisioneMissile* m : game.findObjectsOfType<CollisioneMissile>()) {
            bool known = false;
            for (CollisioneMissile* s : seen) known = known || s == m;
            if (!known) {
                out.push_back(m);
                seen.push_back(m);
            }
        }
        return out;
    }

    SceneObject* corpo = nullptr;
    SceneObject* mount = nullptr;
    SceneObject* spray1 = nullptr;
    SceneObject* spray2 = nullptr;
    Mots* mots = nullptr;
    // Grows with each call of newShots, and has to be cleared when a test moves to another
    // runtime.
    std::vector<CollisioneMissile*> seen;
};

TEST_F(Boat, EachGunTypeMountsTwoCopiesOnTheMount) {
    struct Case {
        const char* name;
        const char* type;
        Vector3 offsetA, offsetB;
    };
    // Type 1 puts one gun on the mount and the other one unit right and one up; type 2 puts them
    // 0.4 right, and 0.2 right with 0.5 up.
    const Case cases[] = {
        {"type 1", Mots::motoscafo_arma_1, {0, 0, 0}, {1, 1, 0}},
        {"type 2", Mots::motoscafo_arma_2, {0.4f, 0, 0}, {0.2f, 0.5f, 0}},
    };
    // 10.5 degrees: the guns take the whole degrees, 10.
    startLevel(10.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The std::string makes this a comparison of text; two const char* would compare
        // addresses.
        if (std::string(c.type) == Mots::motoscafo_arma_2) mots->secletArma2();
        else mots->secletArma1();
        // The old pair leaves the mount by the end of this frame, so the count of two children
        // holds only after it.
        game.step(kFrame);
        ASSERT_EQ(mots->armiCorrentiIstanziate.size(), 2u);
        EXPECT_EQ(mount->childCount(), 2) << "the old copies are gone";
        EXPECT_EQ(mots->currentArm, c.type);
        SceneObject* a = mots->armiCorrentiIstanziate[0].get();
        SceneObject* b = mots->armiCorrentiIstanziate[1].get();
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->parent(), mount);
        EXPECT_EQ(b->parent(), mount);
        EXPECT_NE(a->name().find(c.type), std::string::npos);
        expectNear(a->position(), mount->position() + c.offsetA);
        expectNear(b->position(), mount->position() + c.offsetB);
        EXPECT_NEAR(a->eulerAngles().z, 10, 1e-3f);
        EXPECT_NEAR(b->eulerAngles().z, 10, 1e-3f);
        // The second gun alone gets sorting order -7, which puts the two copies on different
        // drawing layers.
        EXPECT_EQ(b->getComponent<engine::SpriteRenderer>()->sortingOrder, -7);
        EXPECT_NE(a->getComponent<engine::SpriteRenderer>()->sortingOrder, -7);
        // Each muzzle belongs to its own gun, so it moves and turns with it. The firing test
        // relies on this to find where a shot starts.
        EXPECT_EQ(mots->positionFire1->parent(), a);
        EXPECT_EQ(mots->positionFire2->parent(), b);
    }
}

TEST_F(Boat, APickupRemountsItsGunTypeAndGoes) {
    struct Case {
        const char* name;
        const char* pickupName;
        const char* toucherTag;
        const char* mountedAfter;
        bool remounted;
        bool destroyed;
    };
    const Case cases[] = {
        {"type 2 pickup", "motoscafo_arma_2", "CollisionTagPlayer", "motoscafo_arma_2", true, true},
        {"type 1 pickup over type 1 remounts", "motoscafo_arma_1", "CollisionTagPlayer", "motoscafo_arma_1", true, true},
        {"any other name is only destroyed", "motoscafo_arma_3", "CollisionTagPlayer", "motoscafo_arma_1", false, true},
        {"another collider does nothing", "motoscafo_arma_2", "Player", "motoscafo_arma_1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh runtime, so the tags are declared again and a gun mounted by one
        // case cannot carry over to the next.
        LocalLevel level(*this, {"pistol1", "CollisionTagPlayer"});
        seen.clear();
        // The fixture's helpers build into the local runtime from here.
        ground();
        buildHero({5, 1.1f, 0});
        playerObject->setActive(false);
        hero->isMotoscafo = true;
        mount = child(playerObject, "posizione_arma_primaria_motscafo");
        mots = playerObject->addComponent<Mots>();
        playerObject->setActive(true);
        level.local.step(kFrame);
        // Type 1 is mounted at start-up. The pointer is kept only for comparing identity later and
        // is not dereferenced after the guns may have been replaced.
        SceneObject* before = mots->armiCorrentiIstanziate.at(0).get();

        SceneObject* p = level.local.createObject("pickup");
        p->addComponent<engine::BoxCollider2D>()->isTrigger = true;
        auto* changer = p->addComponent<MotoscafoChangeArmCollider>();
        // The gun is chosen by this field; the object itself is called "pickup" in all four cases.
        changer->nameArmaDaIstanziare = c.pickupName;
        level.local.step(kFrame);
        SceneObject* toucher = level.local.createObject("toucher");
        toucher->setTag(c.toucherTag);
        // A Ref reads as empty once its object is destroyed, which a raw pointer could not tell.
        engine::Ref<SceneObject> pickupRef = p;
        // The handler is called directly, so no physical overlap is needed and the toucher's tag
        // decides the outcome. The tag "Player" is not enough; it has to be "CollisionTagPlayer".
        changer->onTriggerEnter2D(*toucher->addComponent<engine::BoxCollider2D>());
        level.local.step(kFrame);

        EXPECT_EQ(!pickupRef, c.destroyed);
        EXPECT_EQ(mots->currentArm, c.mountedAfter);
        ASSERT_EQ(mots->armiCorrentiIstanziate.size(), 2u);
        // This is what shows the type 1 over type 1 remount, since currentArm reads the same
        // before and after.
        EXPECT_EQ(mots->armiCorrentiIstanziate[0].get() != before, c.remounted);
        EXPECT_EQ(mount->childCount(), 2);
    }
}

TEST_F(Boat, EachBarrelFiresAFreshShotTheSecondOneLater) {
    struct Case {
        const char* name;
        bool typeTwo;
        const char* shot;
    };
    const Case cases[] = {
        {"type 1: blue", false, "laser_bullet_blue"},
        {"type 2: red", true, "laser_bullet_red"},
    };
    // With the boat body and the hero both level, the guns point straight ahead.
    startLevel(0);
    playerObject->setEulerAngles({0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.typeTwo) mots->secletArma2();
        game.step(kFrame);
        // Drops the shots that exist already, so the count below covers this attack alone.
        newShots();
        hero->attacco();
        std::vector<CollisioneMissile*> first = newShots();
        ASSERT_EQ(first.size(), 1u) << "the first barrel at once";
        EXPECT_NE(first[0]->object().name().find(c.shot), std::string::npos) << first[0]->object().name();
        EXPECT_FLOAT_EQ(first[0]->speed, 96);
        expectNear(first[0]->object().position(), mots->positionFire1->position());
        // Two steps of 0.03 s bracket the second barrel: nothing at 0.03 s after the first shot,
        // one new shot by 0.06 s.
        game.step(0.03f);
        EXPECT_TRUE(newShots().empty()) << "not yet the second";
        game.step(0.03f);
        std::vector<CollisioneMissile*> second = newShots();
        ASSERT_EQ(second.size(), 1u);
        EXPECT_NE(second[0], first[0]) << "a fresh copy, no pool";
        EXPECT_FLOAT_EQ(second[0]->speed, 96);
        expectNear(second[0]->object().position(), mots->positionFire2->position());
        const std::string type = c.typeTwo ? Mots::motoscafo_arma_2 : Mots::motoscafo_arma_1;
        // Once the second barrel has fired, the second gun must be in the fire state of the
        // mounted type, whose name is the type's name plus "_fire".
        EXPECT_EQ(mots->armiCorrentiIstanziate[1]->getComponent<engine::Animator>()->getCurrentAnimatorStateInfo(0).name,
                  type + "_fire");
    }
}

TEST_F(Boat, TheWaveLoopStartsOnlyOnTheWaterAndOnlyOnce) {
    startLevel();
    engine::Animator* walk = hero->animatorWalk.get();
    walk->setController(controllerWithStates({"motoscafo_jump", "motoscafo_onde", "idle_lumb"}));
    // Puts the hero on the water with no loop running, whatever start-up left behind.
    hero->jumpCount = 0;
    hero->isStartLoopAmimMotoscafo = false;
    hero->loopMotoscafo();
    // 55 steps of 0.01 s reach 0.55 s and the next 10 reach 0.65 s, so the 0.6 s delay is
    // bracketed without depending on float rounding at the exact moment.
    for (int i = 0; i < 55; ++i) game.step(0.01f);
    EXPECT_FALSE(hero->isStartLoopAmimMotoscafo) << "not before 0.6 s";
    for (int i = 0; i < 10; ++i) game.step(0.01f);
    EXPECT_TRUE(hero->isStartLoopAmimMotoscafo);
    EXPECT_EQ(walk->getCurrentAnimatorStateInfo(0).name, "motoscafo_onde");

    struct Case {
        const char* name;
        bool onBoat;
        int jumpCount;
        bool alreadyLooping;
        bool starts;
    };
    // The loop needs all three conditions: a motorboat level, a jump count of 0 and no loop
    // already running. Each refused case breaks one of them.
    const Case cases[] = {
        {"on the water", true, 0, false, true},
        {"still in the air", true, 1, false, false},
        {"already looping", true, 0, true, false},
        {"not a motorboat level", false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from another state means that finding "motoscafo_onde" afterwards proves this
        // call played it. In the already looping case the state must stay "idle_lumb".
        walk->play("idle_lumb");
        hero->isMotoscafo = c.onBoat;
        hero->jumpCount = c.jumpCount;
        hero->isStartLoopAmimMotoscafo = c.alreadyLooping;
        // Calls the delayed step directly, so the cases need no waiting.
        hero->invokeLoopMotoscafoConDelay();
        EXPECT_EQ(hero->isStartLoopAmimMotoscafo, c.starts || c.alreadyLooping);
        EXPECT_EQ(walk->getCurrentAnimatorStateInfo(0).name == "motoscafo_onde", c.starts);
    }
}

// Each boat jump ends the wave loop; back on the water it plays again.
TEST_F(Boat, EveryJumpEndsTheWaveLoopAndTheWaterStartsItAgain) {
    startLevel();
    hero->jumpBar = game.createObject("JumpBarAmount")->addComponent<engine::Image>();
    hero->rb = playerObject->addComponent<engine::Rigidbody2D>();
    // A kinematic body is not pulled down by gravity while the frames below are stepped.
    hero->rb->setIsKinematic(true);
    engine::Animator* walk = hero->animatorWalk.get();
    walk->setController(controllerWithStates({"motoscafo_jump", "motoscafo_jump_reverse", "motoscafo_onde"}));
    // The second round shows that the loop can be ended and started again, not just once per
    // level.
    for (int jump = 1; jump <= 2; ++jump) {
        SCOPED_TRACE(jump);
        hero->jumpCount = 0;
        hero->isStartLoopAmimMotoscafo = true;
        hero->Jump();
        EXPECT_FALSE(hero->isStartLoopAmimMotoscafo);
        // Stands in for landing, because the loop does not start while the jump count is above 0.
        hero->jumpCount = 0;
        hero->loopMotoscafo();
        // 65 steps of 0.01 s make 0.65 s, just past the 0.6 s delay.
        for (int i = 0; i < 65; ++i) game.step(0.01f);
        EXPECT_TRUE(hero->isStartLoopAmimMotoscafo);
        EXPECT_EQ(walk->getCurrentAnimatorStateInfo(0).name, "motoscafo_onde");
    }
}

TEST_F(Boat, TheWaterResetsAJumpAndTheSprayShowsForAFifth) {
    startLevel();
    hero->jumpCount = 1;
    hero->resetPositionMotoscafo();
    EXPECT_EQ(hero->jumpCount, 0);
    EXPECT_EQ(hero->animatorWalk->getCurrentAnimatorStateInfo(0).name, "motoscafo_jump");

    hero->JumMotoscafo();
    EXPECT_TRUE(spray1->activeSelf());
    EXPECT_TRUE(spray2->activeSelf());
    // 15 steps reach 0.15 s with the spray still showing, and 10 more reach 0.25 s with it gone,
    // which brackets the 0.2 s.
    for (int i = 0; i < 15; ++i) game.step(0.01f);
    EXPECT_TRUE(spray1->activeSelf());
    for (int i = 0; i < 10; ++i) game.step(0.01f);
    EXPECT_FALSE(spray1->activeSelf());
    EXPECT_FALSE(spray2->activeSelf());
}

TEST_F(Boat, TheMissileFliesAlongTheHeroHeading) {
    struct Case {
        const char* name;
        float heroAngle;
        float x, y;
    };
    const Case cases[] = {
        {"level", 0, 3, 4},
        {"nose up 30 degrees", 30, 3, 4},
        {"left unset: from the origin", 45, 0, 0},
    };
    startLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playerObject->setEulerAngles({0, 0, c.heroAngle});
        SceneObject* missile = game.createObject("missile");
        // Inactive until the start point is set, so the missile's start-up reads the case's values
        // and not the defaults.
        missile->setActive(false);
        auto* m = missile->addComponent<MotoscafoPlayerBullet>();
        m->xPosition = c.x;
        m->yPosition = c.y;
        missile->setActive(true);
        // Just long enough for start-up to run: at 50 units per second the missile moves 0.005
        // units, inside the 0.01 tolerance on the start point.
        game.step(0.0001f);
        EXPECT_NEAR(missile->eulerAngles().z, c.heroAngle, 1e-3f);
        const Vector3 start = missile->position();
        EXPECT_NEAR(start.x, c.x, 0.01f);
        EXPECT_NEAR(start.y, c.y, 0.01f);
        // One second of flight in 100 steps, so the missile covers 50 units. With the nose up 30
        // degrees that is about 43.3 across and 25 up.
        for (int i = 0; i < 100; ++i) game.step(0.01f);
        const float rad = c.heroAngle * 3.14159265f / 180;
        EXPECT_NEAR(missile->position().x - start.x, 50 * std::cos(rad), 0.1f);
        EXPECT_NEAR(missile->position().y - start.y, 50 * std::sin(rad), 0.1f);
        // Removes the missile at once, so the next case starts without it.
        SceneObject::destroyImmediate(missile);
    }
}

// On the boat the hero finds the water surface "watherUp" at start-up, and
// diving as a burning ball switches that surface off; a plain dive leaves it on.
TEST_F(Boat, TheBoatFindsTheWaterSurfaceAndABurningDiveSwitchesItOff) {
    // The surface has to exist before startLevel, because the hero looks for it during start-up.
    SceneObject* water = world->createObject("watherUp");
    auto* surface = water->addComponent<CollisionWatherUP>();
    surface->active = true;
    startLevel();
    ASSERT_EQ(hero->waterUpObject.get(), surface);

    hero->sferaFuoco = false;
    hero->schizzataMotoscafo();
    EXPECT_TRUE(water->activeSelf());

    hero->sferaFuoco = true;
    hero->schizzataMotoscafo();
    // The burning dive clears both the object's active state and the component's own flag, so the
    // two are checked separately.
    EXPECT_FALSE(water->activeSelf());
    EXPECT_FALSE(surface->active);
}

}  // namespace
