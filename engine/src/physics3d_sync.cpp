// Bringing what code changed since the last step into the 3D world: settings,
// placements, shapes and layers. Objects tell the world when they move or
// change their layer, so only those are looked at; settings are plain fields,
// compared member by member without touching the objects.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/scene_object.h"
#include "game_internals.h"
#include "physics3d_world.h"

namespace engine {

using namespace detail;

namespace {
// btTransform's ==, each row at once: the basis by the first three lanes of its rows, the origin
// by all four.
inline bool samePose(const btTransform& a, const btTransform& b) {
    auto eq = [](const btVector3& x, const btVector3& y) {
        return _mm_cmpeq_ps(_mm_loadu_ps(x.m_floats), _mm_loadu_ps(y.m_floats));
    };
    const btMatrix3x3& p = a.getBasis();
    const btMatrix3x3& q = b.getBasis();
    const __m128 rows = _mm_and_ps(_mm_and_ps(eq(p[0], q[0]), eq(p[1], q[1])), eq(p[2], q[2]));
    return (_mm_movemask_ps(rows) & 7) == 7 && _mm_movemask_ps(eq(a.getOrigin(), b.getOrigin())) == 0xf;
}
}  // namespace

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
    syncMoved();
    // Settings, after any was written (or a member joined or left).
    auto check = [&](const ColliderSlot& c) {
        if (!c.keyed || !sameKey(*c.c, c.key) || meshChanged(*c.c, *c.s)) syncColliderOne(*c.c, *c.s, *c.o);
    };
    if (detail::g_settingWrites != writesSeen_) {
        // Noted once all are checked: until then, a member's sync compares its settings.
        const std::uint64_t writes = detail::g_settingWrites;
        for (Rigidbody* rb : bodies_) applyBodySettings(*rb, false);
        // The walk is bound by memory: members far enough ahead are fetched while one is checked.
        constexpr std::size_t kAhead = 24;
        for (std::size_t i = 0; i < colliders_.size(); ++i) {
            if (i + kAhead < colliders_.size()) {
                const char* n = reinterpret_cast<const char*>(colliders_[i + kAhead].c);
                for (int at = 0; at < 192; at += 64) __builtin_prefetch(n + at);
            }
            check(colliders_[i]);
        }
        writesSeen_ = writes;
    } else {
        for (std::size_t i = 0; i < plain_.size(); ++i) check(colliders_[static_cast<std::size_t>(plain_[i]->state_->index)]);
    }
    for (Rigidbody* rb : bodies_)
        if (rb->state_->massDirty) refreshBody(*rb);
}

void Physics3DWorld::syncMoved() {
    // Moved by code, by a parent or by animation, or a new layer: bodies before the shapes
    // they carry, parents before children.
    watches_.drain([&](Rigidbody& rb) { syncBodyOne(rb); },
                   [&](Collider& c) { syncColliderOne(c, *c.state_, c.object()); });
}

bool Physics3DWorld::meshChanged(const Collider& c, const detail::Collider3DState& s) {
    if (c.shape_ != Collider::Shape::Mesh) return false;
    const auto& m = static_cast<const MeshCollider&>(c);
    return m.vertices.data() != s.meshVertices || m.triangles.data() != s.meshTriangles;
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
        // The controller passes through triggers: a trigger that moves cannot push into it.
        if (!controller && !(s.trigger && c.isTrigger)) ++changes_;
        if (const std::uint64_t parents = detail::parentChanges();
            !controller && (parents != s.keyParents || bodyEpoch_ != s.keyBodies)) {
            const std::uint64_t key = bodyKeyOf(o);
            if (key != s.bodyKey) {
                if (nearestBody(c) != s.body) {
                    detach(c);
                    attach(c);
                    return;
                }
                s.bodyKey = key;
            }
            s.keyParents = parents;
            s.keyBodies = bodyEpoch_;
        }
        if (absolute(o.lossyScale()) != s.scale) {
            rebuild = true;
        } else if (s.co) {
            btTransform t = poseOf(c);
            if (!samePose(t, s.co->getWorldTransform())) {
                if (!s.body && !controller && !s.moved) {
                    // A collider moved by code counts as kinematic from now on.
                    s.moved = true;
                    setOwnFlags(c);
                    s.co->setWorldTransform(t);
                    world_->refreshBroadphaseProxy(s.co.get());
                } else {
                    s.co->setWorldTransform(t);
                    world_->placeBox(s.co.get());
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
    // The last check of every member's settings left each shape built from them: until a setting
    // is written again, only the plain fields of meshes and controllers may have changed.
    const bool plain = controller || c.shape_ == Collider::Shape::Mesh;
    if ((plain || detail::g_settingWrites != writesSeen_) && (!sameKey(c, s.key) || meshChanged(c, s))) rebuild = true;
    if (rebuild) {
        // A moved collider stays kinematic through the rebuild.
        detach(c);
        attach(c);
    }
}

}  // namespace engine
