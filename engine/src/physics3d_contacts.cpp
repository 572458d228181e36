// Contact pairs of the 3D world and their call-backs.
//
// After each step the world reads Bullet's contact manifolds: a pair of
// colliders touches while one of its points lies at or inside the surface
// (within a small margin once it has entered, so that resting contacts do
// not flicker). The controller keeps its skin width away from solid
// surfaces, so it meets them through its hit call-back, not here. Exits for
// a collider that is disabled, deactivated or destroyed go out at that
// moment, while both colliders still exist.

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/scene_object.h"
#include "physics3d_world.h"

namespace engine {

using detail::fromBt;
using detail::kEnter;
using detail::kExit;
using detail::kStay;
using detail::objectOf;

namespace {

constexpr float kEnterDistance = 0.0f;
constexpr float kStayDistance = 0.02f;
// The depth given to a trigger pair whose shapes' cores overlap: inside, by no measured amount.
constexpr float kInside = -1e-3f;
// Kept out of the room a touching trigger pair has before it parts, for rounding.
constexpr float kSlackMargin = 2e-3f;

// A plain convex shape with an object of its own: a trigger pair of two such
// is tested by distance alone.
const btConvexShape* plainConvex(const btCollisionObject* co) {
    const btCollisionShape* s = co->getCollisionShape();
    if (!s || !s->isConvex() || s->isCompound()) return nullptr;
    const detail::Object3D* o = objectOf(co);
    return o && o->kind == detail::Object3D::Kind::Shape ? static_cast<const btConvexShape*>(s) : nullptr;
}

// Bullet's equality of two bases (a NaN equals nothing, -0 equals 0), a row at a time.
[[gnu::always_inline]] inline bool sameBasis(const btMatrix3x3& a, const btMatrix3x3& b) {
    const auto row = [&](int i) { return _mm_cmpeq_ps(_mm_loadu_ps(a[i].m_floats), _mm_loadu_ps(b[i].m_floats)); };
    return (_mm_movemask_ps(_mm_and_ps(_mm_and_ps(row(0), row(1)), row(2))) & 7) == 7;
}

// Bullet's length of a vector, its square root taken by the processor's own
// instruction rather than the library call, to the same bits.
float length(const btVector3& v) { return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(v.length2()))); }

// Whether the dispatcher would test the pair at all: what Bullet's own
// dispatcher asks, read from the objects without the call. The world joins no
// bodies by constraints and sets no pair aside, so that every object collides
// with every other as far as that asks: only whether one of them is awake is
// left, which spares a line of each object.
[[gnu::always_inline]] inline bool dispatcherTests(const btCollisionObject* a, const btCollisionObject* b) {
    // The second asked first: of a kept pair, mostly a still volume and a shape moving in it.
    return b->isActive() || a->isActive();
}

// The update revision of an object whose placement holds finite numbers only, -1 for any other:
// such a placement, unchanged, is equal to itself in basis and origin.
int finiteRevision(const btCollisionObject* co) {
    const btTransform& t = co->getWorldTransform();
    const btMatrix3x3& m = t.getBasis();
    using detail::finite;
    const bool ok = finite(m[0]) && finite(m[1]) && finite(m[2]) && finite(t.getOrigin());
    return ok && co->getUpdateRevisionInternal() >= 0 ? co->getUpdateRevisionInternal() : -1;
}

bool isSphere(const btConvexShape* s) { return s->getShapeType() == SPHERE_SHAPE_PROXYTYPE; }
bool isBox(const btConvexShape* s) { return s->getShapeType() == BOX_SHAPE_PROXYTYPE; }

// Two spheres: Bullet's own test for the pair is a few sums, cheaper than any search.
bool closedForm(const btConvexShape* a, const btConvexShape* b) { return isSphere(a) && isSphere(b); }

