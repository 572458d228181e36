// Letting go of a rope: the chain control hands the hero his release once,
// which drops a ring's side grip (keeping the push of an arrow held toward
// it) and the travelling rings' start.
#include <gtest/gtest.h>

#include "player/AdaptorPlayer.h"
#include "world/InfoChains.h"

#include "world/ChainScene.h"

using namespace chaintest;

namespace {

class RopeRelease : public ChainScene {
protected:
    // A one-link ring taken from the given side.
    void grabRing(const std::string& name, bool right) {
        SceneObject* ring = chain(name, "rope2D", 1);
        auto* info = link(ring, 0)->addComponent<InfoChains>();
        (right ? info->isAnelloAggrappamentoDestro : info->isAnelloAggrappamentoSinistro) = true;
        touch(link(ring, 0));
        game.step(kStep);
    }
};

}  // namespace

TEST_F(RopeRelease, LettingGoDropsTheSideGripAndKeepsThePushOfTheArrowHeld) {
    struct Case {
        const char* name;
        bool rightRing;
        bool rightHeld, leftHeld;
        bool pushRight, pushLeft;
    };
    const Case cases[] = {
        {"right ring, right arrow held", true, true, false, true, false},
        {"right ring, no arrow", true, false, false, false, false},
        {"right ring, left arrow held", true, false, true, false, false},
        {"left ring, left arrow held", false, false, true, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grabRing("anello_" + std::to_string(n++), c.rightRing);
        ASSERT_TRUE(hero->getIsInRope());
        ASSERT_TRUE(hero->isInAggrappamento());
        AnelloAutomatico::startRing = true;
        hero->applicationForceRight_from_aggrappamento = hero->applicationForceLeft_from_aggrappamento = true;
        hero->setArrowRightDown(c.rightHeld);
        hero->arrowLeftDown = c.leftHeld;
        hero->setIsInRope(false);  // what the mover's jump off does
        game.step(kStep);
        EXPECT_FALSE(hero->isInAggrappamento());
        EXPECT_FALSE(AnelloAutomatico::startRing);
        EXPECT_EQ(hero->applicationForceRight_from_aggrappamento, c.pushRight);
        EXPECT_EQ(hero->applicationForceLeft_from_aggrappamento, c.pushLeft);
        hero->setArrowRightDown(false);
        hero->arrowLeftDown = false;
    }
}

TEST_F(RopeRelease, TheReleaseComesOncePerLettingGoAndNotWithoutAGrab) {
    // Off any rope from the start: the chain control hands no release.
    AnelloAutomatico::startRing = true;
    game.step(kStep);
    EXPECT_TRUE(AnelloAutomatico::startRing);

    grabRing("anello", true);
    hero->setIsInRope(false);
    game.step(kStep);
    ASSERT_FALSE(AnelloAutomatico::startRing);
    // A later travelling ring sets it again; staying off the rope leaves it set.
    AnelloAutomatico::startRing = true;
    game.step(kStep);
    game.step(kStep);
    EXPECT_TRUE(AnelloAutomatico::startRing);
}
