// The sprite enemy's gun: its fire sequence, reach, windows, pauses and the
// volley of delayed angled copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemyGunScene.h"
#include "enemies/EnemyGun.h"
#include "enemies/SequenceContainerAnimator2dLista.h"
#include "engine/animator.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace enemytest {
namespace {

// Runs one sprite gun at a time on the game clock and judges it by the bullets it releases. The
// GunEntry rows given to makeGun fill the gun's parallel lists, and the gun is activated last, so
// it starts with its set-up complete. Tests place the hero first, then step the clock and look up
// copies by the name of their template. The volley tests add angle and delay pairs and a muzzle,
// then follow the inactive source copy and the delayed copies made from it.
struct GunEntry {
    std::string clip;
    SceneObject* shot;
    int max;
    // Seconds between fire steps. With two entries the gun keeps to entry 0's value.
    float restart;
};

// Fixture for the plain gun tests and base of the volley fixture, which passes its extra fields
// through makeGun's setup.
class EnemyGunTest : public EnemyGunScene {
protected:
    // A visible gun at `at` whose own animator plays the fire clips; fields
    // set by `setup` before it starts.
    template <class F>
    EnemyGun* makeGun(Vector3 at, const std::vector<GunEntry>& entries, F setup) {
        SceneObject* o = game.createObject("gun");
        // Kept inactive while it is being filled, so the gun does not start with empty lists.
        o->setActive(false);
        o->setPosition(at);
        // A unit square: the gun fires only while its sprite is in view.
        o->addComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::create(nullptr, {0, 0, 16, 16}, {0.5f, 0.5f}, 16);
        std::vector<std::string> clips;
        for (const GunEntry& e : entries) clips.push_back(e.clip);
        // One state per clip name, so each name in the entries can be played.
        o->addComponent<engine::Animator>()->setController(controllerWithStates(clips));
        auto* g = o->addComponent<EnemyGun>();
        // The gun plays its clips on its own object, which is also where clipOf reads them back.
        g->animatiorFire = o;
        // Index i means the same entry in all six lists, so each pass must add one element to each
        // of them.
        for (const GunEntry& e : entries) {
            g->lista_Nomi_Animazioni.push_back(e.clip);
            g->lista_speed_Animazioni.push_back(1);
            g->lista_Colpi.emplace_back(e.shot);
            g->lista_Max_Ripetizioni.push_back(e.max);
            g->lista_Tempi_Di_Ripartenza_animazioni.push_back(e.restart);
            g->lista_speed_colpo.push_back(3);
        }
        // Runs after the lists are filled and before activation, so a test can still change a
        // field in time for the start.
        setup(*g);
        o->setActive(true);
        return g;
    }
    EnemyGun* makeGun(const std::vector<GunEntry>& entries) {
        return makeGun({0, 0, 0}, entries, [](EnemyGun&) {});
    }
    static std::string clipOf(const EnemyGun& g) {
        return g.object().getComponent<engine::Animator>()->getCurrentAnimatorStateInfo(0).name;
    }
};

TEST_F(EnemyGunTest, EachFiredStepTimesFromEntryZeroAndShootsEntryOne) {
    SceneObject* a = bulletTemplate("shot_a");
    SceneObject* b = bulletTemplate("shot_b");
    heroTo(5);
    EnemyGun* g = makeGun({{"fire_a", a, 1, 0.5f}, {"fire_b", b, 1, 0.7f}});
    const std::vector<double> times = releaseTimes("shot_b", 3.2);
    EXPECT_TRUE(madeOf("shot_a").empty());
    // At 0.5 s per step, 3.2 s holds shots at 0.5, 1.0, 1.5, 2.0, 2.5 and 3.0. Entry 1's own 0.7 s
    // would leave room for four.
    ASSERT_EQ(times.size(), 6u);
    // Entry 0's 0.5 s between steps (each delayed call lands on the first frame at or past its time).
    EXPECT_NEAR(times[0], 0.5, 0.05);
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.5, 0.03) << i;
    EXPECT_EQ(clipOf(*g), "fire_a");
    // The shot is aimed at the hero and flies at the entry's shot speed.
    auto* bullet = madeOf("shot_b").back()->getComponent<EnemyBullet>();
    EXPECT_FLOAT_EQ(bullet->speed, 3);
    // The hero is at x 5, one unit higher than the gun, so the unit direction has x = 5 /
    // sqrt(26), about 0.981.
    EXPECT_NEAR(bullet->_direction.x, (engine::Vector2(5, 1).normalized().x), 1e-4);
}

