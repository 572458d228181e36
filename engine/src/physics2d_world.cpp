#include "physics2d_world.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "game_internals.h"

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

using namespace detail;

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
    dynamicBodies_ += dynamicCount(s.type);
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
    detail::addSlot(bodies_, BodySlot{&rb, &s, &o, nullptr, nullptr, false, s.body, settingsOf(s)},
                    [](const BodySlot& b) -> int& { return b.s->index; });
    bodyList_.push_back(s.body);
    ++bodyChanges_;
    markMassDirty(rb);
    watches_.add(rb);
    ++detail::g_settingWrites;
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
    dynamicBodies_ -= dynamicCount(s->type);
    watches_.remove(rb, rb.object());
    bodyList_[static_cast<std::size_t>(s->index)] = bodyList_.back();
    bodyList_.pop_back();
    detail::removeSlot(bodies_, s->index, [](const BodySlot& b) -> int& { return b.s->index; });
    s->world = nullptr;
    ++bodyChanges_;
}

void Physics2DWorld::addCollider(Collider2D& c) {
    if (!detail::enterWorld(c.state_, this, nextColliderSerial_, colliders_,
                            [&](Collider2DState& s) { return ColliderSlot{&c, &s, c.gameObject(), false}; }))
        return;
    watches_.add(c);
    kinematicDirty_ = true;
    ++detail::g_settingWrites;  // a new member is checked as if its settings were written
    listUnkeyed(c);
    noteLoose(c);  // a shape back in the world keeps its last kind until it is attached
    if (pointsOf(c)) outlines_.push_back(&c);
}

void Physics2DWorld::removeCollider(Collider2D& c) {
    auto* s = c.state_.get();
    detail::leaveWorld(
        c, s, colliders_,
        [&] {
            detach(c);
            if (s->own) {
                world_.DestroyBody(s->own);
                s->own = nullptr;
            }
            watches_.remove(c, c.object());
            kinematicDirty_ = true;
            if (pointsOf(c)) std::erase(outlines_, &c);
            if (s->unkeyedListed) {
                s->unkeyedListed = false;
                std::erase(unkeyed_, &c);
            }
            if (s->looseListed) {
                s->looseListed = false;
                std::erase(looseKinematic_, &c);
            }
        },
        [&](SceneObject* bodyObject) { exitAllPairsOf(c, bodyObject); });
}

void Physics2DWorld::addJoint(HingeJoint2D& j) {
    if (!j.state_) j.state_.reset(new detail::Joint2DState);
    auto& s = *j.state_;
    if (s.index >= 0) return;
    s.world = this;
    detail::addSlot(joints_, &j, [](HingeJoint2D* x) -> int& { return x->state_->index; });
    syncJointOne(j);
}

void Physics2DWorld::removeJoint(HingeJoint2D& j) {
    auto* s = j.state_.get();
    if (!s || s->index < 0) return;
    destroyJoint(*s);
    detail::removeSlot(joints_, s->index, [](HingeJoint2D* j) -> int& { return j->state_->index; });
    s->world = nullptr;
}

// ---------------------------------------------------------------- attaching shapes

Rigidbody2D* Physics2DWorld::nearestBody(const Collider2D& c) const {
    // The walk tests every component up the parents by class: a shape moved
    // every step asks again and again, and the answer changes only when a body
    // enters or leaves the world, a part is freed or a parent changes.
    detail::Collider2DState* s = c.state_.get();
    const std::uint64_t seen = bodyChanges_ + detail::parentChanges() + detail::physicsPartsFreed();
    if (s && s->nearestSeen == seen) return s->nearest;
    Rigidbody2D* rb = detail::nearestBodyOf<Rigidbody2D>(c.gameObject(), [](const Rigidbody2D& b) { return b.state_ && b.state_->index >= 0; });
    if (s) {
        s->nearest = rb;
        s->nearestSeen = seen;
    }
    return rb;
}

detail::MapInputs Physics2DWorld::mapInputs(const Collider2D& c, const b2Body* body) {
    const SceneObject& o = *c.gameObject();
    Vector3 s = o.lossyScale();
    Vector3 p = o.position();
    const b2Transform& xf = body->GetTransform();
    return {o.rotation(), s.x, s.y, p.x - xf.p.x, p.y - xf.p.y, xf.q.c, xf.q.s};
}

