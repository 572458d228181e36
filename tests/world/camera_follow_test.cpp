// The main follow camera: where it frames the hero, how the game modes shift
// it, the fall-death line, the alternative target and the lock.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "world/camera/SmoothCameraFollow.h"

#include "HeroScene.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using herotest::HeroScene;

// Steps a real hero's game with a follow camera and checks where the camera ends up, in world
// units or as the target's place on screen. Flags on the hero and the mover choose the framing,
// while stopFollow and lockCamera on the camera component override it. The camera is smoothed and
// carries its velocity from frame to frame, so tests that measure from rest first run two seconds.
// One frame then shows that it glides, and a longer run shows where it settles.
class FollowCamera : public HeroScene {
protected:
    void SetUp() override {
        ground();
        buildHero();
        settle();
        // The camera aims at this separate object, not at the hero, so a test can move the aim
        // while the hero stands still.
        target = world->createObject("bersaglio");
        target->setPosition({5, 1, 0});
        SceneObject* o = world->createObject("Main Camera");
        o->setTag("MainCamera");
        o->setPosition({0, 0, -10});
        cam = o->addComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 8;
        follow = o->addComponent<SmoothCameraFollow>();
        follow->target = target;
        game.step(kFrame);
    }
    // Where the target shows on screen (fractions of width and height).
    engine::Vector2 onScreen() const {
        // Viewport fractions start at the lower left corner, so x = 0.2 lies left of the centre
        // and y = 0.4 a little below it.
        const Vector3 v = cam->worldToViewportPoint(target->position());
        return {v.x, v.y};
    }
    Vector3 camAt() const { return cam->object().position(); }
    // Full visible width of the camera.
    float width() const { return 2 * cam->orthographicSize * cam->aspect(); }
    void run(float realSeconds) { game.runFor(realSeconds, kFrame); }

    SceneObject* target = nullptr;
    engine::Camera* cam = nullptr;
    SmoothCameraFollow* follow = nullptr;
};

TEST_F(FollowCamera, FramesTheHeroLeftOfCentreAndGlidesAcrossAfterATurn) {
    run(2);
    EXPECT_NEAR(onScreen().x, 0.2f, 1e-3);
    EXPECT_NEAR(onScreen().y, 0.4f, 1e-3);
    EXPECT_FLOAT_EQ(camAt().z, -10);

    // Turning moves the resting place from 0.2 to 0.65 of the width, and the camera must cross
    // over without a jump.
    hero->haRuotato = true;
    game.step(kFrame);
    const float afterOneFrame = onScreen().x;
    EXPECT_GT(afterOneFrame, 0.2f + 1e-3) << "it glides";
    EXPECT_LT(afterOneFrame, 0.4f);
    run(0.25f);
    EXPECT_LT(onScreen().x, 0.65f - 0.05f) << "still on its way after the smoothing time";
    run(2);
    EXPECT_NEAR(onScreen().x, 0.65f, 1e-3);
    EXPECT_NEAR(onScreen().y, 0.4f, 1e-3);
}

TEST_F(FollowCamera, TheFallLineKillsOnceTheFrameTheCameraSinksBelowIt) {
    run(2);
    SceneObject* line = world->createObject("linea");
    follow->y_distruggi_player = line;
    line->setPosition({0, camAt().y - 0.5f, 0});
    // The aim drops by 0.2 and the line lies 0.5 below the camera, so even a camera that followed
    // fully would stay above it.
    target->setPosition(target->position() + Vector3{0, -0.2f, 0});
    game.step(kFrame);
    EXPECT_FALSE(follow->isDistrutto) << "the camera is still above the line";

    target->setPosition(target->position() + Vector3{0, -10, 0});
    // The test runs before the frame's move: the frame after the camera has
    // sunk below the line.
    for (int i = 0; i < 60 && camAt().y >= line->position().y; ++i) game.step(kFrame);
    // The loop may also end after its 60 frames, so this confirms that the camera really sank
    // below the line.
    ASSERT_LT(camAt().y, line->position().y);
    EXPECT_FALSE(follow->isDistrutto);
    game.step(kFrame);
    ASSERT_TRUE(follow->isDistrutto);
    EXPECT_TRUE(hero->isPlayerDead);
    EXPECT_TRUE(follow->lockCamera) << "the hero's death froze the camera";

    // Once: unfrozen and below the line again, nothing fires.
    hero->isPlayerDead = false;
    // Must be released by hand: a locked camera neither moves nor checks the line, and the test
    // for a single kill would prove nothing.
    follow->lockCamera = false;
    game.runFrames(5, kFrame);
    EXPECT_FALSE(hero->isPlayerDead);
    EXPECT_LT(camAt().y, line->position().y) << "it keeps following the fall";
    // Re-armed, it fires again.
    follow->settaIsDistrutto(false);
    // The camera is still below the line, so one frame is enough once the flag is cleared.
    game.step(kFrame);
    EXPECT_TRUE(follow->isDistrutto);
    EXPECT_TRUE(hero->isPlayerDead);
}

