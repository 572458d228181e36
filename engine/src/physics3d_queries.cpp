// Ray and overlap queries of the 3D world, and the sweeps the character
// controller moves with.

#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/scene_object.h"
#include "physics3d_world.h"

namespace engine {

using namespace detail;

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

constexpr float kHuge = 1e5f;

struct RayCallback3D final : btCollisionWorld::RayResultCallback {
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

struct OverlapCallback3D final : btCollisionWorld::ContactResultCallback {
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
    RayCallback3D cb;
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
    OverlapCallback3D cb;
    cb.probe = &probe;
    cb.mask = layerMask;
    cb.hitTriggers = hitTriggers;
    cb.out = &out;
    world_->contactTest(&probe, cb);
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->state_->serial < b->state_->serial; });
}

// ---------------------------------------------------------------- the controller's sweeps

namespace {

// Below this |cos| between a hit surface's normal and the sweep, the sweep only grazes it.
constexpr float kGrazing = 0.02f;

bool solidFor(const CharacterController& cc, const Collider* c) {
    return c && c->isPresent() && !c->isTrigger && c != &cc && c->gameObject() != cc.gameObject();
}

// Whether the controller's sweeps, its test for overlaps and its probe test the object of a
// broad-phase proxy at all. A body whose shapes are none of them solid for the controller (the
// hero's own body, whose shapes are on the controller's object) answers each of them with
// nothing: whatever part of it is met stands for one of those shapes.
bool sweepTests(const Physics3DWorld& world, const CharacterController& cc, int layer, btBroadphaseProxy* proxy) {
    auto* o = objectOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    if (!o || !world.layersCollide(layer, o->layer)) return false;
    if (o->kind == detail::Object3D::Kind::Shape) return solidFor(cc, o->collider);
    if (!o->children) return false;
    for (const Collider* c : *o->children)
        if (solidFor(cc, c)) return true;
    return false;
}

constexpr std::size_t kBoxCasts = 256;  // a power of two
constexpr int kShapeWords = 11;         // the moving shape and its two centres lead the key

void putWords(std::uint32_t* at, const btVector3& v) {
    for (int k = 0; k < 3; ++k) at[k] = std::bit_cast<std::uint32_t>(v[k]);
}

// The key's lead for a sweep of a capsule or a sphere, which is all the controller sweeps; false
// for any other shape, whose casts are not kept.
bool shapeWords(const btConvexShape& shape, const btVector3& from, const btVector3& to, std::uint32_t* key) {
    const int type = shape.getShapeType();
    key[0] = static_cast<std::uint32_t>(type);
    if (type == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& c = static_cast<const btCapsuleShape&>(shape);
        key[1] = std::bit_cast<std::uint32_t>(c.getRadius());
        key[2] = std::bit_cast<std::uint32_t>(c.getHalfHeight());
        key[3] = static_cast<std::uint32_t>(c.getUpAxis());
    } else if (type == SPHERE_SHAPE_PROXYTYPE) {
        key[1] = std::bit_cast<std::uint32_t>(static_cast<const btSphereShape&>(shape).getRadius());
        key[2] = key[3] = 0;
    } else {
        return false;
    }
    key[4] = std::bit_cast<std::uint32_t>(shape.getMargin());
    putWords(key + 5, from);
    putWords(key + 8, to);
    return true;
}

}  // namespace

