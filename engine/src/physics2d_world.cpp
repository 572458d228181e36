#include "physics2d_world.h"

#include <algorithm>
#include <bit>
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

void prefetchLines(const void* p, std::size_t bytes) {
    const char* c = static_cast<const char*>(p);
    for (std::size_t at = 0; at < bytes; at += 64) __builtin_prefetch(c + at);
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
    for (const ColliderSlot& slot : colliders_)
        if (auto* s = slot.s) {
            s->world = nullptr;
            s->index = -1;
            s->fixtures.clear();
            s->own = nullptr;
        }
    for (const BodySlot& slot : bodies_)
        if (auto* s = slot.s) {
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
    def.linearVelocity = toB2(rb.velocity_.value);
    def.angularVelocity = rb.angularVelocity_.value * kDeg2Rad;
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
    s.massDirty = false;
    s.position = def.position;
    s.angle = def.angle;
    s.version = o.transformVersion();
    s.moveTarget = s.rotateTarget = false;
    s.index = static_cast<int>(bodies_.size());
    bodies_.push_back({&rb, &s, &o, nullptr, nullptr, false});
    markMassDirty(rb);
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
    rb.velocity_.value = fromB2(s->body->GetLinearVelocity());
    rb.angularVelocity_.value = s->body->GetAngularVelocity() * kRad2Deg;
    auto carried = s->colliders;
    for (Collider2D* c : carried) detach(*c);
    for (HingeJoint2D* j : joints_) {
        auto* js = j->state_.get();
        if (js && js->joint && (js->bodyA == &rb || js->bodyB == &rb)) destroyJoint(*js);
    }
    world_.DestroyBody(s->body);
    s->body = nullptr;
    BodySlot last = bodies_.back();
    bodies_[static_cast<std::size_t>(s->index)] = last;
    last.s->index = s->index;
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
    colliders_.push_back({&c, &s, c.gameObject(), false});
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
    ColliderSlot last = colliders_.back();
    colliders_[static_cast<std::size_t>(s->index)] = last;
    last.s->index = s->index;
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
        markMassDirty(*rb);
        host = rb->state_->body;
    } else if (!s.moved) {
        // Shapes that never moved share one static body, their outlines placed in world space.
        if (s.own) {
            world_.DestroyBody(s.own);
            s.own = nullptr;
        }
        host = groundBody();
        Vector3 p = o.position();
        s.placed.Set(p.x, p.y);
        s.placedAngle = angleOf(o.rotation());
    } else {
        Vector3 p = o.position();
        float angle = angleOf(o.rotation());
        if (!s.own) {
            b2BodyDef def;
            def.type = b2_kinematicBody;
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
    keyOf(c, s.key);
    if (const auto* pts = pointsOf(c)) s.keyPoints = *pts;
    buildFixtures(c, host);
    s.attached = true;
    updateListeners(c);
    setOnBodyObject(c);
    if (rb) refreshBodyShape(*rb);
}

void Physics2DWorld::setOnBodyObject(Collider2D& c) {
    auto& s = *c.state_;
    if (s.index >= 0)
        colliders_[static_cast<std::size_t>(s.index)].onBodyObject = s.attached && s.body && s.body->gameObject() == c.gameObject();
}

void Physics2DWorld::refreshBodyShape(Rigidbody2D& rb) {
    auto& s = *rb.state_;
    if (s.index < 0) return;
    BodySlot& slot = bodies_[static_cast<std::size_t>(s.index)];
    slot.shape = nullptr;
    slot.shapeState = nullptr;
    slot.moreShapes = false;
    for (Collider2D* c : s.colliders) {
        if (slot.shape || c->gameObject() != slot.o) {
            slot.moreShapes = true;
        } else {
            slot.shape = c;
            slot.shapeState = c->state_.get();
        }
    }
}

void Physics2DWorld::updateListeners(Collider2D& c) {
    auto& s = *c.state_;
    SceneObject& o = *c.gameObject();
    SceneObject* bo = s.body ? s.body->gameObject() : nullptr;
    if (bo == &o) bo = nullptr;
    std::uint64_t a = detail::componentSignature(o), b = bo ? detail::componentSignature(*bo) : 0;
    if (a == s.shapeSignature && b == s.bodySignature) return;
    s.shapeSignature = a;
    s.bodySignature = b;
    bool listen = detail::hasReceivers(&o, bo ? bo : &o);
    if (listen != s.listen) {
        s.listen = listen;
        if (!s.pairs.empty()) refreshPairsOf(c);
    }
}

void Physics2DWorld::detach(Collider2D& c) {
    auto& s = *c.state_;
    destroyFixtures(c);
    if (Rigidbody2D* rb = s.body) {
        auto& list = rb->state_->colliders;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        markMassDirty(*rb);
        s.body = nullptr;
        refreshBodyShape(*rb);
    }
    s.attached = false;
    setOnBodyObject(c);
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
    if (s.sensor != c.isTrigger) {
        s.sensor = c.isTrigger;
        if (!s.pairs.empty()) refreshPairsOf(c);
    }
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    else
        for (b2Fixture* f : s.fixtures) wakeAround(f);
    if (s.body) markMassDirty(*s.body);
}

void Physics2DWorld::destroyFixtures(Collider2D& c) {
    auto& s = *c.state_;
    if (s.fixtures.empty()) return;
    b2Body* body = s.fixtures.front()->GetBody();
    // Bodies resting on the shape must notice it is gone.
    wakeTouching(body, &c);
    for (b2Fixture* f : s.fixtures) body->DestroyFixture(f);
    s.fixtures.clear();
}

void Physics2DWorld::wakeTouching(b2Body* body, const Collider2D* only) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        if (!only || colliderOf(e->contact->GetFixtureA()) == only || colliderOf(e->contact->GetFixtureB()) == only)
            e->other->SetAwake(true);
}

void Physics2DWorld::wakeAround(b2Fixture* fixture) {
    // A new static shape under a sleeping body: Box2D would not test the pair until the body wakes.
    struct Wake final : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
            return true;
        }
    } wake;
    for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) world_.QueryAABB(&wake, fixture->GetAABB(child));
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
        for (const BodySlot& b : bodies_) b.s->body->SetAwake(b.s->type != RigidbodyType2D::Static);
    }
    if (!settingsSeen_ || std::memcmp(matrix_, ps.layerCollision, sizeof matrix_) != 0) {
        bool refilter = settingsSeen_;
        std::memcpy(matrix_, ps.layerCollision, sizeof matrix_);
        if (refilter)
            for (const ColliderSlot& c : colliders_)
                for (b2Fixture* f : c.s->fixtures) f->Refilter();
    }
    settingsSeen_ = true;
}

