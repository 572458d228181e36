#pragma once
// The 3D world: one Bullet world per runtime, the colliders and bodies that
// components put into it, the transform sync in both directions, the
// queries, the sweeps the character controller moves with, and the contact
// pairs whose call-backs it sends after each step.

#include <btBulletDynamicsCommon.h>
#include <xmmintrin.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "contact_delivery.h"
#include "engine/character_controller.h"
#include "engine/game.h"
#include "engine/physics3d.h"

namespace engine {

namespace detail {

// What one Bullet collision object stands for; its user pointer.
struct Object3D {
    enum class Kind : std::uint8_t { Shape, Body };
    Kind kind = Kind::Shape;
    Collider* collider = nullptr;                 // Shape: the collider
    Rigidbody* body = nullptr;                    // Body: the body; Shape: the body carrying the trigger, if any
    const std::vector<Collider*>* children = nullptr;  // Body: the shapes of its compound, by child index
    bool isStatic = true;  // neither a body nor moved: pairs of two static objects are never tested
    bool isController = false;
    int layer = 0;
    // The object's update revision when the world last set its box: Bullet
    // sets it again only after a later placement or shape change.
    int boxRevision = -1;
    // The world's count of detections when it last set the box.
    std::uint64_t placedAt = 0;
    // A shape's own object whose shape is a sphere: its radius, all that its box takes besides
    // its centre (-1 for any other shape).
    float sphere = -1;
    Collider* colliderAt(int childIndex) const {
        if (kind == Kind::Shape) return collider;
        if (!children || children->empty()) return nullptr;
        if (childIndex < 0 || childIndex >= static_cast<int>(children->size())) return (*children)[0];
        return (*children)[static_cast<std::size_t>(childIndex)];
    }
};

struct Body3DState {
    Physics3DWorld* world = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    Object3D object;
    std::vector<Collider*> children;  // solid shapes, in compound order
    std::vector<Collider*> triggers;  // trigger shapes it carries, each with an object of its own
    std::uint64_t version = 0;
    btTransform applied;  // placement as applied or written back
    // Settings as applied.
    float mass = 1, drag = 0, angularDrag = 0;
    bool useGravity = true, isKinematic = false, detect = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    bool massDirty = true;
    bool moveTarget = false, rotateTarget = false;
    btVector3 target{0, 0, 0};
    btQuaternion targetRotation = btQuaternion::getIdentity();
    btVector3 savedVelocity{0, 0, 0}, savedAngular{0, 0, 0};
    btVector3 velocityBefore{0, 0, 0};  // as the last step began: the speed at which contacts met
    int index = -1;
};

// What the sync of a moved shape reads fills the three lines from `co` on, the rest around them.
struct alignas(64) Collider3DState {
    Physics3DWorld* world = nullptr;
    int child = -1;             // index in the body's compound, for a solid shape on a body
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    float key[10] = {};  // settings the shape was built from
    const void* meshVertices = nullptr;
    const void* meshTriangles = nullptr;
    std::uint64_t bodyKey = 0;  // bodyKeyOf() when the carrying body was last looked up
    std::uint32_t serial = 0;
    int index = -1;
    alignas(64) std::unique_ptr<btCollisionObject> co;  // own object: no body, a trigger on a body, or the controller
    Rigidbody* body = nullptr;  // carrying body
    std::uint64_t version = 0;
    // The counts of new parents and of bodies joining or leaving as of bodyKey: while both
    // stay, so does the key, and the walk up the parents is spared.
    std::uint64_t keyParents = ~0ull, keyBodies = ~0ull;
    Vector3 scale;  // the object's scale it was built for
    int layer = 0;
    bool attached = false;
    bool moved = false;    // a body-less shape moved by code: kinematic from then on
    bool trigger = false;  // as built
    bool poseKnown = false;
    // The last rotation its placement was made for, and the basis made of it.
    Quaternion poseRotation{0, 0, 0, 0};
    btMatrix3x3 poseBasis;
    Object3D object;
    // A controller: the world's changes and its object's version when its last move ended clear.
    std::uint64_t clearChanges = ~0ull, clearVersion = 0;
    // The contact call-backs that the components of its object and of its body's object handle,
    // as of the component lists seen: a side that handles none of a phase hears it at no cost.
    // Side by side, the first look reading the first two.
    unsigned listens = 0;
    bool listenKnown = false;
    const SceneObject* listenBody = nullptr;
    ComponentListSeen shapeList, bodyList;
};

// Conversions and small helpers shared by the world's sources.
inline btVector3 toBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline Vector3 absolute(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
inline Object3D* objectOf(const btCollisionObject* co) { return static_cast<Object3D*>(co->getUserPointer()); }
inline bool finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }
// Bullet's test of two boxes for overlap, all three axes at once; a NaN overlaps nothing, as there.
inline bool overlaps(const btDbvtAabbMm& a, const btDbvtAabbMm& b) {
    const __m128 lo = _mm_cmple_ps(_mm_loadu_ps(a.Mins().m_floats), _mm_loadu_ps(b.Maxs().m_floats));
    const __m128 hi = _mm_cmple_ps(_mm_loadu_ps(b.Mins().m_floats), _mm_loadu_ps(a.Maxs().m_floats));
    return (_mm_movemask_ps(_mm_and_ps(lo, hi)) & 7) == 7;
}

// Bullet's world, which sets the box of every active object at each
// detection. A shape without a body that the world placed and boxed since
// its last change is left as it is: most of them are moved by code, at most
// once a step, and boxed when they move.
class World3D final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
    // Sets the box of a shape's own object now, and notes it.
    void placeBox(btCollisionObject* co);
    // A shape turned from static to moving (or back).
    void kindChanged(btCollisionObject* co);

