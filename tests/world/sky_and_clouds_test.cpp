// The sky stretched to the orthographic view, and the cloud flow: drift
// directions, re-entry on the other side and the large-cloud swap.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "world/CloudFlow.h"
#include "world/SkyBG.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// A sprite one unit square at scale 1.
std::shared_ptr<engine::Sprite> unitSprite() {
    auto tex = std::make_shared<engine::Texture>();
    // 100 pixels make one unit here, so a cloud is 1 by 1 in the re-entry distances checked below.
    tex->width = tex->height = 100;
    return engine::Sprite::create(tex, {0, 0, 100, 100});
}

// A level with an orthographic camera of size 10 on an 800 x 1000 screen:
// the view runs from x -8 to 8 around the origin.
struct SkyLevel {
    engine::Game game;
    SceneObject* camera = nullptr;
    SkyLevel(bool withCamera = true) {
        engine::Log::setEcho(false);
        engine::Log::clear();
        // An aspect of 0.8: the half height of 10 gives a half width of 8.
        engine::Screen::setResolution(800, 1000, false);
        if (!withCamera) return;
        camera = game.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->setPosition({0, 0, -10});
        auto* cam = camera->addComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 10;
    }
    CloudFlow* clouds(int count, eCloudFlowBehavior how, float minSpeed, float maxSpeed, bool large = false,
                      float y = 3) {
        SceneObject* parent = game.createObject("Nuvole");
        // Kept inactive until the clouds and the settings are in place; switching the parent on at
        // the end lets CloudFlow start with them.
        parent->setActive(false);
        for (int i = 0; i < count; ++i) {
            SceneObject* c = game.createObject("nuvola", parent);
            // x runs -3, -1, 1, 3 and so on; the depth of 5 is checked again after re-entry.
            c->setLocalPosition({static_cast<float>(i) * 2 - 3, y, 5});
            c->addComponent<engine::SpriteRenderer>()->sprite = unitSprite();
        }
        auto* flow = parent->addComponent<CloudFlow>();
        flow->m_Behavior = how;
        flow->m_MinSpeed = minSpeed;
        flow->m_MaxSpeed = maxSpeed;
        flow->m_EnableLargeCloudLoop = large;
        parent->setActive(true);
        return flow;
    }
};

TEST(SkyBackground, FillsTheOrthographicView) {
    SkyLevel level;
    SceneObject* sky = level.game.createObject("Cielo");
    sky->addComponent<engine::SpriteRenderer>()->sprite = unitSprite();
    auto* bg = sky->addComponent<SkyBG>();
    level.game.step(1.0f / 60.0f);
    // The view is 2 * 8 wide and 2 * 10 high, and the sprite is one unit square, so the scale
    // equals the size of the view. z is not stretched.
    EXPECT_NEAR(sky->localScale().x, 16, 1e-4f);
    EXPECT_NEAR(sky->localScale().y, 20, 1e-4f);
    EXPECT_EQ(sky->localScale().z, 1);
    EXPECT_NEAR(bg->LeftMostOfScreen.x, -8, 1e-4f);
    EXPECT_NEAR(bg->RightMostOfScreen.x, 8, 1e-4f);

    // Without a camera there is no view to fill, and the scale has to stay as it was.
    SkyLevel dark(false);
    SceneObject* lone = dark.game.createObject("Cielo");
    lone->addComponent<engine::SpriteRenderer>()->sprite = unitSprite();
    lone->addComponent<SkyBG>();
    dark.game.step(1.0f / 60.0f);
    EXPECT_EQ(lone->localScale(), (Vector3{1, 1, 1}));
}

TEST(CloudDrift, DirectionsFollowTheBehaviour) {
    bool seenRight = false, seenLeft = false;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // Seeded before the clouds start, because direction and speed are drawn then.
        engine::Random::initState(seed);
        SkyLevel level;
        CloudFlow* flow = level.clouds(4, eCloudFlowBehavior::FlowTheSameWay, 0.05f, 0.3f);
        level.game.step(1.0f / 60.0f);
        const auto& s = flow->getCloudList();
        ASSERT_EQ(s.size(), 4u);
        for (const Cloud& c : s) {
            // The sign of the speed is the direction, and its size lies between the two limits.
            EXPECT_EQ(c.m_MoveSpeed > 0, s[0].m_MoveSpeed > 0);
            EXPECT_GE(std::abs(c.m_MoveSpeed), 0.05f);
            EXPECT_LE(std::abs(c.m_MoveSpeed), 0.3f);
        }
        (s[0].m_MoveSpeed > 0 ? seenRight : seenLeft) = true;
    }
    // The direction is random per level, so the seeds must have produced both, or one side would
    // go untested.
    EXPECT_TRUE(seenRight && seenLeft);

    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::initState(seed);
        SkyLevel level;
        CloudFlow* flow = level.clouds(5, eCloudFlowBehavior::SwitchLeftRight, 0.05f, 0.3f);
        level.game.step(1.0f / 60.0f);
        const auto& list = flow->getCloudList();
        ASSERT_EQ(list.size(), 5u);
        // Neighbours in the list go opposite ways, whichever way the first one goes.
        for (std::size_t i = 1; i < list.size(); ++i)
            EXPECT_NE(list[i].m_MoveSpeed > 0, list[i - 1].m_MoveSpeed > 0) << i;
        EXPECT_EQ(list[0].m_OriginalLocalPos, (Vector3{-3, 3, 5}));
        EXPECT_FALSE(list[0].m_CloudFollower);
    }
}

