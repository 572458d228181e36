#include "physics3d_world.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btQuickprof.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <xmmintrin.h>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "game_internals.h"

namespace engine {

ENGINE_REGISTER_MODULE(Physics3DWorld, 210);

namespace detail {

namespace {
// A shape that never moves sleeps for good, so the detection, which passes sleeping objects by,
// never boxes one.
bool staticShape(const btCollisionObject* co) {
    const Object3D* o = objectOf(co);
    return co->getInternalType() == btCollisionObject::CO_COLLISION_OBJECT && o && o->isStatic && co->isStaticObject() &&
           co->getActivationState() == ISLAND_SLEEPING;
}
}  // namespace

void World3D::updateAabbs() {
    ++detections_;
    auto* tree = static_cast<btDbvtBroadphase*>(m_broadphasePairCache);
    if (m_forceUpdateAllAabbs) {
        for (int i = 0; i < m_collisionObjects.size(); ++i) boxObject(m_collisionObjects[i], tree);
        return;
    }
    if (!hasMovers_) {
        movers_.clear();
        for (int i = 0; i < m_collisionObjects.size(); ++i)
            if (btCollisionObject* co = m_collisionObjects[i]; !staticShape(co)) movers_.push_back(co);
        hasMovers_ = true;
    }
    for (btCollisionObject* co : movers_) boxObject(co, tree);
}

std::size_t World3D::moverPlace(int at) const {
    // The movers are in the world's order, so by their places in its list.
    return static_cast<std::size_t>(
        std::partition_point(movers_.begin(), movers_.end(),
                             [at](const btCollisionObject* m) { return m->getWorldArrayIndex() < at; }) -
        movers_.begin());
}

bool World3D::inWorld(const btCollisionObject* co) const {
    const int at = co->getWorldArrayIndex();
    return at >= 0 && at < m_collisionObjects.size() && m_collisionObjects[at] == co;
}

void World3D::kindChanged(btCollisionObject* co) {
    // Not in the world yet: it is looked at as it joins.
    if (!hasMovers_ || !inWorld(co)) return;
    const std::size_t p = moverPlace(co->getWorldArrayIndex());
    const bool listed = p < movers_.size() && movers_[p] == co;
    if (staticShape(co) == !listed) return;
    if (listed) movers_.erase(movers_.begin() + static_cast<std::ptrdiff_t>(p));
    else movers_.insert(movers_.begin() + static_cast<std::ptrdiff_t>(p), co);
}

void World3D::boxObject(btCollisionObject* co, btDbvtBroadphase* tree) {
    if (!m_forceUpdateAllAabbs && !co->isActive()) return;
    if (co->getInternalType() == btCollisionObject::CO_COLLISION_OBJECT)
        if (const Object3D* o = objectOf(co); o && o->boxRevision == co->getUpdateRevisionInternal()) {
            // Bullet moves a box that was not set during its last two detections to
            // its tree of still boxes, and back at the next move, at the price of a
            // search for new neighbours each way. A shape moved once a frame misses
            // a detection whenever a frame runs two steps: its box, unchanged, is set
            // again so that it stays with the moving ones.
            if (o->placedAt + 2 == detections_)
                if (auto* p = static_cast<btDbvtProxy*>(co->getBroadphaseHandle());
                    p && p->stage != btDbvtBroadphase::STAGECOUNT)
                    tree->setAabb(p, p->m_aabbMin, p->m_aabbMax, m_dispatcher1);
            return;
        }
    updateSingleAabb(co);
}

void World3D::addCollisionObject(btCollisionObject* co, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(co, group, mask);
    // Bullet puts it last in its list.
    if (!hasMovers_) return;
    if (co->getInternalType() != btCollisionObject::CO_COLLISION_OBJECT || !inWorld(co) ||
        co->getWorldArrayIndex() != m_collisionObjects.size() - 1) {
        hasMovers_ = false;
        return;
    }
    if (!staticShape(co)) movers_.push_back(co);
}
void World3D::removeCollisionObject(btCollisionObject* co) {
    // Bullet puts its last object in the place of the one it takes out.
    const int n = m_collisionObjects.size();
    const int at = co->getWorldArrayIndex();
    const bool follow = hasMovers_ && co->getInternalType() == btCollisionObject::CO_COLLISION_OBJECT && inWorld(co);
    btCollisionObject* const last = n > 0 ? m_collisionObjects[n - 1] : nullptr;
    const std::size_t p = follow ? moverPlace(at) : 0;
    btDiscreteDynamicsWorld::removeCollisionObject(co);
    if (!follow) {
        hasMovers_ = false;
        return;
    }
    if (m_collisionObjects.size() != n - 1 ||
        (at < n - 1 && (m_collisionObjects[at] != last || last->getWorldArrayIndex() != at))) {
        hasMovers_ = false;
        return;
    }
    const bool listed = p < movers_.size() && movers_[p] == co;
    const bool lastListed = last != co && !movers_.empty() && movers_.back() == last;
    const auto place = movers_.begin() + static_cast<std::ptrdiff_t>(p);
    if (listed && lastListed) {
        *place = last;
        movers_.pop_back();
    } else if (listed) {
        movers_.erase(place);
    } else if (lastListed) {
        movers_.pop_back();
        movers_.insert(movers_.begin() + static_cast<std::ptrdiff_t>(p), last);
    }
}
void World3D::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    hasMovers_ = false;
}
void World3D::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    hasMovers_ = false;
}
void World3D::removeRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    hasMovers_ = false;
}