detail::Map2D Physics2DWorld::mapFor(const detail::MapInputs& in) {
    const Quaternion& q = in.rotation;
    Vector3 X = q * Vector3(in.scaleX, 0, 0);
    Vector3 Y = q * Vector3(0, in.scaleY, 0);
    // Body space = R(-angle) (world - body position).
    float cs = in.c, sn = in.s;
    auto rot = [&](float x, float y) { return Vector2{cs * x + sn * y, -sn * x + cs * y}; };
    Vector2 cx = rot(X.x, X.y), cy = rot(Y.x, Y.y), t = rot(in.dx, in.dy);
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
    s.mapFrom = mapInputs(c, host);
    s.mapFromKnown = true;
    s.map = mapFor(s.mapFrom);
    keyOf(c, s.key);
    if (const auto* pts = pointsOf(c)) s.keyPoints = *pts;
    buildFixtures(c, host);
    s.attached = true;
    noteKey(s);
    updateListeners(c);
    setOnBodyObject(c);
    if (rb) refreshBodyShape(*rb);
}

void Physics2DWorld::setOnBodyObject(Collider2D& c) {
    auto& s = *c.state_;
    if (s.index < 0) return;
    colliders_[static_cast<std::size_t>(s.index)].onBodyObject = s.attached && s.body && s.body->gameObject() == c.gameObject();
    noteLoose(c);
}

void Physics2DWorld::noteLoose(Collider2D& c) {
    auto& s = *c.state_;
    if (s.looseListed || !s.kinematic || s.index < 0 || colliders_[static_cast<std::size_t>(s.index)].onBodyObject) return;
    s.looseListed = true;
    looseKinematic_.push_back(&c);
}

