// The hero's weapon templates as the game ships them: the hero's shots carry
// the 2D volumes the 2D shot rules read and the muzzle check, the effect
// lists fill every index the rules read, and the escort cannon and the
// straight missile behave as their settings mean.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/object_ref.h"
#include "engine/particle_system.h"
#include "engine/physics2d.h"
#include "engine/physics3d.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"
#include "weapons/CannoneScript.h"
#include "weapons/CollisioneMissile.h"
#include "weapons/MissileScript.h"
#include "weapons/PosizionePistolaIsInner.h"
#include "weapons/z_parabolic_cannon.h"

namespace {

using engine::SceneObject;

// Loads the game's real content and checks that the weapon templates hold the parts and settings
// that other rules rely on. The fixture points the content system at the shipped directory, loads
// the project settings and resets the static state before and after a test, so that one test's
// lists do not leak into the next. Most tests inspect templates without creating copies, while the
// last two instantiate one and run frames to see its settings at work. Null checks use ASSERT
// where the following lines would dereference the pointer.
class ShippedWeaponTemplates : public ::testing::Test {
protected:
    ShippedWeaponTemplates() {
        engine::Log::setEcho(false);
        // Emptying the log here lets a test that counts errors at its end see just those logged
        // since this point, including any from loading the settings.
        engine::Log::clear();
        engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
        EXPECT_TRUE(engine::Content::loadProjectSettings(game));
        zStaticUtils::resetAllStaticVariable();
    }
    ~ShippedWeaponTemplates() override { zStaticUtils::resetAllStaticVariable(); }
    // A missing template is reported with its path but does not stop the test, since EXPECT
    // carries on and null is returned.
    static SceneObject* shipped(const std::string& path) {
        SceneObject* t = engine::Resources::loadTemplate(path);
        EXPECT_NE(t, nullptr) << path;
        return t;
    }
    // Looks at direct children alone and returns the first match, or null when none bears the tag.
    // A volume nested deeper would not be found.
    static SceneObject* childTagged(const SceneObject& o, const std::string& tag) {
        for (SceneObject* c : o.children())
            if (c->tag() == tag) return c;
        return nullptr;
    }

    engine::Game game;
};

}  // namespace

