#include "physics2d_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log.h"
#include "engine/scene_object.h"

namespace engine {

ENGINE_REGISTER_MODULE(Physics2DWorld, 200);

namespace detail {
void destroyState(Body2DState* s) {
    if (s->world) Log::error("a 2D body was destroyed while still in its world");
    delete s;
}
void destroyState(Collider2DState* s) {
    if (s->world && s->index >= 0) Log::error("a 2D shape was destroyed while still in its world");
    delete s;
}
void destroyState(Joint2DState* s) { delete s; }
}  // namespace detail

namespace {

constexpr float kHugeDistance = 1e5f;

b2Vec2 toB2(Vector2 v) { return {v.x, v.y}; }
Vector2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// The body angle of an object, in radians: the direction of its up axis on
// the screen plane. An object turned half-way about y (a sprite facing the
// other way) keeps its angle; the mirror goes into its shapes.
float angleOf(const Quaternion& q) {
    Vector3 up = q * Vector3::up();
    if (up.x * up.x + up.y * up.y > 1e-8f) return std::atan2(-up.x, up.y);
    Vector3 right = q * Vector3::right();
    return std::atan2(right.y, right.x);
}

b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

Collider2D* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

}  // namespace

Physics2DWorld::Physics2DWorld() : world_(b2Vec2(0, -9.81f)) {
    world_.SetContactListener(this);
    world_.SetContactFilter(this);
    world_.SetDestructionListener(this);
}

Physics2DWorld::~Physics2DWorld() {
    // Components normally leave before the world; any left keep no pointer into it.
    for (Collider2D* c : colliders_)
        if (auto* s = c->state_.get()) {
            s->world = nullptr;
            s->index = -1;
            s->fixtures.clear();
            s->own = nullptr;
        }
    for (Rigidbody2D* rb : bodies_)
        if (auto* s = rb->state_.get()) {
            s->world = nullptr;
            s->index = -1;
            s->body = nullptr;
        }
    for (HingeJoint2D* j : joints_)
        if (auto* s = j->state_.get()) {
            s->world = nullptr;
            s->index = -1;
            s->joint = nullptr;
        }
    world_.SetContactListener(nullptr);
    world_.SetDestructionListener(nullptr);
}

Physics2DWorld* Physics2DWorld::of(const Component& c) {
    SceneObject* o = c.gameObject();
    return o ? &o->game().module<Physics2DWorld>() : nullptr;
}

// ---------------------------------------------------------------- membership

void Physics2DWorld::addBody(Rigidbody2D& rb) {
    if (!rb.state_) rb.state_.reset(new detail::Body2DState);
    auto& s = *rb.state_;
    if (s.index >= 0) return;
    s.world = this;
    SceneObject& o = rb.object();
    b2BodyDef def;
    def.type = toB2(rb.bodyType);
    Vector3 p = o.position();
    s.rotation = o.rotation();
    def.position.Set(p.x, p.y);
    def.angle = angleOf(s.rotation);
    def.linearVelocity = toB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
    def.gravityScale = rb.gravityScale;
    def.linearDamping = rb.drag;
    def.angularDamping = rb.angularDrag;
    def.fixedRotation = rb.freezeRotation;
    def.bullet = rb.collisionDetectionMode == CollisionDetectionMode2D::Continuous;
    s.body = world_.CreateBody(&def);
    s.type = rb.bodyType;
    s.gravityScale = rb.gravityScale;
    s.drag = rb.drag;
    s.angularDrag = rb.angularDrag;
    s.fixedRotation = rb.freezeRotation;
    s.bullet = def.bullet;
    s.mass = rb.mass;
    s.massDirty = true;
    s.position = def.position;
    s.angle = def.angle;
    s.version = o.transformVersion();
    s.moveTarget = s.rotateTarget = false;
    s.index = static_cast<int>(bodies_.size());
    bodies_.push_back(&rb);
    // Shapes below that a farther body (or none) carried move onto this one.
    for (Collider2D* c : o.getComponentsInChildren<Collider2D>(false))
        if (c->state_ && c->state_->index >= 0 && c->state_->attached && nearestBody(*c) != c->state_->body)
            detach(*c);
    // Joints that wait for this body.
    for (HingeJoint2D* j : joints_)
        if (j->state_ && j->state_->joint == nullptr) syncJointOne(*j);
}

void Physics2DWorld::removeBody(Rigidbody2D& rb) {
    auto* s = rb.state_.get();
    if (!s || s->index < 0) return;
    rb.velocity_ = fromB2(s->body->GetLinearVelocity());
    rb.angularVelocity_ = s->body->GetAngularVelocity() * kRad2Deg;
    auto carried = s->colliders;
    for (Collider2D* c : carried) detach(*c);
    for (HingeJoint2D* j : joints_) {
        auto* js = j->state_.get();
        if (js && js->joint && (js->bodyA == &rb || js->bodyB == &rb)) destroyJoint(*js);
    }
    world_.DestroyBody(s->body);
    s->body = nullptr;
    Rigidbody2D* last = bodies_.back();
    bodies_[static_cast<std::size_t>(s->index)] = last;
    last->state_->index = s->index;
    bodies_.pop_back();
    s->index = -1;
    s->world = nullptr;
}

void Physics2DWorld::addCollider(Collider2D& c) {
    if (!c.state_) {
        c.state_.reset(new detail::Collider2DState);
        c.state_->serial = ++nextColliderSerial_;
    }
    auto& s = *c.state_;
    if (s.index >= 0) return;
    s.world = this;
    s.attached = false;
    s.moved = false;
    s.index = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
}

void Physics2DWorld::removeCollider(Collider2D& c) {
    auto* s = c.state_.get();
    if (!s || s->index < 0) return;
    Rigidbody2D* carrier = s->body;
    SceneObject* bodyObject = carrier ? carrier->gameObject() : c.gameObject();
    detach(c);
    if (s->own) {
        world_.DestroyBody(s->own);
        s->own = nullptr;
    }
    Collider2D* last = colliders_.back();
    colliders_[static_cast<std::size_t>(s->index)] = last;
    last->state_->index = s->index;
    colliders_.pop_back();
    s->index = -1;
    exitAllPairsOf(c, bodyObject);
    s->world = nullptr;
}

void Physics2DWorld::addJoint(HingeJoint2D& j) {
    if (!j.state_) j.state_.reset(new detail::Joint2DState);
    auto& s = *j.state_;
    if (s.index >= 0) return;
    s.world = this;
    s.index = static_cast<int>(joints_.size());
    joints_.push_back(&j);
    syncJointOne(j);
}

void Physics2DWorld::removeJoint(HingeJoint2D& j) {
    auto* s = j.state_.get();
    if (!s || s->index < 0) return;
    destroyJoint(*s);
    HingeJoint2D* last = joints_.back();
    joints_[static_cast<std::size_t>(s->index)] = last;
    last->state_->index = s->index;
    joints_.pop_back();
    s->index = -1;
    s->world = nullptr;
}

// ---------------------------------------------------------------- attaching shapes

Rigidbody2D* Physics2DWorld::nearestBody(const Collider2D& c) const {
    for (SceneObject* o = c.gameObject(); o; o = o->parent())
        for (const auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()))
                if (rb->isPresent() && rb->state_ && rb->state_->index >= 0) return rb;
    return nullptr;
}

