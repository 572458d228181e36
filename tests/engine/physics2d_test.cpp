/*
 * Runs small 2D scenes through a whole Game and checks where bodies end up, which contact events
 * are heard, and what joints and queries report. Scenes are built from objects with colliders and
 * bodies, and recorder components write each contact as a line of text into one log that the tests
 * compare. Settings and transforms are written between steps, so much of what is checked is that
 * the next step or query takes up the change. Table-driven tests either build a fresh Game per row
 * or destroy their objects before the next row, and clear the shared log where they read it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/physics2d.h"

#include "ContactRecorder.h"

using namespace engine;

namespace {

// Every test gets its own Game, log and helpers from this fixture. Tests that also build a local
// Game still write to this log, which outlives that local one.
class Physics2DTest : public ::testing::Test {
protected:
    // The engine's message log is shared, so it is emptied here; a later Log::contains then finds
    // only messages of the running test.
    void SetUp() override {
        Log::clear();
        Log::setEcho(false);
    }

    // Makes an object with a box shape and no body, which the tests rely on as a static shape
    // until code moves it or body() gives it one. The position is the box's centre: a box at {0,
    // 0} of size {20, 1} has its top edge at y 0.5.
    SceneObject* box(const std::string& name, Vector2 at, Vector2 size, bool trigger = false) {
        SceneObject* o = game.createObject(name);
        o->setPosition({at.x, at.y, 0});
        auto* b = o->addComponent<BoxCollider2D>();
        b->size = size;
        b->isTrigger = trigger;
        return o;
    }
    // The settings are written right after the component is added and before any step, so the
    // first step already sees the wanted type and gravity. The returned pointer belongs to the
    // object and goes when the object or component is destroyed.
    Rigidbody2D* body(SceneObject* o, RigidbodyType2D type = RigidbodyType2D::Dynamic, float gravityScale = 1) {
        auto* rb = o->addComponent<Rigidbody2D>();
        rb->bodyType = type;
        rb->gravityScale = gravityScale;
        return rb;
    }
    // The label, not the object's name, marks who heard an event, so two listeners on one object
    // can be told apart. The recorder keeps a pointer to the fixture's log, so its Game must go
    // before the log does.
    Contacts2D* listen(SceneObject* o, const std::string& label) {
        auto* c = o->addComponent<Contacts2D>();
        c->log = &log;
        c->label = label;
        return c;
    }
    // The log without the stay events, which come every step.
    std::vector<std::string> changes() const {
        std::vector<std::string> out;
        // The filter looks for "Stay" anywhere in the line, so a label or an object name holding
        // that word would drop its other events too.
        for (const auto& e : log)
            if (e.find("Stay") == std::string::npos) out.push_back(e);
        return out;
    }
    // Compares whole lines, label included: "zone triggerStay ball" does not count "ball
    // triggerStay zone".
    int count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
    // What one receiver heard, stays left out; pairs are reported in no particular order
    // with respect to each other, so tests compare what each receiver heard.
    std::vector<std::string> heard(const std::string& label) const {
        std::vector<std::string> out;
        // The space after the label keeps "a" from also matching a label such as "ab". For
        // "crate", the line "crate collisionEnter ground" loses its first 6 characters and leaves
        // "collisionEnter ground".
        for (const auto& e : changes())
            if (e.rfind(label + " ", 0) == 0) out.push_back(e.substr(label.size() + 1));
        return out;
    }
    // Steps by exactly the fixed step, so the tests can count events per step. Their expected
    // numbers take it as 0.02 seconds: 10 steps at 5 units per second cover 1 unit.
    void steps(int n) {
        for (int i = 0; i < n; ++i) game.step(Game::kFixedDeltaTime);
    }

    // Declared before the runtime: its teardown still reports exits into it.
    std::vector<std::string> log;
    // Filled in by an event handler, which reads the other side's tag while the event is being
    // delivered.
    std::string tagSeen;
    Game game;
};

}  // namespace

// A component with no contact call-backs, laid out as the recorder is, so that
// a recorder made after one is freed takes its place in memory.
struct QuietRecorder2D : ContactRecorder<engine::Collider2D, engine::Collision2D> {};
// Memory allocators tend to hand a freed block to a request of the same size. If the two sizes
// differed, the test that waits for that reuse would hardly ever run its checks.
static_assert(sizeof(QuietRecorder2D) == sizeof(Contacts2D));

// The registration bodies are empty because the tests set the log, label and handler as plain C++
// members and never by field name.
ENGINE_REGISTER_COMPONENT(Contacts2D, r) {}
ENGINE_REGISTER_COMPONENT(QuietRecorder2D, r) {}

// ---------------------------------------------------------------- bodies

TEST_F(Physics2DTest, BoxFallingOnGroundComesToRestOnIt) {
    // The ground's top is at 0.5 and the crate's half height is 0.5, so the crate rests with its
    // centre at 1.0. It falls 4 units first: with gravity at 9.8 it lands at about 8.9 units per
    // second, well above the 5 asked for below.
    SceneObject* ground = box("ground", {0, 0}, {20, 1});
    ground->setTag("Finish");
    SceneObject* crate = box("crate", {0, 5}, {1, 1});
    body(crate);
    auto* heard = listen(crate, "crate");
    // Frames of 1/60 second do not match the fixed step, so the fall also runs through frames and
    // physics steps that do not line up.
    game.runFor(3.0f, 1 / 60.f);
    EXPECT_NEAR(crate->position().y, 1.0f, 0.03f);
    EXPECT_NEAR(crate->position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(crate->getComponent<Rigidbody2D>()->velocity().magnitude(), 0.0f, 0.05f);
    // The exact list also rules out a bounce, which would add an exit and a second enter.
    EXPECT_EQ(changes(), (std::vector<std::string>{"crate collisionEnter ground"}));
    // The record of the latest stay: the other shape, its tag, a contact whose normal points at the crate.
    const Collision2D& c = heard->lastCollision;
    EXPECT_EQ(c.gameObject, ground);
    EXPECT_EQ(c.compareTag("Finish"), true);
    ASSERT_GE(c.contactCount, 1);
    EXPECT_NEAR(c.getContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(c.getContact(0).point.y, 0.5f, 0.03f);
    // Valid contact indexes run from 0 to contactCount - 1, so the count itself is the first one
    // refused.
    EXPECT_THROW(c.getContact(c.contactCount), std::out_of_range);
    // At the landing the ground came up at the crate.
    EXPECT_GT(heard->firstEnter.relativeVelocity.y, 5.0f);
    // In a collision record otherRigidbody is the listener's own body and rigidbody is the one on
    // the other side, null here because the ground has none.
    EXPECT_EQ(heard->firstEnter.otherRigidbody, crate->getComponent<Rigidbody2D>());
    EXPECT_EQ(heard->firstEnter.rigidbody, nullptr);
}

TEST_F(Physics2DTest, ImpulseForceGravityScaleAndFrozenRotation) {
    SceneObject* o = box("b", {0, 0}, {1, 1});
    auto* rb = body(o, RigidbodyType2D::Dynamic, 0);
    rb->mass = 2;
    rb->freezeRotation = true;
    // One step first, so that the impulse acts on a body already in the world. The velocity is
    // then read back without another step, which means an impulse must show in it at once.
    game.step(Game::kFixedDeltaTime);
    rb->addForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);  // impulse / mass
    // A large torque on a body with frozen rotation must leave no turn at all; the rotation is
    // checked after ten steps, when any spin would have added up.
    rb->addTorque(100, ForceMode2D::Impulse);
    steps(10);
    // 2 units per second over 10 steps of 0.02 seconds gives 0.4. The body must keep its full
    // speed, as no drag is set.
    EXPECT_NEAR(o->position().x, 2.0f * 10 * Game::kFixedDeltaTime, 1e-3f);
    EXPECT_NEAR(o->position().y, 0.0f, 1e-5f);  // no gravity
    EXPECT_NEAR(rb->rotation(), 0.0f, 1e-4f);   // rotation frozen
}

TEST_F(Physics2DTest, BodyTakesEveryTurnGivenByCode) {
    SceneObject* o = box("turned", {0, 0}, {1, 1});
    Rigidbody2D* rb = body(o, RigidbodyType2D::Kinematic, 0);
    steps(1);
    // The same turn again, one between, and one seen before.
    for (float degrees : {30.0f, 30.0f, -45.0f, 30.0f, 0.0f, 170.0f}) {
        SCOPED_TRACE(degrees);
        o->setRotation(Quaternion::euler(0, 0, degrees));
        steps(1);
        // The angles all lie between -180 and 180, so the body's rotation in degrees can be
        // compared directly, with no full turn to take off.
        EXPECT_NEAR(rb->rotation(), degrees, 1e-3f);
    }
}

TEST_F(Physics2DTest, KinematicMovePositionArrivesInOneStepAndPushes) {
    SceneObject* plat = box("plat", {0, 0}, {4, 1});
    auto* rb = body(plat, RigidbodyType2D::Kinematic);
    steps(1);
    // The whole unit must be covered in one step, which takes 50 units per second for 0.02
    // seconds. That speed must be gone afterwards, or the platform would drift on at the next
    // step.
    rb->movePosition({0, 1});
    steps(1);
    EXPECT_NEAR(plat->position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-5f);  // the move does not keep a velocity
}

TEST_F(Physics2DTest, TransformMovedByCodeTeleportsTheBody) {
    SceneObject* o = box("b", {0, 0}, {1, 1});
    auto* rb = body(o, RigidbodyType2D::Dynamic, 0);
    // Set before the first step, when the world has not yet met the body; the speed must be kept
    // and used once it has.
    rb->setVelocity({1, 0});
    steps(1);
    o->setPosition({10, 3, 0});
    steps(1);
    // The step takes in the new position first and then moves the body for one step: 10 + 1 * 0.02
    // = 10.02. The jump itself must not be turned into speed, so the velocity stays 1.
    EXPECT_NEAR(rb->position().x, 10.0f + Game::kFixedDeltaTime, 1e-4f);
    EXPECT_NEAR(rb->position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
}

TEST_F(Physics2DTest, ShapeOnChildRidesItsParentsBody) {
    SceneObject* parent = game.createObject("parent");
    auto* rb = body(parent, RigidbodyType2D::Dynamic, 0);
    SceneObject* child = box("child", {2, 0}, {1, 1});
    child->setParent(parent);
    steps(1);
    // The child has no body of its own, so its shape belongs to the nearest one above it, on the
    // parent.
    EXPECT_EQ(child->getComponent<BoxCollider2D>()->attachedRigidbody(), rb);
    rb->setVelocity({0, 5});
    steps(10);
    // 5 units per second over 10 steps of 0.02 seconds lifts the body by 1. Both the shape's
    // bounds and the child's transform must show it, as the parent's motion carries them along.
    Bounds b = child->getComponent<BoxCollider2D>()->bounds();
    EXPECT_NEAR(b.center.x, 2.0f, 1e-3f);
    EXPECT_NEAR(b.center.y, 1.0f, 1e-3f);
    EXPECT_NEAR(child->position().y, 1.0f, 1e-3f);
}

TEST_F(Physics2DTest, RemovedGroundWakesBodiesSleepingOnIt) {
    SceneObject* ground = box("ground", {0, 0}, {20, 1});
    SceneObject* crate = box("crate", {0, 1.0f}, {1, 1});
    auto* rb = body(crate);
    game.runFor(3.0f);
    // The test means something only if the body sleeps, since an awake one would fall without
    // having to be woken.
    ASSERT_TRUE(rb->isSleeping());
    ground->getComponent<BoxCollider2D>()->setEnabled(false);
    game.runFor(0.5f);
    // A body left asleep would hang at 1.0. With gravity at 9.8, half a second of falling covers
    // about 1.2 units, which takes the centre below 0.
    EXPECT_LT(crate->position().y, 0.0f);
}

// What a step takes in is only what changed since the last one; each row changes the
// hierarchy in one way after a first step, and the shape must be found where its object now is.
TEST_F(Physics2DTest, ShapesFollowEveryKindOfMoveAfterTheFirstStep) {
    struct Case {
        const char* name;
        std::function<void(SceneObject* grand, SceneObject* parent, SceneObject* child, SceneObject* elsewhere)> change;
        // Where the child's centre must be in the world after the change.
        Vector2 expected;
    };
    // At the start the child lies at {2, 0} below a parent and a grandparent at the origin, and
    // the other object is at {-6, 0}. So the parent at 5 gives 5 + 2 = 7, a quarter turn gives {0,
    // 2}, a scale of 3 gives 6, and the other object gives -6 + 2 = -4.
    const Case cases[] = {
        {"its own move", [](SceneObject*, SceneObject*, SceneObject* c, SceneObject*) { c->setPosition({4, 0, 0}); }, {4, 0}},
        {"its parent's move", [](SceneObject*, SceneObject* p, SceneObject*, SceneObject*) { p->setPosition({5, 0, 0}); }, {7, 0}},
        {"its grandparent's turn",
         [](SceneObject* g, SceneObject*, SceneObject*, SceneObject*) { g->setEulerAngles({0, 0, 90}); }, {0, 2}},
        {"its grandparent's scale",
         [](SceneObject* g, SceneObject*, SceneObject*, SceneObject*) { g->setLocalScale({3, 1, 1}); }, {6, 0}},
        {"moving under another object",
         [](SceneObject*, SceneObject*, SceneObject* c, SceneObject* e) { c->setParent(e, false); }, {-4, 0}},
        {"its parent moving under another object",
         [](SceneObject*, SceneObject* p, SceneObject*, SceneObject* e) { p->setParent(e, false); }, {-4, 0}},
        {"its parent moving under another, which then moves",
         [](SceneObject*, SceneObject* p, SceneObject*, SceneObject* e) {
             // With false the local place is kept and the world place changes, so the child lands
             // at -6 + 2 = -4 first, and at -7 + 2 = -5 once the new parent has moved.
             p->setParent(e, false);
             e->setPosition({-7, 0, 0});
         },
         {-5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        SceneObject* grand = g.createObject("grand");
        SceneObject* parent = g.createObject("parent", grand);
        SceneObject* child = g.createObject("child", parent);
        child->setLocalPosition({2, 0, 0});
        auto* shape = child->addComponent<BoxCollider2D>();
        // Small enough that the shape has left its old place in every row, even the one that makes
        // it three times as wide.
        shape->size = {0.5f, 0.5f};
        SceneObject* elsewhere = g.createObject("elsewhere");
        elsewhere->setPosition({-6, 0, 0});
        // Makes the shape known to the world in its first place. The second step must then notice
        // the change by itself, as nothing tells it which object was touched.
        g.step(Game::kFixedDeltaTime);
        c.change(grand, parent, child, elsewhere);
        g.step(Game::kFixedDeltaTime);
        // The world has it there (asked first: the shape's own bounds bring it up to date alone).
        EXPECT_EQ(Physics2D::raycast({c.expected.x, 5}, {0, -1}).collider, shape);
        // The old place must be empty in every row; a shape added anew without taking the old one
        // away would be found here.
        EXPECT_EQ(Physics2D::overlapCircle({2, 0}, 0.1f), nullptr);
        Bounds b = shape->bounds();
        EXPECT_NEAR(b.center.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(b.center.y, c.expected.y, 1e-4f);
    }
}

TEST_F(Physics2DTest, ShapesCarriedByAMovingBodyTakeEveryChangeOfTheirPlaceInIt) {
    // The body moves at every step, so each shape's placement in it stays the same for a while
    // before the change; every change of what that placement depends on must reach the shape.
    struct Case {
        const char* name;
        std::function<void(SceneObject* carrier, SceneObject* child)> change;
        Vector2 ownCentre, ownSize;    // of the shape on the body's object
        // Centre and full size of the child's bounds in the world, so a quarter turn swaps width
        // and height.
        Vector2 childCentre, childSize;
    };
    // When the change comes, the body is at x 3 and the child 2 to its right, 1 wide and 0.25
    // high. Doubling the body's width puts the child at 3 + 2 * 2 = 7 and makes it 2 wide; a
    // quarter turn of the body puts it at {3, 2}, 0.25 wide and 1 high.
    const Case cases[] = {
        {"nothing but the moves", [](SceneObject*, SceneObject*) {}, {3, 0}, {1, 1}, {5, 0}, {1, 0.25f}},
        {"the body object's scale", [](SceneObject* k, SceneObject*) { k->setLocalScale({2, 1, 1}); },
         {3, 0}, {2, 1}, {7, 0}, {2, 0.25f}},
        {"the body object's turn", [](SceneObject* k, SceneObject*) { k->setEulerAngles({0, 0, 90}); },
         {3, 0}, {1, 1}, {3, 2}, {0.25f, 1}},
        {"the child's turn", [](SceneObject*, SceneObject* c) { c->setLocalEulerAngles({0, 0, 90}); },
         {3, 0}, {1, 1}, {5, 0}, {0.25f, 1}},
        {"the child's scale", [](SceneObject*, SceneObject* c) { c->setLocalScale({1, 4, 1}); },
         {3, 0}, {1, 1}, {5, 0}, {1, 1}},
        {"the child's offset", [](SceneObject*, SceneObject* c) { c->setLocalPosition({0, 3, 0}); },
         {3, 0}, {1, 1}, {3, 3}, {1, 0.25f}},
        {"a parent's scale above the body",
         [](SceneObject* k, SceneObject*) { k->parent()->setLocalScale({1, 2, 1}); },
         {3, 0}, {1, 2}, {5, 0}, {1, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        SceneObject* root = g.createObject("root");
        SceneObject* carrier = g.createObject("carrier", root);
        body(carrier, RigidbodyType2D::Kinematic);
        auto* own = carrier->addComponent<BoxCollider2D>();
        own->size = {1, 1};
        SceneObject* child = g.createObject("child", carrier);
        child->setLocalPosition({2, 0, 0});
        auto* carried = child->addComponent<BoxCollider2D>();
        carried->size = {1, 0.25f};
        // Four steps, with the carrier at 0, 1, 2 and 3. After them the shapes' places within the
        // body have long been the same, so a value remembered from an earlier step would show up
        // as wrong in the rows below.
        for (int x = 0; x <= 3; ++x) {
            carrier->setPosition({static_cast<float>(x), 0, 0});
            g.step(Game::kFixedDeltaTime);
        }
        c.change(carrier, child);
        g.step(Game::kFixedDeltaTime);
        // Box2D's rounding of polygons makes each box a little larger than the shape.
        constexpr float kRounding = 2 * b2_polygonRadius + 1e-4f;
        // Centres must match closely, while sizes may differ by the rounding on both sides. That
        // allowance, about 0.02, is still far below the smallest change in the table, from 0.25 to
        // 0.5.
        auto expectBox = [&](const BoxCollider2D* shape, Vector2 centre, Vector2 size) {
            Bounds b = shape->bounds();
            EXPECT_NEAR(b.center.x, centre.x, 1e-4f);
            EXPECT_NEAR(b.center.y, centre.y, 1e-4f);
            EXPECT_NEAR(b.size().x, size.x, kRounding);
            EXPECT_NEAR(b.size().y, size.y, kRounding);
        };
        // Both shapes are checked in each row: a change to the child alone must leave the body's
        // own shape as it was, and a change to the body or above it must reach both.
        expectBox(own, c.ownCentre, c.ownSize);
        expectBox(carried, c.childCentre, c.childSize);
        // The broad phase has the shape where it is, too.
        EXPECT_EQ(Physics2D::overlapCircle({c.childCentre.x, c.childCentre.y}, 0.01f), carried);
    }
}

TEST_F(Physics2DTest, ShapeMovedUnderABodyRidesItAndLeavesItAgain) {
    SceneObject* carrier = game.createObject("carrier");
    auto* rb = body(carrier, RigidbodyType2D::Kinematic);
    SceneObject* holder = game.createObject("holder");
    SceneObject* child = box("child", {3, 0}, {1, 1});
    child->setParent(holder);
    auto* shape = child->getComponent<BoxCollider2D>();
    steps(1);
    EXPECT_EQ(shape->attachedRigidbody(), nullptr);
    holder->setParent(carrier);  // the shape's parent, not the shape's object, changes hands
    steps(1);
    // The link to the body is found through the whole chain of parents, so it must be worked out
    // again when an object in between moves to another parent.
    EXPECT_EQ(shape->attachedRigidbody(), rb);
    rb->movePosition({0, 2});
    steps(1);
    EXPECT_NEAR(shape->bounds().center.y, 2.0f, 1e-4f);
    // Taken out with its world position kept, so the shape stays at the 2 it was carried to. When
    // the body goes on to 4, the shape must not follow.
    holder->setParent(nullptr);
    steps(1);
    EXPECT_EQ(shape->attachedRigidbody(), nullptr);
    rb->movePosition({0, 4});
    steps(1);
    EXPECT_NEAR(shape->bounds().center.y, 2.0f, 1e-4f);
}

// Shapes that join, leave or come back between steps, on objects already known to the world.
TEST_F(Physics2DTest, CollidersAddedDisabledAndRemovedBetweenStepsAreMetAndLeft) {
    SceneObject* probe = box("probe", {0, 0}, {1, 1});
    body(probe, RigidbodyType2D::Dynamic, 0);
    listen(probe, "probe");
    SceneObject* zone = box("zone", {10, 0}, {1, 1}, true);
    steps(1);
    // A second shape on an object the world already watches.
    auto* extra = zone->addComponent<CircleCollider2D>();
    extra->isTrigger = true;
    // The zone is at x 10, so an offset of -10 puts this circle right on the probe while the
    // zone's box stays far away.
    extra->offset = {-10, 0};
    steps(1);
    EXPECT_EQ(heard("probe"), (std::vector<std::string>{"triggerEnter zone"}));
    // Disabled, moved while disabled, enabled again: it is met where its object now is.
    extra->setEnabled(false);
    zone->setPosition({30, 0, 0});
    steps(1);
    // The object now stands at 30, which puts the circle at 30 - 10 = 20. Had the move been missed
    // while the shape was disabled, it would meet the probe again here.
    extra->setEnabled(true);
    steps(1);
    EXPECT_EQ(heard("probe"), (std::vector<std::string>{"triggerEnter zone", "triggerExit zone"}));
    zone->setPosition({10, 0, 0});
    steps(1);
    EXPECT_EQ(count("probe triggerEnter zone"), 2);
    // Destroying the shape at once reports the exit within this call; the count is read before any
    // further step.
    SceneObject::destroyImmediate(extra);
    EXPECT_EQ(count("probe triggerExit zone"), 2);
    zone->setPosition({0, 0, 0});  // the box that is left, moved onto the probe
    steps(1);
    EXPECT_EQ(count("probe triggerEnter zone"), 3);
}

TEST_F(Physics2DTest, SleepingBodyMovedByCodeOrByItsParentWakesWhereItWasPut) {
    struct Case {
        const char* name;
        // Chooses between moving the crate itself and moving the object it hangs under; the
        // crate's body must take up both.
        bool byParent;
    };
    for (const Case& c : {Case{"by code", false}, Case{"by its parent", true}}) {
        SCOPED_TRACE(c.name);
        Game g;
        SceneObject* ground = g.createObject("ground");
        ground->addComponent<BoxCollider2D>()->size = {20, 1};
        SceneObject* holder = g.createObject("holder");
        SceneObject* crate = g.createObject("crate", holder);
        crate->setPosition({0, 1, 0});
        crate->addComponent<BoxCollider2D>();
        auto* rb = crate->addComponent<Rigidbody2D>();
        g.runFor(3.0f, Game::kFixedDeltaTime);
        ASSERT_TRUE(rb->isSleeping());
        // Resting height is not exactly 1, so for the parent's move the target is read from the
        // crate before it is moved: the holder rises by 5 and the crate with it. Moved by code,
        // the crate is put at exactly 6.
        float placed = c.byParent ? crate->position().y + 5 : 6.0f;
        if (c.byParent) holder->setPosition({2, 5, 0});
        else crate->setPosition({2, 6, 0});
        g.step(Game::kFixedDeltaTime);
        EXPECT_FALSE(rb->isSleeping());
        EXPECT_NEAR(rb->position().x, 2.0f, 1e-4f);
        // Where it was put, less one step of falling.
        EXPECT_LT(rb->position().y, placed);
        // One step of falling from rest is tiny: with gravity at 9.8 it is 9.8 * 0.02 * 0.02,
        // about 0.004. The bound of 0.05 leaves room for that and still shows that the body was
        // not put lower or dropped for longer.
        EXPECT_GT(rb->position().y, placed - 0.05f);
        g.runFor(2.0f, Game::kFixedDeltaTime);
        EXPECT_NEAR(crate->position().y, 1.0f, 0.03f);  // it fell back onto the ground
    }
}

// Settings are fields that code writes between steps; each row writes some after a first step.
TEST_F(Physics2DTest, SettingsWrittenBetweenStepsReachTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(BoxCollider2D& zone)> change;
        // True when the probe must hear exactly one enter by the end of the second step, false
        // when it must hear nothing.
        bool meets;
    };
    // The zone spans 2.5 to 3.5 and the probe -0.5 to 0.5. A width of 7 stretches the zone from
    // -0.5 to 6.5 and an offset of -3 centres it on the probe. The point {5, 0} lies only in the
    // wide zone, so the query proves that the wide size had reached the world before it was
    // written back.
    const Case cases[] = {
        {"a size that reaches the probe", [](BoxCollider2D& z) { z.size = {7, 1}; }, true},
        {"an offset onto the probe", [](BoxCollider2D& z) { z.offset = {-3, 0}; }, true},
        {"a size seen by a query, then written back",
         [](BoxCollider2D& z) {
             z.size = {7, 1};
             EXPECT_EQ(Physics2D::overlapCircle({5, 0}, 0.1f), &z);
             z.size = {1, 1};
         },
         false},
        {"its own trigger flag written again, then a size",
         [](BoxCollider2D& z) {
             z.isTrigger = true;
             // Brings pending writes into the world without a step, so the next write arrives as a
             // change of its own and not together with the one before.
             Physics2D::syncTransforms();
             z.size = {7, 1};
         },
         true},
        {"no longer a trigger, then a trigger again",
         [](BoxCollider2D& z) {
             z.isTrigger = false;
             // For a moment the zone is solid and lies on the probe, but no step runs in that
             // state, so only a trigger enter may be heard.
             z.offset = {-3, 0};
             Physics2D::syncTransforms();
             z.isTrigger = true;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log belongs to the fixture while each row has its own Game, and the teardown of the
        // last row's Game can still have added exits to it.
        log.clear();
        Game g;
        SceneObject* probe = g.createObject("probe");
        probe->addComponent<BoxCollider2D>();
        probe->addComponent<Rigidbody2D>()->gravityScale = 0;
        listen(probe, "probe");
        SceneObject* zone = g.createObject("zone");
        zone->setPosition({3, 0, 0});
        auto* box = zone->addComponent<BoxCollider2D>();
        box->isTrigger = true;
        g.step(Game::kFixedDeltaTime);
        c.change(*box);
        g.step(Game::kFixedDeltaTime);
        EXPECT_EQ(heard("probe"), c.meets ? std::vector<std::string>{"triggerEnter zone"} : std::vector<std::string>{});
    }
}

// A write counts for the worlds' checks unless it leaves the setting as it
// was, equal and bit for bit: a zero of the other sign or a NaN still counts.
TEST(Physics2DSetting, AWriteCountsUnlessTheValueStaysTheSameBitForBit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float held, written;
        bool counts;
    } cases[] = {
        {"the same number", 2.5f, 2.5f, false},
        {"another number", 2.5f, 3, true},
        {"-0 over +0", 0.0f, -0.0f, true},
        {"+0 over -0", -0.0f, 0.0f, true},
        {"the same zero", -0.0f, -0.0f, false},
        {"NaN over the same NaN", nan, nan, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::detail::Setting<float> s = c.held;
        // Both counters are read after the setting is built, so only the assignment below can move
        // them.
        const std::uint64_t writes = engine::detail::g_settingWrites, values = engine::detail::g_settingValueWrites;
        s = c.written;
        EXPECT_EQ(engine::detail::g_settingWrites != writes, c.counts);
        EXPECT_EQ(engine::detail::g_settingValueWrites != values, c.counts);
        // Compared as bits, because == takes -0 and +0 for equal and a NaN for different from
        // itself. The setting must hold exactly the bits that were written, whether the write
        // counted or not.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(s.get()), std::bit_cast<std::uint32_t>(c.written));
    }
    engine::detail::Setting<Vector2> v = Vector2{1, 0};
    const std::uint64_t writes = engine::detail::g_settingWrites;
    v = Vector2{1, 0};
    EXPECT_EQ(engine::detail::g_settingWrites, writes) << "the same vector";
    // Equal to {1, 0} under ==, so only a bitwise look at each part can tell that something
    // changed.
    v = Vector2{1, -0.0f};
    EXPECT_NE(engine::detail::g_settingWrites, writes) << "one part's zero turned";
}

TEST_F(Physics2DTest, GravityScaleWrittenOnARestingBodyWakesIt) {
    box("ground", {0, 0}, {20, 1});
    SceneObject* crate = box("crate", {0, 1.0f}, {1, 1});
    auto* rb = body(crate);
    game.runFor(3.0f, Game::kFixedDeltaTime);
    ASSERT_TRUE(rb->isSleeping());
    // Gravity does not move a sleeping body, so the write must wake it as well as change the
    // scale. With gravity at 9.8 it then rises about 1.2 units in half a second, from 1.0 to well
    // above 1.5.
    rb->gravityScale = -1;
    game.runFor(0.5f, Game::kFixedDeltaTime);
    EXPECT_GT(crate->position().y, 1.5f);
}

// ---------------------------------------------------------------- contacts

TEST_F(Physics2DTest, TriggerEnterStayExitInOrder) {
    SceneObject* zone = box("zone", {5, 0}, {2, 2}, true);
    listen(zone, "zone");
    SceneObject* ball = game.createObject("ball");
    ball->addComponent<CircleCollider2D>()->radius = 0.25f;
    // The zone spans 4 to 6 and the ball has a radius of 0.25, so they touch while its centre goes
    // from 3.75 to 6.25. At 0.2 units per step that is 12.5 steps, which is where the bounds of 10
    // and 13 on the stays come from.
    body(ball, RigidbodyType2D::Dynamic, 0)->setVelocity({10, 0});
    listen(ball, "ball");
    game.runFor(1.0f, Game::kFixedDeltaTime);
    EXPECT_EQ(changes(), (std::vector<std::string>{"zone triggerEnter ball", "ball triggerEnter zone",
                                                   "zone triggerExit ball", "ball triggerExit zone"}));
    // Through 2.5 units at 10 per second: the stays fill the steps between.
    int stays = count("zone triggerStay ball");
    EXPECT_GE(stays, 10);
    EXPECT_LE(stays, 13);
    // Gives the index of the first such line, or the log's size when there is none. The checks
    // above have already shown that each of the three lines exists, so comparing indexes really
    // compares their order.
    auto first = [&](const std::string& e) { return std::find(log.begin(), log.end(), e) - log.begin(); };
    EXPECT_LT(first("zone triggerEnter ball"), first("zone triggerStay ball"));
    EXPECT_LT(first("zone triggerStay ball"), first("zone triggerExit ball"));
}

TEST_F(Physics2DTest, BodylessTriggersMovedIntoEachOtherMeet) {
    SceneObject* a = box("a", {0, 0}, {1, 1}, true);
    SceneObject* b = box("b", {5, 0}, {1, 1}, true);
    listen(a, "a");
    listen(b, "b");
    // Two untouched static shapes never report, even overlapping.
    SceneObject* c = box("c", {0.2f, 0}, {1, 1}, true);
    listen(c, "c");
    steps(3);
    // Shapes a and c overlap from the start, and three steps must still leave the log empty, as
    // neither has a body or has been moved.
    EXPECT_TRUE(log.empty());
    b->setPosition({10, 0, 0});  // moved: kinematic from now on
    steps(1);
    // At 0.5 the box overlaps both a at 0 and c at 0.2. The first of the two steps brings the
    // enters and the second a single stay, which is counted at the end.
    b->setPosition({0.5f, 0, 0});
    steps(2);
    b->setPosition({20, 0, 0});
    steps(1);
    using V = std::vector<std::string>;
    EXPECT_EQ(heard("a"), (V{"triggerEnter b", "triggerExit b"}));
    EXPECT_EQ(heard("c"), (V{"triggerEnter b", "triggerExit b"}));
    V fromB = heard("b");
    // Which of a and c is met first is not fixed, so the list is sorted before it is compared. In
    // that order both enters come ahead of the exits.
    std::sort(fromB.begin(), fromB.end());
    EXPECT_EQ(fromB, (V{"triggerEnter a", "triggerEnter c", "triggerExit a", "triggerExit c"}));
    EXPECT_EQ(count("a triggerStay b"), 1);
}

TEST_F(Physics2DTest, MovedShapeMeetsAStaticOneWhereBox2DSaysTheyTouch) {
    // Box2D rounds polygons by 0.01 each: boxes whose edges are less than 0.02 apart touch.
    struct Case {
        const char* name;
        float x;        // the probe's centre; the zone spans -0.5 .. 0.5 around `base`
        float degrees;  // the probe's turn
        // A circle has no rounding of its own, so only the box's 0.01 counts: with a radius of 0.5
        // the two touch up to a distance of 1.01, hence 1.005 touches and 1.02 does not.
        bool circle;
        // For two unturned boxes the half widths add up to 1 and the roundings to 0.02, so 1.015
        // touches and 1.03 does not. Turned by 45 degrees, the probe reaches 0.7071 to the side,
        // which moves the limit to 0.5 + 0.7071 + 0.02.
        bool touch;
        // Moves the zone along x; the probe's x in the table already includes it. At 715 a float
        // has far fewer digits left for the fraction, so 716.015 and 716.03 test the same limits
        // as 1.015 and 1.03 with coarser numbers.
        float base = 0;
        // Used where only the corners come close. At 1.012 on both axes the corners are 0.012 *
        // 1.414 = 0.017 apart, within 0.02; at 1.016 they are 0.0226 apart and miss, though each
        // axis alone would pass.
        float y = 0;
    } cases[] = {
        {"overlapping", 0.5f, 0, false, true},
        {"edges meeting", 1.0f, 0, false, true},
        {"within the rounding", 1.015f, 0, false, true},
        {"just beyond the rounding", 1.03f, 0, false, false},
        {"clearly apart", 3.0f, 0, false, false},
        {"corners within the rounding", 1.012f, 0, false, true, 0, 1.012f},
        {"corners beyond it, edges within", 1.016f, 0, false, false, 0, 1.016f},
        {"far from the origin, within the rounding", 716.015f, 0, false, true, 715.0f},
        {"far from the origin, beyond it", 716.03f, 0, false, false, 715.0f},
        {"turned, corner within reach", 0.5f + 0.7071f + 0.01f, 45, false, true},
        {"turned, corner short of it", 0.5f + 0.7071f + 0.05f, 45, false, false},
        {"turned, off the corner where the bounds overlap", 0.5f + 0.6071f, 45, false, false, 0, 0.5f + 0.6071f},
        {"circle within the rounding", 1.005f, 0, true, true},
        {"circle beyond it", 1.02f, 0, true, false},
    };
    // Alone, and tested just after a moved box close beside it, off the zone's corner within the
    // rounding along both axes but not across it: the zone is then worked out for that box first.
    for (bool beside : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (beside ? ", beside another" : ""));
            log.clear();
            SceneObject* zone = box("zone", {c.base, 0}, {1, 1}, true);
            listen(zone, "zone");
            SceneObject* other = beside ? box("other", {c.base + 60, 0}, {1, 1}) : nullptr;
            SceneObject* probe = game.createObject("probe");
            // Starts 50 units away so that the first step makes both shapes known without a
            // meeting; the move further down is then what brings them together.
            probe->setPosition({c.base + 50, 0, 0});
            if (c.circle) probe->addComponent<CircleCollider2D>()->radius = 0.5f;
            else probe->addComponent<BoxCollider2D>()->size = Vector2{1, 1};
            steps(1);
            // 0.016 off the zone's corner on both axes is 0.0226 across, so this box must not
            // touch the zone. The zone's list below would show it if it did.
            if (other) other->setPosition({c.base + 1.016f, -1.016f, 0});
            probe->setPosition({c.x, c.y, 0});  // moved by code: kinematic from now on
            probe->setRotation(Quaternion::euler(0, 0, c.degrees));
            steps(1);
            EXPECT_EQ(heard("zone"), c.touch ? std::vector<std::string>{"triggerEnter probe"} : std::vector<std::string>{});
            // All rows share the fixture's game, so the shapes go at once; a zone or probe left
            // behind would meet those of the next row. Exits reported here are cleared when that
            // row begins.
            SceneObject::destroyImmediate(zone);
            SceneObject::destroyImmediate(probe);
            if (other) SceneObject::destroyImmediate(other);
        }
}

TEST_F(Physics2DTest, MovedPolygonMeetsWhereItsLastCornerReaches) {
    // Box2D keeps a polygon's corners from its rightmost one round: this one's lowest corner
    // comes last, and it alone reaches down to the box below.
    const std::vector<Vector2> pentagon{{0.5f, 0}, {0.3f, 0.5f}, {-0.3f, 0.5f}, {-0.5f, 0}, {0, -0.6f}};
    struct Case {
        const char* name;
        // Both ways round are tested, because the moved shape and the still one take different
        // parts in the check and the last corner must count in each.
        bool pentagonMoves;  // the moved shape is the pentagon above; else the box below it
        float gap;           // between the corner and the box's top edge, both rounded by 0.01
        bool touch;
    } cases[] = {
        {"moved, within the rounding", true, 0.015f, true},
        {"moved, beyond it", true, 0.03f, false},
        {"still, within the rounding", false, 0.015f, true},
        {"still, beyond it", false, 0.03f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The box's top edge lies at 0.5, the corner at the pentagon's centre less 0.6.
        const Vector2 boxAt{0, 0}, pentagonAt{0, 0.5f + 0.6f + c.gap};
        SceneObject* zone = game.createObject("zone");  // still
        SceneObject* probe = game.createObject("probe");
        // The zone stays still and listens, the probe is moved; the flag only decides which of
        // them carries the pentagon and which the box.
        SceneObject* pentagonOn = c.pentagonMoves ? probe : zone;
        SceneObject* boxOn = c.pentagonMoves ? zone : probe;
        pentagonOn->addComponent<PolygonCollider2D>()->points = pentagon;
        boxOn->addComponent<BoxCollider2D>()->size = Vector2{1, 1};
        // Asks for the base class, so it finds the shape whichever kind the row has put on the
        // zone.
        zone->getComponent<Collider2D>()->isTrigger = true;
        const Vector2 zoneAt = c.pentagonMoves ? boxAt : pentagonAt, probeAt = c.pentagonMoves ? pentagonAt : boxAt;
        zone->setPosition({zoneAt.x, zoneAt.y, 0});
        // The height is already the final one; only x is 50 off, so the later move slides the
        // probe in sideways.
        probe->setPosition({probeAt.x + 50, probeAt.y, 0});
        listen(zone, "zone");
        steps(1);
        probe->setPosition({probeAt.x, probeAt.y, 0});  // moved by code: kinematic from now on
        steps(1);
        EXPECT_EQ(heard("zone"), c.touch ? std::vector<std::string>{"triggerEnter probe"} : std::vector<std::string>{});
        SceneObject::destroyImmediate(zone);
        SceneObject::destroyImmediate(probe);
    }
}

TEST_F(Physics2DTest, MovedShapeMeetsAShapeChangedSinceItsLastLook) {
    // The probe, moved by code (kinematic), looks at the zone beside it at every step, first
    // 0.05 from it: beyond both roundings. Then the zone grows or moves to overlap it.
    struct Case {
        const char* name;
        bool polygon;  // else a box
        // When true the zone also counts as moved by code, so two such shapes are tested against
        // each other and not a moved one against a still one.
        bool moved;    // the zone too is moved by code, after the probe
        std::function<void(SceneObject& zone)> change;
    } cases[] = {
        {"a still box grown", false, false,
         [](SceneObject& z) { z.getComponent<BoxCollider2D>()->size = Vector2{1.4f, 1}; }},
        {"a still polygon given other corners", true, false,
         [](SceneObject& z) {
             z.getComponent<PolygonCollider2D>()->points = {{-0.5f, -0.5f}, {0.7f, -0.5f}, {0.7f, 0.5f}, {-0.5f, 0.5f}};
         }},
        {"a moved box moved again", false, true, [](SceneObject& z) { z.setPosition({0.2f, 0, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SceneObject* probe = box("probe", {50, 0}, {1, 1});
        steps(1);
        // The probe's left edge is now at 1.05 - 0.5 = 0.55 and the zone's right edge at 0.5,
        // which leaves the gap of 0.05.
        probe->setPosition({1.05f, 0, 0});  // moved by code: kinematic from now on, and the older
        SceneObject* zone = game.createObject("zone");
        if (c.polygon) zone->addComponent<PolygonCollider2D>()->isTrigger = true;
        else zone->addComponent<BoxCollider2D>()->isTrigger = true;
        if (c.moved) {
            steps(1);
            // A move of 0.001 is enough to make the zone count as moved by code, while the gap to
            // the probe stays the same.
            zone->setPosition({0, 0.001f, 0});
        }
        listen(zone, "zone");
        // Two steps with the shapes apart, so the pair has been looked at and found clear before
        // the change. An answer or a shape kept from that look would hide the overlap that
        // follows.
        steps(2);
        EXPECT_TRUE(heard("zone").empty());
        // Each change takes the zone's right edge to 0.7, past the probe's left edge at 0.55: half
        // of 1.4, the corner at 0.7, or 0.2 + 0.5.
        c.change(*zone);
        steps(1);
        EXPECT_EQ(heard("zone"), std::vector<std::string>{"triggerEnter probe"});
        SceneObject::destroyImmediate(zone);
        SceneObject::destroyImmediate(probe);
    }
}

TEST_F(Physics2DTest, CrateLandingOnAKinematicPlatformHearsTheImpactSpeed) {
    // Box2D makes the pair (one side is dynamic), so the world's own test leaves it alone: the
    // enter reports the speed of the landing, not what is left of it after the solver.
    SceneObject* platform = box("platform", {0, 0}, {20, 1});
    body(platform, RigidbodyType2D::Kinematic, 0);
    SceneObject* crate = box("crate", {0, 5}, {1, 1});
    body(crate);
    auto* heard = listen(crate, "crate");
    game.runFor(3.0f, 1 / 60.f);
    EXPECT_NEAR(crate->position().y, 1.0f, 0.03f);
    EXPECT_EQ(changes(), (std::vector<std::string>{"crate collisionEnter platform"}));
    // Positive because the record holds the other side's velocity less the listener's own: 0 for
    // the platform minus the crate's downward speed.
    EXPECT_GT(heard->firstEnter.relativeVelocity.y, 5.0f);
}

TEST_F(Physics2DTest, MovedShapeMeetsAStillOneOnlyWhereTheirLayersCollide) {
    struct Case {
        const char* name;
        int movedLayer, stillLayer;
        bool touch;
    } cases[] = {
        {"same layer", 0, 0, true},
        {"layers that collide", 9, 0, true},
        {"moved on a layer that does not collide", 8, 0, false},
        {"still on a layer that does not collide", 0, 8, false},
    };
    // Set once with 0 first, yet two rows below try it both ways round: moved on 8 against still
    // on 0, and the reverse. Layer 9 is left as it was and still collides with 0.
    game.settings().setLayersCollide(0, 8, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SceneObject* zone = box("zone", {0, 0}, {1, 1}, true);
        zone->setLayer(c.stillLayer);
        listen(zone, "zone");
        SceneObject* probe = box("probe", {50, 0}, {1, 1});
        probe->setLayer(c.movedLayer);
        steps(1);
        probe->setPosition({0.5f, 0, 0});  // moved by code: kinematic from now on
        steps(1);
        EXPECT_EQ(heard("zone"), c.touch ? std::vector<std::string>{"triggerEnter probe"} : std::vector<std::string>{});
        SceneObject::destroyImmediate(zone);
        SceneObject::destroyImmediate(probe);
    }
}

TEST_F(Physics2DTest, KinematicBodyMeetsStaticShapes) {
    SceneObject* wall = box("wall", {3, 0}, {1, 4});
    listen(wall, "wall");
    SceneObject* zone = box("zone", {6, 0}, {1, 4}, true);
    listen(zone, "zone");
    SceneObject* mover = box("mover", {0, 0}, {1, 1});
    // The body is kinematic, so the solid wall does not stop it. It touches the wall from x 2 to 4
    // and the zone from 5 to 7, so the wall's exit is heard several steps before the zone's enter
    // and the order of the list is fixed.
    body(mover, RigidbodyType2D::Kinematic)->setVelocity({10, 0});
    listen(mover, "mover");
    game.runFor(1.0f, Game::kFixedDeltaTime);
    using V = std::vector<std::string>;
    EXPECT_EQ(heard("mover"), (V{"collisionEnter wall", "collisionExit wall", "triggerEnter zone", "triggerExit zone"}));
    EXPECT_EQ(heard("wall"), (V{"collisionEnter mover", "collisionExit mover"}));
    EXPECT_EQ(heard("zone"), (V{"triggerEnter mover", "triggerExit mover"}));
}

// Shapes carried by one kinematic body, overlapping, never meet each other; each still meets
// what it touches.
TEST_F(Physics2DTest, OverlappingShapesOfOneKinematicBodyDoNotMeet) {
    SceneObject* mover = box("mover", {0, 0}, {2, 1});
    body(mover, RigidbodyType2D::Kinematic)->setVelocity({10, 0});
    listen(mover, "mover");
    // The part's right edge is at 1.5 and the mover's at 1, so the part reaches the wall half a
    // unit earlier and also leaves it earlier. That fixes the order of the wall's four events.
    SceneObject* part = box("part", {0.5f, 0}, {2, 1}, true);
    part->setParent(mover);
    listen(part, "part");
    listen(box("wall", {5, 0}, {1, 4}), "wall");
    game.runFor(1.0f, Game::kFixedDeltaTime);
    using V = std::vector<std::string>;
    EXPECT_EQ(heard("wall"), (V{"triggerEnter part", "collisionEnter mover", "triggerExit part", "collisionExit mover"}));
    // Goes through the whole log, stays included, since even a single stay between the two shapes
    // would mean that they had met.
    for (const std::string& e : log)
        EXPECT_FALSE((e.rfind("part ", 0) == 0 && e.ends_with(" mover")) || (e.rfind("mover ", 0) == 0 && e.ends_with(" part")))
            << e;
}

struct SpreadCase {
    // Also becomes part of the test's name, where googletest takes only letters, digits and
    // underscores; the tables that are looped over within a test may use spaces.
    const char* name;
    bool turnedKinematic;  // dynamic at first, kinematic once in the world
};

class SpreadKinematic : public Physics2DTest, public ::testing::WithParamInterface<SpreadCase> {};

// A kinematic object whose shapes lie apart (on its own object and on children) meets what
// each shape touches, and nothing that lies only between them.
TEST_P(SpreadKinematic, EachShapeMeetsWhatItTouches) {
    const SpreadCase& c = GetParam();
    // The mover spans -2 to 2. The left part spans -4.5 to -2.5 and the right one 2.5 to 4.5,
    // which leaves a gap of 0.5 on each side. The small box at -2.25 covers -2.4 to -2.1 and so
    // fits into the left gap, 0.1 clear of both shapes.
    SceneObject* mover = box("mover", {0, 5}, {4, 1}, true);
    Rigidbody2D* rb = body(mover, c.turnedKinematic ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic, 0);
    // The parts have no bodies of their own, so they ride the mover's body, but each must still be
    // reported under its own name.
    for (float x : {-3.5f, 3.5f}) box(x < 0 ? "left" : "right", {x, 5}, {2, 1}, true)->setParent(mover);
    const Vector2 small{0.3f, 0.3f};
    listen(box("underLeft", {-3.5f, 0}, small, true), "underLeft");
    listen(box("between", {-2.25f, 0}, small, true), "between");  // in the gap between two shapes
    listen(box("underMiddle", {0, 0}, small, true), "underMiddle");
    listen(box("underRight", {3.5f, 0}, small, true), "underRight");
    steps(1);
    // Changed only after a step, so the body has already been in the world as a dynamic one and
    // its shapes must be taken over into the kinematic handling.
    if (c.turnedKinematic) rb->bodyType = RigidbodyType2D::Kinematic;
    steps(1);
    mover->setPosition({0, 0, 0});
    // The first step brings the enters and the second one stay, which is why exactly one stay is
    // expected at the end. One bounds check around all the shapes would also report the box in the
    // gap.
    steps(2);
    mover->setPosition({0, 5, 0});
    steps(1);
    using V = std::vector<std::string>;
    EXPECT_EQ(heard("underLeft"), (V{"triggerEnter left", "triggerExit left"}));
    EXPECT_EQ(heard("underMiddle"), (V{"triggerEnter mover", "triggerExit mover"}));
    EXPECT_EQ(heard("underRight"), (V{"triggerEnter right", "triggerExit right"}));
    EXPECT_TRUE(heard("between").empty());
    EXPECT_EQ(count("underLeft triggerStay left"), 1);
}

INSTANTIATE_TEST_SUITE_P(Physics2D, SpreadKinematic,
                         ::testing::Values(SpreadCase{"kinematic", false}, SpreadCase{"turnedKinematic", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// How the crate comes to be the world's only dynamic body: made after the slide, kinematic until
// then, dynamic for one step and then kinematic for the slide, or dynamic throughout while another
// body is removed.
enum class Arrival { Added, TurnedFromKinematic, TurnedBack, OtherBodyLeft };

struct ArrivalCase {
    const char* name;
    Arrival arrival;
    // By the crate, stays left out. A kinematic crate meets the platform by the world's own
    // test; Box2D's contact, made when it turns dynamic, begins only at the next step.
    std::vector<std::string> heard;
};

class DynamicArrival : public Physics2DTest, public ::testing::WithParamInterface<ArrivalCase> {};

// A world with no dynamic body steps while a kinematic trigger slides under a floating crate
// and stays there; then the crate becomes the world's only dynamic body (or already was, and a
// kinematic body left). Box2D meets the pair only by its search for new contacts, the crate
// never moving; the crate's proxy comes first, so a platform still marked as moved from the
// slide would keep the search from reporting the pair.
TEST_P(DynamicArrival, CrateMeetsThePlatformUnderIt) {
    const ArrivalCase& c = GetParam();
    SceneObject* crate = nullptr;
    Rigidbody2D* rb = nullptr;
    // Called exactly once in each test, before the first step or after the slide. The crate's
    // bottom edge is at 0.5, level with the platform's top edge, so the two touch without the
    // crate having to move, and no gravity pulls it.
    auto makeCrate = [&](RigidbodyType2D type) {
        crate = box("crate", {0, 1}, {1, 1});
        rb = body(crate, type, 0);
        listen(crate, "crate");
    };
    if (c.arrival != Arrival::Added)
        makeCrate(c.arrival == Arrival::TurnedFromKinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    // Stands far from everything and meets nothing; its body serves as the one that leaves the
    // world in the last case.
    SceneObject* helper = box("helper", {-20, 0}, {1, 1});
    Rigidbody2D* helperBody = body(helper, RigidbodyType2D::Kinematic);
    SceneObject* platform = box("platform", {10, 0}, {4, 1}, true);
    body(platform, RigidbodyType2D::Kinematic);
    steps(1);
    // Turned kinematic before the slide begins, so that the slide runs in a world with no dynamic
    // body.
    if (c.arrival == Arrival::TurnedBack) rb->bodyType = RigidbodyType2D::Kinematic;
    if (c.arrival == Arrival::OtherBodyLeft) SceneObject::destroy(helperBody);
    // Ten moves of 1 take the platform from 10 to 0. It is 4 wide, so it comes under the crate at
    // x 2, on the eighth move, and stays under it for the rest.
    for (int i = 1; i <= 10; ++i) {
        platform->setPosition({10.0f - static_cast<float>(i), 0, 0});
        steps(1);
    }
    steps(2);
    if (c.arrival == Arrival::Added) makeCrate(RigidbodyType2D::Dynamic);
    if (c.arrival == Arrival::TurnedFromKinematic || c.arrival == Arrival::TurnedBack) rb->bodyType = RigidbodyType2D::Dynamic;
    steps(3);
    // Taken away and put back between steps, the platform is met again at once.
    platform->setPosition({10, 0, 0});
    steps(1);
    platform->setPosition({0, 0, 0});
    steps(2);
    std::vector<std::string> expected = c.heard;
    // Taking the platform away and putting it back adds one exit and one enter to every case, so
    // these are appended here and not repeated in the table.
    expected.insert(expected.end(), {"triggerExit platform", "triggerEnter platform"});
    EXPECT_EQ(heard("crate"), expected);
    ASSERT_FALSE(log.empty());
    // The last of the two closing steps must still bring a stay, which shows that the pair is open
    // at the end and was not dropped after its enter.
    EXPECT_EQ(log.back(), "crate triggerStay platform");
}

// For a crate met while it was kinematic: the first pair closes when the crate turns dynamic, and
// Box2D's own contact then opens it again.
const std::vector<std::string> handover{"triggerEnter platform", "triggerExit platform", "triggerEnter platform"};

INSTANTIATE_TEST_SUITE_P(
    Physics2D, DynamicArrival,
    ::testing::Values(ArrivalCase{"added", Arrival::Added, {"triggerEnter platform"}},
                      ArrivalCase{"turnedFromKinematic", Arrival::TurnedFromKinematic, handover},
                      ArrivalCase{"turnedBack", Arrival::TurnedBack, handover},
                      ArrivalCase{"otherBodyLeft", Arrival::OtherBodyLeft, {"triggerEnter platform"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2DTest, EventsReachTheBodysObjectWithTheShapesOwnTag) {
    game.settings().declareTag("Sensor");
    SceneObject* hero = game.createObject("hero");
    body(hero, RigidbodyType2D::Dynamic, 0);
    listen(hero, "hero");
    SceneObject* feet = box("feet", {0, 0}, {1, 1}, true);
    feet->setParent(hero);
    feet->setTag("Sensor");
    listen(feet, "feet");
    SceneObject* zone = box("zone", {0, 0}, {3, 3}, true);
    // The handler is given the shape that touched and not the body's object, so the tag read here
    // is that of "feet" and not of "hero". It is read during the call, while the shape is known to
    // exist.
    listen(zone, "zone")->onEvent = [&](const std::string& kind, Collider2D& other) {
        if (kind == "triggerEnter") tagSeen = other.gameObject()->tag();
    };
    steps(1);
    // One touch is heard twice on the moving side, first by the shape's own object and then by the
    // object that holds the body. The zone hears it once.
    EXPECT_EQ(changes(),
              (std::vector<std::string>{"feet triggerEnter zone", "hero triggerEnter zone", "zone triggerEnter feet"}));
    EXPECT_EQ(tagSeen, "Sensor");
}

TEST_F(Physics2DTest, LayersThatDoNotCollideNeitherTouchNorReport) {
    game.settings().setLayersCollide(0, 8, false);
    SceneObject* ground = box("ground", {0, 0}, {20, 1});
    listen(ground, "ground");
    SceneObject* ghost = box("ghost", {0, 2}, {1, 1});
    ghost->setLayer(8);
    body(ghost);
    game.runFor(1.0f);
    // With gravity at 9.8 the crate falls about 4.9 units in a second, from 2 to about -2.9. Had
    // the ground stopped it, it would rest at 1.
    EXPECT_LT(ghost->position().y, -1.0f);
    EXPECT_TRUE(log.empty());
}

struct FlipCase {
    const char* name;
    bool otherIsTrigger;
    // The lines written by the block's listener, label included and stays left out.
    std::vector<std::string> want;
};

class TriggerFlip : public Physics2DTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(TriggerFlip, ChangesThePairsKindOnlyAgainstASolidShape) {
    const FlipCase& fc = GetParam();
    SceneObject* block = box("block", {0, 0}, {2, 2});
    SceneObject* probe = box("probe", {0, 0.5f}, {1, 1}, fc.otherIsTrigger);
    body(probe, RigidbodyType2D::Dynamic, 0);
    listen(block, "block");
    steps(2);
    // A pair is a trigger pair as soon as one side is a trigger. Against a solid probe the flip
    // therefore ends a collision and begins a trigger; against a trigger probe the pair already
    // was one, so nothing may be reported again.
    block->getComponent<BoxCollider2D>()->isTrigger = true;
    steps(2);
    std::vector<std::string> got;
    for (const auto& e : changes())
        if (e.rfind("block", 0) == 0) got.push_back(e);
    EXPECT_EQ(got, fc.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerFlip,
                         ::testing::Values(FlipCase{"AgainstSolid", false,
                                                    {"block collisionEnter probe", "block collisionExit probe",
                                                     "block triggerEnter probe"}},
                                           FlipCase{"AgainstTrigger", true, {"block triggerEnter probe"}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LeaveCase {
    const char* name;
    std::function<void(Game&, SceneObject* zone, SceneObject* ball)> leave;
    // False when the zone's object is destroyed or made inactive, as its listener then goes with
    // it. When only the shape goes, the listener stays and must hear the exit.
    bool zoneHearsExit;
};

class LeavingPair : public Physics2DTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingPair, EndsWithOneExitAndNoMoreStays) {
    SceneObject* zone = box("zone", {0, 0}, {4, 4}, true);
    listen(zone, "zone");
    SceneObject* ball = game.createObject("ball");
    ball->addComponent<CircleCollider2D>();
    body(ball, RigidbodyType2D::Dynamic, 0);
    listen(ball, "ball");
    steps(2);
    // The pair has to be open before it can be ended; without this the later counts would blame
    // the wrong part.
    ASSERT_EQ(count("zone triggerEnter ball"), 1);
    log.clear();
    GetParam().leave(game, zone, ball);
    steps(1);  // a destroy takes effect at the end of this frame
    EXPECT_EQ(count("ball triggerExit zone"), 1);
    EXPECT_EQ(count("zone triggerExit ball"), GetParam().zoneHearsExit ? 1 : 0);
    log.clear();
    // A pair that was left open would give a stay at each of these steps, and one closed twice
    // would give another exit.
    steps(3);
    EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeavingPair,
    ::testing::Values(
        LeaveCase{"ZoneShapeDisabled", [](Game&, SceneObject* z, SceneObject*) { z->getComponent<BoxCollider2D>()->setEnabled(false); }, true},
        LeaveCase{"ZoneDeactivated", [](Game&, SceneObject* z, SceneObject*) { z->setActive(false); }, false},
        LeaveCase{"ZoneDestroyed", [](Game& g, SceneObject* z, SceneObject*) { g.destroy(z); }, false},
        LeaveCase{"ZoneDestroyedAtOnce", [](Game& g, SceneObject* z, SceneObject*) { g.destroyImmediate(z); }, false},
        LeaveCase{"ShapeComponentDestroyed", [](Game& g, SceneObject* z, SceneObject*) { g.destroy(z->getComponent<BoxCollider2D>()); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2DTest, HandlerThatDestroysTheOtherSideEndsThePairCleanly) {
    SceneObject* zone = box("zone", {0, 0}, {4, 4}, true);
    // A Ref tests false once its object is gone, which is what the test asks at the end. A plain
    // pointer would only dangle.
    Ref<SceneObject> a = box("a", {0, 0}, {1, 1});
    Ref<SceneObject> b = box("b", {0.5f, 0}, {1, 1});
    body(a.get(), RigidbodyType2D::Dynamic, 0);
    body(b.get(), RigidbodyType2D::Dynamic, 0);
    listen(a.get(), "a");
    listen(b.get(), "b");
    listen(zone, "zone")->onEvent = [&](const std::string& kind, Collider2D& other) {
        // Destroys the object while its own enter is being reported. Whatever is still to be told
        // about that step, the other box's events and the pair between the boxes included, must
        // cope with the object being gone.
        if (kind == "triggerEnter") game.destroyImmediate(other.gameObject());
    };
    steps(3);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(count("zone triggerStay a") + count("zone triggerStay b"), 0);
    // Whatever of the pair a-b was heard before they went, it was closed.
    EXPECT_EQ(count("a collisionEnter b") + count("b collisionEnter a"),
              count("a collisionExit b") + count("b collisionExit a"));
}

TEST_F(Physics2DTest, AThrowingHandlerIsLoggedAndOthersStillHear) {
    SceneObject* zone = box("zone", {0, 0}, {4, 4}, true);
    // Two listeners sit on the same object. The exception of the first must be caught around its
    // own call, or the second, and the rest of the step, would never be reached.
    listen(zone, "zone")->onEvent = [](const std::string&, Collider2D&) { throw std::runtime_error("bad handler"); };
    listen(zone, "second");
    SceneObject* ball = game.createObject("ball");
    ball->addComponent<CircleCollider2D>();
    body(ball, RigidbodyType2D::Dynamic, 0);
    steps(1);
    EXPECT_TRUE(Log::contains("bad handler"));
    EXPECT_EQ(count("second triggerEnter ball"), 1);
}

TEST_F(Physics2DTest, SleepingBodyInsideATriggerKeepsGettingStays) {
    box("ground", {0, 0}, {20, 1});
    SceneObject* zone = box("zone", {0, 1}, {3, 3}, true);
    listen(zone, "zone");
    SceneObject* crate = box("crate", {0, 1.0f}, {1, 1});
    auto* rb = body(crate);
    game.runFor(3.0f, Game::kFixedDeltaTime);
    ASSERT_TRUE(rb->isSleeping());
    // The enter and earlier stays are dropped, so the ten steps that follow must add exactly ten
    // stays, one per step, although the crate no longer moves.
    log.clear();
    steps(10);
    EXPECT_EQ(count("zone triggerStay crate"), 10);
}

TEST_F(Physics2DTest, ListenerMadeWhereAFreedComponentWasHearsThePair) {
    // The quiet component has no contact call-backs. If the world remembered by address which
    // components listen, a listener made at that same address would be taken for the quiet one and
    // hear nothing.
    SceneObject* zone = box("zone", {0, 0}, {3, 3}, true);
    auto* quiet = zone->addComponent<QuietRecorder2D>();
    SceneObject* ball = box("ball", {0, 0}, {1, 1});
    body(ball, RigidbodyType2D::Dynamic, 0);
    steps(2);
    // Freed at the end of the frame; the listener comes before the next step.
    game.destroy(quiet);
    steps(1);
    // Kept only to compare addresses; nothing is read through it.
    const void* freedAt = quiet;
    Contacts2D* heard = listen(zone, "zone");
    // The case needs the freed memory reused, which a sanitizer's allocator withholds.
    if (static_cast<const void*>(heard) != freedAt) GTEST_SKIP() << "the listener did not get the freed memory";
    steps(3);
    // The pair began before this listener existed, so it hears no enter, but it must get a stay at
    // each of the three steps and later the exit.
    EXPECT_EQ(count("zone triggerStay ball"), 3);
    ball->setPosition({10, 0, 0});
    steps(1);
    EXPECT_EQ(count("zone triggerExit ball"), 1);
}

TEST_F(Physics2DTest, ShapeAddedUnderASleepingBodyIsMet) {
    box("ground", {0, 0}, {20, 1});
    SceneObject* crate = box("crate", {0, 1.0f}, {1, 1});
    auto* rb = body(crate);
    listen(crate, "crate");
    game.runFor(3.0f, Game::kFixedDeltaTime);
    ASSERT_TRUE(rb->isSleeping());
    // This shape has no body and has not moved, and the crate sleeps, so nothing but its being new
    // can make the next step look for the pair.
    box("zone", {0, 1}, {3, 3}, true);
    steps(1);
    EXPECT_EQ(count("crate triggerEnter zone"), 1);
}

TEST_F(Physics2DTest, LayerChangedAtRunTimeStopsTheCollision) {
    game.settings().setLayersCollide(0, 9, false);
    SceneObject* ground = box("ground", {0, 0}, {20, 1});
    SceneObject* crate = box("crate", {0, 1.0f}, {1, 1});
    body(crate);
    listen(crate, "crate");
    game.runFor(1.0f, Game::kFixedDeltaTime);
    ASSERT_NEAR(crate->position().y, 1.0f, 0.03f);
    // The contact already exists when the layer changes, so it must be ended, with one exit heard,
    // and the resting crate must be let go. With gravity at 9.8 it falls from 1 to about -3.9
    // within the next second.
    ground->setLayer(9);
    game.runFor(1.0f, Game::kFixedDeltaTime);
    EXPECT_LT(crate->position().y, -1.0f);
    EXPECT_EQ(heard("crate"), (std::vector<std::string>{"collisionEnter ground", "collisionExit ground"}));
}

// ---------------------------------------------------------------- joints

TEST_F(Physics2DTest, HingeChainHangsFromItsAnchor) {
    const int links = 5;
    Rigidbody2D* previous = nullptr;
    std::vector<SceneObject*> chain;
    for (int i = 0; i < links; ++i) {
        // Laid out sideways; it must swing down and hang.
        SceneObject* link = box("link" + std::to_string(i), {0.5f + i * 1.0f, 0}, {1.0f, 0.2f});
        auto* rb = body(link);
        rb->drag = 1;  // so that it settles instead of swinging for ever
        rb->angularDrag = 5;
        auto* hinge = link->addComponent<HingeJoint2D>();
        // The hinge sits at the link's left end. Link 1 has its centre at 1.5, so its anchor lies
        // at 1.0, which is also the right end of link 0; each joint thus starts closed and nothing
        // has to snap together.
        hinge->anchor = {-0.5f, 0};
        hinge->connectedBody = previous;  // the first hangs from the world
        previous = rb;
        chain.push_back(link);
    }
    game.runFor(15.0f);
    // The test never sets the connected anchor. With no connected body it is the world point where
    // the link's own anchor was at the start, 0.5 - 0.5 = 0.
    EXPECT_NEAR(chain[0]->getComponent<HingeJoint2D>()->connectedAnchor.x, 0.0f, 1e-4f);
    for (int i = 0; i < links; ++i) {
        Vector3 p = chain[static_cast<std::size_t>(i)]->position();
        EXPECT_NEAR(p.x, 0.0f, 0.15f) << i;
        // Each link is 1 long, so once the chain hangs straight down, the centre of link i lies i
        // and a half below the anchor.
        EXPECT_NEAR(p.y, -(0.5f + i), 0.1f) << i;
    }
    // A disabled hinge lets the rest of the chain fall.
    chain[2]->getComponent<HingeJoint2D>()->setEnabled(false);
    game.runFor(1.0f);
    EXPECT_LT(chain[4]->position().y, -8.0f);
    // Hinge 2 joins link 2 to link 1, so links 2 to 4 fall together while link 1 stays held at 1.5
    // below the anchor.
    EXPECT_NEAR(chain[1]->position().y, -1.5f, 0.1f);
    chain[2]->getComponent<HingeJoint2D>()->setEnabled(true);
    game.runFor(0.1f);
    EXPECT_NE(chain[2]->getComponent<HingeJoint2D>()->jointAngle(), 0.0f);
}

TEST_F(Physics2DTest, HingeMotorTurnsTheBody) {
    SceneObject* wheel = game.createObject("wheel");
    wheel->addComponent<CircleCollider2D>();
    auto* rb = body(wheel, RigidbodyType2D::Dynamic, 0);
    // No connected body is given, so the wheel turns against the world. Its own speed and the
    // joint's speed must therefore agree, both in degrees per second.
    auto* hinge = wheel->addComponent<HingeJoint2D>();
    hinge->useMotor = true;
    hinge->motorSpeed = 90;
    game.runFor(1.0f);
    EXPECT_NEAR(rb->angularVelocity(), 90.0f, 1.0f);
    EXPECT_NEAR(hinge->jointSpeed(), 90.0f, 1.0f);
}

TEST_F(Physics2DTest, HingeLimitsHoldTheSwing) {
    SceneObject* bar = box("bar", {1, 0}, {2, 0.2f});
    auto* rb = body(bar);
    auto* hinge = bar->addComponent<HingeJoint2D>();
    // The bar spans 0 to 2, so its left end is pinned at the origin and its weight turns it
    // downwards, towards negative angles and the limit at -30.
    hinge->anchor = {-1, 0};
    hinge->useLimits = true;
    hinge->lowerAngle = -30;
    hinge->upperAngle = 30;
    float lowest = 0;
    for (int i = 0; i < 150; ++i) {
        steps(1);
        // Keeps the lowest angle of the whole swing and not just the last, so running past the
        // limit and bouncing back would be noticed.
        lowest = std::min(lowest, hinge->jointAngle());
    }
    EXPECT_NEAR(lowest, -30.0f, 2.0f);
    // The joint's other side is the world and the bar starts unturned, so the joint angle and the
    // body's rotation are the same number.
    EXPECT_NEAR(rb->rotation(), hinge->jointAngle(), 1e-3f);
}

// ---------------------------------------------------------------- queries

TEST_F(Physics2DTest, RaycastFindsTheNearestShapeInTheMask) {
    box("near", {3, 0}, {1, 1});
    box("far", {8, 0}, {1, 1});
    SceneObject* ignored = box("ignored", {1.5f, 0}, {1, 1});
    ignored->setLayer(2);  // "Ignore Raycast"
    // The rays start inside this box. A shape that holds the start point must not be reported, so
    // the ray to the left finds nothing at all.
    SceneObject* inside = box("inside", {0, 0}, {1, 1});
    steps(1);
    RaycastHit2D hit = Physics2D::raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "near");
    // The near box has its left face at 3 - 0.5 = 2.5, so a ray limited to 2.0 stops short of it.
    // The box on layer 2 lies closer, but is found only when all layers are asked for.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_FALSE(Physics2D::raycast({0, 0}, {1, 0}, 2.0f));
    EXPECT_EQ(Physics2D::raycast({0, 0}, {1, 0}, INFINITY, Physics2D::kAllLayers).collider->gameObject(), ignored);
    EXPECT_FALSE(Physics2D::raycast({0, 0}, {-1, 0}));
    (void)inside;
}

TEST_F(Physics2DTest, OverlapQueriesHonourTheMask) {
    SceneObject* a = box("a", {0, 0}, {1, 1});
    SceneObject* b = box("b", {3, 0}, {1, 1}, true);
    b->setLayer(9);
    steps(1);
    // The circle reaches left to 0.4 and the box ends at 0.5, so they overlap. Around 1.5 a radius
    // of 0.5 covers 1 to 2 and falls between the boxes, while 1.2 covers 0.3 to 2.7 and reaches
    // both, the trigger included.
    EXPECT_EQ(Physics2D::overlapCircle({0.9f, 0}, 0.5f), a->getComponent<Collider2D>());
    EXPECT_EQ(Physics2D::overlapCircle({1.5f, 0}, 0.5f), nullptr);
    EXPECT_EQ(Physics2D::overlapCircleAll({1.5f, 0}, 1.2f).size(), 2u);
    EXPECT_EQ(Physics2D::overlapCircleAll({1.5f, 0}, 1.2f, 1 << 9).size(), 1u);
    EXPECT_EQ(Physics2D::overlapBox({3, 0}, {0.2f, 0.2f}, 45), b->getComponent<Collider2D>());
    // A shape moved by code is found where it now is, before any step.
    a->setPosition({10, 0, 0});
    // No step has run since the move, so the query itself must first bring the world up to date
    // with the changed transforms.
    EXPECT_EQ(Physics2D::overlapCircle({10, 0}, 0.1f), a->getComponent<Collider2D>());
}

TEST_F(Physics2DTest, ShapesOfEveryKindAndDegenerateSizes) {
    SceneObject* poly = game.createObject("poly");
    // An L: concave, split into convex polygons.
    poly->addComponent<PolygonCollider2D>()->points = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    SceneObject* edge = game.createObject("edge");
    edge->setPosition({0, -5, 0});
    // Points are relative to the object at y -5. Halfway along the second part, at x 2.5, the line
    // is at -5 + 0.5 = -4.5, which is where the query below looks.
    edge->addComponent<EdgeCollider2D>()->points = {{-5, 0}, {0, 0}, {5, 1}};
    SceneObject* capsule = game.createObject("capsule");
    capsule->setPosition({10, 0, 0});
    // With a size of 1 by 3 the upper cap is a half circle of radius 0.5 around {10, 1}. The point
    // {10.45, 1.45} is 0.64 from that centre, so it is outside, though a plain box of this size
    // would hold it.
    capsule->addComponent<CapsuleCollider2D>()->size = {1, 3};
    SceneObject* flat = box("flat", {20, 0}, {0, 1});
    SceneObject* shrunk = box("shrunk", {25, 0}, {1, 1});
    // A scale of 0 leaves no area, so no shape may be found, just as for the box with no width.
    // When the scale goes back to 1, the shape must return at the next query, with no step
    // between.
    shrunk->setLocalScale({0, 0, 1});
    steps(1);
    EXPECT_NE(Physics2D::overlapCircle({0.5f, 2.5f}, 0.1f), nullptr);
    EXPECT_EQ(Physics2D::overlapCircle({2, 2}, 0.1f), nullptr);  // the notch of the L
    EXPECT_NE(Physics2D::overlapCircle({2.5f, -4.5f}, 0.1f), nullptr);
    EXPECT_NE(Physics2D::overlapCircle({10, 1.4f}, 0.05f), nullptr);
    EXPECT_EQ(Physics2D::overlapCircle({10.45f, 1.45f}, 0.02f), nullptr);  // the rounded end
    EXPECT_EQ(Physics2D::overlapCircle({20, 0}, 0.1f), nullptr);
    EXPECT_EQ(Physics2D::overlapCircle({25, 0}, 0.1f), nullptr);
    shrunk->setLocalScale({1, 1, 1});
    EXPECT_EQ(Physics2D::overlapCircle({25, 0}, 0.1f), shrunk->getComponent<Collider2D>());
    (void)flat;
}

TEST_F(Physics2DTest, OutlinePointsCloserThanTheWeldDistanceOrNotFiniteAreDropped) {
    // An L whose outline repeats points; every part of it must still be there, and its notch empty.
    struct Case {
        const char* name;
        std::vector<Vector2> points;
    };
    // A NaN in one coordinate must cost the outline only that one point, not the whole shape.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"clean", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"the inner corner twice", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"the inner corner and a point beside it", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1.0001f, 1}, {1, 3}, {0, 3}}},
        {"closed on the first point", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}, {0, 0}, {0.0001f, 0}}},
        {"a point not finite", {{0, 0}, {3, 0}, {nan, 2}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        SceneObject* o = g.createObject("L");
        auto* shape = o->addComponent<PolygonCollider2D>();
        shape->points = c.points;
        g.step(Game::kFixedDeltaTime);
        // One point for the corner block, one for each arm, and one at {0.9, 0.9} just inside the
        // inner corner, where a repeated point would most likely spoil the split into convex
        // parts.
        for (Vector2 inside : {Vector2{0.5f, 0.5f}, Vector2{2.5f, 0.5f}, Vector2{0.5f, 2.5f}, Vector2{0.9f, 0.9f}})
            EXPECT_EQ(Physics2D::overlapCircle(inside, 0.05f), shape) << inside.x << ", " << inside.y;
        EXPECT_EQ(Physics2D::overlapCircle({2, 2}, 0.1f), nullptr);
    }
}

TEST_F(Physics2DTest, MirroredObjectMirrorsItsShapes) {
    SceneObject* o = game.createObject("o");
    o->addComponent<BoxCollider2D>()->offset = {2, 1};
    o->setEulerAngles({0, 180, 0});  // a sprite turned to face the other way
    steps(1);
    // Half a turn about the y axis negates x, so the offset {2, 1} ends up at {-2, 1} and nothing
    // is left on the other side.
    EXPECT_NE(Physics2D::overlapCircle({-2, 1}, 0.1f), nullptr);
    EXPECT_EQ(Physics2D::overlapCircle({2, 1}, 0.1f), nullptr);
}

TEST_F(Physics2DTest, CopiesGetTheirOwnBodiesAndShapes) {
    SceneObject* tpl = game.createTemplate("shot");
    tpl->addComponent<CircleCollider2D>()->radius = 0.5f;
    tpl->addComponent<Rigidbody2D>()->gravityScale = 0;
    SceneObject* a = game.instantiate(*tpl);
    SceneObject* b = game.instantiate(*tpl);
    // Both copies start at the same place, so this one is moved before any step; otherwise the two
    // circles would push each other apart and spoil the distances below.
    b->setPosition({5, 0, 0});
    a->getComponent<Rigidbody2D>()->setVelocity({1, 0});
    steps(5);
    // 5 steps of 0.02 seconds at 1 unit per second. The other copy must not move, which it would
    // if the two shared a body.
    EXPECT_NEAR(a->position().x, 0.1f, 1e-4f);
    EXPECT_NEAR(b->position().x, 5.0f, 1e-4f);
    EXPECT_EQ(Physics2D::overlapCircle({5, 0}, 0.1f), b->getComponent<Collider2D>());
}

TEST_F(Physics2DTest, ContentPlacesShapesAndBodiesByName) {
    // Setting a field by name needs a context that can look up objects. None of the fields set
    // here refers to one, so the lookup may give null.
    struct NoRefs : FieldContext {
        SceneObject* resolveObject(const Json&) const override { return nullptr; }
    } ctx;
    SceneObject* o = game.createObject("o");
    // Inactive while its components are added and filled in, so the world first meets them with
    // their final settings once the object is switched on again.
    o->setActive(false);
    Component* shape = o->addComponent("CircleCollider2D");
    Component* rb = o->addComponent("Rigidbody2D");
    ASSERT_TRUE(shape && rb);
    shape->classInfo().field("radius")->set(*shape, Json(2.0), ctx);
    shape->classInfo().field("isTrigger")->set(*shape, Json(true), ctx);
    shape->classInfo().field("offset")->set(*shape, Json::array({1, 0}), ctx);
    // Enum fields take their number in content; the check below shows that 1 stands for Kinematic.
    rb->classInfo().field("bodyType")->set(*rb, Json(1), ctx);
    rb->classInfo().field("gravityScale")->set(*rb, Json(0), ctx);
    o->setActive(true);
    steps(1);
    auto* circle = o->getComponent<CircleCollider2D>();
    EXPECT_TRUE(circle->isTrigger);
    EXPECT_EQ(o->getComponent<Rigidbody2D>()->bodyType, RigidbodyType2D::Kinematic);
    // A radius of 2 around the offset {1, 0} reaches to x 3, so a hit at 2.9 needs both fields to
    // have arrived.
    EXPECT_EQ(Physics2D::overlapCircle({2.9f, 0}, 0.05f), circle);
    EXPECT_EQ(ClassRegistry::instance().find("HingeJoint2D")->field("connectedBody")->kind, FieldKind::ComponentRef);
}

TEST_F(Physics2DTest, PlainComponentsWorkWithoutAWorld) {
    // Neither component is on an object or known to a world. The body must then keep the velocity
    // it was given, take a force without failing and count as asleep, and the shape must report no
    // body and empty bounds.
    Rigidbody2D rb;
    rb.setVelocity({1, 2});
    EXPECT_EQ(rb.velocity(), (Vector2{1, 2}));
    rb.addForce({1, 0});
    EXPECT_TRUE(rb.isSleeping());
    BoxCollider2D box;
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_EQ(box.bounds().extents, Vector3{});
}