// ---------------------------------------------------------------- moving a leaf

namespace {
// Bullet's tree code as built in its library takes boxes axis by axis: the steps below give
// the same floats, and leave the fourth lane of every box it would not write as it is.
inline __m128 lower(const btDbvtAabbMm& b) { return _mm_loadu_ps(b.Mins().m_floats); }
inline __m128 upper(const btDbvtAabbMm& b) { return _mm_loadu_ps(b.Maxs().m_floats); }
inline void storeXyz(btVector3& to, __m128 v) {
    const __m128 keep = _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0));
    const __m128 old = _mm_loadu_ps(to.m_floats);
    _mm_storeu_ps(to.m_floats, _mm_or_ps(_mm_andnot_ps(keep, v), _mm_and_ps(keep, old)));
}
// Merge(a, b, r): the smaller low (b's on a tie or a NaN) and the larger high, as minps and maxps.
inline void merge(const btDbvtAabbMm& a, const btDbvtAabbMm& b, btDbvtAabbMm& r) {
    const __m128 lo = _mm_min_ps(lower(a), lower(b));
    const __m128 hi = _mm_max_ps(upper(a), upper(b));
    storeXyz(r.tMins(), lo);
    storeXyz(r.tMaxs(), hi);
}
// Select(o, a, b): 0 when o is nearer a, by the sums of the distances of the centres (twice)
// along the axes, each added as Bullet adds them.
inline int select(__m128 centre, const btDbvtAabbMm& a, const btDbvtAabbMm& b) {
    const __m128 sign = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 da = _mm_and_ps(_mm_sub_ps(centre, _mm_add_ps(lower(a), upper(a))), sign);
    const __m128 db = _mm_and_ps(_mm_sub_ps(centre, _mm_add_ps(lower(b), upper(b))), sign);
    const __m128 xy = _mm_unpacklo_ps(da, db);  // ax bx ay by
    const __m128 zw = _mm_unpackhi_ps(da, db);  // az bz ..
    const __m128 sum = _mm_add_ps(_mm_add_ps(xy, _mm_movehl_ps(xy, xy)), zw);
    const float pa = _mm_cvtss_f32(sum);
    const float pb = _mm_cvtss_f32(_mm_shuffle_ps(sum, sum, 1));
    return pa < pb ? 0 : 1;
}
inline bool sameBox(const btDbvtAabbMm& a, const btDbvtAabbMm& b) {
    const __m128 ne = _mm_or_ps(_mm_cmpneq_ps(lower(a), lower(b)), _mm_cmpneq_ps(upper(a), upper(b)));
    return (_mm_movemask_ps(ne) & 7) == 0;
}
inline bool containsBox(const btDbvtAabbMm& outer, const btDbvtAabbMm& inner) {
    const __m128 lo = _mm_cmple_ps(lower(outer), lower(inner));
    const __m128 hi = _mm_cmpge_ps(upper(outer), upper(inner));
    return (_mm_movemask_ps(_mm_and_ps(lo, hi)) & 7) == 7;
}
inline int indexOf(const btDbvtNode* n) { return n->parent->childs[1] == n; }

