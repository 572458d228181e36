/*
 * Links the 3D physics components and the static query calls to the Bullet world of the game.
 * Enabling a component adds it to that world and disabling removes it. In between, calls go to the
 * Bullet body held in the component's state, and an absent state or a negative index means that
 * there is none to use. Reads then fall back to a stored value or the scene object, moves go
 * straight to the object, and forces are dropped. Reads that depend on placement sync the one
 * component first, so that they answer for changes made since the last sync. The queries use the
 * current game's world, and the registrations at the end name the fields that content can set.
 */
#include "engine/physics3d.h"

#include <stdexcept>

#include "engine/scene_object.h"
#include "physics3d_world.h"

namespace engine {

using detail::fromBt;
using detail::toBt;

// ---------------------------------------------------------------- Collider

Collider::~Collider() { detail::notePhysicsPartFreed(); }

void Collider::onEnable() {
    if (Physics3DWorld* w = Physics3DWorld::of(*this)) w->addCollider(*this);
}

void Collider::onDisable() {
    // Leaves the world recorded in the state, so nothing happens for a shape that never joined
    // one.
    if (state_ && state_->world) state_->world->removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    auto* s = state_.get();
    if (!s || s->index < 0) return nullptr;
    // Until the shape is attached its body has not been chosen, and `body` would be no answer. The
    // const_cast is needed because settling that changes the state, though not what the caller
    // sees. Null afterwards means that no body carries the shape.
    if (!s->attached) s->world->syncCollider(const_cast<Collider&>(*this));
    return s->body;
}

Bounds Collider::bounds() const {
    SceneObject* o = gameObject();
    auto* s = state_.get();
    // Out of the world the bounds have no size and sit at the object's position, or at the origin
    // without an object.
    if (!s || s->index < 0) return {o ? o->position() : Vector3{}, {}};
    return s->world->boundsOf(const_cast<Collider&>(*this));
}

// ---------------------------------------------------------------- Rigidbody

Rigidbody::~Rigidbody() { detail::notePhysicsPartFreed(); }

void Rigidbody::onEnable() {
    if (Physics3DWorld* w = Physics3DWorld::of(*this)) w->addBody(*this);
}

void Rigidbody::onDisable() {
    if (state_ && state_->world) state_->world->removeBody(*this);
}

// Declares `s_` and `body` in the caller's scope and returns from the caller when there is no
// body, so it must stand as a plain statement, once per function. An empty argument makes it a
// bare return for void methods.
#define BODY_OR(fallback)                      \
    auto* s_ = state_.get();                   \
    if (!s_ || s_->index < 0) return fallback; \
    btRigidBody* body = s_->rb.get()

Vector3 Rigidbody::velocity() const {
    BODY_OR(velocity_.value);
    return fromBt(body->getLinearVelocity());
}

void Rigidbody::setVelocity(Vector3 v) {
    // Stored before the early return, so a velocity set while out of the world is kept and read
    // back by velocity().
    velocity_.value = v;
    BODY_OR();
    body->setLinearVelocity(toBt(v));
    // Bullet does not wake a body when its velocity is set, and a sleeping one would not move. A
    // zero velocity leaves a sleeper asleep.
    if (v.sqrMagnitude() > 0) body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    BODY_OR(angularVelocity_.value);
    return fromBt(body->getAngularVelocity());
}

void Rigidbody::setAngularVelocity(Vector3 v) {
    angularVelocity_.value = v;
    BODY_OR();
    body->setAngularVelocity(toBt(v));
    if (v.sqrMagnitude() > 0) body->activate(true);
}

Vector3 Rigidbody::position() const {
    auto* s = state_.get();
    if (!s || s->index < 0) return gameObject() ? gameObject()->position() : Vector3{};
    s->world->syncBody(const_cast<Rigidbody&>(*this));
    return fromBt(s->rb->getWorldTransform().getOrigin());
}

Quaternion Rigidbody::rotation() const {
    auto* s = state_.get();
    if (!s || s->index < 0) return gameObject() ? gameObject()->rotation() : Quaternion{};
    s->world->syncBody(const_cast<Rigidbody&>(*this));
    // Worked out from the body's matrix, so the sign may differ from the quaternion once set: q
    // and -q are the same turn.
    btQuaternion q = s->rb->getWorldTransform().getRotation();
    return {q.x(), q.y(), q.z(), q.w()};
}

void Rigidbody::movePosition(Vector3 p) {
    auto* s = state_.get();
    if (!s || s->index < 0) {
        if (SceneObject* o = gameObject()) o->setPosition(p);
        return;
    }
    // Changes already made to the object are taken in first, then the target is recorded on top of
    // them. A second call before the target is used replaces the first.
    s->world->syncBody(*this);
    s->moveTarget = true;
    s->target = toBt(p);
}

void Rigidbody::moveRotation(Quaternion q) {
    auto* s = state_.get();
    if (!s || s->index < 0) {
        if (SceneObject* o = gameObject()) o->setRotation(q);
        return;
    }
    s->world->syncBody(*this);
    s->rotateTarget = true;
    // Brought to unit length: (0, 0, 0, 2) is kept as (0, 0, 0, 1).
    s->targetRotation = btQuaternion(q.x, q.y, q.z, q.w).normalized();
}

void Rigidbody::addForce(Vector3 force, ForceMode mode) {
    BODY_OR();
    if (s_->isKinematic) return;
    btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force: body->applyCentralForce(f); break;
        // Bullet divides by the mass again when it steps: an acceleration of 3 on a mass of 4 is a
        // force of 12, and 12 / 4 gives back 3.
        case ForceMode::Acceleration: body->applyCentralForce(f * s_->mass); break;
        case ForceMode::Impulse: body->applyCentralImpulse(f); break;
        // Setting a velocity skips the linear factor that Bullet's force and impulse calls apply,
        // so it is multiplied in here; an axis with factor 0 stays frozen.
        case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor()); break;
    }
    body->activate(true);
}

