#pragma once
// 2D physics on Box2D: rigid bodies, collision shapes, hinge joints, the
// records that contact call-backs receive, and world queries.
//
// Units are world units, seconds and degrees. Shapes and bodies follow their
// objects' transforms: whatever code, parents or animation changed since the
// last step (placement, scale, layer, shape settings, trigger flag) reaches
// the simulation before the next step or query. Dynamic and kinematic bodies
// write their placement back to their objects after each step.
//
// A shape attaches to the nearest enabled Rigidbody2D on its object or its
// parents; without one it is static, and counts as kinematic once its
// transform has been moved.
//
// Contact call-backs (the same rules hold in 3D): after each step, every
// touching pair whose layers collide and that has a non-static side is
// reported to the components of both shapes' objects (disabled ones too),
// and of the body's object for a shape on a child: enter on the first step it touches, stay on
// every step after, exit when it stops. Trigger call-backs when either shape
// is a trigger. A shape that is disabled, deactivated or destroyed ends its
// pairs at once, with their exits.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

class b2World;
class b2Body;
struct b2Vec2;

namespace engine {

class Rigidbody2D;
class Physics2DWorld;
class Physics3DWorld;

namespace detail {
struct Body2DState;
struct Collider2DState;
struct Joint2DState;
struct Body3DState;
struct Collider3DState;
void destroyState(Body2DState* s);
void destroyState(Collider2DState* s);
void destroyState(Joint2DState* s);
void destroyState(Body3DState* s);
void destroyState(Collider3DState* s);

// Places a Box2D body as b2Body::SetTransform does, to the bit and in the same broad-phase moves.
void placeBody(b2Body& body, const b2Vec2& position, float angle);
// Takes the step of b2World::Step for a world with no dynamic body, no contact and no joint,
// with the same outcome; returns false, having done nothing, for any other world or no time.
// `moving` is work space.
bool stepWithoutDynamics(b2World& world, float dt, int positionIterations, std::vector<b2Body*>& moving);

// The simulation side of a physics component, shared by both worlds. A copy
// made by instantiate starts without it and builds its own when enabled.
template <class S>
class PhysicsState {
public:
    PhysicsState() = default;
    PhysicsState(const PhysicsState&) noexcept {}
    PhysicsState& operator=(const PhysicsState&) noexcept { return *this; }
    ~PhysicsState() { reset(); }
    S* get() const { return p_; }
    S* operator->() const { return p_; }
    S& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset(S* s = nullptr) {
        S* old = p_;
        p_ = s;
        if (old) destroyState(old);
    }

private:
    S* p_ = nullptr;
};

// Counts the writes of physics settings. The worlds compare their members'
// settings with those applied only when it has grown since they last did.
// Members joining and leaving a world count here too.
inline std::uint64_t g_settingWrites = 0;
// The writes of settings alone: the 2D world keeps its joining and detached
// members in a list of its own, so that pooled objects coming and going do
// not make it compare every member.
inline std::uint64_t g_settingValueWrites = 0;

// A setting of a physics component (a body's mass, a shape's size or trigger
// flag, ...), read and assigned like a plain field; a write counts in
// g_settingWrites and g_settingValueWrites so that the worlds take it in
// before their next step or query. A write of the value held, equal and bit
// for bit (the worlds compare the bits), changes nothing they would take in
// and does not count: game code that sets a flag every frame would otherwise
// make them compare every member every step.
template <class T>
class Setting {
public:
    Setting() = default;
    Setting(const T& v) : v_(v) {}
    Setting(const Setting&) = default;
    Setting& operator=(const Setting& o) { return *this = o.v_; }
    Setting& operator=(const T& v) {
        if (v == v_ && std::memcmp(&v, &v_, sizeof(T)) == 0) return *this;
        v_ = v;
        ++g_settingWrites;
        ++g_settingValueWrites;
        return *this;
    }
    operator const T&() const { return v_; }
    const T& get() const { return v_; }

private:
    T v_{};
};

// A value a copy does not take over: it starts from the default.
template <class T>
struct NotCopied {
    T value{};
    NotCopied() = default;
    NotCopied(const NotCopied&) noexcept {}
    NotCopied& operator=(const NotCopied&) noexcept { return *this; }
};
}  // namespace detail

namespace detail {
// The codec of a setting: that of its value, the write going through the
// setting so that it counts. Made in the engine's sources for the types used.
template <class T>
const FieldCodec& settingCodec();
}  // namespace detail

template <class T>
struct FieldTraits<detail::Setting<T>> {
    static constexpr FieldKind kind = FieldTraits<T>::kind;
    static constexpr bool mayReference = false;
    static const FieldCodec& codec() { return detail::settingCodec<T>(); }
};

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };
enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

