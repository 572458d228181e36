// A hero shot's start, flight, timed end and the view's edge, and a pooled
// copy's second life.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include <cmath>

#include "utils/Pool.h"
#include "utils/Quarnel.h"

#include "ProjectileScene.h"

using namespace shottest;

namespace {

// Runs hero shots through their life frame by frame: the start that renames them, the flight
// toward a target point, and the end by time, by leaving the view or by return to a pool. Most
// settings are written between creating a shot and the first frame, because that frame starts it.
// Flight needs both a hero and a target point, so the tests create these on purpose or leave them
// out on purpose. Shots that may be destroyed are watched through a ref rather than the plain
// pointer.
class ProjectileFlight : public ProjectileScene {
protected:
    // A target point ahead of the shot along x, as the templates carry.
    SceneObject* aimRight(CollisioneMissile* m, float ahead = 1) {
        // The target is a child of the shot, so it moves along and keeps its distance. It gives a
        // heading and is never reached.
        SceneObject* t = game.createObject("target", &m->object());
        t->setLocalPosition({ahead, 0, 0});
        m->target_Asse = t;
        return t;
    }
};

TEST_F(ProjectileFlight, StartNamesTheCopyAfterItsKind) {
    struct Case {
        const char* name;
        std::string given;
        bool birds;
        std::string want;
    } cases[] = {
        {"bazooka copy", "proiettile_bazooka(Clone)", false, "Proiettili/proiettile_bazooka"},
        {"copy of a copy", "laser_bullet_red(Clone)(Clone)", false, "Proiettili/laser_bullet_red"},
        {"birds keep theirs", "uccelli(Clone)", true, "uccelli(Clone)"},
    };
    makeHero(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = game.createObject(c.given);
        // The flag has to be set before the frame below, since the renaming happens at the start.
        // Other shots lose each "(Clone)" and gain the folder prefix, while birds keep the name
        // they were given.
        o->addComponent<CollisioneMissile>()->isProiettileBirds = c.birds;
        game.step(kFrame);
        EXPECT_EQ(o->name(), c.want);
    }
}

TEST_F(ProjectileFlight, TimedEndFallsDueInGameTime) {
    struct Case {
        const char* name;
        float timeAutodestroy;
        float timeScale;
        float endsAfter;  // game seconds
    } cases[] = {
        {"0 means four seconds", 0, 1, 4},
        {"own lifetime", 2.5f, 1, 2.5f},
        {"slowed clock", 2.5f, 0.5f, 2.5f},
    };
    makeHero(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At scale 0.5 a frame advances the game clock by half as much, so a life of 2.5 game
        // seconds takes twice as many frames.
        game.setTimeScale(c.timeScale);
        CollisioneMissile* m = shot("laser_bullet_red");
        m->timeAutodestroy = c.timeAutodestroy;
        engine::Ref<CollisioneMissile> ref(m);
        game.step(kFrame);
        // The clock is read after the starting frame, and the end is then bracketed by 0.05 s on
        // both sides: a life of 2.5 must still hold at 2.45 and be over by 2.55.
        const double startedAt = game.time();
        while (ref && game.time() - startedAt < c.endsAfter - 0.05) game.step(kFrame);
        EXPECT_TRUE(ref) << "ended early";
        while (ref && game.time() - startedAt < c.endsAfter + 0.05) game.step(kFrame);
        EXPECT_FALSE(ref) << "still flying";
    }
    game.setTimeScale(1);
}

TEST_F(ProjectileFlight, FliesAlongItsTargetAtItsSpeedTimesScaledFrameTime) {
    makeHero(false);
    CollisioneMissile* m = shot("laser_bullet_red", {10, 2, 0});
    aimRight(m);
    m->speed = -35;
    game.step(kFrame);  // starts and takes its first step at once
    const float x0 = m->object().position().x;
    game.runFrames(30, kFrame);
    // The target lies to the right, so a negative speed carries the shot to the left, away from
    // it.
    EXPECT_NEAR(m->object().position().x - x0, -35 * 30 * kFrame, 1e-3f);
    EXPECT_NEAR(m->object().position().y, 2, 1e-5f);

    game.setTimeScale(0.5f);
    const float x1 = m->object().position().x;
    game.runFrames(30, kFrame);
    // The same number of frames at half the time scale covers half the distance.
    EXPECT_NEAR(m->object().position().x - x1, -35 * 30 * kFrame * 0.5f, 1e-3f);
    game.setTimeScale(1);
}

TEST_F(ProjectileFlight, NoHeroOrNoTargetMeansNoFlight) {
    {
        SCOPED_TRACE("no hero");
        CollisioneMissile* m = shot("laser_bullet_red", {1, 0, 0});
        aimRight(m);
        m->speed = 20;
        game.runFrames(10, kFrame);
        EXPECT_NEAR(m->object().position().x, 1, 1e-5f);
        // This part must run before makeHero, because the hero created below stays for the rest of
        // the test.
        EXPECT_FALSE(m->player);
    }
    makeHero(false);
    {
        SCOPED_TRACE("no target");
        CollisioneMissile* m = shot("laser_bullet_red", {1, 0, 0});
        m->speed = 20;
        game.runFrames(10, kFrame);
        EXPECT_NEAR(m->object().position().x, 1, 1e-5f);
    }
}

// The new angle is 180 minus the old one, up to full turns: 30 becomes 150, 80 becomes 100, and 0
// becomes 180, which the table writes as -180. The method is called directly on shots that have
// not started.
TEST_F(ProjectileFlight, RoateBulletMirrorsTheHeading) {
    struct Case {
        const char* name;
        float z, want;
    } cases[] = {{"30 degrees", 30, 150}, {"flat", 0, -180}, {"steep", 80, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollisioneMissile* m = shot("laser_bullet_red");
        m->object().setEulerAngles({0, 0, c.z});
        m->roateBullet();
        // Euler angles read back in 0..360.
        const float got = m->object().eulerAngles().z;
        // Adding 720 keeps the argument of fmod positive, and whole turns then drop out. For the
        // flat case, 180 + 180 + 720 = 1080, which leaves 0.
        EXPECT_NEAR(std::fmod(got - c.want + 720, 360), 0, 1e-3f) << got;
    }
}

TEST_F(ProjectileFlight, LeavingTheViewEndsTheShotSilently) {
    makeHero(false);
    engine::Screen::setResolution(160, 100, false);
    SceneObject* cam = game.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->setPosition({0, 0, -10});
    auto* camera = cam->addComponent<engine::Camera>();
    camera->orthographic = true;
    CollisioneMissile* m = shot("laser_bullet_red", {0, 0, 0});
    auto tex = std::make_shared<engine::Texture>();
    tex->width = tex->height = 100;
    // The sprite gives the shot a size on screen, which its visibility can be judged by.
    m->object().addComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::create(tex, {0, 0, 100, 100});
    aimRight(m);
    m->speed = 60;
    engine::Ref<CollisioneMissile> ref(m);
    game.step(kFrame);
    game.step(kFrame);
    // The shot must have been seen first, otherwise its later end would not prove that leaving the
    // view caused it.
    ASSERT_TRUE(ref);
    EXPECT_TRUE(m->isVisible);
    engine::AudioLog::clear();  // the sound's own play at creation
    const auto spawned = spawnedBy([&] {
        // The loop ends as soon as the shot is gone, and the limit of 60 frames keeps a shot that
        // lives on from hanging the test.
        for (int i = 0; i < 60 && ref; ++i) game.step(kFrame);
    });
    EXPECT_FALSE(ref) << "a shot out of view lives on";
    EXPECT_TRUE(spawned.empty());
    EXPECT_EQ(hits(), 0u);
    EXPECT_EQ(flakCount(), 0u);
}

TEST_F(ProjectileFlight, PooledCopyFliesAndExplodesInEachLife) {
    CharacterMove* hero = makeHero(false);
    Quarnel* registry = makeRegistry();
    hero->poolerList = &registry->object();
    // The template names its own child, one unit to the right, as the target, so pooled copies can
    // fly without the aimRight helper.
    dir.write("resources/Proiettili/laser_bullet_red.json", R"({"type": "template", "object": {
        "name": "laser_bullet_red", "components": [{"class": "CollisioneMissile", "fields": {"target_Asse": "laser_bullet_red/punta"}}],
        "children": [{"name": "punta", "transform": {"position": [1, 0, 0]}}]}})");
    SceneObject* templ = engine::Resources::loadTemplate("Proiettili/laser_bullet_red");
    ASSERT_TRUE(templ);
    registry->addPoolsFromGameoObject(templ);
    Pool* pool = registry->ReturnPool("laser_bullet_red");
    ASSERT_TRUE(pool);

