// Back-and-forth movers, waypoint followers, bubble emitters and the waterfall.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "engine/game.h"
#include "engine/material.h"
#include "engine/particle_system.h"
#include "engine/physics2d.h"
#include "engine/physics3d.h"
#include "engine/resources.h"
#include "engine/renderer.h"
#include "utils/AnimationFadeInOut.h"
#include "utils/RotateObj.h"
#include "world/BollaEsplodi.h"
#include "world/FollowPoints.h"
#include "world/GeneratoreBollaVerticale.h"
#include "world/Move_lef_right.h"
#include "world/Move_up_down.h"
#include "world/Waterfall.h"
#include "world/bolleCollider.h"
#include "world/zz_moving_patform.h"

#include "WaterScene.h"

using namespace watertest;

namespace {

// Helpers here build a mover in a known state and leave it to the test to advance the clock. Those
// whose component must be configured before it goes live switch the object off, add and fill in
// the component, then switch it on again; a new helper for such a component should keep that
// order. The up-down helper adds to an active object, so its fields must be set before the next
// step.
class MoversAndBubbles : public WaterScene {
protected:
    // Advances in slices of 0.005 s until the physics counter changes, so a test can look at the
    // state right after a physics step. The loop has no limit of its own: if the counter can't
    // advance, as with a stopped clock, it doesn't return.
    void onePhysicsStep() {
        const long long before = game.physicsStepCount();
        while (game.physicsStepCount() == before) game.step(0.005f);
    }
    SceneObject* at(const std::string& name, Vector3 p) {
        SceneObject* o = game.createObject(name);
        o->setPosition(p);
        return o;
    }
    // An up-down mover on `o` with its two bounds and its speeds up and down.
    Move_up_down* upDown(SceneObject* o, float start, float end, float up, float down) {
        auto* m = o->addComponent<Move_up_down>();
        m->positionyStart = start;
        m->positionyEnd = end;
        m->speed = up;
        m->speed_down = down;
        return m;
    }
    // A wheel turning at 50 whose turn the mover flips at its bounds.
    RotateObj* wheelOf(Move_up_down* m) {
        SceneObject* wheel = at("ruota_ascensore", {0, 0, 0});
        auto* turn = wheel->addComponent<RotateObj>();
        turn->speed = 50;
        // The mover reaches the wheel only through this list. A turn negates the wheel's speed, 50
        // to -50 and back, so the sign tells a test whether the number of turns so far is odd or
        // even.
        m->listaRotazione.push_back(wheel);
        return turn;
    }
    // A follower on a path of three points 1 apart on x, each at `speed` per step.
    FollowPoints* threePointFollower(float speed = 0.5f) {
        SceneObject* o = at("seguace", {0, 0, 0});
        // Off while the path and speeds are filled in, so the follower goes live with both lists
        // complete.
        o->setActive(false);
        auto* f = o->addComponent<FollowPoints>();
        // The points lie at x 10, 11 and 12, so subtracting 10 from the follower's x gives the
        // index of the point it stands on.
        for (int i = 0; i < 3; ++i) f->followPath.push_back(at("punto" + std::to_string(i), {10.0f + i, 5, 0}));
        f->speedList = {speed, speed, speed};
        o->setActive(true);
        return f;
    }
    // A bubble at x 5 whose limit is 2, with a burst template "scoppio" whose visible child starts off.
    BollaEsplodi* bubblePastItsLimit() {
        SceneObject* burst = game.createTemplate("scoppio");
        // The child starts off so that a test finding it active in a clone knows the burst
        // switched it on.
        game.createObject("visibile", burst)->setActive(false);
        // Only x is past the limit of 2; y and z are 0. The bubble is therefore due to burst on
        // its first physics step, without having to travel.
        SceneObject* o = at("bolla", {5, 0, 0});
        o->setActive(false);
        auto* b = o->addComponent<BollaEsplodi>();
        b->esplosioneBolla = burst;
        b->maxUpper = 2;
        o->setActive(true);
        return b;
    }
};

TEST_F(MoversAndBubbles, LeftRightTurnsAtOnceBeyondABound) {
    SceneObject* o = at("piattaforma", {0, 3, 0});
    auto* m = o->addComponent<Move_lef_right>();
    // The reach is 1 around an initial x of 0, so the later placements at 5 and -5 are both well
    // outside it, on opposite sides.
    m->spostamento = 1;
    EXPECT_FLOAT_EQ(m->initialPosition, 0);
    o->setPosition({5, 3, 0});  // beyond the right bound before it starts
    onePhysicsStep();
    EXPECT_FALSE(m->dirRight) << "turned on the first step";
    // The baseline is taken after the turning step, so the next comparison measures only movement
    // made with the new direction.
    const float turnedAt = o->position().x;
    onePhysicsStep();
    EXPECT_LT(o->position().x, turnedAt);
    o->setPosition({-5, 3, 0});
    game.step(kStep);
    EXPECT_TRUE(m->dirRight);
}

TEST_F(MoversAndBubbles, UpDownTurnsAtItsBoundsFlippingTheListedRotations) {
    SceneObject* o = at("ascensore", {0, 0, 0});
    // Both distances are 0.1 from the starting height 0. The checks below allow 0.25 either way,
    // because a turn comes only once a step has carried the mover past its bound.
    Move_up_down* m = upDown(o, 0.1f, 0.1f, 3, 3);
    wheelOf(m);
    std::vector<bool> up;
    for (int i = 0; i < 40; ++i) {
        game.step(kStep);
        up.push_back(m->dirRight);
        EXPECT_LE(o->position().y, 0.25f);
        EXPECT_GE(o->position().y, -0.25f);
    }
    // The height checks alone would also pass for a lift that never moved; a recorded false proves
    // that it reached the top and turned.
    EXPECT_NE(std::find(up.begin(), up.end(), false), up.end()) << "it went down";
    // The hero's body entering sets his elevator flag; other shapes do not.
    m->onTriggerEnter2D(shape2D("bullet_pistol_one"));
    EXPECT_FALSE(hero->elevator);
    m->onTriggerEnter2D(shape2D("CollisionTagPlayer"));
    EXPECT_TRUE(hero->elevator);
}

TEST_F(MoversAndBubbles, UpDownSlowerDownRepeatsTheTurnEachFrameAboveTheTop) {
    SceneObject* o = at("ascensore", {0, 0, 0});
    // An upward speed of 0 keeps the mover from rising further, so its height above the top at 0.5
    // changes only through the descent at 1.
    Move_up_down* m = upDown(o, 0.5f, 5, 0, 1);
    RotateObj* turn = wheelOf(m);
    // Overshot: about 0.02 down per frame needs three frames to get back under the top.
    o->setPosition({0, 0.56f, 0});
    // The first three frames find the mover above 0.5 and each negates the wheel: 50 to -50, to
    // 50, to -50. The fourth finds it back under the top and leaves -50 alone.
    const float after[] = {-50, 50, -50, -50};
    for (float speed : after) {
        game.step(kFrame);
        EXPECT_FLOAT_EQ(turn->speed, speed) << "y " << o->position().y;
    }
}

// Each frame's move is that frame's step turned by the object's world turn of
// that frame, to the bit (zero signs included), whatever changed since the
// frame before.
TEST_F(MoversAndBubbles, UpDownStepsAlongItsOwnAxesAsTheyAreAtEachFrame) {
    SceneObject* holder = at("supporto", {2, 0, 0});
    SceneObject* o = at("bolla", {1, 2, 0});
    // Bounds of 100 are far beyond what the finite rows can travel, so no turn interferes with
    // them and the direction changes only where a row sets it.
    Move_up_down* m = upDown(o, 100, 100, 2, 3);
    struct Row {
        const char* name;
        std::function<void()> change;
        float frame;
    };
    // The rows build on each other: speed, direction, rotation and parent carry over. The longer
    // frame, for example, still runs at the 5 set by the row before it, so reordering rows changes
    // what they test.
    const Row rows[] = {
        {"as made", [] {}, kFrame},
        {"faster", [m] { m->speed = 5; }, kFrame},
        {"a longer frame", [] {}, 2 * kFrame},
        {"going down", [m] { m->dirRight = false; }, kFrame},
        {"going down at no speed from a negative zero height",
         [o, m] {
             // Moving down at speed 0 gives a step of -0.0f, and -0.0f plus -0.0f stays negative,
             // while adding +0.0f would give +0.0f. This row catches a mover that loses the sign
             // of zero.
             o->setPosition({1, -0.0f, 0});
             m->speed_down = 0;
         },
         kFrame},
        {"turned, at speed again",
         [o, m] {
             o->setEulerAngles({0, 0, 30});
             m->speed_down = 3;
         },
         kFrame},
        {"turned by a hair", [o] { o->rotate({0, 0, 1e-3f}); }, kFrame},
        {"under a turned parent",
         [o, holder] {
             o->setParent(holder);
             holder->setEulerAngles({0, 0, -45});
         },
         kFrame},
        {"the parent turned further", [holder] { holder->rotate({0, 0, 10}); }, kFrame},
        {"unturned again, at an endless speed",
         [o, m] {
             // Keep this row last, since the height is no longer finite after it. Infinity times a
             // zero component gives NaN, which never equals itself under ==, but a comparison of
             // bytes can still match it.
             o->setParent(nullptr);
             o->setRotation({});
             m->dirRight = true;
             m->speed = std::numeric_limits<float>::infinity();
         },
         kFrame},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.change();
        // Place, turn and direction are copied before the step because the expected move starts
        // from them; read afterwards, they would already include the result.
        const Vector3 before = o->position();
        const engine::Quaternion turn = o->rotation();
        const bool up = m->dirRight;
        game.step(r.frame);
        // The delta is read back from the engine instead of using the row's frame length, so that
        // the expected product starts from the same float the engine reports. A rounding
        // difference would fail the bitwise check.
        const float dt = engine::Time::deltaTime();
        const Vector3 want = before + turn * Vector3{0, up ? m->speed * dt : -m->speed_down * dt, 0};
        // The expected point is computed in world space but compared with the local position, so
        // under a parent it must first be brought into the parent's space.
        const Vector3 wantLocal = o->parent() ? o->parent()->inverseTransformPoint(want) : want;
        const Vector3 got = o->localPosition();
        // Comparing bytes tells -0.0f from +0.0f, which == treats as equal.
        EXPECT_EQ(std::memcmp(&got, &wantLocal, sizeof got), 0)
            << got.x << " " << got.y << " " << got.z << " for " << wantLocal.x << " " << wantLocal.y << " " << wantLocal.z;
    }
}

TEST_F(MoversAndBubbles, FollowerArrivesAtZeroOneTwoOneOneZeroZeroOne) {
    FollowPoints* f = threePointFollower(1);
    // With a speed of a whole leg per step, every physics step is one arrival.
    std::vector<int> arrivals;
    for (int i = 0; i < 8; ++i) {
        onePhysicsStep();
        // The cast truncates, so an x just short of a point would count as the point before it.
        // The sequence therefore holds only if the follower lands on its points and doesn't stop
        // slightly early.
        arrivals.push_back(static_cast<int>(f->object().position().x) - 10);
    }
    // The first entry is 0 although the object was made at the origin, more than ten units away:
    // the follower is put on its first point, not walked there. On the way back, points 1 and 0
    // each take two steps.
    EXPECT_EQ(arrivals, (std::vector<int>{0, 1, 2, 1, 1, 0, 0, 1}));
}

TEST_F(MoversAndBubbles, OneWayFollowerStopsAtTheNextPoint) {
    FollowPoints* f = threePointFollower(1);
    f->isOnlyAndata = true;
    // Six steps at a whole leg each would be enough to reach x 12 and come back, so ending at 11
    // shows a stop and not a lack of time.
    for (int i = 0; i < 6; ++i) game.step(kStep);
    EXPECT_EQ(f->countPoints, 2);
    EXPECT_FLOAT_EQ(f->object().position().x, 11);
}

TEST_F(MoversAndBubbles, StoppedOrSinglePointOrSpeedlessFollowersStay) {
    struct Case {
        const char* name;
        int points;
        int speeds;
        bool running;
    } cases[] = {
        {"stopped", 3, 3, false},
        {"one point", 1, 1, true},
        {"no speed for its point", 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = at(std::string("seguace_") + c.name, {0, 0, 0});
        o->setActive(false);
        auto* f = o->addComponent<FollowPoints>();
        for (int i = 0; i < c.points; ++i) f->followPath.push_back(at("p", {20.0f + i, 1, 0}));
        // With a count of 0 the list is empty, so the first point has no speed entry to read.
        f->speedList.assign(static_cast<std::size_t>(c.speeds), 0.5f);
        f->isAzioneRun = c.running;
        o->setActive(true);
        for (int i = 0; i < 5; ++i) game.step(kStep);
        // Five steps at 0.5 cover at most 2.5 units from the origin, so x 20 can only come from
        // being placed on the first point. Even a stopped follower is placed there.
        EXPECT_FLOAT_EQ(o->position().x, 20);
    }
}

TEST_F(MoversAndBubbles, ChainPushFromTheCurrentSpeed) {
    struct Case {
        float speed;
        // The expected pushes are 1200 times the speed, 0.3 giving 360 and 0.2 giving 240, but
        // slow followers push nothing: 0.15 gives 0, not 180. The cut-off lies somewhere from 0.15
        // up to 0.2.
        engine::Vector2 push;
    } cases[] = {{0.3f, {360, 0}}, {0.15f, {0, 0}}, {0.2f, {240, 0}}, {0, {0, 0}}};
    FollowPoints* f = threePointFollower();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        f->speedList = {c.speed};
        // The speed is looked up for the current target, so index 0 must be selected for the
        // single entry to be the one used.
        f->currentTarget = 0;
        EXPECT_NEAR(f->getForceCorrispective().x, c.push.x, 1e-3f);
        EXPECT_EQ(f->getForceCorrispective().y, 0);
    }
    f->speedList.clear();
    // An empty speed list has to give 0 and not read past its end.
    EXPECT_EQ(f->getConceptualSpeed(), 0);
}

TEST_F(MoversAndBubbles, OnePointPlatformStaysOnceArrived) {
    SceneObject* o = at("piattaforma_punti", {0, 0, 0});
    o->setActive(false);
    auto* p = o->addComponent<zz_moving_patform>();
    // The component moves the object it sits on, so the object's own position shows the result.
    p->platform = o;
    p->moveSpeed = 50;
    p->points.push_back(at("unico_punto", {1, 2, 0}));
    o->setActive(true);
    for (int i = 0; i < 10; ++i) game.step(kFrame);
    EXPECT_FLOAT_EQ(o->position().x, 1);
    EXPECT_FLOAT_EQ(o->position().y, 2);
    // With one point the index must come back to 0 after the arrival; 1 would lie outside the
    // list.
    EXPECT_EQ(p->pointsSelection, 0);
}

TEST_F(MoversAndBubbles, BubblePastItsLimitBurstsAtOnceAndGoesASecondLater) {
    bubblePastItsLimit();
    onePhysicsStep();
    std::vector<SceneObject*> bursts = named("scoppio(Clone)");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_TRUE(zStaticUtils::getFirstChild(bursts[0])->activeSelf());
    gameWait(0.9f);
    EXPECT_FALSE(named("bolla").empty());
    EXPECT_GT(named("scoppio(Clone)").size(), 1u) << "each step past the limit bursts again";
    // This makes 1.1 s since the first burst. The later bursts must not have pushed the removal
    // back, or the bubble would still be here.
    gameWait(0.2f);
    EXPECT_TRUE(named("bolla").empty());
}

TEST_F(MoversAndBubbles, BubbleWhoseRemovalIsCancelledGoesASecondAfterItsNextBurst) {
    BollaEsplodi* b = bubblePastItsLimit();
    onePhysicsStep();
    gameWait(0.5f);
    // The pending removal is found by its name as a string, so renaming that method means changing
    // the string here too.
    b->cancelInvoke("destroyConRitardo");
    EXPECT_FALSE(b->isInvoking("destroyConRitardo"));
    onePhysicsStep();
    EXPECT_TRUE(b->isInvoking("destroyConRitardo")) << "the next burst schedules a removal again";
    // This is about 1.4 s after the first burst but only 0.9 s after the second, so a bubble that
    // is still present shows that the countdown began anew.
    gameWait(0.9f);
    EXPECT_FALSE(named("bolla").empty());
    gameWait(0.2f);
    EXPECT_TRUE(named("bolla").empty());
}

TEST_F(MoversAndBubbles, ColumnEmitsBubblesWithItsSettings) {
    SceneObject* bubble = game.createTemplate("bolla_verticale");
    // The column writes its speed into the mover and its fade time into the fader of each clone,
    // so the template carries both components.
    bubble->addComponent<Move_up_down>();
    bubble->addComponent<AnimationFadeInOut>();
    SceneObject* o = at("colonna_bolle", {3, -2, 0});
    o->setActive(false);
    auto* g = o->addComponent<GeneratoreBollaVerticale>();
    g->bubbleVertical = bubble;
    g->speedBolla = 1.5f;
    g->fadeSpeed = 0.7f;
    g->scaleBolla = 0.3f;
    g->timreRestart = 0.5f;
    o->setActive(true);
    game.step(kStep);
    std::vector<SceneObject*> made = named("bolla_verticale(Clone)");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FLOAT_EQ(made[0]->getComponent<Move_up_down>()->speed, 1.5f);
    EXPECT_FLOAT_EQ(made[0]->getComponent<AnimationFadeInOut>()->duration, 0.7f);
    EXPECT_FLOAT_EQ(made[0]->localScale().x, 0.3f);
    // With a restart time of 0.5 s, clones come at about 0, 0.5 and 1 s. Waiting 1.05 s passes the
    // third and stops well before a fourth at 1.5 s.
    gameWait(1.05f);
    EXPECT_EQ(named("bolla_verticale(Clone)").size(), 3u);
}

TEST_F(MoversAndBubbles, WaterfallStandsStillInAPause) {
    SceneObject* o = at("cascata", {0, 0, 0});
    auto* r = o->addComponent<engine::SpriteRenderer>();
    r->setSharedMaterial(std::make_shared<engine::Material>());
    o->addComponent<Waterfall>()->speed = 0.5f;
    game.step(kFrame);
    const float moving = r->material()->mainTextureOffset().y;
    game.step(kFrame);
    // Without this proof that the texture scrolls while time runs, a waterfall that never moved
    // would pass the pause check.
    EXPECT_GT(r->material()->mainTextureOffset().y, moving);
    engine::Time::setTimeScale(0);
    const float paused = r->material()->mainTextureOffset().y;
    for (int i = 0; i < 5; ++i) game.step(kFrame);
    EXPECT_FLOAT_EQ(r->material()->mainTextureOffset().y, paused);
    // The time scale is static and outlives this test, so it must go back to 1. The checks above
    // are EXPECTs, which carry on after a failure, so this line is still reached.
    engine::Time::setTimeScale(1);
}

TEST_F(MoversAndBubbles, ShippedBubbleBurstsWhenItRisesOutOfTheWaterOnly) {
    // The pools' bubble: it rises from the floor and, leaving the volume
    // tagged "water_enter", plays the burst of its own copy.
    game.settings().declareTag("water_enter");
    SceneObject* pool = boxObject(game, "acqua_bolle", {0, -3, 0}, {10, 6, 4}, true);
    pool->setTag("water_enter");
    // Same size and height as the pool but without the tag, so any difference between the two
    // passes comes from the tag.
    SceneObject* dry = boxObject(game, "aria", {30, -3, 0}, {10, 6, 4}, true);
    SceneObject* templ = engine::Resources::loadTemplate("Acqua/bolla_scoppia");
    ASSERT_NE(templ, nullptr);
    ASSERT_NE(templ->getComponent<bolleCollider>(), nullptr);
    for (SceneObject* water : {pool, dry}) {
        SCOPED_TRACE(water->name());
        SceneObject* bubble = SceneObject::instantiate(*templ);
        bubble->setPosition(water->position() + Vector3{0, 1.5f, 0});  // 1.5 under the top
        // From y -1.5, 1.15 s at speed 2 brings the centre to about 0.8. The underside of the ball
        // is then near 0.3, clear of the box's top at y 0.
        bubble->getComponent<Move_up_down>()->speed = 2;
        SceneObject* burst = bubble->findChild("scoppio");
        ASSERT_NE(burst, nullptr);
        auto* ps = burst->getComponent<engine::ParticleSystem>();
        auto* own = bubble->getComponent<engine::ParticleSystem>();
        // This is an ASSERT because the next line calls front(), which is undefined on an empty
        // list.
        ASSERT_EQ(own->deathSubEmitters.size(), 1u);
        EXPECT_EQ(own->deathSubEmitters.front().get(), ps) << "the copy's burst is its own child";
        game.step(kStep);
        EXPECT_FALSE(ps->isAlive()) << "under the surface";
        gameWait(1.15f);  // 2.3 up: its ball of radius 0.5 left the top a moment ago
        // The expected value is itself the comparison: true in the pass with the tagged pool and
        // false in the other.
        EXPECT_EQ(ps->isAlive(), water == pool) << "bursts out of the water only";

        EXPECT_FALSE(templ->findChild("scoppio")->getComponent<engine::ParticleSystem>()->isAlive())
            << "the copy's own burst, not the template's";
        SceneObject::destroyImmediate(bubble);
    }
}

}  // namespace