// A sphere against a box, in closed form: the distance from the sphere's
// centre to the nearest point of the box, less the radius. Bullet itself
// sends this pair to its general search, whose depth search is the dearest
// part of a frame when many small spheres float inside large volumes.
// Returns the witnesses on a and on b (as the distance search does).
float sphereBoxDistance(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb,
                        btVector3& onA, btVector3& onB, bool& inside, float& signedGap) {
    const bool boxIsA = isBox(a);
    const auto* box = static_cast<const btBoxShape*>(boxIsA ? a : b);
    const auto* sphere = static_cast<const btSphereShape*>(boxIsA ? b : a);
    const btTransform& boxAt = boxIsA ? ta : tb;
    const btVector3 centre = (boxIsA ? tb : ta).getOrigin();
    const btVector3 half = box->getHalfExtentsWithMargin();
    const btVector3 local = boxAt.invXform(centre);
    const btVector3 nearest(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                            btClamped(local.z(), -half.z(), half.z()));
    inside = nearest == local;
    const btVector3 onBox = boxAt(nearest);
    btVector3 towardsCentre = centre - onBox;
    const float gap = towardsCentre.length();
    const float radius = sphere->getRadius();
    const btVector3 onSphere = gap > SIMD_EPSILON ? centre - towardsCentre * (radius / gap) : centre;
    onA = boxIsA ? onBox : onSphere;
    onB = boxIsA ? onSphere : onBox;
    // Inside, the gap is less the way out through the nearest face.
    const btVector3 room = half - local.absolute();
    signedGap = inside ? -room[room.minAxis()] - radius : gap - radius;
    return gap - radius;
}

// A capsule with an end of its core inside a box's core, as the distance
// search sees them: the two overlap, at the least, until they have moved
// apart by that end's room to the nearest face plus the capsule's radius.
// That room, or 0 with no end inside (and for other shapes).
float capsuleInBoxRoom(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb) {
    const bool boxIsA = isBox(a);
    const btConvexShape* other = boxIsA ? b : a;
    if ((!boxIsA && !isBox(b)) || other->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return 0;
    const auto* box = static_cast<const btBoxShape*>(boxIsA ? a : b);
    const auto* capsule = static_cast<const btCapsuleShape*>(other);
    const btTransform& boxAt = boxIsA ? ta : tb;
    const btTransform& capsuleAt = boxIsA ? tb : ta;
    const btVector3 half = box->getHalfExtentsWithoutMargin();
    btVector3 end(0, 0, 0);
    end[capsule->getUpAxis()] = capsule->getHalfHeight();
    float room = 0;
    for (const btVector3& e : {end, -end}) {
        const btVector3 local = boxAt.invXform(capsuleAt(e));
        const btVector3 r = half - local.absolute();
        if (r.x() > 0 && r.y() > 0 && r.z() > 0) room = std::max(room, r[r.minAxis()]);
    }
    return room > 0 ? room + capsule->getRadius() : 0;
}

// Two boxes whose cores overlap, as the distance search sees them, with the
// centre of one inside the other's core: they overlap, at the least, until
// they have moved apart by that centre's room to the nearest face. The larger
// room of the two centres, or 0 with neither inside (and for other shapes).
float boxInBoxRoom(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb) {
    if (!isBox(a) || !isBox(b)) return 0;
    float room = 0;
    const auto centreIn = [&](const btConvexShape* box, const btTransform& boxAt, const btVector3& centre) {
        const btVector3 local = boxAt.invXform(centre);
        const btVector3 r = static_cast<const btBoxShape*>(box)->getHalfExtentsWithoutMargin() - local.absolute();
        if (r.x() > 0 && r.y() > 0 && r.z() > 0) room = std::max(room, r[r.minAxis()]);
    };
    centreIn(a, ta, tb.getOrigin());
    centreIn(b, tb, ta.getOrigin());
    return room;
}

// Two boxes turned alike (level volumes and zones mostly stand square to the
// axes), in closed form: the gaps between their cores along the shared axes,
// less both margins, the measure the distance search takes. Deep inside a
// large volume that search runs long before it gives up. False when the
// boxes are turned apart; `inside` when the cores overlap.
bool alignedBoxesDistance(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb,
                          float& distance, bool& inside, float& signedDistance) {
    if (!isBox(a) || !isBox(b) || !(ta.getBasis() == tb.getBasis())) return false;
    const auto* boxA = static_cast<const btBoxShape*>(a);
    const auto* boxB = static_cast<const btBoxShape*>(b);
    const btVector3 centre = ta.invXform(tb.getOrigin());  // b's centre in a's frame
    const btVector3 reach = boxA->getHalfExtentsWithoutMargin() + boxB->getHalfExtentsWithoutMargin();
    const btVector3 gap(std::max(btFabs(centre.x()) - reach.x(), btScalar(0)),
                        std::max(btFabs(centre.y()) - reach.y(), btScalar(0)),
                        std::max(btFabs(centre.z()) - reach.z(), btScalar(0)));
    inside = gap.isZero();
    distance = gap.length() - a->getMargin() - b->getMargin();
    const btVector3 overlap = reach - centre.absolute();
    signedDistance = inside ? -overlap[overlap.minAxis()] - a->getMargin() - b->getMargin() : distance;
    return true;
}

// What a side's receivers handle, read again from the lists as they stand.
[[gnu::noinline]] void listenAgain(detail::Collider3DState& s, const SceneObject& o, const SceneObject* bo) {
    unsigned listens = 0;
    for (const auto& comp : o.components()) listens |= comp->callbackFlags();
    if (bo)
        for (const auto& comp : bo->components()) listens |= comp->callbackFlags();
    s.listens = listens;
    s.shapeList.take(o);
    s.bodyList = {};
    if (bo) s.bodyList.take(*bo);
    s.listenBody = bo;
    s.listenKnown = true;
}

}  // namespace