// Bullet's removeleaf: the leaf's parent goes (to the tree's one spare node), its sibling takes
// its place, and the boxes above are made again up to the first that stays the same.
btDbvtNode* removeLeaf(btDbvt& tree, btDbvtNode* leaf) {
    if (leaf == tree.m_root) {
        tree.m_root = nullptr;
        return nullptr;
    }
    btDbvtNode* parent = leaf->parent;
    btDbvtNode* prev = parent->parent;
    btDbvtNode* sibling = parent->childs[1 - indexOf(leaf)];
    auto spare = [&] {
        if (tree.m_free) btAlignedFree(tree.m_free);  // no call for none: freeing null does nothing
        tree.m_free = parent;
    };
    if (!prev) {
        tree.m_root = sibling;
        sibling->parent = nullptr;
        spare();
        return sibling;
    }
    prev->childs[indexOf(parent)] = sibling;
    sibling->parent = prev;
    spare();
    while (prev) {
        const btDbvtAabbMm before = prev->volume;
        merge(prev->childs[0]->volume, prev->childs[1]->volume, prev->volume);
        if (sameBox(before, prev->volume)) break;
        prev = prev->parent;
    }
    return prev ? prev : tree.m_root;
}

// Bullet's insertleaf: down from `root` towards the nearer child, where the leaf and the leaf
// found there get a new parent, whose box and those above it grow as far as needed.
void insertLeaf(btDbvt& tree, btDbvtNode* root, btDbvtNode* leaf) {
    if (!tree.m_root) {
        tree.m_root = leaf;
        leaf->parent = nullptr;
        return;
    }
    const __m128 centre = _mm_add_ps(lower(leaf->volume), upper(leaf->volume));
    while (root->isinternal()) root = root->childs[select(centre, root->childs[0]->volume, root->childs[1]->volume)];
    btDbvtNode* prev = root->parent;
    btDbvtNode* node = tree.m_free;
    if (node) tree.m_free = nullptr;
    else node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
    node->parent = prev;
    node->data = nullptr;
    node->childs[1] = nullptr;
    merge(leaf->volume, root->volume, node->volume);
    if (prev) prev->childs[indexOf(root)] = node;
    node->childs[0] = root;
    root->parent = node;
    node->childs[1] = leaf;
    leaf->parent = node;
    if (!prev) {
        tree.m_root = node;
        return;
    }
    do {
        if (containsBox(prev->volume, node->volume)) break;
        merge(prev->childs[0]->volume, prev->childs[1]->volume, prev->volume);
        node = prev;
    } while ((prev = node->parent));
}
}  // namespace

void moveLeaf(btDbvt& tree, btDbvtNode* leaf, btDbvtAabbMm& box) {
    btDbvtNode* root = removeLeaf(tree, leaf);
    if (root) {
        if (tree.m_lkhd >= 0) {
            for (int i = 0; i < tree.m_lkhd && root->parent; ++i) root = root->parent;
        } else {
            root = tree.m_root;
        }
    }
    leaf->volume = box;
    insertLeaf(tree, root, leaf);
}

bool moveLeaf(btDbvt& tree, btDbvtNode* leaf, btDbvtAabbMm& box, const btVector3& velocity, float margin) {
    if (containsBox(leaf->volume, box)) return false;
    box.Expand(btVector3(margin, margin, margin));
    box.SignedExpand(velocity);
    moveLeaf(tree, leaf, box);
    return true;
}

// Bullet's cache of pairs, counting the pairs each proxy loses with a proxy in the still tree:
// while a proxy has lost none, each pair of it with a still proxy last found there is there still.
// Pairs of two moving proxies come and go at almost every step, and say nothing of those.
class PairCache3D final : public btHashedOverlappingPairCache {
public:
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* d) override {
        if (still(b)) lost(a);
        if (still(a)) lost(b);
        return btHashedOverlappingPairCache::removeOverlappingPair(a, b, d);
    }
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* p, btDispatcher* d) override {
        ++all_;
        btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(p, d);
    }
    // Grows with every pair with a still proxy that the proxy may have lost.
    std::uint64_t losses(const btBroadphaseProxy* p) const {
        const auto id = static_cast<std::size_t>(p->m_uniqueId);
        return all_ + (id < lost_.size() ? lost_[id] : 0);
    }

