// The 2D world's own step for worlds without a dynamic body, and its own way of
// placing a body, against Box2D's: two worlds made alike, one driven through
// Box2D and one through the engine, stay the same to the bit after every step,
// bodies, sleep clocks, shapes' bounds and the broad phase's tree node for node.

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "SmallNumbers.h"
#include "engine/physics2d.h"

namespace {

// Reads of Box2D's private state that the comparison needs.
template <typename Tag, typename Tag::type Member>
struct StealBox2D {
    // An explicit template instantiation may name private members. The friend function defined
    // here hands the member pointer on to code that could not name it.
    friend typename Tag::type stolenBox2D(Tag) { return Member; }
};
// The tag's friend declaration makes stolenBox2D findable through its argument, and the
// instantiation supplies the body. A use reads object.*stolenBox2D(Tag{}), which refers to the
// live member and not to a copy.
#define STEAL_BOX2D(Tag, Type, Member)  \
    struct Tag {                        \
        using type = Type;              \
        friend type stolenBox2D(Tag);   \
    };                                  \
    template struct StealBox2D<Tag, Member>
STEAL_BOX2D(TreeOf, b2DynamicTree b2BroadPhase::*, &b2BroadPhase::m_tree);
STEAL_BOX2D(NodesOf, b2TreeNode* b2DynamicTree::*, &b2DynamicTree::m_nodes);
STEAL_BOX2D(RootOf, int32 b2DynamicTree::*, &b2DynamicTree::m_root);
STEAL_BOX2D(NodeCapacityOf, int32 b2DynamicTree::*, &b2DynamicTree::m_nodeCapacity);
STEAL_BOX2D(MoveCountOf, int32 b2BroadPhase::*, &b2BroadPhase::m_moveCount);
STEAL_BOX2D(SleepTimeOf, float b2Body::*, &b2Body::m_sleepTime);
STEAL_BOX2D(SweepOf, b2Sweep b2Body::*, &b2Body::m_sweep);
STEAL_BOX2D(ProxiesOf, b2FixtureProxy* b2Fixture::*, &b2Fixture::m_proxies);
#undef STEAL_BOX2D

struct StepDraws : SmallNumbers {
    // Divides the range into 10000 equal parts: a draw of 5000 for between(-3, 3) gives 0.
    float between(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(below(10001)) / 10000; }
};

template <typename T>
bool sameStepBits(const T& a, const T& b) {
    // Stricter than ==: 0 and -0 differ here, so a result reached by different arithmetic shows up
    // even when the values compare equal.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A world of static ground and kinematic bodies of every kind of shape.
struct KinematicScene {
    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    std::vector<b2Body*> bodies;  // in the order made

    // Two scenes built with the same count make the same calls in the same order. Proxy ids and
    // tree layout depend on that order, so the comparison is only meaningful if construction stays
    // deterministic.
    explicit KinematicScene(int kinematic) {
        // A default body definition is static, so this body never moves.
        b2BodyDef ground;
        b2Body* g = world->CreateBody(&ground);
        for (int i = 0; i < 6; ++i) {
            b2PolygonShape box;
            box.SetAsBox(1.5f, 0.5f, b2Vec2(4.0f * static_cast<float>(i) - 10, -3), 0.1f * static_cast<float>(i));
            g->CreateFixture(&box, 0);
        }
        // The ground takes index 0, which is why the loops that move bodies start at 1.
        bodies.push_back(g);
        for (int i = 0; i < kinematic; ++i) {
            b2BodyDef def;
            def.type = b2_kinematicBody;
            def.position.Set(1.7f * static_cast<float>(i) - 8, 0.5f * static_cast<float>(i % 3));
            def.angle = 0.3f * static_cast<float>(i);
            // Bodies 4, 9, 14 and so on may never sleep, so sleepers and non-sleepers occur side
            // by side in one world.
            def.allowSleep = i % 5 != 4;
            b2Body* b = world->CreateBody(&def);
            switch (i % 4) {
                case 0: {
                    b2PolygonShape box;
                    box.SetAsBox(0.5f, 0.25f);
                    b->CreateFixture(&box, 1);
                    break;
                }
                case 1: {
                    b2CircleShape circle;
                    circle.m_p.Set(0.2f, -0.1f);
                    circle.m_radius = 0.4f;
                    b->CreateFixture(&circle, 1);
                    b2PolygonShape box;
                    box.SetAsBox(0.3f, 0.3f, b2Vec2(0.5f, 0), 0.7f);
                    // A second fixture, and a sensor, so the step has to handle bodies with more
                    // than one fixture and shapes that take no part in collision.
                    b->CreateFixture(&box, 0)->SetSensor(true);
                    break;
                }
                case 2: {
                    b2EdgeShape edge;
                    edge.SetTwoSided(b2Vec2(-0.6f, 0), b2Vec2(0.6f, 0.2f));
                    b->CreateFixture(&edge, 0);
                    break;
                }
                default: {
                    // Several children, each with a proxy of its own.
                    b2Vec2 points[4] = {{-0.8f, 0}, {-0.2f, 0.3f}, {0.3f, -0.2f}, {0.9f, 0.1f}};
                    b2ChainShape chain;
                    // Four points make three edges, hence three children, each with its own bounds
                    // to keep up to date. The last two arguments are the neighbouring vertices
                    // beyond the chain's ends and add no edge.
                    chain.CreateChain(points, 4, b2Vec2(-1, 0), b2Vec2(1, 0));
                    b->CreateFixture(&chain, 0);
                    break;
                }
            }
            bodies.push_back(b);
        }
    }
};

// Compares bodies first, then the broad phase. A failed ASSERT leaves only this function, so the
// caller has to check for failure itself.
void expectSameWorlds(const KinematicScene& box2d, const KinematicScene& ours, int step) {
    SCOPED_TRACE(testing::Message() << "after step " << step);
    ASSERT_EQ(box2d.bodies.size(), ours.bodies.size());
    for (std::size_t i = 0; i < box2d.bodies.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "body " << i);
        b2Body& a = *box2d.bodies[i];
        b2Body& b = *ours.bodies[i];
        EXPECT_TRUE(sameStepBits(a.GetTransform(), b.GetTransform()));
        const b2Sweep &sa = a.*stolenBox2D(SweepOf{}), &sb = b.*stolenBox2D(SweepOf{});
        // The sweep holds the motion's start as well as its end. A step could reach the right
        // transform and still leave a wrong start, which Box2D's later continuous collision would
        // use.
        EXPECT_TRUE(sameStepBits(sa.c, sb.c) && sameStepBits(sa.c0, sb.c0) && sameStepBits(sa.a, sb.a) && sameStepBits(sa.a0, sb.a0) &&
                    sameStepBits(sa.alpha0, sb.alpha0));
        EXPECT_TRUE(sameStepBits(a.GetLinearVelocity(), b.GetLinearVelocity()));
        EXPECT_TRUE(sameStepBits(a.GetAngularVelocity(), b.GetAngularVelocity()));
        EXPECT_EQ(a.IsAwake(), b.IsAwake());
        EXPECT_TRUE(sameStepBits(a.*stolenBox2D(SleepTimeOf{}), b.*stolenBox2D(SleepTimeOf{})));
        for (const b2Fixture *fa = a.GetFixtureList(), *fb = b.GetFixtureList(); fa && fb; fa = fa->GetNext(), fb = fb->GetNext())
            for (int child = 0; child < fa->GetShape()->GetChildCount(); ++child) {
                EXPECT_TRUE(sameStepBits(fa->GetAABB(child), fb->GetAABB(child)));
                // Equal ids mean both trees keep the shape in the same node, which the comparison
                // by node index below relies on.
                EXPECT_EQ((fa->*stolenBox2D(ProxiesOf{}))[child].proxyId, (fb->*stolenBox2D(ProxiesOf{}))[child].proxyId);
            }
    }
    const b2BroadPhase& pa = box2d.world->GetContactManager().m_broadPhase;
    const b2BroadPhase& pb = ours.world->GetContactManager().m_broadPhase;
    // Counts the proxies buffered for the next search for new pairs. A difference means one world
    // has noted a move that the other has not.
    EXPECT_EQ(pa.*stolenBox2D(MoveCountOf{}), pb.*stolenBox2D(MoveCountOf{}));
    const b2DynamicTree& ta = pa.*stolenBox2D(TreeOf{});
    const b2DynamicTree& tb = pb.*stolenBox2D(TreeOf{});
    ASSERT_EQ(ta.*stolenBox2D(RootOf{}), tb.*stolenBox2D(RootOf{}));
    // The loop below indexes both node arrays up to this capacity, so a mismatch has to stop the
    // check here.
    ASSERT_EQ(ta.*stolenBox2D(NodeCapacityOf{}), tb.*stolenBox2D(NodeCapacityOf{}));
    const b2TreeNode* na = ta.*stolenBox2D(NodesOf{});
    const b2TreeNode* nb = tb.*stolenBox2D(NodesOf{});
    int differing = 0;
    for (int n = 0; n < ta.*stolenBox2D(NodeCapacityOf{}); ++n) {
        // Box2D marks a free node with a negative height, and its other fields are leftovers. A
        // node free in only one world is not skipped and counts as differing through its height.
        if (na[n].height < 0 && nb[n].height < 0) continue;  // free in both
        bool same = sameStepBits(na[n].aabb, nb[n].aabb) && na[n].parent == nb[n].parent && na[n].child1 == nb[n].child1 &&
                    na[n].child2 == nb[n].child2 && na[n].height == nb[n].height && na[n].moved == nb[n].moved;
        differing += same ? 0 : 1;
    }
    EXPECT_EQ(differing, 0) << "tree nodes differ";
    // Box2D makes contacts only where at least one of the two bodies is dynamic, so overlapping
    // kinematic and static shapes leave none.
    EXPECT_EQ(box2d.world->GetContactCount(), 0);
    EXPECT_EQ(ours.world->GetContactCount(), 0);
}

// One run of the comparison. The body count leaves out the ground, which each scene adds itself.
struct StepCase {
    const char* name;
    int bodies;
    float dt;
    bool allowSleep;      // the world's
    int moveEvery;        // steps between placements by code (0: none)
    float speed, spin;    // the bodies' velocities, up to
    int velocityEvery;    // steps between new velocities (0: once)
};

// Lets GoogleTest show a case by its name instead of dumping its bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepWithoutDynamics : public ::testing::TestWithParam<StepCase> {};

// Every input goes to both worlds before each step. One is then advanced by Box2D and the other by
// the engine, and they are compared at once, so a failure names the first step at which they part.
TEST_P(StepWithoutDynamics, LeavesTheWorldAsBox2DsStepDoes) {
    const StepCase& k = GetParam();
    KinematicScene box2d(k.bodies), ours(k.bodies);
    box2d.world->SetAllowSleeping(k.allowSleep);
    ours.world->SetAllowSleeping(k.allowSleep);
    // Confirms that the worlds start out equal, so a later difference comes from placing or
    // stepping.
    expectSameWorlds(box2d, ours, -1);
    // A fixed seed repeats the same run each time. Each value is drawn once and given to both
    // worlds; drawing separately for each would drive them apart.
    StepDraws pick{{1234u + static_cast<std::uint32_t>(k.bodies)}};
    // Lives outside the loop, so the engine's step gets the same list again each time and must
    // cope with what the previous step left in it.
    std::vector<b2Body*> work;
    for (int step = 0; step < 150; ++step) {
        for (std::size_t i = 1; i < box2d.bodies.size(); ++i) {
            // An interval of 0 sets velocities at step 0 only; 25 sets them at steps 0, 25, 50 and
            // on up to 125.
            if ((k.velocityEvery == 0 && step == 0) || (k.velocityEvery > 0 && step % k.velocityEvery == 0)) {
                // Some stand still, some creep below the sleep tolerance, some move.
                int kind = pick.below(3);
                // The creeping speed is 0.005, the length of (0.004, -0.003), and Box2D's linear
                // sleep tolerance is 0.01. Such a body moves and yet its sleep clock runs on.
                b2Vec2 v = kind == 0 ? b2Vec2(0, 0) : kind == 1 ? b2Vec2(0.004f, -0.003f) : b2Vec2(pick.between(-k.speed, k.speed), pick.between(-k.speed, k.speed));
                float w = kind == 2 ? pick.between(-k.spin, k.spin) : 0.0f;
                box2d.bodies[i]->SetLinearVelocity(v);
                ours.bodies[i]->SetLinearVelocity(v);
                box2d.bodies[i]->SetAngularVelocity(w);
                ours.bodies[i]->SetAngularVelocity(w);
            }
            // A chance and not a fixed rhythm: with 3, each body is placed in about one step out
            // of three. At 0 nothing is drawn at all.
            if (k.moveEvery > 0 && pick.below(k.moveEvery) == 0) {
                // Near where it is (inside its grown bounds) or far (out of them), or where it already is.
                int kind = pick.below(3);
                // Read from the Box2D world alone and used for both, as the previous comparison
                // found the two transforms identical.
                b2Vec2 p = box2d.bodies[i]->GetPosition();
                float angle = box2d.bodies[i]->GetAngle();
                if (kind == 0) p += b2Vec2(pick.between(-0.05f, 0.05f), pick.between(-0.05f, 0.05f));
                if (kind == 1) p += b2Vec2(pick.between(-3, 3), pick.between(-3, 3)), angle += pick.between(-1, 1);
                box2d.bodies[i]->SetTransform(p, angle);
                engine::detail::placeBody(*ours.bodies[i], p, angle);
                // Placing a body does not wake it in Box2D. Waking also sets its sleep clock back
                // to zero, so it has to happen in both worlds.
                box2d.bodies[i]->SetAwake(true);
                ours.bodies[i]->SetAwake(true);
            }
        }
        // At steps 36, 73, 110 and 147 the first kinematic body is put to sleep by hand, which
        // also clears its velocities. The step must then leave it alone until something wakes it.
        if (step % 37 == 36) {
            box2d.bodies[1]->SetAwake(false);
            ours.bodies[1]->SetAwake(false);
        }
        box2d.world->Step(k.dt, 8, 3);
        // True means the engine did the step itself. On false the world would not have advanced,
        // and comparing it would be pointless.
        ASSERT_TRUE(engine::detail::stepWithoutDynamics(*ours.world, k.dt, 3, work));
        expectSameWorlds(box2d, ours, step);
        // Once the worlds differ, each later step would only repeat the failure.
        if (HasFatalFailure() || HasFailure()) return;
    }
}

// 150 steps of 1/60 s make 2.5 s, well past the half second Box2D waits before sleep. A speed of
// 400 would cover 6.7 units in a step and a spin of 300 would turn 5 radians, above Box2D's caps
// of 2 units and a quarter turn per step, so clamping is compared too. The names become part of
// the test names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepWithoutDynamics,
    ::testing::Values(StepCase{"StillBodiesFallAsleep", 9, 1.0f / 60, true, 0, 0, 0, 0},
                      StepCase{"SlowAndFastBodies", 12, 1.0f / 60, true, 0, 3, 2, 0},
                      StepCase{"VelocitiesBeyondTheStepsLimits", 8, 1.0f / 60, true, 0, 400, 300, 25},
                      StepCase{"PlacedByCodeEveryFewSteps", 16, 1.0f / 50, true, 3, 2, 1, 40},
                      StepCase{"PlacedOftenWithoutSleep", 10, 1.0f / 60, false, 2, 5, 3, 20}),
    [](const testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

// A refusal must come before any change, because the caller still has to give the untouched world
// to Box2D.
TEST(StepWithoutDynamics, LeavesEveryOtherWorldToBox2D) {
    std::vector<b2Body*> work;
    {
        KinematicScene s(3);
        EXPECT_FALSE(engine::detail::stepWithoutDynamics(*s.world, 0.0f, 3, work)) << "no time";
    }
    {
        KinematicScene s(3);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        b2Body* crate = s.world->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        crate->CreateFixture(&box, 1);
        // Taken before the velocity is set. Had the step run, the body would have moved by 1/60 of
        // a unit in x.
        const b2Transform before = s.bodies[1]->GetTransform();
        s.bodies[1]->SetLinearVelocity(b2Vec2(1, 0));
        EXPECT_FALSE(engine::detail::stepWithoutDynamics(*s.world, 1.0f / 60, 3, work)) << "a dynamic body";
        EXPECT_TRUE(sameStepBits(before, s.bodies[1]->GetTransform())) << "nothing done";
        // Gravity would have given the crate about -0.16 in y after one step, so an exact zero
        // shows that it was not integrated.
        EXPECT_TRUE(sameStepBits(b2Vec2(0, 0), crate->GetLinearVelocity()));
    }
    {
        KinematicScene s(3);
        b2RevoluteJointDef def;
        // Both joined bodies are kinematic, so the world still has no dynamic body and the joint
        // alone is the reason for the refusal.
        def.Initialize(s.bodies[1], s.bodies[2], s.bodies[1]->GetPosition());
        s.world->CreateJoint(&def);
        EXPECT_FALSE(engine::detail::stepWithoutDynamics(*s.world, 1.0f / 60, 3, work)) << "a joint";
    }
}

}  // namespace