std::uint64_t Physics3DWorld::pairKey(const Collider* a, const Collider* b) {
    return detail::pairKeyOf(a->state_->serial, b->state_->serial);
}

std::size_t Physics3DWorld::findOrAddPair(Collider* a, Collider* b) {
    if (a->state_->serial > b->state_->serial) std::swap(a, b);
    std::uint64_t key = pairKey(a, b);
    auto [it, inserted] = pairIndex_.try_emplace(key, static_cast<std::uint32_t>(pairs_.size()));
    if (inserted) {
        Pair p;
        p.a = a;
        p.b = b;
        p.key = key;
        p.serial = ++nextPairSerial_;
        pairs_.push_back(p);
    }
    return it->second;
}

void Physics3DWorld::killPair(std::size_t i) {
    Pair& p = pairs_[i];
    if (p.dead) return;
    p.dead = true;
    pairIndex_.erase(p.key);
}

void Physics3DWorld::compactPairs(bool dropIdle) {
    for (std::size_t i = 0; i < pairs_.size();) {
        Pair& p = pairs_[i];
        if (dropIdle && !p.dead && !p.track.reported && p.stamp != step_) killPair(i);
        if (!p.dead) {
            ++i;
            continue;
        }
        if (i + 1 != pairs_.size()) {
            pairs_[i] = pairs_.back();
            if (!pairs_[i].dead) pairIndex_[pairs_[i].key] = static_cast<std::uint32_t>(i);
        }
        pairs_.pop_back();
    }
}

bool Physics3DWorld::stillTouching(btBroadphasePair& pair, btDispatcher&, std::size_t tableSize) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // The note names the entry of the table; the entry, kept from the step before by a test of
    // these very objects, names them back. Bullet's pair outlives neither object, nor a new layer
    // of either, nor a new layer matrix (each gives the objects new pairs, without notes).
    const auto noted = reinterpret_cast<std::uintptr_t>(pair.m_internalInfo1);
    const std::size_t at = static_cast<std::size_t>(noted >> 32) - 1;
    if (at >= tableSize) return false;
    Pair* p = &pairs_[at];
    if (p->dead || p->serial != static_cast<std::uint32_t>(noted) || p->testedObject[0] != a || p->testedObject[1] != b)
        return false;
    if (!p->kept || p->stamp + 1 != step_ || !p->track.reported || !p->trigger) return false;
    if (!dispatcherTests(a, b)) return false;
    // How far one of them moved since the test; none for an object not placed since (its
    // placement finite): the same basis, and an origin that differs by zero.
    const auto movedBy = [&](const btCollisionObject* co, int side, float& by) __attribute__((always_inline)) {
        if (co->getUpdateRevisionInternal() == p->testedRevision[side]) {
            by = 0;
            return true;
        }
        const btTransform& t = co->getWorldTransform();
        if (!sameBasis(t.getBasis(), p->testedAt[side].getBasis())) return false;
        by = length(t.getOrigin() - p->testedAt[side].getOrigin());
        return true;
    };
    float movedA = 0, movedB = 0;
    if (!movedBy(a, 0, movedA) || !movedBy(b, 1, movedB)) return false;
    // Moved apart by no more than the room they had, whichever way: they touch still.
    const float moved = movedA + movedB;
    if (!(moved < p->slack - kSlackMargin)) return false;
    p->stamp = step_;
    p->kept = true;
    return true;
}