namespace {
bool same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
}  // namespace

inline bool Physics2DWorld::sameKey(const Collider2D& c, const detail::Collider2DState& s) {
    const float* k = s.key;
    bool base = same(k[0], c.isTrigger ? 1.0f : 0.0f) & same(k[1], c.friction) & same(k[2], c.bounciness) &
                same(k[3], c.offset.x) & same(k[4], c.offset.y);
    switch (c.shape_) {
        case Collider2D::Shape::Box: {
            const auto& b = static_cast<const BoxCollider2D&>(c);
            return base & same(k[5], b.size.x) & same(k[6], b.size.y);
        }
        case Collider2D::Shape::Circle: return base & same(k[5], static_cast<const CircleCollider2D&>(c).radius);
        case Collider2D::Shape::Capsule: {
            const auto& p = static_cast<const CapsuleCollider2D&>(c);
            return base & same(k[5], p.size.x) & same(k[6], p.size.y) & same(k[7], static_cast<float>(p.direction));
        }
        case Collider2D::Shape::Polygon: return base && static_cast<const PolygonCollider2D&>(c).points == s.keyPoints;
        case Collider2D::Shape::Edge: return base && static_cast<const EdgeCollider2D&>(c).points == s.keyPoints;
    }
    return false;
}

void Physics2DWorld::sync() {
    syncSettings();
    if (detail::physicsPartsFreed() != freedSeen_) {
        // A component made where a freed one was would look like it: look at every object again.
        freedSeen_ = detail::physicsPartsFreed();
        for (const ColliderSlot& c : colliders_) c.s->shapeSignature = c.s->bodySignature = 0;
    }
    kinematic_.clear();
    // The walk is bound by memory: the next few members are fetched while one is checked.
    // Each body takes the shapes on its own object along: they share its version and components.
    constexpr std::size_t kAhead = 8;
    auto prefetchComponents = [](const SceneObject* o) {
        const auto& list = o->components();
        if (!list.empty()) __builtin_prefetch(&list.back());
    };
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (i + kAhead < bodies_.size()) {
            // Past the component base come the settings; past the object's names its links,
            // components and transform.
            const BodySlot& n = bodies_[i + kAhead];
            prefetchLines(reinterpret_cast<const char*>(n.rb) + sizeof(Component), sizeof(Rigidbody2D) - sizeof(Component));
            prefetchLines(n.s, 64);
            prefetchLines(reinterpret_cast<const char*>(n.o) + 96, sizeof(SceneObject) - 96);
            if (n.shape) {
                prefetchLines(reinterpret_cast<const char*>(n.shape) + sizeof(Component), sizeof(BoxCollider2D) - sizeof(Component));
                prefetchLines(n.shapeState, 80);
            }
        }
        // Halfway there the object has arrived; its component list comes next.
        if (i + kAhead / 2 < bodies_.size()) prefetchComponents(bodies_[i + kAhead / 2].o);
        const BodySlot& b = bodies_[i];
        const Rigidbody2D& rb = *b.rb;
        const auto& bs = *b.s;
        std::uint64_t v = b.o->transformVersion();
        bool same = v == bs.version && rb.bodyType == bs.type && rb.gravityScale == bs.gravityScale &&
                    rb.drag == bs.drag && rb.angularDrag == bs.angularDrag && rb.freezeRotation == bs.fixedRotation &&
                    (rb.collisionDetectionMode == CollisionDetectionMode2D::Continuous) == bs.bullet && rb.mass == bs.mass;
        if (!same) syncBodyOne(*b.rb, *b.s, *b.o);
        if (!b.shape) continue;
        std::uint64_t signature = detail::componentSignature(*b.o);
        bool kinematic = b.s->type == RigidbodyType2D::Kinematic;
        const auto& cs = *b.shapeState;
        if (!(cs.attached && cs.version == b.s->version && b.o->layer() == cs.layer && signature == cs.shapeSignature &&
              sameKey(*b.shape, cs)))
            syncColliderOne(*b.shape, *b.shapeState, *b.o, b.s->version, signature);
        if (kinematic && b.shapeState->kinematic) kinematic_.push_back(b.shape);
        if (!b.moreShapes) continue;
        for (std::size_t k = 0; k < b.s->colliders.size(); ++k) {
            Collider2D* c = b.s->colliders[k];
            if (c == b.shape || c->gameObject() != b.o) continue;
            syncColliderOne(*c, *c->state_, *b.o, b.s->version, signature);
            if (kinematic && c->state_->kinematic) kinematic_.push_back(c);
        }
    }
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (i + kAhead < colliders_.size()) {
            const ColliderSlot& n = colliders_[i + kAhead];
            if (!n.onBodyObject) {
                prefetchLines(reinterpret_cast<const char*>(n.c) + sizeof(Component), sizeof(BoxCollider2D) - sizeof(Component));
                prefetchLines(n.s, 80);
                prefetchLines(reinterpret_cast<const char*>(n.o) + 96, sizeof(SceneObject) - 96);
            }
        }
        if (i + kAhead / 2 < colliders_.size() && !colliders_[i + kAhead / 2].onBodyObject)
            prefetchComponents(colliders_[i + kAhead / 2].o);
        const ColliderSlot& c = colliders_[i];
        if (c.onBodyObject) continue;
        ColliderSlot slot = c;
        const auto& cs = *slot.s;
        std::uint64_t v = slot.o->transformVersion(), signature = detail::componentSignature(*slot.o);
        if (!(cs.attached && !cs.body && v == cs.version && slot.o->layer() == cs.layer &&
              signature == cs.shapeSignature && sameKey(*slot.c, cs)))
            syncColliderOne(*slot.c, *slot.s, *slot.o, v, signature);
        if (slot.s->kinematic) kinematic_.push_back(slot.c);
    }
    for (std::size_t i = 0; i < joints_.size(); ++i) syncJointOne(*joints_[i]);
    applyMasses();
}

