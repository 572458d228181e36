#pragma once
// Visibility of renderers, tested once a frame in the render phase: a
// renderer is visible while its world bounds meet the view of any enabled
// camera, disabled renderers included. Each change calls onBecameVisible or
// onBecameInvisible on every component of the renderer's object. Renderers
// start invisible; deactivation makes them invisible without calling the
// inactive object's components, and after reactivation the next test calls
// onBecameVisible again if the renderer is in view.
//
// A renderer is tested again only when a camera changed its view (or a
// camera came or went), or when the views' travel and the change of its
// bounds since its last test, together, may have changed that test's answer.
// Renderers of objects found inactive are left out of the walk until their
// object is activated again: most of a level's renderers sit in pools.
//
// Mesh and sprite renderers whose boxes have stood still for a few tests are
// not looked at every frame: their object tells when it moves, is
// deactivated or loses a component, a mesh when its vertices change, a sprite
// renderer when it takes another sprite or flips, and any filter's change of
// mesh or any sprite's change of shape has all of them looked at once. Each
// waits in a queue ordered by the views' travel at which its answer may
// change. One with nothing to show (no sprite, no mesh) is not told of its
// object's moves at all: only a change of its parts can give it a box.
// Particle systems without particles wait too, until their first emission.
// Line renderers wait as well: their points and widths are compared with
// those of their last look at each test, and after any call-back.
// Those that keep changing, and other renderers (systems with particles),
// are looked at every frame.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {

class Mesh;
class MeshFilter;
class Renderer;
class SceneObject;

class Visibility : public Module {
public:
    Visibility() = default;
    Visibility(const Visibility&) = delete;
    Visibility& operator=(const Visibility&) = delete;
    ~Visibility() override;
    void render() override;

    // Runs the test now; the frame runs it in its render phase.
    void update();
    // Every live renderer on a loaded object, in the order they first existed
    // (what a drawer sorts by layer and order).
    std::vector<Renderer*> renderers();

    // Renderers join when they first exist on an active object; joining again does nothing.
    void track(Renderer* r);
    // The object was activated: its renderers are walked again from the next test.
    void objectActivated(SceneObject& o);
    // The object was deactivated: its renderers are out of view from the next test.
    void objectDeactivated(SceneObject& o);
    // A component of an object with tracked renderers was destroyed.
    void componentGone(Component& c);
    // The object moved, was deactivated or lost a component: its renderers
    // that wait to be told are looked at in the next test (or in this one,
    // when the walk has not reached them yet).
    void objectChanged(SceneObject& o);
    // The renderer's own parts changed (a sprite renderer's sprite or flips):
    // looked at as for a change of its object, it alone.
    void rendererChanged(Renderer& r);
    // The same for every renderer of the object (a writer past a renderer's own fields).
    void objectPartsChanged(SceneObject& o);

private:
    struct MeshWatch;
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
    // Unchanged visits in a row after which an entry that can be told waits to be.
    static constexpr int kSteadyVisits = 4;
    enum class Kind : unsigned char { Sprite, Mesh, Particles, Line, Other };
    // Laid out for the walk: what a visit of a sprite that only slid reads
    // fills the first three lines (the second for its own placement, the
    // third for its parent's), which are fetched ahead for every entry; the
    // rest is read by fuller visits, placing and telling.
    struct alignas(64) Tracked {
        SceneObject* object = nullptr;  // the renderer's, for its life
        // Where the walk's look-ahead fetches from, taken while the renderer
        // lives: an entry ahead may be of one already gone, whose members must not be reached.
        const void* versionAt = nullptr;
        const void* activeAt = nullptr;
        Kind kind = Kind::Other;  // sprites and meshes: bounds follow the transform and the local box, and they wait to be told
        // The renderer was destroyed, and whether its object is active: kept
        // here by the runtime's hooks, so that the walk reads neither the
        // renderer's life token nor the object.
        bool gone = false;
        bool active = true;
        bool partsStale = true;  // sprites: the sprite, its shape or a flip may have changed since the local box
        bool tested = false;  // false until the first test, and again while the object is inactive
        bool walked = false;  // looked at every test (in the walk list); otherwise it waits to be told
        // Visits in a row that found its box as it was: one that changes from
        // frame to frame is walked, as telling and queueing it would cost more.
        std::uint8_t steadyVisits = 0;
        bool boxesKnown = false;  // bounds and testedBounds both hold a box
        std::uint64_t transformVersion = 0;
        std::uint64_t visitedVersion = 0;  // the placement's version at the last visit
        // The answer holds while the views only move and the bounds only move or
        // grow, by less than the margin in all since the test.
        std::uint64_t viewEpoch = 0;
        double testedAt = 0;
        // Sprites: the world placement the box was last worked out from, the
        // object's own version then and its parent's world placement.
        std::uint64_t boxLocalVersion = 0;
        double slideSlack = 0;  // what a slide's bound adds for rounding
        float margin = 0;
        float boxDrift = 0;  // how far the box has moved from the tested bounds since (worked out as it changes)
        Vector3 boxPosition;
        Quaternion boxRotation;
        Vector3 boxScale;
        Vector3 parentPosition;
        Quaternion parentRotation;
        Vector3 parentScale;
        Ref<Renderer> renderer;