void Physics2DWorld::listUnkeyed(Collider2D& c) {
    auto& s = *c.state_;
    if (s.unkeyedListed || s.index < 0) return;
    s.unkeyedListed = true;
    unkeyed_.push_back(&c);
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
    std::uint64_t a = detail::listenerSignature(o), b = bo ? detail::listenerSignature(*bo) : 0;
    if (a == s.shapeSignature && b == s.bodySignature) return;
    s.shapeSignature = a;
    s.bodySignature = b;
    // Pairs no one has a call-back for are not looked at every step.
    bool listen = detail::hasHandlers(&o, bo ? bo : &o, detail::kContactCallbacks2D);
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
    if (s.index >= 0) colliders_[static_cast<std::size_t>(s.index)].keyed = false;
    ++detail::g_settingWrites;  // to be attached again at the next sync
    listUnkeyed(c);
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

// ---------------------------------------------------------------- the step

void Physics2DWorld::moveNextStep(Rigidbody2D& rb) {
    auto& s = *rb.state_;
    if (s.listed) return;
    s.listed = true;
    moving_.push_back(&rb);
}

namespace {
// Does for a step what its search for new contacts would, where that can find none.
void skipContactSearch(b2World& world);
}  // namespace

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
    if (dynamicBodies_ == 0) {
        if (!detail::stepWithoutDynamics(world_, dt, kPositionIterations, stepWork_)) {
            skipContactSearch(world_);
            world_.Step(dt, kVelocityIterations, kPositionIterations);
        }
    } else {
        world_.Step(dt, kVelocityIterations, kPositionIterations);
    }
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

namespace {
// Box2D keeps the state of its step to itself. An explicit instantiation may name any member,
// so these templates hand out pointers to the few members that the step and the moves below
// read and write as Box2D's own would.
template <typename Tag, typename Tag::type Member>
struct Box2DMember {
    friend typename Tag::type memberOf(Tag) { return Member; }
};
#define BOX2D_MEMBER(Tag, Type, Member) \
    struct Tag {                        \
        using type = Type;              \
        friend type memberOf(Tag);      \
    };                                  \
    template struct Box2DMember<Tag, Member>
BOX2D_MEMBER(NewContactsFlag, bool b2World::*, &b2World::m_newContacts);
BOX2D_MEMBER(StepComplete, bool b2World::*, &b2World::m_stepComplete);
BOX2D_MEMBER(InvDt0, float b2World::*, &b2World::m_inv_dt0);
BOX2D_MEMBER(MoveTree, b2DynamicTree b2BroadPhase::*, &b2BroadPhase::m_tree);
BOX2D_MEMBER(MoveBuffer, int32* b2BroadPhase::*, &b2BroadPhase::m_moveBuffer);
BOX2D_MEMBER(MoveCount, int32 b2BroadPhase::*, &b2BroadPhase::m_moveCount);
BOX2D_MEMBER(BodyTransform, b2Transform b2Body::*, &b2Body::m_xf);
BOX2D_MEMBER(BodySweep, b2Sweep b2Body::*, &b2Body::m_sweep);
BOX2D_MEMBER(BodyVelocity, b2Vec2 b2Body::*, &b2Body::m_linearVelocity);
BOX2D_MEMBER(BodySpin, float b2Body::*, &b2Body::m_angularVelocity);
BOX2D_MEMBER(BodySleepTime, float b2Body::*, &b2Body::m_sleepTime);
BOX2D_MEMBER(BodyIslandIndex, int32 b2Body::*, &b2Body::m_islandIndex);
BOX2D_MEMBER(FixtureProxies, b2FixtureProxy* b2Fixture::*, &b2Fixture::m_proxies);
BOX2D_MEMBER(FixtureProxyCount, int32 b2Fixture::*, &b2Fixture::m_proxyCount);
BOX2D_MEMBER(FixtureSynchronize, void (b2Fixture::*)(b2BroadPhase*, const b2Transform&, const b2Transform&),
             &b2Fixture::Synchronize);
#undef BOX2D_MEMBER

b2BroadPhase& broadPhaseOf(b2World& world) { return const_cast<b2BroadPhase&>(world.GetContactManager().m_broadPhase); }

// What the broad phase's search for new pairs leaves behind when it can make no contact: no
// proxy marked as moved and an empty list of moves.
void dropMoves(b2BroadPhase& broadPhase) {
    b2DynamicTree& tree = broadPhase.*memberOf(MoveTree{});
    const int32* moved = broadPhase.*memberOf(MoveBuffer{});
    int32& count = broadPhase.*memberOf(MoveCount{});
    for (int32 i = 0; i < count; ++i)
        if (moved[i] != b2BroadPhase::e_nullProxy) tree.ClearMoved(moved[i]);
    count = 0;
}

// b2Fixture::Synchronize for a shape that stands still: both ends of the sweep give the same
// bounds, so they are worked out once; their union is themselves and the displacement the
// difference of one centre with itself.
void synchronizeStill(b2BroadPhase& broadPhase, b2Fixture& f, const b2Transform& xf) {
    b2FixtureProxy* proxies = f.*memberOf(FixtureProxies{});
    const int32 count = f.*memberOf(FixtureProxyCount{});
    const b2Shape* shape = f.GetShape();
    for (int32 i = 0; i < count; ++i) {
        b2FixtureProxy& proxy = proxies[i];
        b2AABB box;
        shape->ComputeAABB(&box, xf, proxy.childIndex);
        proxy.aabb = box;
        const b2Vec2 centre = box.GetCenter();
        broadPhase.MoveProxy(proxy.proxyId, proxy.aabb, centre - centre);
    }
}

// A step opens, when anything moved or joined since the last, with the broad phase's pairs of
// moved proxies, each handed to the contact manager; that one drops every pair unless one of its
// bodies is dynamic (b2Body::ShouldCollide). With none in the world, all the search leaves behind
// is its bookkeeping: no proxy is marked as moved any more and the list of moved proxies is
// empty. That is done here, and the step skips the search.
void skipContactSearch(b2World& world) {
    bool& pending = world.*memberOf(NewContactsFlag{});
    if (!pending) return;
    dropMoves(broadPhaseOf(world));
    pending = false;
}

bool sameTransform(const b2Transform& a, const b2Transform& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

namespace detail {

void placeBody(b2Body& body, const b2Vec2& position, float angle) {
    // b2Body::SetTransform, with each shape's bounds worked out once instead of twice.
    b2Transform& xf = body.*memberOf(BodyTransform{});
    b2Sweep& sweep = body.*memberOf(BodySweep{});
    xf.q.Set(angle);
    xf.p = position;
    sweep.c = b2Mul(xf, sweep.localCenter);
    sweep.a = angle;
    sweep.c0 = sweep.c;
    sweep.a0 = angle;
    b2World& world = *body.GetWorld();
    b2BroadPhase& broadPhase = broadPhaseOf(world);
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) synchronizeStill(broadPhase, *f, xf);
    world.*memberOf(NewContactsFlag{}) = true;
}

bool stepWithoutDynamics(b2World& world, float dt, int positionIterations, std::vector<b2Body*>& moving) {
    // With no dynamic body Box2D makes no contact, so with no joint either every island is one
    // awake kinematic body on its own: its solve is the integration of its velocity, its sleep
    // clock, and the sync of its shapes in the broad phase. That is done here, body by body in
    // the world's order (each touches only its own state and, in that order, the broad phase),
    // skipping the walks over every body and the solver's set-up. What Box2D leaves behind and
    // no later step reads before writing (island flags and indices, TOI fractions, the
    // profile's timings) is not kept up, save the index and fraction of the bodies moved.
    if (!(dt > 0.0f) || world.GetJointCount() != 0 || world.GetContactCount() != 0 || !(world.*memberOf(StepComplete{})))
        return false;
    moving.clear();
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody) return false;
        if (b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) continue;
        moving.push_back(b);
    }
    // The step opens with the search for contacts of what moved since the last.
    skipContactSearch(world);
    b2BroadPhase& broadPhase = broadPhaseOf(world);
    const float h = dt;
    const bool allowSleep = world.GetAllowSleeping();
    const bool positionSolved = positionIterations > 0;  // no contact and no joint to solve
    const float linTolSqr = b2_linearSleepTolerance * b2_linearSleepTolerance;
    const float angTolSqr = b2_angularSleepTolerance * b2_angularSleepTolerance;
    for (b2Body* b : moving) {
        b2Sweep& sweep = b->*memberOf(BodySweep{});
        b2Transform& xf = b->*memberOf(BodyTransform{});
        b2Vec2& velocity = b->*memberOf(BodyVelocity{});
        float& spin = b->*memberOf(BodySpin{});
        b->*memberOf(BodyIslandIndex{}) = 0;
        sweep.c0 = sweep.c;
        sweep.a0 = sweep.a;
        b2Vec2 c = sweep.c;
        float a = sweep.a;
        b2Vec2 v = velocity;
        float w = spin;
        b2Vec2 translation = h * v;
        if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
            float ratio = b2_maxTranslation / translation.Length();
            v *= ratio;
        }
        float rotation = h * w;
        if (rotation * rotation > b2_maxRotationSquared) {
            float ratio = b2_maxRotation / b2Abs(rotation);
            w *= ratio;
        }
        c += h * v;
        a += h * w;
        sweep.c = c;
        sweep.a = a;
        velocity = v;
        spin = w;
        xf.q.Set(sweep.a);
        xf.p = sweep.c - b2Mul(xf.q, sweep.localCenter);
        if (allowSleep) {
            float& sleepTime = b->*memberOf(BodySleepTime{});
            if (!b->IsSleepingAllowed() || spin * spin > angTolSqr || b2Dot(velocity, velocity) > linTolSqr) {
                sleepTime = 0.0f;
            } else {
                sleepTime += h;
                if (sleepTime >= b2_timeToSleep && positionSolved) b->SetAwake(false);
            }
        }
        // b2Body::SynchronizeFixtures: a body still awake sweeps from where it was.
        if (b->IsAwake()) {
            b2Transform from;
            from.q.Set(sweep.a0);
            from.p = sweep.c0 - b2Mul(from.q, sweep.localCenter);
            if (sameTransform(from, xf)) {
                for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) synchronizeStill(broadPhase, *f, xf);
            } else {
                const auto synchronize = memberOf(FixtureSynchronize{});
                for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) (f->*synchronize)(&broadPhase, from, xf);
            }
        } else {
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) synchronizeStill(broadPhase, *f, xf);
        }
        sweep.alpha0 = 0.0f;
    }
    // The search for new contacts that closes the solve.
    dropMoves(broadPhase);
    world.*memberOf(InvDt0{}) = 1.0f / dt;
    return true;
}

}  // namespace detail

void Physics2DWorld::writeBack() {
    // Every shape on a body's own object rides the body, so its own moves need no sync; those
    // of objects with children do (the children may carry members).
    watches_.setQuiet(true);
    // Most bodies of a level sleep or are static: the walk reads the Box2D bodies alone until
    // it meets one that may have moved.
    constexpr std::size_t kAhead = 8;
    const std::size_t count = bodyList_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(bodyList_[i + kAhead]);
        b2Body* b = bodyList_[i];
        if (b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        const BodySlot& slot = bodies_[i];
        auto& s = *slot.s;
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
    watches_.setQuiet(false);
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

}  // namespace engine
