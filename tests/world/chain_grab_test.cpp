// The hero's chain control: the grab and its refusals, the chain kinds, the
// auto-climb from link to link, the arms' climbing animations and letting go.
#include <gtest/gtest.h>

#include "engine/input.h"
#include "world/InfoChains.h"

#include "ChainScene.h"

using namespace chaintest;

namespace {

// Adds stepping by the fixed step of 0.02 s, which lets the tests below count the climb in whole
// steps.
class ChainGrab : public ChainScene {
protected:
    void steps(int n) {
        for (int i = 0; i < n; ++i) game.step(kStep);
    }
};

}  // namespace

// The kind is read from parts of the tag, and one tag may set two flags: the orizontal chain is
// also a climbing one. The autoclimbing tag must not count as climbing, although it contains that
// word.
TEST_F(ChainGrab, TheLinkTagGivesTheChainKind) {
    struct Case {
        const char* tag;
        bool grabbed, autoclimbing, climbing, orizontal;
    };
    const Case cases[] = {
        {"rope2D", true, false, false, false},
        {"xx_rope2D_xx", true, false, false, false},  // a substring is enough: a swinging chain
        {"rope2D_climbing", true, false, true, false},
        {"rope2D_climbing_orizontal", true, false, true, true},
        {"rope2D_autoclimbing", true, true, false, false},
        {"terrain", false, false, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // He lets go before each case; otherwise the refusal expected for the terrain tag would
        // find him still on the previous chain.
        hero->setIsInRope(false);
        SceneObject* links = chain("catena_" + std::to_string(n++), c.tag, 3);
        touch(link(links, 1));
        EXPECT_EQ(hero->getIsInRope(), c.grabbed);
        if (!c.grabbed) continue;
        EXPECT_EQ(rope->isCordaAutoclimbing, c.autoclimbing);
        EXPECT_EQ(rope->isCordaClimbing, c.climbing);
        EXPECT_EQ(rope->isCordaClimbing_orizontal, c.orizontal);
        EXPECT_EQ(rope->catenaPadre.get(), links);
        // Still 3 after several grabs, so the static list is refilled for each chain and not added
        // to.
        EXPECT_EQ(MyRopeControl::chains.size(), 3u);
    }
}

// The refusal comes late in the grab: by then the jump count has gone from 2 to 0 and the arms
// already show the rope pose. Only the hanging itself is withheld, so code that reads the arms'
// state cannot take it as proof of a grab.
TEST_F(ChainGrab, ADisabledHingeOnTheTouchedLinkRefusesTheGrab) {
    SceneObject* links = chain("catena", "rope2D_climbing", 3);
    hero->jumpCount = 2;
    disableHinge(link(links, 1));
    touch(link(links, 1));
    EXPECT_FALSE(hero->getIsInRope());
    EXPECT_EQ(hero->jumpCount, 0) << "the jump state is reset all the same";
    EXPECT_EQ(armsState(), "braccia_corda");
}

TEST_F(ChainGrab, GrabsAreRefusedForAMomentAfterAJumpOff) {
    SceneObject* links = chain("catena", "rope2D", 3);
    // No step runs between this call and the touch, so the touch surely falls within the refusal
    // time.
    hero->disableDisableAggrappamentoRopeDealy();
    touch(link(links, 0));
    EXPECT_FALSE(hero->getIsInRope());
}

// The same link is touched twice and only the static sensor flag changes in between. A refused
// touch must therefore leave nothing behind that blocks a later one.
TEST_F(ChainGrab, ACornerChainNeedsTheFrontSensorOnTerrain) {
    SceneObject* links = chain("catena", "rope2D", 3);
    links->addComponent<InfoChains>()->setIsInCorner(true);
    touch(link(links, 0));
    EXPECT_FALSE(hero->getIsInRope());
    ContactRight::isInTerrainLateral = true;
    touch(link(links, 0));
    EXPECT_TRUE(hero->getIsInRope());
}

// Link 2 is touched, yet the settings come from link 0: speed 7 and its grip point. Link 1 carries
// 99 and a ring flag, and neither may reach the rope control. The grab also lifts the left-right
// lock that was set just before it.
TEST_F(ChainGrab, TheFirstLinksSettingsAreReadAndALatersAreIgnored) {
    SceneObject* links = chain("catena", "rope2D_autoclimbing", 3);
    SceneObject* grip = child(link(links, 0), "presa");
    auto* first = link(links, 0)->addComponent<InfoChains>();
    first->followPosizioneSullaCatena = grip;
    first->speedAutoclimbing = 7;
    auto* second = link(links, 1)->addComponent<InfoChains>();
    second->speedAutoclimbing = 99;
    second->isAnelloAggrappamentoDestro = true;
    hero->setDisableLeftRight(true);
    touch(link(links, 2));
    EXPECT_TRUE(hero->getIsInRope());
    EXPECT_EQ(hero->getRopeFollow(), grip);
    EXPECT_FALSE(hero->disableLeftRight);
    EXPECT_FLOAT_EQ(rope->speedAutoclimbing, 7);
    EXPECT_FALSE(rope->getIsAggrappamentoDestro());
    EXPECT_EQ(rope->infoChainRiferiment.get(), link(links, 0));
}

// A ring taken from one side turns the hero to face it; the health record
// reports the grip through the rope control.
TEST_F(ChainGrab, ARingTurnsTheHeroToItsSide) {
    // haRuotato is true when the hero faces left. A right ring must leave him facing right and a
    // left ring facing left, so he turns only when he starts out facing the other way.
    struct Case {
        const char* name;
        bool right;
        bool facingLeft;
        bool turned;
    };
    const Case cases[] = {{"right ring, facing left", true, true, true},
                          {"right ring, facing right", true, false, false},
                          {"left ring, facing right", false, false, true},
                          {"left ring, facing left", false, true, false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hero carries his facing over from the case before, so he is turned only when it
        // differs. The five steps give the turn time to finish before the ring is touched.
        if (hero->haRuotato != c.facingLeft) {
            hero->ruotaAPersonaggio();
            steps(5);
        }
        ASSERT_EQ(hero->haRuotato, c.facingLeft);
        SceneObject* ring = chain("anello_" + std::to_string(n++), "rope2D", 1);
        auto* info = link(ring, 0)->addComponent<InfoChains>();
        (c.right ? info->isAnelloAggrappamentoDestro : info->isAnelloAggrappamentoSinistro) = true;
        touch(link(ring, 0));
        steps(5);
        // The inequality works as an exclusive or: facing left and turned gives false, facing
        // right and turned gives true, and without a turn the facing stays as it was.
        EXPECT_EQ(hero->haRuotato, c.facingLeft != c.turned);
        EXPECT_EQ(hero->getAdaptorPlayer()->isAggrappamentoDetro(), c.right);
        EXPECT_EQ(hero->getAdaptorPlayer()->isAggrappamentoSinistro(), !c.right);
        // Clears the grip, so that the next case cannot pass on the side left over from this one.
        hero->getAdaptorPlayer()->resetAggrappamento();
        EXPECT_FALSE(hero->getAdaptorPlayer()->isAggrappamento());
    }
}

// Link 4 is touched, but the climb still begins at link 1 and passes each link in order up to link
// 5. Link 0 is never a parent.
TEST_F(ChainGrab, AutoClimbHangsTheHeroOnLinksOneToTheLast) {
    SceneObject* links = chain("catena", "rope2D_autoclimbing", 6);
    link(links, 0)->addComponent<InfoChains>()->speedAutoclimbing = 3;
    touch(link(links, 4));
    ASSERT_TRUE(hero->getIsInRope());
    std::vector<SceneObject*> parents;
    // Short frames: at most one physics step each.
    for (int i = 0; i < 160; ++i) {
        // 160 frames of 0.005 s make 0.8 s, far longer than five links need at this rate, so the
        // rest of the run shows that he stays on the last link.
        game.step(0.005f);
        SceneObject* p = playerObject->parent();
        // Notes a parent only when it changes. With longer frames he could pass two links between
        // looks and one would be missing from the list.
        if (p && (parents.empty() || parents.back() != p)) parents.push_back(p);
    }
    const std::vector<SceneObject*> expected{link(links, 1), link(links, 2), link(links, 3), link(links, 4),
                                             link(links, 5)};
    EXPECT_EQ(parents, expected);
    EXPECT_EQ(rope->chainIndex, 5);
    EXPECT_EQ(MyRopeControl::collidedChain.get(), link(links, 5));
}

// Two steps make 0.04 and the index stays 0; the third makes 0.06 and it becomes 1. The next 30
// steps would be enough for the whole chain, so stopping at 2 is the work of the disabled hinge on
// link 3: he stays on the link before it.
TEST_F(ChainGrab, AutoClimbRateAndHaltAtADisabledHinge) {
    SceneObject* links = chain("catena", "rope2D_autoclimbing", 6);
    link(links, 0)->addComponent<InfoChains>()->speedAutoclimbing = 1;
    disableHinge(link(links, 3));
    touch(link(links, 0));
    // At rate 1 the timer passes 0.05 on the third step of 0.02 s.
    steps(2);
    EXPECT_EQ(rope->chainIndex, 0);
    steps(1);
    EXPECT_EQ(rope->chainIndex, 1);
    steps(30);
    EXPECT_EQ(rope->chainIndex, 2);
    EXPECT_EQ(playerObject->parent(), link(links, 2));
}

TEST_F(ChainGrab, JumpingOffLetsGoOfTheLinkInPlaceAndTheClimbStartsAgain) {
    SceneObject* links = chain("catena", "rope2D_autoclimbing", 4);
    link(links, 0)->addComponent<InfoChains>()->speedAutoclimbing = 3;
    touch(link(links, 0));
    steps(20);
    ASSERT_EQ(playerObject->parent(), link(links, 3));
    // The chain sways: the hero goes with it, and keeps that place when he lets go.
    links->setPosition({3.5f, 8, 0});
    // Read after the chain has moved. As a child of link 3 he has moved with it, so this is the
    // swayed place and not the one where he was hung.
    const Vector3 place = playerObject->position();
    hero->setIsInRope(false);  // what the mover's jump off does
    game.step(kStep);
    EXPECT_EQ(playerObject->parent(), nullptr);
    // Letting go must keep the world position. The half unit leaves room for what one physics step
    // does to a hero who is free again.
    EXPECT_NEAR(playerObject->position().x, place.x, 0.5f);
    EXPECT_EQ(rope->chainIndex, 0);
    // Off the rope the climb does not hang him on again.
    steps(10);
    EXPECT_EQ(playerObject->parent(), nullptr);

    // A second auto-climbing chain starts from its first link.
    SceneObject* second = chain("seconda", "rope2D_autoclimbing", 3, 10);
    // The loop below ends on the first frame that gives him a parent, so the check sees the first
    // link he is hung on: link 1, as in the full climb.
    touch(link(second, 0));
    while (!playerObject->parent()) game.step(0.005f);
    EXPECT_EQ(playerObject->parent(), link(second, 1));
}

// While he hangs, the hero is a child of a link, so switching off or destroying the chain would
// take him along. He has to be detached before that happens, and he must also stop counting as on
// the rope, or he would hang in the air.
TEST_F(ChainGrab, AChainThatGoesAwayLetsTheHeroGoFirst) {
    struct Case {
        const char* name;
        bool destroy;
    };
    const Case cases[] = {{"switched off", false}, {"destroyed", true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* links = chain("catena_" + std::to_string(n++), "rope2D_autoclimbing", 4);
        touch(link(links, 0));
        steps(10);
        // Without this the case would prove nothing: a hero who is not yet a child of the chain
        // cannot be lost with it.
        ASSERT_TRUE(playerObject->isChildOf(links));
        if (c.destroy) SceneObject::destroy(links);
        else links->setActive(false);
        game.step(kStep);
        ASSERT_TRUE(playerObject->isPresent());
        EXPECT_TRUE(playerObject->activeInHierarchy());
        EXPECT_EQ(playerObject->parent(), nullptr);
        EXPECT_FALSE(hero->getIsInRope()) << "he falls";
    }
}

// The key goes through the real input, so this covers the path from key to arms: press starts the
// climb-up and sets the flag, release brings back the rope pose and clears it.
TEST_F(ChainGrab, HoldingRightOnAClimbingChainStartsTheClimbUpOnce) {
    SceneObject* links = chain("catena", "rope2D_climbing", 3);
    touch(link(links, 1));
    ASSERT_TRUE(hero->getIsInRope());
    EXPECT_EQ(armsState(), "braccia_corda");
    engine::Input::pressKey("right");
    game.step(kStep);
    EXPECT_EQ(armsState(), "braccia_climb_up");
    EXPECT_TRUE(rope->climbingFrontPress);
    auto* a = arms->getComponent<engine::Animator>();
    // Ten steps are 0.2 s. An animation restarted on every frame would still stand near zero, so
    // the normalized time tells the two apart.
    steps(10);
    // Held, it goes on rather than starting again every frame.
    EXPECT_EQ(armsState(), "braccia_climb_up");
    EXPECT_GT(a->getCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);
    engine::Input::releaseKey("right");
    game.step(kStep);
    EXPECT_EQ(armsState(), "braccia_corda");
    EXPECT_FALSE(rope->climbingFrontPress);
}

// Calls the control's handlers directly, with no key and no step between, so each state seen is
// the result of the call just before it. Right takes over from a running climb-down and clears its
// flag; the stop call returns the arms to the rope pose.
TEST_F(ChainGrab, TheClimbAnimationsFollowTheControlTable) {
    SceneObject* links = chain("catena", "rope2D_climbing", 3);
    touch(link(links, 1));
    rope->downLeft2();
    EXPECT_EQ(armsState(), "braccia_climb_down");
    // The climb-down runs: releasing right leaves it playing.
    rope->RightUP();
    EXPECT_EQ(armsState(), "braccia_climb_down");
    rope->downRight2();
    EXPECT_FALSE(rope->climbingBackPress);
    EXPECT_EQ(armsState(), "braccia_climb_up");
    rope->animationClimbUp_Stop();
    EXPECT_EQ(armsState(), "braccia_corda");

    // On a swinging chain left and right play nothing.
    SceneObject* swing = chain("altalena", "rope2D", 3);
    touch(link(swing, 1));
    rope->downLeft2();
    rope->downRight2();
    EXPECT_EQ(armsState(), "braccia_corda");
}

TEST_F(ChainGrab, TheHeroKeepsHisPlaceBesideAGripThatTravels) {
    struct Case {
        const char* name;
        bool withGrip;
        bool jumpedOff;
        // Only a hero who is on the rope and whose link names a grip point is carried. Take away
        // either condition and the ring leaves without him.
        bool carried;  // when the ring moves 5 to the right
    };
    const Case cases[] = {{"hanging from a grip point", true, false, true},
                          {"a chain without one", false, false, false},
                          {"after the jump off", true, true, false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rings stand at x 3, 13 and 23, so a ring that has moved 5 to the right is still
        // clear of the next one.
        SceneObject* ring = chain("anello_" + std::to_string(n), "rope2D", 1, 3 + 10.0f * n);
        ++n;
        // A ring that travels is a body moved by its parent.
        link(ring, 0)->getComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        if (c.withGrip)
            link(ring, 0)->addComponent<InfoChains>()->followPosizioneSullaCatena = child(link(ring, 0), "presa");
        // Places him half a unit left of the link and 0.8 below. That offset must survive both the
        // grab and the ride: he is not pulled onto the grip point.
        playerObject->setPosition(link(ring, 0)->position() + Vector3{-0.5f, -0.8f, 0});
        touch(link(ring, 0));
        ASSERT_TRUE(hero->getIsInRope());
        steps(2);
        const Vector3 before = playerObject->position();
        EXPECT_NEAR(before.x, link(ring, 0)->position().x - 0.5f, 1e-4f) << "no jump at the grab";
        if (c.jumpedOff) hero->setIsInRope(false);
        ring->setPosition(ring->position() + Vector3{5, 0, 0});
        steps(2);
        // Makes sure the ring really travelled; if the link had stayed behind, the two cases in
        // which he is not carried would pass for the wrong reason.
        ASSERT_NEAR(link(ring, 0)->position().x, ring->position().x, 1e-4f);
        const float moved = playerObject->position().x - before.x;
        if (c.carried) {
            EXPECT_NEAR(moved, 5, 1e-3f);
            EXPECT_NEAR(playerObject->position().y, before.y, 1e-3f);
        } else {
            EXPECT_LT(moved, 1);
        }
        hero->setIsInRope(false);
    }
}
