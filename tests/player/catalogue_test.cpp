// The hero's projectile catalogue: templates loaded by path at level start,
// the two beams found by tag, the shot pools of the equipped firearms, the
// hidden preload and lag shots, and the projectile's heading helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/content.h"
#include "engine/sound_manager.h"
#include "utils/Quarnel.h"
#include "weapons/CollisioneMissile.h"
#include "weapons/armList.h"

#include "HeroScene.h"

using namespace herotest;
using engine::Ref;
using engine::SoundManager;

namespace {

using Names = std::set<std::string>;

// Runs the hero's start-up against the real content folder. A test first prepares what start-up
// reads, such as firearms through equip, the pool registry through addRegistry, or tagged objects,
// then calls startLevel and inspects the hero. The arms list, the content directory and the static
// caches outlive a test, so the constructor replaces them and the destructor puts them back.
class Catalogue : public HeroScene {
protected:
    Catalogue() {
        engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
        // The class-level caches would still hold templates of an earlier runtime.
        zStaticUtils::resetAllStaticVariable();
        // Copies the list of pointers, not the rows themselves, so that clearing the shared list
        // loses nothing.
        savedArms_ = armList::getInstance()->listArms;
        armList::getInstance()->listArms.clear();
        // Tags "181" and "201" are not declared here; the test of the two beams declares them
        // itself.
        for (const char* tag : {"--PoolerList", "p1"}) game.settings().declareTag(tag);
    }
    ~Catalogue() override {
        armList::getInstance()->listArms = savedArms_;
        engine::Content::setDirectory({});
        zStaticUtils::resetAllStaticVariable();
    }

