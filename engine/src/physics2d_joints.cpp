// Hinge joints of the 2D world, made when both bodies are in it and made again
// when the connection changes; Box2D joints have no enabled flag.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/scene_object.h"
#include "physics2d_world.h"

namespace engine {

using namespace detail;

// ---------------------------------------------------------------- joints

void Physics2DWorld::destroyJoint(detail::Joint2DState& s) {
    // The guard makes a second call harmless, since the pointer is cleared once the joint is gone.
    if (s.joint) {
        world_.DestroyJoint(s.joint);
        s.joint = nullptr;
    }
    // These must not outlive the joint: syncJointOne compares them with the current bodies to
    // decide on a rebuild.
    s.bodyA = s.bodyB = nullptr;
}

// Works in two modes. A joint whose bodies or anchors no longer match the values cached in the
// state is destroyed and built again in the same call; otherwise only motor and limit settings are
// written to the live joint.
void Physics2DWorld::syncJointOne(HingeJoint2D& j) {
    auto& s = *j.state_;
    SceneObject& o = *j.gameObject();
    Rigidbody2D* a = nullptr;
    // The body counts only once it has a slot in the world, shown by an index of 0 or more.
    if (auto* rb = o.getComponent<Rigidbody2D>(); rb && rb->state_ && rb->state_->index >= 0) a = rb;
    Rigidbody2D* b = j.connectedBody.get();
    // No connected body is a valid setup: the hinge then hangs on the ground body.
    bool bReady = !b || (b->state_ && b->state_->index >= 0);
    if (s.joint && (a != s.bodyA || b != s.bodyB || j.enableCollision != s.collide || j.anchor != s.anchor ||
                    (!j.autoConfigureConnectedAnchor && j.connectedAnchor != s.connectedAnchor)))
        destroyJoint(s);
    if (!s.joint) {
        // Leaving the joint null makes the next sync try again, so a connected body may arrive
        // later. Box2D does not accept a joint between a body and itself.
        if (!a || !bReady || a == b) return;
        // Box2D measures the joint angle of its body B against body A: B is the joint's own body,
        // so a positive motor speed turns it counter-clockwise.
        b2Body* own = a->state_->body;
        b2Body* other = b ? b->state_->body : groundBody();
        Vector3 worldAnchor = o.transformPoint(Vector3(j.anchor.x, j.anchor.y, 0));
        b2RevoluteJointDef def;
        def.bodyA = other;
        def.bodyB = own;
        // Box2D bodies carry no scale, so the anchor goes through world space instead of being
        // copied from the object's local space.
        def.localAnchorB = own->GetLocalPoint({worldAnchor.x, worldAnchor.y});
        if (b) {
            SceneObject& bo = *b->gameObject();
            if (j.autoConfigureConnectedAnchor) {
                Vector3 local = bo.inverseTransformPoint(worldAnchor);
                j.connectedAnchor = {local.x, local.y};
            }
            Vector3 w = bo.transformPoint(Vector3(j.connectedAnchor.x, j.connectedAnchor.y, 0));
            def.localAnchorA = other->GetLocalPoint({w.x, w.y});
        } else {
            if (j.autoConfigureConnectedAnchor) j.connectedAnchor = {worldAnchor.x, worldAnchor.y};
            def.localAnchorA = toB2(j.connectedAnchor);
        }
        // The pose at creation becomes angle zero, and limits are measured from there: bodies at
        // 30 and 10 degrees start at 0, not 20.
        def.referenceAngle = own->GetAngle() - other->GetAngle();
        def.collideConnected = j.enableCollision;
        def.enableMotor = j.useMotor;
        def.motorSpeed = j.motorSpeed * kDeg2Rad;
        def.maxMotorTorque = j.maxMotorTorque;
        def.enableLimit = j.useLimits;
        // Box2D needs lower <= upper, so swapped settings such as 40 and -10 become -10 to 40.
        def.lowerAngle = std::min(j.lowerAngle, j.upperAngle) * kDeg2Rad;
        def.upperAngle = std::max(j.lowerAngle, j.upperAngle) * kDeg2Rad;
        s.joint = static_cast<b2RevoluteJoint*>(world_.CreateJoint(&def));
        s.bodyA = a;
        s.bodyB = b;
        s.anchor = j.anchor;
        // Cached after the automatic anchor was written above, so turning automatic off later does
        // not by itself force a rebuild.
        s.connectedAnchor = j.connectedAnchor;
        s.collide = j.enableCollision;
        return;
    }
    // Setters are called only on a difference, because changing a motor or limit wakes both bodies
    // and would keep a resting pair from sleeping.
    b2RevoluteJoint* r = s.joint;
    if (r->IsMotorEnabled() != j.useMotor) r->EnableMotor(j.useMotor);
    if (r->GetMotorSpeed() != j.motorSpeed * kDeg2Rad) r->SetMotorSpeed(j.motorSpeed * kDeg2Rad);
    if (r->GetMaxMotorTorque() != j.maxMotorTorque) r->SetMaxMotorTorque(j.maxMotorTorque);
    if (r->IsLimitEnabled() != j.useLimits) r->EnableLimit(j.useLimits);
    float lo = std::min(j.lowerAngle, j.upperAngle) * kDeg2Rad, hi = std::max(j.lowerAngle, j.upperAngle) * kDeg2Rad;
    if (r->GetLowerLimit() != lo || r->GetUpperLimit() != hi) r->SetLimits(lo, hi);
}

// Box2D calls this when destroying a body takes its joints along. The joint is already being
// freed, so the pointer is only forgotten, and the next syncJointOne can build a new one.
void Physics2DWorld::SayGoodbye(b2Joint* joint) {
    for (HingeJoint2D* j : joints_)
        if (j->state_ && j->state_->joint == joint) {
            j->state_->joint = nullptr;
            j->state_->bodyA = j->state_->bodyB = nullptr;
        }
}

void Physics2DWorld::SayGoodbye(b2Fixture* fixture) {
    // Fixtures always leave before their body; nothing should reach here.
    if (Collider2D* c = colliderOf(fixture))
        if (c->state_) std::erase(c->state_->fixtures, fixture);
}

}  // namespace engine