detail::Map2D Physics2DWorld::mapFor(const Collider2D& c, const b2Body* body) const {
    const SceneObject& o = *c.gameObject();
    Quaternion q = o.rotation();
    Vector3 s = o.lossyScale();
    Vector3 p = o.position();
    Vector3 X = q * Vector3(s.x, 0, 0);
    Vector3 Y = q * Vector3(0, s.y, 0);
    const b2Transform& xf = body->GetTransform();
    // Body space = R(-angle) (world - body position).
    float cs = xf.q.c, sn = xf.q.s;
    auto rot = [&](float x, float y) { return Vector2{cs * x + sn * y, -sn * x + cs * y}; };
    Vector2 cx = rot(X.x, X.y), cy = rot(Y.x, Y.y), t = rot(p.x - xf.p.x, p.y - xf.p.y);
    detail::Map2D m;
    m.m[0] = cx.x;
    m.m[1] = cx.y;
    m.m[2] = cy.x;
    m.m[3] = cy.y;
    m.m[4] = t.x;
    m.m[5] = t.y;
    return m;
}

void Physics2DWorld::attach(Collider2D& c) {
    auto& s = *c.state_;
    SceneObject& o = c.object();
    Rigidbody2D* rb = nearestBody(c);
    s.body = rb;
    b2Body* host;
    if (rb) {
        if (s.own) {
            world_.DestroyBody(s.own);
            s.own = nullptr;
        }
        rb->state_->colliders.push_back(&c);
        rb->state_->massDirty = true;
        host = rb->state_->body;
    } else {
        Vector3 p = o.position();
        float angle = angleOf(o.rotation());
        if (!s.own) {
            b2BodyDef def;
            def.type = s.moved ? b2_kinematicBody : b2_staticBody;
            def.position.Set(p.x, p.y);
            def.angle = angle;
            s.own = world_.CreateBody(&def);
        } else {
            s.own->SetTransform({p.x, p.y}, angle);
        }
        host = s.own;
    }
    s.layer = o.layer();
    s.version = o.transformVersion();
    s.map = mapFor(c, host);
    s.key.clear();
    writeKey(c, s.key);
    buildFixtures(c, host);
    s.attached = true;
}