bool Physics3DWorld::keptTouching(btBroadphasePair& pair, btDispatcher& d, std::size_t tableSize) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const bool noResponse = (a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE;
    return noResponse && pair.m_internalInfo1 && stillTouching(pair, d, tableSize);
}

void Physics3DWorld::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    Physics3DWorld& world = *static_cast<Dispatcher&>(d).world;
    if (world.keptTouching(pair, d, world.pairs_.size())) return;
    testPair(pair, d, info);
}

void Physics3DWorld::testPair(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const btConvexShape* sa = nullptr;
    const btConvexShape* sb = nullptr;
    // A trigger reports no contact points and pushes nothing: the touch alone
    // is wanted, and the closest-point search gives it without the depth
    // search that a shape deep inside a large volume costs.
    const bool noResponse = (a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (noResponse && (sa = plainConvex(a)) && (sb = plainConvex(b)) && !closedForm(sa, sb)) {
        if (!d.needsCollision(a, b)) return;
        btGjkEpaSolver2::sResults r;
        const btTransform& ta = a->getWorldTransform();
        const btTransform& tb = b->getWorldTransform();
        btVector3 guess = tb.getOrigin() - ta.getOrigin();
        if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
        TriggerTouch t;
        bool inside = false;
        if ((isSphere(sa) && isBox(sb)) || (isBox(sa) && isSphere(sb))) {
            btVector3 onA, onB;
            float signedGap = 0;
            t.distance = sphereBoxDistance(sa, ta, sb, tb, onA, onB, inside, signedGap);
            t.slack = kStayDistance - signedGap;
            if (inside) {
                t.distance = kInside;
                t.point = fromBt((ta.getOrigin() + tb.getOrigin()) * 0.5f);
                t.normal = fromBt(guess.normalized());
            } else if (t.distance > kStayDistance) {
                t.distance = kStayDistance * 2;  // apart: nothing to note
            } else {
                t.point = fromBt((onA + onB) * 0.5f);
                const btVector3 n = onB - onA;
                t.normal = n.fuzzyZero() ? fromBt(guess.normalized()) : fromBt(t.distance < 0 ? -n.normalized() : n.normalized());
            }
        } else if (float signedDistance = 0; alignedBoxesDistance(sa, ta, sb, tb, t.distance, inside, signedDistance)) {
            t.slack = kStayDistance - signedDistance;
            // Only the touch matters to a trigger pair: the point and normal are a plain estimate.
            if (inside) t.distance = kInside;
            else if (t.distance > kStayDistance) t.distance = kStayDistance * 2;  // apart: nothing to note
            t.point = fromBt((ta.getOrigin() + tb.getOrigin()) * 0.5f);
            t.normal = fromBt(guess.normalized());
        } else if (btGjkEpaSolver2::Distance(sa, ta, sb, tb, guess, r)) {
            t.distance = r.distance - sa->getMargin() - sb->getMargin();
            t.slack = kStayDistance - t.distance;
            if (t.distance > kStayDistance) {
                t.distance = kStayDistance * 2;  // apart: nothing to note
            } else {
                t.point = fromBt((r.witnesses[0] + r.witnesses[1]) * 0.5f);
                btVector3 n = r.witnesses[1] - r.witnesses[0];
                t.normal = n.fuzzyZero() ? fromBt(guess.normalized()) : fromBt(n.normalized());
            }
        } else if (r.status == btGjkEpaSolver2::sResults::Penetrating) {
            t.distance = kInside;
            t.slack = std::max(capsuleInBoxRoom(sa, ta, sb, tb), boxInBoxRoom(sa, ta, sb, tb));
            t.point = fromBt((ta.getOrigin() + tb.getOrigin()) * 0.5f);
            btVector3 n = guess.normalized();
            t.normal = fromBt(n);
        } else {
            btCollisionDispatcher::defaultNearCallback(pair, d, info);
            return;
        }
        // A pair that was solid until now keeps no manifold of its old kind.
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            d.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        if (t.distance > kStayDistance) return;
        t.a = objectOf(a);
        t.b = objectOf(b);
        t.pair = &pair;
        // A pair already in the table is noted now; new ones wait for the scan, which adds them in order.
        Physics3DWorld& world = *static_cast<Dispatcher&>(d).world;
        if (!world.touchKnown(t)) world.triggerTouches_.push_back(t);
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, d, info);
}

Physics3DWorld::Pair* Physics3DWorld::pairAt(const void* place, const Collider* ca, const Collider* cb) {
    if (!place) return nullptr;
    const auto noted = reinterpret_cast<std::uintptr_t>(place);
    const std::size_t at = static_cast<std::size_t>(noted >> 32) - 1;
    if (at >= pairs_.size()) return nullptr;
    Pair& p = pairs_[at];
    if (p.dead || p.serial != static_cast<std::uint32_t>(noted) || !((p.a == ca && p.b == cb) || (p.a == cb && p.b == ca)))
        return nullptr;
    return &p;
}

void Physics3DWorld::note(Pair& p, const Collider* ca, bool trigger, float d, Vector3 point, Vector3 normalTowardsCb) {
    if (!p.track.reported && d > kEnterDistance) return;
    if (p.stamp != step_) {
        p.stamp = step_;
        p.count = 0;
    }
    p.trigger = trigger;
    if (p.count < Collision::kMaxContacts) {
        p.point[p.count] = point;
        p.normal[p.count] = ca == p.a ? normalTowardsCb : -normalTowardsCb;
        p.separation[p.count] = d;
        ++p.count;
    }
}

bool Physics3DWorld::touchKnown(const TriggerTouch& t) {
    Collider* ca = t.a->collider;
    Collider* cb = t.b->collider;
    if (!ca || !cb || ca == cb || !layersCollide(t.a->layer, t.b->layer)) return false;
    Pair* p = pairAt(t.pair->m_internalInfo1, ca, cb);
    if (!p) return false;
    // A pair of plain shapes tested as a trigger pair: one of them is a trigger.
    note(*p, ca, true, t.distance, t.point, t.normal);
    p->kept = false;
    if (p->stamp == step_ && t.slack > kSlackMargin) {
        const auto* a = static_cast<const btCollisionObject*>(t.pair->m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(t.pair->m_pProxy1->m_clientObject);
        p->kept = true;
        p->slack = t.slack;
        p->testedAt[0] = a->getWorldTransform();
        p->testedAt[1] = b->getWorldTransform();
        p->testedObject[0] = a;
        p->testedObject[1] = b;
        p->testedRevision[0] = finiteRevision(a);
        p->testedRevision[1] = finiteRevision(b);
    }
    return true;
}

void Physics3DWorld::fetchAhead(const btBroadphasePair& pair, std::size_t tableSize) const {
    // Bullet tests its pairs in the order of its array. The entries of ours that the pairs a
    // little ahead name are far apart in memory: fetched now, they are there when tested.
    static_assert(offsetof(Pair, testedAt) == 64 && sizeof(btTransform) == 64, "a moved side's placement is one line");
    if (const auto noted = reinterpret_cast<std::uintptr_t>(pair.m_internalInfo1)) {
        const std::size_t at = static_cast<std::size_t>(noted >> 32) - 1;
        if (at < tableSize) {
            __builtin_prefetch(&pairs_[at]);
            __builtin_prefetch(&pairs_[at].testedAt[1]);
        }
    }
    __builtin_prefetch(pair.m_pProxy0->m_clientObject);
    __builtin_prefetch(pair.m_pProxy1->m_clientObject);
}

void Physics3DWorld::Dispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info,
                                                           btDispatcher* d) {
    // Bullet's own walk sorts the pairs first when asked to; the near call-back adds or
    // removes none, so that the walk goes on to the end of the array as it stands.
    if (info.m_deterministicOverlappingPairs) {
        btCollisionDispatcher::dispatchAllCollisionPairs(cache, info, d);
        return;
    }
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    const btNearCallback near = getNearCallback();
    if (near != &Physics3DWorld::nearCallback) {
        for (int i = 0; i < pairs.size(); ++i) near(pairs[i], *this, info);
        return;
    }
    // The world's own call-back, its first look taken here. The tests note touches in the
    // table and add none to it: its size is read once for the walk.
    const std::size_t tableSize = world->pairs_.size();
    for (int i = 0; i < pairs.size(); ++i) {
        if (i + 2 < pairs.size()) world->fetchAhead(pairs[i + 2], tableSize);
        if (!world->keptTouching(pairs[i], *this, tableSize)) testPair(pairs[i], *this, info);
    }
}

void Physics3DWorld::touch(Collider* ca, Collider* cb, float d, Vector3 point, Vector3 normalTowardsCb,
                           std::uint64_t& lastKey, std::size_t& last, void** place) {
    if (!ca || !cb || ca == cb) return;
    if (!layersCollide(ca->gameObject()->layer(), cb->gameObject()->layer())) return;
    // Where the pair stood in the table at the last step, as Bullet's pair
    // keeps it: a pair that touches step after step is found without the
    // look-up. Trusted only while the entry there is still that pair.
    Pair* known = place ? pairAt(*place, ca, cb) : nullptr;
    std::size_t index = known ? static_cast<std::size_t>(known - pairs_.data()) : pairs_.size();
    if (!known) {
        std::uint64_t key = pairKey(ca, cb);
        if (key == lastKey && last < pairs_.size()) {
            index = last;
        } else {
            auto it = pairIndex_.find(key);
            if (it != pairIndex_.end()) index = it->second;
            else if (d <= kEnterDistance) index = findOrAddPair(ca, cb);
            else return;
            lastKey = key;
            last = index;
        }
        if (place)
            *place = reinterpret_cast<void*>((static_cast<std::uintptr_t>(index + 1) << 32) | pairs_[index].serial);
    }
    note(pairs_[index], ca, ca->state_->trigger || cb->state_->trigger, d, point, normalTowardsCb);
    pairs_[index].kept = false;
}

void Physics3DWorld::scanContacts() {
    const int manifolds = dispatcher_->getNumManifolds();
    std::uint64_t lastKey = 0;
    std::size_t last = 0;
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* man = dispatcher_->getManifoldByIndexInternal(m);
        const int points = man->getNumContacts();
        if (points == 0) continue;
        detail::Object3D* oa = objectOf(man->getBody0());
        detail::Object3D* ob = objectOf(man->getBody1());
        if (!oa || !ob) continue;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = man->getContactPoint(j);
            float d = pt.getDistance();
            if (d > kStayDistance) continue;
            // Bullet's normal points from the second object towards the first.
            touch(oa->colliderAt(pt.m_index0), ob->colliderAt(pt.m_index1), d,
                  fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), -fromBt(pt.m_normalWorldOnB),
                  lastKey, last);
        }
    }
    // Shapes placed since the test may have added pairs, and Bullet may then have moved them all.
    const bool pairsStayed = world_->getPairCache()->getOverlappingPairArrayPtr() == pairArray_;
    for (const TriggerTouch& t : triggerTouches_)
        touch(t.a->collider, t.b->collider, t.distance, t.point, t.normal, lastKey, last,
              pairsStayed ? &t.pair->m_internalInfo1 : nullptr);
}

