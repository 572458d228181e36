// The small level components of the hero's controls: the input unlock after
// an intro, the pedal button and the keyboard test mover.
#include <gtest/gtest.h>

#include "engine/physics3d.h"
#include "engine/texture.h"
#include "player/RipristinaInput.h"
#include "player/TouchRace.h"
#include "player/WASDPlayerMove.h"

#include "HeroScene.h"

using namespace herotest;

namespace {

class LevelComponents : public HeroScene {};

}  // namespace

TEST_F(LevelComponents, IntroUnlockSwapsSpritesThreeSecondsEarlierAndUnlocksInput) {
    struct Case {
        float timeInputStar;
        float spritesAt;  // game seconds after start
    };
    // The swap comes at timeInputStar minus 3, but not below zero: 5 gives 2, while 2 would give
    // -1 and so swaps at the start.
    for (Case c : {Case{2, 0}, Case{5, 2}}) {
        SCOPED_TRACE(c.timeInputStar);
        // Each case has its own game, so its clock and objects start fresh.
        engine::Game local;
        auto* h = local.createObject("Player")->addComponent<CharacterMove>();
        auto a = std::make_shared<engine::Sprite>();
        auto b = std::make_shared<engine::Sprite>();
        auto makeSprite = [&](const char* name, std::shared_ptr<engine::Sprite> s) {
            SceneObject* o = local.createObject(name);
            o->addComponent<engine::SpriteRenderer>()->sprite = std::move(s);
            return o;
        };
        SceneObject* source1 = makeSprite("source1", a);
        SceneObject* source2 = makeSprite("source2", b);
        SceneObject* target1 = makeSprite("target1", nullptr);
        SceneObject* target2 = makeSprite("target2", nullptr);
        SceneObject* o = local.createObject("intro");
        // Inactive while the component is added and filled in, so its start-up runs only after
        // setActive(true), with every field in place.
        o->setActive(false);
        auto* unlock = o->addComponent<RipristinaInput>();
        unlock->timeInputStar = c.timeInputStar;
        unlock->changeSprite1 = source1;
        unlock->goChange1 = target1;
        unlock->changeSprite2 = source2;  // its target is not set: the pair is skipped
        o->setActive(true);
        local.step(kFrame);
        // Locked after the start-up frame, so the unlock seen at the end is the work of the timer.
        h->setDisableInput(true);  // the intro locks input
        EXPECT_EQ(unlock->player.get(), h);

        auto sprite = [](SceneObject* t) { return t->getComponent<engine::SpriteRenderer>()->sprite; };
        EXPECT_EQ(sprite(target1) == a, c.spritesAt == 0);
        // Game time runs 1.25 times as fast as the seconds given to runFor(), hence the division.
        // For the case of 5, 2.1 / 1.25 = 1.68 seconds carry the game just past the swap at 2, and
        // the 2.4 seconds further down carry it past 5.
        local.runFor((c.spritesAt + 0.1f) / 1.25f, kFrame);
        EXPECT_EQ(sprite(target1), a);
        EXPECT_EQ(sprite(target2), nullptr);
        EXPECT_TRUE(h->disableInput);
        local.runFor((c.timeInputStar - c.spritesAt) / 1.25f, kFrame);
        EXPECT_FALSE(h->disableInput);
    }
}

TEST_F(LevelComponents, PedalButtonHoldsItsFlagWhilePressed) {
    auto* pedal = game.createObject("pedal")->addComponent<TouchRace>();
    // The handlers are reached by their string names, so the test also covers their registration.
    EXPECT_TRUE(pedal->callMethod("onPointerDownRaceButton"));
    EXPECT_TRUE(pedal->isRacePressed);
    game.step(kFrame);
    // A whole frame passes with the button held, which shows that the flag is not cleared from
    // frame to frame.
    EXPECT_TRUE(pedal->isRacePressed);
    EXPECT_TRUE(pedal->callMethod("onPointerUpRaceButton"));
    EXPECT_FALSE(pedal->isRacePressed);
    EXPECT_FALSE(pedal->isbrakePressed);
}

TEST_F(LevelComponents, KeyboardTestMoverWalksForwardAndTurns) {
    SceneObject* o = game.createObject("walker");
    auto* body = o->addComponent<engine::Rigidbody>();
    // There is no ground in this scene, so with gravity the body would fall during the walk.
    body->useGravity = false;
    auto* walker = o->addComponent<WASDPlayerMove>();
    game.step(kFrame);
    EXPECT_EQ(walker->_rigidBody.get(), body);
    EXPECT_EQ(walker->stepSpeed, 10);
    EXPECT_EQ(walker->lookAroundSpeed, 150);

    engine::Input::pressKey("w");
    game.runFrames(60, kFrame);
    EXPECT_GT(o->position().z, 1);
    EXPECT_NEAR(o->position().x, 0, 1e-3f);
    engine::Input::releaseKey("w");
    game.runFrames(60, kFrame);

    engine::Input::pressKey("d");
    game.runFrames(30, kFrame);
    const float y = o->eulerAngles().y;
    // The two bounds also fix the direction: a turn the other way would read as negative or as
    // more than 180, and fail either way.
    EXPECT_GT(y, 10);
    EXPECT_LT(y, 180);
}
