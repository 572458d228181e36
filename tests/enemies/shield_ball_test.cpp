// An enemy's shield arms, the rolling ball and the boss's hit forwarder.
#include <gtest/gtest.h>

#include "EnemyScene.h"
#include "enemies/CollisionEnemyBall.h"
#include "enemies/CollisionShieldEnemy.h"
#include "enemies/EnemyCollider.h"
#include "enemies/EnemyColpito.h"
#include "engine/camera.h"
#include "engine/particle_system.h"
#include "engine/physics2d.h"
#include "engine/physics3d.h"
#include "player/PlayerInput.h"
#include "weapons/CollisioneMissile.h"

using namespace enemytest;

namespace {

// An enemy with a shield of 3 on its arms, facing a hero with a physics body. Tests hand contacts
// to the trigger handlers themselves, so each hit happens exactly when called.
class ShieldArms : public EnemyScene {
protected:
    ShieldArms() {
        // Tags have to be declared in the settings before an object can carry them.
        for (const char* t : {"EnemyTipe", "bullet_pistol_one", "CollisionTagPlayer", "444", "terrain", "layer"})
            game.settings().declareTag(t);
        makeHero(0);
        SceneObject* p = game.createObject("pInput");
        p->setActive(false);
        p->addComponent<PlayerInput>();
        p->setActive(true);
        // Gives the hero an input object to refer to while keeping that component from running by
        // itself.
        p->getComponent<PlayerInput>()->setEnabled(false);
        hero->pInput = p;
        body = heroObject->addComponent<engine::Rigidbody2D>();
        hero->rb = body;
        enemy = game.createObject("nemico");
        enemy->setActive(false);
        enemy->setPosition({5, 1, 0});
        damage = enemy->addComponent<EnemyColpito>();
        damage->maxHit = 100;
        // Set before the shield wakes, because the shield takes its own points from this value;
        // the first test expects 3 without setting them.
        damage->shieldEnemy = 3;
        enemy->setActive(true);
        arms = game.createObject("braccia", enemy);
        SceneObject* s = game.createObject("scudo", arms);
        s->setActive(false);
        shield = s->addComponent<CollisionShieldEnemy>();
        shield->enemyRiferimento = enemy;
        // The object that goes when the shield breaks. It is the shield's parent, so the shield
        // goes with it.
        shield->volatileArms = arms;
        s->setActive(true);
    }
    // The object stays inactive, so the physics step does not report contacts of its own on top of
    // the direct calls.
    engine::Collider& contact(const std::string& name, const std::string& tag) {
        SceneObject* o = game.createObject(name);
        o->setActive(false);
        o->setTag(tag);
        auto* box = o->addComponent<engine::BoxCollider>();
        box->isTrigger = true;
        return *box;
    }
    engine::Rigidbody2D* body = nullptr;
    SceneObject* enemy = nullptr;
    SceneObject* arms = nullptr;
    EnemyColpito* damage = nullptr;
    CollisionShieldEnemy* shield = nullptr;
};

// The shield counts its own points down while the enemy's shieldEnemy stays 3 through two hits.
// The third destroys the arms and sets it to -1000, which the enemy's next contact turns into 0
// without counting damage.
TEST_F(ShieldArms, AShieldOfThreeBreaksAtTheThirdBladeHitAndTheNextContactOnlyResets) {
    EXPECT_EQ(shield->shieldPoint, 3);
    engine::Collider& blade = contact("axe", "444");
    // Tells whether the arms still exist; the plain pointer is no longer valid after the third
    // hit.
    const engine::Ref<engine::SceneObject> armsRef = arms;
    for (int hit = 1; hit <= 3; ++hit) {
        SCOPED_TRACE(hit);
        // Set again before each hit, so that the 0 expected afterwards is the work of this hit.
        hero->speed = 4;
        shield->onTriggerEnter(blade);
        EXPECT_EQ(hero->speed, 0) << "each blade hit stops the hero";
        // The push shows up in the body's velocity only after a step.
        steps(1);
        EXPECT_LT(body->velocity().x, 0) << "and pushes him back";
        // Clears the push, so that the next hit has to produce its own.
        body->setVelocity({0, 0});
        EXPECT_EQ(damage->shieldEnemy, hit < 3 ? 3 : -1000);
        EXPECT_EQ(static_cast<bool>(armsRef), hit < 3);
    }
    engine::Collider& shot = contact("Proiettili/colpo", "bullet_pistol_one");
    damage->onTriggerEnter(shot);
    EXPECT_EQ(damage->shieldEnemy, 0);
    EXPECT_EQ(damage->counterBulletOneHit, 0);
    // From here on the shot has a strength, and the counter grows by exactly that 2.
    shot.object().addComponent<CollisioneMissile>()->potenzaColpo = 2;
    damage->onTriggerEnter(shot);
    EXPECT_EQ(damage->counterBulletOneHit, 2);
}

// One contact is enough, with all three shield points still there.
TEST_F(ShieldArms, TheHerosBodyOnTheShieldKillsHim) {
    shield->onTriggerEnter(contact("corpo", "CollisionTagPlayer"));
    EXPECT_TRUE(hero->getIsPlayerDead());
}

TEST_F(ShieldArms, TheBossColliderForwardsHeroShots) {
    SceneObject* extra = game.createObject("coda");
    // The extra part is not a child of the enemy; this reference is the sole link its hits travel
    // along.
    extra->addComponent<EnemyCollider>()->enemyBossScorpione = enemy;
    engine::Collider& shot = contact("Proiettili/colpo", "bullet_pistol_one");
    shot.object().addComponent<CollisioneMissile>()->potenzaColpo = 5;
    extra->getComponent<EnemyCollider>()->onTriggerEnter(shot);
    // A blade contact is not passed on, so the counter stays at the shot's 5.
    extra->getComponent<EnemyCollider>()->onTriggerEnter(contact("altro", "444"));
    EXPECT_EQ(damage->counterBulletOneHit, 5);
}

// Adds a main camera, whose view gives the ball its edge, and a ball with a burst effect as its
// child. The ball stays inactive until the particle reference is set.
class RollingBall : public ShieldArms {
protected:
    RollingBall() {
        SceneObject* cam = game.createObject("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->addComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        cam->setPosition({0, 0, -10});
        ballObject = game.createObject("palla");
        ballObject->setActive(false);
        // Starts at depth 3 so that the move to depth 0 can be seen.
        ballObject->setPosition({0, 0, 3});
        ball = ballObject->addComponent<CollisionEnemyBall>();
        SceneObject* fx = game.createObject("scoppio", ballObject);
        auto* p = fx->addComponent<engine::ParticleSystem>();
        p->playOnAwake = false;
        // Sets how long a burst ball lives on: still there 0.3 s after the contact, gone by 0.6 s.
        p->duration = 0.5f;
        ball->particle = p;
        ballObject->setActive(true);
    }
    engine::Collider2D& contact2D(const std::string& tag) {
        SceneObject* o = game.createObject("c2");
        o->setTag(tag);
        return *o->addComponent<engine::BoxCollider2D>();
    }
    engine::Camera* camera = nullptr;
    SceneObject* ballObject = nullptr;
    CollisionEnemyBall* ball = nullptr;
};

// Two shots leave the ball whole with its counter at 2, then terrain bursts it at once without
// adding to that counter. Bursting stops the ball and changes its tag, but the object remains
// until the effect has run out.
TEST_F(RollingBall, BurstsAtTheThirdShotOrOnTerrainAndTheCounterIsKept) {
    ball->speed = 1;
    engine::Collider2D& shot = contact2D("bullet_pistol_one");
    ball->onTriggerEnter2D(shot);
    ball->onTriggerEnter2D(shot);
    EXPECT_FALSE(ball->isInExplosion);
    EXPECT_EQ(ball->counterColpito, 2);
    ball->onTriggerEnter2D(contact2D("terrain"));
    EXPECT_TRUE(ball->isInExplosion);
    EXPECT_EQ(ball->counterColpito, 2);
    EXPECT_EQ(ball->speed, 0);
    EXPECT_EQ(ballObject->tag(), "layer");
    const engine::Ref<engine::SceneObject> alive = ballObject;
    runUntil(game.time() + 0.3);
    EXPECT_TRUE(alive) << "it lives on for its burst";
    runUntil(game.time() + 0.3);
    EXPECT_FALSE(alive);
}

// Reaches the burst by shots alone: the counter goes 1, 2, 3, and the third is the limit.
TEST_F(RollingBall, TheThirdShotBursts) {
    engine::Collider2D& shot = contact2D("bullet_pistol_one");
    for (int i = 0; i < 3; ++i) ball->onTriggerEnter2D(shot);
    EXPECT_TRUE(ball->isInExplosion);
}

// The edge test looks to the right only. After 101 steps to the left at speed 50 the ball still
// exists, far out of view.
TEST_F(RollingBall, MovesAtDepthZeroAndGoesPastTheRightEdgeOnly) {
    ball->speed = -50;
    steps(1);
    EXPECT_FLOAT_EQ(ballObject->position().z, 0);
    EXPECT_LT(ballObject->position().x, 0);
    const engine::Ref<engine::SceneObject> alive = ballObject;
    steps(100);
    EXPECT_TRUE(alive) << "a ball going left is never removed by the edge test";
    // Fast enough to make up the way lost: 60 steps at 400 outweigh 101 steps at 50 by 24000 to
    // 5050, which carries the ball back through the view and past its right edge.
    ball->speed = 400;
    steps(60);
    EXPECT_FALSE(alive);
}

}  // namespace
