#include "physics3d_world.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/log.h"
#include "engine/scene_object.h"

namespace engine {

ENGINE_REGISTER_MODULE(Physics3DWorld, 210);

namespace detail {
void destroyState(Body3DState* s) {
    if (s->world) Log::error("a 3D body was destroyed while still in its world");
    delete s;
}
void destroyState(Collider3DState* s) {
    if (s->world && s->index >= 0) Log::error("a 3D collider was destroyed while still in its world");
    delete s;
}
}  // namespace detail

namespace {

btVector3 toBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion toBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
Vector3 absolute(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

detail::Object3D* objectOf(const btCollisionObject* co) { return static_cast<detail::Object3D*>(co->getUserPointer()); }

// Equal up to rounding: placements recomputed from unchanged transforms differ in the last bits.
bool near(const btTransform& a, const btTransform& b) {
    const float tol = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > tol * tol) return false;
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::fabs(qa.dot(qb)) > 1.0f - tol;
}

constexpr float kHuge = 1e5f;

}  // namespace

struct Physics3DWorld::Filter final : btOverlapFilterCallback {
    Physics3DWorld* world;
    explicit Filter(Physics3DWorld* w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = objectOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        auto* b = objectOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        return a && b && world->pairAllowed(*a, *b);
    }
};

Physics3DWorld::Physics3DWorld() {
    filter_ = std::make_unique<Filter>(this);
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setForceUpdateAllAabbs(false);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(toBt(gravity_));
}

Physics3DWorld::~Physics3DWorld() {
    for (const ColliderSlot& slot : colliders_)
        if (auto* s = slot.s) {
            if (s->co) world_->removeCollisionObject(s->co.get());
            s->world = nullptr;
            s->index = -1;
        }
    for (Rigidbody* rb : bodies_)
        if (auto* s = rb->state_.get()) {
            if (s->rb) world_->removeRigidBody(s->rb.get());
            s->world = nullptr;
            s->index = -1;
        }
}

Physics3DWorld* Physics3DWorld::of(const Component& c) {
    SceneObject* o = c.gameObject();
    return o ? &o->game().module<Physics3DWorld>() : nullptr;
}

bool Physics3DWorld::pairAllowed(const detail::Object3D& a, const detail::Object3D& b) const {
    if (a.isStatic && b.isStatic) return false;
    if (!layersCollide(a.layer, b.layer)) return false;
    Rigidbody* ba = a.body;
    Rigidbody* bb = b.body;
    if (ba && ba == bb) return false;  // a body and the triggers it carries
    if ((ba && !ba->detectCollisions) || (bb && !bb->detectCollisions)) return false;
    // A controller ignores the other shapes of its own object.
    if (a.isController && b.kind == detail::Object3D::Kind::Shape && b.collider->gameObject() == a.collider->gameObject())
        return false;
    if (b.isController && a.kind == detail::Object3D::Kind::Shape && a.collider->gameObject() == b.collider->gameObject())
        return false;
    return true;
}

// ---------------------------------------------------------------- poses and shapes

btTransform Physics3DWorld::poseOf(const Collider& c) const {
    const SceneObject& o = *c.gameObject();
    if (c.shape_ == Collider::Shape::Controller) {
        const auto& cc = static_cast<const CharacterController&>(c);
        // The capsule stays upright whatever the object's rotation.
        return btTransform(btQuaternion::getIdentity(), toBt(o.transformPoint(cc.center)));
    }
    Vector3 centre;
    switch (c.shape_) {
        case Collider::Shape::Box: centre = static_cast<const BoxCollider&>(c).center; break;
        case Collider::Shape::Sphere: centre = static_cast<const SphereCollider&>(c).center; break;
        case Collider::Shape::Capsule: centre = static_cast<const CapsuleCollider&>(c).center; break;
        default: break;
    }
    Quaternion q = o.rotation();
    Vector3 p = o.position() + q * Vector3::scale(o.lossyScale(), centre);
    return btTransform(toBt(q), toBt(p));
}

btTransform Physics3DWorld::localPoseIn(const Collider& c, const Rigidbody& rb) const {
    const SceneObject& bo = *rb.gameObject();
    btTransform body(toBt(bo.rotation()), toBt(bo.position()));
    return body.inverse() * poseOf(c);
}

void Physics3DWorld::keyOf(const Collider& c, float (&key)[10]) {
    std::fill(std::begin(key), std::end(key), 0.0f);
    key[0] = c.isTrigger ? 1.0f : 0.0f;
    auto v3 = [&](int at, Vector3 v) {
        key[at] = v.x;
        key[at + 1] = v.y;
        key[at + 2] = v.z;
    };
    switch (c.shape_) {
        case Collider::Shape::Box:
            v3(1, static_cast<const BoxCollider&>(c).center);
            v3(4, static_cast<const BoxCollider&>(c).size);
            break;
        case Collider::Shape::Sphere:
            v3(1, static_cast<const SphereCollider&>(c).center);
            key[4] = static_cast<const SphereCollider&>(c).radius;
            break;
        case Collider::Shape::Capsule: {
            const auto& k = static_cast<const CapsuleCollider&>(c);
            v3(1, k.center);
            key[4] = k.radius;
            key[5] = k.height;
            key[6] = static_cast<float>(k.direction);
            break;
        }
        case Collider::Shape::Mesh: {
            const auto& m = static_cast<const MeshCollider&>(c);
            key[1] = static_cast<float>(m.vertices.size());
            key[2] = static_cast<float>(m.triangles.size());
            break;
        }
        case Collider::Shape::Controller: {
            const auto& k = static_cast<const CharacterController&>(c);
            v3(1, k.center);
            key[4] = k.radius;
            key[5] = k.height;
            break;
        }
    }
}

bool Physics3DWorld::sameKey(const Collider& c, const float (&k)[10]) {
    auto same = [](float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); };
    auto same3 = [&](int at, Vector3 v) { return same(k[at], v.x) & same(k[at + 1], v.y) & same(k[at + 2], v.z); };
    bool trig = same(k[0], c.isTrigger ? 1.0f : 0.0f);
    switch (c.shape_) {
        case Collider::Shape::Box: {
            const auto& b = static_cast<const BoxCollider&>(c);
            return trig & same3(1, b.center) & same3(4, b.size);
        }
        case Collider::Shape::Sphere: {
            const auto& b = static_cast<const SphereCollider&>(c);
            return trig & same3(1, b.center) & same(k[4], b.radius);
        }
        case Collider::Shape::Capsule: {
            const auto& b = static_cast<const CapsuleCollider&>(c);
            return trig & same3(1, b.center) & same(k[4], b.radius) & same(k[5], b.height) &
                   same(k[6], static_cast<float>(b.direction));
        }
        case Collider::Shape::Mesh: {
            const auto& m = static_cast<const MeshCollider&>(c);
            return trig & same(k[1], static_cast<float>(m.vertices.size())) & same(k[2], static_cast<float>(m.triangles.size()));
        }
        case Collider::Shape::Controller: {
            const auto& b = static_cast<const CharacterController&>(c);
            return trig & same3(1, b.center) & same(k[4], b.radius) & same(k[5], b.height);
        }
    }
    return false;
}

