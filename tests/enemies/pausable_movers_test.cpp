// The flip part, the pausable patrol mover and the ranged mover with its wheel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EnemyScene.h"
#include "enemies/EnemyFlipHorizontale.h"
#include "enemies/EnemyFollowPlayer.h"
#include "enemies/EnemyFollowPlayerRange.h"
#include "player/Character_friend_script.h"

using namespace enemytest;

namespace {

// Places three kinds of moving enemy parts in a scene, puts the hero at chosen spots and checks
// whether they flip, walk or stand still. The parts read the hero's position as the game steps, so
// each test sets the positions first and then steps. Pausing has its own checks: a paused part
// keeps its timer running but does nothing with it. The table tests either carry one part's state
// from row to row or build a fresh mover for each row.
class PausableMovers : public EnemyScene {
protected:
    // The part stands at y 1, which is why the flip table also puts the hero at that height.
    EnemyFlipHorizontale* makeFlip(float x) {
        SceneObject* o = game.createObject("flip");
        o->setPosition({x, 1, 0});
        auto* f = o->addComponent<EnemyFlipHorizontale>();
        f->ruotaFaccia = true;
        return f;
    }
    // isFollowPlayer is set while the object is inactive, so the mover has its mode when it
    // starts. Fields that tests set on the returned mover arrive after activation but before the
    // first step.
    template <class Mover>
    Mover* makeMover(float x, bool follow = false) {
        SceneObject* o = game.createObject("mover");
        o->setActive(false);
        o->setPosition({x, 0, 0});
        auto* m = o->addComponent<Mover>();
        m->isFollowPlayer = follow;
        o->setActive(true);
        return m;
    }
};

}  // namespace

TEST_F(PausableMovers, FlipNeedsTheHeroStrictlyMoreThanOneUnitToASide) {
    struct Case {
        const char* name;
        float heroX;
        float scaleY;  // after the step
        bool roateRight;
    };
    // In order: each row starts where the one before left the part.
    const Case cases[] = {
        {"exactly 1 to the right: still", 1, 1, false},
        {"past 1 to the right: flips", 1.01f, -1, true},
        {"exactly 1 to the left: still", -1, -1, true},
        {"past 1 to the left: flips back", -1.01f, 1, false},
        {"further left: stays", -5, 1, false},
    };
    makeHero(0);
    EnemyFlipHorizontale* f = makeFlip(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heroTo(c.heroX);
        heroObject->setPosition({c.heroX, 1, 0});
        steps(1);
        // The flip shows as a mirrored y scale, 1 to -1 and back, not as a turn.
        EXPECT_FLOAT_EQ(f->object().localScale().y, c.scaleY);
        EXPECT_EQ(f->roateRight, c.roateRight);
        // Both flags are false until the first flip. rotateLeft becomes true when the part flips
        // back to the left, so the row with the hero at exactly -1 still expects false.
        EXPECT_EQ(f->rotateLeft, !c.roateRight && c.heroX < -1);
    }
}

// The hero is straight above the part, at y 11 against 1, so its right axis must end up as (0, 1).
// The 200 steps give the turn time to settle.
TEST_F(PausableMovers, FlipAimsAboutTheViewAxis) {
    makeHero(0);
    heroObject->setPosition({0, 11, 0});
    EnemyFlipHorizontale* f = makeFlip(0);
    f->ruotaFaccia = false;
    f->isFollowPlayer = true;
    steps(200);
    EXPECT_NEAR(f->object().right().y, 1, 1e-3);
    EXPECT_NEAR(f->object().right().x, 0, 1e-3);
}

// One timer round takes about 1 s and uses two draws: 2 after the first. During the pause the
// timer stays scheduled but the count holds at 2; after the restart one more round brings it to 4.
TEST_F(PausableMovers, FlipAttackDrawsTwiceAndAPauseOnlyReschedules) {
    makeHero(200);
    Enemy e = makeController("flip", 0, {{"attackA", 10, 1}});
    e.anim->old_animation = e.model;
    auto* f = e.object->addComponent<EnemyFlipHorizontale>();
    f->animazione3dObj = e.object;
    e.object->setActive(true);
    steps(1);
    EXPECT_EQ(e.clip(), "walk");
    runUntil(game.time() + 1.05);
    // Kept: the part's own draw and the controller's both count.
    EXPECT_EQ(e.uses(0), 2);
    EXPECT_EQ(e.clip(), "attackA");

    f->IsPauseMove(true);
    runUntil(game.time() + 2.05);
    EXPECT_EQ(e.uses(0), 2);
    EXPECT_TRUE(f->isInvoking(EnemyFlipHorizontale::kTimer));
    f->restartPauseMove();
    EXPECT_FALSE(f->IsPauseMove());
    EXPECT_EQ(e.clip(), "walk");
    runUntil(game.time() + 1.05);
    EXPECT_EQ(e.uses(0), 4);
}

