// What a hero shot does when it touches a shape: pass on, explode and
// vanish, or (missiles) burst on enemies only.
#include <gtest/gtest.h>

#include "enemies/EnemyBullet.h"

#include "ProjectileScene.h"

using namespace shottest;

namespace {

class ProjectileContacts : public ProjectileScene {};

// A row gives the touched shape and what must follow. Tags are compared with case, so "Terrain" is
// passed while "terrain" ends the shot. A missile ignores terrain and bursts on an enemy, and an
// enemy bullet stops a shot only while the hero is on the boat.
TEST_F(ProjectileContacts, RulesByTheTouchedShape) {
    struct Case {
        const char* name;
        std::string kind;
        bool missile;
        std::string tag;
        bool enemyBullet;
        bool onBoat;
        std::vector<std::string> effects;  // copies of the list items "s0".., "a00_nemico", "a01"..
        // Hit sounds heard during the contact alone; the log is cleared just before it.
        std::size_t sounds;
        // Whether the shot has been removed one step after the contact.
        bool gone;
    } cases[] = {
        {"terrain: sound, effect, gone", "laser_bullet_red", false, "terrain", false, false, {"s0(Clone)"}, 1, true},
        {"Terrain is not terrain", "laser_bullet_red", false, "Terrain", false, false, {}, 0, false},
        {"enemy barrier: one explosion", "laser_bullet_red", false, ":_barriera_nemica", false, false, {"s0(Clone)"}, 1, true},
        {"enemy bullet passed on foot", "laser_bullet_red", false, "enemy_bullet", true, false, {}, 0, false},
        {"enemy bullet exploded on the boat", "laser_bullet_red", false, "enemy_bullet", true, true, {"s0(Clone)"}, 0, true},
        {"missile through terrain", "_MissileUnoAmico4", true, "terrain", false, false, {}, 0, false},
        {"missile bursts on an enemy", "_MissileUnoAmico4", true, "EnemyTipe", false, false, {"a00_nemico(Clone)"}, 1, true},
        {"grenade on an enemy", "proiettile_launcher_granade", false, "EnemyTipe", false, false, {"a10(Clone)"}, 1, true},
        {"grenade on terrain", "proiettile_launcher_granade", false, "terrain", false, false, {"a03(Clone)"}, 1, true},
        {"plain shot on an enemy: no sound", "laser_bullet_red", false, "EnemyTipe", false, false, {"s0(Clone)"}, 0, true},
        {"robot counts as world", "laser_bullet_red", false, "RobotEnemy", false, false, {"s0(Clone)"}, 1, true},
        {"untagged shape passed", "laser_bullet_red", false, "Untagged", false, false, {}, 0, false},
    };
    // One hero serves all rows; only its boat flag changes between them.
    CharacterMove* hero = makeHero(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->isMotoscafo = c.onBoat;
        CollisioneMissile* m = shot(c.kind);
        m->isMissile = c.missile;
        engine::Ref<CollisioneMissile> ref(m);
        engine::Collider* other = shape(c.tag);
        if (c.enemyBullet) other->object().addComponent<EnemyBullet>();
        // Starts the shot. Before that it knows neither its kind nor the hero, and so could not
        // choose an effect.
        game.step(kFrame);
        engine::AudioLog::clear();
        const auto spawned = spawnedBy([&] { m->onTriggerEnter(*other); });
        // Set by contact with passed shapes too, so it does not mean that the shot exploded.
        EXPECT_TRUE(m->IsInTerrainMissile());
        EXPECT_EQ(namesOf(spawned), c.effects);
        EXPECT_EQ(hits(), c.sounds);
        game.step(kFrame);
        EXPECT_EQ(!ref, c.gone);
        // A shot that passed on would still be in the scene for the next row, so it is removed at
        // once, as is the shape.
        if (ref) SceneObject::destroyImmediate(&ref->object());
        SceneObject::destroyImmediate(&other->object());
    }
}

TEST_F(ProjectileContacts, PooledCopyIsDestroyedOutrightByAContact) {
    makeHero(false);
    CollisioneMissile* m = started("laser_bullet_red");
    // Marks the shot as coming from a pool; the contact must still destroy it and not put it back
    // for reuse.
    m->setIsPooledFrom(true);
    engine::Ref<CollisioneMissile> ref(m);
    m->onTriggerEnter(*shape("terrain"));
    game.step(kFrame);
    EXPECT_FALSE(ref);
}

TEST_F(ProjectileContacts, ExplodedShotIsLeftInPlayByASecondRequest) {
    makeHero(false);
    CollisioneMissile* m = started("_MissileUnoAmico4");
    m->isMissile = true;
    engine::Ref<CollisioneMissile> ref(m);
    // The barrier shows its explosion and the missile flies on.
    EXPECT_EQ(spawnedBy([&] { m->onTriggerEnter(*shape(":_barriera_nemica")); }).size(), 1u);
    game.step(kFrame);
    ASSERT_TRUE(ref);
    // The barrier has already marked the missile as exploded, so this request does nothing: no
    // second effect and no removal.
    EXPECT_TRUE(spawnedBy([&] { m->checkExplosionAndDestroy(); }).empty());
    game.step(kFrame);
    EXPECT_TRUE(ref) << "an exploded shot was removed";
    // An enemy still bursts it.
    m->onTriggerEnter(*shape("EnemyTipe"));
    game.step(kFrame);
    EXPECT_FALSE(ref);
}

// Both requests arrive before a step. The first shows the effect and marks the shot, so the second
// finds it exploded and spawns nothing.
TEST_F(ProjectileContacts, RequestFromOutsideExplodesAndDestroysOnce) {
    makeHero(false);
    CollisioneMissile* m = started("laser_bullet_red");
    m->setIsPooledFrom(true);
    engine::Ref<CollisioneMissile> ref(m);
    EXPECT_EQ(namesOf(spawnedBy([&] { m->checkExplosionAndDestroy(); })), std::vector<std::string>{"s0(Clone)"});
    EXPECT_TRUE(spawnedBy([&] { m->checkExplosionAndDestroy(); }).empty());
    game.step(kFrame);
    EXPECT_FALSE(ref);
}

TEST_F(ProjectileContacts, FlyingShotMeetsATerrainWallThroughThePhysics) {
    makeHero(false);
    SceneObject* wall = shape("terrain")->gameObject();
    wall->setPosition({3, 0, 0});
    CollisioneMissile* m = shot("laser_bullet_red");
    m->object().addComponent<engine::BoxCollider>()->isTrigger = true;
    // A point one unit to the right of the shot, in the direction of the wall at x = 3, used as
    // the target of its axis.
    SceneObject* tip = game.createObject("tip", &m->object());
    tip->setLocalPosition({1, 0, 0});
    m->target_Asse = tip;
    m->speed = 20;
    engine::Ref<CollisioneMissile> ref(m);
    game.step(kFrame);
    engine::AudioLog::clear();  // the sound's own play at creation
    // Stops as soon as the shot is gone; the limit of 30 frames keeps a miss from looping forever.
    for (int i = 0; i < 30 && ref; ++i) game.step(kFrame);
    EXPECT_FALSE(ref) << "the shot went through the wall";
    EXPECT_EQ(hits(), 1u);
}

}  // namespace

namespace {

// The request comes before the first step. No effect can be shown yet, but the shot is still
// marked as exploded and is gone after the next step.
TEST_F(ProjectileContacts, ShotAskedToExplodeBeforeItStartedEndsAsExploded) {
    makeHero(false);
    CollisioneMissile* m = shot("laser_bullet_red");  // placed this frame, not started
    engine::Ref<CollisioneMissile> ref(m);
    // It knows neither its kind nor the hero yet: the smoke needs the hero's pool.
    EXPECT_TRUE(spawnedBy([&] { m->checkExplosionAndDestroy(); }).empty());
    EXPECT_TRUE(m->isEsplosoGia);
    game.step(kFrame);
    EXPECT_FALSE(ref);
}

}  // namespace
