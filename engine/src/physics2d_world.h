#pragma once
// The 2D world: one Box2D world per runtime, the bodies, shapes and joints
// that components put into it, the transform sync in both directions, and
// the contact pairs whose call-backs it sends after each step.

#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "contact_delivery.h"
#include "engine/game.h"
#include "engine/physics2d.h"

namespace engine {

namespace detail {

// Collider space to body space: x' = m0 x + m2 y + m4, y' = m1 x + m3 y + m5.
struct Map2D {
    float m[6] = {1, 0, 0, 1, 0, 0};
    Vector2 apply(Vector2 p) const { return {m[0] * p.x + m[2] * p.y + m[4], m[1] * p.x + m[3] * p.y + m[5]}; }
    float det() const { return m[0] * m[3] - m[1] * m[2]; }
    // How much the map stretches a circle's radius.
    float radiusScale() const;
    bool near(const Map2D& o) const;
};

struct Body2DState {
    Physics2DWorld* world = nullptr;
    b2Body* body = nullptr;
    std::vector<Collider2D*> colliders;  // shapes it carries
    std::uint64_t version = 0;           // object transform version as applied or written back
    b2Vec2 position{0, 0};               // placement as applied or written back
    float angle = 0;                     // radians
    Quaternion rotation;                 // the object's rotation at that moment
    // Settings as applied to the Box2D body.
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    float gravityScale = 1, drag = 0, angularDrag = 0, mass = 1;
    bool fixedRotation = false, bullet = false;
    bool massDirty = true;
    // Pending moves for the next step.
    bool moveTarget = false, rotateTarget = false;
    b2Vec2 target{0, 0};
    float targetAngle = 0;
    b2Vec2 savedVelocity{0, 0};
    float savedAngular = 0;
    int index = -1;  // slot in the world's body list; -1 when not in the world
};

struct Collider2DState {
    Physics2DWorld* world = nullptr;
    Rigidbody2D* body = nullptr;  // the carrying body; null: the shape has a body of its own
    b2Body* own = nullptr;        // that own body, static until the shape is moved
    std::vector<b2Fixture*> fixtures;
    std::vector<float> key;  // the settings the fixtures were built from
    Map2D map;
    std::uint64_t version = 0;
    std::uint32_t serial = 0;
    int layer = 0;
    int index = -1;         // slot in the world's shape list; -1 when not in the world
    bool attached = false;  // body chosen and fixtures built
    bool moved = false;     // a body-less shape that was moved: kinematic from then on
    bool sensor = false;    // trigger flag as built
    bool kinematic = false; // neither static nor dynamic, as of the last sync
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

    RaycastHit2D raycast(Vector2 origin, Vector2 direction, float distance, int layerMask);
    // Shapes overlapping the given shape, in the order they were made.
    void overlap(const b2Shape& shape, const b2Transform& xf, int layerMask, std::vector<Collider2D*>& out);

    b2World& world() { return world_; }
    // Number of shape pairs being tracked for call-backs (for tests).
    std::size_t trackedPairs() const { return pairs_.size(); }

private:
    struct Pair {
        Collider2D* a = nullptr;  // lower serial
        Collider2D* b = nullptr;
        std::uint64_t key = 0;
        std::uint32_t serial = 0;  // identity, for checks across call-backs
        int touch = 0;             // touching Box2D contacts between the two
        std::uint64_t suppStep = 0;  // step at which the world's own test last saw it touch
        bool supp = false;           // seen by the world's own test (no dynamic side)
        bool blip = false;           // began touching since the last dispatch
        bool dead = false;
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
    void syncBodyOne(Rigidbody2D& rb);
    void syncColliderOne(Collider2D& c);
    void syncJointOne(HingeJoint2D& j);
    void applyMass(Rigidbody2D& rb);
    void attach(Collider2D& c);
    void detach(Collider2D& c);
    Rigidbody2D* nearestBody(const Collider2D& c) const;
    detail::Map2D mapFor(const Collider2D& c, const b2Body* body) const;
    void buildFixtures(Collider2D& c, b2Body* body);
    void destroyFixtures(Collider2D& c);
    void destroyJoint(detail::Joint2DState& s);
    void wakeTouching(b2Body* body);
    void writeBack();
    b2Body* groundBody();

    // --- shapes (physics2d_shapes.cpp) ---
    static void writeKey(const Collider2D& c, std::vector<float>& key);
    void makeShapes(const Collider2D& c, const detail::Map2D& map);

    // --- contacts (physics2d_contacts.cpp) ---
    static std::uint64_t pairKey(const Collider2D* a, const Collider2D* b);
    std::size_t findOrAddPair(Collider2D* a, Collider2D* b);
    void killPair(std::size_t i);
    void compactPairs(bool dropIdle);
    void testKinematicPairs();
    void dispatch();
    void deliver(std::size_t i, std::uint32_t serial, Collider2D* a, Collider2D* b, bool supp, detail::PairEvent ev,
                 bool trigger, bool wasTrigger);
    bool deliverPhase(int phase, bool trigger, Collider2D* a, Collider2D* b, ContactCache* cache, std::size_t i,
                      std::uint32_t serial);
    void deliverSide(int phase, bool trigger, Collider2D* self, Collider2D* other, ContactCache* cache,
                     bool selfIsA, SceneObject* selfBodyObject);
    void fillRecord(Collision2D& rec, Collider2D* self, Collider2D* other, ContactCache* cache, bool selfIsA);
    SceneObject* bodyObjectOf(const Collider2D& c) const;
    void fillContacts(ContactCache& cache);
    bool pairAlive(std::size_t i, std::uint32_t serial) const {
        return i < pairs_.size() && !pairs_[i].dead && pairs_[i].serial == serial;
    }
    void exitAllPairsOf(Collider2D& c, SceneObject* bodyObject);

    b2World world_;
    b2Body* ground_ = nullptr;  // world anchor of joints without a connected body
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<HingeJoint2D*> joints_;
    std::vector<Collider2D*> kinematic_;  // shapes that need the world's own contact test
    std::vector<float> scratchKey_;
    std::vector<b2PolygonShape> polys_;
    std::vector<b2CircleShape> circles_;
    std::vector<b2EdgeShape> edges_;

    std::vector<Pair> pairs_;
    std::unordered_map<std::uint64_t, std::uint32_t> pairIndex_;
    std::uint32_t nextPairSerial_ = 0;
    std::uint32_t nextColliderSerial_ = 0;
    std::uint64_t step_ = 0;
    bool dispatching_ = false;
    bool stepping_ = false;

    Vector2 gravity_{0, -9.81f};
    std::uint32_t matrix_[32] = {};
    bool settingsSeen_ = false;
};

}  // namespace engine