private:
    static bool still(const btBroadphaseProxy* p) {
        return static_cast<const btDbvtProxy*>(p)->stage == btDbvtBroadphase::STAGECOUNT;
    }
    void lost(const btBroadphaseProxy* p) {
        const auto id = static_cast<std::size_t>(p->m_uniqueId);
        if (id >= lost_.size()) lost_.resize(id + 1);
        ++lost_[id];
    }
    std::vector<std::uint64_t> lost_;  // by the proxies' unique ids
    std::uint64_t all_ = 0;
};
// Made before the tree, which is handed it.
struct PairCacheOf3D {
    PairCache3D pairs;
};

// Bullet's tree of boxes. A box put back in the tree is searched against both trees for new
// neighbours, as Bullet does it, by a walk that takes the moved leaf as one leaf rather than
// as a tree.
//
// The still boxes (Bullet's second tree) around a moved box hardly change from one step to the
// next: each object keeps the still leaves within a reach of its box, found by the last full
// search, and while no leaf has joined or left that tree within that reach since and its box
// stays within it, its neighbours there are those of the kept leaves that its box meets. Bullet's search
// would add their pairs in the tree's order, which its rebalancing may change: the kept leaves
// stand in for the search only while at most one of those pairs is new, all others being
// there already, so that the order of the additions makes no difference.
class Broadphase3D final : private PairCacheOf3D, public btDbvtBroadphase {
public:
    Broadphase3D() : btDbvtBroadphase(&pairs) {}
    void setAabb(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi, btDispatcher* d) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* d) override;
    void calculateOverlappingPairs(btDispatcher* d) override;
    void resetPool(btDispatcher* d) override;

private:
    // Bullet's note of a proxy's new box: it goes to the head of the list of the stage at which
    // it was set.
    void restage(btDbvtProxy* p, const btVector3& lo, const btVector3& hi) {
        if (p->links[0]) p->links[0]->links[1] = p->links[1];
        else m_stageRoots[p->stage] = p->links[1];
        if (p->links[1]) p->links[1]->links[0] = p->links[0];
        p->m_aabbMin = lo;
        p->m_aabbMax = hi;
        p->stage = m_stageCurrent;
        p->links[0] = nullptr;
        p->links[1] = m_stageRoots[m_stageCurrent];
        if (p->links[1]) p->links[1]->links[0] = p;
        m_stageRoots[m_stageCurrent] = p;
    }
    // A still leaf within reach: its box and proxy, copied, as they stay while it is in the
    // still tree, so that the check of the kept leaves reads none of the tree's nodes.
    struct Kept {
        btDbvtAabbMm box;
        btBroadphaseProxy* proxy = nullptr;
        bool paired = false;  // its pair with the object was in the cache as of `losses`
    };
    // The still leaves within reach of an object's box, in the tree's order as last searched.
    struct StillNear {
        btDbvtAabbMm around;
        std::uint64_t changes = 0;  // stillChanges_ when searched, or when last found to hold
        std::vector<Kept> leaves;
        std::uint64_t losses = 0;
    };
    // The boxes of the latest leaves to join or leave the still tree, by their count.
    static constexpr std::uint64_t kStillLog = 64;
    void stillChanged(const btDbvtAabbMm& box) { stillLog_[stillChanges_++ % kStillLog] = box; }
    void stillChangedAll() { stillChanges_ += kStillLog + 1; }
    // Whether no leaf joined or left the still tree within the kept reach since it was searched.
    bool stillHolds(StillNear& near) const;
    void collideLeaf(const btDbvtNode* root, const btDbvtNode* leaf) {
        if (leaf) walk<false>(root, leaf, leaf->volume, nullptr);
    }
    // The walk of collideLeaf over the nodes that meet `region`, which holds the leaf's box;
    // with kKeep, the leaves met are noted in `kept` too.
    template <bool kKeep>
    void walk(const btDbvtNode* root, const btDbvtNode* leaf, const btDbvtAabbMm& region, StillNear* kept);
    void collideStill(const btDbvtNode* leaf);
    bool collideKept(StillNear& near, const btDbvtNode* leaf);
    std::vector<const btDbvtNode*> stack_;
    std::vector<StillNear> near_;  // by the proxies' unique ids
    btDbvtAabbMm stillLog_[kStillLog];
    // Leaves that joined or left the still tree so far; from beyond the log's length, so that a
    // list never searched (at 0) is older than the log.
    std::uint64_t stillChanges_ = kStillLog + 1;
};