TEST_F(EnemyGunTest, ReachIsStrictOnBothSides) {
    struct Case {
        const char* name;
        float heroX;
        bool fires;
    } cases[] = {{"exactly 60 right", 60, false}, {"exactly 60 left", -60, false},
                 {"just inside right", 59.5f, true}, {"just inside left", -59.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heroTo(c.heroX);
        // A template name of its own for each row keeps copies from earlier rows out of the count.
        const std::string name = std::string("shot_") + c.name;
        EnemyGun* g = makeGun({{"fire", bulletTemplate(name), 2, 0.5f}});
        // Long enough for two steps of 0.5 s, so a gun in reach has certainly fired.
        runUntil(game.time() + 1.1);
        EXPECT_EQ(!madeOf(name).empty(), c.fires);
        // The row's gun goes before the next one is built, or two guns would fire at the same
        // hero.
        SceneObject::destroy(&g->object());
        steps(1);
    }
}

TEST_F(EnemyGunTest, UnderWaterGunOnLandDrawsButDoesNotFire) {
    heroTo(5);
    EnemyGun* g = makeGun({0, 0, 0}, {{"fire", bulletTemplate("shot"), 3, 0.5f}},
                          [](EnemyGun& gun) { gun.isUnderWater = true; });
    // The steps at 0.5 and 1.0 s have passed, so two entries are drawn although no bullet appears.
    // The limit of 3 keeps the count from wrapping round.
    runUntil(1.05);
    EXPECT_TRUE(madeOf("shot").empty());
    EXPECT_EQ(g->sequence()->listaSequenza->at(0)->currentRipetizioni, 2) << "one draw per fire step";
}

TEST_F(EnemyGunTest, PausesAlternateWithFiringPhasesOfTheSameLength) {
    heroTo(5);
    // The limit of 100 is far above the shots in 8 s, so gaps in the firing come from the pauses
    // alone.
    makeGun({0, 0, 0}, {{"fire", bulletTemplate("shot"), 100, 0.3f}},
            [](EnemyGun& gun) { gun.pausa_ripartenza_fuoco = 2; });
    const std::vector<double> times = releaseTimes("shot", 8.1);
    ASSERT_FALSE(times.empty());
    int firstPhase = 0;
    for (double t : times) {
        SCOPED_TRACE(t);
        // With a pause of 2 the gun rests from 0 to 2 s, fires from 2 to 4, rests from 4 to 6 and
        // fires from 6 to 8.
        const bool firing = (t > 2 && t < 4) || (t > 6 && t < 8);
        EXPECT_TRUE(firing);
        if (t < 4) ++firstPhase;
    }
    // The first shot of a phase comes one restart time after it begins.
    EXPECT_NEAR(times.front(), 2.3, 0.08);
    // Shots at 2.3, 2.6, 2.9, 3.2, 3.5 and 3.8 s; a seventh, at 4.1, would fall into the next
    // pause.
    EXPECT_EQ(firstPhase, 6);
}

TEST_F(EnemyGunTest, VerticalWindowMadeRelativeToItsReferenceObject) {
    struct Case {
        const char* name;
        float referenceY;
        float heroY;
        bool fires;
    } cases[] = {
        // The bound becomes -5: not above -1, so never, even with the hero inside the band.
        {"reference at -10", -10, -12, false},
        {"reference at 0, hero inside", 0, 1, true},
        {"reference at 0, hero above", 0, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heroObject->setPosition({5, c.heroY, 0});
        SceneObject* ref = game.createObject("og");
        ref->setPosition({0, c.referenceY, 0});
        const std::string name = std::string("shot_") + c.name;
        EnemyGun* g = makeGun({0, 0, 0}, {{"fire", bulletTemplate(name), 2, 0.5f}}, [&](EnemyGun& gun) {
            gun.rangeYUp = 5;
            gun.rangeYDown = 10;
            // The two ranges are distances from this object. A reference at 0 gives a band from
            // -10 to 5, which holds a hero at 1 but not at 6; one at -10 gives -20 to -5, which
            // holds the hero at -12.
            gun.og_distance = ref;
        });
        runUntil(game.time() + 1.1);
        EXPECT_EQ(!madeOf(name).empty(), c.fires);
        SceneObject::destroy(&g->object());
        SceneObject::destroy(ref);
        steps(1);
    }
}

// Adds a gun that follows each main shot with a volley of angled copies.
class EnemyGunVolleyTest : public EnemyGunTest {
protected:
    // Each pair holds an angle in x and a delay in seconds in y, counted from the main shot. The
    // restart time decides whether a volley can finish before the next main shot.
    EnemyGun* angledGun(std::vector<engine::Vector2> volley, float restart = 1) {
        heroTo(5);
        EnemyGun* g = makeGun({0, 0, 0}, {{"fire", bulletTemplate("shot"), 100, restart}}, [&](EnemyGun& gun) {
            gun.isRotateByAngle = true;
            gun.lista_x_angle__y_dealy = volley;
            SceneObject* muzzle = game.createObject("muzzle");
            // The z of 4 is there to be dropped: the copies are expected at the muzzle's x and y
            // but at z 0.
            muzzle->setPosition({2, 3, 4});
            gun.positionFire = muzzle;
        });
        // Set before the clock moves again, so the first shot already sees the gun at 30 degrees.
        g->object().setRotation(engine::Quaternion::euler(0, 0, 30));
        return g;
    }
    // The volley's source is a copy of the fired shot and so carries "(Clone)" twice; this finds
    // the copies made from that source.
    std::vector<SceneObject*> copies() const { return madeOf("shot(Clone)(Clone)"); }
};

TEST_F(EnemyGunVolleyTest, ThreeDelayedCopiesAtTheMuzzleAtTheGunsAnglePlusTheirOwn) {
    EnemyGun* g = angledGun({{10, 0.1f}, {0, 0.2f}, {-10, 0.3f}});
    const std::vector<double> main = releaseTimes("shot", 1.1);
    ASSERT_EQ(main.size(), 1u);
    EXPECT_NEAR(angleZ(*madeOf("shot")[0]), 30, 1e-3);
    // The entries stay pending until the volley is over, and the source copy waits inactive, so it
    // does not fly itself.
    EXPECT_EQ(g->lista_colpi_angle.size(), 3u);
    ASSERT_TRUE(g->volleyCopy());
    EXPECT_FALSE(g->volleyCopy()->activeSelf());
    // Taken after the main shot's draw, so the later comparison shows just what the volley adds.
    const int usesBefore = g->sequence()->listaSequenza->at(0)->currentRipetizioni;

    const std::vector<double> times = releaseTimes("shot(Clone)(Clone)", main[0] + 0.4);
    ASSERT_EQ(times.size(), 3u);
    // The gun's 30 degrees plus each copy's own 10, 0 and -10.
    const float angles[] = {40, 30, 20};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(times[i] - main[0], 0.1 * (i + 1), 0.03);
        SceneObject* c = copies()[i];
        EXPECT_TRUE(c->activeSelf());
        EXPECT_NEAR(angleZ(*c), angles[i], 1e-3);
        EXPECT_NEAR(c->position().x, 2, 1e-4);
        EXPECT_NEAR(c->position().y, 3, 1e-4);
        EXPECT_NEAR(c->position().z, 0, 1e-4);
        EXPECT_FLOAT_EQ(c->getComponent<EnemyBullet>()->speed, 3);
    }
    // The third copy draws an entry of its own; then the volley is over.
    EXPECT_EQ(g->sequence()->listaSequenza->at(0)->currentRipetizioni, usesBefore + 1);
    EXPECT_TRUE(g->lista_colpi_angle.empty());
    EXPECT_FALSE(g->volleyCopy());
}

TEST_F(EnemyGunVolleyTest, AVolleyOfMoreThanFiveEndsWithItsFifthCopy) {
    EnemyGun* g = angledGun({{0, 0.1f}, {0, 0.2f}, {0, 0.3f}, {0, 0.4f}, {0, 0.5f}, {0, 0.6f}});
    runUntil(1.05);
    // The main shot leaves at 1.0 s and the first copy is due at 1.1, so all six entries are still
    // pending.
    EXPECT_EQ(g->lista_colpi_angle.size(), 6u);
    // The sixth copy would be due at 1.6 s and the next main shot at 2.0, so 1.9 shows this volley
    // alone, complete.
    runUntil(1.9);
    EXPECT_EQ(copies().size(), 5u);
    EXPECT_TRUE(g->lista_colpi_angle.empty());
    EXPECT_FALSE(g->volleyCopy());
}

TEST_F(EnemyGunVolleyTest, ANewerVolleyReplacesThePendingOne) {
    EnemyGun* g = angledGun({{0, 0.5f}, {0, 0.6f}, {0, 0.7f}}, 0.3f);
    runUntil(0.45);
    SceneObject* first = g->volleyCopy();
    ASSERT_TRUE(first);
    // Main shots fall at 0.3 and 0.6 s. The first volley's earliest copy was due at 0.3 + 0.5 =
    // 0.8, so it is replaced before it releases one.
    runUntil(0.75);
    // The second shot cut the first volley short: its source copy is gone and only the new entries remain.
    EXPECT_EQ(madeOf("shot").size(), 2u);
    steps(1);
    EXPECT_FALSE(g->volleyCopy() == first);
    int sources = 0;
    // Counts inactive sources among all objects; a second one would mean that the replaced volley
    // left its copy behind.
    for (SceneObject* o : game.allObjects())
        if (o->name() == "shot(Clone)(Clone)" && !o->activeSelf()) ++sources;
    EXPECT_EQ(sources, 1);
    // Entries added to the old volley instead of replacing it would make six.
    EXPECT_LE(g->lista_colpi_angle.size(), 3u);
}

}  // namespace
}  // namespace enemytest