bool Physics3DWorld::sweep(const CharacterController& cc, const btConvexShape& shape, Vector3 from, Vector3 to,
                           SweepHit& hit) {
    struct Callback final : btCollisionWorld::ClosestConvexResultCallback {
        const Physics3DWorld* world;
        const CharacterController* cc;
        int layer;
        btVector3 direction;
        Collider* collider = nullptr;
        Callback(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return sweepTests(*world, *cc, layer, proxy); }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            detail::Object3D* o = objectOf(r.m_hitCollisionObject);
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = o ? o->colliderAt(index) : nullptr;
            // The trigger flag is read as it is now: a hit handler may just have changed it.
            if (!solidFor(*cc, c) || !world->layersCollide(layer, c->gameObject()->layer())) return m_closestHitFraction;
            // A surface the move runs along (a wall the capsule slides down while pressed
            // against it) is touched at the start of every sweep; it must not stop the move.
            btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            if (n.length2() > 1e-12f && std::fabs(n.normalized().dot(direction)) < kGrazing) return m_closestHitFraction;
            collider = c;
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    };
    // Bullet's convex sweep, less its allowance for a shape that turns on the way: the capsule
    // never does, so the box that widens the ray through the broad phase is its own box, and
    // the objects come to the test in the same order.
    struct Sweeper final : btBroadphaseRayCallback {
        const btConvexShape* shape;
        btTransform from, to;
        Callback* cb;
        std::vector<BoxCast>* memo = nullptr;  // when the shape's casts are kept
        std::uint32_t key[BoxCast::kKey];
        bool process(const btBroadphaseProxy* proxy) override {
            if (cb->m_closestHitFraction == btScalar(0)) return false;  // nothing can come nearer
            auto* co = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (cb->needsCollision(co->getBroadphaseHandle())) {
                const btCollisionShape* target = co->getCollisionShape();
                if (memo && target->getShapeType() == BOX_SHAPE_PROXYTYPE)
                    castBox(co, static_cast<const btBoxShape&>(*target));
                else
                    btCollisionWorld::objectQuerySingle(shape, from, to, co, target, co->getWorldTransform(), *cb, 0);
            }
            return true;
        }
        // Bullet's query of one convex object, its cast taken from the kept ones when made before.
        void castBox(const btCollisionObject* co, const btBoxShape& box) {
            const btTransform& at = co->getWorldTransform();
            putWords(key + kShapeWords, box.getHalfExtentsWithoutMargin());
            key[kShapeWords + 3] = std::bit_cast<std::uint32_t>(box.getMargin());
            for (int row = 0; row < 3; ++row) putWords(key + kShapeWords + 4 + 3 * row, at.getBasis()[row]);
            putWords(key + kShapeWords + 13, at.getOrigin());
            std::uint32_t h = 2166136261u;
            for (std::uint32_t w : key) h = (h ^ w) * 16777619u;
            BoxCast& e = (*memo)[(h ^ (h >> 16)) & (kBoxCasts - 1)];
            if (!e.known || std::memcmp(e.key, key, sizeof key) != 0) {
                btConvexCast::CastResult r;
                r.m_allowedPenetration = 0;
                r.m_fraction = 2;  // never read by the cast; left as it is when no impact is found
                r.m_normal.setValue(0, 0, 0);
                r.m_hitPoint.setValue(0, 0, 0);
                btVoronoiSimplexSolver simplex;
                btGjkEpaPenetrationDepthSolver depth;
                btContinuousConvexCollision caster(shape, &box, &simplex, &depth);
                e.hit = caster.calcTimeOfImpact(from, to, at, at, r);
                e.fraction = r.m_fraction;
                e.normal = r.m_normal;
                e.point = r.m_hitPoint;
                std::memcpy(e.key, key, sizeof key);
                e.known = true;
            }
            if (!e.hit || !(e.normal.length2() > btScalar(0.0001)) || !(e.fraction < cb->m_closestHitFraction)) return;
            btVector3 n = e.normal;
            n.normalize();
            btCollisionWorld::LocalConvexResult result(co, nullptr, n, e.point, e.fraction);
            cb->addSingleResult(result, true);
        }
    };
    btVector3 a = toBt(from), b = toBt(to);
    Callback cb(a, b);
    cb.world = this;
    cb.cc = &cc;
    cb.layer = cc.gameObject()->layer();
    cb.direction = (b - a).normalized();
    Sweeper sweeper;
    sweeper.shape = &shape;
    sweeper.from = btTransform(btQuaternion::getIdentity(), a);
    sweeper.to = btTransform(btQuaternion::getIdentity(), b);
    sweeper.cb = &cb;
    if (shapeWords(shape, a, b, sweeper.key)) {
        if (boxCasts_.empty()) boxCasts_.resize(kBoxCasts);
        sweeper.memo = &boxCasts_;
    }
    // The ray as the broad phase reads it: a zero component of the direction stands for a
    // very large inverse.
    const btVector3 ray = b - a;
    const btVector3 dir = ray.fuzzyZero() ? btVector3(0, 0, 0) : ray.normalized();
    for (int k = 0; k < 3; ++k) {
        sweeper.m_rayDirectionInverse[k] = dir[k] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[k];
        sweeper.m_signs[k] = sweeper.m_rayDirectionInverse[k] < 0;
    }
    sweeper.m_lambda_max = dir.dot(ray);
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    if (nearCovers(cc, a, b, lo, hi, sweeper.m_rayDirectionInverse, sweeper.m_lambda_max)) {
        // The broad phase's test of each leaf as its walk makes it; the leaves left out of those
        // gathered lie apart from this sweep's box, and those gathered come in the walk's order.
        btVector3 bounds[2];
        for (const btDbvtNode* leaf : near_.leaves) {
            bounds[0] = leaf->volume.Mins() - hi;
            bounds[1] = leaf->volume.Maxs() - lo;
            btScalar tmin = 1;
            if (btRayAabb2(a, sweeper.m_rayDirectionInverse, sweeper.m_signs, bounds, tmin, 0, sweeper.m_lambda_max) &&
                !sweeper.process(static_cast<const btBroadphaseProxy*>(leaf->data)))
                break;  // the rest would do nothing either
        }
    } else {
        broadphase_->rayTest(a, b, sweeper, lo, hi);
    }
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

void Physics3DWorld::gatherNear(const CharacterController& cc, const btConvexShape& shape, Vector3 from, float reach) {
    near_.active = false;
    near_.leaves.clear();
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 at = toBt(from);
    if (!finite(at) || !finite(lo) || !finite(hi) || !std::isfinite(reach)) return;
    btScalar size = reach;
    for (int k = 0; k < 3; ++k) size = std::max({size, std::fabs(at[k]), std::fabs(lo[k]), std::fabs(hi[k])});
    // Well beyond what rounding in the sweeps and in the broad phase's test can come to.
    near_.slack = btScalar(1e-3) + btScalar(1e-5) * size;
    const btScalar grow = reach * btScalar(1.001) + 2 * near_.slack;
    near_.lo = at + lo - btVector3(grow, grow, grow);
    near_.hi = at + hi + btVector3(grow, grow, grow);
    const int layer = cc.gameObject()->layer();
    // As the broad phase's ray test walks: its moving tree, then its still one; of a node's
    // children the second first.
    const btDbvtAabbMm region = btDbvtAabbMm::FromMM(near_.lo, near_.hi);
    auto& stack = near_.stack;
    for (const btDbvt* tree : {&broadphase_->m_sets[0], &broadphase_->m_sets[1]}) {
        if (!tree->m_root) continue;
        stack.assign(1, tree->m_root);
        while (!stack.empty()) {
            const btDbvtNode* node = stack.back();
            stack.pop_back();
            if (!overlaps(node->volume, region)) {
                const btVector3& mi = node->volume.Mins();
                const btVector3& mx = node->volume.Maxs();
                // A box with a NaN in it can pass the ray test whatever the ray: the walk is left to the broad phase.
                if (std::isnan(mi.x()) || std::isnan(mi.y()) || std::isnan(mi.z()) || std::isnan(mx.x()) ||
                    std::isnan(mx.y()) || std::isnan(mx.z())) {
                    near_.leaves.clear();
                    return;
                }
                continue;
            }
            if (node->isinternal()) {
                stack.push_back(node->childs[0]);
                stack.push_back(node->childs[1]);
            } else {
                auto* co = static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(node->data)->m_clientObject);
                if (sweepTests(*this, cc, layer, co->getBroadphaseHandle())) near_.leaves.push_back(node);
            }
        }
    }
    near_.cc = &cc;
    near_.active = true;
}