void Broadphase3D::setAabb(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi, btDispatcher*) {
    // Bullet's update, step by step, with its search for new neighbours, which it makes when the
    // box was put back in a tree, made by ours.
    auto* p = static_cast<btDbvtProxy*>(proxy);
    btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    bool reinserted = true;
    if (p->stage == STAGECOUNT) {
        const btDbvtAabbMm left = p->leaf->volume;
        m_sets[1].remove(p->leaf);
        p->leaf = m_sets[0].insert(box, p);
        stillChanged(left);
    } else {
        ++m_updates_call;
        if (!overlaps(p->leaf->volume, box)) {
            moveLeaf(m_sets[0], p->leaf, box);
            ++m_updates_done;
        } else if (containsBox(p->leaf->volume, box)) {
            reinserted = false;
        } else {
            const btVector3 delta = lo - p->m_aabbMin;
            btVector3 velocity(((p->m_aabbMax - p->m_aabbMin) / 2) * m_prediction);
            if (delta[0] < 0) velocity[0] = -velocity[0];
            if (delta[1] < 0) velocity[1] = -velocity[1];
            if (delta[2] < 0) velocity[2] = -velocity[2];
            moveLeaf(m_sets[0], p->leaf, box, velocity, gDbvtMargin);
            ++m_updates_done;
        }
    }
    restage(p, lo, hi);
    if (!reinserted) return;
    m_needcleanup = true;
    const btDbvtNode* leaf = p->leaf;
    collideStill(leaf);
    collideLeaf(m_sets[0].m_root, leaf);
}

template <bool kKeep>
void Broadphase3D::walk(const btDbvtNode* root, const btDbvtNode* leaf, const btDbvtAabbMm& region,
                        StillNear* kept) {
    // Bullet's tree-against-tree walk with one side a single leaf: the pairs are added in its
    // order, the second child's branch first. A node is tested as it is put on the stack.
    if (!root || !leaf) return;
    const btDbvtAabbMm& box = leaf->volume;
    if (root == leaf || !overlaps(root->volume, region)) return;
    // Each node taken off puts at most two on: the stack never holds more than a node a leaf.
    const auto most = static_cast<std::size_t>(m_sets[0].m_leaves + m_sets[1].m_leaves) + 2;
    if (stack_.size() < most) stack_.resize(2 * most);
    const btDbvtNode** const bottom = stack_.data();
    const btDbvtNode** top = bottom;
    *top++ = root;
    do {
        const btDbvtNode* n = *--top;
        if (n->isinternal()) {
            for (const btDbvtNode* c : n->childs)
                if (c != leaf && overlaps(c->volume, region)) *top++ = c;
            continue;
        }
        auto* other = static_cast<btBroadphaseProxy*>(n->data);
        if constexpr (kKeep) {
            kept->leaves.push_back({n->volume, other, false});
            if (!overlaps(n->volume, box)) continue;
        }
        const btBroadphasePair* pair = m_paircache->addOverlappingPair(other, static_cast<btBroadphaseProxy*>(leaf->data));
        if constexpr (kKeep) kept->leaves.back().paired = pair != nullptr;
        ++m_newpairs;
    } while (top != bottom);
}

void Broadphase3D::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* d) {
    if (auto* p = static_cast<btDbvtProxy*>(proxy); p->stage == STAGECOUNT) stillChanged(p->leaf->volume);
    const auto id = static_cast<std::size_t>(proxy->m_uniqueId);
    if (id < near_.size()) near_[id] = {};
    btDbvtBroadphase::destroyProxy(proxy, d);
}

void Broadphase3D::calculateOverlappingPairs(btDispatcher* d) {
    // Boxes left unchanged for a while move into the still tree here (and only join it): those
    // of the stage that comes next, each with the box it was last given.
    for (const btDbvtProxy* p = m_stageRoots[(m_stageCurrent + 1) % STAGECOUNT]; p; p = p->links[1])
        stillChanged(btDbvtAabbMm::FromMM(p->m_aabbMin, p->m_aabbMax));
    btDbvtBroadphase::calculateOverlappingPairs(d);
}

void Broadphase3D::resetPool(btDispatcher* d) {
    // Ids start again from an empty world.
    stillChangedAll();
    btDbvtBroadphase::resetPool(d);
}