void Physics2DWorld::detach(Collider2D& c) {
    auto& s = *c.state_;
    destroyFixtures(c);
    if (s.body) {
        auto& list = s.body->state_->colliders;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        s.body->state_->massDirty = true;
        s.body = nullptr;
    }
    s.attached = false;
}

void Physics2DWorld::buildFixtures(Collider2D& c, b2Body* body) {
    auto& s = *c.state_;
    destroyFixtures(c);
    makeShapes(c, s.map);
    b2FixtureDef def;
    def.friction = c.friction;
    def.restitution = c.bounciness;
    def.isSensor = c.isTrigger;
    def.density = c.isTrigger ? 0.0f : 1.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        s.fixtures.push_back(body->CreateFixture(&def));
    };
    for (const auto& p : polys_) add(p);
    for (const auto& ci : circles_) add(ci);
    for (const auto& e : edges_) add(e);
    s.sensor = c.isTrigger;
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    else wakeTouching(body);
    if (s.body) s.body->state_->massDirty = true;
}

void Physics2DWorld::destroyFixtures(Collider2D& c) {
    auto& s = *c.state_;
    if (s.fixtures.empty()) return;
    b2Body* body = s.fixtures.front()->GetBody();
    // Bodies resting on the shape must notice it is gone.
    wakeTouching(body);
    for (b2Fixture* f : s.fixtures) body->DestroyFixture(f);
    s.fixtures.clear();
}

