// Rope hanging, the hero's side: the grip point, the side state, the lock
// after a jump off and the release of a side grip.
#include <gtest/gtest.h>

#include <memory>

#include "world/AnelloAutomatico.h"

#include "HeroScene.h"

using namespace herotest;

namespace {

// A health record whose rope control reports a side grip.
class GripRecord : public AdaptorPlayer {
public:
    bool left = false;
    bool right = false;
    int resets = 0;
    bool isAggrappamentoSinistro() const override { return left; }
    bool isAggrappamentoDetro() const override { return right; }
    void resetAggrappamento() override {
        ++resets;
        left = right = false;
    }
};

class Rope : public HeroScene {
protected:
    void SetUp() override {
        ground();
        buildHero();
        settle();
        ASSERT_EQ(hero->jumpCount, 0);
        grip = game.createObject("grip");
        grip->setPosition({5, 10, 0});
    }
    float runGameSeconds(float seconds) {
        float t = 0;
        while (t < seconds - 1e-6f) {
            game.step(kFrame);
            t += game.deltaTime();
        }
        return t;
    }
    void hang() {
        hero->setInRopeFollowObject(grip);
        hero->setIsInRope(true);
    }
    SceneObject* grip = nullptr;
};

}  // namespace

// Grabbed facing one way the mover hangs right under the grip point; turned
// the other way it sits 2 units to the side.
TEST_F(Rope, MoverHangsUnderTheGripAndTwoUnitsAsideAfterATurn) {
    struct Case {
        const char* name;
        bool grabbedFacingLeft;
        float turnedX;
        int firstEnter, turnedOnce;
    };
    const Case cases[] = {{"grabbed facing right", false, 7, 2, 1}, {"grabbed facing left", true, 3, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mover->firstEnterInRope = -1;
        hero->haRuotato = c.grabbedFacingLeft;
        hang();
        game.step(kFrame);
        EXPECT_FLOAT_EQ(moverObject->position().x, 5);
        EXPECT_FLOAT_EQ(moverObject->position().y, 10 - 1.6f);
        EXPECT_EQ(mover->firstEnterInRope, c.firstEnter);
        hero->haRuotato = !c.grabbedFacingLeft;
        game.step(kFrame);
        EXPECT_FLOAT_EQ(moverObject->position().x, c.turnedX);
        EXPECT_EQ(mover->haRuotatoAlmenoUnaVolta, c.turnedOnce);
        hero->setIsInRope(false);
        game.step(kFrame);
        EXPECT_EQ(mover->firstEnterInRope, -1);
    }
}

// After a jump off the hero cannot grab for 0.15 s and the mover ignores the
// rope for 0.4 s (of game time).
TEST_F(Rope, JumpOffLocksGrabbingAndTheRopeSteps) {
    hang();
    game.step(kFrame);
    mover->jumpForce(0.6f);
    EXPECT_FALSE(hero->getIsInRope());
    EXPECT_TRUE(hero->isDisableAggramentoRope());
    runGameSeconds(0.13f);
    EXPECT_TRUE(hero->isDisableAggramentoRope());
    runGameSeconds(0.04f);
    EXPECT_FALSE(hero->isDisableAggramentoRope());

    hang();  // grabbed again at once: the mover does not hang yet
    game.step(kFrame);
    EXPECT_NE(moverObject->position().y, 10 - 1.6f);
    runGameSeconds(0.3f);
    EXPECT_FALSE(mover->notEnterInRope);
    game.step(kFrame);
    EXPECT_FLOAT_EQ(moverObject->position().y, 10 - 1.6f);
}

TEST_F(Rope, LeavingWithLeftHeldStartsAtMinusTwentyTowardTheRunSpeed) {
    hang();
    game.step(kFrame);
    hero->arrowLeftDown = true;
    mover->fineSlato();
    EXPECT_FLOAT_EQ(mover->currentSpeed, -20);
    EXPECT_FLOAT_EQ(mover->horizontal, -12);
    EXPECT_TRUE(mover->isInFineSalto);
}

// Letting go of a side grip with the arrow of that side held sets that side's
// push flag; the rings stop starting by themselves in every case.
TEST_F(Rope, LettingGoOfASideGripSetsThePushFlagOfAHeldArrow) {
    auto record = std::make_shared<GripRecord>();
    hero->autoPlayer = record;
    struct Case {
        const char* name;
        bool gripLeft, gripRight, leftHeld, rightHeld;
        bool pushLeft, pushRight;
        int resets;
    };
    const Case cases[] = {
        {"right grip, right held", false, true, false, true, false, true, 1},
        {"right grip, left held", false, true, true, false, false, false, 1},
        {"left grip, left held", true, false, true, false, true, false, 1},
        {"no grip, right held", false, false, false, true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record->left = c.gripLeft;
        record->right = c.gripRight;
        record->resets = 0;
        hero->arrowLeftDown = c.leftHeld;
        hero->arrowRightDown = c.rightHeld;
        hero->applicationForceLeft_from_aggrappamento = hero->applicationForceRight_from_aggrappamento = false;
        EXPECT_EQ(hero->isInAggrappamento(), c.gripLeft || c.gripRight);
        EXPECT_EQ(hero->isInAggrappamentoDestro(), c.gripRight);
        EXPECT_EQ(hero->isInAggrappamentoSinistro(), c.gripLeft);
        AnelloAutomatico::startRing = true;
        hero->outOfTheRope();
        EXPECT_FALSE(AnelloAutomatico::startRing);
        EXPECT_EQ(hero->applicationForceLeft_from_aggrappamento, c.pushLeft);
        EXPECT_EQ(hero->applicationForceRight_from_aggrappamento, c.pushRight);
        EXPECT_EQ(record->resets, c.resets);
        EXPECT_FALSE(hero->isInAggrappamento());
    }
}

// The push flag then stops the hero's sideways slide when that arrow is released.
TEST_F(Rope, ThePushFlagStopsTheSlideOnRelease) {
    auto* body2d = playerObject->addComponent<engine::Rigidbody2D>();
    body2d->gravityScale = 0;
    hero->rb = body2d;
    auto record = std::make_shared<GripRecord>();
    record->right = true;
    hero->autoPlayer = record;
    hero->arrowRightDown = true;
    hero->outOfTheRope();
    ASSERT_TRUE(hero->applicationForceRight_from_aggrappamento);
    body2d->setVelocity({6, 3});
    hero->set_BUTTON_Right_up();
    EXPECT_FLOAT_EQ(body2d->velocity().x, 0);
    EXPECT_FLOAT_EQ(body2d->velocity().y, 3);
    EXPECT_FALSE(hero->applicationForceRight_from_aggrappamento);
    AnelloAutomatico::startRing = false;
}

TEST_F(Rope, FirstEnterRecordsTheFacingOnce) {
    struct Case {
        int before;
        bool facingLeft;
        int after;
    };
    const Case cases[] = {{-1, true, 1}, {-1, false, 2}, {1, false, 1}, {2, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.before << ", facing left " << c.facingLeft);
        mover->firstEnterInRope = c.before;
        hero->haRuotato = c.facingLeft;
        mover->setFirstEnterInrope();
        EXPECT_EQ(mover->firstEnterInRope, c.after);
    }
}
