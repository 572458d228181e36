// Running: gear steps, turning, the skid, walk animations, the wheel and the body parts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <tuple>

#include "HeroScene.h"

using namespace herotest;
using engine::Animator;

namespace {

// Starts each test with a landed, standing hero and reads his two animators, body and arms, which
// play their clips separately and at their own speeds. Many tests set fields by hand and call one
// method without stepping a frame, so nothing recomputes those fields in between.
class Running : public HeroScene {
protected:
    void SetUp() override {
        ground();
        buildHero();
        settle();
        // Both conditions must hold before a test starts: a jump count of 1 or a distance of 3 to
        // the ground changes what the walk code plays.
        ASSERT_EQ(hero->jumpCount, 0);
        ASSERT_LT(mover->getDistanceGround(), 2);
    }
    Animator& bodyAnim() const { return *hero->animatorWalk; }
    Animator& armsAnim() const { return *hero->animatorBraccia; }
    std::string bodyState() const { return bodyAnim().getCurrentAnimatorStateInfo(0).name; }
    std::string armsState() const { return armsAnim().getCurrentAnimatorStateInfo(0).name; }
    // Restarts both animators at speed 1, so a case in which the code touches nothing reads back
    // idle_lumb, braccia_animation and 1, and nothing carries over from the case before.
    void resetPose() {
        bodyAnim().play("idle_lumb", -1, 0);
        bodyAnim().speed = 1;
        armsAnim().play("braccia_animation", -1, 0);
        armsAnim().speed = 1;
    }
};

// Maps an angle into the range from 0 to 360, since one rotation can be written as -90 or 270.
// std::fmod keeps the sign of its argument, so -450 gives -90 and then 270.
float wrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360 : a;
}

}  // namespace

// The steps go between -13, 0 and 13. accellerate() takes 0 to 13 and -7 to 0 but leaves -13
// alone; decelerate() takes 0 to -13 and -7 to 0 but does not slow a run at 13. Speeds 4 and 7
// stay as they are in both directions.
TEST_F(Running, GearStepsTable) {
    auto* wing1 = animatorOn(child(playerObject, "wing1"));
    auto* wing2 = animatorOn(child(playerObject, "wing2"));
    hero->_ala_animator_1 = wing1;
    hero->_ala_animator_2 = wing2;
    struct Case {
        bool forward;  // accellerate, else decelerate
        float from, to;
        float wings;   // wing speed after the step; 0: not touched
    };
    const Case cases[] = {
        {true, 0, 13, 0.4f},    {true, -7, 0, 0.4f},    {true, -13, -13, 0.4f},
        {true, 13, 13, 0},      {true, 7, 7, 0},        {true, 4, 4, 0},         {true, 20, 20, 0},
        {false, 13, 13, 0.6f},  {false, 0, -13, 0.6f},  {false, -7, 0, 0.4f},
        {false, -13, -13, 0},   {false, 7, 7, 0},       {false, 4, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.forward ? "accellerate from " : "decelerate from ") << c.from);
        // 9 is a marker that no case expects from a step, so a wing still at 9 shows that the call
        // left it alone; a 0 in the wings column stands for that.
        wing1->speed = wing2->speed = 9;
        hero->speed = c.from;
        if (c.forward) hero->accellerate();
        else hero->decelerate();
        EXPECT_FLOAT_EQ(hero->speed, c.to);
        EXPECT_FLOAT_EQ(wing1->speed, c.wings == 0 ? 9 : c.wings);
        EXPECT_FLOAT_EQ(wing2->speed, c.wings == 0 ? 9 : c.wings);
    }
}

TEST_F(Running, GearStepsRefusedWhileBrakingAndByTensInUpwardGravity) {
    // A speedDecrease of 1 blocks both calls. With it back at 0, gupGravityY switches to steps of
    // 10 that do not stop at 13: 0, 10, 20, then down to 10.
    hero->speedDecrease = 1;
    hero->accellerate();
    hero->decelerate();
    EXPECT_FLOAT_EQ(hero->speed, 0);
    hero->speedDecrease = 0;
    hero->gupGravityY = true;
    hero->accellerate();
    hero->accellerate();
    EXPECT_FLOAT_EQ(hero->speed, 20);
    hero->decelerate();
    EXPECT_FLOAT_EQ(hero->speed, 10);
}