namespace {
// Whether `inner` lies within `outer` (never with a NaN).
inline bool within(const btDbvtAabbMm& inner, const btDbvtAabbMm& outer) {
    const __m128 lo = _mm_cmple_ps(_mm_loadu_ps(outer.Mins().m_floats), _mm_loadu_ps(inner.Mins().m_floats));
    const __m128 hi = _mm_cmple_ps(_mm_loadu_ps(inner.Maxs().m_floats), _mm_loadu_ps(outer.Maxs().m_floats));
    return (_mm_movemask_ps(_mm_and_ps(lo, hi)) & 7) == 7;
}
// How far around a moved box the still leaves are kept.
constexpr float kStillReach = 2.0f;
}  // namespace

void Broadphase3D::collideStill(const btDbvtNode* leaf) {
    const btDbvtNode* root = m_sets[1].m_root;
    const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
    const auto id = static_cast<std::size_t>(proxy->m_uniqueId);
    if (m_paircache->hasDeferredRemoval()) {
        collideLeaf(root, leaf);
        return;
    }
    if (id >= near_.size()) near_.resize(id + 1);
    StillNear& near = near_[id];
    const btDbvtAabbMm& box = leaf->volume;
    if (within(box, near.around) && stillHolds(near) && collideKept(near, leaf)) return;
    // Bullet's search with the box grown by the reach: the leaves it meets are kept, and those
    // the box itself meets are paired, in the search's order.
    near.changes = stillChanges_;
    near.around = btDbvtAabbMm::FromMM(box.Mins() - btVector3(kStillReach, kStillReach, kStillReach),
                                       box.Maxs() + btVector3(kStillReach, kStillReach, kStillReach));
    near.leaves.clear();
    near.losses = pairs.losses(static_cast<const btBroadphaseProxy*>(leaf->data));
    walk<true>(root, leaf, near.around, &near);
}

bool Broadphase3D::stillHolds(StillNear& near) const {
    // A leaf that joined outside the reach is not among the leaves the search would keep, and
    // one that left outside it was not kept: the search would keep the same leaves.
    if (stillChanges_ - near.changes > kStillLog) return false;
    for (std::uint64_t i = near.changes; i != stillChanges_; ++i)
        if (overlaps(stillLog_[i % kStillLog], near.around)) return false;
    near.changes = stillChanges_;
    return true;
}

bool Broadphase3D::collideKept(StillNear& near, const btDbvtNode* leaf) {
    const btDbvtAabbMm& box = leaf->volume;
    auto* self = static_cast<btBroadphaseProxy*>(leaf->data);
    // Pairs noted as in the cache are there still while the object has lost none.
    const std::uint64_t losses = pairs.losses(self);
    if (losses != near.losses) {
        for (Kept& k : near.leaves) k.paired = false;
        near.losses = losses;
    }
    // The pairs that are there already would be found again and left as they are: the one new
    // pair, if any, is added once all are looked at.
    Kept* fresh = nullptr;
    int met = 0;
    for (Kept& k : near.leaves) {
        if (!overlaps(k.box, box)) continue;
        ++met;
        if (k.paired) continue;
        if (m_paircache->findPair(k.proxy, self)) {
            k.paired = true;
            continue;
        }
        if (fresh) return false;
        fresh = &k;
    }
    if (fresh) fresh->paired = m_paircache->addOverlappingPair(fresh->proxy, self) != nullptr;
    m_newpairs += met;
    return true;
}

void World3D::placeBox(btCollisionObject* co) {
    // Bullet's box for the object, handed to our tree without the turns through Bullet's world.
    btBroadphaseProxy* proxy = co->getBroadphaseHandle();
    Object3D* o = objectOf(co);
    if (co->getInternalType() == btCollisionObject::CO_COLLISION_OBJECT && proxy) {
        btVector3 lo, hi;
        if (o && o->sphere >= 0) {
            // The sphere's own box, worked out as it does it, without a look at the shape.
            const btVector3& centre = co->getWorldTransform().getOrigin();
            const btVector3 extent(o->sphere, o->sphere, o->sphere);
            lo = centre - extent;
            hi = centre + extent;
        } else {
            co->getCollisionShape()->getAabb(co->getWorldTransform(), lo, hi);
        }
        const btVector3 reach(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        lo -= reach;
        hi += reach;
        // Bullet takes a moving object with a huge box out of the simulation: near that size
        // (the test may round apart from Bullet's), its own update decides.
        if (co->isStaticObject() || (hi - lo).length2() < btScalar(0.99e12))
            static_cast<Broadphase3D*>(m_broadphasePairCache)->Broadphase3D::setAabb(proxy, lo, hi, m_dispatcher1);
        else
            updateSingleAabb(co);
    } else {
        updateSingleAabb(co);
    }
    if (o) {
        o->boxRevision = co->getUpdateRevisionInternal();
        o->placedAt = detections_;
    }
}

void destroyState(Body3DState* s) {
    if (s->world) Log::error("a 3D body was destroyed while still in its world");
    delete s;
}
void destroyState(Collider3DState* s) {
    if (s->world && s->index >= 0) Log::error("a 3D collider was destroyed while still in its world");
    delete s;
}
}  // namespace detail