    void addCollisionObject(btCollisionObject* co, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* co) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

private:
    void boxObject(btCollisionObject* co, btDbvtBroadphase* tree);
    // Where an object at this place in the world's list goes among the movers.
    std::size_t moverPlace(int at) const;
    bool inWorld(const btCollisionObject* co) const;

    std::uint64_t detections_ = 2;  // detections run so far, from 2 so that no box counts as set two ago
    // The objects that are not static shapes, in the world's order: the detection need not look
    // at the others at all. Kept as shapes join, leave or start moving; made again after a body
    // joined or left.
    std::vector<btCollisionObject*> movers_;
    bool hasMovers_ = false;  // movers_ is up to date
};
// Equal up to rounding: placements recomputed from unchanged transforms differ in the last bits.
inline bool near(const btTransform& a, const btTransform& b) {
    const float tol = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > tol * tol) return false;
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::fabs(qa.dot(qb)) > 1.0f - tol;
}

}  // namespace detail

class Physics3DWorld final : public Module {
public:
    Physics3DWorld();
    ~Physics3DWorld() override;
    void physicsStep(float dt) override;

    static Physics3DWorld& of(Game& g) { return g.module<Physics3DWorld>(); }
    static Physics3DWorld* of(const Component& c);

    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);

    void sync();
    void syncCollider(Collider& c);
    void syncBody(Rigidbody& rb);
    void placeObject(Rigidbody& rb);

    Bounds boundsOf(Collider& c);
    bool raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, bool hitTriggers, RaycastHit& hit);
    void overlapSphere(Vector3 centre, float radius, int layerMask, bool hitTriggers, std::vector<Collider*>& out);

    // --- for the character controller ---
    struct SweepHit {
        Collider* collider = nullptr;
        Vector3 point, normal;
        float fraction = 1;
    };
    // The first solid collider a convex shape meets between two centres; the
    // controller's own object and triggers are passed through.
    bool sweep(const CharacterController& cc, const btConvexShape& shape, Vector3 from, Vector3 to, SweepHit& hit);
    // The normal of the solid surface a short ray meets between two points, for the controller.
    bool probe(const CharacterController& cc, Vector3 from, Vector3 to, Vector3& normal);
    // How far the controller's capsule at `centre` must move to leave the solid shapes it overlaps.
    Vector3 penetration(const CharacterController& cc, const btConvexShape& shape, Vector3 centre);
    // Gathers, once a move, the leaves of the broad phase within `reach` of the move's start (the
    // capsule's box added) that its sweeps may meet, or none when the numbers are not all finite;
    // dropped at the move's end, before its hit call-backs.
    void gatherNear(const CharacterController& cc, const btConvexShape& shape, Vector3 from, float reach);
    void dropNear() { near_.active = false; }
    // Puts the controller's capsule where its object now is.
    void placeController(CharacterController& cc);
    // Whether the collider's shape contains a world point.
    bool contains(const Collider& c, Vector3 p) const;
    bool layersCollide(int a, int b) const { return (matrix_[a & 31] >> (b & 31)) & 1u; }
    std::uint64_t changes() const { return changes_; }