void Physics2DWorld::markMassDirty(Rigidbody2D& rb) {
    auto& s = *rb.state_;
    if (s.massDirty) return;
    s.massDirty = true;
    massDirty_.push_back(&rb);
}

void Physics2DWorld::applyMasses() {
    for (const Ref<Rigidbody2D>& ref : massDirty_)
        if (Rigidbody2D* rb = ref.get(); rb && rb->state_ && rb->state_->index >= 0 && rb->state_->massDirty) applyMass(*rb);
        else if (rb && rb->state_) rb->state_->massDirty = false;
    massDirty_.clear();
}

void Physics2DWorld::syncBody(Rigidbody2D& rb) {
    if (!rb.state_ || rb.state_->index < 0) return;
    syncSettings();
    syncBodyOne(rb, *rb.state_, *rb.gameObject());
    applyMasses();
}

void Physics2DWorld::syncCollider(Collider2D& c) {
    auto* s = c.state_.get();
    if (!s || s->index < 0) return;
    syncSettings();
    Rigidbody2D* rb = s->body ? s->body : nearestBody(c);
    if (rb) syncBodyOne(*rb, *rb->state_, *rb->gameObject());
    syncColliderAlone(c);
    applyMasses();
}

void Physics2DWorld::syncBodyOne(Rigidbody2D& rb, detail::Body2DState& s, SceneObject& o) {
    b2Body* b = s.body;
    if (rb.bodyType != s.type) {
        s.type = rb.bodyType;
        b->SetType(toB2(s.type));
        markMassDirty(rb);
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
        markMassDirty(rb);
    }
    bool bullet = rb.collisionDetectionMode == CollisionDetectionMode2D::Continuous;
    if (bullet != s.bullet) b->SetBullet(s.bullet = bullet);
    if (rb.mass != s.mass) {
        s.mass = rb.mass;
        markMassDirty(rb);
    }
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
            if (b->GetType() == b2_staticBody) wakeTouching(b, nullptr);
            else b->SetAwake(true);
        }
    }
}