    SceneObject* first = nullptr;
    for (int life = 1; life <= 2; ++life) {
        SCOPED_TRACE(life == 1 ? "first life" : "second life");
        // The same copy again: the pool hands out its free copies in turn.
        SceneObject* copy = pool->Resurrect();
        // The pool may hand out other copies first, so up to 20 further requests are made until
        // the copy from the first life returns.
        for (int i = 0; life == 2 && copy != first && i < 20; ++i) copy = pool->Resurrect();
        if (life == 1) first = copy;
        ASSERT_EQ(copy, first);
        auto* m = copy->getComponent<CollisioneMissile>();
        copy->setPosition({0, 0, 0});
        m->speed = 10;
        game.step(kFrame);
        // In the second life the copy already bears this name, so the start must not add the
        // folder prefix again.
        EXPECT_EQ(copy->name(), "Proiettili/laser_bullet_red");
        game.runFrames(10, kFrame);
        EXPECT_GT(copy->position().x, 1.5f) << "does not fly";
        const auto spawned = spawnedBy([&] { m->checkExplosion(); });
        // An exploded shot shows nothing on a further check, so an effect in the second life also
        // proves that the exploded mark was cleared in between.
        EXPECT_EQ(namesOf(spawned), std::vector<std::string>{e150(0)});
        EXPECT_TRUE(m->isEsplosoGia);
        // Ends the life the way the timed end does, back to the pool.
        m->destroyCheckPooler();
        // The copy is switched off and not destroyed, which is why it can still be read here and
        // used again.
        EXPECT_FALSE(copy->activeSelf());
        game.runFrames(300, kFrame);  // a stale timed end must not reach the next life
    }
}

}  // namespace

