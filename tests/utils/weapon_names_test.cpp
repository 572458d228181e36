/*
 * Checks the tables and helpers in zStaticUtils that turn a weapon number, tag or resource name
 * into an animation, model or projectile. Tests fill an animator, tagged models or the hero's
 * template fields with distinguishable values, call a helper and see which one came back or
 * changed. The later tests follow a shot further, from the chosen template to the placed copy with
 * its speed and angle. The hero, a CharacterMove, carries the state that several helpers read: the
 * barrel, the facing, the sword animator and the projectile templates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/Quarnel.h"
#include "utils/zStaticUtils.h"
#include "weapons/CollisioneMissile.h"
#include "weapons/z_z_close_laser.h"

#include "AnimatorStates.h"

using engine::Animator;
using engine::Game;
using engine::Log;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

// The draw animations the helper is expected to play. The test animators are built with these
// states so that a played name can be read back as the current state.
const char* const kDrawStates[] = {"pistol_animation",
                                   "pistol_animation_mitra",
                                   "pistol_animation_laser",
                                   "2pistol_animation",
                                   "fucile_militare_estrai",
                                   "launcher_granade_estrai",
                                   "uzi_estrai",
                                   "pistol_laser_estrai",
                                   "machine_gun_laser_estrai",
                                   "pistol_dark_animation",
                                   "pistol_explosion_laser_estrai",
                                   "machine_gun_laser_331_estrai",
                                   "pistol_granade_estrai",
                                   "rifle_demolition_estrai",
                                   "rifle_laser_estrai",
                                   "super_rifle_laser_estrai",
                                   "bazooka_estrai",
                                   "rifle_double_laser_estrai"};

// Takes the names by value because it adds "idle" in front, giving the tests a resting state to
// return to between cases.
std::shared_ptr<engine::AnimatorController> controllerWith(std::vector<std::string> names) {
    names.insert(names.begin(), "idle");
    return controllerWithStates(names);
}

class WeaponNames : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        // Every test gets a hero, though some pass nullptr instead to see what a helper does
        // without one.
        hero = game.createObject("Player")->addComponent<CharacterMove>();
    }
    Animator* animatorOn(const std::string& name, std::vector<std::string> states) {
        auto* a = game.createObject(name)->addComponent<Animator>();
        a->setController(controllerWith(std::move(states)));
        return a;
    }
    // The name of the state now playing on layer 0.
    static std::string state(const Animator& a) { return a.getCurrentAnimatorStateInfo(0).name; }
    SceneObject* model(const std::string& tag, bool active = true) {
        // The tag is declared in the game's settings before it is given to the object.
        game.settings().declareTag(tag);
        SceneObject* o = game.createObject("model " + tag);
        o->setTag(tag);
        o->setActive(active);
        return o;
    }
    SceneObject* projectileTemplate(const std::string& name) {
        SceneObject* t = game.createTemplate(name);
        // The speed of 9 differs from the 25 and 35 passed in the tests, so a copy that was never
        // given a speed is easy to tell apart.
        t->addComponent<CollisioneMissile>()->speed = 9;
        return t;
    }
    // Compares by distance, under 1e-4, because placement goes through floating-point transforms.
    static bool near(Vector3 a, Vector3 b) { return (a - b).magnitude() < 1e-4f; }

    Game game;
    CharacterMove* hero = nullptr;
};

}  // namespace

// --------------------------------------------------------- animation names

TEST_F(WeaponNames, FireAnimationByWeaponNumber) {
    struct Case {
        int weapon;
        int barrel;
        const char* state;
    };
    // The barrel matters for weapons 4 and 13. Weapon 4 plays its first animation for barrel 4 and
    // its second for 5; weapon 13 does the same, and barrel 0 gives uzi_fire_1 too. The other rows
    // use barrel 0. Numbers with no fire animation, such as 5, 25 or the blade 430, are listed as
    // well, so that a new weapon does not change them unnoticed.
    const Case cases[] = {
        {1, 0, "pistol_animation_fire"},       {2, 0, "pistol_animation_mitra_frie"},
        {3, 0, "pistol_animation_laser_fire"}, {4, 4, "2pistol_animation_fire"},
        {4, 5, "2pistol_animation_fire2"},     {5, 0, ""},
        {7, 0, ""},                            {10, 0, ""},
        {11, 0, "fucile_militare_fire"},       {12, 0, "launcher_granade_fire"},
        {13, 4, "uzi_fire_1"},                 {13, 5, "uzi_fire_2"},
        {13, 0, "uzi_fire_1"},                 {14, 0, "pistol_laser_fire"},
        {15, 0, "machine_gun_laser_fire"},     {16, 0, "pistol_dark_fire"},
        {17, 0, "pistol_explosion_laser_fire"}, {18, 0, "machine_gun_laser_331_fire"},
        {19, 0, "pistol_granade_fire"},        {20, 0, "rifle_demolition_fire"},
        {21, 0, "rifle_laser_fire"},           {22, 0, "super_rifle_laser_fire"},
        {23, 0, "bazooka_fire"},               {24, 0, "rifle_double_laser_fire"},
        {0, 0, ""},                            {25, 0, ""},
        {430, 0, ""},                          {-4, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        // Set before each lookup, since the row before may have left another barrel.
        hero->doubleFirePistol = c.barrel;
        EXPECT_EQ(zStaticUtils::nameByChangeFire(c.weapon, hero), c.state);
    }
    // Only the double pistols read the hero.
    EXPECT_EQ(zStaticUtils::nameByChangeFire(1, nullptr), "pistol_animation_fire");
    // Weapon 13 has to read the barrel, so a missing hero raises an error here instead of choosing
    // a default.
    EXPECT_THROW(zStaticUtils::nameByChangeFire(13, nullptr), engine::MissingReferenceError);
}

TEST_F(WeaponNames, DrawAnimationByWeaponNumber) {
    Animator* anim = animatorOn("arms", {std::begin(kDrawStates), std::end(kDrawStates)});
    struct Case {
        int weapon;
        const char* state;  // nullptr: nothing plays
    };
    // Gaps such as 5 and 9, the first number past the end, 25, and the blade 446 must play
    // nothing.
    const Case cases[] = {
        {1, "pistol_animation"},          {2, "pistol_animation_mitra"},
        {3, "pistol_animation_laser"},    {4, "2pistol_animation"},
        {5, nullptr},                     {9, nullptr},
        {11, "fucile_militare_estrai"},   {12, "launcher_granade_estrai"},
        {13, "uzi_estrai"},               {14, "pistol_laser_estrai"},
        {15, "machine_gun_laser_estrai"}, {16, "pistol_dark_animation"},
        {17, "pistol_explosion_laser_estrai"}, {18, "machine_gun_laser_331_estrai"},
        {19, "pistol_granade_estrai"},    {20, "rifle_demolition_estrai"},
        {21, "rifle_laser_estrai"},       {22, "super_rifle_laser_estrai"},
        {23, "bazooka_estrai"},           {24, "rifle_double_laser_estrai"},
        {25, nullptr},                    {446, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        // Back to a known state and an odd speed before each row. Weapon 23 then ends in
        // bazooka_estrai at speed 1, while weapon 5 leaves idle at 0.25, which shows that the
        // speed is touched just when something plays.
        anim->play("idle");
        anim->speed = 0.25f;
        zStaticUtils::aimazioneCacciaFuori(c.weapon, anim);
        EXPECT_EQ(state(*anim), c.state ? c.state : "idle");
        EXPECT_EQ(anim->speed, c.state ? 1 : 0.25f);
    }
}

// ------------------------------------------------------------- weapon models

TEST_F(WeaponNames, CollectingTheFirearmModelsSwitchesAllButTheDoublePistolOff) {
    // The order matters: the collected list must follow it, since the checks below compare by
    // index.
    const std::vector<std::string> tags{"1", "2", "3", "4", "11", "12", "13", "15", "18", "19", "23", "24"};
    std::vector<SceneObject*> models;
    for (const auto& t : tags) models.push_back(model(t));
    model("14");  // not collected

    zStaticUtils::ObjectList list;
    zStaticUtils::getAllAmmoByTag(list);
    // An ASSERT, as a shorter list would make the indexing below run past its end.
    ASSERT_EQ(list.size(), 12u);
    for (std::size_t i = 0; i < tags.size(); ++i) {
        SCOPED_TRACE(tags[i]);
        EXPECT_EQ(list[i].get(), models[i]);
        // The model tagged "4" stays on; the others are off once collected.
        EXPECT_EQ(models[i]->activeSelf(), tags[i] == "4");
    }
    // A second pass only finds what is still on, and the list is not cleared.
    zStaticUtils::getAllAmmoByTag(list);
    ASSERT_EQ(list.size(), 24u);
    // The second pass appends twelve more entries. Tag "4" is at index 3, so entry 12 + 3 = 15 is
    // its model; the remaining new entries are null because their models are now off and the tag
    // search does not find them.
    for (std::size_t i = 12; i < 24; ++i) EXPECT_EQ(list[i].get(), tags[i - 12] == "4" ? models[3] : nullptr);
}

TEST_F(WeaponNames, CollectingTheBladesOnlyFillsAnEmptyList) {
    // "448" comes first although it is the highest number, and the filled list has to keep that
    // order.
    const std::vector<std::string> tags{"448", "430", "431", "432", "433", "444", "445", "446", "447"};
    std::vector<SceneObject*> blades;
    for (const auto& t : tags) blades.push_back(model(t));

    // One entry of any kind is enough for the list to count as filled: nothing is added and the
    // blades stay on.
    zStaticUtils::ObjectList one{game.createObject("held")};
    zStaticUtils::getAllAmmoByTagBlade(one);
    EXPECT_EQ(one.size(), 1u);
    EXPECT_TRUE(blades[0]->activeSelf());

    zStaticUtils::ObjectList list;
    zStaticUtils::getAllAmmoByTagBlade(list);
    ASSERT_EQ(list.size(), 9u);
    for (std::size_t i = 0; i < tags.size(); ++i) {
        EXPECT_EQ(list[i].get(), blades[i]);
        // Unlike the firearms, no blade is left on after collecting.
        EXPECT_FALSE(blades[i]->activeSelf());
    }

    // Picks by the tag of the listed objects: 446 sits at index 7, and that blade alone is on
    // afterwards.
    zStaticUtils::setActiveCorretBlade(446, &list);
    for (std::size_t i = 0; i < tags.size(); ++i) EXPECT_EQ(blades[i]->activeSelf(), tags[i] == "446") << tags[i];
    // A null list must be accepted; getting past this line is the check.
    zStaticUtils::setActiveCorretBlade(446, nullptr);
}

TEST_F(WeaponNames, ChangingWeaponShowsTheArmsAndPlaysTheDraw) {
    Animator* anim = animatorOn("fire arms", {std::begin(kDrawStates), std::end(kDrawStates)});
    SceneObject* arms = anim->gameObject();
    arms->setActive(false);
    SceneObject* laser = model("21");
    laser->addComponent<z_z_close_laser>();
    // The null entry stands for a model that is not there, and the helpers that walk the list have
    // to step over it.
    zStaticUtils::ObjectList armi{laser, model("16"), nullptr};

    // Without a list the call gives up before showing the arms.
    zStaticUtils::nameChangeFireArm(nullptr, 16, anim, arms);
    EXPECT_FALSE(arms->activeSelf());
    zStaticUtils::nameChangeFireArm(&armi, 16, anim, arms);
    EXPECT_TRUE(arms->activeSelf());
    EXPECT_EQ(state(*anim), "pistol_dark_animation");
    // Changing to weapon 16 leaves the model of 21 on; switching the old model off is not part of
    // this call.
    EXPECT_TRUE(laser->activeSelf());

    // Firing a laser by number turns on nothing that is off.
    laser->setActive(false);
    zStaticUtils::laserFireTag(&armi, 21);
    EXPECT_FALSE(laser->activeSelf());
    // The list now holds a laser that is off and a null entry. These four calls have no visible
    // result, so the empty log at the end is what shows that they ran without complaint.
    zStaticUtils::forceCloseLAserAll(&armi);
    zStaticUtils::forceCloseLAserAll(nullptr);
    zStaticUtils::sparaLaser(nullptr);
    zStaticUtils::chiudisSeEUnLaser(nullptr);
    EXPECT_TRUE(Log::entries().empty());
}

TEST_F(WeaponNames, BladesAreRecognisedByTheTagOfTheTouchingShape) {
    struct Case {
        const char* tag;
        bool spada, electric;
    };
    // 444 to 448 are the plain blades and 430 to 433 the electric ones; no tag is both. 449 and
    // 429 lie just outside the two ranges, and "4" shows that a matching first digit is not
    // enough.
    const Case cases[] = {{"444", true, false}, {"445", true, false}, {"446", true, false}, {"447", true, false},
                          {"448", true, false}, {"430", false, true}, {"431", false, true}, {"432", false, true},
                          {"433", false, true}, {"449", false, false}, {"429", false, false}, {"4", false, false},
                          {"Untagged", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        SceneObject* o = model(c.tag);
        // The helpers are handed the collider, while the tag sits on the object that carries it.
        auto* shape = o->addComponent<engine::BoxCollider>();
        EXPECT_EQ(zStaticUtils::isSpada(shape), c.spada);
        EXPECT_EQ(zStaticUtils::isSpadaElectric(shape), c.electric);
    }
}

TEST_F(WeaponNames, TheSwordAnimatorIsFoundByObjectName) {
    Animator* shield = animatorOn("2", {});
    Animator* sword = animatorOn("22", {});
    // The null entry comes first, so the search has to pass over it before reaching a match.
    const std::vector<Ref<Animator>> list{nullptr, shield, sword};
    EXPECT_EQ(zStaticUtils::getAnimatorCorrenteSword(&list, "22"), sword);
    EXPECT_EQ(zStaticUtils::getAnimatorCorrenteSword(&list, "2"), shield);
    // Names are compared whole: "22" does not stop at the animator named "2", and "222" finds
    // neither.
    EXPECT_EQ(zStaticUtils::getAnimatorCorrenteSword(&list, "222"), nullptr);
    EXPECT_EQ(zStaticUtils::getAnimatorCorrenteSword(nullptr, "22"), nullptr);
}

TEST_F(WeaponNames, TheSwingSpeedSetsTheSwordAnimationSpeed) {
    Animator* anim = animatorOn("sword", {"swing"});
    struct Case {
        float swing;
        float animSpeed;  // from 1
    };
    // Four sizes of swing have a speed, with the sign ignored: 0 gives 0.2, 3 gives 0.3, 10 gives
    // 0.5 and 14 gives 0.7. They are matched exactly and not as ranges, so 3.5, 7 and even 2.999
    // leave the speed at 1.
    const Case cases[] = {{0, 0.2f},  {3, 0.3f},  {-3, 0.3f}, {10, 0.5f}, {-10, 0.5f},
                          {14, 0.7f}, {-14, 0.7f}, {7, 1},    {3.5f, 1},  {2.999f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swing);
        anim->play("idle");
        // Reset for each row, as the values that match no size are recognised by the speed not
        // moving.
        anim->speed = 1;
        EXPECT_TRUE(zStaticUtils::isAnimationNameSword(anim, "idle", c.swing));
        EXPECT_FLOAT_EQ(anim->speed, c.animSpeed);
        // "swing" is not the state being played, so the answer is false and the speed stays as it
        // was. Had the swing of 0 been applied, the speed would have become 0.2.
        EXPECT_FALSE(zStaticUtils::isAnimationNameSword(anim, "swing", 0));
        EXPECT_FLOAT_EQ(anim->speed, c.animSpeed);
    }
    EXPECT_FALSE(zStaticUtils::isAnimationNameSword(nullptr, "idle", 0));
}

TEST_F(WeaponNames, ALaserSuperStrikeStopsFiringForItsTime) {
    // The hero's own start-up runs first.
    game.step(0.02f);
    hero->animatorSword = animatorOn("22", {"super_strike"});
    SceneObject* beam = game.createObject("beam");
    // This component is what marks the object as a laser for the helper.
    beam->addComponent<z_z_close_laser>();
    beam->setActive(false);
    hero->laserSword = game.createObject("laser sword");
    // A reference of the test's own, so the sword can still be watched whatever happens to the
    // hero's field.
    Ref<SceneObject> laserSword = hero->laserSword;
    // The clock has already moved by the start-up frame, so the half second is measured from here.
    const double t0 = game.time();
    auto runTo = [&](double t) {
        while (game.time() < t0 + t) game.step(0.01f);
    };
    // One call does four things: it plays the named state, shows the beam, sets isStopFire and
    // returns true. The flag is still set at 0.45 s and cleared by 0.55 s, and by then the hero's
    // laser sword object has been destroyed as well.
    EXPECT_TRUE(zStaticUtils::isSganciaSuperColpoLaserSword("super_strike", 0.5f, beam, hero));
    EXPECT_EQ(state(*hero->animatorSword), "super_strike");
    EXPECT_TRUE(beam->activeSelf());
    EXPECT_TRUE(hero->isStopFire);
    runTo(0.45);
    EXPECT_TRUE(hero->isStopFire);
    runTo(0.55);
    EXPECT_FALSE(hero->isStopFire);
    EXPECT_FALSE(laserSword);

    // Without the laser marker: the object is shown, nothing more.
    SceneObject* plain = game.createObject("plain");
    plain->setActive(false);
    // Put back to idle so that an animation started by the next call would show.
    hero->animatorSword->play("idle");
    EXPECT_FALSE(zStaticUtils::isSganciaSuperColpoLaserSword("", 0.5f, plain, hero));
    EXPECT_TRUE(plain->activeSelf());
    EXPECT_EQ(state(*hero->animatorSword), "idle");
    EXPECT_FALSE(hero->isStopFire);
}

// --------------------------------------------------------- projectile look-ups

TEST_F(WeaponNames, TheProjectileOfAWeaponNumber) {
    using Field = Ref<SceneObject> CharacterMove::*;
    // Each template is named after what the lookup should return, so the name of the result tells
    // which of the hero's fields was read.
    const std::vector<std::pair<const char*, Field>> fields = {
        {"bullet_poriect", &CharacterMove::proiectile1},
        {"_MissileUnoAmico4", &CharacterMove::missileTipo1},
        {"proiettile_launcher_granade", &CharacterMove::proiettile_launcher_granade},
        {"laser_bullet_blue", &CharacterMove::proiettile_machine_gun_laser},
        {"proiettile_machine_gun_331", &CharacterMove::proiettile_machine_gun_331},
        {"proiettile_pistol_granade", &CharacterMove::proiettile_pistol_granade},
        {"proiettile_1_rifle_demolition", &CharacterMove::proiettile_1_rifle_demolition},
        {"proiettile_2_rifle_demolition", &CharacterMove::proiettile_2_rifle_demolition},
        {"proiettile_rifle_laser", &CharacterMove::proiettile_rifle_laser},
        {"proiettile_super_rifle_laser", &CharacterMove::proiettile_super_rifle_laser},
        {"proiettile_super_rifle_laser2", &CharacterMove::proiettile_super_rifle_laser2},
        {"proiettile_bazooka", &CharacterMove::proiettile_bazooka},
        {"proiettile_rifle_double_laser", &CharacterMove::proiettile_rifle_double_laser},
    };
    for (const auto& [name, field] : fields) hero->*field = game.createTemplate(name);
    SceneObject* pools = game.createObject("pools");
    // Quarnel holds the pools; the lookup reaches it through the hero's poolerList.
    auto* registry = pools->addComponent<Quarnel>();
    hero->poolerList = pools;

    struct Case {
        int weapon;
        const char* expected;
        // The second projectile of a weapon, which the lookup adds to the pools as a side effect.
        const char* registered;  // nullptr: none
    };
    // Weapons 20 and 22 fire two kinds of projectile: the first is returned and the second is
    // registered. Many firearms share bullet_poriect, and it is also the answer for numbers with
    // no entry of their own, such as 0 and the blade 446.
    const Case cases[] = {
        {1, "bullet_poriect", nullptr},
        {2, "bullet_poriect", nullptr},
        {3, "bullet_poriect", nullptr},
        {4, "_MissileUnoAmico4", nullptr},
        {11, "bullet_poriect", nullptr},
        {12, "proiettile_launcher_granade", nullptr},
        {13, "bullet_poriect", nullptr},
        {14, "laser_bullet_blue", nullptr},
        {15, "laser_bullet_blue", nullptr},
        {16, "bullet_poriect", nullptr},
        {17, "bullet_poriect", nullptr},
        {18, "proiettile_machine_gun_331", nullptr},
        {19, "proiettile_pistol_granade", nullptr},
        {20, "proiettile_1_rifle_demolition", "proiettile_2_rifle_demolition"},
        {21, "proiettile_rifle_laser", nullptr},
        {22, "proiettile_super_rifle_laser", "proiettile_super_rifle_laser2"},
        {23, "proiettile_bazooka", nullptr},
        {24, "proiettile_rifle_double_laser", nullptr},
        {446, "bullet_poriect", nullptr},
        {0, "bullet_poriect", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        // Emptied for each row, so the pool count below, 1 or 0, belongs to this weapon alone.
        registry->DestroyAllPools();
        SceneObject* got = zStaticUtils::getCorrectProiectile(c.weapon, hero);
        // Stops here if nothing came back, since the name is read from the result next.
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->name(), c.expected);
        EXPECT_EQ(registry->MasterPool.size(), c.registered ? 1u : 0u);
        if (c.registered) {
            EXPECT_NE(registry->ReturnPool(c.registered), nullptr);
        }
    }
    // Without the pool object the second template is simply not registered.
    hero->poolerList = nullptr;
    registry->DestroyAllPools();
    EXPECT_EQ(zStaticUtils::getCorrectProiectile(20, hero)->name(), "proiettile_1_rifle_demolition");
    // Weapon 20 would have registered its second projectile had poolerList been set.
    EXPECT_TRUE(registry->MasterPool.empty());
}

TEST_F(WeaponNames, TheProjectileOfAResourceName) {
    using Field = Ref<SceneObject> CharacterMove::*;
    struct Row {
        const char* name;
        Field field;
    };
    // The full-name table in its order; the first eight are known by the full-name look-up.
    const Row rows[] = {
        {"laser_bullet_red", &CharacterMove::proiettile_pistol_dark},
        {"laser_bullet_yellow", &CharacterMove::proiettile_pistol_explosion_laser},
        {"green_super_fire_colpo", &CharacterMove::green_super_fire_colpo},
        {"proiettile_pistol_granade", &CharacterMove::proiettile_pistol_granade},
        {"proiettile_machine_gun_331", &CharacterMove::proiettile_machine_gun_331},
        {"proiettile_rifle_laser", &CharacterMove::proiettile_rifle_laser},
        {"super_proiettile_pistol_dark", &CharacterMove::super_proiettile_pistol_dark},
        {"laser_bullet_blue", &CharacterMove::proiettile_machine_gun_laser},
        {"proiettile_super_rifle_laser", &CharacterMove::proiettile_super_rifle_laser},
        {"proiettile_super_rifle_laser2", &CharacterMove::proiettile_super_rifle_laser2},
        {"proiettile_1_rifle_demolition", &CharacterMove::proiettile_1_rifle_demolition},
        {"proiettile_2_rifle_demolition", &CharacterMove::proiettile_2_rifle_demolition},
        {"proiettile_rifle_double_laser", &CharacterMove::proiettile_rifle_double_laser},
        {"proiettile_launcher_granade", &CharacterMove::proiettile_launcher_granade},
        {"proiettile_bazooka", &CharacterMove::proiettile_bazooka},
    };
    // The templates are deliberately not named like the resources, so a right answer has to come
    // from the hero's field and cannot be found by object name.
    for (const Row& r : rows) hero->*(r.field) = game.createTemplate(std::string("field of ") + r.name);
    // Both lookups return this template for names they do not know. It is also the field of
    // laser_bullet_blue, so in that row the expected template and the fallback are one and the
    // same.
    SceneObject* fallback = hero->proiettile_machine_gun_laser.get();

    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        SceneObject* own = (hero->*(r.field)).get();
        // The pooler lookup takes the bare name and knows all fifteen rows.
        EXPECT_EQ(zStaticUtils::getProiettileByNameProiettilePooler(r.name, hero), own);
        // The full-name lookup wants the folder in front. Rows 0 to 7 give their own field; from
        // row 8 on, as with Proiettili/proiettile_bazooka, the fallback comes back.
        EXPECT_EQ(zStaticUtils::getProiettileByNameProiettile(std::string("Proiettili/") + r.name, hero),
                  i < 8 ? own : fallback);
        // Without the folder the full-name look-up knows nothing.
        EXPECT_EQ(zStaticUtils::getProiettileByNameProiettile(r.name, hero), fallback);
    }
    // Matching is exact: a capital letter or a folder in front already makes a name unknown to the
    // pooler lookup.
    for (const char* unknown : {"rotate_bullet_poriect", "Laser_bullet_red", "", "Proiettili/laser_bullet_red"}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(zStaticUtils::getProiettileByNameProiettilePooler(unknown, hero), fallback);
    }
}

// ------------------------------------------------------------ fired copies

TEST_F(WeaponNames, StartingAShotSetsSpeedAndAngleOfAPlainCopy) {
    SceneObject* t = projectileTemplate("axe");
    using Start = SceneObject* (*)(const Ref<CharacterMove>&, const Ref<SceneObject>&, float, float, float);
    struct Case {
        const char* what;
        Start start;
        // False for the one helper that copies the template but leaves its speed and angle alone.
        bool armed;  // speed and angle set
    };
    // These helpers share one signature, so a single loop can run them all through a function
    // pointer, once facing right and once turned.
    const Case cases[] = {
        {"startFireSword", zStaticUtils::startFireSword, true},
        {"startFireSword_shiftX", zStaticUtils::startFireSword_shiftX, true},
        {"startFireSwordSpecialAxe", zStaticUtils::startFireSwordSpecialAxe, true},
        {"startFireSwordSpecial", zStaticUtils::startFireSwordSpecial, true},
        {"startFireColpo1", zStaticUtils::startFireColpo1, true},
        {"startFireSuperColpoNotStandard", zStaticUtils::startFireSuperColpoNotStandard, true},
        {"startFireColpo1OFX", zStaticUtils::startFireColpo1OFX, true},
        {"startFireColpo2", zStaticUtils::startFireColpo2, true},
        {"startFireSwordSpecialAxeGreen", zStaticUtils::startFireSwordSpecialAxeGreen, false},
    };
    for (const Case& c : cases) {
        for (bool turned : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (turned ? " turned" : ""));
            hero->haRuotato = turned;
            // 35 is the speed and 20 the angle in degrees; the checks below read both back from
            // the copy.
            SceneObject* copy = c.start(hero, t, 35, 0.4f, 20);
            ASSERT_NE(copy, nullptr);
            EXPECT_NE(copy, t);
            // The engine adds "(Clone)" to the name, which confirms that the template itself was
            // not sent off.
            EXPECT_EQ(copy->name(), "axe(Clone)");
            auto* missile = copy->getComponent<CollisioneMissile>();
            // A helper that does not arm the copy leaves the template's speed of 9.
            EXPECT_EQ(missile->speed, c.armed ? 35 : 9);
            // The hero's placement mirrors the heading of a shot fired facing left.
            EXPECT_NEAR(copy->eulerAngles().z, c.armed ? (turned ? 160 : 20) : 0, 1e-3);
            // The flag is raised by startFireSwordSpecialAxe alone, and just when the hero is
            // turned. An angle of 20 is expected as 20 facing right and as 180 - 20 = 160 when
            // turned, for the helpers that set it.
            EXPECT_EQ(missile->isRuotatoOnfireStartAxeRed,
                      turned && c.start == &zStaticUtils::startFireSwordSpecialAxe);
        }
    }
    // A template without the projectile component fails after its copy is made.
    SceneObject* bare = game.createTemplate("bare");
    EXPECT_THROW(zStaticUtils::startFireColpo1(hero, bare, 35, 0, 0), engine::MissingReferenceError);
    // The error comes after the copy was made, so the copy stays in the scene; a caller that
    // catches the error still has it to deal with.
    EXPECT_NE(SceneObject::find("bare(Clone)"), nullptr);
}

TEST_F(WeaponNames, CopiesMadeByTheCallerArePlacedOnTheirParent) {
    SceneObject* padre = game.createObject("padre");
    // Three different coordinates, so that a mixed-up axis would show.
    padre->setPosition({4, 5, 6});
    struct Case {
        const char* what;
        bool turned;
        // Wraps the helpers, whose parameters differ, behind one call. The lambdas capture the
        // fixture and padre by reference, which is fine because they run within this test.
        std::function<void(SceneObject*)> place;
        float speed;
    };
    // The two starCloen helpers take the hero and, when he is turned, negate the speed: 25 becomes
    // -25. setPosiotionProiectMotoscafo is given no hero, so its speed stays 25 even though he is
    // turned.
    const Case cases[] = {
        {"starCloenProiect", false, [&](SceneObject* b) { zStaticUtils::starCloenProiect(hero, padre, b, 25, -1, 30); },
         25},
        {"starCloenProiect turned", true,
         [&](SceneObject* b) { zStaticUtils::starCloenProiect(hero, padre, b, 25, -1, 30); }, -25},
        {"starCloenProiectX turned", true,
         [&](SceneObject* b) { zStaticUtils::starCloenProiectX(hero, padre, b, 25, 2, -1, 30); }, -25},
        {"setPosiotionProiectMotoscafo turned", true,
         [&](SceneObject* b) { zStaticUtils::setPosiotionProiectMotoscafo(padre, b, 25, -1, 30); }, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero->haRuotato = c.turned;
        // Here the caller makes the copy, and the helper just sets its place, speed and angle.
        SceneObject* bullet = SceneObject::instantiate(*projectileTemplate("shot"));
        c.place(bullet);
        EXPECT_EQ(bullet->getComponent<CollisioneMissile>()->speed, c.speed);
        // The parent's position plus the -1 in height: (4, 5, 6) becomes (4, 4, 6).
        EXPECT_TRUE(near(bullet->position(), {4, 4, 6}));
        // The angle stays 30 in the turned rows too; these helpers reverse the speed instead of
        // mirroring the heading.
        EXPECT_NEAR(bullet->eulerAngles().z, 30, 1e-3);
    }
    SceneObject* bullet = SceneObject::instantiate(*projectileTemplate("shot"));
    // The parent supplies the position, so without one the call raises an error.
    EXPECT_THROW(zStaticUtils::starCloenProiect(hero, nullptr, bullet, 25, 0, 0), engine::MissingReferenceError);
}