// Taking the controller is tied to the part finding the hero by itself. With player already filled
// in, anim3d stays empty and the controller's sequence is not drawn from.
TEST_F(PausableMovers, FlipWithTheHeroSetInTheEditorNeverTakesItsController) {
    makeHero(200);
    Enemy e = makeController("flip", 0, {{"attackA", 10, 1}});
    auto* f = e.object->addComponent<EnemyFlipHorizontale>();
    f->animazione3dObj = e.object;
    f->player = heroObject;
    e.object->setActive(true);
    steps(100);
    EXPECT_FALSE(f->anim3d);
    // The controller builds its own sequence when it starts; the flip never draws from it.
    EXPECT_EQ(e.uses(0), 0);
}

TEST_F(PausableMovers, PatrolFirstGoesLeftAndTurnsAtTenEitherSide) {
    makeHero(0);
    auto* m = makeMover<EnemyFollowPlayer>(0);
    EXPECT_EQ(m->rangePosition, 10);
    EXPECT_FALSE(m->dirRight);
    steps(1);
    EXPECT_LT(m->object().position().x, 0);
    float lo = 0, hi = 0;
    // 1500 steps are enough to reach both ends, so the extremes show the turning points at -10 and
    // 10. The tolerance covers the overshoot of a step.
    for (int i = 0; i < 1500; ++i) {
        steps(1);
        lo = std::min(lo, m->object().position().x);
        hi = std::max(hi, m->object().position().x);
    }
    EXPECT_NEAR(lo, -10, 0.05);
    EXPECT_NEAR(hi, 10, 0.05);
}

// The follow distance is strict: the mover at 0 walks with the hero at 39 and stands with him at
// 40. The band runs from y -1 to 5, so a hero at 6 is above it.
TEST_F(PausableMovers, PatrolMoverStandsStillWhenTheHeroIsFarOutOfTheBandOrPaused) {
    struct Case {
        const char* name;
        float heroX, heroY;
        bool band;
        bool pause;
        bool moves;
    };
    const Case cases[] = {
        {"near", 39, 1, false, false, true},
        {"40 away", 40, 1, false, false, false},
        {"inside the band", 0, 1, true, false, true},
        {"above the band", 0, 6, true, false, false},
        {"paused", 0, 1, false, true, false},
    };
    makeHero(0);
    SceneObject* low = game.createObject("low");
    low->setPosition({0, -1, 0});
    SceneObject* high = game.createObject("high");
    high->setPosition({0, 5, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heroObject->setPosition({c.heroX, c.heroY, 0});
        auto* m = makeMover<EnemyFollowPlayer>(0, true);
        if (c.band) {
            m->g_minY = low;
            m->g_maxY = high;
        }
        m->IsPauseMove(c.pause);
        steps(10);
        EXPECT_EQ(m->object().position().x != 0, c.moves);
        // Each row gets a new mover at 0, because "moved" is judged by x no longer being 0.
        SceneObject::destroyImmediate(&m->object());
    }
}

// Walking depends on the character in control: the hero at 100 is outside -50 to 50, so the mover
// stands while he is in control and walks when the friend at 5 takes over. The wheel is less
// strict and turns in both rows, as the friend is inside the range; it stops when both are
// outside.
TEST_F(PausableMovers, RangedMoverMeasuresAgainstTheCharacterUnderControl) {
    struct Case {
        const char* name;
        bool heroInControl;
        float heroX, friendX;
        float rangeMin, rangeMax;
        bool moves, wheelTurns;
    };
    const Case cases[] = {
        {"second character near", false, 100, 5, -50, 50, true, true},
        {"hero in control and far", true, 100, 5, -50, 50, false, true},
        {"both outside the range", true, 5, 5, 10, 20, false, false},
        {"target inside the range", true, 15, 15, 10, 20, true, true},
    };
    makeHero(0);
    SceneObject* friendObject = game.createObject("friend");
    auto* second = friendObject->addComponent<Character_friend_script>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->enablePlayerMove = c.heroInControl;
        heroTo(c.heroX);
        friendObject->setPosition({c.friendX, 1, 0});
        auto* m = makeMover<EnemyFollowPlayerRange>(0);
        m->firend = second;
        m->rangeXMin = c.rangeMin;
        m->rangeXMax = c.rangeMax;
        SceneObject* wheel = game.createObject("wheel", &m->object());
        m->ruotaPlayer = wheel;
        m->ruotaVelocita = 90;
        steps(10);
        EXPECT_EQ(m->object().position().x != 0, c.moves);
        // After 10 steps at 90 the wheel has turned just a little, so any z rotation above a tiny
        // threshold counts as turning.
        EXPECT_EQ(std::fabs(wheel->localRotation().z) > 1e-4f, c.wheelTurns);
        SceneObject::destroyImmediate(&m->object());
    }
}

TEST_F(PausableMovers, RangedMoverBouncesOnItsSpan) {
    makeHero(0);
    auto* m = makeMover<EnemyFollowPlayerRange>(0, true);
    m->rangeXMin = -100;
    m->rangeXMax = 100;
    // rangePosition sets the span that is walked, here 3 to either side. The wide range from -100
    // to 100 merely keeps the hero inside it, so that the mover does not stop.
    m->rangePosition = 3;
    float lo = 0, hi = 0;
    for (int i = 0; i < 600; ++i) {
        steps(1);
        lo = std::min(lo, m->object().position().x);
        hi = std::max(hi, m->object().position().x);
    }
    EXPECT_NEAR(lo, -3, 0.05);
    EXPECT_NEAR(hi, 3, 0.05);
}