std::unique_ptr<btCollisionShape> Physics3DWorld::makeShape(Collider& c, Vector3 scale) {
    auto& st = *c.state_;
    st.mesh.reset();
    st.meshVertices = st.meshTriangles = nullptr;
    auto capsule = [](float radius, float height, int axis) -> std::unique_ptr<btCollisionShape> {
        if (!(radius > 0) || !std::isfinite(radius)) return nullptr;
        float cylinder = height - 2 * radius;
        if (!(cylinder > 0)) return std::make_unique<btSphereShape>(radius);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        return std::make_unique<btCapsuleShape>(radius, cylinder);
    };
    switch (c.shape_) {
        case Collider::Shape::Box: {
            Vector3 half = absolute(Vector3::scale(static_cast<BoxCollider&>(c).size, scale)) * 0.5f;
            float smallest = std::min({half.x, half.y, half.z});
            if (!(smallest > 0) || !std::isfinite(smallest)) return nullptr;
            auto box = std::make_unique<btBoxShape>(toBt(half));
            // Bullet keeps its margin inside the box; thin boxes need a thinner one.
            box->setMargin(std::min(box->getMargin(), smallest * 0.25f));
            return box;
        }
        case Collider::Shape::Sphere: {
            float r = std::fabs(static_cast<SphereCollider&>(c).radius) * std::max({scale.x, scale.y, scale.z});
            if (!(r > 0) || !std::isfinite(r)) return nullptr;
            return std::make_unique<btSphereShape>(r);
        }
        case Collider::Shape::Capsule: {
            const auto& k = static_cast<CapsuleCollider&>(c);
            int axis = std::clamp(k.direction, 0, 2);
            float along = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
            float across = axis == 0 ? std::max(scale.y, scale.z) : axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y);
            return capsule(std::fabs(k.radius) * across, std::fabs(k.height) * along, axis);
        }
        case Collider::Shape::Controller: {
            const auto& k = static_cast<CharacterController&>(c);
            return capsule(std::fabs(k.radius) * std::max(scale.x, scale.z), std::fabs(k.height) * scale.y, 1);
        }
        case Collider::Shape::Mesh: {
            const auto& m = static_cast<MeshCollider&>(c);
            auto mesh = std::make_unique<btTriangleMesh>();
            int n = static_cast<int>(m.vertices.size());
            for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
                int a = m.triangles[i], b = m.triangles[i + 1], d = m.triangles[i + 2];
                if (a < 0 || b < 0 || d < 0 || a >= n || b >= n || d >= n) continue;
                auto v = [&](int k) { return toBt(Vector3::scale(m.vertices[static_cast<std::size_t>(k)], scale)); };
                btVector3 p0 = v(a), p1 = v(b), p2 = v(d);
                if ((p1 - p0).cross(p2 - p0).length2() < 1e-12f) continue;
                mesh->addTriangle(p0, p1, p2);
            }
            if (mesh->getNumTriangles() == 0) return nullptr;
            st.meshVertices = m.vertices.data();
            st.meshTriangles = m.triangles.data();
            auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
            st.mesh = std::move(mesh);
            return shape;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- membership

Rigidbody* Physics3DWorld::nearestBody(const Collider& c) const {
    for (SceneObject* o = c.gameObject(); o; o = o->parent())
        for (const auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                if (rb->isPresent() && rb->state_ && rb->state_->index >= 0) return rb;
    return nullptr;
}

void Physics3DWorld::addBody(Rigidbody& rb) {
    if (!rb.state_) rb.state_.reset(new detail::Body3DState);
    auto& s = *rb.state_;
    if (s.index >= 0) return;
    s.world = this;
    SceneObject& o = rb.object();
    s.compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, s.compound.get(), btVector3(0, 0, 0));
    s.rb = std::make_unique<btRigidBody>(info);
    s.applied = btTransform(toBt(o.rotation()), toBt(o.position()));
    s.rb->setWorldTransform(s.applied);
    s.rb->setInterpolationWorldTransform(s.applied);
    s.object = {};
    s.object.kind = detail::Object3D::Kind::Body;
    s.object.body = &rb;
    s.object.children = &s.children;
    s.object.isStatic = false;
    s.object.layer = o.layer();
    s.rb->setUserPointer(&s.object);
    s.version = o.transformVersion();
    s.index = static_cast<int>(bodies_.size());
    bodies_.push_back(&rb);
    applyBodySettings(rb, true);
    s.rb->setLinearVelocity(toBt(rb.velocity_.value));
    s.rb->setAngularVelocity(toBt(rb.angularVelocity_.value));
    for (Collider* c : o.getComponentsInChildren<Collider>(false))
        if (c->state_ && c->state_->index >= 0 && c->state_->attached && c->shape_ != Collider::Shape::Controller &&
            nearestBody(*c) != c->state_->body)
            detach(*c);
}

void Physics3DWorld::removeBody(Rigidbody& rb) {
    auto* s = rb.state_.get();
    if (!s || s->index < 0) return;
    rb.velocity_.value = fromBt(s->rb->getLinearVelocity());
    rb.angularVelocity_.value = fromBt(s->rb->getAngularVelocity());
    auto carried = s->children;
    carried.insert(carried.end(), s->triggers.begin(), s->triggers.end());
    for (Collider* c : carried) detach(*c);
    world_->removeRigidBody(s->rb.get());
    if (!s->isKinematic) --dynamicBodies_;
    s->rb.reset();
    s->compound.reset();
    Rigidbody* last = bodies_.back();
    bodies_[static_cast<std::size_t>(s->index)] = last;
    last->state_->index = s->index;
    bodies_.pop_back();
    s->index = -1;
    s->world = nullptr;
}

void Physics3DWorld::addCollider(Collider& c) {
    if (!c.state_) {
        c.state_.reset(new detail::Collider3DState);
        c.state_->serial = ++nextColliderSerial_;
    }
    auto& s = *c.state_;
    if (s.index >= 0) return;
    s.world = this;
    s.attached = false;
    s.moved = false;
    s.index = static_cast<int>(colliders_.size());
    colliders_.push_back({&c, &s, c.gameObject()});
    // The controller is in the world at once: it may move before the next step.
    if (c.shape_ == Collider::Shape::Controller) attach(c);
}

void Physics3DWorld::removeCollider(Collider& c) {
    auto* s = c.state_.get();
    if (!s || s->index < 0) return;
    SceneObject* bodyObject = s->body ? s->body->gameObject() : c.gameObject();
    detach(c);
    ColliderSlot last = colliders_.back();
    colliders_[static_cast<std::size_t>(s->index)] = last;
    last.s->index = s->index;
    colliders_.pop_back();
    s->index = -1;
    exitAllPairsOf(c, bodyObject);
    s->world = nullptr;
}

void Physics3DWorld::setOwnFlags(Collider& c) {
    auto& s = *c.state_;
    btCollisionObject* co = s.co.get();
    bool controller = c.shape_ == Collider::Shape::Controller;
    bool isStatic = !s.body && !s.moved && !controller;
    int flags = co->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= isStatic ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    co->setCollisionFlags(flags);
    // Static objects sleep so that the world neither moves nor tests them on their own.
    co->forceActivationState(isStatic ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    s.object.isStatic = isStatic;
}

void Physics3DWorld::attach(Collider& c) {
    auto& s = *c.state_;
    SceneObject& o = c.object();
    bool controller = c.shape_ == Collider::Shape::Controller;
    Rigidbody* rb = controller ? nullptr : nearestBody(c);
    s.body = rb;
    s.layer = o.layer();
    s.version = o.transformVersion();
    keyOf(c, s.key);
    s.scale = absolute(o.lossyScale());
    s.trigger = c.isTrigger && !controller;
    s.shape = makeShape(c, s.scale);
    s.attached = true;
    ++changes_;
    if (!s.shape) return;  // nothing to touch until the settings change
    if (rb && !s.trigger) {
        auto& bs = *rb->state_;
        s.child = bs.compound->getNumChildShapes();
        bs.compound->addChildShape(localPoseIn(c, *rb), s.shape.get());
        bs.children.push_back(&c);
        bs.massDirty = true;
        return;
    }
    s.co = std::make_unique<btCollisionObject>();
    s.co->setCollisionShape(s.shape.get());
    s.co->setWorldTransform(poseOf(c));
    s.object = {};
    s.object.kind = detail::Object3D::Kind::Shape;
    s.object.collider = &c;
    s.object.body = rb;
    s.object.isController = controller;
    s.object.layer = s.layer;
    s.co->setUserPointer(&s.object);
    setOwnFlags(c);
    world_->addCollisionObject(s.co.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    if (rb) rb->state_->triggers.push_back(&c);
}

void Physics3DWorld::detach(Collider& c) {
    auto& s = *c.state_;
    ++changes_;
    if (s.co) {
        world_->removeCollisionObject(s.co.get());
        s.co.reset();
        if (s.body) std::erase(s.body->state_->triggers, &c);
    } else if (s.child >= 0 && s.body) {
        auto& bs = *s.body->state_;
        int i = s.child;
        // Bullet moves the last child into the freed slot; so does the list.
        bs.compound->removeChildShapeByIndex(i);
        Collider* moved = bs.children.back();
        bs.children[static_cast<std::size_t>(i)] = moved;
        bs.children.pop_back();
        if (moved != &c) moved->state_->child = i;
        bs.massDirty = true;
    }
    s.child = -1;
    s.shape.reset();
    s.mesh.reset();
    s.body = nullptr;
    s.attached = false;
}

// ---------------------------------------------------------------- sync

void Physics3DWorld::syncSettings() {
    const ProjectSettings& ps = game().settings();
    if (!settingsSeen_ || ps.gravity3D != gravity_) {
        gravity_ = ps.gravity3D;
        world_->setGravity(toBt(gravity_));
        for (Rigidbody* rb : bodies_) {
            auto& s = *rb->state_;
            if (s.useGravity && !s.isKinematic) {
                s.rb->setGravity(toBt(gravity_));
                s.rb->activate(true);
            }
        }
    }
    if (!settingsSeen_ || std::memcmp(matrix_, ps.layerCollision, sizeof matrix_) != 0) {
        bool refresh = settingsSeen_;
        std::memcpy(matrix_, ps.layerCollision, sizeof matrix_);
        if (refresh) {
            for (const ColliderSlot& c : colliders_)
                if (c.s->co) world_->refreshBroadphaseProxy(c.s->co.get());
            for (Rigidbody* rb : bodies_) world_->refreshBroadphaseProxy(rb->state_->rb.get());
        }
    }
    settingsSeen_ = true;
}

void Physics3DWorld::applyBodySettings(Rigidbody& rb, bool force) {
    auto& s = *rb.state_;
    btRigidBody* b = s.rb.get();
    bool structural = force || rb.isKinematic != s.isKinematic || rb.mass != s.mass || rb.useGravity != s.useGravity;
    if (structural) {
        bool wasIn = !force;
        if (wasIn) {
            world_->removeRigidBody(b);
            if (!s.isKinematic) --dynamicBodies_;
        }
        s.isKinematic = rb.isKinematic;
        s.mass = rb.mass;
        s.useGravity = rb.useGravity;
        int flags = b->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (s.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        s.massDirty = true;
        if (s.useGravity) b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        else b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(s.useGravity && !s.isKinematic ? toBt(gravity_) : btVector3(0, 0, 0));
        // Mass first: Bullet marks a body of mass 0 static, which a kinematic body must not be.
        btVector3 inertia(0, 0, 0);
        if (!s.isKinematic && s.compound->getNumChildShapes() > 0) s.compound->calculateLocalInertia(std::max(s.mass, 1e-4f), inertia);
        b->setMassProps(s.isKinematic ? 0 : std::max(s.mass, 1e-4f), inertia);
        b->setCollisionFlags(flags);
        b->updateInertiaTensor();
        s.massDirty = false;
        world_->addRigidBody(b, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        if (!s.useGravity || s.isKinematic) b->setGravity(btVector3(0, 0, 0));
        b->forceActivationState(s.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        b->activate(true);
        if (!s.isKinematic) ++dynamicBodies_;
    }
    if (force || rb.drag != s.drag || rb.angularDrag != s.angularDrag) {
        s.drag = rb.drag;
        s.angularDrag = rb.angularDrag;
        // Per-second drag as Bullet's fraction of velocity lost per second.
        auto damping = [](float d) { return std::clamp(1.0f - std::exp(-std::max(0.0f, d)), 0.0f, 1.0f); };
        b->setDamping(damping(s.drag), damping(s.angularDrag));
    }
    if (force || rb.constraints != s.constraints) {
        s.constraints = rb.constraints;
        auto free = [&](RigidbodyConstraints c) { return any(s.constraints & c) ? 0.0f : 1.0f; };
        b->setLinearFactor({free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                            free(RigidbodyConstraints::FreezePositionZ)});
        b->setAngularFactor({free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                             free(RigidbodyConstraints::FreezeRotationZ)});
    }
    if (force || rb.detectCollisions != s.detect) {
        bool changed = !force && rb.detectCollisions != s.detect;
        s.detect = rb.detectCollisions;
        if (changed) {
            world_->refreshBroadphaseProxy(b);
            for (Collider* t : s.triggers)
                if (t->state_->co) world_->refreshBroadphaseProxy(t->state_->co.get());
        }
    }
}

void Physics3DWorld::sync() {
    syncSettings();
    for (std::size_t i = 0; i < bodies_.size(); ++i) syncBodyOne(*bodies_[i]);
    constexpr std::size_t kAhead = 6;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (i + kAhead < colliders_.size()) {
            // The walk is bound by memory: the next few members are fetched while one is checked.
            const ColliderSlot& n = colliders_[i + kAhead];
            for (int at = 0; at < 192; at += 64) __builtin_prefetch(reinterpret_cast<const char*>(n.c) + at);
            for (int at = 0; at < 128; at += 64) __builtin_prefetch(reinterpret_cast<const char*>(n.s) + at);
            for (int at = 0; at < static_cast<int>(sizeof(SceneObject)); at += 64)
                __builtin_prefetch(reinterpret_cast<const char*>(n.o) + at);
        }
        const ColliderSlot& c = colliders_[i];
        syncColliderOne(*c.c, *c.s, *c.o);
    }
    for (Rigidbody* rb : bodies_)
        if (rb->state_->massDirty) refreshBody(*rb);
}

void Physics3DWorld::syncBody(Rigidbody& rb) {
    if (!rb.state_ || rb.state_->index < 0) return;
    syncSettings();
    syncBodyOne(rb);
    if (rb.state_->massDirty) refreshBody(rb);
}

void Physics3DWorld::syncCollider(Collider& c) {
    auto* s = c.state_.get();
    if (!s || s->index < 0) return;
    syncSettings();
    if (s->body) syncBodyOne(*s->body);
    syncColliderOne(c, *s, *c.gameObject());
    if (s->body && s->body->state_->massDirty) refreshBody(*s->body);
}

void Physics3DWorld::refreshBody(Rigidbody& rb) {
    auto& s = *rb.state_;
    s.massDirty = false;
    btRigidBody* b = s.rb.get();
    btVector3 inertia(0, 0, 0);
    float m = std::max(s.mass, 1e-4f);
    if (!s.isKinematic && s.compound->getNumChildShapes() > 0) s.compound->calculateLocalInertia(m, inertia);
    int flags = b->getCollisionFlags();
    b->setMassProps(s.isKinematic ? 0 : m, inertia);
    b->setCollisionFlags(flags);
    b->updateInertiaTensor();
    world_->updateSingleAabb(b);
    b->activate(true);
}

void Physics3DWorld::syncBodyOne(Rigidbody& rb) {
    auto& s = *rb.state_;
    applyBodySettings(rb, false);
    SceneObject& o = *rb.gameObject();
    if (o.layer() != s.object.layer) {
        s.object.layer = o.layer();
        world_->refreshBroadphaseProxy(s.rb.get());
    }
    std::uint64_t v = o.transformVersion();
    if (v == s.version) return;
    s.version = v;
    btTransform t(toBt(o.rotation()), toBt(o.position()));
    if (t == s.applied) return;
    s.applied = t;
    ++changes_;
    s.rb->setWorldTransform(t);
    s.rb->setInterpolationWorldTransform(t);
    s.rb->activate(true);
    world_->updateSingleAabb(s.rb.get());
}

void Physics3DWorld::syncColliderOne(Collider& c, detail::Collider3DState& s, SceneObject& o) {
    if (!s.attached) [[unlikely]] {
        attach(c);
        return;
    }
    bool controller = c.shape_ == Collider::Shape::Controller;
    std::uint64_t v = o.transformVersion();
    bool rebuild = false;
    if (v != s.version) [[unlikely]] {
        s.version = v;
        if (!controller) ++changes_;
        if (!controller && nearestBody(c) != s.body) {
            detach(c);
            attach(c);
            return;
        }
        if (absolute(o.lossyScale()) != s.scale) {
            rebuild = true;
        } else if (s.co) {
            btTransform t = poseOf(c);
            if (!(t == s.co->getWorldTransform())) {
                if (!s.body && !controller && !s.moved) {
                    // A collider moved by code counts as kinematic from now on.
                    s.moved = true;
                    setOwnFlags(c);
                    s.co->setWorldTransform(t);
                    world_->refreshBroadphaseProxy(s.co.get());
                } else {
                    s.co->setWorldTransform(t);
                    world_->updateSingleAabb(s.co.get());
                }
            }
        } else if (s.child >= 0 && s.body) {
            auto& bs = *s.body->state_;
            btTransform lt = localPoseIn(c, *s.body);
            if (!near(lt, bs.compound->getChildTransform(s.child))) {
                bs.compound->updateChildTransform(s.child, lt, true);
                bs.massDirty = true;
            }
        }
    }
    if (o.layer() != s.layer) {
        s.layer = s.object.layer = o.layer();
        if (s.co) world_->refreshBroadphaseProxy(s.co.get());
    }
    if (!sameKey(c, s.key)) rebuild = true;
    if (c.shape_ == Collider::Shape::Mesh && (static_cast<MeshCollider&>(c).vertices.data() != s.meshVertices ||
                                              static_cast<MeshCollider&>(c).triangles.data() != s.meshTriangles))
        rebuild = true;
    if (rebuild) {
        // A moved collider stays kinematic through the rebuild.
        detach(c);
        attach(c);
    }
}

// ---------------------------------------------------------------- the step

void Physics3DWorld::physicsStep(float dt) {
    sync();
    for (Rigidbody* rb : bodies_) {
        auto& s = *rb->state_;
        btRigidBody* b = s.rb.get();
        if (!s.moveTarget && !s.rotateTarget) continue;
        if (s.isKinematic) {
            // Bullet works out a kinematic body's velocity from where it was to where it is.
            btTransform t = b->getWorldTransform();
            if (s.moveTarget) t.setOrigin(s.target);
            if (s.rotateTarget) t.setRotation(s.targetRotation);
            b->setWorldTransform(t);
        } else {
            s.savedVelocity = b->getLinearVelocity();
            s.savedAngular = b->getAngularVelocity();
            if (s.moveTarget) b->setLinearVelocity((s.target - b->getWorldTransform().getOrigin()) / dt);
            if (s.rotateTarget) {
                btQuaternion d = s.targetRotation * b->getWorldTransform().getRotation().inverse();
                btScalar angle = d.getAngle();
                if (angle > SIMD_PI) angle -= SIMD_2_PI;
                btVector3 axis = d.getAxis();
                b->setAngularVelocity(axis * (angle / dt));
            }
        }
        b->activate(true);
    }
    if (dynamicBodies_ > 0) {
        for (Rigidbody* rb : bodies_) rb->state_->velocityBefore = rb->state_->rb->getLinearVelocity();
        world_->stepSimulation(dt, 0);
        ++changes_;
    }
    else world_->performDiscreteCollisionDetection();
    ++step_;
    for (Rigidbody* rb : bodies_) {
        auto& s = *rb->state_;
        if ((s.moveTarget || s.rotateTarget) && !s.isKinematic) {
            if (s.moveTarget) s.rb->setLinearVelocity(s.savedVelocity);
            if (s.rotateTarget) s.rb->setAngularVelocity(s.savedAngular);
        }
        if ((s.moveTarget || s.rotateTarget) && s.isKinematic) {
            s.applied = s.rb->getWorldTransform();
            placeObject(*rb);
        }
        s.moveTarget = s.rotateTarget = false;
    }
    writeBack();
    scanContacts();
    dispatch();
}

void Physics3DWorld::writeBack() {
    for (Rigidbody* rb : bodies_) {
        auto& s = *rb->state_;
        btRigidBody* b = s.rb.get();
        if (s.isKinematic || !b->isActive()) continue;
        const btTransform& t = b->getWorldTransform();
        if (t == s.applied) continue;
        s.applied = t;
        placeObject(*rb);
    }
}

void Physics3DWorld::placeObject(Rigidbody& rb) {
    auto& s = *rb.state_;
    ++changes_;
    SceneObject& o = *rb.gameObject();
    o.setPosition(fromBt(s.applied.getOrigin()));
    o.setRotation(fromBt(s.applied.getRotation()));
    s.version = o.transformVersion();
    for (Collider* c : s.children) c->state_->version = c->gameObject()->transformVersion();
    moveCarriedTriggers(rb);
}

void Physics3DWorld::moveCarriedTriggers(Rigidbody& rb) {
    for (Collider* t : rb.state_->triggers) {
        auto& ts = *t->state_;
        ts.co->setWorldTransform(poseOf(*t));
        world_->updateSingleAabb(ts.co.get());
        ts.version = t->gameObject()->transformVersion();
    }
}

void Physics3DWorld::placeController(CharacterController& cc) {
    auto& s = *cc.state_;
    if (!s.co) return;
    s.co->setWorldTransform(poseOf(cc));
    world_->updateSingleAabb(s.co.get());
    s.version = cc.gameObject()->transformVersion();
}

// ---------------------------------------------------------------- queries

Bounds Physics3DWorld::boundsOf(Collider& c) {
    syncCollider(c);
    const auto& s = *c.state_;
    Vector3 at = c.gameObject()->position();
    if (!s.shape) return {at, {}};
    btTransform t;
    if (s.co) t = s.co->getWorldTransform();
    else if (s.child >= 0 && s.body) t = s.body->state_->rb->getWorldTransform() * s.body->state_->compound->getChildTransform(s.child);
    else return {at, {}};
    btVector3 lo, hi;
    s.shape->getAabb(t, lo, hi);
    return Bounds::fromMinMax(fromBt(lo), fromBt(hi));
}

bool Physics3DWorld::contains(const Collider& c, Vector3 point) const {
    const auto& s = *c.state_;
    if (!s.shape) return false;
    btTransform t;
    if (s.co) t = s.co->getWorldTransform();
    else if (s.child >= 0 && s.body) t = s.body->state_->rb->getWorldTransform() * s.body->state_->compound->getChildTransform(s.child);
    else return false;
    btVector3 p = t.invXform(toBt(point));
    switch (s.shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape*>(s.shape.get())->getHalfExtentsWithMargin();
            return std::fabs(p.x()) <= h.x() && std::fabs(p.y()) <= h.y() && std::fabs(p.z()) <= h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return p.length() <= static_cast<const btSphereShape*>(s.shape.get())->getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* k = static_cast<const btCapsuleShape*>(s.shape.get());
            int up = k->getUpAxis();
            btScalar half = k->getHalfHeight();
            btVector3 q = p;
            q[up] = std::clamp(p[up], -half, half);
            return (p - q).length() <= k->getRadius();
        }
        default: return false;
    }
}

namespace {

struct RayCallback final : btCollisionWorld::RayResultCallback {
    const Physics3DWorld* world;
    Vector3 origin;
    int mask;
    bool hitTriggers;
    Collider* collider = nullptr;
    btVector3 normal;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return objectOf(static_cast<btCollisionObject*>(proxy->m_clientObject)) != nullptr;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        detail::Object3D* o = objectOf(r.m_collisionObject);
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = o ? o->colliderAt(index) : nullptr;
        if (!c || !c->isPresent()) return m_closestHitFraction;
        if (!((static_cast<unsigned>(mask) >> (c->gameObject()->layer() & 31)) & 1u)) return m_closestHitFraction;
        if (c->isTrigger && !hitTriggers) return m_closestHitFraction;
        if (world->contains(*c, origin)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    int mask;
    bool hitTriggers;
    std::vector<Collider*>* out;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return objectOf(static_cast<btCollisionObject*>(proxy->m_clientObject)) != nullptr;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        detail::Object3D* o = objectOf(other);
        Collider* c = o ? o->colliderAt(probeFirst ? i1 : i0) : nullptr;
        if (!c || !c->isPresent() || cp.getDistance() > 0) return 0;
        if (!((static_cast<unsigned>(mask) >> (c->gameObject()->layer() & 31)) & 1u)) return 0;
        if (c->isTrigger && !hitTriggers) return 0;
        if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
        return 0;
    }
};

}  // namespace

bool Physics3DWorld::raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, bool hitTriggers,
                             RaycastHit& hit) {
    hit = RaycastHit{};
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    sync();
    float length = maxDistance;
    if (!std::isfinite(length)) {
        // No limit: as far as the world's bounds, which keeps the ray short enough to be precise.
        btVector3 lo, hi;
        broadphase_->getBroadphaseAabb(lo, hi);
        length = 0;
        for (int corner = 0; corner < 8; ++corner) {
            btVector3 c((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(), (corner & 4) ? hi.z() : lo.z());
            length = std::max(length, (c - toBt(origin)).length());
        }
        length = std::min(length + 1.0f, kHuge);
    }
    btVector3 from = toBt(origin), to = toBt(origin + dir * length);
    RayCallback cb;
    cb.world = this;
    cb.origin = origin;
    cb.mask = layerMask;
    cb.hitTriggers = hitTriggers;
    cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest | btTriangleRaycastCallback::kF_FilterBackfaces;
    world_->rayTest(from, to, cb);
    if (!cb.collider) return false;
    hit.collider = cb.collider;
    hit.rigidbody = cb.collider->attachedRigidbody();
    hit.distance = cb.m_closestHitFraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = fromBt(cb.normal.normalized());
    return true;
}

void Physics3DWorld::overlapSphere(Vector3 centre, float radius, int layerMask, bool hitTriggers,
                                   std::vector<Collider*>& out) {
    if (!(radius > 0)) return;
    sync();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
    OverlapCallback cb;
    cb.probe = &probe;
    cb.mask = layerMask;
    cb.hitTriggers = hitTriggers;
    cb.out = &out;
    world_->contactTest(&probe, cb);
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->state_->serial < b->state_->serial; });
}

// ---------------------------------------------------------------- the controller's sweeps

namespace {

bool solidFor(const CharacterController& cc, const Collider* c) {
    return c && c->isPresent() && !c->isTrigger && c != &cc && c->gameObject() != cc.gameObject();
}

}  // namespace

bool Physics3DWorld::sweep(const CharacterController& cc, const btConvexShape& shape, Vector3 from, Vector3 to,
                           SweepHit& hit) {
    struct Callback final : btCollisionWorld::ClosestConvexResultCallback {
        const Physics3DWorld* world;
        const CharacterController* cc;
        int layer;
        Collider* collider = nullptr;
        Callback(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = objectOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
            if (!o || !world->layersCollide(layer, o->layer)) return false;
            if (o->kind == detail::Object3D::Kind::Shape && !solidFor(*cc, o->collider)) return false;
            return true;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            detail::Object3D* o = objectOf(r.m_hitCollisionObject);
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = o ? o->colliderAt(index) : nullptr;
            // The trigger flag is read as it is now: a hit handler may just have changed it.
            if (!solidFor(*cc, c) || !world->layersCollide(layer, c->gameObject()->layer())) return m_closestHitFraction;
            collider = c;
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    };
    btVector3 a = toBt(from), b = toBt(to);
    Callback cb(a, b);
    cb.world = this;
    cb.cc = &cc;
    cb.layer = cc.gameObject()->layer();
    world_->convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), a),
                            btTransform(btQuaternion::getIdentity(), b), cb, 0);
    if (!cb.hasHit() || !cb.collider) return false;
    hit.collider = cb.collider;
    hit.fraction = cb.m_closestHitFraction;
    btVector3 n = cb.m_hitNormalWorld;
    if (n.length2() < 1e-12f) n = a - b;
    n.normalize();
    if (n.dot(b - a) > 0) n = -n;  // towards the mover
    hit.normal = fromBt(n);
    hit.point = fromBt(cb.m_hitPointWorld);
    return true;
}