bool Physics3DWorld::nearCovers(const CharacterController& cc, const btVector3& a, const btVector3& b, const btVector3& lo,
                                const btVector3& hi, const btVector3& inverse, btScalar length) const {
    if (!near_.active || near_.cc != &cc || !finite(inverse) || !std::isfinite(length)) return false;
    btVector3 boxLo = a, boxHi = a;
    boxLo.setMin(b);
    boxHi.setMax(b);
    boxLo += lo;
    boxHi += hi;
    const btScalar m = near_.slack;
    for (int k = 0; k < 3; ++k)
        if (!(boxLo[k] >= near_.lo[k] + m && boxHi[k] <= near_.hi[k] - m)) return false;
    return true;
}

bool Physics3DWorld::nearMissesAll(const CharacterController& cc, const btConvexShape& shape, const btTransform& at) const {
    if (!near_.active || near_.cc != &cc) return false;
    btVector3 lo, hi;
    shape.getAabb(at, lo, hi);
    if (!finite(lo) || !finite(hi)) return false;
    const btScalar m = near_.slack;
    for (int k = 0; k < 3; ++k)
        if (!(lo[k] >= near_.lo[k] + m && hi[k] <= near_.hi[k] - m)) return false;
    // The leaves of the contact test are those whose box meets the shape's: within the region,
    // all of them were gathered, of the objects the test would pass on.
    const btDbvtAabbMm box = btDbvtAabbMm::FromMM(lo, hi);
    for (const btDbvtNode* leaf : near_.leaves)
        if (overlaps(leaf->volume, box)) return false;
    return true;
}

bool Physics3DWorld::probe(const CharacterController& cc, Vector3 from, Vector3 to, Vector3& normal) {
    struct Callback final : btCollisionWorld::ClosestRayResultCallback {
        const Physics3DWorld* world;
        const CharacterController* cc;
        int layer;
        Callback(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return sweepTests(*world, *cc, layer, proxy); }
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
        bool needsCollision(btBroadphaseProxy* proxy) const override { return sweepTests(*world, *cc, layer, proxy); }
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
        if (nearMissesAll(cc, shape, probe.getWorldTransform())) break;  // the contact test would find nothing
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