bool Physics3DWorld::hears(const Collider& c, unsigned flag) {
    auto* s = c.state_.get();
    // A side known to handle the call goes to the delivery unasked: that walks the lists as they
    // stand, so a verdict grown stale since costs a walk that calls no one, never a call.
    if (s && s->listenKnown && (s->listens & flag)) [[likely]]
        return true;
    const SceneObject* o = c.gameObject();
    if (!s || !o) [[unlikely]]
        return true;  // left to the delivery's own checks
    const SceneObject* bo = bodyObjectOf(c);
    if (bo == o) bo = nullptr;
    // Known to handle none of it while both lists stand as they were seen. A list's look misses a
    // last component freed and another made at its address but for that component's call-backs,
    // which must be the ones seen.
    if (s->listenKnown && bo == s->listenBody && s->shapeList.same(*o) && (!bo || s->bodyList.same(*bo))) [[likely]]
        return false;
    listenAgain(*s, *o, bo);
    return (s->listens & flag) != 0;
}

// Inlined into the walk, where most pairs stay and most sides hear nothing.
__attribute__((always_inline)) inline bool Physics3DWorld::deliverPhase(int phase, bool trigger, Collider* a,
                                                                        Collider* b, std::size_t i,
                                                                        std::uint32_t serial) {
    const unsigned flag = contactCallbackFlag(true, trigger, phase);
    // Both sides, a first, asked side by side (the first side's call-backs may give the second a
    // listener); the second hears nothing once a call-back has ended the pair. The pair stands
    // as the walk found it until a call-back runs: a side that hears nothing leaves it so.
    const auto side = [&](Collider* self, Collider* other, bool selfIsA) __attribute__((always_inline)) {
        if (trigger && phase == kStay)
            detail::triggerPhaseCalls<Collider, detail::kStay>(game(), self, other, bodyObjectOf(*self));
        else if (trigger)
            detail::deliverTriggerSide(game(), static_cast<detail::ContactPhase>(phase), self, other, bodyObjectOf(*self));
        else
            deliverSide(phase, false, self, other, phase == kExit ? nullptr : &pairs_[i], selfIsA, bodyObjectOf(*self));
    };
    if (hears(*a, flag)) {
        side(a, b, true);
        if (!pairAlive(i, serial)) return false;
    }
    if (!hears(*b, flag)) return true;
    side(b, a, false);
    return pairAlive(i, serial);
}