void Rigidbody::addRelativeForce(Vector3 force, ForceMode mode) {
    BODY_OR();
    // Only the basis is used, so the vector is turned and the body's position adds nothing.
    addForce(fromBt(body->getWorldTransform().getBasis() * toBt(force)), mode);
}

void Rigidbody::addTorque(Vector3 torque, ForceMode mode) {
    BODY_OR();
    if (s_->isKinematic) return;
    btVector3 t = toBt(torque);
    switch (mode) {
        case ForceMode::Force: body->applyTorque(t); break;
        case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
        case ForceMode::Acceleration: {
            // A torque that gives this angular acceleration whatever the body's inertia.
            btMatrix3x3 invI = body->getInvInertiaTensorWorld();
            // With an inverse inertia of 0.5 on each axis, an angular acceleration of 3 needs a
            // torque of 6. A zero determinant means some axis cannot be turned and the matrix has
            // no inverse, so no torque is applied.
            if (invI.determinant() != 0) body->applyTorque(invI.inverse() * t);
            break;
        }
    }
    body->activate(true);
}

void Rigidbody::addRelativeTorque(Vector3 torque, ForceMode mode) {
    BODY_OR();
    addTorque(fromBt(body->getWorldTransform().getBasis() * toBt(torque)), mode);
}

void Rigidbody::sleep() {
    BODY_OR();
    if (!s_->isKinematic) body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    BODY_OR();
    body->activate(true);
}

bool Rigidbody::isSleeping() const {
    // A body out of the world counts as asleep.
    BODY_OR(true);
    return !body->isActive();
}

#undef BODY_OR

// ---------------------------------------------------------------- records

const ContactPoint& Collision::getContact(int index) const {
    // Bounded by the points filled in, not by the room in the array. An exit record carries none,
    // so every index throws there.
    if (index < 0 || index >= contactCount) throw std::out_of_range("Collision contact index out of range");
    return contactPoints[static_cast<std::size_t>(index)];
}

const std::string& Collision::tag() const {
    // A reference is returned, so the empty tag must outlive the call.
    static const std::string none;
    return gameObject ? gameObject->tag() : none;
}

SceneObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

// ---------------------------------------------------------------- queries

namespace {
// Every value but Ignore reports triggers.
bool reportsTriggers(QueryTriggerInteraction q) { return q != QueryTriggerInteraction::Ignore; }
}  // namespace

bool Physics::raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Physics3DWorld::of(Game::current()).raycast(origin, direction, maxDistance, layerMask, reportsTriggers(triggers), hit);
}

bool Physics::raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::overlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    Physics3DWorld::of(Game::current()).overlapSphere(position, radius, layerMask, reportsTriggers(triggers), out);
    return out;
}

Vector3 Physics::gravity() { return Game::current().settings().gravity3D; }
// Writes the game's settings only; this call does not touch the Bullet world.
void Physics::setGravity(Vector3 g) { Game::current().settings().gravity3D = g; }
void Physics::syncTransforms() { Physics3DWorld::of(Game::current()).sync(); }

// ---------------------------------------------------------------- content

ENGINE_REGISTER_COMPONENT(Collider, r) { r.field("isTrigger", &Collider::isTrigger); }

ENGINE_REGISTER_COMPONENT(BoxCollider, r) {
    // Brings in the fields registered for Collider, here `isTrigger`, so they are not repeated for
    // each shape.
    r.inherits<Collider>();
    r.field("center", &BoxCollider::center);
    r.field("size", &BoxCollider::size);
}

ENGINE_REGISTER_COMPONENT(SphereCollider, r) {
    r.inherits<Collider>();
    r.field("center", &SphereCollider::center);
    r.field("radius", &SphereCollider::radius);
}

ENGINE_REGISTER_COMPONENT(CapsuleCollider, r) {
    r.inherits<Collider>();
    r.field("center", &CapsuleCollider::center);
    r.field("radius", &CapsuleCollider::radius);
    r.field("height", &CapsuleCollider::height);
    r.field("direction", &CapsuleCollider::direction);
}

ENGINE_REGISTER_COMPONENT(MeshCollider, r) {
    r.inherits<Collider>();
    r.field("vertices", &MeshCollider::vertices);
    r.field("triangles", &MeshCollider::triangles);
}

ENGINE_REGISTER_COMPONENT(Rigidbody, r) {
    r.field("mass", &Rigidbody::mass);
    r.field("drag", &Rigidbody::drag);
    r.field("angularDrag", &Rigidbody::angularDrag);
    r.field("useGravity", &Rigidbody::useGravity);
    r.field("isKinematic", &Rigidbody::isKinematic);
    r.field("constraints", &Rigidbody::constraints);
    r.field("detectCollisions", &Rigidbody::detectCollisions);
}

}  // namespace engine
