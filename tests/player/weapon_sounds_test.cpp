// The weapon sounds of the level start: the equipped weapons' clips are
// registered with the sound manager and played once silently, the music
// channel gets the level's clip, and the pool step registers the explosion
// and super-shot sounds while the effects are muted.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/content.h"
#include "engine/sound_manager.h"
#include "utils/Quarnel.h"
#include "weapons/armList.h"

#include "HeroScene.h"
#include "TempFolder.h"

using namespace herotest;
using engine::SoundManager;

namespace {

// Every clip the tests name, as content of its own.
const char* const kClips[] = {"gun1",      "gun2",      "blade1",   "blade2",    "blade3",   "bladeSuper",
                              "bladeExp1", "bladeExp2", "jump",     "quodar1",   "exp1",     "exp2",
                              "super1",    "super2",    "super2_1", "super2_2",  "ninja_uno", "snd_japan_fight"};

// Shared ground for the weapon tests: the helpers put weapon records into the global armList, a
// level start or a direct preload call works on them, and the tests then read the result from
// SoundManager and from the AudioLog.
class WeaponSounds : public HeroScene {
protected:
    // The clip files are written before the content directory is pointed at them. The armList is a
    // process-wide singleton, so its rows are set aside before being cleared, and the log is
    // emptied so that the play counts start from zero.
    WeaponSounds() {
        for (const char* name : kClips)
            content.write(std::string("resources/") + name + ".json", R"({"type": "audioClip", "length": 0.5})");
        engine::Content::setDirectory(content.path().string());
        zStaticUtils::resetAllStaticVariable();
        savedArms_ = armList::getInstance()->listArms;
        armList::getInstance()->listArms.clear();
        engine::AudioLog::clear();
    }
    // Puts back the global state that the constructor changed, so later tests in the same process
    // see the former weapon rows and no content directory from here.
    ~WeaponSounds() override {
        armList::getInstance()->listArms = savedArms_;
        engine::Content::setDirectory({});
        zStaticUtils::resetAllStaticVariable();
    }

    // The list and the caller share one record, so the sound names that fire() and blade() fill in
    // after this call are also seen through listArms.
    std::shared_ptr<armModel> row(int id, int slot, const std::string& sound) {
        auto a = std::make_shared<armModel>();
        a->name1 = id;
        a->selected_arm = slot;
        a->bulletReloaded = 50;
        a->name_sound = sound;
        armList::getInstance()->listArms.push_back(a);
        return a;
    }
    // Builds a firearm whose clip names end in n: fire(2, "2", "") makes row 17 for the second
    // fire slot with gun2, exp2 and super2. An empty last argument means a weapon without a second
    // super sound.
    std::shared_ptr<armModel> fire(int slot, const std::string& n, const std::string& super2) {
        auto a = row(slot == 1 ? 14 : 17, slot == 1 ? armModel::selected_arm1Fire : armModel::selected_arm2Fire,
                     "gun" + n);
        a->name_sound_explosion = "exp" + n;
        a->name_sound_super = "super" + n;
        a->name_sound_super_2 = super2;
        return a;
    }
    void blade() {
        auto a = row(444, armModel::selected_armSpada, "blade1");
        a->name_sound2 = "blade2";
        a->name_sound3 = "blade3";
        a->name_sound_sword_super = "bladeSuper";
        a->name_sound_explosion = "bladeExp1";
        a->name_sound_explosion2 = "bladeExp2";
    }
    // Everything is built before the single step, because it is that first frame which runs the
    // start-up code under test. Only the tag is declared here; the pool tests below also create an
    // object that carries it and holds a Quarnel.
    void startLevel() {
        game.settings().declareTag("--PoolerList");
        ground();
        buildHero();
        game.step(kFrame);
    }
    // Warm-up plays of that clip at volume 0.
    static std::size_t silentPlays(const std::string& clip) {
        // Channel and volume are both compared, so an audible shot or a music start of the same
        // clip is not taken for a warm-up.
        std::size_t n = 0;
        for (const engine::AudioLogEntry& e : engine::AudioLog::entries())
            if (e.clip == clip && e.channel == "effect" && e.volume == 0) ++n;
        return n;
    }
    static std::size_t musicStarts(const std::string& clip) {
        std::size_t n = 0;
        for (const engine::AudioLogEntry& e : engine::AudioLog::entries())
            if (e.clip == clip && e.channel == "music") ++n;
        return n;
    }

