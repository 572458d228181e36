// The spring water surface and the splash detectors of its columns.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/log.h"
#include "world/WaterDetector.h"

#include "WaterScene.h"

using namespace watertest;

namespace {

// Fixture for the spring surface. Tests either write node speeds and heights directly or send the
// hero's shape into a column's detector, then take physics steps and compare nodes, column meshes
// and the surface line.
class WaterSurface : public WaterScene {
protected:
    // Counts splash objects whose name begins with crash_09. Inactive ones and ones already on
    // their way out are left out, so a difference in the count stands for new splashes.
    std::size_t splashes() const {
        std::size_t n = 0;
        for (SceneObject* o : game.allObjects())
            if (o->name().rfind("crash_09", 0) == 0 && o->activeInHierarchy() && !o->isDestroying()) ++n;
        return n;
    }
    // The hero's own 2D shape and body, touching a detector.
    engine::BoxCollider2D* heroShape(float mass) {
        // Kinematic, so gravity and contacts do not move the hero while a test runs. The mass
        // matters because the wave's strength grows with it. Adds components on every call, so a
        // test calls it once.
        auto* b = playerObject->addComponent<engine::Rigidbody2D>();
        b->bodyType = engine::RigidbodyType2D::Kinematic;
        b->mass = mass;
        return playerObject->addComponent<engine::BoxCollider2D>();
    }
};

// A width of 10 starting at x 4 gives 10 columns and 11 nodes from 4 to 14. Columns with an even
// index carry a trigger at their middle, for example column 2 at 4 + 2 + 0.5 = 6.5; the odd ones
// have an empty entry.
TEST_F(WaterSurface, BuildLaysNodesColumnsAndEveryOtherTrigger) {
    Water* w = water(10, 4);
    ASSERT_EQ(w->nodecount, 11);
    EXPECT_FLOAT_EQ(w->xpositions.front(), 4);
    EXPECT_FLOAT_EQ(w->xpositions.back(), 14);
    EXPECT_FLOAT_EQ(w->baseheight, 0.01f);
    EXPECT_EQ(w->meshes.size(), 10u);
    for (std::size_t i = 0; i < w->colliders.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<bool>(w->colliders[i]), i % 2 == 0);
        if (i % 2 == 0) {
            EXPECT_EQ(w->colliders[i]->name(), "Trigger");
            EXPECT_NE(w->colliders[i]->getComponent<WaterDetector>(), nullptr);
            EXPECT_FLOAT_EQ(w->colliders[i]->position().x, 4 + static_cast<float>(i) + 0.5f);
        }
    }
    EXPECT_EQ(w->Body->positionCount(), 11);
}

// Both end nodes belong to the surface, and a hair beyond them does nothing. A point halfway
// between two nodes rounds to the even one, so 1.5 and 2.5 both reach node 2.
TEST_F(WaterSurface, SplashMovesTheNearestNodeInsideOnly) {
    struct Case {
        const char* name;
        float x;
        int node;  // -1: none
    } cases[] = {
        {"exactly the first node", 0, 0},
        {"exactly the last node", 10, 10},
        {"just before the first", -0.01f, -1},
        {"just past the last", 10.01f, -1},
        {"halfway 0-1 goes to the even node", 0.5f, 0},
        {"halfway 1-2 goes to the even node", 1.5f, 2},
        {"halfway 2-3 goes to the even node", 2.5f, 2},
        {"nearer node 3", 3.4f, 3},
    };
    Water* w = water(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's speed, so that the check over all nodes sees this splash
        // alone.
        w->resetVelocty();
        w->Splash(c.x, 1);
        for (int i = 0; i < w->nodecount; ++i) EXPECT_EQ(w->velocities[i], i == c.node ? 1.0f : 0.0f) << "node " << i;
    }
}