class Rigidbody2D : public Component {
public:
    // --- settings (content fields) ---
    detail::Setting<RigidbodyType2D> bodyType = RigidbodyType2D::Dynamic;
    detail::Setting<float> mass = 1;
    detail::Setting<float> gravityScale = 1;
    detail::Setting<float> drag = 0;  // linear damping, per second
    detail::Setting<float> angularDrag = 0.05f;
    detail::Setting<bool> freezeRotation = false;
    detail::Setting<CollisionDetectionMode2D> collisionDetectionMode = CollisionDetectionMode2D::Discrete;

    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D&) = default;
    ~Rigidbody2D() override;

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    // Kinematic, or dynamic again.
    void setIsKinematic(bool on);
    void setBodyType(RigidbodyType2D type);

    Vector2 velocity() const;
    void setVelocity(Vector2 v);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    // Placement of the body in the world; setting them teleports the body and its object.
    Vector2 position() const;
    void setPosition(Vector2 p);
    float rotation() const;
    void setRotation(float degrees);
    // Moves the body to the point (or angle) over the next step, pushing what is in the way.
    void movePosition(Vector2 p);
    void moveRotation(float degrees);

    void addForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // The force in the body's own axes.
    void addRelativeForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void addForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void sleep();
    void wakeUp();
    bool isSleeping() const;
    bool isAwake() const { return !isSleeping(); }

    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics2DWorld;
    // Kept while no simulated body exists (disabled, or not yet enabled); a copy starts at rest.
    detail::NotCopied<Vector2> velocity_;
    detail::NotCopied<float> angularVelocity_;
    detail::PhysicsState<detail::Body2DState> state_;
};

class Collider2D : public Component {
public:
    detail::Setting<bool> isTrigger = false;
    // Centre of the shape in the object's own space.
    detail::Setting<Vector2> offset;
    detail::Setting<float> friction = 0.4f;
    detail::Setting<float> bounciness = 0;

    ~Collider2D() override;

    // The body that carries the shape, or null for a shape without one.
    Rigidbody2D* attachedRigidbody() const;
    // World bounds of the shape as built; z is the object's, with no depth.
    Bounds bounds() const;

    void onEnable() override;
    void onDisable() override;

protected:
    enum class Shape : std::uint8_t { Box, Circle, Polygon, Edge, Capsule };
    explicit Collider2D(Shape s) : shape_(s) {}
    Collider2D(const Collider2D&) = default;

private:
    friend class Physics2DWorld;
    Shape shape_;
    detail::PhysicsState<detail::Collider2DState> state_;
};

class BoxCollider2D : public Collider2D {
public:
    detail::Setting<Vector2> size = Vector2{1, 1};
    BoxCollider2D() : Collider2D(Shape::Box) {}
};

class CircleCollider2D : public Collider2D {
public:
    detail::Setting<float> radius = 0.5f;
    CircleCollider2D() : Collider2D(Shape::Circle) {}
};

// A closed outline; concave outlines are split into convex polygons.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    PolygonCollider2D() : Collider2D(Shape::Polygon) {}
};

// An open chain of segments, solid from both sides.
class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};
    EdgeCollider2D() : Collider2D(Shape::Edge) {}
};