    // Catalogue rows claiming the fire slots; the start-up equips them.
    void equip(std::optional<int> fire1, std::optional<int> fire2, int ammunition = 50) {
        // A row claims a fire slot through selected_arm. Rows must be in the list before the
        // hero's start-up, which reads them to equip the firearms.
        auto row = [&](int id, int slot) {
            auto a = std::make_shared<armModel>();
            a->name1 = id;
            a->selected_arm = slot;
            a->bulletReloaded = ammunition;
            armList::getInstance()->listArms.push_back(a);
        };
        // An empty optional adds no row, which leaves that slot without a catalogue firearm.
        if (fire1) row(*fire1, armModel::selected_arm1Fire);
        if (fire2) row(*fire2, armModel::selected_arm2Fire);
    }
    // Call it before startLevel: the hero finds the registry by its tag during start-up, and
    // without one no pools are made.
    Quarnel* addRegistry() {
        SceneObject* holder = game.createObject("PoolerList");
        holder->setTag("--PoolerList");
        return holder->addComponent<Quarnel>();
    }
    void startLevel() {
        ground();
        buildHero();
        game.step(kFrame);
    }
    // Returned as a set, so the order in which the pools were registered does not matter.
    static Names poolNames(const Quarnel& registry) {
        Names out;
        for (const auto& p : registry.MasterPool) out.insert(p->Name);
        return out;
    }
    // Comparing this text with "" rather than checking a count makes a failing test print the
    // messages themselves.
    std::string errors() const {
        std::string out;
        for (const auto& e : engine::Log::entries())
            if (e.level == engine::LogLevel::Error) out += e.message + "\n";
        return out;
    }
    // Returns a bool instead of asserting, so a test can also require that two points are apart.
    static bool near(Vector3 a, Vector3 b) { return (a - b).magnitude() < 1e-3f; }
    // A device on which no level has started yet.
    static void freshDevice() {
        // The flag is written to both stores, so neither still says that the assisted jump has
        // been switched on once.
        engine::Prefs::setString(z_nomi::isForceAssistedJump, "false");
        engine::Prefs::save();
        Shared_secure::saveToShared(z_nomi::isForceAssistedJump, "false");
    }

private:
    std::vector<std::shared_ptr<armModel>> savedArms_;
};

TEST_F(Catalogue, FieldsHoldTheTemplatesOfTheirPathsIncludingTheCrossedPairs) {
    startLevel();
    struct Case {
        // A pointer to member lets one table cover many fields; (hero->*c.field) picks the field
        // out of the hero at hand.
        engine::Ref<SceneObject> CharacterMove::*field;
        const char* templateName;
    };
    // Several names differ from their fields on purpose: each "alto" field listed holds the
    // "basso" template and the other way round, and proiectile1 and proiectile2 share
    // "bullet_poriect". Changing a row to match its field name would break the expectation.
    const Case cases[] = {
        {&CharacterMove::proiectile1, "bullet_poriect"},
        {&CharacterMove::proiectile2, "bullet_poriect"},
        {&CharacterMove::proiectile2_ruotato, "rotate_bullet_poriect"},
        {&CharacterMove::missileTipo1, "_MissileUnoAmico4"},
        {&CharacterMove::proiettile_machine_gun_laser, "laser_bullet_blue"},
        {&CharacterMove::proiettile_pistol_dark, "laser_bullet_red"},
        {&CharacterMove::proiettile_red_super_obliquo_alto, "proiettile_red_super_obliquo_basso"},
        {&CharacterMove::proiettile_red_super_obliquo_basso, "proiettile_red_super_obliquo_alto"},
        {&CharacterMove::proiettile_blue_super_obliquo_alto, "proiettile_blue_super_obliquo_basso"},
        {&CharacterMove::proiettile_blue_super_obliquo_basso, "proiettile_blue_super_obliquo_alto"},
        {&CharacterMove::super_proiettile_super_rifle_laser2, "super_proiettile_super_rifle_laser"},
        {&CharacterMove::proiettile_pistol_laser_super_colpo, "pistol_laser_super_colpo"},
        {&CharacterMove::proiettile_electric_axe_green, "axe_proiect_greenX2"},
        {&CharacterMove::barrier_green, "BarrierGreen"},
        {&CharacterMove::barrier_green_another, "barrier_green_another"},
        {&CharacterMove::turbo_palla_sfera_di_fuoco, "turbo_palla_sfera_di_fuoco"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        SceneObject* t = (hero->*c.field).get();
        ASSERT_TRUE(t);
        EXPECT_EQ(t->name(), c.templateName);
    }
    // The getters must return the very object the field holds, not a copy of it.
    EXPECT_EQ(hero->get_proiettile_red_super_obliquo_alto(), hero->proiettile_red_super_obliquo_alto.get());
    EXPECT_EQ(hero->getProiectAxeRed_rotate(), hero->proiettile_electric_axe_red_rotate.get());
    EXPECT_EQ(hero->get_proiettile_super_rifle_laserr(), hero->proiettile_super_rifle_laser.get());
    EXPECT_EQ(errors(), "");
}

TEST_F(Catalogue, StartedCopiesAreNamedAfterTheirTemplateWithTheFolderInFront) {
    startLevel();
    // Weapon 18's super shot fires these two: the names the enemies know the red laser by.
    SceneObject* red = SceneObject::instantiate(*hero->get_proiettile_red_super());
    // The getter says "alto" but the copy ends up named "basso", because the field holds the
    // crossed template.
    SceneObject* oblique = SceneObject::instantiate(*hero->get_proiettile_red_super_obliquo_alto());
    // A copy of a copy that has not started yet.
    SceneObject* sleeping = SceneObject::instantiate(*hero->getProiettile_pistol_dark());
    // Switched off before any frame has run, so it has not been given its folder prefix when the
    // next line copies it. The copy then gets the prefix from its own start-up.
    sleeping->setActive(false);
    SceneObject* second = SceneObject::instantiate(*sleeping);
    second->setActive(true);
    game.step(kFrame);
    EXPECT_EQ(red->name(), "Proiettili/proiettile_red_super");
    EXPECT_EQ(oblique->name(), "Proiettili/proiettile_red_super_obliquo_basso");
    EXPECT_EQ(second->name(), "Proiettili/laser_bullet_red");
    // Starting again (a pooled copy taken once more) does not add the folder twice.
    second->setActive(false);
    // Off and on again imitates a pooled shot being reused; a second prefix would give
    // "Proiettili/Proiettili/laser_bullet_red".
    second->setActive(true);
    game.step(kFrame);
    EXPECT_EQ(second->name(), "Proiettili/laser_bullet_red");
}

TEST_F(Catalogue, MissingPathsAndTagsLeaveFieldsAloneAndTheLoadGoesOn) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("catalogue_content_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "resources/Proiettili");
    // The one template this content folder has, so every other path the hero loads is missing.
    std::ofstream(dir / "resources/Proiettili/proiettile_rifle_laser.json")
        << R"({"type": "template", "object": {"name": "proiettile_rifle_laser", "components": [{"class": "CollisioneMissile"}]}})";
    engine::Content::setDirectory(dir);
    freshDevice();

    ground();
    buildHero();
    SceneObject* fromScene = game.createTemplate("scene_barrier");
    // A value set by the scene, to show that a failed load leaves the field as it was instead of
    // emptying it.
    hero->barrier_green = fromScene;
    game.step(kFrame);
    // Removed before the checks, so a failed ASSERT cannot leave the folder behind; the templates
    // have been read by now.
    std::filesystem::remove_all(dir);

    EXPECT_FALSE(hero->proiectile1);
    EXPECT_FALSE(hero->missileMotoscafo);
    EXPECT_EQ(hero->barrier_green.get(), fromScene);
    // The one path that does exist still loads, although others are missing.
    ASSERT_TRUE(hero->proiettile_rifle_laser);
    // Tags "181" and "201" are not declared here.
    EXPECT_FALSE(hero->proiettile_super_laser_331);
    EXPECT_FALSE(hero->laser_rifle_blue_super);
    EXPECT_FALSE(hero->controllerWater_Range);
    // The rest of the start-up ran: the assisted jump is on and the preload shot was made.
    EXPECT_TRUE(hero->jj_isJumpAssisted);
    // The assisted jump and the preload shot both depend on start-up carrying on after the failed
    // loads.
    EXPECT_TRUE(hero->bullet01);
    EXPECT_EQ(errors(), "");
}

TEST_F(Catalogue, TheTwoBeamsAreFoundByTagAndHidden) {
    // Both tags are declared and both objects tagged before startLevel, since the lookup happens
    // in the first frame.
    game.settings().declareTag("181");
    game.settings().declareTag("201");
    SceneObject* beam331 = game.createObject("laser_331");
    beam331->setTag("181");
    SceneObject* beamBlue = game.createObject("laser_blue");
    beamBlue->setTag("201");
    startLevel();
    EXPECT_EQ(hero->get_proiettile_super_laser_331(), beam331);
    EXPECT_EQ(hero->laser_rifle_blue_super.get(), beamBlue);
    // The beams were active when they were found, so start-up itself must have hidden them.
    EXPECT_FALSE(beam331->activeSelf());
    EXPECT_FALSE(beamBlue->activeSelf());
}

TEST_F(Catalogue, WaterRangeIsMadeOnlyWhenTheSceneGaveNone) {
    ground();
    buildHero();
    SceneObject* given = game.createObject("my range");
    hero->controllerWater_Range = given;
    game.step(kFrame);
    EXPECT_EQ(hero->controllerWater_Range.get(), given);
    EXPECT_FALSE(SceneObject::find("ControllerWater Range(Clone)"));

    // A second runtime with no range in its scene. buildHeroIn points hero at the hero built
    // there, so the lines below look at the new one.
    engine::Game other;
    declareTags(other);
    buildHeroIn(other);
    other.step(kFrame);
    ASSERT_TRUE(hero->controllerWater_Range);
    EXPECT_EQ(hero->controllerWater_Range->name(), "ControllerWater Range(Clone)");
    // The hero must hold a live copy made from the template, not the template.
    EXPECT_FALSE(hero->controllerWater_Range->isTemplate());
}

TEST_F(Catalogue, PoolsAreMadeForBothTemplatesOfTheStartingFirearms) {
    struct Case {
        int fire1;
        std::optional<int> fire2;
        Names pools;
    };
    // The second firearm's pools are added to the first one's. Weapons 20 and 1 need both
    // demolition shots, their hit effect and the default bullet, four pools in all, and swapping
    // the slots gives the same four.
    const Case cases[] = {
        // Both demolition templates, in either slot; their hit explosion is pooled too.
        {20, 1, {"proiettile_1_rifle_demolition", "proiettile_2_rifle_demolition", "scintilla_1_blue", "bullet_poriect"}},
        {1, 20, {"proiettile_1_rifle_demolition", "proiettile_2_rifle_demolition", "scintilla_1_blue", "bullet_poriect"}},
        {22, 4, {"proiettile_super_rifle_laser", "proiettile_super_rifle_laser2", "scintilla_1_blue", "_MissileUnoAmico4"}},
        {4, 22, {"proiettile_super_rifle_laser", "proiettile_super_rifle_laser2", "scintilla_1_blue", "_MissileUnoAmico4"}},
        // The same weapon twice: one pool.
        {4, 4, {"_MissileUnoAmico4"}},
        // Weapon 17 fires the default template.
        {14, 17, {"laser_bullet_blue", "scintilla_1_blue", "bullet_poriect"}},
        // No second firearm: the first one's pools only.
        {14, std::nullopt, {"laser_bullet_blue", "scintilla_1_blue"}},
    };
    for (const Case& c : cases) {
        // A missing second firearm is shown as -1 in the trace.
        SCOPED_TRACE(testing::Message() << c.fire1 << " and " << (c.fire2 ? *c.fire2 : -1));
        DataFolder folder;
        engine::Game local;
        // The log outlasts a runtime, so it is emptied to make errors() report this case alone.
        engine::Log::clear();
        resetSingletons();
        zStaticUtils::resetAllStaticVariable();
        // The singletons are reset before the rows are added; resetting after equip could throw
        // away the case's firearms.
        armList::getInstance()->listArms.clear();
        equip(c.fire1, c.fire2);
        // The fixture's builders create objects in world, so it points at the local runtime while
        // the hero is built and goes back to game before the frame runs.
        world = &local;
        declareTags(local);
        local.settings().declareTag("--PoolerList");
        SceneObject* holder = local.createObject("PoolerList");
        holder->setTag("--PoolerList");
        auto* registry = holder->addComponent<Quarnel>();
        buildHero();
        world = &game;
        local.step(kFrame);

        EXPECT_EQ(hero->getPoolerList(), holder);
        EXPECT_EQ(poolNames(*registry), c.pools);
        // The hidden lag shots may have taken copies out of their pools.
        for (const auto& p : registry->MasterPool)
            EXPECT_EQ(p->PoolContents.size() + p->ResurrectedPoolContents.size(), 15u) << p->Name;
        EXPECT_EQ(errors(), "");
    }
}

TEST_F(Catalogue, NoPoolIsMadeWithoutTheRegistryOrAFirstFirearm) {
    {
        // Only the second slot is filled here. The registry is found, yet it stays empty, because
        // the pools are made only when there is a first firearm.
        equip(std::nullopt, 17);
        Quarnel* registry = addRegistry();
        startLevel();
        EXPECT_EQ(hero->getPoolerList(), &registry->object());
        EXPECT_TRUE(registry->MasterPool.empty());
    }
    engine::Game other;
    resetSingletons();
    armList::getInstance()->listArms.clear();
    // The opposite case: both firearms are equipped but this runtime has no registry, so there is
    // nowhere to put a pool.
    equip(14, 17);
    buildHeroIn(other);
    other.step(kFrame);
    EXPECT_FALSE(hero->getPoolerList());
    // A template the content lacks registers nothing either.
    hero->poolerList = other.createObject("holder");
    hero->poolerList->addComponent<Quarnel>();
    // A null template stands for a path that failed to load; it must be ignored without adding a
    // pool or logging an error.
    hero->aggiungiProiettileAlPooler(nullptr);
    EXPECT_TRUE(hero->poolerList->getComponent<Quarnel>()->MasterPool.empty());
    EXPECT_EQ(errors(), "");
}

TEST_F(Catalogue, EffectsStayMutedForTheWarmUpThenFollowTheSoundSwitch) {
    for (const char* soundOn : {"true", "false"}) {
        SCOPED_TRACE(soundOn);
        DataFolder folder;
        engine::Game local;
        resetSingletons();
        // The switch is stored as text, so the loop passes "true" and "false" as strings.
        LevelList::getInstance()->soundOn = soundOn;
        buildHeroIn(local);
        local.step(kFrame);
        // Muted from the first frame, whichever way the player's switch is set.
        EXPECT_FLOAT_EQ(SoundManager::effectsVolume(), 0);
        while (engine::Time::time() < z_nomi::initDelaySound - 0.1f) local.step(kFrame);
        // Checked 0.1 s before the delay ends and again 0.1 s after it, so the result does not
        // hang on the exact frame of the change.
        EXPECT_FLOAT_EQ(SoundManager::effectsVolume(), 0);
        while (engine::Time::time() < z_nomi::initDelaySound + 0.1f) local.step(kFrame);
        EXPECT_FLOAT_EQ(SoundManager::effectsVolume(), std::string(soundOn) == "true" ? 1.0f : 0.0f);
    }
}

TEST_F(Catalogue, AssistedJumpIsSwitchedOnOnlyAtTheFirstStartOnADevice) {
    freshDevice();
    startLevel();
    EXPECT_TRUE(hero->jj_isJumpAssisted);
    EXPECT_TRUE(zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isJumpAssisted));
    // This second flag records that the switch-on has happened, which is how a later start knows
    // to leave the setting alone.
    EXPECT_TRUE(zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isForceAssistedJump));

