// The hero's beams: the controller's timing and target following, the curve
// line, the hook trigger, the straight beam and the two-point line.
#include <gtest/gtest.h>

#include <memory>

#include "enemies/EnemyColpito.h"
#include "enemies/VolatileAttachEnemyColpito.h"
#include "engine/bezier.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/physics3d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "weapons/CLaserController.h"
#include "weapons/CLaserRenderer.h"
#include "weapons/Laser.h"
#include "weapons/LaserCollider.h"
#include "weapons/armModel.h"
#include "weapons/armSelect.h"
#include "weapons/laserScript.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// The beams read the chosen weapon from armSelect, a singleton that outlives each test. The
// constructor therefore saves the two values it changes and the destructor puts them back.
class Beams : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    Beams() {
        engine::Log::setEcho(false);
        engine::Log::clear();
        game.settings().declareTag("EnemyTipe");
        armSelect& arms = *armSelect::getInstance();
        saved = arms.arm_fire1;
        // A hero started by an earlier test leaves the blade in hand.
        savedSword = arms.isSword;
        arms.isSword = false;
        auto gun = std::make_shared<armModel>();
        gun->name1 = 14;
        gun->powerBullet_magic = 1;
        arms.arm_fire1 = gun;
        SceneObject* h = game.createObject("Player");
        // Inactive while the component is added and disabled before activation, so the hero is
        // there to be found but does not run its own behaviour.
        h->setActive(false);
        hero = h->addComponent<CharacterMove>();
        hero->setEnabled(false);
        h->setActive(true);
        hero->isLaserInExecute = true;
        enemy = game.createObject("nemico");
        enemy->setActive(false);
        // The depth of 2 is deliberate: it lets a test tell whether the beam's end copies the
        // depth or sets it to 0.
        enemy->setPosition({10, 3, 2});
        damage = enemy->addComponent<EnemyColpito>();
        // Set before activation, and far above the single hits given here, so that the enemy
        // survives them.
        damage->maxHit = 1000;
        enemy->setActive(true);
    }
    ~Beams() override {
        armSelect::getInstance()->arm_fire1 = saved;
        armSelect::getInstance()->isSword = savedSword;
    }

    // An inactive beam with a four-point curve whose last point is `end`.
    CLaserController* makeBeam() {
        // Left inactive because switching it on runs the routine at once; targets and isFirstStart
        // must be set before that.
        SceneObject* beam = game.createObject("laser");
        beam->setActive(false);
        auto* curve = beam->addComponent<engine::BezierCurve>();
        for (int i = 0; i < 4; ++i) {
            SceneObject* p = game.createObject("p" + std::to_string(i), beam);
            p->setPosition({static_cast<float>(i), 0, 0});
            curve->controlPoints.push_back(p);
        }
        // Starts at (3, 0, 0), so a move to a target can be noticed.
        end = curve->controlPoints.back().get();
        return beam->addComponent<CLaserController>();
    }
    // Steps until the game clock has passed t seconds.
    void runUntil(double t) {
        while (game.time() < t - 1e-6) game.step(kStep);
    }

    engine::Game game;
    std::shared_ptr<armModel> saved;
    bool savedSword = false;
    CharacterMove* hero = nullptr;
    SceneObject* enemy = nullptr;
    EnemyColpito* damage = nullptr;
    // Null until makeBeam is called, and replaced by each further call.
    SceneObject* end = nullptr;
};

// With isFirstStart left alone, the first switch-on waits a second before it hits. At 0.98 there
// is no hit and the end is still at x = 3, by 1.06 there is exactly one hit, and by 2.06 the beam
// is off.
TEST_F(Beams, TheFirstSwitchOnWaitsASecondAndEndsByTwo) {
    CLaserController* beam = makeBeam();
    beam->nemicoColpito = enemy;
    beam->object().setActive(true);
    runUntil(0.98);
    EXPECT_EQ(damage->counterBulletOneHit, 0);
    EXPECT_NE(end->position().x, 10);
    runUntil(1.06);
    EXPECT_EQ(damage->counterBulletOneHit, 1);
    EXPECT_EQ(end->position(), (Vector3{10, 3, 2})) << "the end follows the enemy, depth included";
    runUntil(2.06);
    EXPECT_FALSE(beam->object().activeSelf());
}

// The first switch-on uses up the one-second wait and, having no target, ends there. The second,
// at 2.5 seconds, hits immediately and is still on at 5, longer than a first switch-on lasts.
TEST_F(Beams, ALaterSwitchOnHitsInItsFirstFrameAndIsNotCut) {
    CLaserController* beam = makeBeam();
    beam->object().setActive(true);  // no target: off in its first routine frame
    runUntil(1.1);
    EXPECT_FALSE(beam->object().activeSelf());
    runUntil(2.5);
    beam->nemicoColpito = enemy;
    beam->object().setActive(true);
    // Checked before a further step, so the hit must have come from within setActive.
    EXPECT_EQ(damage->counterBulletOneHit, 1) << "the routine runs up to its first wait at once";
    runUntil(5);
    EXPECT_TRUE(beam->object().activeSelf());
}

TEST_F(Beams, NoTargetSwitchesTheBeamOff) {
    CLaserController* beam = makeBeam();
    // Skips the one-second wait, so the lack of a target shows as soon as the beam is switched on.
    beam->isFirstStart = true;
    beam->object().setActive(true);
    EXPECT_FALSE(beam->object().activeSelf());
}