void Physics3DWorld::dispatch() {
    dispatching_ = true;
    // Who hears a pair's call-back is read from both shapes' objects and their component lists,
    // scattered in memory, one load waiting on the other: for the pairs a little ahead, each
    // link is fetched while this pair is delivered, the next link a pair later.
    // Inlined: on its own, a function that only fetches counts as doing nothing and is dropped.
    auto fetchAhead = [&](std::size_t i) __attribute__((always_inline)) {
        const std::size_t size = pairs_.size();
        const Pair* ahead = pairs_.data() + i;
        // The shapes of a pair gone since are fetched for nothing, and read no further.
        if (i + 4 < size) {
            __builtin_prefetch(ahead[4].a);
            __builtin_prefetch(ahead[4].b);
        }
        if (i + 2 < size && !ahead[2].dead)
            for (const Collider* c : {ahead[2].a, ahead[2].b}) {
                __builtin_prefetch(c->state_.get());
                if (const SceneObject* o = c->gameObject()) __builtin_prefetch(&o->components());
            }
        if (i + 1 < size && !ahead[1].dead)
            for (const Collider* c : {ahead[1].a, ahead[1].b})
                if (const SceneObject* o = c->gameObject(); o && !o->components().empty())
                    __builtin_prefetch(&o->components().back());
    };
    const std::size_t n = pairs_.size();
    bool idle = false;  // a live pair that neither touches nor is owed an exit, which the compaction drops
    for (std::size_t i = 0; i < n && i < pairs_.size(); ++i) {
        fetchAhead(i);
        Pair& p = pairs_[i];
        if (p.dead) continue;
        bool touching = p.stamp == step_;
        if (touching && p.track.reported && p.trigger == p.track.reportedTrigger) {
            // A stay, the most common event by far, as advance() finds it: nothing to commit.
            deliverPhase(kStay, p.trigger, p.a, p.b, i, p.serial);
            continue;
        }
        bool trigger = touching && p.trigger;  // the kind matters only to a pair that touches
        bool wasTrigger = p.track.reportedTrigger;
        detail::PairEvent ev = p.track.advance(touching, trigger, false);
        idle |= !touching && !p.track.reported;
        if (ev == detail::PairEvent::None || ev == detail::PairEvent::EnterExit) continue;  // no blips here
        Collider* a = p.a;
        Collider* b = p.b;
        std::uint32_t serial = p.serial;
        using E = detail::PairEvent;
        // A flip is the exit of the old kind, then, while the pair lasts, the enter of the new.
        const bool exits = ev == E::Exit || ev == E::Flip;
        const int phase = ev == E::Stay ? kStay : exits ? kExit : kEnter;
        if (deliverPhase(phase, exits ? wasTrigger : trigger, a, b, i, serial) && ev == E::Flip)
            deliverPhase(kEnter, trigger, a, b, i, serial);
    }
    dispatching_ = false;
    // Every pair live (each in the index) and none idle: the compaction would leave them as they are.
    if (idle || pairs_.size() != n || pairIndex_.size() != n) compactPairs(true);
}