        // What telling and placing read, in one line.
        // Its item in the queue by view travel (an item of another number is stale).
        std::uint32_t dueNumber = 0;
        std::uint32_t nextOnObject = kNone;  // the entry of the object's renderer tracked before it
        std::uint64_t dueAt = 0;  // the test it is queued for, when told
        double dueTravel = 0;
        MeshWatch* watch = nullptr;  // meshes: the watch on its mesh's vertices, and its place there
        const void* partAt = nullptr;  // sprites: the sprite field; others but meshes: the renderer
        std::uint32_t watchIndex = 0;
        bool queued = false;
        bool parked = false;  // found inactive: out of the walk until the object is activated
        bool visible = false;  // the renderer's answer, kept here too: the walk need not reach the renderer to compare
        bool hadMesh = false;
        bool worldSpace = false;  // lines: the space of their points at the last look
        const void* meshAt = nullptr;  // where the vertices of its mesh (below) were, for the look-ahead alone

        std::optional<Bounds> bounds;  // as last worked out
        std::optional<Bounds> testedBounds;  // as the last test saw them
        float startWidth = 0, endWidth = 0;  // lines: the widths at the last look
        Ref<MeshFilter> filter;      // meshes: the object's first mesh filter
        std::weak_ptr<const Mesh> mesh;  // meshes: its mesh at the last test
        std::uint64_t meshChanges = 0;  // and the change count of its vertices (lines: of its points)
        Vector3 localMin, localMax;  // the local box at the last test (meshes: its centre and half-size)
    };
    // The lines of an entry every visit reads.
    static constexpr std::size_t kHotLines = 3;
    // What a camera's test depends on.
    struct View {
        Ref<Camera> camera;
        std::uint64_t transformVersion = 0;
        bool orthographic = false;
        float orthographicSize = 0, fieldOfView = 0, nearClipPlane = 0, farClipPlane = 0, aspect = 0;
        Camera::Frustum frustum;  // worked out once a test, not once a renderer
        // What seen() divides each plane's sum by (the normal's length, 1 for a
        // zero normal).
        float divisor[6] = {};
        // A view that does not turn boxes, with finite normals: its planes by
        // rows of eight (the last two add nothing): the normals' parts, their
        // parts without their signs, the offsets and the divisors.
        bool plainReach = false;
        float planes[8][8] = {};
        bool operator==(const View& o) const;
        // The same view but for the camera's position.
        bool sameShape(const View& o) const;
    };
    // Takes the enabled cameras' views; true when they differ from the last test's.
    bool refreshViews();
    // Updates the entry's bounds; true when they differ from the last test's.
    bool refreshBounds(Tracked& t, const Renderer& r);
    bool refreshMeshBounds(Tracked& t, std::uint64_t version);
    void watchMesh(Tracked& t, Mesh* mesh);
    void unwatchMesh(Tracked& t);
    void meshChanged(MeshWatch& w);
    // Queues a waiting entry for the next test, or for this one when the walk has not reached it.
    void tell(std::uint32_t slot);
    // The entry of the object's last tracked renderer; the others follow from it.
    std::uint32_t firstOf(const SceneObject& o) const;
    // After a visit: the walk list again, or waiting to be told with its item in the queue by travel.
    void place(std::uint32_t slot);
    static bool meshUnchanged(const Tracked& t);
    // Tells each waiting line renderer from that slot on whose points, widths or space changed since its last look.
    void scanLines(std::uint32_t from);
    // A sprite whose object only slid since its box was worked out: whether the
    // answer stands by the slide's length alone, without the box. For an entry
    // whose flags read kSlideFlags: live and active, of a sprite whose local
    // box stands, tested, with both boxes known.
    bool standsWhileSliding(Tracked& t) const;
    // Its flag bytes from kind to boxesKnown that say so (walked and steadyVisits
    // do not count), and what they read then.
    static constexpr std::uint64_t kSlideFlagsMask = 0xFF0000FFFFFFFFFFull;
    static constexpr std::uint64_t kSlideFlags =
        (std::uint64_t{static_cast<unsigned char>(Kind::Sprite)} << 0) | (std::uint64_t{0} << 8) |
        (std::uint64_t{1} << 16) | (std::uint64_t{0} << 24) | (std::uint64_t{1} << 32) | (std::uint64_t{1} << 56);
    // Whether any view sees the box, and how far the views may move before that can change.
    bool seen(const std::optional<Bounds>& b, float& margin) const;
    // Its sums for a plain-reach view: whether the box is inside every plane,
    // the least margin of the planes it is inside and the most of those it is outside.
    static void plainMargins(const View& v, const Vector3& c, const Vector3& e, bool& in, float& inMargin,
                             float& outMargin);
    void notify(Renderer& r, bool visible);
    // Tests one entry; false when it needs no placing: its object is inactive
    // (the entry is then parked), or it only slid and was put back in the walk.
    bool visit(std::size_t index, bool camerasChanged);
    // Drops the entries of destroyed renderers and renumbers the rest, in every list that holds them.
    void compact();
    static void prefetchEntry(const Tracked& t);
    static void prefetchParts(const Tracked& t);
    static void prefetchLast(const Tracked& t);