// The end goes to the aim point, not to the enemy at (10, 3, 2), and the point's depth of -3
// becomes 0. The hit still reaches the enemy through enemyColpito.
TEST_F(Beams, AnAimPointGivesTheEndDepthZeroAndHitsTheEnemyItNames) {
    SceneObject* aim = game.createObject("ala");
    aim->setPosition({4, 5, -3});
    aim->addComponent<VolatileAttachEnemyColpito>()->enemyColpito = enemy;
    CLaserController* beam = makeBeam();
    beam->isFirstStart = true;
    beam->nemicoColpitoApe = aim;
    beam->object().setActive(true);
    EXPECT_EQ(end->position(), (Vector3{4, 5, 0}));
    EXPECT_EQ(damage->counterBulletOneHit, 1);
}

// The rock has no EnemyColpito, so there is nothing to count a hit on. That must neither log an
// error nor switch the beam off, and its depth of 1 is kept.
TEST_F(Beams, AHookedObjectWithoutAnEnemyGetsNoHitButIsFollowed) {
    SceneObject* rock = game.createObject("sasso");
    rock->setPosition({7, 1, 1});
    CLaserController* beam = makeBeam();
    beam->isFirstStart = true;
    beam->nemicoColpito = rock;
    beam->object().setActive(true);
    game.step(kStep);
    EXPECT_TRUE(beam->object().activeSelf());
    EXPECT_EQ(end->position(), (Vector3{7, 1, 1}));
    EXPECT_FALSE(engine::Log::count(engine::LogLevel::Error));
}

TEST_F(Beams, TheCurveLineWritesNodeCountPlusOnePoints) {
    SceneObject* o = game.createObject("curva");
    // Inactive until the points and node_count are in place, so the renderer does not start on a
    // half-built curve.
    o->setActive(false);
    auto* curve = o->addComponent<engine::BezierCurve>();
    for (float x : {0.0f, 1.0f, 3.0f, 4.0f}) {
        SceneObject* p = game.createObject("c", o);
        p->setPosition({x, x * x, 0});
        curve->controlPoints.push_back(p);
    }
    auto* line = o->addComponent<engine::LineRenderer>();
    auto* r = o->addComponent<CLaserRenderer>();
    r->node_count = 4;
    o->setActive(true);
    game.step(kStep);
    // Four nodes mean four sections and so five points, at 0, 0.25, 0.5, 0.75 and 1 along the
    // curve. Fatal, because the loop reads all five.
    ASSERT_EQ(line->positionCount(), 5);
    for (int i = 0; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const Vector3 want = curve->pointAt(i * 0.25f);
        EXPECT_NEAR(line->getPosition(i).x, want.x, 1e-5);
        EXPECT_NEAR(line->getPosition(i).y, want.y, 1e-5);
    }
}

TEST_F(Beams, TheHookTriggerFeedsItsBeam) {
    CLaserController* beam = makeBeam();
    beam->isFirstStart = true;
    SceneObject* trigger = game.createObject("trigger");
    auto* hook = trigger->addComponent<LaserCollider>();
    hook->laserCollider = &beam->object();
    // Lets the hook start before the contact is handed to it directly, without the physics.
    game.step(kStep);
    SceneObject* other = game.createObject("other");
    other->setTag("EnemyTipe");
    auto* box = other->addComponent<engine::BoxCollider>();
    hook->onTriggerEnter(*box);
    EXPECT_EQ(beam->nemicoColpito.get(), other);
    // The beam stays on only because the hook stored the target before switching it on; without a
    // target it would go off at once.
    EXPECT_TRUE(beam->object().activeSelf());
}

// The object is not rotated, so its right axis is +x and the beam runs towards -x, 20 long when
// nothing is in the way.
TEST_F(Beams, TheStraightBeamEndsAtTheHitDistanceOrTwentyAlongItsNegatedRightAxis) {
    SceneObject* o = game.createObject("raggio");
    o->setPosition({0, 0, 0});
    auto* line = o->addComponent<engine::LineRenderer>();
    o->addComponent<Laser>();
    game.step(kStep);
    EXPECT_EQ(line->getPosition(1), (Vector3{-20, 0, 0}));
    SceneObject* wall = game.createObject("muro");
    wall->setPosition({-8, 0, 0});
    wall->addComponent<engine::BoxCollider>()->size = Vector3{2, 2, 2};
    game.step(kStep);
    game.step(kStep);
    // The wall is centred at -8 and is 2 wide, so its near face is at -8 + 1 = -7.
    EXPECT_NEAR(line->getPosition(1).x, -7, 1e-3);
    EXPECT_EQ(line->getPosition(0), (Vector3{0, 0, 0}));
}

TEST_F(Beams, TheTwoPointLineFollowsItsPoints) {
    SceneObject* a = game.createObject("a");
    SceneObject* b = game.createObject("b");
    a->setPosition({1, 2, 0});
    b->setPosition({5, 6, 0});
    SceneObject* o = game.createObject("linea");
    auto* line = o->addComponent<engine::LineRenderer>();
    auto* s = o->addComponent<laserScript>();
    s->startPoint = a;
    s->endPoint = b;
    game.step(kStep);
    EXPECT_FLOAT_EQ(line->startWidth, 0.2f);
    EXPECT_EQ(line->getPosition(0), (Vector3{1, 2, 0}));
    // Moved after the line was first drawn, to show that the points are read again later and not
    // only at the start.
    b->setPosition({9, 9, 0});
    game.step(kStep);
    EXPECT_EQ(line->getPosition(1), (Vector3{9, 9, 0}));
}

}  // namespace