using namespace detail;

struct Physics3DWorld::Filter final : btOverlapFilterCallback {
    Physics3DWorld* world;
    explicit Filter(Physics3DWorld* w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = objectOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        auto* b = objectOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        return a && b && world->pairAllowed(*a, *b);
    }
};

namespace {
// Bullet times every step for its profiler, reading the clock several times a
// step; nothing reads those timings.
void skipProfileZone(const char*) {}
void leaveNoProfileZone() {}

// Bullet leaves a body asleep when the shape it rests on is taken out of the
// world: it would hang in the air. Wake every body whose box meets the shape's.
struct WakeTouching : btBroadphaseAabbCallback {
    const btCollisionObject* leaving = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (other && other != leaving && !other->isStaticOrKinematicObject() && !other->isActive()) other->activate(true);
        return true;
    }
};

void wakeBodiesTouching(btCollisionWorld& world, const btCollisionObject& leaving) {
    const btCollisionShape* shape = leaving.getCollisionShape();
    if (!shape) return;
    btVector3 lo, hi;
    shape->getAabb(leaving.getWorldTransform(), lo, hi);
    const btVector3 reach(0.05f, 0.05f, 0.05f);
    WakeTouching wake;
    wake.leaving = &leaving;
    world.getBroadphase()->aabbTest(lo - reach, hi + reach, wake);
}
}  // namespace