void Physics2DWorld::syncColliderAlone(Collider2D& c) {
    auto& s = *c.state_;
    SceneObject& o = *c.gameObject();
    bool onBody = s.attached && s.body && s.body->gameObject() == &o;
    syncColliderOne(c, s, o, onBody ? s.body->state_->version : o.transformVersion(), detail::componentSignature(o));
}

void Physics2DWorld::syncColliderOne(Collider2D& c, detail::Collider2DState& s, SceneObject& o, std::uint64_t v,
                                     std::uint64_t signature) {
    if (!s.attached) [[unlikely]] {
        attach(c);
        s.kinematic = s.body ? s.body->state_->type == RigidbodyType2D::Kinematic : s.moved;
        return;
    }
    bool rebuild = false;
    if (v != s.version) [[unlikely]] {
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
            if (nearestBody(c)) {
                detach(c);
                attach(c);
                s.kinematic = s.body ? s.body->state_->type == RigidbodyType2D::Kinematic : s.moved;
                return;
            }
            Vector3 p = o.position();
            float angle = angleOf(o.rotation());
            if (!s.moved) {
                if (p.x != s.placed.x || p.y != s.placed.y || angle != s.placedAngle) {
                    // A shape moved by code counts as kinematic from now on, on a body of its own.
                    s.moved = true;
                    detach(c);
                    attach(c);
                    s.kinematic = true;
                    return;
                }
                host = groundBody();
            } else {
                host = s.own;
                const b2Transform& xf = host->GetTransform();
                if (p.x != xf.p.x || p.y != xf.p.y || angle != host->GetAngle()) {
                    host->SetTransform({p.x, p.y}, angle);
                    host->SetAwake(true);
                }
            }
        }
        detail::Map2D m = mapFor(c, host);
        if (!m.near(s.map)) {
            s.map = m;
            rebuild = true;
        }
    }
    if (o.layer() != s.layer) [[unlikely]] {
        s.layer = o.layer();
        for (b2Fixture* f : s.fixtures) f->Refilter();
        if (!s.fixtures.empty()) s.fixtures.front()->GetBody()->SetAwake(true);
    }
    if (!sameKey(c, s)) [[unlikely]] {
        keyOf(c, s.key);
        if (const auto* pts = pointsOf(c)) s.keyPoints = *pts;
        rebuild = true;
    }
    if (rebuild) buildFixtures(c, s.body ? s.body->state_->body : s.moved ? s.own : groundBody());
    if (signature != s.shapeSignature || (s.body && s.body->gameObject() != &o)) [[unlikely]] updateListeners(c);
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

void Physics2DWorld::moveNextStep(Rigidbody2D& rb) {
    auto& s = *rb.state_;
    if (s.listed) return;
    s.listed = true;
    moving_.push_back(&rb);
}

void Physics2DWorld::physicsStep(float dt) {
    sync();
    for (const Ref<Rigidbody2D>& ref : moving_) {
        Rigidbody2D* rb = ref.get();
        if (!rb || !rb->state_ || rb->state_->index < 0) continue;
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
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    ++step_;
    for (const Ref<Rigidbody2D>& ref : moving_) {
        Rigidbody2D* rb = ref.get();
        if (!rb || !rb->state_) continue;
        auto& s = *rb->state_;
        s.listed = false;
        if (s.index < 0) continue;
        if (s.moveTarget) s.body->SetLinearVelocity(s.savedVelocity);
        if (s.rotateTarget) s.body->SetAngularVelocity(s.savedAngular);
        s.moveTarget = s.rotateTarget = false;
    }
    moving_.clear();
    writeBack();
    testKinematicPairs();
    dispatch();
}

void Physics2DWorld::writeBack() {
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (i + kAhead < bodies_.size()) __builtin_prefetch(bodies_[i + kAhead].s);
        if (i + kAhead / 2 < bodies_.size()) __builtin_prefetch(bodies_[i + kAhead / 2].s->body);
        const BodySlot& slot = bodies_[i];
        auto& s = *slot.s;
        b2Body* b = s.body;
        if (s.type == RigidbodyType2D::Static || !b->IsAwake()) continue;
        const b2Vec2& p = b->GetPosition();
        float angle = b->GetAngle();
        if (p == s.position && angle == s.angle) continue;
        SceneObject& o = *slot.o;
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
