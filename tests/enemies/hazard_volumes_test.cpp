// The hazard volumes of enemies and traps: spikes, an enemy blade against the
// shield, the outline box, the laser hazard's allowance and the falling enemy.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EnemyScene.h"
#include "enemies/BoxColliderDiContorno.h"
#include "enemies/EnemyControl.h"
#include "enemies/PunteCollider.h"
#include "enemies/SwordEnemy.h"
#include "enemies/z_collider_state_enemy.h"
#include "engine/camera.h"
#include "engine/physics2d.h"
#include "engine/physics3d.h"
#include "player/AdaptorPlayer.h"
#include "player/PlayerInput.h"

using namespace enemytest;

namespace {

// Setup shared by the volume tests: a hero with 10 health, an input component that records pushes,
// and one body for each physics kind. Contacts are delivered by calling the trigger methods
// directly, so the tests decide exactly when and how often each one happens.
class HazardVolumes : public EnemyScene {
protected:
    HazardVolumes() {
        // Tags have to be declared before setTag can use them. "Player" is not listed because it
        // is built in.
        for (const char* t : {"CollisionTagPlayer", "PlayerShipTag", "PlayerBulletTag"}) game.settings().declareTag(t);
        makeHero(0);
        hero->getAdaptorPlayer()->setHelathPoints(10);
        SceneObject* p = game.createObject("pInput");
        p->setActive(false);
        mover = p->addComponent<PlayerInput>();
        p->setActive(true);
        mover->setEnabled(false);  // only its pushes are read
        hero->pInput = p;
        // The 3D volumes recognise the hero by the tag "Player" and the laser hazard by
        // "CollisionTagPlayer", hence two bodies. other2d has no tag and serves as the contact
        // that must be ignored.
        body3d = game.createObject("corpo3d");
        body3d->setTag("Player");
        shape3d = body3d->addComponent<engine::BoxCollider>();
        body2d = game.createObject("corpo2d");
        body2d->setTag("CollisionTagPlayer");
        shape2d = body2d->addComponent<engine::BoxCollider2D>();
        other2d = game.createObject("altro")->addComponent<engine::BoxCollider2D>();
    }
    template <class T>
    T* volume(float x) {
        SceneObject* o = game.createObject("volume");
        o->setPosition({x, 1, 0});
        auto* c = o->addComponent<T>();
        steps(1);  // start finds the hero
        return c;
    }
    // Fine frames, so that a chain of 0.1 s delayed calls keeps its pace
    // instead of waiting for whole 0.02 s frames.
    void runFine(double t) {
        while (game.time() < t - 1e-6) game.step(0.001f);
    }
    // Clears what an earlier contact left in the disabled input component. Without it, an old push
    // could pass for a new one.
    void resetPush() {
        mover->currentSpeed = 0;
        mover->JForce = 0;
        mover->isImpusleByAngle = false;
    }
    PlayerInput* mover = nullptr;
    SceneObject* body3d = nullptr;
    SceneObject* body2d = nullptr;
    engine::BoxCollider* shape3d = nullptr;
    engine::BoxCollider2D* shape2d = nullptr;
    engine::BoxCollider2D* other2d = nullptr;
};

TEST_F(HazardVolumes, SpikesKillTheHerosBodyOnly) {
    auto* spikes = volume<PunteCollider>(5);
    engine::BoxCollider* stone = game.createObject("sasso")->addComponent<engine::BoxCollider>();
    // An untagged collider goes first, since after the deadly contact the hero's state could no
    // longer show that the stone was ignored.
    spikes->onTriggerEnter(*stone);
    EXPECT_FALSE(hero->getIsPlayerDead());
    spikes->onTriggerEnter(*shape3d);
    EXPECT_TRUE(hero->getIsPlayerDead());
}

TEST_F(HazardVolumes, AnEnemyBladePushesAShieldedHeroAwayFromIt) {
    auto* blade = volume<SwordEnemy>(10);
    struct Case {
        const char* name;
        float heroX;
        bool shield;
        // The push points away from the blade at x 10: a hero at 5 gets -45 and one at 15 gets
        // +45. Without the shield there is no push.
        float across;
    } cases[] = {{"left of the blade", 5, true, -45}, {"right of the blade", 15, true, 45}, {"no shield", 5, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPush();
        // The hero is placed before the contact because the side he stands on decides the sign of
        // the push.
        heroTo(c.heroX);
        hero->isInShield = c.shield;
        blade->onTriggerEnter(*shape3d);
        // The tolerance allows for one step of acceleration on top of the rounding margin, so the
        // speed may already have changed by one frame.
        EXPECT_NEAR(mover->currentSpeed, c.across, std::abs(mover->acceleration) * kStep + 1e-3);
        EXPECT_EQ(mover->JForce, 0);
    }
}

TEST_F(HazardVolumes, AnOutlineBoxHurtsAndLiftsTheHeroEachStepButNotTheFireball) {
    auto* box = volume<BoxColliderDiContorno>(10);
    box->onTriggerStay(*shape3d);
    EXPECT_EQ(hero->getAdaptorPlayer()->getHealthPoints(), 9);
    EXPECT_FLOAT_EQ(mover->JForce, 30);
    // The lift is cleared between contacts but health is not, so health runs 10, 9, 8 over two
    // calls.
    resetPush();
    box->onTriggerStay(*shape3d);
    EXPECT_EQ(hero->getAdaptorPlayer()->getHealthPoints(), 8) << "every step of the contact";
    resetPush();
    hero->isSferaDifuocoInAzione_XTASTO = true;
    box->onTriggerStay(*shape3d);
    EXPECT_EQ(hero->getAdaptorPlayer()->getHealthPoints(), 8) << "the fireball passes";
    EXPECT_EQ(mover->JForce, 0);
}

TEST_F(HazardVolumes, TheLaserAllowanceIsSpentInTenthsOfASecondAndKillsWhenFoundSpent) {
    auto* hazard = volume<z_collider_state_enemy>(10);
    // The allowance is copied from the hero when the volume starts, so it can be read before any
    // contact.
    EXPECT_EQ(hazard->remainingLaser(), 12) << "the hero's laserHit";
    hazard->onTriggerEnter2D(*other2d);
    EXPECT_EQ(hazard->remainingLaser(), 12) << "not the hero's body";
    const double enter = game.time();
    hazard->onTriggerEnter2D(*shape2d);
    // The first unit goes at the moment of entry and ten more follow by 1.0 s, so 12 - 11 = 1 is
    // left. Stopping at 1.05 s keeps the check midway between two steps.
    runFine(enter + 1.05);
    hazard->onTriggerExit2D(*shape2d);
    EXPECT_EQ(hazard->remainingLaser(), 1) << "steps at 0, 0.1, ..., 1.0 s";
    runFine(game.time() + 0.5);
    EXPECT_EQ(hazard->remainingLaser(), 1) << "leaving stops the steps; nothing is restored";
    EXPECT_FALSE(hero->getIsPlayerDead());
    const double again = game.time();
    hazard->onTriggerEnter2D(*shape2d);
    // Re-entry spends the last unit at once, yet the hero lives: reaching 0 does not kill, only a
    // later step that finds 0 already there.
    EXPECT_EQ(hazard->remainingLaser(), 0);
    EXPECT_FALSE(hero->getIsPlayerDead());
    // The checks at 0.09 s and 0.13 s bracket that deadly step, due 0.1 s after re-entry.
    runFine(again + 0.09);
    EXPECT_FALSE(hero->getIsPlayerDead());
    runFine(again + 0.13);
    EXPECT_TRUE(hero->getIsPlayerDead()) << "0.1 s after the second touch";
}

TEST_F(HazardVolumes, TwoEntriesDrainTwiceAsFast) {
    auto* hazard = volume<z_collider_state_enemy>(10);
    // Each entry starts its own chain of steps, even for the same body. The two first steps leave
    // 12 - 2 = 10, and five more pairs up to 0.5 s use up the rest. The steps at 0.6 s then find 0
    // and kill.
    hazard->onTriggerEnter2D(*shape2d);
    hazard->onTriggerEnter2D(*shape2d);
    EXPECT_EQ(hazard->remainingLaser(), 10);
    runFine(game.time() + 0.51);
    EXPECT_EQ(hazard->remainingLaser(), 0);
    runFine(game.time() + 0.1);
    EXPECT_TRUE(hero->getIsPlayerDead());
}

TEST_F(HazardVolumes, ANegativeAllowanceNeverKills) {
    // This must come before the volume is created, because the allowance is read at its start.
    // Beginning at -1 and counting down, it never meets the 0 that kills.
    hero->setLaserHit(-1);
    auto* endless = volume<z_collider_state_enemy>(20);
    endless->onTriggerEnter2D(*shape2d);
    runUntil(game.time() + 3);
    // Three seconds of 0.1 s steps would spend about 30. The looser bound leaves room for delayed
    // calls that have to wait for whole frames.
    EXPECT_LT(endless->remainingLaser(), -20) << "it goes on spending below 0";
    EXPECT_FALSE(hero->getIsPlayerDead());
}

// A plain test without the fixture, whose constructor would create a hero. The game, the log and
// the tag are therefore set up by hand, and the log is cleared so that earlier tests' errors are
// not counted here.
TEST(HazardVolumesNoHero, EveryVolumeIgnoresContactsWithoutAHero) {
    engine::Game game;
    engine::Log::setEcho(false);
    engine::Log::clear();
    game.settings().declareTag("CollisionTagPlayer");
    SceneObject* body = game.createObject("corpo");
    body->setTag("Player");
    auto* b3 = body->addComponent<engine::BoxCollider>();
    SceneObject* flat = game.createObject("corpo2d");
    flat->setTag("CollisionTagPlayer");
    auto* b2 = flat->addComponent<engine::BoxCollider2D>();
    SceneObject* o = game.createObject("volumi");
    auto* spikes = o->addComponent<PunteCollider>();
    auto* blade = o->addComponent<SwordEnemy>();
    auto* box = o->addComponent<BoxColliderDiContorno>();
    auto* laser = o->addComponent<z_collider_state_enemy>();
    // One frame lets every component start and find no hero before the contacts arrive.
    game.runFrames(1, 0.02f);
    spikes->onTriggerEnter(*b3);
    blade->onTriggerEnter(*b3);
    box->onTriggerStay(*b3);
    laser->onTriggerEnter2D(*b2);
    // The extra 0.2 s would expose any delayed laser steps started by the contact. The allowance
    // stays at 0 because there was no hero to take it from.
    game.runFrames(10, 0.02f);
    EXPECT_EQ(laser->remainingLaser(), 0);
    for (const auto& e : engine::Log::entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;
}

TEST_F(HazardVolumes, AFallingEnemyDropsAt400AndAHalfAndIsGoneBelowTheView) {
    SceneObject* cam = game.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->setPosition({0, 0, -10});
    auto* view = cam->addComponent<engine::Camera>();
    // An orthographic size of 5 around y 0 puts the lower edge of the view at -5, which is the
    // line the enemy has to cross.
    view->orthographic = true;
    view->orthographicSize = 5;
    SceneObject* tmpl = game.createTemplate("boom");
    SceneObject* o = game.createObject("cadente");
    o->setPosition({0, 60, 0});
    auto* faller = o->addComponent<EnemyControl>();
    faller->ExplosionGo = tmpl;
    const engine::Ref<SceneObject> alive = o;
    steps(1);
    EXPECT_FLOAT_EQ(faller->fallSpeed(), 400.5f);
    // Measured after the first step, so the distance compared is that of exactly one full step at
    // the known speed.
    const float y0 = o->position().y;
    steps(1);
    EXPECT_NEAR(y0 - o->position().y, 400.5f * kStep, 1e-3);
    // At 0.02 s a step the enemy falls about 8 units, so the 65 units from 60 to -5 take about
    // nine steps. Twelve have run by now.
    steps(10);
    EXPECT_FALSE(alive) << "below the view";

    // The second enemy starts at the same height but meets the ship before it has fallen, so its
    // end comes from the contact and not from leaving the view.
    SceneObject* hit = game.createObject("cadente");
    hit->setPosition({0, 60, 0});
    auto* second = hit->addComponent<EnemyControl>();
    second->ExplosionGo = tmpl;
    const engine::Ref<SceneObject> hitAlive = hit;
    SceneObject* ship = game.createObject("nave");
    ship->setTag("PlayerShipTag");
    second->onTriggerEnter2D(*ship->addComponent<engine::BoxCollider2D>());
    steps(1);
    EXPECT_FALSE(hitAlive);
    int booms = 0;
    // The template itself is skipped and only its copies count. Both enemies carried the same
    // template, so a count of 1 also covers the first enemy, which left no blast behind.
    for (SceneObject* c : game.allObjects())
        if (!c->isTemplate() && c->name() == "boom(Clone)") ++booms;
    EXPECT_EQ(booms, 1);
}

}  // namespace
