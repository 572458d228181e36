// Bursts of enemy bullets: their timing, aim and start point, fired as a
// shot or released by a bullet that explodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemyGunScene.h"
#include "enemies/MultiEnemyBullet.h"
#include "utils/Quarnel.h"

namespace enemytest {
namespace {

// Fires MultiEnemyBullet bursts and compares the bullets and flashes they create with the lists
// that describe them. One index across the lists describes one bullet: its template, flash, speed,
// delay and optional angle. A shot burst starts when its object becomes active and needs a
// shooter, while a final burst waits until an exploding bullet releases it. Since bullets leave
// over time, the tests step the game and count the copies made so far.
class MultiBulletTest : public EnemyGunScene {
protected:
    MultiBulletTest() {
        shooter = game.createObject("shooter");
        bulletT = bulletTemplate("burst_bullet");
        effectT = effectTemplate("burst_flash");
    }
    // Three bullets with their start effects, on `o` (a scene object or a template).
    MultiEnemyBullet* addBurst(SceneObject& o, std::vector<float> delays, std::vector<float> angles = {}) {
        // The speeds run 4, 5, 6 so that each bullet can be matched to its index. The loop reads
        // the size of delays, so that list must not be moved away until the loop is done. Without
        // angles, the bullets are aimed at the hero.
        auto* m = o.addComponent<MultiEnemyBullet>();
        for (std::size_t i = 0; i < delays.size(); ++i) {
            m->l_bullet.emplace_back(bulletT);
            m->l_exp.emplace_back(effectT);
            m->l_speed_bullet.push_back(4 + static_cast<float>(i));
        }
        m->l_delay_start = std::move(delays);
        m->l_angle_rotation = std::move(angles);
        return m;
    }
    SceneObject* shooter = nullptr;
    SceneObject* bulletT = nullptr;
    SceneObject* effectT = nullptr;
};

TEST_F(MultiBulletTest, AShotBurstReleasesEachBulletAfterItsDelayAimedAtTheHeroThen) {
    heroObject->setPosition({6, 0, 0});
    SceneObject* o = game.createObject("burst");
    o->setActive(false);
    o->setPosition({1, 2, 5});
    MultiEnemyBullet* m = addBurst(*o, {0, 0.2f, 0.4f});
    // The shooter is set before activation, because that is what starts the burst.
    m->enemyAnim3dSet = shooter;
    o->setActive(true);

    const Vector3 heroAt[] = {{6, 0, 0}, {1, 8, 0}, {-5, 2, 0}};
    std::size_t seen = 0;
    std::vector<double> times;
    while (game.time() < 0.6) {
        // The hero moves after each release: every bullet aims at him as he stood at its own release.
        if (seen < 3) heroObject->setPosition(heroAt[seen]);
        game.step(kStep);
        // Notes the time of every bullet that appeared in this step. As seen grows, the next pass
        // moves the hero to the place meant for the following bullet.
        for (; seen < madeOf("burst_bullet").size(); ++seen) times.push_back(game.time());
    }
    ASSERT_EQ(times.size(), 3u);
    EXPECT_LT(times[0], 0.05);
    const std::vector<SceneObject*> bullets = madeOf("burst_bullet");
    const std::vector<SceneObject*> flashes = madeOf("burst_flash");
    ASSERT_EQ(flashes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The first leaves on the frame after the burst starts (a wait of 0 ends on the next frame).
        EXPECT_NEAR(times[i] - times[0], 0.2 * i, 0.03);
        auto* b = bullets[i]->getComponent<EnemyBullet>();
        // The aim runs from the burst at (1, 2) to the hero at the release. For the second bullet
        // he stands at (1, 8), so the direction is (0, 6), straight up once normalized.
        const engine::Vector2 want = engine::Vector2(heroAt[i].x - 1, heroAt[i].y - 2).normalized();
        EXPECT_NEAR(b->_direction.x, want.x, 1e-4);
        EXPECT_NEAR(b->_direction.y, want.y, 1e-4);
        EXPECT_FLOAT_EQ(b->speed, 4.0f + i);
        EXPECT_NEAR(flashes[i]->position().x, 1, 1e-4);
        EXPECT_NEAR(flashes[i]->position().y, 2, 1e-4);
        // The burst was placed at z 5, yet its flashes appear at z 0.
        EXPECT_NEAR(flashes[i]->position().z, 0, 1e-4);
    }
    // No bullet is the template itself.
    EXPECT_FLOAT_EQ(bulletT->getComponent<EnemyBullet>()->speed, 5);
}

// The same set-up as a working burst except for enemyAnim3dSet, and no bullet appears although
// both delays have long passed.
TEST_F(MultiBulletTest, WithoutAShooterNothingLeaves) {
    SceneObject* o = game.createObject("burst");
    o->setActive(false);
    addBurst(*o, {0, 0.1f});
    o->setActive(true);
    runUntil(0.5);
    EXPECT_TRUE(madeOf("burst_bullet").empty());
}

// The exploding bullet is at (10, 5), so the burst starts from (10, 7). It gets its shooter
// through the bullet's enemyFPlayer rather than directly.
TEST_F(MultiBulletTest, AFinalBurstStartsTwoAboveTheExplodingBullet) {
    SceneObject* burstT = game.createTemplate("final_burst");
    MultiEnemyBullet* tm = addBurst(*burstT, {0, 0.1f, 0.2f}, {15, MultiEnemyBullet::noAngle, -15});
    tm->isExplosionFinaleMultipla = true;
    // The shooter has no brain to mirror the angles by its facing.
    bulletT->getComponent<EnemyBullet>()->isRaggiera = true;
    EnemyBullet* exploding = bullet({10, 5, 0}, [&](EnemyBullet& b) {
        b.multiFireExplosion = burstT;
        b.enemyFPlayer = shooter;
    });
    runUntil(0.1);
    exploding->multipleExpFinale();
    runUntil(0.6);
    ASSERT_EQ(madeOf("final_burst").size(), 1u);
    auto* m = madeOf("final_burst")[0]->getComponent<MultiEnemyBullet>();
    EXPECT_EQ(m->posizioneDiPartenza, Vector3(10, 7, 0));
    const std::vector<SceneObject*> bullets = madeOf("burst_bullet");
    ASSERT_EQ(bullets.size(), 3u);
    // Angled bullets of a final burst take their angle; -100000 means none, so that one is aimed at the hero.
    EXPECT_NEAR(angleZ(*bullets[0]), 15, 1e-3);
    EXPECT_NEAR(angleZ(*bullets[2]), -15, 1e-3);
    // From the start at (10, 7) to the hero at (0, 1) the offset is (-10, -6). The middle bullet
    // has no angle and takes this aim, while its neighbours keep 15 and -15.
    const engine::Vector2 aim = engine::Vector2(-10, -6).normalized();
    EXPECT_NEAR(bullets[1]->getComponent<EnemyBullet>()->_direction.x, aim.x, 1e-4);
    EXPECT_NEAR(bullets[1]->getComponent<EnemyBullet>()->_direction.y, aim.y, 1e-4);
    EXPECT_EQ(madeOf("burst_flash").size(), 3u);
}

TEST_F(MultiBulletTest, AFinalBurstPlacedAloneWaits) {
    SceneObject* o = game.createObject("burst");
    o->setActive(false);
    // The flag alone holds the burst back: it has a shooter and a delay of 0, but no bullet
    // explodes to release it.
    addBurst(*o, {0})->isExplosionFinaleMultipla = true;
    o->getComponent<MultiEnemyBullet>()->enemyAnim3dSet = shooter;
    o->setActive(true);
    runUntil(1);
    EXPECT_TRUE(madeOf("burst_bullet").empty());
}

TEST_F(MultiBulletTest, APooledShotBurstFiresOnEveryUseFromWhereItIsPut) {
    // The tag is declared before an object is given it, and the burst template is registered
    // before its pool is asked for by name.
    game.settings().declareTag("--PoolerList");
    SceneObject* poolObject = game.createObject("PoolerList");
    poolObject->setTag("--PoolerList");
    auto* registry = poolObject->addComponent<Quarnel>();
    SceneObject* burstT = game.createTemplate("shot_burst");
    addBurst(*burstT, {0, 0.1f});
    registry->addToMasterPoolNoDuplicate(burstT);
    Pool* pool = registry->ReturnPool("shot_burst");
    ASSERT_TRUE(pool);

    const Vector3 places[] = {{1, 1, 0}, {-3, 2, 0}};
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        const std::size_t before = madeOf("burst_bullet").size();
        SceneObject* copy = pool->Resurrect();
        // Position and shooter are set after Resurrect, and the burst still starts from there. The
        // start point must therefore be taken later than the moment the copy is handed out, and
        // anew on each use.
        copy->setPosition(places[use]);
        copy->getComponent<MultiEnemyBullet>()->enemyAnim3dSet = shooter;
        runUntil(game.time() + 0.3);
        // Bullets of the first use are still counted, so each round compares with its own starting
        // number.
        EXPECT_EQ(madeOf("burst_bullet").size(), before + 2);
        EXPECT_EQ(copy->getComponent<MultiEnemyBullet>()->posizioneDiPartenza, places[use]);
        copy->setActive(false);
        steps(1);
    }
}

TEST_F(MultiBulletTest, ShortListsSkipTheBulletsWithoutSettingsWithOneWarning) {
    SceneObject* o = game.createObject("burst");
    o->setActive(false);
    MultiEnemyBullet* m = addBurst(*o, {0, 0, 0});
    // Three bullets but a single speed: index 0 fires, while 1 and 2 are skipped together under
    // one warning. The count takes in every warning in the log, so an unrelated one would fail the
    // test too.
    m->l_speed_bullet.resize(1);
    m->enemyAnim3dSet = shooter;
    o->setActive(true);
    runUntil(0.2);
    EXPECT_EQ(madeOf("burst_bullet").size(), 1u);
    int warnings = 0;
    for (const auto& e : engine::Log::entries())
        if (e.level == engine::LogLevel::Warning) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(MultiBulletTest, DeactivatingAShotBurstStopsItsPendingBullets) {
    SceneObject* o = game.createObject("burst");
    o->setActive(false);
    addBurst(*o, {0, 0.3f, 0.6f})->enemyAnim3dSet = shooter;
    o->setActive(true);
    runUntil(0.1);
    // At 0.1 s the first bullet is out and those due at 0.3 and 0.6 are pending. Switching the
    // object off cancels both, and running on to 1 s shows that they do not come late.
    o->setActive(false);
    runUntil(1);
    EXPECT_EQ(madeOf("burst_bullet").size(), 1u);
}

}  // namespace
}  // namespace enemytest
