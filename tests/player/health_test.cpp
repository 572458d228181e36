// The hero's health record and damage step, the body trigger, the wheel
// and lateral sensors, the body-part mirror and the health battery.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "destruction/EnergyScript.h"
#include "destruction/MultiExplosionScript.h"
#include "destruction/WoodsCrash.h"
#include "engine/audio.h"
#include "engine/sound_manager.h"
#include "utils/z_nomi.h"
#include "player/AdaptorPlayer.h"
#include "player/ContactRight.h"
#include "player/CorpoCollisionePlayr.h"
#include "player/FlipPlayer.h"
#include "player/RuotaCollider3d.h"
#include "enemies/EnemyBullet.h"

#include "HeroScene.h"

using namespace herotest;

namespace {

// Tests that walk a table of hits or hazards build a new Level for each row, because a row may
// kill the hero or use up objects. record(), health() and setHealth() act on the current hero and
// need one to exist.
class Health : public HeroScene {
protected:
    // A fresh level for each case of a table: ground, the health bar and the
    // hero standing.
    struct Level : LocalLevel {
        explicit Level(Health& owner)
            : LocalLevel(owner, {".punte", "woods_exp", "woods_exp_cassa", "BloccoEsplosione", "sword_enemy", "Enemy",
                                 "EnemyMissile", "spine"}) {
            owner.bar = bar;
            owner.ground();
            owner.buildHero();
            // Gives the hero time to come to rest on the ground; one still falling would upset the
            // checks of speed and contact that follow.
            local.runFrames(30, kFrame);
        }
    };

    // A small trigger cube on a kinematic body, so that its contacts are reported.
    SceneObject* movingTrigger(const std::string& name, Vector3 at, float size, const std::string& tag) {
        SceneObject* o = box(name, at, {size, size, size}, tag);
        o->getComponent<engine::BoxCollider>()->isTrigger = true;
        auto* body = o->addComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        return o;
    }

    AdaptorPlayer& record() const { return *hero->getAdaptorPlayer(); }
    int health() const { return record().getHealthPoints(); }
    // The record's points and the bar's picture are written by separate calls, so both are set
    // here and agree before the first hit.
    void setHealth(int points) {
        record().setHelathPoints(points);
        record().setImageHealtByInt(points);
    }

    // Null until the first Level is built, which points it at its own bar; each later Level sets
    // it anew.
    engine::Image* bar = nullptr;
};

}  // namespace

