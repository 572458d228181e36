#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/physics3d.h"

#include "ContactRecorder.h"

using namespace engine;

// How the 3D world's broad phase finds the pairs of shapes moved by code.

namespace {

class Broadphase3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Log::setEcho(false);
    }
    SceneObject* box(const std::string& name, Vector3 at, Vector3 size) {
        SceneObject* o = game.createObject(name);
        o->setPosition(at);
        auto* b = o->addComponent<BoxCollider>();
        b->size = size;
        b->isTrigger = true;
        return o;
    }
    void listen(SceneObject* o, const std::string& label) {
        auto* c = o->addComponent<Contacts3D>();
        c->log = &log;
        c->label = label;
    }
    std::vector<std::string> heard(const std::string& label) const {
        std::vector<std::string> out;
        for (const auto& e : log)
            if (e.find("Stay") == std::string::npos && e.rfind(label + " ", 0) == 0) out.push_back(e.substr(label.size() + 1));
        return out;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) game.step(Game::kFixedDeltaTime);
    }

    // Declared before the runtime: its teardown still reports exits into it.
    std::vector<std::string> log;
    Game game;
};

}  // namespace

// A shape that comes to rest on the path of a moving one is met where the boxes
// meet, even when many more come to rest far off at the same step, after it.
TEST_F(Broadphase3DTest, AShapeComingToRestNearAMoverAmongManyFarOffIsMet) {
    for (const int farOff : {0, 100}) {
        SCOPED_TRACE(farOff);
        log.clear();
        const float z = static_cast<float>(farOff);
        // Made first, they come before the others in the world's order.
        std::vector<SceneObject*> far;
        for (int i = 0; i < farOff; ++i)
            far.push_back(box("far", {static_cast<float>(i % 10) * 2, 40 + static_cast<float>(i / 10) * 2, z}, {0.5f, 0.5f, 0.5f}));
        SceneObject* mover = box("mover", {0, 0, z}, {0.5f, 0.5f, 0.5f});
        listen(mover, "mover");
        const Vector3 onPath{1.2f, 0, z}, offPath{1.2f, 10, z};
        SceneObject* other = box("other", offPath, {0.5f, 0.5f, 0.5f});
        // Moved twice: kinematic from now on, their boxes set only when they move.
        for (SceneObject* o : far) o->setPosition(o->position() + Vector3{0, 0, 0.001f});
        other->setPosition(offPath + Vector3{0, 0, 0.001f});
        steps(1);
        for (SceneObject* o : far) o->setPosition(o->position() - Vector3{0, 0, 0.001f});
        other->setPosition(offPath);
        steps(4);
        int enteredAt = -1, leftAt = -1;
        for (int i = 1; i <= 40; ++i) {
            mover->setPosition({0.06f * static_cast<float>(i), 0, z});
            if (i == 2) {
                // All come to rest at the same step, the far ones after it.
                other->setPosition(onPath);
                for (SceneObject* o : far) o->setPosition(o->position() + Vector3{0, 0.001f, 0});
            }
            steps(1);
            const std::size_t told = heard("mover").size();
            if (told >= 1 && enteredAt < 0) enteredAt = i;
            if (told >= 2 && leftAt < 0) leftAt = i;
        }
        EXPECT_EQ(heard("mover"), (std::vector<std::string>{"triggerEnter other", "triggerExit other"}));
        EXPECT_EQ(enteredAt, 12);
        EXPECT_EQ(leftAt, 29);
        SceneObject::destroyImmediate(mover);
        SceneObject::destroyImmediate(other);
        for (SceneObject* o : far) SceneObject::destroyImmediate(o);
        steps(1);
    }
}

// Bullet leaves the box of a moving shape too large for its tree where it was:
// moved by code onto a small shape, such a shape meets it only if its box moves.
TEST_F(Broadphase3DTest, AShapeTooLargeForTheTreeKeepsItsBoxWhenMoved) {
    struct Case {
        float size;
        bool meets;
    };
    const Case cases[] = {{4e5f, true}, {2e6f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        log.clear();
        SceneObject* small = box("small", {0, 0, 0}, {1, 1, 1});
        listen(small, "small");
        SceneObject* large = box("large", {0, 4 * c.size, 0}, {c.size, c.size, c.size});
        steps(1);
        // The first move makes it kinematic with a box of its own; the second is a plain move.
        large->setPosition({0, 3 * c.size, 0});
        steps(1);
        large->setPosition({0, 0, 0});
        steps(2);
        EXPECT_EQ(heard("small"), c.meets ? std::vector<std::string>{"triggerEnter large"} : std::vector<std::string>{});
        SceneObject::destroyImmediate(small);
        SceneObject::destroyImmediate(large);
        steps(1);
    }
}

// A mover that meets a still shape and a moving one at once meets them in the
// order of the search that finds both anew, the still one first: whether its box
// came near enough to the moving one's for a pair before and parted again, or
// jumped just out of reach (a box moved off its own is set without a margin).
TEST_F(Broadphase3DTest, AMoverMeetsTwoShapesInTheOrderOfTheSearchThatFindsThem) {
    struct Case {
        const char* name;
        float nearX;  // where the mover comes near the moving shape, apart from it
        int away;     // steps it then spends far off
    };
    const Case cases[] = {{"came near and parted", 2.05f, 5}, {"jumped just out of reach", 2.11f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SceneObject* still = box("still", {0, 3, 0}, {1, 1, 1});
        SceneObject* moving = box("moving", {0, 0, 0}, {1, 1, 1});
        SceneObject* mover = box("mover", {40, 0, 0}, {3, 3, 3});
        listen(mover, "mover");
        int step = 0;
        auto next = [&](Vector3 moverAt) {
            moving->setPosition({0, 0, 0.001f * static_cast<float>(step++ % 2)});
            mover->setPosition(moverAt);
            steps(1);
        };
        for (int i = 0; i < 4; ++i) next({40, 0, static_cast<float>(i)});
        next({c.nearX, 0, 0});
        for (int i = 0; i < c.away; ++i) next({40, 0, 2.0f * static_cast<float>(i + 5)});
        next({0, 1.5f, 0});
        EXPECT_EQ(heard("mover"), (std::vector<std::string>{"triggerEnter still", "triggerEnter moving"}));
        SceneObject::destroyImmediate(still);
        SceneObject::destroyImmediate(moving);
        SceneObject::destroyImmediate(mover);
        steps(1);
    }
}