SceneObject* Physics3DWorld::bodyObjectOf(const Collider& c) const {
    return c.state_ && c.state_->body ? c.state_->body->gameObject() : c.gameObject();
}

Vector3 Physics3DWorld::velocityOf(const Collider& c, bool beforeStep) const {
    const auto* s = c.state_.get();
    if (s && s->body && s->body->state_ && s->body->state_->rb) {
        const auto& bs = *s->body->state_;
        return fromBt(beforeStep && !bs.isKinematic ? bs.velocityBefore : bs.rb->getLinearVelocity());
    }
    if (c.shape_ == Collider::Shape::Controller) return static_cast<const CharacterController&>(c).velocity();
    return {};
}

void Physics3DWorld::deliverSide(int phase, bool trigger, Collider* self, Collider* other, const Pair* pair,
                                 bool selfIsA, SceneObject* selfBodyObject) {
    // Filled before the first call-back, while the pair still stands where it was in the table.
    detail::deliverSide(game(), static_cast<detail::ContactPhase>(phase), trigger, self, other, selfBodyObject,
                        [&](Collision& rec) {
                            int count = pair ? std::min(pair->count, Collision::kMaxContacts) : 0;
                            for (int k = 0; k < count; ++k) {
                                ContactPoint& cp = rec.contactPoints[static_cast<std::size_t>(k)];
                                cp.point = pair->point[k];
                                cp.normal = selfIsA ? -pair->normal[k] : pair->normal[k];
                                cp.separation = pair->separation[k];
                                cp.thisCollider = self;
                                cp.otherCollider = other;
                            }
                            rec.contactCount = count;
                            rec.collider = other;
                            rec.rigidbody = other->attachedRigidbody();
                            rec.gameObject = other->gameObject();
                            // An enter reports the speed at which they met, from before the solver stopped them.
                            rec.relativeVelocity = velocityOf(*other, phase == kEnter) - velocityOf(*self, phase == kEnter);
                        });
}

void Physics3DWorld::exitAllPairsOf(Collider& c, SceneObject* bodyObject) {
    std::vector<detail::OwedExit<Collider>> owed;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (p.dead || (p.a != &c && p.b != &c)) continue;
        if (p.track.reported) owed.push_back({Ref<Collider>(p.a == &c ? p.b : p.a), p.track.reportedTrigger, p.a == &c});
        killPair(i);
    }
    if (!dispatching_) compactPairs(false);
    detail::deliverOwedExits(
        c, bodyObject, owed,
        [&](Collider* self, Collider* other, bool trigger, bool selfIsA, SceneObject* selfBodyObject) {
            deliverSide(kExit, trigger, self, other, nullptr, selfIsA, selfBodyObject);
        },
        [&](const Collider& other) { return bodyObjectOf(other); });
}

}  // namespace engine
