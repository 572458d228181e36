// The clip events of 3D enemies: pausing at a clip's start, the movement clip
// after its end, the attack, hit and roar sounds, and the sword replay.
#include <gtest/gtest.h>

#include <memory>

#include "EnemyScene.h"
#include "enemies/EndAnimationEvent.h"
#include "enemies/Enemy_Sword_animation.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/content.h"
#include "engine/sound_manager.h"
#include "engine/renderer.h"
#include "engine/texture.h"

using namespace enemytest;

namespace {

// Each test calls the handlers of EndAnimationEvent by hand, in place of the clip events of the
// enemy's model, then reads what changed: the brain's pauseMove, the playing or remembered clip of
// the animation controller, or the counts in the audio log. The enemy, its controller and its
// events component are shared state that the constructor wires up, so a test starts with a walking
// enemy inside its range.
class ClipEvents : public EnemyScene {
protected:
    ClipEvents() {
        engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
        // The audio log is shared by the whole process, so plays left by an earlier test would
        // otherwise be counted here.
        engine::AudioLog::clear();
        makeHero(0);
        // Inside its range 10..30, with nothing to fire.
        enemy = makeEnemy(20, 10, 30, {});
        enemy.anim->colpito = "colpito";
        steps(1);
        events = enemy.model->addComponent<EndAnimationEvent>();
        events->eFP = enemy.object;
        // eFP can be set only after the component exists, so start() is called by hand to have it
        // read before the test body runs.
        events->start();
    }
    // The content directory is a global setting that outlives the fixture, so it is set back for
    // the tests that follow.
    ~ClipEvents() override { engine::Content::setDirectory({}); }

    // A 2 x 1 sprite at `at`, and a camera that sees x -10..10 around the origin.
    SceneObject* spriteAt(Vector3 at) {
        // 200 x 100 pixels give the 2 x 1 size at 100 pixels per unit. The object is a child of
        // the enemy at x 20, but `at` is a world position: {2, 0, 0} has to land in the camera's
        // view.
        auto tex = std::make_shared<engine::Texture>();
        tex->width = 200;
        tex->height = 100;
        SceneObject* o = game.createObject("mesh", enemy.object);
        o->setPosition(at);
        o->addComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::create(tex, {0, 0, 200, 100});
        return o;
    }
    void camera() {
        auto* cam = game.createObject("Main Camera")->addComponent<engine::Camera>();
        cam->object().setTag("MainCamera");
        cam->object().setPosition({0, 0, -10});
        cam->orthographic = true;
        cam->orthographicSize = 10;
    }
    // Plays a clip as the brain's attack does.
    void attack() { enemy.anim->olt_startAnimation_without_colpo(1, "colpito", true); }

    Enemy enemy;
    EndAnimationEvent* events = nullptr;
};

}  // namespace

// Both starts pass the same argument, so the different outcome comes from the clip the controller
// is playing: idle leaves the enemy moving, an attack pauses it.
TEST_F(ClipEvents, AClipStartPausesTheEnemyUnlessItIsIdle) {
    ASSERT_EQ(events->getEFP(), enemy.brain);
    enemy.anim->olt_startAnimation_without_colpo(1, "idle", false);
    events->inizioAnimazione("");
    EXPECT_FALSE(enemy.brain->pauseMove);
    attack();
    events->inizioAnimazione("");
    EXPECT_TRUE(enemy.brain->pauseMove);
}

// The state is chosen so that a handled end would show: it would clear the pause and, at x 20
// inside 10..30, replace the remembered "colpito" with "walk".
TEST_F(ClipEvents, AClipEndDuringIdleChangesNothing) {
    enemy.anim->olt_startAnimation_without_colpo(1, "idle", false);
    enemy.brain->settaPauseMove(true);
    enemy.anim->setForcePreviousAnimation("colpito", 3);
    events->fineAnimazione("idle");
    EXPECT_TRUE(enemy.brain->pauseMove);
    EXPECT_EQ(enemy.clip(), "idle");
    EXPECT_EQ(enemy.anim->previoisAnimation.nome, "colpito");
}