TEST_F(WaterSurface, WavesSpreadAndResetFlattensAtOnce) {
    Water* w = water(10);
    // With columns one unit wide from x 0, this hits node 5; the checks below look at node 4,
    // which moves just because the wave spreads.
    w->Splash(5, -0.5f);
    wait(0.2f);
    EXPECT_NE(w->ypositions[4], w->baseheight) << "the wave reached the neighbours";
    EXPECT_NE(w->meshes[4]->vertices[0].y, w->baseheight);
    // The reset writes the meshes as well as the nodes, since no step runs between here and the
    // checks.
    w->resetVelocty();
    for (int i = 0; i < w->nodecount; ++i) {
        EXPECT_FLOAT_EQ(w->ypositions[i], w->baseheight);
        EXPECT_EQ(w->velocities[i], 0);
        EXPECT_EQ(w->accelerations[i], 0);
    }
    for (const auto& m : w->meshes) {
        EXPECT_FLOAT_EQ(m->vertices[0].y, w->baseheight);
        EXPECT_FLOAT_EQ(m->vertices[1].y, w->baseheight);
        // Corner 2 is at the bottom of the column and stays put whatever the surface does.
        EXPECT_FLOAT_EQ(m->vertices[2].y, 0);
    }
}

// Repeats one step by hand for the smallest surface that has a node with two neighbours.
TEST_F(WaterSurface, OneStepFollowsTheSpringRule) {
    Water* w = water(2);
    w->velocities[1] = -0.1f;
    game.step(kStep);
    // Spring pass: y1 moves by its old velocity; then eight spreading passes share it out.
    float y[3] = {w->baseheight, w->baseheight - 0.1f, w->baseheight};
    // The pull is worked out before the height moves. The node was at rest height, so just the
    // damping acts: -0.1 + 0.05 * 0.1 = -0.095.
    float v[3] = {0, -0.1f + 0.05f * 0.1f, 0};
    for (int pass = 0; pass < 8; ++pass) {
        // The differences are taken from the heights at the start of the pass. In the first pass
        // the middle lies 0.1 low, so the neighbours get -0.004 and the middle gets back 0.004
        // from either side, going from -0.095 to -0.087 in speed.
        float l[3] = {}, r[3] = {};
        for (int i = 0; i < 3; ++i) {
            if (i > 0) v[i - 1] += l[i] = 0.04f * (y[i] - y[i - 1]);
            if (i < 2) v[i + 1] += r[i] = 0.04f * (y[i] - y[i + 1]);
        }
        // A loop of its own, because changing heights in the loop above would alter the
        // differences of nodes not yet visited.
        for (int i = 0; i < 3; ++i) {
            if (i > 0) y[i - 1] += l[i];
            if (i < 2) y[i + 1] += r[i];
        }
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(w->ypositions[i], y[i], 1e-6f) << i;
        EXPECT_NEAR(w->velocities[i], v[i], 1e-6f) << i;
    }
}

