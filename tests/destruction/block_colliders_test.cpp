// The deadly block, the head-strike blocks, the bird flock and the fireball
// area's contact.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RegistrationCheck.h"
#include "destruction/BirdsExp.h"
#include "destruction/BlockDestroyedCollider.h"
#include "destruction/BlockMissileCollider.h"
#include "destruction/CollisioneConTesta.h"
#include "destruction/SferaDiFuocoCollisionArea.h"
#include "destruction/WoodsCrash.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "engine/game.h"
#include "tests/destruction/DestructionScene.h"
#include "weapons/CollisioneMissile.h"

using namespace destrtest;

namespace {

// Fixture for the 2D blocks, the flock and the fireball area. "pInput" is created before the hero.
// The tests call the contact methods directly and then let time run to see which objects leave and
// when.
class BlockColliders : public DestructionScene {
protected:
    BlockColliders() {
        game.createObject("pInput");
        hero = makeHero(false);
    }
    // A 2D block at (5, 2, 0) with its sprite and a particle effect of 0.5 s.
    template <class Block>
    Block* block() {
        SceneObject* o = game.createObject("blocco");
        o->setPosition({5, 2, 0});
        o->addComponent<engine::SpriteRenderer>();
        o->addComponent<engine::BoxCollider2D>()->isTrigger = true;
        auto* particles = game.createObject("particelle", o)->addComponent<engine::ParticleSystem>();
        particles->duration = 0.5f;
        // Off, so that a playing effect proves the block started it. With looping off as well, the
        // effect ends after its 0.5 s, the time the destruction tests measure against.
        particles->playOnAwake = false;
        particles->loop = false;
        auto* b = o->addComponent<Block>();
        b->particle = particles;
        return b;
    }
    CharacterMove* hero = nullptr;
};

TEST_F(BlockColliders, TheThirdMissileBlowsTheDeadlyBlockUp) {
    SceneObject* boom = game.createTemplate("block_boom");
    auto* b = block<BlockMissileCollider>();
    b->esplosione = boom;
    step();
    // The same missile strikes three times. Counts 1 and 2 leave the block alone, and the third
    // call sets isExplosion and marks it for destruction without waiting for a frame.
    engine::Collider2D* missile = shape2d("missiletype1");
    for (int i = 1; i <= 2; ++i) {
        b->onTriggerEnter2D(*missile);
        EXPECT_EQ(b->counterCollision, i);
        EXPECT_FALSE(b->object().isDestroying()) << "missile " << i;
    }
    b->onTriggerEnter2D(*missile);
    EXPECT_TRUE(b->isExplosion);
    EXPECT_TRUE(b->object().isDestroying());
    const auto made = copiesNamed("block_boom(Clone)");
    ASSERT_EQ(made.size(), 1u);
    exptest::expectAt(*made[0], {5, 2, 0});
    EXPECT_FALSE(hero->isPlayerDead);
}

TEST_F(BlockColliders, TheHerosTouchKillsWhateverTheCount) {
    // Both counts stay below the three missiles that would blow the block up, so the hero's touch
    // alone must cause what follows.
    for (int missiles : {0, 2}) {
        SCOPED_TRACE(missiles);
        // The hero of the last pass is dead, so each pass replaces him. The step lets the old one
        // leave before a new one is made.
        SceneObject::destroy(&hero->object());
        step();
        hero = makeHero(false);
        auto* b = block<BlockMissileCollider>();
        step();
        for (int i = 0; i < missiles; ++i) b->onTriggerEnter2D(*shape2d("missiletype1"));
        b->onTriggerEnter2D(*shape2d("CollisionTagPlayer"));
        EXPECT_TRUE(hero->isPlayerDead);
        EXPECT_FALSE(b->getComponent<engine::SpriteRenderer>()->enabled()) << "the sprite hides at once";
        EXPECT_TRUE(b->particle->isPlaying());
        // The hero's death slows the clock; the block's wait is in game time at normal speed.
        engine::Time::setTimeScale(1);
        Ref<SceneObject> kept = &b->object();
        // The effect lasts 0.5 s: the block is still there at 0.4 s and gone at 0.6 s.
        runFor(0.4f);
        EXPECT_TRUE(kept) << "the block waits for its particle effect";
        runFor(0.2f);
        EXPECT_FALSE(kept);
    }
}

// Runs the same check on either block class. The body must touch first: after the head the sprite
// is hidden, and a wrong reaction to the body could no longer be seen.
template <class Block>
void headStrike(Block* b, engine::Collider2D* head, engine::Collider2D* body) {
    // The type of b depends on the template parameter, so the inner "template" keyword is required
    // for the call to parse.
    const engine::SpriteRenderer* sprite = b->object().template getComponent<engine::SpriteRenderer>();
    b->onTriggerEnter2D(*body);
    EXPECT_TRUE(sprite->enabled()) << "only the head breaks it";
    b->onTriggerEnter2D(*head);
    EXPECT_FALSE(sprite->enabled());
    EXPECT_TRUE(b->particle->isPlaying());
}

TEST_F(BlockColliders, AHeadStrikeBreaksTheBlockAfterItsEffect) {
    auto* one = block<BlockDestroyedCollider>();
    auto* twin = block<CollisioneConTesta>();
    step();
    engine::Collider2D* head = shape2d("testaplayer");
    engine::Collider2D* body = shape2d("CollisionTagPlayer");
    // Both blocks are struck before any time passes, so one wait of 0.4 s and then 0.2 s measures
    // both.
    headStrike(one, head, body);
    headStrike(twin, head, body);
    Ref<SceneObject> a = &one->object(), b = &twin->object();
    runFor(0.4f);
    EXPECT_TRUE(a && b);
    runFor(0.2f);
    EXPECT_FALSE(a || b);
    EXPECT_FALSE(hero->isPlayerDead);
}

TEST_F(BlockColliders, ABlockWithoutItsParticleEffectSaysSoAndStays) {
    auto* b = block<BlockDestroyedCollider>();
    // Without the effect the block reports one error and gives up before hiding its sprite. The
    // full second run below is twice the usual effect length, so a delayed destruction would show.
    b->particle = nullptr;
    step();
    engine::Log::clear();
    b->onTriggerEnter2D(*shape2d("testaplayer"));
    EXPECT_EQ(errors(), 1u);
    EXPECT_TRUE(b->getComponent<engine::SpriteRenderer>()->enabled());
    runFor(1);
    EXPECT_FALSE(b->object().isDestroying());
}

TEST_F(BlockColliders, TheFlockScattersTwelveBirdsAndEndsTheFireball) {
    // The birds need a CollisioneMissile in their template, because the speeds checked below are
    // read from it.
    templ("ProiettiliDrago/proiettile_birds_no_collider", R"([{"class": "CollisioneMissile"}])");
    // Facing right at x 1, the hero gets the explosion 2 ahead of him, at x 3. The birds start
    // from the flock at (8, 4, 0) instead.
    hero->object().setPosition({1, 1, 0});
    hero->sferaFuoco = true;
    SceneObject* flock = game.createObject("stormo");
    flock->setPosition({8, 4, 0});
    auto* birds = flock->addComponent<BirdsExp>();
    step();
    birds->onTriggerEnter(*shape3d("Untagged"));
    EXPECT_FALSE(flock->isDestroying());

    std::vector<SceneObject*> flying;
    SceneObject* boom = nullptr;
    for (SceneObject* o : spawnedBy([&] { birds->onTriggerEnter(*shape3d("Player")); })) {
        // The birds are kept in the order spawnedBy returns them, and the table below picks them
        // by that index.
        if (o->name() == "proiettile_birds_no_collider(Clone)") flying.push_back(o);
        if (o->name() == "s0(Clone)") boom = o;
    }
    EXPECT_FALSE(hero->sferaFuoco);
    EXPECT_TRUE(flock->isDestroying());
    ASSERT_NE(boom, nullptr);
    EXPECT_NEAR(boom->position().x, 3, 1e-4f) << "at the hero, 2 ahead";
    ASSERT_EQ(flying.size(), 12u);
    struct Bird {
        int index;
        float speed, angle;
    };
    // A sample of five of the twelve. The index counts from 0 and the trace prints it from 1, so
    // index 4 is reported as bird 5.
    for (const Bird& b : {Bird{4, 15, -74}, Bird{10, 15, 74}, Bird{11, 15, 56}, Bird{0, 29, 10}, Bird{6, 45, -15}}) {
        SCOPED_TRACE(b.index + 1);
        exptest::expectAt(*flying[b.index], {8, 4, 0});
        EXPECT_FLOAT_EQ(flying[b.index]->getComponent<CollisioneMissile>()->speed, b.speed);
        // Angles may read back as their positive equal: -74 can come as 286, and 286 + 74 = 360
        // has a remainder of 0.
        const float turn = std::remainder(flying[b.index]->eulerAngles().z - b.angle, 360.0f);
        EXPECT_NEAR(turn, 0, 1e-2f);
    }
}

TEST_F(BlockColliders, TheFireballAreaActsOnTheHerosBodyOnlyForAWoodenBlock) {
    struct Case {
        const char* name;
        bool fireball, crate;
        const char* tag;
        bool bursts;
    };
    // The first row meets every condition and each later row breaks exactly one: no fireball, a
    // crate block, or the wrong tag.
    const Case cases[] = {
        {"fireball", true, false, "Player", true},
        {"on foot", false, false, "Player", false},
        {"crate block", true, true, "Player", false},
        {"something else", true, false, "Untagged", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->sferaFuoco = c.fireball;
        SceneObject* wood = game.createObject("blocco_legno");
        wood->addComponent<WoodsCrash>()->isCassa = c.crate;
        SceneObject* area = game.createObject("CorniceSferaDiFuoco");
        area->addComponent<SferaDiFuocoCollisionArea>()->woodsExp = wood;
        step();
        area->getComponent<SferaDiFuocoCollisionArea>()->onTriggerEnter(*shape3d(c.tag));
        EXPECT_EQ(area->isDestroying(), c.bursts);
        SceneObject::destroy(area);
        SceneObject::destroy(wood);
        step();
    }
}

// BlockDestroyedCollider and CollisioneConTesta must offer the same names, just as they behave
// alike above.
TEST(BlockColliderNames, ForContent) {
    expectRegistered({
        {"BlockMissileCollider", {"esplosione", "counterCollision", "particle", "isExplosion"},
         {"autoEsplosione", "playEsplosione", "particleStarExplosion"}},
        {"BlockDestroyedCollider", {"ExplosionGo", "particle"}, {"particleStarExplosion", "playEsplosione"}},
        {"CollisioneConTesta", {"ExplosionGo", "particle"}, {"particleStarExplosion", "playEsplosione"}},
        {"BirdsExp", {}, {"birdsFlyFunction"}},
    });
}

}  // namespace
