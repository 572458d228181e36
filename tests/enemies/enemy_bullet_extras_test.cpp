// Enemy bullets: the multi-shot released at the checks and at the end, blade
// contacts (barriers, the carrier's pending shots, the blade-kill count), the
// holstered sword on terrain, the start sound, the ball burst and the small
// launch operations.
#include <gtest/gtest.h>

#include "EnemyBulletScene.h"
#include "RegistrationCheck.h"
#include "destruction/BarrierCounter.h"
#include "enemies/MultiEnemyBullet.h"
#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "engine/routine.h"
#include "engine/sound_manager.h"
#include "engine/wait.h"
#include "utils/zStaticUtils.h"

namespace enemytest {
namespace {

// Stands in for a carrier's pending shot.
engine::Routine enemyBulletLongWait() { co_await engine::wait::seconds(100); }

// Checks enemy bullets by building each through the base fixture's bullet() helper, whose callback
// sets the fields, and then driving it in one of two ways. Time-based behaviour runs the game
// clock with runUntil or steps, while contacts call onTriggerEnter directly with a tagged
// collider, so no physics overlap has to be arranged. Results are read from the bullet's active
// state, the number of named copies in the scene, the audio log and the hero's kill count. A
// bullet's life ends when its object is deactivated, and activating it again starts another.
class EnemyBulletExtrasTest : public EnemyBulletTest {
protected:
    EnemyBulletExtrasTest() {
        for (const char* t : {"430", "Respawn", "shield"}) game.settings().declareTag(t);
    }