bool Physics3DWorld::probe(const CharacterController& cc, Vector3 from, Vector3 to, Vector3& normal) {
    struct Callback final : btCollisionWorld::ClosestRayResultCallback {
        const Physics3DWorld* world;
        const CharacterController* cc;
        int layer;
        Callback(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = objectOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
            if (!o || !world->layersCollide(layer, o->layer)) return false;
            if (o->kind == detail::Object3D::Kind::Shape && !solidFor(*cc, o->collider)) return false;
            return true;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            detail::Object3D* o = objectOf(r.m_collisionObject);
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            if (!solidFor(*cc, o ? o->colliderAt(index) : nullptr)) return m_closestHitFraction;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    };
    btVector3 a = toBt(from), b = toBt(to);
    Callback cb(a, b);
    cb.world = this;
    cb.cc = &cc;
    cb.layer = cc.gameObject()->layer();
    cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest | btTriangleRaycastCallback::kF_FilterBackfaces;
    world_->rayTest(a, b, cb);
    if (!cb.hasHit()) return false;
    normal = fromBt(cb.m_hitNormalWorld.normalized());
    return true;
}

Vector3 Physics3DWorld::penetration(const CharacterController& cc, const btConvexShape& shape, Vector3 centre) {
    struct Callback final : btCollisionWorld::ContactResultCallback {
        const Physics3DWorld* world;
        const CharacterController* cc;
        const btCollisionObject* probe;
        int layer;
        btScalar depth = 0;
        btVector3 normal{0, 0, 0};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = objectOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
            if (!o || !world->layersCollide(layer, o->layer)) return false;
            if (o->kind == detail::Object3D::Kind::Shape && !solidFor(*cc, o->collider)) return false;
            return true;
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                                 const btCollisionObjectWrapper* w1, int, int i1) override {
            bool probeFirst = w0->getCollisionObject() == probe;
            detail::Object3D* o = objectOf(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject());
            Collider* c = o ? o->colliderAt(probeFirst ? i1 : i0) : nullptr;
            if (!solidFor(*cc, c)) return 0;
            btScalar d = -cp.getDistance();
            if (d > depth) {
                depth = d;
                normal = probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            }
            return 0;
        }
    };
    Vector3 total;
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    for (int iteration = 0; iteration < 4; ++iteration) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre + total)));
        Callback cb;
        cb.world = this;
        cb.cc = &cc;
        cb.probe = &probe;
        cb.layer = cc.gameObject()->layer();
        world_->contactTest(&probe, cb);
        if (cb.depth <= 1e-4f) break;
        total += fromBt(cb.normal) * (cb.depth + 1e-4f);
    }
    return total;
}

}  // namespace engine
