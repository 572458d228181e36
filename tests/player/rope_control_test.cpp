// The hero's use of his chain control: the climb-out test and the swing of
// the jump press, the landing's climb reset, the on-screen arrows on a rope.
#include <gtest/gtest.h>

#include "world/MyRopeControl.h"

#include "HeroScene.h"

using namespace herotest;

namespace {

class RopeControl : public HeroScene {
protected:
    void SetUp() override {
        ground();
        buildHero();
        rope = playerObject->addComponent<MyRopeControl>();
        bar = game.createObject("JumpBarAmount")->addComponent<engine::Image>();
        hero->jumpBar = bar;
        settle();
        ASSERT_EQ(hero->jumpCount, 0);
    }
    MyRopeControl* rope = nullptr;
    engine::Image* bar = nullptr;
};

}  // namespace

TEST_F(RopeControl, TheJumpPressOnARope) {
    struct Case {
        const char* name;
        bool outOfClimbing, penzola;
        bool leftRightBlocked;
    };
    // The press goes on into the launch, which spends the bar; only the
    // climb-out case keeps it as it was.
    const Case cases[] = {
        {"hanging", false, false, false},
        {"swinging: the swing ends and the arrows are blocked", false, true, true},
        {"climbing out: nothing", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->setIsInRope(true);
        hero->setDisableLeftRight(false);
        hero->jumpCount = 1;
        rope->setOutOfClimbing(c.outOfClimbing);
        rope->isPenzola = c.penzola;
        bar->setFillAmount(0.2f);
        hero->Jump();
        EXPECT_EQ(rope->isPenzola, c.outOfClimbing);
        EXPECT_EQ(hero->disableLeftRight, c.leftRightBlocked);
        if (c.outOfClimbing) {
            EXPECT_FLOAT_EQ(bar->fillAmount(), 0.2f);
            EXPECT_EQ(hero->jumpCount, 1);
        }
    }
}

TEST_F(RopeControl, LandingEndsTheClimbOut) {
    rope->setOutOfClimbing(true);
    hero->jumpCount = 1;
    hero->resetJumpGravity(true);
    EXPECT_FALSE(rope->isOutOfClimbingVerical());
}

TEST_F(RopeControl, TheOnScreenArrowsDriveTheClimbOnARope) {
    rope->settaTipologiaDiClimbing("rope2D_climbing");
    hero->setIsInRope(true);
    hero->set_BUTTON_Right_down();
    EXPECT_TRUE(rope->climbingFrontPress);
    EXPECT_TRUE(rope->isStartClimb_up);
    hero->set_BUTTON_Right_up();
    EXPECT_FALSE(rope->climbingFrontPress);
    EXPECT_FALSE(rope->isStartClimb_up);
    hero->set_BUTTON_Left_down();
    EXPECT_TRUE(rope->climbingBackPress);
    hero->set_BUTTON_Left_up();
    EXPECT_FALSE(rope->climbingBackPress);

    // Off the rope the arrows leave the chain control alone.
    hero->setIsInRope(false);
    hero->set_BUTTON_Right_down();
    EXPECT_FALSE(rope->climbingFrontPress);
}

TEST_F(RopeControl, WhileDanglingTheArrowReleaseKeepsTheAnimationAndStops) {
    rope->isPenzola = true;
    hero->speed = 5;
    hero->set_BUTTON_Right_up();
    EXPECT_FLOAT_EQ(hero->speed, 0);
}