Physics3DWorld::Physics3DWorld() {
    btSetCustomEnterProfileZoneFunc(&skipProfileZone);
    btSetCustomLeaveProfileZoneFunc(&leaveNoProfileZone);
    filter_ = std::make_unique<Filter>(this);
    // Bullet's default pools (4,096 manifolds and algorithms) are allocated
    // and cleared at every start; a level needs far fewer, and the dispatcher
    // takes heap memory when a pool runs out.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<Dispatcher>(config_.get(), this);
    dispatcher_->setNearCallback(&Physics3DWorld::nearCallback);
    broadphase_ = std::make_unique<detail::Broadphase3D>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<detail::World3D>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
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

// ---------------------------------------------------------------- membership

Rigidbody* Physics3DWorld::nearestBody(const Collider& c) const {
    return detail::nearestBodyOf<Rigidbody>(c.gameObject(), [](const Rigidbody& rb) { return rb.state_ && rb.state_->index >= 0; });
}

std::uint64_t Physics3DWorld::bodyKeyOf(const SceneObject& o) const {
    // A mix of the epoch and the chain's addresses: a moving shape needs no
    // walk over the components of its object and parents at every step.
    auto mix = [](std::uint64_t h, std::uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h ^= h >> 31;
        return h * 0xBF58476D1CE4E5B9ull;
    };
    std::uint64_t h = mix(0, bodyEpoch_);
    for (const SceneObject* p = &o; p; p = p->parent()) h = mix(h, reinterpret_cast<std::uintptr_t>(p));
    return h;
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
    detail::addSlot(bodies_, &rb, [](Rigidbody* b) -> int& { return b->state_->index; });
    ++bodyEpoch_;
    applyBodySettings(rb, true);
    s.rb->setLinearVelocity(toBt(rb.velocity_.value));
    s.rb->setAngularVelocity(toBt(rb.angularVelocity_.value));
    watches_.add(rb);
    ++detail::g_settingWrites;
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
    watches_.remove(rb, rb.object());
    detail::removeSlot(bodies_, s->index, [](Rigidbody* b) -> int& { return b->state_->index; });
    ++bodyEpoch_;
    s->world = nullptr;
}

void Physics3DWorld::addCollider(Collider& c) {
    if (!detail::enterWorld(c.state_, this, nextColliderSerial_, colliders_,
                            [&](Collider3DState& s) { return ColliderSlot{&c, &s, c.gameObject()}; }))
        return;
    watches_.add(c);
    ++detail::g_settingWrites;  // a new member is checked as if its settings were written
    if (c.shape_ == Collider::Shape::Mesh || c.shape_ == Collider::Shape::Controller) plain_.push_back(&c);
    // The controller is in the world at once: it may move before the next step.
    if (c.shape_ == Collider::Shape::Controller) attach(c);
}

void Physics3DWorld::removeCollider(Collider& c) {
    detail::leaveWorld(
        c, c.state_.get(), colliders_,
        [&] {
            detach(c);
            watches_.remove(c, c.object());
            std::erase(plain_, &c);
        },
        [&](SceneObject* bodyObject) { exitAllPairsOf(c, bodyObject); });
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
    world_->kindChanged(co);
}

void Physics3DWorld::attach(Collider& c) {
    auto& s = *c.state_;
    SceneObject& o = c.object();
    bool controller = c.shape_ == Collider::Shape::Controller;
    Rigidbody* rb = controller ? nullptr : nearestBody(c);
    s.body = rb;
    s.bodyKey = bodyKeyOf(o);
    s.keyParents = detail::parentChanges();
    s.keyBodies = bodyEpoch_;
    s.layer = o.layer();
    s.version = o.transformVersion();
    keyOf(c, s.key);
    s.scale = absolute(o.lossyScale());
    s.trigger = c.isTrigger && !controller;
    s.shape = makeShape(c, s.scale);
    s.attached = true;
    if (s.index >= 0) {
        ColliderSlot& slot = colliders_[static_cast<std::size_t>(s.index)];
        std::memcpy(slot.key, s.key, sizeof slot.key);
        slot.keyed = true;
    }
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
    if (s.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        s.object.sphere = static_cast<const btSphereShape*>(s.shape.get())->getRadius();
    s.co->setUserPointer(&s.object);
    setOwnFlags(c);
    world_->addCollisionObject(s.co.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    if (rb) rb->state_->triggers.push_back(&c);
}

void Physics3DWorld::detach(Collider& c) {
    auto& s = *c.state_;
    ++changes_;
    if (s.co) {
        // Only a moving body can be asleep on it.
        if (dynamicBodies_ > 0) wakeBodiesTouching(*world_, *s.co);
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
    if (s.index >= 0) colliders_[static_cast<std::size_t>(s.index)].keyed = false;
    ++detail::g_settingWrites;  // to be attached again at the next sync
}

// ---------------------------------------------------------------- the step

void Physics3DWorld::physicsStep(float dt) {
    // Nothing in the world: nothing to test or move. The settings are still read, so that the
    // filter of the first shapes to come in sees the layers as they are.
    if (colliders_.empty() && bodies_.empty() && pairs_.empty()) {
        syncSettings();
        return;
    }
    sync();
    bool placedKinematic = false;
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
            // Its object goes there now, so that the triggers it carries and the bodies and
            // shapes below it are tested where the body is, not a step behind.
            s.applied = t;
            placeObject(*rb);
            placedKinematic = true;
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
    if (placedKinematic) syncMoved();
    triggerTouches_.clear();
    ++step_;  // before the test: pairs it finds touching are noted as of this step
    if (dynamicBodies_ > 0) {
        for (Rigidbody* rb : bodies_) rb->state_->velocityBefore = rb->state_->rb->getLinearVelocity();
        world_->stepSimulation(dt, 0);
        ++changes_;
    }
    else world_->performDiscreteCollisionDetection();
    pairArray_ = world_->getPairCache()->getOverlappingPairArrayPtr();
    for (Rigidbody* rb : bodies_) {
        auto& s = *rb->state_;
        if ((s.moveTarget || s.rotateTarget) && !s.isKinematic) {
            if (s.moveTarget) s.rb->setLinearVelocity(s.savedVelocity);
            if (s.rotateTarget) s.rb->setAngularVelocity(s.savedAngular);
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
        world_->placeBox(ts.co.get());
        ts.version = t->gameObject()->transformVersion();
    }
}

void Physics3DWorld::placeController(CharacterController& cc) {
    auto& s = *cc.state_;
    if (!s.co) return;
    s.co->setWorldTransform(poseOf(cc));
    world_->placeBox(s.co.get());
    s.version = cc.gameObject()->transformVersion();
}

}  // namespace engine
