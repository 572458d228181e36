#pragma once
// The 2D world: one Box2D world per runtime, the bodies, shapes and joints
// that components put into it, the transform sync in both directions, and
// the contact pairs whose call-backs it sends after each step.

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "contact_delivery.h"
#include "engine/game.h"
#include "engine/physics2d.h"

namespace engine {

namespace detail {

// What a shape's map to its body is worked out from: the object's rotation and scale, its
// offset from the body's origin and the body's turn. Equal bit for bit, they give the same map.
struct MapInputs {
    Quaternion rotation;
    float scaleX = 0, scaleY = 0;
    float dx = 0, dy = 0;  // object position less body position
    float c = 0, s = 0;    // the body's cosine and sine
    bool operator==(const MapInputs& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};
static_assert(sizeof(MapInputs) == 10 * sizeof(float), "compared as bytes: no padding");

// Collider space to body space: x' = m0 x + m2 y + m4, y' = m1 x + m3 y + m5.
struct Map2D {
    float m[6] = {1, 0, 0, 1, 0, 0};
    Vector2 apply(Vector2 p) const { return {m[0] * p.x + m[2] * p.y + m[4], m[1] * p.x + m[3] * p.y + m[5]}; }
    float det() const { return m[0] * m[3] - m[1] * m[2]; }
    // How much the map stretches a circle's radius.
    float radiusScale() const;
    bool near(const Map2D& o) const;
};

// Fields read by every sync come first, to share cache lines.
struct Body2DState {
    std::uint64_t version = 0;  // object transform version as applied or written back
    b2Body* body = nullptr;
    int index = -1;  // slot in the world's body list; -1 when not in the world
    // Settings as applied to the Box2D body.
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    float gravityScale = 1, drag = 0, angularDrag = 0, mass = 1;
    bool fixedRotation = false, bullet = false;
    bool massDirty = true;
    // Pending moves for the next step.
    bool moveTarget = false, rotateTarget = false, listed = false;
    b2Vec2 position{0, 0};  // placement as applied or written back
    float angle = 0;        // radians
    Quaternion rotation;    // the object's rotation at that moment
    // The last rotation read from the object and its angle: most syncs read the same one again.
    Quaternion angleFrom;
    float angleOfFrom = 0;
    bool angleKnown = false;
    Physics2DWorld* world = nullptr;
    std::vector<Collider2D*> colliders;  // shapes it carries
    b2Vec2 target{0, 0};
    float targetAngle = 0;
    b2Vec2 savedVelocity{0, 0};
    float savedAngular = 0;
};

// What a shape's sync of a move reads comes first, within its first 128 bytes.
struct Collider2DState {
    std::uint64_t version = 0;
    Rigidbody2D* body = nullptr;  // the carrying body; null: the shape has a body of its own
    // The settings the fixtures were built from.
    float key[8] = {};
    int layer = 0;
    int index = -1;         // slot in the world's shape list; -1 when not in the world
    bool attached = false;  // body chosen and fixtures built
    bool moved = false;     // a body-less shape that was moved: kinematic from then on
    bool sensor = false;    // trigger flag as built
    bool kinematic = false; // neither static nor dynamic, as of the last sync
    bool unkeyedListed = false;  // in the world's list of members to attach at the next sync
    bool looseListed = false;    // in the world's list of kinematic shapes off their body's object
    // Whether any component of the shape's or the body's object has a 2D contact call-back,
    // worked out again when the components of those objects change.
    bool listen = true;
    bool mapFromKnown = false;  // `mapFrom` holds what the last map was worked out from
    std::uint64_t shapeSignature = 0;
    // A shape moved with its body keeps its map: the inputs of the last one are kept so that
    // it is worked out again only when one of them changed.
    MapInputs mapFrom;
    std::uint64_t bodySignature = 0;
    Physics2DWorld* world = nullptr;
    b2Body* own = nullptr;  // the body of a body-less shape once moved (kinematic)
    b2Vec2 placed{0, 0};    // where a body-less shape sits until it is first moved
    float placedAngle = 0;
    std::vector<b2Fixture*> fixtures;
    std::vector<Vector2> keyPoints;
    Map2D map;
    std::uint32_t serial = 0;
    std::vector<std::uint32_t> pairs;    // slots of the tracked pairs it is in
    // The nearest simulated body on the object or its parents, as found when the
    // world's bodies, the parents and the freed parts were as counted by `nearestSeen`.
    Rigidbody2D* nearest = nullptr;
    std::uint64_t nearestSeen = 0;
};

struct Joint2DState {
    Physics2DWorld* world = nullptr;
    b2RevoluteJoint* joint = nullptr;
    Rigidbody2D* bodyA = nullptr;
    Rigidbody2D* bodyB = nullptr;
    Vector2 anchor, connectedAnchor;
    bool collide = false;
    int index = -1;
};

// The bounds and core of a child of a shape met by the world's own contact test, worked out
// when a probe first needs them.
struct PlacedChild {
    b2AABB bounds;
    b2AABB core;  // of a polygon without its rounding, when that is a rectangle along the axes
    bool bounded = false, boxCore = false;
};

// Conversions and small helpers shared by the world's sources.
inline b2Vec2 toB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
inline b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
inline int dynamicCount(RigidbodyType2D t) { return toB2(t) == b2_dynamicBody ? 1 : 0; }
// The body angle of an object, in radians: the direction of its up axis on
// the screen plane. An object turned half-way about y (a sprite facing the
// other way) keeps its angle; the mirror goes into its shapes.
inline float angleOf(const Quaternion& q) {
    Vector3 up = q * Vector3::up();
    if (up.x * up.x + up.y * up.y > 1e-8f) return std::atan2(-up.x, up.y);
    Vector3 right = q * Vector3::right();
    return std::atan2(right.y, right.x);
}
inline Collider2D* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
inline void prefetchLines(const void* p, std::size_t bytes) {
    const char* c = static_cast<const char*>(p);
    for (std::size_t at = 0; at < bytes; at += 64) __builtin_prefetch(c + at);
}

}  // namespace detail

class Physics2DWorld final : public Module,
                             private b2ContactListener,
                             private b2ContactFilter,
                             private b2DestructionListener {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    Physics2DWorld();
    ~Physics2DWorld() override;
    void physicsStep(float dt) override;

    static Physics2DWorld& of(Game& g) { return g.module<Physics2DWorld>(); }
    // The world of a component's object; null for one made by plain construction.
    static Physics2DWorld* of(const Component& c);

    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void addJoint(HingeJoint2D& j);
    void removeJoint(HingeJoint2D& j);

    // Brings every change made since the last sync into the world.
    void sync();
    // The same for one shape (and its body) only.
    void syncCollider(Collider2D& c);
    void syncBody(Rigidbody2D& rb);
    // Writes a body's placement to its object at once (teleports by code).
    void placeObject(Rigidbody2D& rb);
    // The body has a move for the next step.
    void moveNextStep(Rigidbody2D& rb);

    RaycastHit2D raycast(Vector2 origin, Vector2 direction, float distance, int layerMask);
    // Shapes overlapping the given shape, in the order they were made.
    void overlap(const b2Shape& shape, const b2Transform& xf, int layerMask, std::vector<Collider2D*>& out);


private:
    // A pair lives in a fixed slot while it is tracked. Only pairs whose state changed since the
    // last dispatch, and pairs someone listens to, are looked at after a step.
    struct Pair {
        Collider2D* a = nullptr;  // lower serial
        Collider2D* b = nullptr;
        std::uint64_t key = 0;
        std::uint32_t serial = 0;    // identity, for checks across call-backs
        int touch = 0;               // touching Box2D contacts between the two
        std::uint64_t suppStep = 0;  // step at which the world's own test last saw it touch
        b2Vec2 enterVelocity{0, 0};  // of b relative to a when they began touching
        int listenedAt = -1;         // position in the listened list
        int suppAt = -1;             // position in the list of pairs the world tests itself
        bool used = false;
        bool blip = false;     // began touching since the last dispatch
        bool queued = false;   // in the work of the next dispatch
        bool trigger = false;  // either shape is a trigger
        bool listen = true;    // either side has a component that may hear it
        detail::PairTrack track;
    };
    struct ContactCache;

    // Box2D call-backs; none of them runs game code.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    // --- sync ---
    void syncSettings();
    void rebuildKinematic();
    void syncBodyOne(Rigidbody2D& rb, detail::Body2DState& s, SceneObject& o);
    void syncColliderOne(Collider2D& c, detail::Collider2DState& s, SceneObject& o, std::uint64_t version,
                         std::uint64_t signature);
    void syncColliderAlone(Collider2D& c);
    // Members that joined or were detached wait in a list for the next sync.
    void listUnkeyed(Collider2D& c);
    void syncUnkeyed(bool anyWrites);
    // Keeps the list of shapes that may be kinematic off their body's object.
    void noteLoose(Collider2D& c);
    void setOnBodyObject(Collider2D& c);
    void refreshBodyShape(Rigidbody2D& rb);
    void syncJointOne(HingeJoint2D& j);
    void applyMass(Rigidbody2D& rb);
    void markMassDirty(Rigidbody2D& rb);
    void applyMasses();
    void attach(Collider2D& c);
    void detach(Collider2D& c);
    Rigidbody2D* nearestBody(const Collider2D& c) const;
    static detail::MapInputs mapInputs(const Collider2D& c, const b2Body* body);
    static detail::Map2D mapFor(const detail::MapInputs& in);
    void buildFixtures(Collider2D& c, b2Body* body);
    void destroyFixtures(Collider2D& c);
    void destroyJoint(detail::Joint2DState& s);
    // Wakes the bodies touching the body (or only those touching one shape of it).
    void wakeTouching(b2Body* body, const Collider2D* only);
    void wakeAround(b2Fixture* fixture);
    void writeBack();
    b2Body* groundBody();

    // --- shapes (physics2d_shapes.cpp) ---
    static void keyOf(const Collider2D& c, float (&key)[8]);
    // Whether the settings still match those the fixtures were built from.
    static bool sameKey(const Collider2D& c, const detail::Collider2DState& s) { return sameKey(c, s.key, s); }
    static bool sameKey(const Collider2D& c, const float (&key)[8], const detail::Collider2DState& s);
    static const std::vector<Vector2>* pointsOf(const Collider2D& c);
    void updateListeners(Collider2D& c);
    void makeShapes(const Collider2D& c, const detail::Map2D& map);

    // --- contacts (physics2d_contacts.cpp) ---
    static std::uint64_t pairKey(const Collider2D* a, const Collider2D* b);
    std::uint32_t findOrAddPair(Collider2D* a, Collider2D* b);
    void freePair(std::uint32_t slot);
    void queue(std::uint32_t slot);
    void setListened(std::uint32_t slot, bool on);
    // One child of a kinematic shape, as the world's own contact test looks around it.
    struct KinematicProbe {
        Collider2D* self;
        b2Fixture* fixture;
        int child;
        b2AABB bounds;  // of the child as placed, rounding included
        b2AABB near;    // the bounds and a margin: what the broad phase is asked about
        b2AABB core;    // of its polygon without the rounding, when that is a rectangle along the axes
        bool boxCore;
    };
    // A shape met in the broad phase near one or more probes.
    struct ProbeCandidate {
        b2AABB fat;  // its grown proxy
        b2Fixture* fixture;
        detail::PlacedChild placed;  // of its only child, for every probe that meets it
    };
    void testKinematicPairs();
    // `placed` is kept for a shape of one child only, and null for the others.
    void probeOne(const KinematicProbe& probe, b2Fixture* other, detail::PlacedChild* placed);
    void dispatch();
    void deliver(std::uint32_t slot, std::uint32_t serial, Collider2D* a, Collider2D* b, bool supp, detail::PairEvent ev,
                 bool trigger, bool wasTrigger);
    bool deliverPhase(int phase, bool trigger, Collider2D* a, Collider2D* b, ContactCache* cache, std::uint32_t slot,
                      std::uint32_t serial);
    void deliverSide(int phase, bool trigger, Collider2D* self, Collider2D* other, ContactCache* cache,
                     bool selfIsA, SceneObject* selfBodyObject);
    void fillRecord(Collision2D& rec, Collider2D* self, Collider2D* other, ContactCache* cache, bool selfIsA);
    SceneObject* bodyObjectOf(const Collider2D& c) const;
    void fillContacts(ContactCache& cache);
    bool pairAlive(std::uint32_t slot, std::uint32_t serial) const {
        return slot < pairs_.size() && pairs_[slot].used && pairs_[slot].serial == serial;
    }
    void exitAllPairsOf(Collider2D& c, SceneObject* bodyObject);
    // After a change of a shape's trigger flag or listeners.
    void refreshPairsOf(Collider2D& c);

    b2World world_;
    // The objects of the members, and what changed on them since the last sync.
    detail::WatchBook<Rigidbody2D, Collider2D> watches_{0};
    // The static body of every body-less shape never moved, and the anchor of joints without
    // a connected body.
    b2Body* ground_ = nullptr;
    // The members with their state and object at hand, so that a sync walks them without chasing pointers.
    // The settings of a body as applied, kept beside the member too, so that the
    // check for changed settings reads nothing but the component.
    struct BodySettings {
        RigidbodyType2D type = RigidbodyType2D::Dynamic;
        float gravityScale = 1, drag = 0, angularDrag = 0, mass = 1;
        bool fixedRotation = false, bullet = false;
        bool operator==(const BodySettings&) const = default;
    };
    static BodySettings settingsOf(const Rigidbody2D& rb);
    static BodySettings settingsOf(const detail::Body2DState& s);
    struct BodySlot {
        Rigidbody2D* rb;
        detail::Body2DState* s;
        SceneObject* o;
        Collider2D* shape = nullptr;  // the first shape on the body's own object, if any
        detail::Collider2DState* shapeState = nullptr;
        bool moreShapes = false;      // it carries others besides
        b2Body* body = nullptr;
        BodySettings settings;
    };
    struct ColliderSlot {
        Collider2D* c;
        detail::Collider2DState* s;
        SceneObject* o;
        bool onBodyObject;  // synced with the body it sits on, in the same pass
        bool keyed = false; // attached, with the key below
        float key[8] = {};  // the state's key, beside the member
    };
    // Copies the state's key into the member's slot.
    void noteKey(const detail::Collider2DState& s);
    std::vector<BodySlot> bodies_;
    std::vector<b2Body*> bodyList_;  // the Box2D bodies of bodies_, slot by slot
    std::vector<ColliderSlot> colliders_;
    std::vector<HingeJoint2D*> joints_;
    // Settings writes as of the last full settings check; outlines are plain lists, checked at every sync.
    std::uint64_t writesSeen_ = ~0ull, valueWritesSeen_ = ~0ull;
    std::vector<Collider2D*> outlines_;
    // Members that joined or were detached since the last sync: with no settings written,
    // they (and the outlines) are all a settings check would find.
    std::vector<Collider2D*> unkeyed_;
    std::vector<Collider2D*> syncWork_;
    std::vector<b2Body*> stepWork_;  // the awake bodies of a step taken without Box2D's solver
    std::vector<Collider2D*> kinematic_;  // shapes that need the world's own contact test
    std::vector<KinematicProbe> probes_;
    std::vector<ProbeCandidate> candidates_;
    // Every shape kinematic and off its body's object, and some that were: the second part of
    // the kinematic list, without a walk over every shape.
    std::vector<Collider2D*> looseKinematic_;
    bool kinematicDirty_ = false;         // a shape joined, left, or became or stopped being kinematic
    std::vector<Ref<Rigidbody2D>> moving_;     // bodies with a move for the next step
    std::vector<Ref<Rigidbody2D>> massDirty_;  // bodies whose mass must be worked out again
    std::vector<b2PolygonShape> polys_;
    std::vector<b2CircleShape> circles_;
    std::vector<b2EdgeShape> edges_;

    std::vector<Pair> pairs_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> pendingFree_;  // freed during a dispatch, reused after it
    std::vector<std::uint32_t> listened_;
    std::vector<std::uint32_t> supp_;
    std::vector<std::uint32_t> dirty_;
    std::vector<std::uint32_t> work_;
    std::unordered_map<std::uint64_t, std::uint32_t> pairIndex_;
    std::uint32_t nextPairSerial_ = 0;
    std::uint32_t nextColliderSerial_ = 0;
    std::uint64_t step_ = 0;
    bool dispatching_ = false;

    // Bodies whose Box2D body is dynamic: without one, no pair the broad phase finds can make a contact.
    int dynamicBodies_ = 0;
    std::uint64_t freedSeen_ = 0;  // physics components freed, as of the last sync
    std::uint64_t bodyChanges_ = 1;  // grows as bodies enter or leave the world
    Vector2 gravity_{0, -9.81f};
    std::uint32_t matrix_[32] = {};
    bool settingsSeen_ = false;
};

}  // namespace engine