private:
    // Each on lines of its own: the walks of every step read the first line, and the check of a
    // kept trigger pair that line and where one moved side was, none of them split across two.
    struct alignas(64) Pair {
        // What each step reads of it comes first, within one cache line; the contact points come after.
        Collider* a = nullptr;  // lower serial
        Collider* b = nullptr;
        std::uint32_t serial = 0;
        // A touching trigger pair of plain shapes, as its last test found it: how far the two
        // may move, together, before they could part, from where they were then. Good for the
        // step after the one it is kept at, kept as long as they move less.
        float slack = 0;
        std::uint64_t stamp = 0;  // step at which it last touched
        bool dead = false;
        bool trigger = false;  // the kind it touched as at that step
        detail::PairTrack track;
        bool kept = false;  // found touching by such a test, or kept so, at the step of its stamp
        // Their update revisions then, each kept only while its placement is free of NaNs and
        // infinities (-1 otherwise): an object that has not been placed since is where it was.
        int testedRevision[2] = {-1, -1};
        const btCollisionObject* testedObject[2] = {};  // Bullet's pair's first and second object
        btTransform testedAt[2];  // where they were
        std::uint64_t key = 0;
        int count = 0;  // contact points of this step
        Vector3 point[Collision::kMaxContacts];
        Vector3 normal[Collision::kMaxContacts];  // from a towards b
        float separation[Collision::kMaxContacts];
    };
    struct Filter;
    // Bullet's dispatcher, knowing its world for the near call-back.
    struct Dispatcher final : btCollisionDispatcher {
        Physics3DWorld* world;
        Dispatcher(btCollisionConfiguration* c, Physics3DWorld* w) : btCollisionDispatcher(c), world(w) {}
        // Bullet's walk over the pairs, each handed to the near call-back in the array's order.
        void dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info, btDispatcher* d) override;
    };
    // A pair of two plain shapes of which one is a trigger: only whether they
    // touch matters, so Bullet's contact manifold is not built for it.
    struct TriggerTouch {
        detail::Object3D* a = nullptr;
        detail::Object3D* b = nullptr;
        btBroadphasePair* pair = nullptr;  // Bullet's pair, which keeps the place of ours between steps
        float distance = 0;
        float slack = 0;  // how much nearer than parting they are
        Vector3 point, normal;  // normal from a towards b
    };
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info);
    // The near call-back's first look: a trigger pair that still touches as it did, noted so.
    // `tableSize` is the size of the pair table, which no test changes.
    [[gnu::always_inline]] inline bool keptTouching(btBroadphasePair& pair, btDispatcher& d, std::size_t tableSize);
    // The rest of the near call-back: the test of a pair.
    static void testPair(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info);

    bool pairAllowed(const detail::Object3D& a, const detail::Object3D& b) const;

    // --- sync ---
    void syncSettings();
    void syncMoved();
    void syncBodyOne(Rigidbody& rb);
    void syncColliderOne(Collider& c, detail::Collider3DState& s, SceneObject& o);
    void applyBodySettings(Rigidbody& rb, bool force);
    void refreshBody(Rigidbody& rb);
    void attach(Collider& c);
    void detach(Collider& c);
    Rigidbody* nearestBody(const Collider& c) const;
    // Changes when the nearest body of an object may have: a body joined or
    // left the world, or the object's chain of parents is another.
    std::uint64_t bodyKeyOf(const SceneObject& o) const;
    std::unique_ptr<btCollisionShape> makeShape(Collider& c, Vector3 scale);
    static void keyOf(const Collider& c, float (&key)[10]);
    static bool sameKey(const Collider& c, const float (&key)[10]);
    static bool meshChanged(const Collider& c, const detail::Collider3DState& s);
    btTransform poseOf(const Collider& c) const;
    btTransform localPoseIn(const Collider& c, const Rigidbody& rb) const;
    void setOwnFlags(Collider& c);
    void writeBack();
    void moveCarriedTriggers(Rigidbody& rb);

    // --- contacts (physics3d_contacts.cpp) ---
    static std::uint64_t pairKey(const Collider* a, const Collider* b);
    std::size_t findOrAddPair(Collider* a, Collider* b);
    void touch(Collider* ca, Collider* cb, float d, Vector3 point, Vector3 normalTowardsCb, std::uint64_t& lastKey,
               std::size_t& last, void** place = nullptr);
    // The pair of ca and cb where a Bullet pair's note places it, if it is still there.
    Pair* pairAt(const void* place, const Collider* ca, const Collider* cb);
    // That the pair touches at this step, at a point of ca's side.
    void note(Pair& p, const Collider* ca, bool trigger, float d, Vector3 point, Vector3 normalTowardsCb);
    // Notes a trigger touch found by the test at once when its pair is in the table already.
    bool touchKnown(const TriggerTouch& t);
    // Notes a touching trigger pair without a test when its shapes moved too little to part.
    [[gnu::always_inline]] inline bool stillTouching(btBroadphasePair& pair, btDispatcher& d, std::size_t tableSize);
    // Fetches what the test of a pair a little ahead in Bullet's array will read.
    // Inlined: on its own, a function that only fetches counts as doing nothing and is dropped.
    [[gnu::always_inline]] inline void fetchAhead(const btBroadphasePair& pair, std::size_t tableSize) const;
    void killPair(std::size_t i);
    void compactPairs(bool dropIdle);
    void scanContacts();
    void dispatch();
    bool deliverPhase(int phase, bool trigger, Collider* a, Collider* b, std::size_t i, std::uint32_t serial);
    void deliverSide(int phase, bool trigger, Collider* self, Collider* other, const Pair* pair, bool selfIsA,
                     SceneObject* selfBodyObject);
    SceneObject* bodyObjectOf(const Collider& c) const;
    // Whether any receiver of the collider's contacts handles the call-back of `flag`.
    [[gnu::always_inline]] inline bool hears(const Collider& c, unsigned flag);
    Vector3 velocityOf(const Collider& c, bool beforeStep) const;
    bool pairAlive(std::size_t i, std::uint32_t serial) const {
        return i < pairs_.size() && !pairs_[i].dead && pairs_[i].serial == serial;
    }
    void exitAllPairsOf(Collider& c, SceneObject* bodyObject);

    // Declared first so that the world, which refers to it, goes before it.
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<detail::World3D> world_;

    // The objects of the members, and what changed on them since the last sync.
    detail::WatchBook<Rigidbody, Collider> watches_{1};
    std::vector<Rigidbody*> bodies_;
    struct ColliderSlot {
        Collider* c;
        detail::Collider3DState* s;
        SceneObject* o;
        bool keyed = false;  // attached, with the state's key copied below
        float key[10] = {};  // so that the check for changed settings reads nothing but the member
    };
    std::vector<ColliderSlot> colliders_;
    // Settings writes as of the last full settings check; meshes and controllers hold plain
    // fields, checked at every sync.
    std::uint64_t writesSeen_ = ~0ull;
    std::vector<Collider*> plain_;
    // Grows whenever a shape in the world is placed, built or taken out (the controller's own
    // moves and a trigger's moves aside): until it does, nothing solid can have come to overlap
    // a controller at rest.
    std::uint64_t changes_ = 0;
    std::uint64_t bodyEpoch_ = 0;  // bodies that joined or left
    int dynamicBodies_ = 0;

    std::vector<TriggerTouch> triggerTouches_;  // found by this step's collision test
    // Bullet's pairs as that test left them: their addresses hold while this is still their place.
    const btBroadphasePair* pairArray_ = nullptr;
    std::vector<Pair> pairs_;
    std::unordered_map<std::uint64_t, std::uint32_t> pairIndex_;
    std::uint32_t nextPairSerial_ = 0;
    std::uint32_t nextColliderSerial_ = 0;
    std::uint64_t step_ = 0;
    bool dispatching_ = false;

    Vector3 gravity_{0, -9.81f, 0};
    std::uint32_t matrix_[32] = {};
    bool settingsSeen_ = false;

    // --- the controller's sweeps (physics3d_queries.cpp) ---
    // Recent casts of a controller's shape against a box, by the bits of everything the cast is
    // worked out from: a controller that stands or moves steadily makes the same casts again.
    struct BoxCast {
        static constexpr int kKey = 27;  // the moving shape, its two centres, the box and its placement
        std::uint32_t key[kKey] = {};
        bool known = false;
        bool hit = false;  // Bullet's cast reported a time of impact
        float fraction = 0;
        btVector3 normal{0, 0, 0}, point{0, 0, 0};
    };
    std::vector<BoxCast> boxCasts_;
    // The leaves of Bullet's two trees that a controller's move may sweep against, of objects its
    // sweeps test, in the order a walk of the trees meets them: gathered once a move, whose
    // sweeps change neither the trees nor what is tested, and read by each sweep that stays
    // within their region instead of walking the trees again.
    struct NearLeaves {
        bool active = false;
        const CharacterController* cc = nullptr;
        btVector3 lo{0, 0, 0}, hi{0, 0, 0};  // the region
        btScalar slack = 0;                  // how far inside it a sweep's box must stay
        std::vector<const btDbvtNode*> leaves;
        std::vector<const btDbvtNode*> stack;
    };
    NearLeaves near_;
    // Whether the gathered leaves hold all that a sweep of the controller from a to b can meet.
    bool nearCovers(const CharacterController& cc, const btVector3& a, const btVector3& b, const btVector3& lo,
                    const btVector3& hi, const btVector3& inverse, btScalar length) const;
    // Whether the gathered leaves show that a contact test of the controller's shape placed at `at`
    // meets no object at all.
    bool nearMissesAll(const CharacterController& cc, const btConvexShape& shape, const btTransform& at) const;
};

}  // namespace engine
