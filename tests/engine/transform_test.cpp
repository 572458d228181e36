/*
 * Checks how scene objects are placed under parents, along with the matrix, interpolation, colour
 * and random helpers. An object keeps its world values between reads, so several tests read them,
 * change something at or above the object, and read again to catch a value that was not refreshed.
 * walkUp works the placement out from local values alone, and expectKeptMatchesWalk holds the
 * object's answers against it. Small watcher types count change notices or react to them; they
 * live on the test's stack and are detached before they go. The tests that need scene objects
 * build their own Game, so no object carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/game.h"
#include "engine/random.h"

using namespace engine;

namespace {
// The tolerance is absolute and applies to each component separately, so tests on degrees pass a
// wider one than the default meant for positions.
void expectNearTransform(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, WorldPlacementThroughParents) {
    Game game;
    SceneObject* parent = game.createObject("p");
    SceneObject* child = game.createObject("c", parent);
    parent->setPosition({10, 0, 0});
    parent->setEulerAngles({0, 0, 90});
    parent->setLocalScale({2, 2, 1});
    child->setLocalPosition({1, 0, 0});
    // Scale first, then turn, then add: (1,0,0) doubles to (2,0,0), a quarter turn makes it
    // (0,2,0), and the parent's position gives (10,2,0).
    expectNearTransform(child->position(), {10, 2, 0});
    child->setPosition({10, 4, 0});
    // The same steps undone: (10,4,0) less the parent's position is (0,4,0), turned back it is
    // (4,0,0), and halved it is (2,0,0).
    expectNearTransform(child->localPosition(), {2, 0, 0});
    expectNearTransform(parent->inverseTransformPoint({10, 4, 0}), {2, 0, 0});
    expectNearTransform(child->inverseTransformPoint({10, 4, 0}), {0, 0, 0});

    // Passing true keeps the world placement, so the 90 degrees that came from the parent must now
    // be in the child's own rotation.
    child->setParent(nullptr, true);
    expectNearTransform(child->position(), {10, 4, 0});
    EXPECT_NEAR(child->eulerAngles().z, 90, 1e-3);
    // Passing false keeps the local numbers. As a root the child's local position was its world
    // one, so (10,4,0) is carried over unchanged and now means another place.
    child->setParent(parent, false);
    expectNearTransform(child->localPosition(), {10, 4, 0});
}

TEST(Transform, EulerAnglesReadInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Negative angles read back with a full turn added: -90 as 270 and -10 as 350. The 30, 45, 60
    // row has three different angles, so a swapped axis or a wrong order of turns would show.
    const Case cases[] = {
        {{0, 0, -90}, {0, 0, 270}}, {{0, 180, 0}, {0, 180, 0}}, {{30, 45, 60}, {30, 45, 60}}, {{-10, 0, 0}, {350, 0, 0}}};
    for (const auto& c : cases) expectNearTransform(Quaternion::euler(c.in).eulerAngles(), c.out, 1e-2f);
    // Positive z turns counter-clockwise on screen.
    expectNearTransform(Quaternion::euler(0, 0, 90) * Vector3::right(), Vector3::up());
    expectNearTransform(Quaternion::euler(0, 90, 0) * Vector3::forward(), Vector3::right());
}

TEST(Transform, RotateTranslateAndLookAt) {
    Game game;
    SceneObject* o = game.createObject("o");
    o->rotate({0, 0, 90});
    // Without a space argument the move follows the object's own axes: after the quarter turn its
    // right points up, so (1,0,0) becomes (0,1,0). The same vector in world space then adds one to
    // x.
    o->translate({1, 0, 0});
    expectNearTransform(o->position(), {0, 1, 0});
    o->translate({1, 0, 0}, Space::World);
    expectNearTransform(o->position(), {1, 1, 0});
    o->lookAt({1, 1, 5});
    expectNearTransform(o->forward(), {0, 0, 1});
    // The version lets a reader notice a change of world placement without comparing values, so
    // moving a parent must raise the child's number too.
    std::uint64_t v = o->transformVersion();
    SceneObject* c = game.createObject("c", o);
    std::uint64_t cv = c->transformVersion();
    o->setPosition({3, 3, 3});
    EXPECT_GT(o->transformVersion(), v);
    EXPECT_GT(c->transformVersion(), cv);
}

namespace {
// World placement worked out afresh by walking up the parents, as a reference for the kept values.
struct Walked {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};
// Recurses to the root, whose local values are its world values, then applies each level on the
// way back: scale the local position, turn it, add the parent's position. Scales multiply part by
// part and are not turned.
Walked walkUp(const SceneObject& o) {
    if (!o.parent()) return {o.localPosition(), o.localRotation(), o.localScale()};
    Walked p = walkUp(*o.parent());
    return {p.position + p.rotation * Vector3::scale(p.scale, o.localPosition()), p.rotation * o.localRotation(),
            Vector3::scale(p.scale, o.localScale())};
}
void expectKeptMatchesWalk(const SceneObject& o) {
    Walked w = walkUp(o);
    // The kept values are the same sums in the same order: equal, not merely near.
    EXPECT_EQ(o.position(), w.position);
    EXPECT_EQ(o.lossyScale(), w.scale);
    Quaternion q = o.rotation();
    EXPECT_EQ(q.x, w.rotation.x);
    EXPECT_EQ(q.y, w.rotation.y);
    EXPECT_EQ(q.z, w.rotation.z);
    EXPECT_EQ(q.w, w.rotation.w);
    Vector3 p{0.5f, -2, 3};
    // The matrix may add its terms in another order than transformPoint does, so these two are
    // compared with a tolerance and not exactly.
    expectNearTransform(o.localToWorldMatrix().multiplyPoint(p), o.transformPoint(p));
    expectNearTransform(o.localToWorldMatrix().multiplyVector(p), o.transformVector(p));
}
}  // namespace

// Every read below comes after an earlier read has filled the kept values, so
// each change must reach them, on the object and on everything under it.
TEST(Transform, KeptWorldValuesFollowEveryChangeAboveThem) {
    struct Case {
        const char* name;
        // In each change a is the root, b its child, c the leaf under b, and other a separate root
        // to re-parent to.
        std::function<void(SceneObject* a, SceneObject* b, SceneObject* c, SceneObject* other)> change;
    };
    const Case cases[] = {
        {"root moved", [](auto* a, auto*, auto*, auto*) { a->setPosition({3, -1, 2}); }},
        {"root turned", [](auto* a, auto*, auto*, auto*) { a->setEulerAngles({0, 0, 37}); }},
        {"root scaled", [](auto* a, auto*, auto*, auto*) { a->setLocalScale({2, 0.5f, 1}); }},
        {"middle moved", [](auto*, auto* b, auto*, auto*) { b->translate({1, 1, 0}); }},
        {"root moved along its own turned axes", [](auto* a, auto*, auto*, auto*) { a->translate({1, 0.5f, 0}); }},
        {"root moved in world space", [](auto* a, auto*, auto*, auto*) { a->translate({0.25f, -3, 1}, Space::World); }},
        {"root turned and scaled, then moved with no read between",
         [](auto* a, auto*, auto*, auto*) {
             // The final move goes along the object's own axes, so it needs the new rotation
             // although no read has asked for it since the setters ran.
             a->setEulerAngles({0, 0, -30});
             a->setLocalScale({2, 2, 2});
             a->translate({1, 0, 0});
         }},
        {"root moved twice, then turned",
         [](auto* a, auto*, auto*, auto*) {
             a->translate({0, 1, 0});
             a->translate({0, 1, 0}, Space::World);
             a->rotate({0, 0, 15});
         }},
        {"root moved again after the leaf was read",
         [](auto* a, auto*, auto* c, auto*) {
             a->translate({1, 0, 0});
             (void)c->position();
             // The read above has refreshed the leaf between two equal moves, so the second must
             // mark it out of date again; otherwise it would stay one move behind.
             a->translate({1, 0, 0});
         }},
        {"middle turned about y", [](auto*, auto* b, auto*, auto*) { b->rotate({0, 180, 0}); }},
        {"middle scaled to zero on x", [](auto*, auto* b, auto*, auto*) { b->setLocalScale({0, 1, 1}); }},
        {"leaf placed in world space", [](auto*, auto*, auto* c, auto*) { c->setPosition({-4, 5, 1}); }},
        {"leaf turned in world space", [](auto*, auto*, auto* c, auto*) { c->setRotation(Quaternion::euler(10, 20, 30)); }},
        {"middle re-parented, world kept", [](auto*, auto* b, auto*, auto* other) { b->setParent(other, true); }},
        {"middle re-parented, local kept", [](auto*, auto* b, auto*, auto* other) { b->setParent(other, false); }},
        {"middle made a root", [](auto*, auto* b, auto*, auto*) { b->setParent(nullptr, false); }},
        {"new parent moved after re-parenting",
         [](auto*, auto* b, auto*, auto* other) {
             b->setParent(other, false);
             (void)b->position();
             // The read above fills b's values under its new parent, so this move reaches b only
             // if b now follows other.
             other->setPosition({9, 9, 9});
         }},
        {"old parent moved after re-parenting",
         [](auto* a, auto* b, auto*, auto* other) {
             b->setParent(other, false);
             (void)b->position();
             // The root b has left must no longer affect it, while a itself still has to show its
             // new position.
             a->setPosition({-9, -9, -9});
         }},
        {"two changes between reads", [](auto* a, auto* b, auto*, auto*) {
             a->setPosition({1, 2, 3});
             b->setLocalScale({3, 3, 3});
         }},
        {"middle's parts set together",
         [](auto*, auto* b, auto*, auto*) {
             Vector3 p{0, 3, 1}, s{1, 3, 1};
             // Squared length is 0.25 + 0.81 = 1.06, so the setter has to bring it to unit length
             // before it is used.
             Quaternion q{0, 0, 0.5f, 0.9f};  // not of unit length
             b->setLocalTransform(&p, &q, &s);
         }},
        {"root turned by the parts setter alone",
         [](auto* a, auto*, auto*, auto*) {
             Quaternion q = Quaternion::euler(0, 0, 12);
             // A null pointer leaves that part as it was; the object keeps its position and scale.
             a->setLocalTransform(nullptr, &q, nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each row, so one change can't alter the starting placement of the next.
        Game game;
        SceneObject* a = game.createObject("a");
        SceneObject* b = game.createObject("b", a);
        SceneObject* leaf = game.createObject("c", b);
        SceneObject* other = game.createObject("other");
        a->setPosition({1, 2, 0});
        a->setEulerAngles({0, 0, 90});
        b->setLocalPosition({2, 0, 0});
        b->setLocalScale({2, 2, 1});
        // Starting point: a at (1,2,0) turned by 90 puts b at (1,4,0), and the leaf's (1,1,0),
        // doubled and turned to (-2,2,0), lands at (-1,6,0).
        leaf->setLocalPosition({1, 1, 0});
        other->setPosition({-3, 0, 0});
        other->setEulerAngles({0, 0, -45});
        // This round of reads fills the kept values. Without it the objects would first be
        // computed after the change, and a missed refresh would go unseen.
        for (SceneObject* o : {a, b, leaf, other}) expectKeptMatchesWalk(*o);
        std::uint64_t leafVersion = leaf->transformVersion();
        c.change(a, b, leaf, other);
        // All four are checked, not only the changed ones, so a change that wrongly disturbs an
        // unrelated object shows as well.
        for (SceneObject* o : {a, b, leaf, other}) expectKeptMatchesWalk(*o);
        EXPECT_GT(leaf->transformVersion(), leafVersion);
    }
}

// Setting the parts together is the single setters in one change: the same
// numbers to the bit (a rotation made of unit length as setLocalRotation makes
// it), and the object's watchers told once.
TEST(Transform, PartsSetTogetherAreTheSingleSettersToldOnce) {
    struct Counting : SceneObject::Watcher {
        int changes = 0;
        void objectChanged(SceneObject&) override { ++changes; }
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        Quaternion rotation;
    } rows[] = {
        {"a turn in the plane", Quaternion::euler(0, 0, 37)},
        {"a general turn", Quaternion::euler(10, -20, 130)},
        {"not of unit length", {1, 2, 3, 4}},
        {"zero parts, one negative", {0, -0.0f, 3, 4}},
        {"too short to turn: none", {1e-20f, 0, 0, 0}},
        {"not a number", {0, 0, nan, 1}},
    };
    // Compares raw bits because float equality calls 0.0 and -0.0 equal and a NaN unequal to
    // itself; the last rows need the first told apart and the second matched.
    auto bits = [](Quaternion q) {
        return std::vector<std::uint32_t>{std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(q.y),
                                          std::bit_cast<std::uint32_t>(q.z), std::bit_cast<std::uint32_t>(q.w)};
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Game game;
        SceneObject* one = game.createObject("one");
        SceneObject* together = game.createObject("together");
        Counting told;
        // A watcher is attached by slot number, and the object keeps only a pointer to it. told is
        // destroyed before game, so the slot is emptied at the end of the loop body.
        together->setWatcher(0, &told);
        Vector3 p{1, -2, 3}, s{2, 1, 0.5f};
        one->setLocalPosition(p);
        one->setLocalRotation(r.rotation);
        one->setLocalScale(s);
        together->setLocalTransform(&p, &r.rotation, &s);
        // Three parts set in one call must give one notice, not one for each part.
        EXPECT_EQ(told.changes, 1);
        EXPECT_EQ(bits(together->localRotation()), bits(one->localRotation()));
        EXPECT_EQ(together->localPosition(), p);
        EXPECT_EQ(together->localScale(), s);
        together->setLocalTransform(nullptr, nullptr, nullptr);  // nothing to set: nothing told
        EXPECT_EQ(told.changes, 1);
        together->setWatcher(0, nullptr);
    }
}

// A move is one change: the moved object's watcher hears it once, a watcher
// of an object under it hears nothing, and the world values follow at once.
TEST(Transform, TranslateTellsTheMovedObjectsWatcherOnce) {
    struct Counting : SceneObject::Watcher {
        int changes = 0;
        void objectChanged(SceneObject&) override { ++changes; }
    };
    // Under a parent or not, and along own or world axes: the four rows cover both choices in
    // full.
    const struct {
        const char* name;
        bool underAParent;
        Space space;
    } rows[] = {
        {"root, own axes", false, Space::Self},
        {"root, world axes", false, Space::World},
        {"child, own axes", true, Space::Self},
        {"child, world axes", true, Space::World},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Game game;
        SceneObject* holder = game.createObject("holder");
        holder->setPosition({1, 1, 0});
        holder->setEulerAngles({0, 0, 90});
        SceneObject* o = game.createObject("o", r.underAParent ? holder : nullptr);
        // This sets the world rotation, so o's right points up in the world whether or not the
        // turned holder is above it. One expected value therefore serves the root and child rows.
        o->setEulerAngles({0, 0, 90});
        SceneObject* below = game.createObject("below", o);
        Counting told, toldBelow;
        o->setWatcher(1, &told);
        below->setWatcher(0, &toldBelow);
        // The starting point differs by row: the origin for a root, the holder's (1,1,0) for a
        // child with a zero local position.
        const Vector3 before = o->position();
        for (int i = 1; i <= 3; ++i) {
            o->translate({2, 0, 0}, r.space);
            EXPECT_EQ(told.changes, i);
            // Own axes send (2,0,0) upwards and world axes send it to the right, so after three
            // moves the distance is 6 along y or along x.
            expectNearTransform(o->position(), before + (r.space == Space::Self ? Vector3{0, 2.0f * i, 0}
                                                                                 : Vector3{2.0f * i, 0, 0}));
            // The object below has a zero local position, so it must sit exactly where its parent
            // does after each move.
            expectNearTransform(below->position(), o->position());
        }
        // Its world position has changed three times, yet its own parts have not, and a watcher is
        // told only about those. Code that follows an object's world placement needs the version
        // number instead.
        EXPECT_EQ(toldBelow.changes, 0);
        o->setWatcher(1, nullptr);
        below->setWatcher(0, nullptr);
    }
}

// A watcher may change the object it is told of: one that hangs the moved root
// under a parent leaves it placed under that parent, not where the move put it.
TEST(Transform, ARootReParentedByTheWatcherOfItsMoveIsPlacedUnderItsNewParent) {
    struct ReParenting : SceneObject::Watcher {
        SceneObject* to = nullptr;
        void objectChanged(SceneObject& o) override {
            // The target is cleared before setParent is called, so a notice sent by the
            // re-parenting itself finds nothing to do and can't start it again.
            if (SceneObject* p = std::exchange(to, nullptr)) o.setParent(p, false);
        }
    };
    Game game;
    SceneObject* holder = game.createObject("holder");
    holder->setPosition({5, 0, 0});
    holder->setLocalScale({2, 2, 2});
    SceneObject* o = game.createObject("o");
    (void)o->position();
    ReParenting w;
    w.to = holder;
    o->setWatcher(0, &w);
    // The move makes the local position (1,0,0) and then tells the watcher, which hangs o under
    // the holder with that local position kept: 5 + 2 * 1 = 7. A world position stored from the
    // move would still say 1.
    o->translate({1, 0, 0});
    EXPECT_EQ(o->parent(), holder);
    expectKeptMatchesWalk(*o);
    expectNearTransform(o->position(), {7, 0, 0});
    o->setWatcher(0, nullptr);
}

TEST(Transform, SettingAChildsWorldPlacementLeavesItThereAndMovesItsChildren) {
    Game game;
    SceneObject* parent = game.createObject("p");
    parent->setPosition({10, 0, 0});
    parent->setEulerAngles({0, 0, 90});
    parent->setLocalScale({2, 2, 1});
    SceneObject* child = game.createObject("c", parent);
    SceneObject* grandchild = game.createObject("g", child);
    grandchild->setLocalPosition({1, 0, 0});
    // The child sits on its parent, so the grandchild's (1,0,0) is doubled and turned to (0,2,0)
    // and added to (10,0,0). Moving the child to the origin leaves just that offset, (0,2,0).
    expectNearTransform(grandchild->position(), {10, 2, 0});
    child->setPosition({0, 0, 0});
    expectNearTransform(child->position(), {0, 0, 0});
    expectNearTransform(grandchild->position(), {0, 2, 0});
    // A change that leaves the values as they were still counts as a change.
    std::uint64_t v = grandchild->transformVersion();
    // Readers of the version can't count on a new number meaning different values, only that a
    // placement was set.
    child->setPosition(child->position());
    EXPECT_GT(grandchild->transformVersion(), v);
    expectKeptMatchesWalk(*grandchild);
}

TEST(Transform, ADeepChainFollowsAMoveAtAnyLevel) {
    Game game;
    // Nine objects, each of the eight below the root one unit along and ten degrees further round
    // than its parent, so an error at one level is carried down to the leaf.
    std::vector<SceneObject*> chain{game.createObject("0")};
    for (int i = 1; i <= 8; ++i) {
        chain.push_back(game.createObject(std::to_string(i), chain.back()));
        chain.back()->setLocalPosition({1, 0, 0});
        chain.back()->setLocalEulerAngles({0, 0, 10});
    }
    SceneObject* leaf = chain.back();
    for (std::size_t level = 0; level < chain.size(); ++level) {
        SCOPED_TRACE(level);
        (void)leaf->position();
        // The leaf was read just before, so its kept values are current when an object at this
        // level, in the last round the leaf itself, moves.
        chain[level]->translate({0, 1, 0}, Space::World);
        expectKeptMatchesWalk(*leaf);
        // A sibling branch added under a stale object is kept up to date too.
        SceneObject* branch = game.createObject("branch", chain[level]);
        branch->setLocalPosition({0, 1, 0});
        expectKeptMatchesWalk(*branch);
        // The y scale runs from 1 at level 0 to 9 at level 8. At level 0 the value is what it
        // already was; from then on it alters everything below the root, on the chain and on the
        // new branch.
        chain[0]->setLocalScale({1, 1 + static_cast<float>(level), 1});
        expectKeptMatchesWalk(*branch);
        expectKeptMatchesWalk(*leaf);
    }
}

TEST(Transform, CopiesStartFromTheOriginalsPlacementAndGoTheirOwnWay) {
    Game game;
    SceneObject* tpl = game.createTemplate("t");
    SceneObject* part = game.createTemplate("part", tpl);
    part->setLocalPosition({0, 2, 0});
    tpl->setLocalScale({3, 3, 3});
    (void)part->position();
    // The template's part has been read before the copy is made, so it already holds kept world
    // values; the copy must follow its own root from here on.
    SceneObject* copy = game.instantiate(*tpl);
    SceneObject* copyPart = copy->child(0);
    expectNearTransform(copyPart->position(), {0, 6, 0});
    copy->setPosition({5, 0, 0});
    // The part's (0,2,0) tripled is (0,6,0), and the copy's move adds 5 on x. The template's part
    // must stay at (0,6,0).
    expectNearTransform(copyPart->position(), {5, 6, 0});
    expectNearTransform(part->position(), {0, 6, 0});
    // Templates are live: moving one moves later copies.
    tpl->setPosition({0, -1, 0});
    // -1 + 3 * 2 = 5, and a copy made after the template's move starts from the same place.
    expectNearTransform(part->position(), {0, 5, 0});
    expectNearTransform(game.instantiate(*tpl)->child(0)->position(), {0, 5, 0});
}

TEST(Maths, AMatrixBoxHoldsTheEightCornersAndNoMore) {
    struct Case {
        const char* name;
        Quaternion rotation;
        Vector3 scale;
    };
    const Case cases[] = {
        {"identity", Quaternion::identity(), {1, 1, 1}},
        {"quarter turn on screen", Quaternion::euler(0, 0, 90), {2, 1, 1}},
        {"turned about every axis", Quaternion::euler(30, 45, 60), {1, 3, 0.5f}},
        {"mirrored", Quaternion::euler(0, 180, 0), {-1, 2, 1}},
        {"flattened", Quaternion::euler(0, 0, 30), {0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same offset is written out again in the corner loop below; the two have to be
        // changed together.
        Matrix3x4 m = Matrix3x4::trs({1, -2, 3}, c.rotation, c.scale);
        // Given with either corner first, as flipped sprites give them.
        Vector3 mn{-0.5f, -1, 0}, mx{1.5f, 2, 0.25f};
        for (bool swapped : {false, true}) {
            // The corners may come in either order, so the function has to sort out which is the
            // smaller on each axis. A negative scale, as in the mirrored row, swaps them once
            // more.
            Bounds b = swapped ? m.transformBox(mx, mn) : m.transformBox(mn, mx);
            // Starts far outside any corner in these cases, so the first one replaces both ends.
            Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
            for (int i = 0; i < 8; ++i) {
                // The low three bits of i pick the larger or smaller side on x, y and z: i = 5
                // takes the larger x, the smaller y and the larger z.
                Vector3 corner{(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
                // Worked out without the matrix, by scaling, turning and adding, so a mistake in
                // building the matrix can't hide in the expected box.
                Vector3 w = Vector3{1, -2, 3} + c.rotation * Vector3::scale(c.scale, corner);
                lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
                hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
            }
            expectNearTransform(b.min(), lo);
            expectNearTransform(b.max(), hi);
        }
    }
}

TEST(Maths, InterpolationsClampAndPingPong) {
    EXPECT_FLOAT_EQ(mathf::lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(mathf::lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(mathf::smoothStep(0, 10, 0.5f), 5);
    // The curve is t * t * (3 - 2t): at a quarter of the way that is 0.0625 * 2.5, so 1.5625 out
    // of 10.
    EXPECT_FLOAT_EQ(mathf::smoothStep(0, 10, 0.25f), 10 * 0.25f * 0.25f * (3 - 0.5f));
    // The value climbs to 2 and comes back, repeating every 4: 3 is one step into the way down, 5
    // is one step into the next climb, and 4 is back at zero.
    EXPECT_FLOAT_EQ(mathf::pingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(mathf::pingPong(5, 2), 1);
    EXPECT_FLOAT_EQ(mathf::pingPong(4, 2), 0);
    EXPECT_FLOAT_EQ(mathf::moveTowards(0, 10, 3), 3);
    // One unit is left and the step is 3, so the result stops at the target and does not pass it.
    EXPECT_FLOAT_EQ(mathf::moveTowards(9, 10, 3), 10);
    Quaternion a = Quaternion::euler(0, 0, 0), b = Quaternion::euler(0, 0, 90);
    EXPECT_NEAR(Quaternion::slerp(a, b, 0.5f).eulerAngles().z, 45, 1e-3);
    EXPECT_NEAR(Quaternion::slerp(a, b, 2.0f).eulerAngles().z, 90, 1e-3);
    float vel = 0, x = 0;
    // vel carries the speed from one call to the next and must not be reset between them. 200
    // steps of 0.02 s make 4 s, many times the 0.3 s smoothing time, so x has settled by then.
    for (int i = 0; i < 200; ++i) x = mathf::smoothDamp(x, 10, vel, 0.3f, 0.02f);
    EXPECT_NEAR(x, 10, 1e-2);
    EXPECT_TRUE(mathf::approximately(0.1f + 0.2f, 0.3f));
    // Halves go to the even neighbour: 2.5 down to 2, 3.5 up to 4.
    EXPECT_EQ(mathf::roundToInt(2.5f), 2);
    EXPECT_EQ(mathf::roundToInt(3.5f), 4);
}

TEST(Maths, HtmlColours) {
    // The alpha digits 80 are hexadecimal for 128, out of 255.
    EXPECT_EQ(Color::parseHtml("#FF000080")->a, 128 / 255.0f);
    EXPECT_EQ(*Color::parseHtml("red"), Color(1, 0, 0, 1));
    // The short form doubles each digit, so F stands for FF, and alpha is full when it isn't
    // given.
    EXPECT_EQ(*Color::parseHtml("#0F0"), Color(0, 1, 0, 1));
    EXPECT_FALSE(Color::parseHtml("#12345"));
    EXPECT_FALSE(Color::parseHtml("#GG0000"));
    EXPECT_FALSE(Color::parseHtml(""));
}

TEST(Maths, RandomRanges) {
    // A fixed seed makes the draws the same on each run, so a failure can be repeated.
    Random::initState(7);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        // The whole-number range leaves out its upper end, while the float range below may return
        // either end.
        int v = Random::range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        sawMin |= v == 0;
        float f = Random::range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    // With equal ends there is no number to draw from, and the lower end is returned.
    EXPECT_EQ(Random::range(5, 5), 5);
}