    // The player switches it off; the next level start leaves that choice.
    zStaticUtils::setValueFromSharedPreferencesBool(z_nomi::isJumpAssisted, false);
    // A new runtime reads the same stored preferences, so it acts as the next level start on the
    // same device.
    engine::Game next;
    buildHeroIn(next);
    next.step(kFrame);
    EXPECT_FALSE(hero->jj_isJumpAssisted);
    EXPECT_FALSE(zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isJumpAssisted));
    EXPECT_TRUE(zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isForceAssistedJump));
}

TEST_F(Catalogue, PreloadShotGoesOutOfSightAboveTheMuzzle) {
    startLevel();
    SceneObject* muzzle = game.createObject("muzzle");
    // The z of 5 matters: the shot is expected at z 0, so only the muzzle's x and y are taken
    // over.
    muzzle->setPosition({3, 2, 5});
    const Vector3 heroAt = playerObject->position();
    struct Case {
        const char* what;
        bool turned, swimming, motorboat, withMuzzle;
    };
    const Case cases[] = {
        {"facing right", false, false, false, true},
        {"facing left", true, false, false, true},
        {"swimming, facing left", true, true, false, true},
        {"on the motorboat", false, false, true, true},
        {"without a muzzle", false, false, false, false},
    };
    SceneObject* previous = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero->haRuotato = c.turned;
        hero->isNuota = c.swimming;
        hero->isMotoscafo = c.motorboat;
        // Without a muzzle the shot starts from the hero's own position instead.
        hero->pistol1_position = c.withMuzzle ? muzzle : nullptr;
        hero->preLoadProiettili();

        SceneObject* shot = hero->bullet01.get();
        ASSERT_TRUE(shot);
        // Every call must make a new shot and put it in bullet01 in place of the last one.
        EXPECT_NE(shot, previous);
        previous = shot;
        auto* missile = shot->getComponent<CollisioneMissile>();
        ASSERT_TRUE(missile);
        const Vector3 from = c.withMuzzle ? muzzle->position() : heroAt;
        if (c.motorboat) {
            // On the motorboat the shot is not lifted 100 units above the muzzle, and the position
            // and heading checks further down do not apply.
            EXPECT_FALSE(near(shot->position(), {from.x, from.y + 100, 0}));
            EXPECT_FLOAT_EQ(missile->speed, 35);
            continue;
        }
        EXPECT_TRUE(near(shot->position(), {from.x, from.y + 100, 0})) << shot->position().y;
        if (c.swimming) {
            // Out from the hero's centre through the muzzle: aimed back at the hero, flown backwards.
            const Vector3 d = heroAt - shot->position();
            const engine::Vector2 toHero = engine::Vector2{d.x, d.y}.normalized();
            // The direction points at the hero and the speed is negative, so the shot travels away
            // from him.
            EXPECT_FLOAT_EQ(missile->speed, -35);
            EXPECT_NEAR(missile->direction.x, toHero.x, 1e-5);
            EXPECT_NEAR(missile->direction.y, toHero.y, 1e-5);
            float expected = std::atan2(toHero.y, toHero.x) * engine::kRad2Deg;
            // atan2 gives -180 to 180 while angles read back as 0 to 360; straight down comes out
            // as -90 and reads as 270.
            if (expected < 0) expected += 360;
            EXPECT_NEAR(shot->eulerAngles().z, expected, 1e-2);
        } else {
            EXPECT_FLOAT_EQ(missile->speed, 35);
            // The hero's facing shows in the shot's angle, not in the sign of its speed: 180
            // degrees to the left, 0 to the right, both at 35.
            EXPECT_NEAR(shot->eulerAngles().z, c.turned ? 180 : 0, 1e-3);
        }
    }
}

