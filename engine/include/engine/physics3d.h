#pragma once
// 3D collision on Bullet: colliders, triggers, rigid bodies, the records that
// contact call-backs receive, and world queries.
//
// As in 2D, shapes follow their objects' transforms (changes made between
// steps reach the world before the next step or query), a collider attaches
// to the nearest enabled Rigidbody on its object or its parents, and a
// collider without one is static until its transform is moved, when it
// counts as kinematic. Contact call-backs follow the rules given in physics2d.h.

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/physics2d.h"  // the state holder both worlds share

struct btDbvt;
struct btDbvtNode;
struct btDbvtAabbMm;
class btVector3;

namespace engine {

class Rigidbody;
class CharacterController;

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool any(RigidbodyConstraints c) { return static_cast<int>(c) != 0; }

// Whether a query reports triggers; UseGlobal reports them.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

class Collider : public Component {
public:
    detail::Setting<bool> isTrigger = false;

    ~Collider() override;

    Rigidbody* attachedRigidbody() const;
    // World bounds of the shape as built.
    Bounds bounds() const;

    void onEnable() override;
    void onDisable() override;

protected:
    enum class Shape : std::uint8_t { Box, Sphere, Capsule, Mesh, Controller };
    explicit Collider(Shape s) : shape_(s) {}
    Collider(const Collider&) = default;

private:
    friend class Physics3DWorld;
    friend class CharacterController;
    Shape shape_;
    detail::PhysicsState<detail::Collider3DState> state_;
};

class BoxCollider : public Collider {
public:
    detail::Setting<Vector3> center;
    detail::Setting<Vector3> size = Vector3{1, 1, 1};
    BoxCollider() : Collider(Shape::Box) {}
};

class SphereCollider : public Collider {
public:
    detail::Setting<Vector3> center;
    detail::Setting<float> radius = 0.5f;
    SphereCollider() : Collider(Shape::Sphere) {}
};

class CapsuleCollider : public Collider {
public:
    detail::Setting<Vector3> center;
    detail::Setting<float> radius = 0.5f;
    detail::Setting<float> height = 2;  // end to end; below twice the radius it is a sphere
    detail::Setting<int> direction = 1;  // axis: 0 x, 1 y, 2 z
    CapsuleCollider() : Collider(Shape::Capsule) {}
};

// A triangle mesh in the object's own space: three vertex indices per triangle.
class MeshCollider : public Collider {
public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    MeshCollider() : Collider(Shape::Mesh) {}
    void setMesh(std::vector<Vector3> v, std::vector<int> t) {
        vertices = std::move(v);
        triangles = std::move(t);
    }
};

class Rigidbody : public Component {
public:
    // --- settings (content fields) ---
    detail::Setting<float> mass = 1;
    detail::Setting<float> drag = 0;
    detail::Setting<float> angularDrag = 0.05f;
    detail::Setting<bool> useGravity = true;
    detail::Setting<bool> isKinematic = false;
    detail::Setting<RigidbodyConstraints> constraints = RigidbodyConstraints::None;
    // Off: the body moves but touches nothing and reports no contacts.
    detail::Setting<bool> detectCollisions = true;

    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;
    ~Rigidbody() override;

    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    // Radians per second about each axis.
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 v);
    Vector3 position() const;
    Quaternion rotation() const;
    // Moves the body there over the next step.
    void movePosition(Vector3 p);
    void moveRotation(Quaternion q);

    void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    void sleep();
    void wakeUp();
    bool isSleeping() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics3DWorld;
    // Kept while no simulated body exists; a copy starts at rest.
    detail::NotCopied<Vector3> velocity_, angularVelocity_;
    detail::PhysicsState<detail::Body3DState> state_;
};

struct ContactPoint {
    Vector3 point;
    // Points from the other shape towards the receiving one.
    Vector3 normal;
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a 3D collision call-back receives. The pointers are valid during the call.
struct Collision {
    static constexpr int kMaxContacts = 8;
    Collider* collider = nullptr;    // the other shape
    Rigidbody* rigidbody = nullptr;  // body of the other shape, if any
    SceneObject* gameObject = nullptr;  // the other shape's own object
    // Velocity of the other shape relative to the receiving one; at an enter, as they met.
    Vector3 relativeVelocity;
    int contactCount = 0;
    std::array<ContactPoint, kMaxContacts> contactPoints{};

    std::span<const ContactPoint> contacts() const { return {contactPoints.data(), static_cast<std::size_t>(contactCount)}; }
    // Throws std::out_of_range past the last contact.
    const ContactPoint& getContact(int index) const;
    const std::string& tag() const;
    bool compareTag(std::string_view t) const { return tag() == t; }
};

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    SceneObject* gameObject() const;
};

// Queries on the current runtime's 3D world. A shape that contains the ray's
// origin is not hit; triggers are reported unless the call ignores them.
class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 1 << 2;
    static constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
    static constexpr int kAllLayers = -1;

    // The closest hit within maxDistance (INFINITY: no limit).
    static bool raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = INFINITY,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool raycast(Vector3 origin, Vector3 direction, float maxDistance = INFINITY,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every shape that overlaps the sphere, in the order they were made.
    static std::vector<Collider*> overlapSphere(Vector3 position, float radius, int layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static Vector3 gravity();
    static void setGravity(Vector3 g);
    static void syncTransforms();
};

namespace detail {
// Bullet's moves of a leaf of its box tree to a new box, made by the world's own code: the tree
// comes out as Bullet's would, node for node and bit for bit. As btDbvt::update(leaf, box) and
// btDbvt::update(leaf, box, velocity, margin), the second returning whether the leaf moved.
void moveLeaf(btDbvt& tree, btDbvtNode* leaf, btDbvtAabbMm& box);
bool moveLeaf(btDbvt& tree, btDbvtNode* leaf, btDbvtAabbMm& box, const btVector3& velocity, float margin);
}  // namespace detail

}  // namespace engine