TEST_F(Running, WalkAnimationForEachGear) {
    struct Case {
        const char* name;
        float speed;
        bool facingLeft;
        bool held;
        const char* body;
        float bodySpeed;
        float armsSpeed;
    };
    const Case cases[] = {
        {"standing", 0, false, false, "idle_lumb", 1, 0.7f},
        {"full run forward", 13, false, true, "run_super", 1.4f, 3.3f},
        {"backward facing left", -13, true, true, "lumbrin", 1.2f, 2},
        {"backward facing right", -13, false, true, "lumbrin", 1.2f, 1},
        {"medium gear: nothing", 7, false, true, "idle_lumb", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPose();
        hero->haRuotato = c.facingLeft;
        hero->arrowRightDown = c.held;
        hero->AnimazioneWalk(c.speed);
        EXPECT_EQ(bodyState(), c.body);
        EXPECT_FLOAT_EQ(bodyAnim().speed, c.bodySpeed);
        EXPECT_EQ(armsState(), "braccia_animation");
        EXPECT_FLOAT_EQ(armsAnim().speed, c.armsSpeed);
    }
}

TEST_F(Running, WalkAnimationLeavesARunThatAlreadyPlays) {
    hero->arrowRightDown = true;
    hero->AnimazioneWalk(13);
    // 5 is a marker: starting the run again would put the speed back to 1.4.
    bodyAnim().speed = 5;
    hero->AnimazioneWalk(13);
    EXPECT_FLOAT_EQ(bodyAnim().speed, 5);
}

TEST_F(Running, WalkAnimationInTheAirSwimmingOrBlocked) {
    struct Case {
        const char* name;
        std::function<void()> set;
        std::string body, arms;
    };
    // In the arms column braccia_animation stands for arms left alone. The loop first puts them
    // into idle_lumb, so such a case expects idle_lumb, while the airborne and swimming cases
    // expect the named clip.
    const Case cases[] = {
        {"airborne", [&] { mover->distanceToGround = 3; }, "jump_lumb", "braccia_jumpp"},
        {"swimming", [&] { hero->isNuota = true; }, "idle_lumb", "braccia_nuotata"},
        {"robot", [&] { hero->isRobotActive = true; }, "idle_lumb", "braccia_animation"},
        {"jump blocked", [&] { hero->nojumpForSecond = true; }, "idle_lumb", "braccia_animation"},
        {"in the air by count", [&] { hero->jumpCount = 1; }, "idle_lumb", "braccia_animation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPose();
        armsAnim().play("idle_lumb", -1, 0);  // a state the cases would replace
        hero->arrowRightDown = true;
        c.set();
        hero->AnimazioneWalk(13);
        EXPECT_EQ(bodyState(), c.body);
        if (c.arms == "braccia_animation") EXPECT_EQ(armsState(), "idle_lumb");
        else EXPECT_EQ(armsState(), c.arms);
        // The cases share one hero, so the state a case set is cleared here; a leftover flag would
        // block or change the animation in the next one.
        mover->distanceToGround = 0;
        hero->isNuota = hero->isRobotActive = hero->nojumpForSecond = false;
        hero->jumpCount = 0;
    }
}

TEST_F(Running, TurnBy180Table) {
    // A free-standing object takes the place of the body, so the shift of 1 unit made by a turn
    // can be read from a start at 0, without the hero's own rotation in it.
    SceneObject* freeBody = game.createObject("free body");
    hero->corpoAnimal = freeBody;
    struct Case {
        bool facingLeft;
        bool on180;
        bool turns;
    };
    // The turn happens when the facing and on180 agree; the mixed pairs do not turn. A refused
    // turn still sets staRuotando to 1, but keeps facing, speed and body position.
    const Case cases[] = {{false, false, true}, {true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing left " << c.facingLeft << ", on180 " << c.on180);
        hero->haRuotato = c.facingLeft;
        hero->staRuotando = 0;
        hero->speed = 13;
        freeBody->setPosition({0, 0, 0});
        const float yBefore = playerObject->eulerAngles().y;
        hero->ruotaPersonaggio180(c.on180, false);
        EXPECT_EQ(hero->staRuotando, 1);
        EXPECT_EQ(hero->haRuotato, c.turns ? !c.facingLeft : c.facingLeft);
        EXPECT_FLOAT_EQ(hero->speed, c.turns ? -13 : 13);
        if (c.turns) {
            EXPECT_FLOAT_EQ(freeBody->position().x, c.facingLeft ? 1 : -1);
            EXPECT_NEAR(wrapDegrees(playerObject->eulerAngles().y - yBefore), 180, 1e-3f);
            EXPECT_FLOAT_EQ(shadow->localPosition().x, hero->haRuotato ? -0.68f : 0.68f);
        } else {
            EXPECT_FLOAT_EQ(freeBody->position().x, 0);
        }
    }
}

TEST_F(Running, NoTurnWhenDeadOrOnARunnerLevel) {
    for (int which = 0; which < 2; ++which) {
        // The first pass has a dead hero, the second a living one on a runner level, so each
        // condition is tested by itself. Unlike a refused turn in the table above, these leave
        // staRuotando at 0.
        hero->isPlayerDead = which == 0;
        mover->isRunnerGame = which == 1;
        hero->ruotaPersonaggio180(false, false);
        EXPECT_FALSE(hero->haRuotato);
        EXPECT_EQ(hero->staRuotando, 0);
    }
}

TEST_F(Running, TurningLeftOnARopeRunsTheMoverLeftAndLeavesTheShadow) {
    hero->isInRope = true;
    const float shadowX = shadow->localPosition().x;
    hero->ruotaPersonaggio180(false, false);
    EXPECT_TRUE(hero->haRuotato);
    EXPECT_FLOAT_EQ(mover->horizontal, -12);
    EXPECT_FLOAT_EQ(shadow->localPosition().x, shadowX);
}

// The skid's own turn stays turned (the turn sequence only shows the body
// again); the hero stops at once and runs forward again 1 s later, once it is
// not moving vertically.
TEST_F(Running, SkidStopsAtOnceAndRestartsWhenNotMovingVertically) {
    auto* body2d = playerObject->addComponent<engine::Rigidbody2D>();
    // Without gravity the upward speed of 4 stays constant, so the hero counts as moving
    // vertically until the test sets the velocity to 0.
    body2d->gravityScale = 0;
    body2d->setVelocity({0, 4});
    hero->rb = body2d;
    hero->haRuotato = true;
    hero->speed = 13;
    hero->sgommataDaSinistraAdestra();
    EXPECT_FALSE(hero->haRuotato);
    EXPECT_FLOAT_EQ(hero->speed, 0);
    EXPECT_FLOAT_EQ(hero->speedDecrease, 0);
    // The game runs at a time scale of 1.25, so 1.2 s of game time take 1.2 / 1.25 = 0.96 s of
    // frames. That is past the 1 s wait, which leaves the vertical speed as the one thing holding
    // the run back.
    game.runFor(1.2f / 1.25f, kFrame);
    EXPECT_FALSE(hero->haRuotato);
    EXPECT_EQ(hero->staRuotando, 0);
    EXPECT_FLOAT_EQ(hero->speed, 0);  // still moving up: it waits
    body2d->setVelocity({0, 0});
    // 0.15 s of game time are enough once the velocity is 0, so the 1 s wait does not start over.
    game.runFor(0.15f / 1.25f, kFrame);
    EXPECT_FLOAT_EQ(hero->speed, 13);
}

TEST_F(Running, WheelSpinsOnlyAtItsSpeeds) {
    struct Case {
        bool jumpStopRotate;
        float speed;
        float rate;
    };
    // With jumpStopRotate set, 3 and 10 spin the wheel, against the sign of the speed; 20 spins it
    // with or without the flag. The full run at 13 does not turn it, nor does standing still.
    const Case cases[] = {
        {true, 3, -200}, {true, 10, -1000}, {true, -3, 200}, {true, -10, 1000}, {true, 20, -2100},
        {true, 13, 0},   {true, -13, 0},    {true, 0, 0},    {false, 20, -2100}, {false, 3, 0}, {false, 10, 0},
    };
    SceneObject* wheel = hero->ruotaPlayer.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " jumpStopRotate " << c.jumpStopRotate);
        wheel->setLocalEulerAngles({0, 0, 0});
        hero->jumpStopRotate = c.jumpStopRotate;
        hero->speed = c.speed;
        hero->FlipHorizontalRuota();
        EXPECT_NEAR(wrapDegrees(wheel->localEulerAngles().z), wrapDegrees(c.rate * game.deltaTime()), 1e-2f);
    }
}

TEST_F(Running, HeadTiltStaysWithinTwoStepsEitherSide) {
    SceneObject* head = child(playerObject, "head");
    hero->testaPlayerUno = head;
    // Each pair is the call's argument and the count expected after it. Accelerating lowers the
    // count and adds 9 degrees: two steps reach -2 and 18 degrees, and a third is refused. Four
    // slowing steps then lead to 2 and -18 degrees, and a fifth is refused.
    const std::pair<bool, int> steps[] = {{true, -1}, {true, -2}, {true, -2}, {false, -1}, {false, 0},
                                          {false, 1}, {false, 2}, {false, 2}};
    float angle = 0;
    for (const auto& [accelerate, count] : steps) {
        const int before = hero->count;
        hero->changePositionHeadSpeed(accelerate);
        if (hero->count != before) angle += accelerate ? 9 : -9;
        EXPECT_EQ(hero->count, count);
        EXPECT_NEAR(wrapDegrees(head->localEulerAngles().z), wrapDegrees(angle), 1e-3f);
    }
}

TEST_F(Running, RicalcolaSpeedMakesAFullRunFacingLeftBackward) {
    const std::tuple<bool, float, float> cases[] = {
        {true, 13, -13}, {true, -13, -13}, {true, 7, 7}, {false, 13, 13}, {false, -13, -13}};
    for (const auto& [left, from, to] : cases) {
        hero->haRuotato = left;
        hero->speed = from;
        hero->ricalcolaSpeed();
        EXPECT_FLOAT_EQ(hero->speed, to) << left << " " << from;
    }
}

TEST_F(Running, StopCamminataStopsTheMoverAndClearsTheDirections) {
    press("right");
    hero->arrowLeftDown = true;
    hero->stopCamminata();
    EXPECT_FLOAT_EQ(mover->horizontal, 0);
    EXPECT_FALSE(hero->getArrowLeftDown() || hero->getArrowRightDown());
    EXPECT_FLOAT_EQ(hero->speed, 0);
    EXPECT_EQ(bodyState(), "idle_lumb");
}

TEST_F(Running, CratePushArmsOnlyTowardTheCrateOnTheGround) {
    SceneObject* crate = game.createObject("crate");
    struct Case {
        bool facingLeft;
        float crateDx;  // crate x less the hero's
        bool pushes;
    };
    const Case cases[] = {{false, 2, true}, {false, -2, false}, {true, -2, true}, {true, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing left " << c.facingLeft << ", crate at " << c.crateDx);
        resetPose();
        hero->isInTerrain = true;
        hero->speed = 13;
        hero->haRuotato = c.facingLeft;
        crate->setPosition({playerObject->position().x + c.crateDx, 0, 0});
        hero->enableCassaAnimazione(crate);
        EXPECT_EQ(armsState(), c.pushes ? "braccia_sposta_cassa" : "braccia_animation");
    }
    // The first case of the table once more, which pushed, now with isInTerrain off: that alone
    // must keep the arms from pushing.
    resetPose();
    hero->haRuotato = false;
    crate->setPosition({playerObject->position().x + 2, 0, 0});
    hero->isInTerrain = false;
    hero->enableCassaAnimazione(crate);
    EXPECT_EQ(armsState(), "braccia_animation");
}

// ---------------------------------------------------------- body parts

namespace {

// The parts are created before buildHero() because the hero looks them up by name, tag or place in
// the tree when he starts, so they must be in the scene by then.
class BodyParts : public HeroScene {
protected:
    void SetUp() override {
        ground();
        for (const char* name : {"lumbrin_spritesheet_1", "lumbrin_spritesheet_2"}) {
            SceneObject* foot = game.createObject(name);
            foot->addComponent<engine::SpriteRenderer>();
            feet.push_back(foot);
            inner.push_back(child(foot, std::string(name) + " inside"));
        }
        transform = game.createObject("transform");
        transform->setTag("corpotrasformazione");
        transform->addComponent<engine::SpriteRenderer>();
        ball = game.createObject("material_ball");
        healthBack = game.createObject("healthbarblack");
        healthBack->addComponent<engine::SpriteRenderer>();
        SceneObject* armsRoot = game.createObject("braccia");
        // Arm i lands at index 2i and its hand at 2i + 1, so the first arm takes 0 and 1 and the
        // third 4 and 5.
        for (int i = 0; i < 3; ++i) {
            SceneObject* a = child(armsRoot, "arm" + std::to_string(i));
            armSprites.push_back(a->addComponent<engine::SpriteRenderer>());
            armSprites.push_back(child(a, "hand")->addComponent<engine::SpriteRenderer>());
        }
        sheath = game.createObject("FoderaSword");
        rotating = game.createObject("rotating arm");
        rotating->setTag("?braccias");
        buildHero();
        settle();
    }
    std::vector<SceneObject*> feet, inner;
    std::vector<engine::SpriteRenderer*> armSprites;
    SceneObject* transform = nullptr;
    SceneObject* ball = nullptr;
    SceneObject* healthBack = nullptr;
    SceneObject* sheath = nullptr;
    SceneObject* rotating = nullptr;
};

bool on(SceneObject* o) { return o->getComponent<engine::SpriteRenderer>()->enabled(); }

}  // namespace

TEST_F(BodyParts, HidingTheBodyKeepsTheHealthBarBackingInView) {
    ASSERT_TRUE(hero->listaSpriteRotate.has_value());
    EXPECT_EQ(hero->piede1_dentro.get(), inner[0]);
    // The arms are the first and third child of "braccia", with their first children.
    EXPECT_EQ(hero->braccia_3.get(), armSprites[0]);
    EXPECT_EQ(hero->braccia_1.get(), armSprites[1]);
    EXPECT_EQ(hero->braccia_4.get(), armSprites[4]);
    EXPECT_EQ(hero->braccia_2.get(), armSprites[5]);

    // The backing starts switched off, so hiding the body has to switch it on; had it been on
    // already, the check would not show that.
    healthBack->getComponent<engine::SpriteRenderer>()->setEnabled(false);
    hero->x_nasocondi_personaggio();
    EXPECT_FALSE(on(transform));
    EXPECT_FALSE(on(shadow));
    EXPECT_FALSE(on(feet[0]) || on(feet[1]));
    // Hiding works in two ways: renderers are disabled on the transform, shadow, feet and arms,
    // while the inner feet, the ball, the sheath and the tagged arm are deactivated as objects.
    EXPECT_FALSE(inner[0]->activeSelf() || inner[1]->activeSelf());
    EXPECT_FALSE(armSprites[0]->enabled() || armSprites[1]->enabled() || armSprites[4]->enabled() ||
                 armSprites[5]->enabled());
    EXPECT_TRUE(armSprites[2]->enabled());  // the second arm is not one of the four
    EXPECT_FALSE(ball->activeSelf() || sheath->activeSelf() || rotating->activeSelf());
    EXPECT_TRUE(on(healthBack));

    hero->x_visualizza_personaggio();
    EXPECT_TRUE(on(transform) && on(shadow) && on(feet[0]) && on(feet[1]) && on(healthBack));
    EXPECT_TRUE(inner[0]->activeSelf() && inner[1]->activeSelf());
    EXPECT_TRUE(armSprites[0]->enabled() && armSprites[5]->enabled());
    EXPECT_TRUE(ball->activeSelf() && sheath->activeSelf() && rotating->activeSelf());
}

TEST_F(BodyParts, MovingThePartsBackShiftsEachByOneUnitToTheLeft) {
    const float armX = rotating->position().x;
    const float transformX = transform->position().x;
    hero->x_sposta_personaggio_andata();
    EXPECT_FLOAT_EQ(rotating->position().x, armX - 1);
    EXPECT_FLOAT_EQ(transform->position().x, transformX - 1);
    // This does not undo the first call: both move the parts 1 unit to the left, so the arm goes
    // from armX to armX - 1 to armX - 2.
    hero->x_sposta_personaggio_ritorno();
    EXPECT_FLOAT_EQ(rotating->position().x, armX - 2);
}