// The step against the plain node-by-node sums, to the bit, for surfaces whose
// node counts fill the four-lane blocks exactly, leave one to three nodes over,
// or have too few nodes for a block.
TEST_F(WaterSurface, AStepGivesThePlainSumsToTheBit) {
    // Compares the stored bits, which also tells -0 from +0; an ordinary float comparison treats
    // those as equal.
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    // Node counts are one higher. Widths 3 and 7 give 4 and 8 nodes, whole blocks; 4, 5 and 6
    // leave one, two and three over; 1 and 2 give fewer than four nodes.
    for (int width : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 17}) {
        SCOPED_TRACE(width);
        // The left edge grows with the width (40, 80, 120 and so on), which keeps the surfaces
        // made in this loop apart.
        Water* w = water(static_cast<float>(width), static_cast<float>(width) * 40);
        const std::size_t n = static_cast<std::size_t>(w->nodecount);
        ASSERT_EQ(n, static_cast<std::size_t>(width) + 1);
        // Uneven speeds along the surface, so a value taken from the wrong node would change the
        // result.
        for (std::size_t i = 0; i < n; ++i) w->velocities[i] = 0.37f * std::sin(1.3f * static_cast<float>(i + width));
        std::vector<float> y = w->ypositions, v = w->velocities, a = w->accelerations, shown;
        for (int step = 0; step < 3; ++step) {
            // The order is part of the result: the force uses the old height and old speed, the
            // height moves by the old speed, and the speed changes last.
            for (std::size_t i = 0; i < n; ++i) {
                const float force = Water::springconstant * (y[i] - w->baseheight) + v[i] * w->damping;
                a[i] = -force;
                y[i] += v[i];
                v[i] += a[i];
            }
            shown = y;  // the line shows the heights the springs leave
            for (int pass = 0; pass < 8; ++pass) {
                std::vector<float> e(n - 1);
                // One value per gap between nodes, computed before the pass changes anything. Both
                // ends of the gap use it with opposite signs.
                for (std::size_t k = 0; k + 1 < n; ++k) e[k] = Water::spread * (y[k + 1] - y[k]);
                for (std::size_t i = 0; i < n; ++i) {
                    // Left gap first, then right. Float sums depend on their order, so swapping
                    // the two could change the last bit and fail the comparison.
                    if (i > 0) {
                        v[i] -= e[i - 1];
                        y[i] -= e[i - 1];
                    }
                    if (i + 1 < n) {
                        v[i] += e[i];
                        y[i] += e[i];
                    }
                }
            }
            // Keeps the real surface level with the sums, one step for one round. Comparing after
            // three rounds lets an early difference carry through to the end.
            game.step(kStep);
        }
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_EQ(bits(w->ypositions[i]), bits(y[i])) << "height of node " << i;
            EXPECT_EQ(bits(w->velocities[i]), bits(v[i])) << "velocity of node " << i;
            EXPECT_EQ(bits(w->accelerations[i]), bits(a[i])) << "acceleration of node " << i;
            // The line is one stage behind the nodes: it holds the heights from before the
            // spreading passes of the last step.
            EXPECT_EQ(bits(w->Body->positions[i].y), bits(shown[i])) << "line point " << i;
            EXPECT_EQ(bits(w->Body->positions[i].x), bits(w->xpositions[i])) << "line point " << i;
        }
    }
}

// A column's mesh counts a change only when its corners' values change, once a
// step, and always shows the nodes above it.
TEST_F(WaterSurface, ColumnsCountAChangeOnlyWhenTheirCornersMove) {
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    Water* w = water(20);
    // Takes a snapshot of the change counters, one for each column mesh, to be compared later.
    const auto counts = [&] {
        std::vector<std::uint64_t> c;
        for (const auto& m : w->meshes) c.push_back(m->vertices.changes());
        return c;
    };
    const std::vector<std::uint64_t> flat = counts();
    // Writes the same corner values again; the counters must not move for that.
    w->UpdateMeshes();
    EXPECT_EQ(counts(), flat) << "the same corners again are no change";
    w->velocities[1] = 0.1f;
    game.step(kStep);
    const std::vector<std::uint64_t> moved = counts();
    for (std::size_t i = 0; i < w->meshes.size(); ++i) {
        SCOPED_TRACE(i);
        // A column hangs between nodes i and i + 1, so it changes if either of them left the rest
        // height. It counts one change even when both did.
        const bool nodesMoved = w->ypositions[i] != w->baseheight || w->ypositions[i + 1] != w->baseheight;
        EXPECT_EQ(moved[i], flat[i] + (nodesMoved ? 1 : 0));
        const engine::VertexList& v = w->meshes[i]->vertices;
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(bits(v[0].y), bits(w->ypositions[i]));
        EXPECT_EQ(bits(v[1].y), bits(w->ypositions[i + 1]));
        EXPECT_EQ(bits(v[2].y), bits(w->bottom));
        EXPECT_EQ(bits(v[3].x), bits(w->xpositions[i + 1]));
    }
    // A spreading pass carries the wave one node further. Eight passes from node 1 get no further
    // than node 9, while the last column lies between nodes 19 and 20.
    EXPECT_EQ(moved.back(), flat.back()) << "the wave has not reached the far end in one step";
}