namespace {

TEST_F(ProjectileFlight, TimedEndShowsTheEffectOfItsKind) {
    struct Case {
        const char* name;
        bool birds, bubble, onScreen;
        std::vector<std::string> effects;
    } cases[] = {
        {"plain shot: the missile explosion", false, false, false, {"a00_nemico(Clone)"}},
        {"birds off screen: nothing", true, false, false, {}},
        {"birds on screen: grey birds", true, false, true, {"p16(Clone)"}},
        {"bubble: the bubble burst", false, true, false, {"c12(Clone)"}},
    };
    makeHero(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollisioneMissile* m = shot("uccello");
        // The rows share one object name, so the flags and the visibility alone choose the effect.
        m->isProiettileBirds = c.birds;
        m->isBubble = c.bubble;
        m->timeAutodestroy = 0.1f;
        engine::Ref<CollisioneMissile> ref(m);
        game.step(kFrame);
        // Visibility is set by hand after the starting frame, as this test has no camera. It
        // matters to the birds, which end without an effect when off screen, whereas the plain
        // shot and the bubble show theirs there too.
        m->isVisible = c.onScreen;
        const auto spawned = spawnedBy([&] { game.runFrames(12, kFrame); });
        EXPECT_EQ(namesOf(spawned), c.effects);
        EXPECT_FALSE(ref);
    }
}

}  // namespace