TEST(CloudDrift, ReEntryOnTheOtherSide) {
    bool seenRight = false, seenLeft = false;
    for (unsigned seed = 1; seed <= 12 && !(seenRight && seenLeft); ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::initState(seed);
        SkyLevel level;
        // With both limits at 20 the speed is fixed, a third of a unit per frame; 120 frames cover
        // 40 units, more than the 16 of the view.
        CloudFlow* flow = level.clouds(1, eCloudFlowBehavior::FlowTheSameWay, 20, 20);
        level.game.step(1.0f / 60.0f);
        SceneObject* cloud = level.game.find("Nuvole")->child(0);
        const bool right = flow->getCloudList()[0].m_MoveSpeed > 0;
        float lastX = cloud->localPosition().x;
        bool wrapped = false;
        for (int i = 0; i < 120 && !wrapped; ++i) {
            level.game.step(1.0f / 60.0f);
            const float x = cloud->localPosition().x;
            // A step against the direction of flow is the jump to the other side. The loop ends on
            // that frame, so the position read below is the re-entry point before further drift.
            wrapped = right ? x < lastX : x > lastX;
            lastX = x;
        }
        ASSERT_TRUE(wrapped);
        const Vector3 p = cloud->localPosition();
        if (right) {
            seenRight = true;
            // The left edge of the view less one cloud width, so the cloud comes in from outside.
            EXPECT_NEAR(p.x, -8 - 1, 1e-4f);
            EXPECT_GE(p.y, -5);  // within half the orthographic size of the parent's origin
            EXPECT_LE(p.y, 5);
            EXPECT_GT(flow->getCloudList()[0].m_MoveSpeed, 0);
        } else {
            seenLeft = true;
            EXPECT_NEAR(p.x, 8 + 1, 1e-4f);
            EXPECT_GE(p.y, 3 - 1);  // within one cloud height of its start
            EXPECT_LE(p.y, 3 + 1);
            EXPECT_LT(flow->getCloudList()[0].m_MoveSpeed, 0);
        }
        EXPECT_FLOAT_EQ(p.z, 5);  // the depth of its bounds
    }
    EXPECT_TRUE(seenRight && seenLeft);
}

TEST(CloudDrift, TheLargeCloudSwapKeepsSpeedAndHeight) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::initState(seed);
        SkyLevel level;
        // The wide speed range makes a speed drawn anew at the swap almost sure to differ from the
        // old one.
        CloudFlow* flow = level.clouds(1, eCloudFlowBehavior::FlowTheSameWay, 0.05f, 20, true);
        level.game.step(1.0f / 60.0f);
        SceneObject* parent = level.game.find("Nuvole");
        // The trailer is a second child of the parent, but the pair has one entry in the list.
        ASSERT_EQ(parent->childCount(), 2);
        ASSERT_EQ(flow->getCloudList().size(), 1u);
        // A copy, since the swap changes the entry in the list.
        const Cloud before = flow->getCloudList()[0];
        SceneObject* leader = before.m_Cloud.get();
        SceneObject* trailer = before.m_CloudFollower.get();
        ASSERT_NE(trailer, nullptr);
        EXPECT_EQ(trailer->parent(), parent);
        const float dir = before.m_MoveSpeed > 0 ? 1.0f : -1.0f;
        // One cloud width behind the leader, seen in the direction of flow.
        EXPECT_NEAR(trailer->localPosition().x, leader->localPosition().x - dir, 1e-4f);
        // At most 200 s of level time, so a flow that does not swap fails the check below and does
        // not hang.
        for (int i = 0; i < 6000 && flow->getCloudList()[0].m_Cloud.get() == leader; ++i) level.game.step(1.0f / 30.0f);
        const Cloud& after = flow->getCloudList()[0];
        // The two change roles: the old leader becomes the trailer and is used again.
        ASSERT_EQ(after.m_Cloud.get(), trailer);
        EXPECT_EQ(after.m_CloudFollower.get(), leader);
        EXPECT_EQ(after.m_MoveSpeed, before.m_MoveSpeed);
        EXPECT_EQ(trailer->localPosition().y, 3);
        EXPECT_EQ(leader->localPosition().y, 3);
    }
}

TEST(CloudDrift, WithoutAnOrthographicCameraItWarnsEveryFrameAndMovesNothing) {
    SkyLevel level(false);
    level.clouds(2, eCloudFlowBehavior::FlowTheSameWay, 1, 1);
    level.game.runFrames(3);
    EXPECT_EQ(level.game.find("Nuvole")->child(0)->localPosition(), (Vector3{-3, 3, 5}));
    // One warning per frame; the count relies on SkyLevel having cleared the log.
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 3u);
    EXPECT_TRUE(engine::Log::contains("There is no Orthographic camera in the scene.", engine::LogLevel::Warning));
}

}  // namespace