// A surface lying still skips its step; one that is off the rest state by a
// single bit at any node, whatever the node count, still takes it. (A -0
// velocity on the last node is left out: a step keeps it, so skipping could not show.)
TEST_F(WaterSurface, OneBitOffRestAtAnyNodeStillSteps) {
    // The three stored values of a node that must be at rest before a step may be skipped.
    enum class Part { Height, Velocity, Acceleration };
    struct Case {
        const char* name;
        float width;  // nodes: width + 1
        int node;     // -1: the last
        Part part;
    } cases[] = {
        {"three nodes, the middle height", 2, 1, Part::Height},
        {"three nodes, the first velocity", 2, 0, Part::Velocity},
        {"three nodes, the last acceleration", 2, -1, Part::Acceleration},
        {"eight nodes, the last acceleration", 7, -1, Part::Acceleration},
        {"nine nodes, the last height", 8, -1, Part::Height},
        {"nine nodes, the first velocity", 8, 0, Part::Velocity},
        {"twenty-one nodes, the last acceleration", 20, -1, Part::Acceleration},
        {"twenty-one nodes, past the second eight", 20, 17, Part::Velocity},
        {"twenty-one nodes, in the second eight", 20, 12, Part::Height},
        {"sixty-five nodes, the last height", 64, -1, Part::Height},
        {"sixty-five nodes, the one before", 64, 63, Part::Acceleration},
    };
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    // Each surface starts 10 units past the end of the one before, so they do not overlap.
    float left = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Water* w = water(c.width, left);
        left += c.width + 10;
        game.step(kStep);  // the surface now shows its rest state
        const auto node = static_cast<std::size_t>(c.node < 0 ? w->nodecount - 1 : c.node);
        ASSERT_LT(node, static_cast<std::size_t>(w->nodecount));
        // At rest the force comes out as +0 and its negation is stored, hence -0. The Acceleration
        // cases rely on this being the rest value.
        ASSERT_EQ(bits(w->accelerations[node]), bits(-0.0f)) << "at rest, a step leaves -0";
        switch (c.part) {
            case Part::Height: w->ypositions[node] = std::nextafter(w->baseheight, 1.0f); break;
            // Equal to 0 as a number and different in one bit, so a plain comparison would take
            // the surface for still. A step keeps -0 through the spring pass, and adding the +0
            // from the right-hand gap then makes it +0.
            case Part::Velocity: w->velocities[node] = -0.0f; break;
            case Part::Acceleration: w->accelerations[node] = 0.0f; break;
        }
        const long long steps = game.physicsStepCount();
        game.step(kStep);
        // Makes sure a physics step really ran. Otherwise an unchanged node could mean that no
        // time passed and not that the surface skipped its step.
        ASSERT_GT(game.physicsStepCount(), steps);
        switch (c.part) {
            case Part::Height: EXPECT_NE(w->velocities[node], 0) << "the spring pulled the node back"; break;
            case Part::Velocity: EXPECT_EQ(bits(w->velocities[node]), bits(0.0f)) << "the step's sums make it +0"; break;
            case Part::Acceleration: EXPECT_EQ(bits(w->accelerations[node]), bits(-0.0f)); break;
        }
    }
}

// Rounds to no column: no nodes (the division by 0 columns would make NaN ones), no triggers, no waves.
TEST_F(WaterSurface, WidthRoundingToZeroBuildsNothing) {
    Water* w = water(0.4f);
    EXPECT_EQ(w->nodecount, 0);
    EXPECT_TRUE(w->xpositions.empty());
    EXPECT_TRUE(w->colliders.empty());
    EXPECT_TRUE(named("Trigger").empty());
    // Splash, steps and reset are all run on empty lists and must pass without an error.
    w->Splash(0.2f, 1);
    wait(0.1f);
    w->resetVelocty();
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(WaterSurface, MissingTemplateOrSizerLeavesTheWaterInert) {
    SceneObject* o = game.createObject("acqua_rotta");
    auto* w = o->addComponent<Water>();
    game.step(kStep);
    // With nothing to build from, the water logs a single error at its start and keeps zero nodes;
    // the wait afterwards runs further steps on it.
    EXPECT_EQ(w->nodecount, 0);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 1u);
    wait(0.1f);
}