// lastPositionGiocoPalletta holds the last height aimed at in normal play and stands still during
// the ball game. The camera settles 9.5 above it even though the target rises by 6.
TEST_F(FollowCamera, TheBallGameFreezesTheHeightNineAndAHalfAboveTheLastAim) {
    run(2);
    const float aimed = camAt().y;
    EXPECT_FLOAT_EQ(follow->lastPositionGiocoPalletta, aimed);
    hero->gioco_palla_UpDown = true;
    target->setPosition(target->position() + Vector3{3, 6, 0});
    run(2);
    EXPECT_NEAR(camAt().y, aimed + 9.5f, 1e-2) << "whatever the ball does vertically";
    EXPECT_FLOAT_EQ(follow->lastPositionGiocoPalletta, aimed);
    EXPECT_NEAR(onScreen().x, 0.2f, 1e-3) << "x still follows";

    hero->gioco_palla_UpDown = false;
    game.step(kFrame);
    // This is the aimed height, not the smoothed one, so it takes in the whole rise of 6 in a
    // single frame, while the camera itself still needs time.
    EXPECT_FLOAT_EQ(follow->lastPositionGiocoPalletta, aimed + 6) << "the aimed height follows again at once";
    run(2);
    EXPECT_NEAR(onScreen().y, 0.4f, 1e-3);
}

// The runner step starts from the camera's place with the spring already
// pulled toward the framing point, so the camera aims 15.5 ahead and
// settles short of it.
TEST_F(FollowCamera, TheRunnerModeAimsFifteenAndAHalfAhead) {
    run(2);
    const Vector3 framed = camAt();
    // The target sits at 0.2 of the width and the camera's centre at 0.5, so the camera stands 0.3
    // of the width ahead of it.
    EXPECT_NEAR(framed.x - target->position().x, 0.3f * width(), 1e-2);
    // Clears what is left of the glide, so that the step worked out below can also start from zero
    // velocity.
    follow->velocity = {};
    mover->isRunnerGame = true;
    game.step(kFrame);
    Vector3 v;
    // Repeats the camera's single step: 15.5 ahead, smoothing time 0.25. The frame is multiplied
    // by the time scale because the camera moves in game time.
    const Vector3 expected = engine::mathf::smoothDamp(framed, framed + Vector3{15.5f, 0, 0}, v, 0.25f, kFrame * game.timeScale());
    EXPECT_NEAR(camAt().x, expected.x, 1e-3);
    EXPECT_NEAR(camAt().y, follow->lastPositionGiocoPalletta, 1e-3) << "at the aimed height of the frame";
    EXPECT_FLOAT_EQ(camAt().z, -10);
    run(2);
    EXPECT_GT(camAt().x, framed.x + 5);
    EXPECT_LT(camAt().x, framed.x + 15.5f);
    EXPECT_NEAR(camAt().y, framed.y, 1e-2);
}

TEST_F(FollowCamera, StopFollowFollowsTheOtherTargetInXAndYAndKeepsItsDepth) {
    run(2);
    SceneObject* other = world->createObject("inquadratura");
    // The depth of 3 must be ignored; only x and y are taken over.
    other->setPosition({40, 7, 3});
    follow->targetFollow = other;
    follow->stopFollow = true;
    game.step(kFrame);
    const float firstStep = camAt().x;
    // One frame must not carry the camera most of the way to x = 40.
    EXPECT_LT(firstStep, 39) << "smoothed";
    run(2);
    EXPECT_NEAR(camAt().x, 40, 1e-2);
    EXPECT_NEAR(camAt().y, 7, 1e-2);
    EXPECT_FLOAT_EQ(camAt().z, -10);

    follow->stopFollow = false;
    game.step(kFrame);
    EXPECT_GT(camAt().x, 30) << "back to the hero smoothly";
    run(2);
    EXPECT_NEAR(onScreen().x, 0.2f, 1e-3);
}

TEST_F(FollowCamera, NoTargetFollowsTheOtherTargetOrStays) {
    // SetUp ran only one frame, so the camera was still gliding. With no target it must stop
    // exactly where it is, without drifting on.
    follow->target = nullptr;
    const Vector3 at = camAt();
    run(0.5f);
    EXPECT_EQ(camAt(), at) << "neither target: it stays";
    SceneObject* other = world->createObject("inquadratura");
    other->setPosition({-20, 4, 0});
    // stopFollow stays false here: a missing main target is enough to make the camera follow the
    // other one.
    follow->targetFollow = other;
    run(2);
    EXPECT_NEAR(camAt().x, -20, 1e-2);
}

TEST_F(FollowCamera, LockedNothingMovesAndTheFallLineDoesNotRun) {
    run(2);
    SceneObject* line = world->createObject("linea");
    // The line is far above the camera, so an unlocked camera would kill the hero on the next
    // frame. The target is moved away too, so either kind of reaction would show.
    line->setPosition({0, 1000, 0});
    follow->y_distruggi_player = line;
    follow->lockCamera = true;
    const Vector3 at = camAt();
    target->setPosition({80, -5, 0});
    run(1);
    EXPECT_EQ(camAt(), at);
    EXPECT_FALSE(follow->isDistrutto);
    EXPECT_FALSE(hero->isPlayerDead);
}

}  // namespace