// Every kind of single hit takes the same step: a full hero survives ten,
// the bar falling by tenths to empty, and the eleventh kills.
TEST_F(Health, EveryCallerTakesOnePointUntilTheEleventhHitKills) {
    struct Case {
        const char* name;
        // A hit is given the hero, the mover and the body trigger and uses the one it needs. The
        // bullet row uses none, since a new bullet has to find the hero by itself.
        std::function<void(CharacterMove&, PlayerInput&, CorpoCollisionePlayr&)> hit;
    };
    const Case cases[] = {
        {"damage step", [](CharacterMove& h, PlayerInput&, CorpoCollisionePlayr&) { zStaticUtils::decreaseHelathPoints(&h); }},
        {"mover hit", [](CharacterMove&, PlayerInput& m, CorpoCollisionePlayr&) { m.decrementaEnergiaAlPlayer(); }},
        {"mover hit, no force", [](CharacterMove&, PlayerInput& m, CorpoCollisionePlayr&) { m.decrementaEnergiaAlPlayerNoForce(); }},
        {"body trigger", [](CharacterMove&, PlayerInput&, CorpoCollisionePlayr& b) { b.decreaseHelathPoints(); }},
        {"by name, as content calls it", [](CharacterMove&, PlayerInput& m, CorpoCollisionePlayr&) { m.callMethod("decrementaEnergiaAlPlayer"); }},
        {"enemy bullet", [](CharacterMove&, PlayerInput&, CorpoCollisionePlayr&) {
             SceneObject::create("bullet")->addComponent<EnemyBullet>()->decreaseHelathPoints();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level(*this);
        auto* body = child(playerObject, "body")->addComponent<CorpoCollisionePlayr>();
        level.local.step(kFrame);
        ASSERT_EQ(health(), 10);
        ASSERT_FLOAT_EQ(bar->fillAmount(), 1);
        // Ten hits take the record from 10 to 0 and the bar from 1 to 0 in tenths, with the hero
        // still alive at 0. ASSERT stops at the first wrong count instead of repeating the failure
        // for the rest.
        for (int left = 9; left >= 0; --left) {
            c.hit(*hero, *mover, *body);
            ASSERT_EQ(health(), left);
            ASSERT_FLOAT_EQ(bar->fillAmount(), left / 10.0f);
            ASSERT_FALSE(hero->getIsPlayerDead());
        }
        // The eleventh hit starts at 0 points: it kills without subtracting, so the record stays
        // at 0 and does not go to -1.
        c.hit(*hero, *mover, *body);
        EXPECT_TRUE(hero->getIsPlayerDead());
        EXPECT_EQ(health(), 0);
        EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    }
}

// A 2-point hit at 1 point goes below zero: the bar shows empty, the hero
// lives on, and the next hit kills.
TEST_F(Health, TwoPointHitAtOnePointEmptiesTheBarAndTheNextKills) {
    Level level(*this);
    setHealth(1);
    // 1 - 2 gives -1 with the hero alive, since death is decided by the points before the hit. The
    // second call starts at -1, so it kills and leaves the record at -1.
    zStaticUtils::decreaseHelathPoints(hero, 2);
    EXPECT_EQ(health(), -1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    EXPECT_FALSE(hero->getIsPlayerDead());
    zStaticUtils::decreaseHelathPoints(hero, 2);
    EXPECT_TRUE(hero->getIsPlayerDead());
    EXPECT_EQ(health(), -1);
}

TEST_F(Health, BarShowsTenthsAndIgnoresPointsOutsideZeroToTen) {
    Level level(*this);
    struct Case {
        int points;
        float fill;
    };
    const Case cases[] = {{0, 0}, {7, 0.7f}, {10, 1}, {-1, 0.5f}, {11, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        // Half is a value that no accepted row gives, so 0.5 afterwards means that the call left
        // the bar alone, as for -1 and 11.
        bar->setFillAmount(0.5f);
        record().setImageHealtByInt(c.points);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.fill);
    }
}

// The body trigger reacts to what it meets, by tag. Each hazard is a small
// trigger just right of the hero's body, so a push sends the hero left.
TEST_F(Health, BodyTriggerByTag) {
    struct Case {
        const char* name;
        const char* tag;
        int startHealth;
        bool fireball, shield, wood;
        int healthAfter;
        // pushed and fireballAfter are checked just for rows in which the hero lives, and broken
        // just for rows with wood.
        bool dies, pushed, fireballAfter, broken;
    };
    // A sword takes 2 points and the other hits 1; spikes and spines kill with the points
    // untouched. The shield stops the sword's damage but not its push. A fireball saves the hero
    // from an enemy's damage, yet spikes and an enemy missile still kill. Breaking wood ends the
    // fireball, while bouncing off an enemy keeps it.
    const Case cases[] = {
        {"spikes at full health", ".punte", 10, false, false, false, 10, true, false, false, false},
        {"spikes in fireball mode", ".punte", 3, true, false, false, 3, true, false, true, false},
        {"an enemy", "Enemy", 10, false, false, false, 9, false, true, false, false},
        {"an exploding block", "BloccoEsplosione", 10, false, false, false, 9, false, true, false, false},
        {"an enemy missile", "EnemyMissile", 10, false, false, false, 9, false, true, false, false},
        {"a sword", "sword_enemy", 10, false, false, false, 8, false, true, false, false},
        {"a sword at 1 point", "sword_enemy", 1, false, false, false, -1, false, true, false, false},
        {"a sword against the shield", "sword_enemy", 10, false, true, false, 10, false, true, false, false},
        {"a fireball only bounces off an enemy", "Enemy", 10, true, false, false, 10, false, true, true, false},
        {"a fireball meets an enemy missile", "EnemyMissile", 10, true, false, false, 10, true, true, true, false},
        {"spines", "spine", 10, false, false, false, 10, true, false, false, false},
        {"a fireball breaks wood", "woods_exp", 10, true, false, true, 10, false, false, false, true},
        {"wood without the fireball", "woods_exp", 10, false, false, true, 10, false, false, false, false},
        {"a fireball breaks a crate", "woods_exp_cassa", 10, true, false, true, 10, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level(*this);
        SceneObject* sensor = child(playerObject, "body");
        auto* trigger = sensor->addComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = {0.5f, 0.5f, 0.5f};
        sensor->addComponent<CorpoCollisionePlayr>();
        level.local.step(kFrame);
        // The state is set before the hazard exists, because the contact is found as soon as the
        // next frames run.
        setHealth(c.startHealth);
        hero->sferaFuoco = c.fireball;
        hero->isInShield = c.shield;

        // The hazard's cube reaches from the body's centre to 0.4 right of it and the sensor 0.25
        // to each side, so they overlap from the start.
        SceneObject* hazard = movingTrigger("hazard", sensor->position() + Vector3{0.2f, 0, 0}, 0.4f, c.tag);
        WoodsCrash* wood = c.wood ? hazard->addComponent<WoodsCrash>() : nullptr;
        level.local.runFrames(2, kFrame);

        EXPECT_EQ(health(), c.healthAfter);
        // The sword at 1 point leaves -1, for which the bar shows empty, hence the lower limit of
        // 0.
        EXPECT_FLOAT_EQ(bar->fillAmount(), std::max(c.healthAfter, 0) / 10.0f);
        EXPECT_EQ(hero->getIsPlayerDead(), c.dies);
        if (!c.dies) {
            if (c.pushed) {
                EXPECT_LT(mover->currentSpeed, -20) << "pushed away from the hazard";
            } else {
                EXPECT_NEAR(mover->currentSpeed, 0, 1e-3f);
            }
            EXPECT_EQ(hero->sferaFuoco, c.fireballAfter);
        }
        if (wood) {
            EXPECT_EQ(wood->isEsploso, c.broken);
        }
    }
}

// The wheel sensor: spikes kill, an enemy laser's explosions freeze the
// mover, terrain marks the wheel as touching.
TEST_F(Health, WheelSensorByContact) {
    struct Case {
        const char* name;
        const char* tag;
        int chain;  // 0 none, 1 an enemy laser's explosions, 2 other explosions
        bool entering;
        bool dies, frozen, touching;
    };
    // Spikes kill through onTriggerStay and not through onTriggerEnter, while terrain marks the
    // wheel as touching through both. Explosions freeze the mover when they carry isLaserEnemy;
    // without it the same component has no effect here.
    const Case cases[] = {
        {"spikes", ".punte", 0, false, true, false, false},
        {"an enemy laser's explosions", "Untagged", 1, false, false, true, false},
        {"other explosions", "Untagged", 2, false, false, false, false},
        {"resting on terrain", "terrain", 0, false, false, false, true},
        {"reaching terrain", "terrain", 0, true, false, false, true},
        {"spikes only count while staying", ".punte", 0, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level(*this);
        auto* wheel = level.local.createObject("RuotaCollider3d")->addComponent<RuotaCollider3d>();
        // Kept far below the hero, so that the handler called by hand is the one contact at work.
        SceneObject* other = box("other", {0, -20, 0}, {1, 1, 1}, c.tag);
        if (c.chain) other->addComponent<MultiExplosionScript>()->isLaserEnemy = c.chain == 1;
        level.local.step(kFrame);
        auto& collider = *other->getComponent<engine::BoxCollider>();
        if (c.entering) wheel->onTriggerEnter(collider);
        else wheel->onTriggerStay(collider);
        EXPECT_EQ(hero->getIsPlayerDead(), c.dies);
        EXPECT_EQ(mover->isSpeedZeroPlayerIsKill, c.frozen);
        EXPECT_EQ(wheel->IsInCollisione(), c.touching);
    }
}

// The lateral flag: terrain sets it, any contact's end clears it, and in the
// air the arrow toward the facing side sets it too.
TEST_F(Health, LateralSensorFlag) {
    Level level(*this);
    auto* sensor = child(playerObject, "lato")->addComponent<ContactRight>();
    SceneObject* wall = world->createObject("wall");
    wall->setTag("terrain");
    auto* wallShape = wall->addComponent<engine::BoxCollider2D>();
    SceneObject* other = world->createObject("other");
    auto* otherShape = other->addComponent<engine::BoxCollider2D>();
    level.local.step(kFrame);

    // The flag is static, shared by the sensors and outliving a test, so it is cleared before the
    // checks and again at the end.
    ContactRight::isInTerrainLateral = false;
    sensor->onTriggerEnter2D(*otherShape);
    EXPECT_FALSE(ContactRight::isInTerrainLateral);
    sensor->onTriggerEnter2D(*wallShape);
    EXPECT_TRUE(ContactRight::isInTerrainLateral);
    // The wall has not been left, yet the end of the other contact clears the flag: contacts are
    // not counted.
    sensor->onTriggerExit2D(*otherShape);
    EXPECT_FALSE(ContactRight::isInTerrainLateral);

    struct Case {
        bool facingLeft, leftHeld, rightHeld;
        int jumpCount;
        bool sets;
    };
    // The flag is set when the held arrow matches the facing side and jumpCount is exactly 1. The
    // opposite arrow does nothing, and neither does the matching one with a jumpCount of 0 or 2.
    const Case cases[] = {
        {false, false, true, 1, true}, {true, true, false, 1, true}, {false, true, false, 1, false},
        {true, false, true, 1, false}, {false, false, true, 0, false}, {false, false, true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing left " << c.facingLeft << ", left " << c.leftHeld << ", right "
                                        << c.rightHeld << ", jumpCount " << c.jumpCount);
        ContactRight::isInTerrainLateral = false;
        hero->haRuotato = c.facingLeft;
        hero->setArrowLeftDown(c.leftHeld);
        hero->setArrowRightDown(c.rightHeld);
        hero->jumpCount = c.jumpCount;
        sensor->isStay();
        EXPECT_EQ(ContactRight::isInTerrainLateral, c.sets);
    }
    ContactRight::isInTerrainLateral = false;
}

TEST_F(Health, FlipMirrorsLegsAndArmsByTheFlagAndTheHeadAlways) {
    SceneObject* root = game.createObject("corpo");
    auto* flip = root->addComponent<FlipPlayer>();
    // The order matters to the checks: 0 to 3 are legs and feet, 4 to 7 arms, 8 the head. Pointers
    // to the fields let the loop below give each a sprite of its own.
    engine::Ref<SceneObject>* parts[] = {&flip->gamba_Destra,          &flip->piede_Destro,          &flip->gamba_sinistra,
                                         &flip->piede_sinistro,        &flip->braccio_Destro_sopra,  &flip->braccio_Destro_sotto,
                                         &flip->braccio_sinistra_sopra, &flip->braccio_sinistro_sotto, &flip->testa};
    engine::SpriteRenderer* sprites[9];
    for (int i = 0; i < 9; ++i) {
        SceneObject* part = child(root, "part" + std::to_string(i));
        sprites[i] = part->addComponent<engine::SpriteRenderer>();
        *parts[i] = part;
    }
    for (bool isFlip : {false, true}) {
        SCOPED_TRACE(isFlip);
        flip->isFlip = isFlip;
        flip->flipCharacter();
        // The flag works inverted: with isFlip false the sprites are mirrored. Legs and feet
        // mirror along x, arms along y.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(sprites[i]->flipX, !isFlip) << "leg or foot " << i;
        for (int i = 4; i < 8; ++i) EXPECT_EQ(sprites[i]->flipY, !isFlip) << "arm " << i;
        EXPECT_TRUE(sprites[8]->flipX) << "head";
        // flipCharacter() reads the flag and leaves it, so the caller has to change it before the
        // next turn.
        EXPECT_EQ(flip->isFlip, isFlip);
    }
}

// The battery: the hero's body below 10 points gets 2, never past 10, and
// the battery bursts and goes 2 s later; at 10 it refuses and stays.
TEST_F(Health, HealthBatteryHealsUpToTenOrRefuses) {
    struct Case {
        int startHealth;
        int healthAfter;
        bool usedUp;
    };
    // 5 + 2 is 7; 9 + 2 would be 11 and is held at 10; at 10 the battery is not used up.
    const Case cases[] = {{5, 7, true}, {9, 10, true}, {10, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startHealth);
        Level level(*this);
        auto* heroBody = playerObject->addComponent<engine::BoxCollider>();
        heroBody->isTrigger = true;
        SceneObject* burst = level.local.createTemplate("burst");
        auto refusal = std::make_shared<engine::AudioClip>();
        refusal->name = z_nomi::snd_power_up_not;
        engine::SoundManager::registerEffect(refusal);
        SceneObject* battery = movingTrigger("battery", playerObject->position() + Vector3{0.3f, 0, 0}, 0.5f, "Untagged");
        auto* energy = battery->addComponent<EnergyScript>();
        energy->exp = burst;
        setHealth(c.startHealth);
        // Cleared right before the contact, so that the count below holds no sounds from the setup
        // or an earlier row.
        engine::AudioLog::clear();
        level.local.runFrames(3, kFrame);

        EXPECT_EQ(health(), c.healthAfter);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.healthAfter / 10.0f);
        EXPECT_EQ(level.local.find("burst(Clone)") != nullptr, c.usedUp) << "the burst is made where the battery was";
        EXPECT_EQ(engine::AudioLog::count(z_nomi::snd_power_up_not), c.usedUp ? 0u : 1u);
        // A Ref turns false once its object is destroyed, where the plain pointer would be left
        // dangling.
        engine::Ref<SceneObject> kept = battery;
        // The 110 frames have to add up to more than the 2 s that the battery lasts after use; a
        // shorter kFrame would need more of them.
        level.local.runFrames(110, kFrame);
        EXPECT_EQ(static_cast<bool>(kept), !c.usedUp);
    }
}

// The start point: "PositionPlayer" first, else "POSIZIONE PLAYER", else the hero stays.
TEST_F(Health, RepositionGoesToTheFirstStartPointThatExists) {
    struct Case {
        const char* name;
        bool positionPlayer, posizionePlayer;
        Vector3 expected;
    };
    const Case cases[] = {
        {"both", true, true, {5, 6, 0}},
        {"only the level start", false, true, {-3, 2, 0}},
        {"neither", false, false, {40, 41, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A bare game and not a Level, so that the start points made for the row are the ones to
        // be found.
        engine::Game local;
        local.settings().declareTag("terrain");
        SceneObject* heroObject = local.createObject("Player");
        // A place that neither start point has, so a hero that stays can be told from one that was
        // moved.
        heroObject->setPosition({40, 41, 0});
        auto* h = heroObject->addComponent<CharacterMove>();
        if (c.positionPlayer) local.createObject("PositionPlayer")->setPosition({5, 6, 0});
        if (c.posizionePlayer) local.createObject("POSIZIONE PLAYER")->setPosition({-3, 2, 0});
        AdaptorPlayer rec(h);
        rec.riposizionaPlayer();
        EXPECT_FLOAT_EQ(heroObject->position().x, c.expected.x);
        EXPECT_FLOAT_EQ(heroObject->position().y, c.expected.y);
    }
}