    // Members are destroyed after the destructor body has run, so the content directory is already
    // reset when this folder goes away.
    TempFolder content;

private:
    std::vector<std::shared_ptr<armModel>> savedArms_;
};

// The records as the menu leaves them: equipped before the level loads.
TEST_F(WeaponSounds, TheLevelStartRegistersAndWarmsTheEquippedWeaponsSounds) {
    fire(1, "1", "");
    fire(2, "2", "");
    blade();
    // loadStatus comes after the three records are listed and before the level starts, so the
    // hero's first frame finds the weapons equipped.
    armSelect::getInstance()->loadStatus();
    startLevel();
    for (const char* name : {"jump", "blade2", "blade3", "bladeSuper", "bladeExp2", "quodar1"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(SoundManager::isRegistered(name));
    }
    // Exactly one play is expected, so a clip warmed twice fails as well as one left out. The
    // level's clip quodar1 is not in this list because it is checked on the music channel.
    for (const char* name : {"jump", "gun1", "gun2", "blade1", "blade2", "blade3", "bladeSuper", "bladeExp1",
                             "bladeExp2"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(silentPlays(name), 1u);
    }
    // The level's clip starts on the music channel; the music switch's own
    // (empty) clip takes its place later in the start-up.
    EXPECT_EQ(musicStarts("quodar1"), 1u);
    EXPECT_EQ(hero->musica, nullptr);
}

// Called on a hero that has not started, so that only the preload registers.
TEST_F(WeaponSounds, ThePreloadStopsQuietlyAtTheFirstMissingWeaponRecord) {
    struct Case {
        const char* name;
        bool second, blade;
        std::vector<std::string> registered, notRegistered;
    };
    const Case cases[] = {
        {"no second firearm", false, true, {"gun1"}, {"gun2", "jump", "blade1", "quodar1"}},
        {"no blade", true, false, {"gun1", "gun2"}, {"jump", "blade1", "quodar1"}},
        {"every record", true, true, {"gun1", "gun2", "jump", "blade1", "bladeExp2", "quodar1"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Game local;
        // The log outlives the loop pass, so it is emptied for each case; otherwise plays of one
        // case would count in the next.
        engine::AudioLog::clear();
        armSelect* arms = armSelect::getInstance();
        // The equipped slots are set directly instead of through loadStatus, so that a slot can be
        // left null on purpose.
        arms->arm_fire1 = fire(1, "1", "");
        arms->arm_fire2 = c.second ? fire(2, "2", "") : nullptr;
        if (c.blade) blade();
        // blade() returns nothing, but it has just appended its record, so back() is the blade.
        // Without a blade the slot is cleared, because armSelect is shared and could still hold
        // the one from the case before.
        arms->arm_sword = c.blade ? armList::getInstance()->listArms.back() : nullptr;
        auto* h = local.createObject("Player")->addComponent<CharacterMove>();
        h->preloadAUDIO_ARMI_SELEZIONATE_();
        for (const std::string& n : c.registered) EXPECT_TRUE(SoundManager::isRegistered(n)) << n;
        for (const std::string& n : c.notRegistered) EXPECT_FALSE(SoundManager::isRegistered(n)) << n;
        // Registration goes in the order first firearm, second firearm, blade, and stops at the
        // gap: with no second firearm, gun1 is registered but blade1 is not, although a blade is
        // equipped. Warm-up plays and music need all three, so gun1 is registered yet never played
        // in the first two cases.
        const bool complete = c.second && c.blade;
        EXPECT_EQ(silentPlays("gun1"), complete ? 1u : 0u);
        EXPECT_EQ(musicStarts("quodar1"), complete ? 1u : 0u);
        EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
        armList::getInstance()->listArms.clear();
    }
}

TEST_F(WeaponSounds, ALoadedPreloadFlagSkipsThePreload) {
    fire(1, "1", "");
    fire(2, "2", "");
    blade();
    armSelect::getInstance()->loadStatus();
    ground();
    buildHero();
    // The flag has to be set between building the hero and the first step, since the preload would
    // otherwise run in that frame.
    hero->enterSoundLoad_AMMO = true;
    game.step(kFrame);
    for (const char* name : {"jump", "blade2", "quodar1"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SoundManager::isRegistered(name));
    }
    EXPECT_EQ(silentPlays("gun1"), 0u);
}

TEST_F(WeaponSounds, ThePoolStepRegistersASecondSuperSoundOnlyForAWeaponThatHasOne) {
    struct Case {
        const char* name;
        std::string first, second;
    };
    const Case cases[] = {
        {"neither", "", ""},
        {"first only", "super2_1", ""},
        {"second only", "", "super2_2"},
        {"both", "super2_1", "super2_2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Game local;
        DataFolder folder;
        resetSingletons();
        zStaticUtils::resetAllStaticVariable();
        armList::getInstance()->listArms.clear();
        // world is pointed at the local game before the scene is built, so that ground() and
        // buildHero() work there. It must go back to the fixture's game before the pass ends,
        // because local is destroyed with it.
        world = &local;
        declareTags(local);
        local.settings().declareTag("--PoolerList");
        SceneObject* holder = local.createObject("PoolerList");
        holder->setTag("--PoolerList");
        holder->addComponent<Quarnel>();
        fire(1, "1", c.first);
        fire(2, "2", c.second);
        ground();
        buildHero();
        local.step(kFrame);
        world = &game;
        // Each firearm is judged on its own: in "second only" the first weapon has an empty name
        // and the second has super2_2, so just super2_2 may appear. The explosion and first super
        // sounds are expected in all four cases.
        EXPECT_EQ(SoundManager::isRegistered("super2_1"), !c.first.empty());
        EXPECT_EQ(SoundManager::isRegistered("super2_2"), !c.second.empty());
        for (const char* n : {"exp1", "exp2", "super1", "super2", "ninja_uno", "snd_japan_fight"})
            EXPECT_TRUE(SoundManager::isRegistered(n)) << n;
        // An empty name adds no entry of its own.
        EXPECT_FALSE(SoundManager::isRegistered(""));
    }
}

TEST_F(WeaponSounds, TheEffectsComeBackAfterThePoolStepOnlyWithTheSoundSwitchOn) {
    struct Case {
        const char* name;
        const char* soundOn;
        float after;
    };
    const Case cases[] = {{"sound on", "true", 1}, {"sound off", "false", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Game local;
        DataFolder folder;
        resetSingletons();
        zStaticUtils::resetAllStaticVariable();
        armList::getInstance()->listArms.clear();
        // Set after resetSingletons, so that the reset cannot undo it. The switch is a string,
        // "true" or "false", not a bool.
        LevelList::getInstance()->soundOn = c.soundOn;
        world = &local;
        declareTags(local);
        local.settings().declareTag("--PoolerList");
        SceneObject* holder = local.createObject("PoolerList");
        holder->setTag("--PoolerList");
        holder->addComponent<Quarnel>();
        fire(1, "1", "");
        ground();
        buildHero();
        local.step(kFrame);
        world = &game;
        EXPECT_FLOAT_EQ(SoundManager::effectsVolume(), 0);
        // The clock is read after the first frame. Stepping goes in whole frames and may overshoot
        // a little, so the checks at 3.3 s and 3.5 s leave a margin on both sides of the 3.4 s at
        // which the effects return.
        const float from = engine::Time::time();
        while (engine::Time::time() < from + 3.3f) local.step(kFrame);
        EXPECT_FLOAT_EQ(SoundManager::effectsVolume(), 0) << "still muted before 3.4 s";
        while (engine::Time::time() < from + 3.5f) local.step(kFrame);
        // With the switch off the volume stays 0 past the same moment, which shows that the end of
        // the pool step respects the player's setting.
        EXPECT_FLOAT_EQ(SoundManager::effectsVolume(), c.after);
    }
}

}  // namespace