TEST_F(Catalogue, LagShotsLeaveTheAmmunitionAsItWasAndWireTheChangeFireButton) {
    // 37 differs from the default of 50, so finding it afterwards means this row's count was kept.
    equip(14, 17, 37);
    // The canvas is built before startLevel, because the hero looks up the ammunition text and the
    // button during start-up.
    SceneObject* canvas = game.createObject("Canvas");
    SceneObject* back = child(canvas, "FireBarBack");
    auto* ammoText = child(back, "TextProiettili")->addComponent<engine::Text>();
    SceneObject* button = child(back, "btn_change_fire");
    auto* picture = button->addComponent<engine::Image>();
    auto* click = button->addComponent<engine::Button>();
    startLevel();

    // The flag must be off again once the lag shots are done.
    EXPECT_FALSE(hero->isFirePreload);
    // The count is checked in three places: the selector's text, the firearm's own number and the
    // label on the canvas.
    EXPECT_EQ(armSelect::getInstance()->getMaxBulletArmaSelect(), "37");
    EXPECT_EQ(armSelect::getInstance()->arm_fire1->bulletReloaded, 37);
    EXPECT_EQ(ammoText->text, "37");
    EXPECT_EQ(hero->btn_change_fire.get(), picture);
    // Exactly one listener; a second one would run the change-fire command twice for one click.
    EXPECT_EQ(click->listenerCount(), 1u);
    click->click();  // reaches the controller's change-fire command without failing
    EXPECT_EQ(errors(), "");
}