class CapsuleCollider2D : public Collider2D {
public:
    detail::Setting<Vector2> size = Vector2{0.5f, 1};
    detail::Setting<CapsuleDirection2D> direction = CapsuleDirection2D::Vertical;
    CapsuleCollider2D() : Collider2D(Shape::Capsule) {}
};

// Pins the Rigidbody2D of its own object to a connected body (or to a point
// of the world) so that they turn about a shared anchor.
class HingeJoint2D : public Component {
public:
    // None: the joint holds its body at a fixed world point.
    Ref<Rigidbody2D> connectedBody;
    // In the object's own space.
    Vector2 anchor;
    // In the connected object's space, or the world point without a connected body.
    Vector2 connectedAnchor;
    // The connected anchor is worked out, when the joint is made, to meet the anchor.
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;
    bool useMotor = false;
    float motorSpeed = 0;  // degrees per second
    float maxMotorTorque = 10000;
    bool useLimits = false;
    float lowerAngle = 0;  // degrees, relative to the angle when the joint was made
    float upperAngle = 359;

    HingeJoint2D() = default;
    HingeJoint2D(const HingeJoint2D&) = default;
    ~HingeJoint2D() override;

    void setConnectedBody(Rigidbody2D* body) { connectedBody = body; }
    // Degrees and degrees per second; 0 while the joint is not simulated.
    float jointAngle() const;
    float jointSpeed() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics2DWorld;
    detail::PhysicsState<detail::Joint2DState> state_;
};

struct ContactPoint2D {
    Vector2 point;
    // Points from the other shape towards the receiving one.
    Vector2 normal;
    float separation = 0;
    Collider2D* collider = nullptr;       // the other shape
    Collider2D* otherCollider = nullptr;  // the receiving shape
};

// What a 2D collision call-back receives. The pointers are valid during the
// call; keep a Ref to hold on to one.
struct Collision2D {
    static constexpr int kMaxContacts = 8;
    Collider2D* collider = nullptr;       // the other shape
    Collider2D* otherCollider = nullptr;  // the receiving shape
    Rigidbody2D* rigidbody = nullptr;     // body of the other shape, if any
    Rigidbody2D* otherRigidbody = nullptr;
    SceneObject* gameObject = nullptr;    // the other shape's own object
    // Velocity of the other shape relative to the receiving one; at an enter, as they met.
    Vector2 relativeVelocity;
    int contactCount = 0;
    std::array<ContactPoint2D, kMaxContacts> contactPoints{};

    std::span<const ContactPoint2D> contacts() const { return {contactPoints.data(), static_cast<std::size_t>(contactCount)}; }
    // Throws std::out_of_range past the last contact.
    const ContactPoint2D& getContact(int index) const;
    // The tag of the other shape's own object.
    const std::string& tag() const;
    bool compareTag(std::string_view t) const { return tag() == t; }
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

// Queries on the current runtime's 2D world. Triggers are included; a shape
// that contains the ray's origin is not hit.
class Physics2D {
public:
    static constexpr int kIgnoreRaycastLayer = 1 << 2;
    static constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
    static constexpr int kAllLayers = -1;

    static RaycastHit2D raycast(Vector2 origin, Vector2 direction, float distance = INFINITY,
                                int layerMask = kDefaultRaycastLayers);
    // The overlapping shape made first, or null.
    static Collider2D* overlapCircle(Vector2 point, float radius, int layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> overlapCircleAll(Vector2 point, float radius,
                                                     int layerMask = kDefaultRaycastLayers);
    static Collider2D* overlapBox(Vector2 point, Vector2 size, float angle, int layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> overlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  int layerMask = kDefaultRaycastLayers);
    // The project setting, read by the world before each step.
    static Vector2 gravity();
    static void setGravity(Vector2 g);
    // Brings moved transforms into the world now (queries do it themselves).
    static void syncTransforms();
};

}  // namespace engine