void Physics2DWorld::wakeTouching(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

b2Body* Physics2DWorld::groundBody() {
    if (!ground_) {
        b2BodyDef def;
        ground_ = world_.CreateBody(&def);
    }
    return ground_;
}

// ---------------------------------------------------------------- sync

void Physics2DWorld::syncSettings() {
    const ProjectSettings& ps = game().settings();
    if (!settingsSeen_ || ps.gravity2D != gravity_) {
        gravity_ = ps.gravity2D;
        world_.SetGravity(toB2(gravity_));
        for (Rigidbody2D* rb : bodies_) rb->state_->body->SetAwake(rb->state_->type != RigidbodyType2D::Static);
    }
    if (!settingsSeen_ || std::memcmp(matrix_, ps.layerCollision, sizeof matrix_) != 0) {
        bool refilter = settingsSeen_;
        std::memcpy(matrix_, ps.layerCollision, sizeof matrix_);
        if (refilter)
            for (Collider2D* c : colliders_)
                for (b2Fixture* f : c->state_->fixtures) f->Refilter();
    }
    settingsSeen_ = true;
}

void Physics2DWorld::sync() {
    syncSettings();
    kinematic_.clear();
    for (std::size_t i = 0; i < bodies_.size(); ++i) syncBodyOne(*bodies_[i]);
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D& c = *colliders_[i];
        syncColliderOne(c);
        if (c.state_->kinematic) kinematic_.push_back(&c);
    }
    for (std::size_t i = 0; i < joints_.size(); ++i) syncJointOne(*joints_[i]);
    for (Rigidbody2D* rb : bodies_)
        if (rb->state_->massDirty) applyMass(*rb);
}

void Physics2DWorld::syncBody(Rigidbody2D& rb) {
    if (!rb.state_ || rb.state_->index < 0) return;
    syncSettings();
    syncBodyOne(rb);
    if (rb.state_->massDirty) applyMass(rb);
}

void Physics2DWorld::syncCollider(Collider2D& c) {
    auto* s = c.state_.get();
    if (!s || s->index < 0) return;
    syncSettings();
    if (s->body) syncBodyOne(*s->body);
    else if (Rigidbody2D* rb = nearestBody(c)) syncBodyOne(*rb);
    syncColliderOne(c);
    if (s->body && s->body->state_->massDirty) applyMass(*s->body);
}

void Physics2DWorld::syncBodyOne(Rigidbody2D& rb) {
    auto& s = *rb.state_;
    b2Body* b = s.body;
    if (rb.bodyType != s.type) {
        s.type = rb.bodyType;
        b->SetType(toB2(s.type));
        s.massDirty = true;
        for (Collider2D* c : s.colliders) c->state_->kinematic = s.type == RigidbodyType2D::Kinematic;
    }
    if (rb.gravityScale != s.gravityScale) {
        s.gravityScale = rb.gravityScale;
        b->SetGravityScale(s.gravityScale);
        b->SetAwake(true);
    }
    if (rb.drag != s.drag) b->SetLinearDamping(s.drag = rb.drag);
    if (rb.angularDrag != s.angularDrag) b->SetAngularDamping(s.angularDrag = rb.angularDrag);
    if (rb.freezeRotation != s.fixedRotation) {
        b->SetFixedRotation(s.fixedRotation = rb.freezeRotation);
        s.massDirty = true;
    }
    bool bullet = rb.collisionDetectionMode == CollisionDetectionMode2D::Continuous;
    if (bullet != s.bullet) b->SetBullet(s.bullet = bullet);
    if (rb.mass != s.mass) {
        s.mass = rb.mass;
        s.massDirty = true;
    }
    SceneObject& o = *rb.gameObject();
    std::uint64_t v = o.transformVersion();
    if (v != s.version) {
        s.version = v;
        Vector3 p = o.position();
        Quaternion q = o.rotation();
        float angle = angleOf(q);
        s.rotation = q;
        if (p.x != s.position.x || p.y != s.position.y || angle != s.angle) {
            s.position.Set(p.x, p.y);
            s.angle = angle;
            b->SetTransform(s.position, angle);
            if (b->GetType() == b2_staticBody) wakeTouching(b);
            else b->SetAwake(true);
        }
    }
}