    // A multi-shot carrier template.
    SceneObject* carrierTemplate() {
        SceneObject* t = game.createObject("carrier");
        // A final burst: it waits to be released by a bullet.
        t->addComponent<MultiEnemyBullet>()->isExplosionFinaleMultipla = true;
        return t;
    }
};

// Two copies come from the first checks, then the bullet is moved out of view and two more follow:
// 2 + 1 + 1 = 4.
TEST_F(EnemyBulletExtrasTest, MultiShotAtEveryCheckAndAgainWhenTheBulletEnds) {
    camera();
    SceneObject* carrier = carrierTemplate();
    SceneObject* shooter = game.createObject("shooter");
    EnemyBullet* b = bullet({2, 3, 0}, [&](EnemyBullet& e) {
        e.autoDestroyTime = 1;
        e.multiFireExplosion = carrier;
        e.enemyFPlayer = shooter;
    });
    // Just past the one second of autoDestroyTime, so the first checks have run; the bullet is
    // still in view and therefore stays active.
    runUntil(1.1);
    ASSERT_TRUE(b->object().activeSelf());
    // A fresh copy has two first checks: one from its enabling, one from its start.
    ASSERT_EQ(copiesOf("carrier"), 2);
    for (SceneObject* o : game.allObjects()) {
        if (o->name() != "carrier(Clone)") continue;
        auto* m = o->getComponent<MultiEnemyBullet>();
        // Each released carrier must know both the shooter and the bullet it came from.
        EXPECT_EQ(m->enemyAnim3dSet.get(), shooter);
        EXPECT_EQ(m->padreFather.get(), &b->object());
        EXPECT_FLOAT_EQ(m->posizioneDiPartenza.x, 2);
        // The carrier's starting point lies 2 above the bullet's: 3 + 2 = 5.
        EXPECT_FLOAT_EQ(m->posizioneDiPartenza.y, 5);
        EXPECT_FLOAT_EQ(m->posizioneDiPartenza.z, 0);
    }
    // Outside the camera's view, the bullet is ended by its next check instead of surviving it.
    b->object().setPosition({50, 0, 0});
    runUntil(5.1);
    EXPECT_FALSE(b->object().activeSelf());
    // The next check releases one and ending the bullet another; the end
    // also drops the second pending check.
    EXPECT_EQ(copiesOf("carrier"), 4);
}

TEST_F(EnemyBulletExtrasTest, NoMultiShotFromATemplateWithoutACarrier) {
    camera();
    SceneObject* plain = game.createObject("plain");
    EnemyBullet* b = bullet({0, 0, 0}, [&](EnemyBullet& e) { e.multiFireExplosion = plain; });
    // Both routes that could release a carrier are tried, the effect alone and the full end of the
    // bullet. The template has no MultiEnemyBullet, so neither may copy it.
    b->playEsplosioneOnly();
    b->destroyMissile();
    EXPECT_EQ(copiesOf("plain"), 0);
}

// A bullet sent back stays active and counts one kill, and the electric blade adds one of its own,
// so the red laser gives 1 with a plain blade and 1 + 1 = 2 with an electric one.
TEST_F(EnemyBulletExtrasTest, BladeContacts) {
    struct Case {
        const char* name;
        int kind;
        const char* blade;
        bool barrier;      // the blade carries a barrier counter
        bool active;       // the bullet after contact
        int kills;         // blade kills counted
        int barrierHits;
    };
    const Case cases[] = {
        {"plain blade ends the bullet", 0, "444", false, false, 0, 0},
        {"electric blade counts a kill", 0, "430", false, false, 1, 0},
        {"barrier counts the shot and keeps it", 0, "444", true, true, 0, 1},
        {"red laser sent back by a plain blade", EnemyBullet::kRedLaser, "444", false, true, 1, 0},
        {"red laser sent back by an electric blade", EnemyBullet::kRedLaser, "430", false, true, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hero is shared by all rows, so the count from the previous row has to be cleared
        // first.
        hero->uccisoConSpada = 0;
        EnemyBullet* b = bullet({0, 0, 0}, [&](EnemyBullet& e) { e.tag_chi_sono = c.kind; });
        engine::Collider* blade = shape(c.blade);
        // Null in the rows without a barrier, where the hit count is not checked.
        BarrierCounter* counter = c.barrier ? blade->object().addComponent<BarrierCounter>() : nullptr;
        b->onTriggerEnter(*blade);
        EXPECT_EQ(b->object().activeSelf(), c.active);
        EXPECT_EQ(hero->getUccisoConSpada(), c.kills);
        if (counter) {
            EXPECT_EQ(counter->currentHit, c.barrierHits);
        }
    }
}

TEST_F(EnemyBulletExtrasTest, BladeOrShieldStopsTheCarriersPendingShotsOnlyWhenAsked) {
    struct Case {
        const char* name;
        const char* tag;
        bool stopFlag;
        bool running;
    };
    // A barrier on the blade keeps the bullet active, so that its
    // deactivation does not stop the routines by itself.
    const Case cases[] = {
        {"blade, asked", "444", true, false},
        {"shield, asked", "shield", true, false},
        {"blade, not asked", "444", false, true},
        {"shield, not asked", "shield", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MultiEnemyBullet* carrier = nullptr;
        EnemyBullet* b = bullet({0, 0, 0}, [&](EnemyBullet& e) {
            e.isMultiStopCorutine = c.stopFlag;
            // The carrier sits on the bullet's own object, so its routines would also stop if that
            // object were deactivated.
            carrier = e.object().addComponent<MultiEnemyBullet>();
        });
        // Waits 100 s and no game time is run here, so the routine can end only by being stopped.
        engine::RoutineHandle pending = carrier->startRoutine(enemyBulletLongWait());
        engine::Collider* other = shape(c.tag);
        // Only the blade needs a barrier to keep the bullet active; a shield contact leaves it
        // active without one.
        if (std::string(c.tag) == "444") other->object().addComponent<BarrierCounter>();
        b->onTriggerEnter(*other);
        // Guards the next check: with the bullet inactive, a stopped routine would prove nothing
        // about the flag.
        ASSERT_TRUE(b->object().activeSelf());
        EXPECT_EQ(pending.isRunning(), c.running);
    }
}

TEST_F(EnemyBulletExtrasTest, TerrainSparksOnlyWhileTheSwordIsOut) {
    SceneObject* sheath = game.createObject("sheath");
    hero->foderaSword = sheath;
    for (bool holstered : {false, true}) {
        SCOPED_TRACE(holstered ? "holstered" : "drawn");
        // An active sheath object means the sword is put away, and an inactive one that it is
        // drawn.
        sheath->setActive(holstered);
        // Taking the difference keeps effects left over from the first round out of the second
        // round's count.
        const int before = copiesOf("scintilla_0_yellow_big");
        EnemyBullet* b = bullet();
        runUntil(game.time() + 0.2);
        b->onTriggerEnter(*shape("terrain"));
        EXPECT_FALSE(b->object().activeSelf());
        // The default effect, plus the sparks while the blade is drawn.
        EXPECT_EQ(copiesOf("scintilla_0_yellow_big") - before, holstered ? 1 : 2);
    }
}

TEST_F(EnemyBulletExtrasTest, StartSoundPlaysOnEveryLifeAndIsRegisteredOnce) {
    engine::AudioLog::clear();
    EnemyBullet* b = bullet({0, 0, 0}, [](EnemyBullet& e) {
        e.isPlaySound = true;
        e.sound_start = "vemtrol";
    });
    steps(1);
    EXPECT_TRUE(b->isPrecaricato);
    EXPECT_TRUE(engine::SoundManager::isRegistered("vemtrol"));
    EXPECT_EQ(engine::AudioLog::count("vemtrol"), 1u);
    // Switching the object off and on gives the same bullet a second life, which must sound again
    // and bring the count to 2.
    b->object().setActive(false);
    b->object().setActive(true);
    steps(1);
    EXPECT_EQ(engine::AudioLog::count("vemtrol"), 2u);

    // The sound is named but isPlaySound is left unset: the bullet still preloads it, yet the
    // count stays at 2.
    EnemyBullet* quiet = bullet({0, 0, 0}, [](EnemyBullet& e) { e.sound_start = "vemtrol"; });
    steps(1);
    EXPECT_TRUE(quiet->isPrecaricato);
    EXPECT_EQ(engine::AudioLog::count("vemtrol"), 2u);
}

// The copy is made while the original is active and then put away before any step, as stock for a
// pool. Its first real activation must sound exactly once, not once for enabling and again for
// starting.
TEST_F(EnemyBulletExtrasTest, PoolStockSoundsOnceOnItsFirstLife) {
    engine::AudioLog::clear();
    SceneObject* original = game.createObject("stock_bullet");
    auto* t = original->addComponent<EnemyBullet>();
    t->isPlaySound = true;
    t->sound_start = "vemtrol";
    SceneObject* copy = SceneObject::instantiate(*original);
    original->setActive(false);
    copy->setActive(false);
    // Drops whatever was logged while the stock was being built, so that the count covers just the
    // activation below.
    engine::AudioLog::clear();
    copy->setActive(true);
    steps(1);
    EXPECT_EQ(engine::AudioLog::count("vemtrol"), 1u);
}

TEST_F(EnemyBulletExtrasTest, BrownEnemyGunsSoundVemtrol) {
    zStaticUtils::preloadSoundRuntime("vemtrol", nullptr);
    EnemyBullet* b = bullet();
    engine::AudioLog::clear();
    // The match is exact: an empty name, another colour and a capital M all stay silent.
    for (const char* other : {"", "verde", "Marrone"}) b->playAudioInBaseAlNemico(other);
    EXPECT_EQ(engine::AudioLog::count("vemtrol"), 0u);
    b->playAudioInBaseAlNemico("marrone");
    EXPECT_EQ(engine::AudioLog::count("vemtrol"), 1u);
}

// Both rounds touch terrain, and the bullet stays active with its tag changed to "layer". With a
// particle set, one explosion appears and the trail and sprite are switched off; without one, both
// stay visible and nothing explodes.
TEST_F(EnemyBulletExtrasTest, BallBurstNeedsItsParticleAndDropsTheTrailForThatLifeOnly) {
    for (bool withParticle : {false, true}) {
        SCOPED_TRACE(withParticle ? "particle set" : "no particle");
        engine::ParticleSystem* trail = nullptr;
        SceneObject* look = nullptr;
        EnemyBullet* b = bullet({1, 2, 0}, [&](EnemyBullet& e) {
            e.tag_chi_sono = EnemyBullet::kBall;
            SceneObject* trailObject = game.createObject("trail", &e.object());
            trail = trailObject->addComponent<engine::ParticleSystem>();
            e.scia = trail;
            look = game.createObject("look", &e.object());
            look->addComponent<engine::SpriteRenderer>();
            e.sprite = look;
            // The trail's own system doubles as the particle, since the burst needs only to find
            // one set.
            if (withParticle) e.particle = trail;
        });
        // The explosion may come from either of two templates, so their copies are added together.
        const int before = copiesOf("esplosione_nemico_1") + copiesOf("esplosione_nemico_2");
        b->onTriggerEnter(*shape("terrain"));
        EXPECT_EQ(b->object().tag(), "layer");
        EXPECT_TRUE(b->object().activeSelf());
        EXPECT_EQ(b->isInExplosion, withParticle);
        EXPECT_EQ(trail->enabled(), !withParticle);
        EXPECT_EQ(look->getComponent<engine::SpriteRenderer>()->enabled(), !withParticle);
        EXPECT_EQ(copiesOf("esplosione_nemico_1") + copiesOf("esplosione_nemico_2") - before, withParticle ? 1 : 0);
        // A second burst shows nothing more.
        b->particleStarExplosion();
        EXPECT_EQ(copiesOf("esplosione_nemico_1") + copiesOf("esplosione_nemico_2") - before, withParticle ? 1 : 0);
        // A new life must bring the trail and sprite back, or a reused ball would fly unseen.
        b->object().setActive(false);
        b->object().setActive(true);
        EXPECT_TRUE(trail->enabled());
        EXPECT_TRUE(look->getComponent<engine::SpriteRenderer>()->enabled());
    }
    EXPECT_FALSE(logHasErrors());
}

TEST_F(EnemyBulletExtrasTest, PlainEnemyExplosionALittleAbove) {
    EnemyBullet* b = bullet({1, 2, 3});
    b->esplosioneNormale();
    int found = 0;
    for (SceneObject* o : game.allObjects()) {
        // Accepts any name that begins with this prefix, so either explosion variant counts, and
        // skips the templates themselves.
        if (o->isTemplate() || o->name().find("esplosione_nemico") != 0) continue;
        ++found;
        EXPECT_FLOAT_EQ(o->position().x, 1);
        // The explosion sits 0.7 above the bullet: 2 + 0.7 = 2.7.
        EXPECT_FLOAT_EQ(o->position().y, 2.7f);
        EXPECT_FLOAT_EQ(o->position().z, 3);
    }
    EXPECT_EQ(found, 1);
}

TEST_F(EnemyBulletExtrasTest, LaunchOperations) {
    EnemyBullet* b = bullet();
    b->setDirectionRotate(engine::Quaternion::euler(0, 0, 40));
    EXPECT_NEAR(b->object().eulerAngles().z, 40, 1e-3);
    EXPECT_TRUE(b->isRedy);

    EnemyBullet* forced = bullet();
    forced->setForceAngleAndStart(-30, 12);
    // Angles are read back in the range 0 to 360, so -30 appears as 330.
    EXPECT_NEAR(forced->object().eulerAngles().z, 330, 1e-3);
    EXPECT_FLOAT_EQ(forced->speed, 12);
    EXPECT_TRUE(forced->isRedy);

    EXPECT_EQ(b->getjCount(), 1);
    // Takes no value: it raises the count by one, from the initial 1 to 2.
    b->setjCount();
    EXPECT_EQ(b->getjCount(), 2);
}

// The bullet at (5, 5) is inside the camera's view and survives the call, while the one at x 50 is
// outside and is deactivated.
TEST_F(EnemyBulletExtrasTest, OutOfScreenEndsOnlyABulletOutsideTheView) {
    camera();
    EnemyBullet* inside = bullet({5, 5, 0});
    EnemyBullet* outside = bullet({50, 0, 0});
    inside->outOfScreen();
    outside->outOfScreen();
    EXPECT_TRUE(inside->object().activeSelf());
    EXPECT_FALSE(outside->object().activeSelf());
}

// Animation events and content may name these.
TEST(EnemyBulletRegistration, ShotAndCarrierNames) {
    // Each entry lists a class, then its fields, then its methods. These are looked up as text, so
    // renaming a member in C++ without keeping its registered name fails here.
    expectRegistered({
        {"EnemyBullet",
         {"scia", "particle", "enemyFPlayer", "multiFireExplosion", "sound_start", "isPlaySound"},
         {"outOfScreen", "setjCount", "getjCount", "precaricaSuonoStringaDaResources", "playAudioInBaseAlNemico",
          "playEsplosioneOnlyFromSpada", "multipleExpFinale", "esplosioneNormale", "stopAllCorutine"}},
        {"MultiEnemyBullet", {"enemyAnim3dSet", "l_bullet", "l_exp"}, {"stopAllCorutine"}},
    });
}

}  // namespace
}  // namespace enemytest
