// Gems, the end crystal and the health battery.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RegistrationCheck.h"
#include "destruction/DiamantePreso.h"
#include "destruction/EnableCrystalEnd.h"
#include "destruction/EnergyScript.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/prefs.h"
#include "engine/sound_manager.h"
#include "engine/ui.h"
#include "player/AdaptorPlayer.h"
#include "tests/destruction/DestructionScene.h"
#include "utils/TranslateFromAsset.h"
#include "weapons/armModel.h"
#include "weapons/armSelect.h"

using namespace destrtest;

namespace {

// Feeds tagged shapes straight into the onTriggerEnter of gems, end crystals and health batteries,
// then checks the hero's flags and health, the copies spawned and the sounds logged. Pickups
// prepares the hero, its three gem images and two sound clips, and Battery adds what the health
// tests need. A test steps the game once after creating a pickup and before touching it. The hero
// lives through a whole test, so the loops over gem names and crystals set its flags anew for each
// case.
class Pickups : public DestructionScene {
protected:
    Pickups() {
        hero = makeHero(false);
        // Loops over pointers to the slots, so the assignment fills the hero's own references and
        // not copies of them.
        for (engine::Ref<engine::Image>* slot : {&hero->canvas_diamanti_1, &hero->canvas_diamanti_2, &hero->canvas_diamanti_3})
            *slot = game.createObject("gemma_hud")->addComponent<engine::Image>();
        for (const std::string& clip : {z_nomi::snd_power_up, z_nomi::snd_power_up_not})
            dir.write("resources/" + clip + ".json", R"({"type": "audioClip", "length": 0.3})");
        engine::AudioLog::clear();
    }
    // The armSelect instance is shared and outlives the fixture, so a blade left here would carry
    // over into the next test.
    ~Pickups() override { armSelect::getInstance()->arm_sword = nullptr; }
    DiamantePreso* gem(const std::string& name) {
        SceneObject* o = game.createObject(name);
        o->setPosition({3, 2, 5});
        return o->addComponent<DiamantePreso>();
    }
    CharacterMove* hero = nullptr;
};

TEST_F(Pickups, AGemIsKnownByItsNameIgnoringCaseAndCopySuffix) {
    struct Case {
        const char* name;
        bool g1, g2, g3;
    };
    // The rows cover a copy suffix, mixed case, text on both sides of the name, and a number that
    // matches no gem.
    const Case cases[] = {
        {"go_diamante_2(Clone)", false, true, false},
        {"GO_Diamante_1", true, false, false},
        {"x_go_diamante_3_y", false, false, true},
        {"go_diamante_4", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, or a flag set by an earlier gem would still read true and hide a
        // failed match.
        hero->isDiamante1 = hero->isDiamante2 = hero->isDiamante3 = false;
        DiamantePreso* g = gem(c.name);
        step();
        g->onTriggerEnter(*shape3d("Untagged"));
        EXPECT_FALSE(g->object().isDestroying()) << "only the hero's body takes it";
        engine::AudioLog::clear();
        g->onTriggerEnter(*shape3d("Player"));
        EXPECT_EQ(hero->getIsDiamante1(), c.g1);
        EXPECT_EQ(hero->getIsDiamante2(), c.g2);
        EXPECT_EQ(hero->getIsDiamante3(), c.g3);
        EXPECT_TRUE(g->object().isDestroying()) << "taken, matched or not";
        // Lets the destroyed gem go before the next row creates its own.
        step();
    }
    // Only the first row takes gem 2, and the later rows clear just the hero's flags, so the
    // stored value has to outlast them.
    EXPECT_EQ(engine::Prefs::getString("isDiamante2Preso"), "true");
}

TEST_F(Pickups, TheElectricBlade430AddsSparksAtTheGem) {
    // 444 is the counterexample: the same gem and touch must give no sparks with another blade.
    for (int blade : {430, 444}) {
        SCOPED_TRACE(blade);
        auto sword = std::make_shared<armModel>();
        sword->name1 = blade;
        armSelect::getInstance()->arm_sword = sword;
        DiamantePreso* g = gem("go_diamante_1");
        step();
        std::size_t sparks = 0;
        for (SceneObject* o : spawnedBy([&] { g->onTriggerEnter(*shape3d("Player")); })) {
            // The touch may spawn other copies too, so only those of this template count.
            if (o->name() != "p12(Clone)") continue;
            ++sparks;
            EXPECT_NEAR(o->position().x, 3, 1e-4f);
            EXPECT_NEAR(o->position().y, 2, 1e-4f);
        }
        EXPECT_EQ(sparks, blade == 430 ? 1u : 0u);
        step();
    }
}

TEST_F(Pickups, ACrystalLightsOnlyForItsOwnGem) {
    for (int taken : {0, 1, 2}) {
        SCOPED_TRACE(taken);
        // With taken at 0 the hero has no gem, at 1 the wrong one, and at 2 the one that matches
        // diamante_number.
        hero->isDiamante1 = taken == 1;
        hero->isDiamante2 = taken == 2;
        SceneObject* crystal = game.createObject("cristallo");
        SceneObject* green = game.createObject("EnableGreen", crystal);
        green->setActive(false);
        auto* c = crystal->addComponent<EnableCrystalEnd>();
        c->diamante_number = 2;
        step();
        c->onTriggerEnter(*shape3d("Player"));
        EXPECT_EQ(green->activeSelf(), taken == 2);
        SceneObject::destroy(crystal);
        step();
    }
}

// Builds a battery with a child picture and six inactive pieces, one for each throw the burst test
// checks. The picture member is overwritten by each battery() call, so it refers to the latest
// battery only.
class Battery : public Pickups {
protected:
    EnergyScript* battery(bool withBurst) {
        SceneObject* o = game.createObject("batteria");
        o->setPosition({7, 1, 0});
        picture = game.createObject("immagine", o);
        o->addComponent<engine::Animator>();
        auto* e = o->addComponent<EnergyScript>();
        e->batteryEnergy = picture;
        // Leaving exp unset selects the other ending, where the battery is switched off and its
        // picture is not destroyed.
        if (withBurst) e->exp = game.createTemplate("burst");
        for (int i = 0; i < 6; ++i) {
            SceneObject* piece = game.createObject("pezzo");
            piece->addComponent<TranslateFromAsset>();
            piece->setActive(false);
            e->listaElementExp.emplace_back(piece);
        }
        return e;
    }
    void setHealth(int points) { hero->getAdaptorPlayer()->setHelathPoints(points); }
    int health() const { return hero->getAdaptorPlayer()->getHealthPoints(); }
    static std::size_t refusals() { return engine::AudioLog::count(z_nomi::snd_power_up_not); }
    SceneObject* picture = nullptr;
};

TEST_F(Battery, NineHealthBecomesTenOnceAndTheBatteryBurstsAndGoes) {
    EnergyScript* e = battery(true);
    step();
    // A heal is worth 2, as 4 becomes 6 in the test without a burst; 9 + 2 would be 11, so this
    // start value exercises the cap at 10.
    setHealth(9);
    e->onTriggerEnter(*shape3d("Untagged"));
    EXPECT_EQ(health(), 9) << "below 10 only the hero's body counts";
    e->onTriggerEnter(*shape3d("Player"));
    EXPECT_EQ(health(), 10);
    EXPECT_EQ(copiesNamed("burst(Clone)").size(), 1u);
    EXPECT_TRUE(picture->isDestroying());
    EXPECT_EQ(engine::AudioLog::count(z_nomi::snd_power_up), 1u);
    // One row per piece, in the order of listaElementExp; only the speed of each row is compared.
    const EnergyScript::Throw want[6] = {{1, 50}, {2, -70}, {1, 92}, {2, -170}, {1, 120}, {1, -40}};
    for (int i = 0; i < 6; ++i) {
        SceneObject& piece = *e->listaElementExp[i];
        EXPECT_TRUE(piece.activeSelf());
        exptest::expectAt(piece, {7, 1, 0});
        EXPECT_FLOAT_EQ(piece.getComponent<TranslateFromAsset>()->speed, want[i].speed);
    }
    // Lowered again so that a second heal would show; at 10 the cap would hide it.
    setHealth(5);
    e->onTriggerEnter(*shape3d("Player"));
    EXPECT_EQ(health(), 5) << "one heal per battery";
    // A Ref turns false once its object is gone, so it can be tested safely afterwards. Still
    // there after 1.9 s and gone after 2.1 s, the battery must leave about 2 s after the touch.
    Ref<SceneObject> kept = &e->object();
    runFor(1.9f);
    EXPECT_TRUE(kept);
    runFor(0.2f);
    EXPECT_FALSE(kept);
}

TEST_F(Battery, WithoutABurstItHealsOnceAndSwitchesOff) {
    EnergyScript* e = battery(false);
    step();
    setHealth(4);
    e->onTriggerEnter(*shape3d("Player"));
    EXPECT_EQ(health(), 6);
    EXPECT_FALSE(e->object().activeSelf());
    EXPECT_FALSE(picture->isDestroying());
}

TEST_F(Battery, AtFullHealthAnythingPulsesItAndTheRefusalPlaysOncePerTwoSeconds) {
    EnergyScript* e = battery(true);
    step();
    setHealth(10);
    // The touches come at 0, 0.4 and 0.8 s, all within 2 s of the first refusal, so just one sound
    // is logged.
    for (const char* tag : {"Player", "bullet_pistol_one", "enemy"}) {
        e->onTriggerEnter(*shape3d(tag));
        runFor(0.4f);
    }
    EXPECT_EQ(refusals(), 1u);
    EXPECT_EQ(health(), 10);
    EXPECT_TRUE(copiesNamed("burst(Clone)").empty());
    EXPECT_FLOAT_EQ(e->getComponent<engine::Animator>()->speed, 2) << "the scale pulse plays at speed 2";
    // The loop ended at 3 * 0.4 = 1.2 s; one more second makes 2.2 s since the refusal, past the 2
    // s limit.
    runFor(1);
    e->onTriggerEnter(*shape3d("enemy"));
    EXPECT_EQ(refusals(), 2u) << "2 s after the last refusal it may play again";
    EXPECT_FALSE(e->object().isDestroying());
}

TEST(PickupNames, ForContent) {
    // Each row gives a class name, then its fields, then its methods; an empty list names none.
    expectRegistered({
        {"DiamantePreso", {}, {"scintillaBlue"}},
        {"EnableCrystalEnd", {"audioEffect", "goSoundEnd", "diamante_number"}, {"startAudioEnergy", "activeCrystal"}},
        {"EnergyScript", {"exp", "batteryEnergy", "offsetStartY", "offsetStartX", "listaElementExp"},
         {"increaseHealthPoint", "instantiateExplosion", "explosionStart", "waitSound", "destroyElement",
          "posizoneEsplosione"}},
    });
}

}  // namespace