TEST_F(WaterSurface, DetectorDividesTheHerosFallByHisState) {
    struct Case {
        const char* name;
        bool fireball, swimming;
        float fall;
        float divisor;  // 0: no wave
    } cases[] = {
        {"still hero: splashes, no wave", false, false, 0, 0},
        {"falling in", false, false, -10, 32},
        {"falling in swimming", false, true, -10, 120},
        {"falling in as a burning ball", true, false, -10, 82},
    };
    Water* w = water(10);
    engine::BoxCollider2D* shape = heroShape(2);
    auto* detector = w->colliders[0]->getComponent<WaterDetector>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->resetVelocty();
        // Longer than the detector's rest of 0.05 s, so it is armed again for this case.
        wait(0.1f);
        hero->sferaFuoco = c.fireball;
        hero->isNuota = c.swimming;
        const std::size_t before = splashes();
        // Set right before the touch, with no step in between in which the mover could change it.
        mover->setAmountMoveY(c.fall);
        detector->onTriggerEnter2D(*shape);
        // Two splash objects appear per touch, even for a hero who is not falling and makes no
        // wave.
        EXPECT_EQ(splashes(), before + 2);
        EXPECT_FALSE(hero->sferaFuoco);
        EXPECT_FLOAT_EQ(w->velocities[0], c.divisor == 0 ? 0 : 2 * c.fall * 2 / c.divisor);
        EXPECT_FLOAT_EQ(detector->potenzaOnda, c.fireball ? 82 : c.swimming ? 120 : 32);
    }
}

// The rest belongs to the single detector, not to the whole water: column 0 ignores a second touch
// while column 2 still answers.
TEST_F(WaterSurface, DetectorRestsAFiftiethOfASecondNeighboursDoNot) {
    Water* w = water(10);
    engine::BoxCollider2D* shape = heroShape(1);
    auto* first = w->colliders[0]->getComponent<WaterDetector>();
    auto* third = w->colliders[2]->getComponent<WaterDetector>();
    // With mass 1 and the plain divisor this gives 2 * -32 / 32 = -2.
    mover->setAmountMoveY(-32);
    first->onTriggerEnter2D(*shape);
    EXPECT_FLOAT_EQ(w->velocities[0], -2);
    first->onTriggerEnter2D(*shape);
    EXPECT_FLOAT_EQ(w->velocities[0], -2) << "within 0.05 s";
    third->onTriggerEnter2D(*shape);
    EXPECT_FLOAT_EQ(w->velocities[2], -2) << "a neighbour still reacts";
    // The steps let the rest run out. They also spread the wave and run the mover, so the water is
    // flattened and the fall set once more before the next touch.
    game.step(kStep);
    game.step(kStep);
    game.step(kStep);
    w->resetVelocty();
    mover->setAmountMoveY(-32);
    first->onTriggerEnter2D(*shape);
    EXPECT_FLOAT_EQ(w->velocities[0], -2) << "armed again";
}

TEST_F(WaterSurface, DetectorIgnoresOthersAndSwallowsAMissingBody) {
    Water* w = water(10);
    auto* detector = w->colliders[0]->getComponent<WaterDetector>();
    detector->onTriggerEnter2D(shape2D("CollisionTagPlayer"));
    // isEnableOnda is up while the detector is ready; a shape it ignores must not use that up.
    EXPECT_TRUE(detector->isEnableOnda) << "only \"Player\" or \"FakeBoxCollider2d\"";
    // The hero's shape without a 2D body: splashes, no wave, nothing thrown.
    auto* bare = playerObject->addComponent<engine::BoxCollider2D>();
    mover->setAmountMoveY(-10);
    detector->onTriggerEnter2D(*bare);
    // The touch counts and starts the rest although there is no body to take a mass from, and so
    // no wave.
    EXPECT_FALSE(detector->isEnableOnda);
    EXPECT_EQ(w->velocities[0], 0);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

}  // namespace