// With the range 10..30, x 20 remembers "walk" while 40 and exactly 30 remember "idle", so the
// upper limit itself counts as outside.
TEST_F(ClipEvents, AfterAnAttackTheRememberedClipFollowsTheRange) {
    struct Case {
        const char* name;
        float x;
        const char* remembered;
    } cases[] = {{"inside its range", 20, "walk"}, {"outside its range", 40, "idle"}, {"on its edge", 30, "idle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enemy.object->setPosition({c.x, 1, 0});
        // The previous case ended on a movement clip, and an end during idle is ignored. Starting
        // the attack and the pause anew makes each case begin from the same state.
        attack();
        enemy.brain->settaPauseMove(true);
        events->fineAnimazione("colpito");
        EXPECT_FALSE(enemy.brain->pauseMove);
        EXPECT_EQ(enemy.anim->previoisAnimation.nome, c.remembered);
        // The next restart plays the remembered clip.
        enemy.anim->restartAfterFire();
        EXPECT_EQ(enemy.clip(), c.remembered);
    }
}

TEST_F(ClipEvents, AttackAndHitSoundsNeedAVisibleMeshWhileRoarsPlayAnywhere) {
    events->sonoroAnimazioneAttacco1 = "vemtrol";
    events->sonoroAnimazioneAttacco2 = "pistol1__quobenst";
    events->sonoroAnimazioneHit = "93475__merovintla__hit-011";
    events->snd_listaRoarDaCaricare = {"drago_roar_1", "drago_roar_2"};
    // The constructor's start() ran before these sound names were set, so it has to run again to
    // take them in.
    events->start();
    camera();
    SceneObject* mesh = spriteAt({40, 0, 0});
    events->meshEnemy = mesh;
    struct Case {
        const char* name;
        Vector3 meshAt;
        std::size_t played;
    } cases[] = {{"off screen", {40, 0, 0}, 0}, {"on screen", {2, 0, 0}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AudioLog::clear();
        mesh->setPosition(c.meshAt);
        steps(1);
        events->startSonoroAnimazione();
        events->startSonoroAnimazioneAttacco2();
        events->startSonoroAnimazioneHIT();
        events->startSonoroRoar("drago_roar_2");
        // A clip start that carries a roar's name plays that roar, which is why drago_roar_1 is
        // counted although startSonoroRoar never gets it.
        events->inizioAnimazione("drago_roar_1");
        EXPECT_EQ(engine::AudioLog::count("vemtrol"), c.played);
        EXPECT_EQ(engine::AudioLog::count("pistol1__quobenst"), c.played);
        EXPECT_EQ(engine::AudioLog::count("93475__merovintla__hit-011"), c.played);
        EXPECT_EQ(engine::AudioLog::count("drago_roar_1"), 1u);
        EXPECT_EQ(engine::AudioLog::count("drago_roar_2"), 1u);
    }
    // A name outside the loaded list is passed over silently, with neither an error nor a warning
    // in the log.
    events->startSonoroRoar("not_a_roar");
    EXPECT_FALSE(logHasErrors());
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 0u);
}

// eFP is never set here, so both getters return null and each handler has to return without
// touching an enemy.
TEST_F(ClipEvents, WithoutAnEnemyTheEventsDoNothing) {
    auto* lone = game.createObject("lone")->addComponent<EndAnimationEvent>();
    steps(1);
    lone->inizioAnimazione("x");
    lone->fineAnimazione("x");
    lone->settaPreviousAnim();
    lone->startSonoroAnimazione();
    EXPECT_EQ(lone->getEFP(), nullptr);
    EXPECT_EQ(lone->getEFP_Single(), nullptr);
    EXPECT_FALSE(logHasErrors());
}

TEST_F(ClipEvents, TheSwordStateReplaysEveryPeriod) {
    SceneObject* swordsman = game.createObject("spadaccino");
    // The object stays inactive until the fields are filled in, so the sword component starts with
    // its clip name and period already set.
    swordsman->setActive(false);
    auto* animator = swordsman->addComponent<engine::Animator>();
    animator->setController(controllerWithStates({"idle", "fendente"}, {"fendente"}));
    auto* sword = swordsman->addComponent<Enemy_Sword_animation>();
    sword->objectAnimator = swordsman;
    sword->nomeAnimazione = "fendente";
    sword->repeatAnimTime = 0.5f;
    swordsman->setActive(true);
    const double t0 = game.time();
    steps(1);
    // Nothing in the test sets this speed; the sword component slows the animator itself.
    EXPECT_FLOAT_EQ(animator->speed, 0.4f);
    EXPECT_TRUE(animator->getCurrentAnimatorStateInfo(0).isName("fendente"));
    // At speed 0.4 a 1 s state takes 2.5 s; each replay (a step late at most) brings it back to its start.
    for (double t : {0.45, 0.95, 1.45}) {
        SCOPED_TRACE(t);
        runUntil(t0 + t);
        const float before = animator->getCurrentAnimatorStateInfo(0).normalizedTime;
        // The window from t to t + 0.15 spans one replay. In the first, 0.45 s at speed 0.4 gives
        // about 0.18, and 0.1 s after the replay at 0.5 it is about 0.04, below both the earlier
        // value and 0.1.
        runUntil(t0 + t + 0.15);
        const float after = animator->getCurrentAnimatorStateInfo(0).normalizedTime;
        EXPECT_LT(after, before) << "replayed from its start";
        EXPECT_LT(after, 0.1f);
    }
}