void Physics2DWorld::syncColliderOne(Collider2D& c) {
    auto& s = *c.state_;
    SceneObject& o = *c.gameObject();
    if (!s.attached) {
        attach(c);
    } else {
        bool rebuild = false;
        std::uint64_t v = o.transformVersion();
        if (v != s.version) {
            s.version = v;
            b2Body* host;
            if (s.body) {
                // A shape on a child may have been re-parented onto another body.
                if (s.body->gameObject() != &o && nearestBody(c) != s.body) {
                    detach(c);
                    attach(c);
                    s.kinematic = s.body ? s.body->state_->type == RigidbodyType2D::Kinematic : s.moved;
                    return;
                }
                host = s.body->state_->body;
            } else {
                if (Rigidbody2D* rb = nearestBody(c)) {
                    (void)rb;
                    detach(c);
                    attach(c);
                    s.kinematic = s.body ? s.body->state_->type == RigidbodyType2D::Kinematic : s.moved;
                    return;
                }
                host = s.own;
                Vector3 p = o.position();
                float angle = angleOf(o.rotation());
                const b2Transform& xf = host->GetTransform();
                if (p.x != xf.p.x || p.y != xf.p.y || angle != host->GetAngle()) {
                    if (!s.moved) {
                        // A shape moved by code counts as kinematic from now on.
                        s.moved = true;
                        host->SetType(b2_kinematicBody);
                    }
                    host->SetTransform({p.x, p.y}, angle);
                    host->SetAwake(true);
                }
            }
            detail::Map2D m = mapFor(c, host);
            if (!m.near(s.map)) {
                s.map = m;
                rebuild = true;
            }
        }
        if (o.layer() != s.layer) {
            s.layer = o.layer();
            for (b2Fixture* f : s.fixtures) f->Refilter();
            if (!s.fixtures.empty()) s.fixtures.front()->GetBody()->SetAwake(true);
        }
        scratchKey_.clear();
        writeKey(c, scratchKey_);
        if (scratchKey_ != s.key) {
            s.key.swap(scratchKey_);
            rebuild = true;
        }
        if (rebuild) buildFixtures(c, s.body ? s.body->state_->body : s.own);
    }
    s.kinematic = s.body ? s.body->state_->type == RigidbodyType2D::Kinematic : s.moved;
}