TEST_F(Catalogue, ProjectileHeadingHelpers) {
    SceneObject* shot = game.createObject("shot");
    auto* missile = shot->addComponent<CollisioneMissile>();
    struct Mirror {
        float angle, mirrored;
    };
    // Angles read back in 0..360: 180 - 30, -180 for 0, 180 - 200 = -20.
    const Mirror mirrors[] = {{30, 150}, {0, 180}, {90, 90}, {200, 340}};
    for (const Mirror& m : mirrors) {
        SCOPED_TRACE(m.angle);
        // The angle is set afresh for each row, so one mirrored result does not feed into the
        // next.
        shot->setEulerAngles({0, 0, m.angle});
        missile->roateBullet();
        EXPECT_NEAR(shot->eulerAngles().z, m.mirrored, 1e-3);
    }

    struct Direction {
        float x, y;
        engine::Vector2 unit;
        float angle;
    };
    // Inputs of any length come out as unit directions: (3, -3) has length 4.243, giving (0.707,
    // -0.707). Its heading of -45 degrees reads back as 315.
    const Direction directions[] = {{0, 5, {0, 1}, 90}, {-3, 0, {-1, 0}, 180}, {3, -3, {0.70710678f, -0.70710678f}, 315}};
    for (const Direction& d : directions) {
        SCOPED_TRACE(testing::Message() << d.x << ", " << d.y);
        // Cleared each time, so the check below proves that this call set the flag.
        missile->isDirectionSet = false;
        missile->setDirection(d.x, d.y);
        EXPECT_TRUE(missile->isDirectionSet);
        EXPECT_NEAR(missile->direction.x, d.unit.x, 1e-5);
        EXPECT_NEAR(missile->direction.y, d.unit.y, 1e-5);
        EXPECT_NEAR(shot->eulerAngles().z, d.angle, 1e-3);
    }
}

}  // namespace