    std::vector<Tracked> tracked_;
    // Slots of the entries walked at each test, in slot order (the order of the
    // call-backs); entries woken for the next test and during this one; entries
    // joined since the last test.
    std::vector<std::uint32_t> walk_, nextWalk_, woken_, wokenNow_, joined_;
    std::vector<std::uint32_t> lines_;  // slots of the line renderers
    std::vector<std::uint32_t> renumbered_;  // a compaction's new slot of each entry
    bool calledBack_ = false;  // a call-back (or a renderer's own box) ran since the lines were last compared
    bool walking_ = false;
    std::size_t cursor_ = 0;   // slot being tested during a walk
    std::size_t wokenAt_ = 0;  // the next of wokenNow_ to walk
    std::uint32_t nextWoken_ = kNone;  // its slot, kNone past the last
    std::uint64_t tests_ = 0;
    std::size_t goneTold_ = 0;  // entries whose renderer was destroyed since the last compaction
    // The life tokens of tracked renderers: a token outlives its renderer while
    // a reference holds it, so it is never reused for another renderer.
    std::unordered_set<const LifeToken*> members_;
    std::vector<View> views_, nextViews_;  // the last test's, and this one's being gathered
    // Waiting entries by the view travel at which their answer may change.
    // A test takes off every item due by the travel so far, in no order that
    // matters (the entries are then walked in slot order), and the travel only
    // grows: the items lie in bins by the highest bit in which their travel's
    // bits differ from those of the travel last taken to (a radix heap), the
    // first bin holding those already due. A test empties the bins below the
    // travel's own and parts that one, putting the items it keeps in lower bins.
    struct Due {
        double travel;
        std::uint32_t slot, number;
    };
    static constexpr int kDueBins = 65;
    std::vector<Due> dueBins_[kDueBins];
    std::uint64_t dueFilled_ = 0;  // the bins 1 to 64 that hold items, bit b - 1 for bin b
    double dueTakenTo_ = 0;
    std::size_t dueCount_ = 0;
    std::vector<Due> popped_;  // the items taken off in this test
    void queueDue(const Due& d);
    // Takes off every item due by the travel (which is at least the last one).
    void takeDue(double travel);
    // Drops the items that fail the test, renumbering what it keeps.
    template <class Drop>
    void dropDue(Drop drop);
    void clearDue();
    std::vector<std::unique_ptr<MeshWatch>> watches_;
    std::vector<MeshWatch*> changedMeshes_;  // told since the last test
    std::uint64_t meshAssignmentsSeen_ = ~std::uint64_t{0};
    std::uint64_t spriteShapesSeen_ = ~std::uint64_t{0};
    // Some filter took another mesh or some sprite changed shape since the marks were taken.
    bool shapesChanged() const;
    void markShapesSeen();
    std::uint64_t viewEpochSeen_ = 0;
    // Bumped when the views change other than by moving; the distance the views moved since.
    std::uint64_t viewEpoch_ = 1;
    double viewTravel_ = 0;
};

}  // namespace engine