void Physics2DWorld::applyMass(Rigidbody2D& rb) {
    auto& s = *rb.state_;
    s.massDirty = false;
    b2Body* b = s.body;
    if (b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    float m = std::max(rb.mass, 1e-4f);
    float c2 = b2Dot(md.center, md.center);
    if (md.mass > 0 && md.I > 0) {
        float centreI = md.I - md.mass * c2;
        md.I = centreI * (m / md.mass) + m * c2;
    } else {
        md.I = 0;
        if (md.mass <= 0) md.center.SetZero();
    }
    md.mass = m;
    b->SetMassData(&md);
}

// ---------------------------------------------------------------- joints

void Physics2DWorld::destroyJoint(detail::Joint2DState& s) {
    if (s.joint) {
        world_.DestroyJoint(s.joint);
        s.joint = nullptr;
    }
    s.bodyA = s.bodyB = nullptr;
}

void Physics2DWorld::syncJointOne(HingeJoint2D& j) {
    auto& s = *j.state_;
    SceneObject& o = *j.gameObject();
    Rigidbody2D* a = nullptr;
    if (auto* rb = o.getComponent<Rigidbody2D>(); rb && rb->state_ && rb->state_->index >= 0) a = rb;
    Rigidbody2D* b = j.connectedBody.get();
    bool bReady = !b || (b->state_ && b->state_->index >= 0);
    if (s.joint && (a != s.bodyA || b != s.bodyB || j.enableCollision != s.collide || j.anchor != s.anchor ||
                    (!j.autoConfigureConnectedAnchor && j.connectedAnchor != s.connectedAnchor)))
        destroyJoint(s);
    if (!s.joint) {
        if (!a || !bReady || a == b) return;
        // Box2D measures the joint angle of its body B against body A: B is the joint's own body,
        // so a positive motor speed turns it counter-clockwise.
        b2Body* own = a->state_->body;
        b2Body* other = b ? b->state_->body : groundBody();
        Vector3 worldAnchor = o.transformPoint(Vector3(j.anchor.x, j.anchor.y, 0));
        b2RevoluteJointDef def;
        def.bodyA = other;
        def.bodyB = own;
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
        def.referenceAngle = own->GetAngle() - other->GetAngle();
        def.collideConnected = j.enableCollision;
        def.enableMotor = j.useMotor;
        def.motorSpeed = j.motorSpeed * kDeg2Rad;
        def.maxMotorTorque = j.maxMotorTorque;
        def.enableLimit = j.useLimits;
        def.lowerAngle = std::min(j.lowerAngle, j.upperAngle) * kDeg2Rad;
        def.upperAngle = std::max(j.lowerAngle, j.upperAngle) * kDeg2Rad;
        s.joint = static_cast<b2RevoluteJoint*>(world_.CreateJoint(&def));
        s.bodyA = a;
        s.bodyB = b;
        s.anchor = j.anchor;
        s.connectedAnchor = j.connectedAnchor;
        s.collide = j.enableCollision;
        return;
    }
    b2RevoluteJoint* r = s.joint;
    if (r->IsMotorEnabled() != j.useMotor) r->EnableMotor(j.useMotor);
    if (r->GetMotorSpeed() != j.motorSpeed * kDeg2Rad) r->SetMotorSpeed(j.motorSpeed * kDeg2Rad);
    if (r->GetMaxMotorTorque() != j.maxMotorTorque) r->SetMaxMotorTorque(j.maxMotorTorque);
    if (r->IsLimitEnabled() != j.useLimits) r->EnableLimit(j.useLimits);
    float lo = std::min(j.lowerAngle, j.upperAngle) * kDeg2Rad, hi = std::max(j.lowerAngle, j.upperAngle) * kDeg2Rad;
    if (r->GetLowerLimit() != lo || r->GetUpperLimit() != hi) r->SetLimits(lo, hi);
}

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

// ---------------------------------------------------------------- the step

void Physics2DWorld::physicsStep(float dt) {
    sync();
    for (Rigidbody2D* rb : bodies_) {
        auto& s = *rb->state_;
        b2Body* b = s.body;
        if (s.moveTarget) {
            s.savedVelocity = b->GetLinearVelocity();
            b->SetLinearVelocity(1.0f / dt * (s.target - b->GetPosition()));
            b->SetAwake(true);
        }
        if (s.rotateTarget) {
            s.savedAngular = b->GetAngularVelocity();
            b->SetAngularVelocity((s.targetAngle - b->GetAngle()) / dt);
            b->SetAwake(true);
        }
    }
    stepping_ = true;
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    stepping_ = false;
    ++step_;
    for (Rigidbody2D* rb : bodies_) {
        auto& s = *rb->state_;
        if (s.moveTarget) s.body->SetLinearVelocity(s.savedVelocity);
        if (s.rotateTarget) s.body->SetAngularVelocity(s.savedAngular);
        s.moveTarget = s.rotateTarget = false;
    }
    writeBack();
    testKinematicPairs();
    dispatch();
}

void Physics2DWorld::writeBack() {
    for (Rigidbody2D* rb : bodies_) {
        auto& s = *rb->state_;
        b2Body* b = s.body;
        if (b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        const b2Vec2& p = b->GetPosition();
        float angle = b->GetAngle();
        if (p == s.position && angle == s.angle) continue;
        SceneObject& o = *rb->gameObject();
        if (p != s.position) {
            Vector3 wp = o.position();
            o.setPosition({p.x, p.y, wp.z});
        }
        if (angle != s.angle) {
            // Turn about the screen axis by the change, keeping whatever else the rotation holds.
            o.setRotation(Quaternion::angleAxis((angle - s.angle) * kRad2Deg, Vector3::forward()) * s.rotation);
            s.rotation = o.rotation();
        }
        s.position = p;
        s.angle = angle;
        s.version = o.transformVersion();
        // The shapes moved with the body; their placement in it did not change.
        for (Collider2D* c : s.colliders) c->state_->version = c->gameObject()->transformVersion();
    }
}

void Physics2DWorld::placeObject(Rigidbody2D& rb) {
    auto& s = *rb.state_;
    SceneObject& o = *rb.gameObject();
    const b2Vec2& p = s.body->GetPosition();
    float angle = s.body->GetAngle();
    Vector3 wp = o.position();
    o.setPosition({p.x, p.y, wp.z});
    if (angle != s.angle) o.setRotation(Quaternion::angleAxis((angle - s.angle) * kRad2Deg, Vector3::forward()) * s.rotation);
    s.rotation = o.rotation();
    s.position = p;
    s.angle = angle;
    s.version = o.transformVersion();
}

// ---------------------------------------------------------------- queries

namespace {

bool inMask(const Collider2D* c, int mask) { return (static_cast<unsigned>(mask) >> (c->gameObject()->layer() & 31)) & 1u; }

struct RayCallback final : b2RayCastCallback {
    int mask;
    b2Fixture* best = nullptr;
    int bestChild = 0;
    float bestFraction = 2;
    b2Vec2 point, normal;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        Collider2D* c = colliderOf(f);
        if (!c || !inMask(c, mask)) return -1;
        if (fraction < bestFraction) {
            best = f;
            bestFraction = fraction;
            point = p;
            normal = n;
        }
        return fraction;
    }
};

struct OverlapCallback final : b2QueryCallback {
    const b2Shape* shape;
    b2Transform xf;
    int mask;
    std::vector<Collider2D*>* out;
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = colliderOf(f);
        if (!c || !inMask(c, mask)) return true;
        if (std::find(out->begin(), out->end(), c) != out->end()) return true;
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
            if (b2TestOverlap(shape, 0, f->GetShape(), child, xf, f->GetBody()->GetTransform())) {
                out->push_back(c);
                break;
            }
        return true;
    }
};

}  // namespace