TEST_F(ShippedWeaponTemplates, EveryHeroShotCarriesItsTwoDVolumesAndTheMuzzleCheck) {
    int shots = 0;
    for (const auto& ref : *zStaticUtils::getProiettili()) {
        SceneObject* t = ref.get();
        // Empty entries and projectiles with another tag are passed over, so the loop by itself
        // could succeed without checking a single shot. The count after it prevents that.
        if (!t || t->tag() != "bullet_pistol_one") continue;
        SCOPED_TRACE(t->name());
        ++shots;
        const auto* own = t->getComponent<engine::Collider2D>();
        ASSERT_NE(own, nullptr) << "read by the ball bursts and breakable wood";
        // As a trigger the volume reports contacts without pushing other bodies.
        EXPECT_TRUE(bool(own->isTrigger));
        const SceneObject* volume = childTagged(*t, "PlayerBulletTag");
        ASSERT_NE(volume, nullptr) << "read by the falling rocks";
        EXPECT_NE(volume->getComponent<engine::Collider2D>(), nullptr);
        const SceneObject* muzzle = t->findChild("controllo_canna");
        ASSERT_NE(muzzle, nullptr);
        EXPECT_NE(muzzle->getComponent<PosizionePistolaIsInner>(), nullptr);
        // The muzzle sensor is a 3D collider, unlike the two volumes above, which are 2D.
        // Replacing it with a 2D one would fail here.
        const auto* sensor = muzzle->getComponent<engine::Collider>();
        ASSERT_NE(sensor, nullptr);
        EXPECT_TRUE(bool(sensor->isTrigger));
    }
    // A lower bound leaves room for new shots in the content, yet fails when the list comes back
    // empty or much shorter.
    EXPECT_GE(shots, 50);
    for (const char* missile : {"Proiettili/_MissileUnoAmico4", "Proiettili/rotate__MissileUnoAmico4"}) {
        SCOPED_TRACE(missile);
        const SceneObject* volume = childTagged(*shipped(missile), "missiletype1");
        ASSERT_NE(volume, nullptr) << "counted by the deadly blocks";
        EXPECT_NE(volume->getComponent<engine::Collider2D>(), nullptr);
    }
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(ShippedWeaponTemplates, TheEffectListsFillEveryIndexTheRulesRead) {
    // The grenade rule reads 3 and 10 of the full list, the super grenade 7 and 13;
    // the double laser's super-super shot item 19 of the projectile explosions.
    const auto all = zStaticUtils::getInstance_EslopsioniAll();
    // The highest index read is 13, so 14 entries are the least that will do. The test has to stop
    // here if there are fewer, because the next line indexes the list directly.
    ASSERT_GE(all->size(), 14u);
    for (std::size_t i : {3u, 7u, 10u, 13u}) EXPECT_NE((*all)[i], nullptr) << i;
    EXPECT_EQ(zStaticUtils::getInstance_EslopsioniNemico()->size(), 2u) << "the enemy explosions stay the first two";
    const auto shots = zStaticUtils::getListEsplosioniProiettili();
    ASSERT_GE(shots->size(), 20u);
    EXPECT_NE((*shots)[19], nullptr);
}

TEST_F(ShippedWeaponTemplates, SplittingShotsAndTheRedAxeStartCarryTheirSettings) {
    struct Row {
        const char* path;
        bool together;
        std::size_t templates, angles, delays;
    };
    // The columns after the path are the together flag and the expected numbers of templates,
    // angles and delays. The red axe start has no templates of its own: the split shot tests show
    // its axes coming from a field of the hero.
    const Row rows[] = {
        {"Proiettili/proiettile_electric_axe_red_start", true, 0, 3, 1},
        {"Proiettili/super_proiettile_launcher_granade1", false, 3, 0, 0},
        {"Proiettili/super_proiettile_bazooka1", true, 3, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        SceneObject* t = shipped(r.path);
        ASSERT_NE(t, nullptr);
        const auto* m = t->getComponent<CollisioneMissile>();
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->isSdoppianti);
        EXPECT_EQ(m->isSdoppiantiContemporanei, r.together);
        ASSERT_NE(m->positionPader.get(), nullptr);
        // The split point has to lie inside the template's own hierarchy, so that it travels with
        // the shot.
        EXPECT_TRUE(m->positionPader->isChildOf(t));
        EXPECT_EQ(m->listaProiettili.size(), r.templates);
        for (const auto& split : m->listaProiettili) {
            ASSERT_NE(split.get(), nullptr);
            const auto* clone = split->getComponent<CollisioneMissile>();
            ASSERT_NE(clone, nullptr);
            // A split shot with this flag set would split again in its turn.
            EXPECT_FALSE(clone->isSdoppianti) << "a split shot splits no further";
        }
        EXPECT_EQ(m->listaAngoli.size(), r.angles);
        EXPECT_EQ(m->listaRitardi.size(), r.delays);
    }
}

TEST_F(ShippedWeaponTemplates, TheHandBombIsThrowableAndItsBlastKills) {
    SceneObject* bomb = shipped("Proiettili/bomba_a_mano");
    ASSERT_NE(bomb, nullptr);
    // The bomb's own body is 2D, while the collider required of its blast further down is 3D; both
    // are needed.
    EXPECT_NE(bomb->getComponent<engine::Rigidbody2D>(), nullptr) << "the throw needs a 2D body";
    const auto* cannon = bomb->getComponent<z_parabolic_cannon>();
    ASSERT_NE(cannon, nullptr);
    ASSERT_NE(cannon->esplosione.get(), nullptr);
    // The blast is recognised by its tag, so renaming the tag in the content would break that rule
    // without an error at load time.
    EXPECT_EQ(cannon->esplosione->tag(), "BombaAMano") << "the enemies' hand-bomb rule";
    EXPECT_NE(cannon->esplosione->getComponent<engine::Collider>(), nullptr);
    EXPECT_NE(cannon->colliderEsplosione.get(), nullptr);
    EXPECT_NE(cannon->blobShadowBomb.get(), nullptr);
}

TEST_F(ShippedWeaponTemplates, TheEscortCannonKeepsBehindAndAboveTheHero) {
    SceneObject* hero = game.createObject("Player");
    hero->setTag("Player");
    hero->setPosition({10, 1.2f, 0});
    SceneObject* cannon = SceneObject::instantiate(*shipped("Armi/cannone_scorta"));
    ASSERT_NE(cannon->getComponent<CannoneScript>(), nullptr);
    // 120 frames of 1/60 s give the cannon two seconds to settle beside a hero that stands still.
    game.runFrames(120, 1.0f / 60.0f);
    // The resting place is 1.5 behind and 2 above the hero: 10 - 1.5 = 8.5 and 1.2 + 2 = 3.2.
    EXPECT_NEAR(cannon->position().x, 8.5f, 1e-3f);
    EXPECT_NEAR(cannon->position().y, 3.2f, 1e-3f);
    EXPECT_NEAR(cannon->localScale().x, 1.7f, 1e-2f);
}

TEST_F(ShippedWeaponTemplates, TheStraightMissileFliesRightUntilABlockerStopsIt) {
    // The tag is declared before the block below takes it.
    game.settings().declareTag("missileBlock1");
    SceneObject* missile = SceneObject::instantiate(*shipped("Proiettili/missile_dritto"));
    EXPECT_EQ(missile->tag(), "missiletype1") << "the deadly blocks count it, enemies die of it";
    const auto* script = missile->getComponent<MissileScript>();
    ASSERT_NE(script, nullptr);
    EXPECT_NE(script->particle.get(), nullptr);
    // Missile and block share y 1, so a straight flight to the right must meet the block at x 3.
    missile->setPosition({0, 1, 0});
    SceneObject* block = game.createObject("blocco");
    block->setTag("missileBlock1");
    block->setPosition({3, 1, 0});
    block->addComponent<engine::BoxCollider2D>()->isTrigger = true;
    game.step(0.05f);
    const float afterOne = missile->position().x;
    // One step of 0.05 s from x 0 must cover exactly that share of the speed, which also shows
    // that the missile moves from its first frame.
    EXPECT_NEAR(afterOne, script->speed * 0.05f, 1e-3f);
    // The ref becomes null when the missile is destroyed; the plain pointer must not be used after
    // the loop.
    const engine::Ref<SceneObject> flying = missile;
    // At most 20 steps, one second of game time, are allowed for reaching the block.
    for (int i = 0; i < 20 && flying.get(); ++i) game.step(0.05f);
    EXPECT_EQ(flying.get(), nullptr) << "the blocker removed it";
}