RaycastHit2D Physics2DWorld::raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    Vector2 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(distance > 0)) return hit;
    sync();
    float length = std::isfinite(distance) ? distance : kHugeDistance;
    RayCallback cb;
    cb.mask = layerMask;
    b2Vec2 p1 = toB2(origin), p2 = toB2(origin + dir * length);
    world_.RayCast(&cb, p1, p2);
    if (!cb.best) return hit;
    float d = cb.bestFraction * length;
    b2Vec2 point = cb.point, normal = cb.normal;
    if (!std::isfinite(distance)) {
        // A very long ray loses precision; measure the hit again with a short one.
        b2RayCastInput in;
        in.p1 = p1;
        in.p2 = toB2(origin + dir * (d + 1.0f));
        in.maxFraction = 1;
        for (int child = 0; child < cb.best->GetShape()->GetChildCount(); ++child) {
            b2RayCastOutput out;
            if (cb.best->RayCast(&out, in, child)) {
                float dd = out.fraction * (d + 1.0f);
                if (std::fabs(dd - d) < 0.5f) {
                    d = dd;
                    normal = out.normal;
                    point = in.p1 + out.fraction * (in.p2 - in.p1);
                }
            }
        }
    }
    hit.collider = colliderOf(cb.best);
    hit.rigidbody = hit.collider->attachedRigidbody();
    hit.point = fromB2(point);
    hit.normal = fromB2(normal);
    hit.distance = d;
    hit.fraction = std::isfinite(distance) ? d / distance : 0;
    return hit;
}

void Physics2DWorld::overlap(const b2Shape& shape, const b2Transform& xf, int layerMask, std::vector<Collider2D*>& out) {
    sync();
    OverlapCallback cb;
    cb.shape = &shape;
    cb.xf = xf;
    cb.mask = layerMask;
    cb.out = &out;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    world_.QueryAABB(&cb, box);
    std::sort(out.begin(), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->state_->serial < b->state_->serial; });
}

}  // namespace engine
