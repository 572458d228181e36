// Contact pairs of the 2D world and their call-backs.
//
// Box2D reports when two fixtures start and stop touching, but only when one
// side is dynamic; pairs without a dynamic side where one is kinematic (a
// kinematic body, or a body-less shape moved by code) are tested here after
// each step. Both feed one table of shape pairs, and after each step every
// pair in it gets its enter, stay or exit call-backs. Exits for a shape that
// is disabled, deactivated or destroyed go out at that moment, while both
// shapes still exist.

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"
#include "physics2d_world.h"

namespace engine {

using detail::colliderOf;
using detail::kEnter;
using detail::kExit;
using detail::kStay;

namespace {

// Runs the Box2D collide function for two shapes; `flipped` when B came first.
bool collide(b2Manifold& m, const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb,
             bool& flipped) {
    flipped = false;
    auto t = [](const b2Shape* s) { return s->GetType(); };
    if (t(a) < t(b) && !(t(a) == b2Shape::e_edge && t(b) == b2Shape::e_polygon)) {
        std::swap(a, b);
        flipped = true;
    } else if (t(a) == b2Shape::e_polygon && t(b) == b2Shape::e_edge) {
        std::swap(a, b);
        flipped = true;
    }
    const b2Transform& xfa = flipped ? xb : xa;
    const b2Transform& xfb = flipped ? xa : xb;
    m.pointCount = 0;
    switch (t(a)) {
        case b2Shape::e_circle:
            b2CollideCircles(&m, static_cast<const b2CircleShape*>(a), xfa, static_cast<const b2CircleShape*>(b), xfb);
            break;
        case b2Shape::e_polygon:
            if (t(b) == b2Shape::e_circle)
                b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(a), xfa,
                                          static_cast<const b2CircleShape*>(b), xfb);
            else
                b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(a), xfa,
                                  static_cast<const b2PolygonShape*>(b), xfb);
            break;
        case b2Shape::e_edge:
            if (t(b) == b2Shape::e_circle)
                b2CollideEdgeAndCircle(&m, static_cast<const b2EdgeShape*>(a), xfa,
                                       static_cast<const b2CircleShape*>(b), xfb);
            else if (t(b) == b2Shape::e_polygon)
                b2CollideEdgeAndPolygon(&m, static_cast<const b2EdgeShape*>(a), xfa,
                                        static_cast<const b2PolygonShape*>(b), xfb);
            break;
        default: break;
    }
    return m.pointCount > 0;
}

}  // namespace

struct Physics2DWorld::ContactCache {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    bool supp = false;
    bool entering = false;     // the records are for an enter
    b2Vec2 enterVelocity{0, 0};
    bool ready = false;
    int count = 0;
    b2Vec2 point[Collision2D::kMaxContacts];
    b2Vec2 normal[Collision2D::kMaxContacts];  // from a towards b
    float separation[Collision2D::kMaxContacts];
};

// ---------------------------------------------------------------- the pair table

std::uint64_t Physics2DWorld::pairKey(const Collider2D* a, const Collider2D* b) {
    return detail::pairKeyOf(a->state_->serial, b->state_->serial);
}

std::uint32_t Physics2DWorld::findOrAddPair(Collider2D* a, Collider2D* b) {
    if (a->state_->serial > b->state_->serial) std::swap(a, b);
    std::uint64_t key = pairKey(a, b);
    auto it = pairIndex_.find(key);
    if (it != pairIndex_.end()) return it->second;
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(pairs_.size());
        pairs_.emplace_back();
    }
    Pair& p = pairs_[slot];
    p = Pair{};
    p.a = a;
    p.b = b;
    p.key = key;
    p.serial = ++nextPairSerial_;
    p.used = true;
    p.trigger = a->state_->sensor || b->state_->sensor;
    p.listen = a->state_->listen || b->state_->listen;
    a->state_->pairs.push_back(slot);
    b->state_->pairs.push_back(slot);
    pairIndex_.emplace(key, slot);
    if (p.listen) setListened(slot, true);
    return slot;
}

void Physics2DWorld::setListened(std::uint32_t slot, bool on) {
    Pair& p = pairs_[slot];
    if (on == (p.listenedAt >= 0)) return;
    if (on) {
        p.listenedAt = static_cast<int>(listened_.size());
        listened_.push_back(slot);
        return;
    }
    std::uint32_t last = listened_.back();
    listened_[static_cast<std::size_t>(p.listenedAt)] = last;
    pairs_[last].listenedAt = p.listenedAt;
    listened_.pop_back();
    p.listenedAt = -1;
}

void Physics2DWorld::freePair(std::uint32_t slot) {
    Pair& p = pairs_[slot];
    if (!p.used) return;
    p.used = false;
    setListened(slot, false);
    if (p.suppAt >= 0) {
        std::uint32_t last = supp_.back();
        supp_[static_cast<std::size_t>(p.suppAt)] = last;
        pairs_[last].suppAt = p.suppAt;
        supp_.pop_back();
        p.suppAt = -1;
    }
    std::erase(p.a->state_->pairs, slot);
    std::erase(p.b->state_->pairs, slot);
    pairIndex_.erase(p.key);
    (dispatching_ ? pendingFree_ : freeSlots_).push_back(slot);
}

void Physics2DWorld::queue(std::uint32_t slot) {
    Pair& p = pairs_[slot];
    if (p.queued) return;
    p.queued = true;
    dirty_.push_back(slot);
}

void Physics2DWorld::refreshPairsOf(Collider2D& c) {
    for (std::uint32_t slot : c.state_->pairs) {
        Pair& p = pairs_[slot];
        bool trigger = p.a->state_->sensor || p.b->state_->sensor;
        if (trigger != p.trigger) {
            p.trigger = trigger;
            queue(slot);
        }
        p.listen = p.a->state_->listen || p.b->state_->listen;
        setListened(slot, p.listen);
    }
}

void Physics2DWorld::BeginContact(b2Contact* contact) {
    Collider2D* a = colliderOf(contact->GetFixtureA());
    Collider2D* b = colliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    std::uint32_t slot = findOrAddPair(a, b);
    Pair& p = pairs_[slot];
    if (p.touch++ == 0) {
        p.blip = true;
        queue(slot);
        // Before the solver runs: the speed of the impact.
        b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
        b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
        p.enterVelocity = p.a == a ? vb - va : va - vb;
    }
}

void Physics2DWorld::EndContact(b2Contact* contact) {
    Collider2D* a = colliderOf(contact->GetFixtureA());
    Collider2D* b = colliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    auto it = pairIndex_.find(pairKey(a, b));
    if (it == pairIndex_.end()) return;
    Pair& p = pairs_[it->second];
    if (p.touch > 0 && --p.touch == 0) queue(it->second);
}

bool Physics2DWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = colliderOf(fa);
    Collider2D* b = colliderOf(fb);
    if (!a || !b) return true;
    return (matrix_[a->state_->layer & 31] >> (b->state_->layer & 31)) & 1u;
}

// ---------------------------------------------------------------- pairs Box2D does not make

namespace {

// World coordinates of some hundreds of units carry float errors of about
// 1e-4, so only shapes clearly apart or clearly overlapping by this much are
// decided without Box2D's distance test; the rest go to it.
constexpr float kSureOverlap = 1e-3f;

// A child's bounds as Box2D works them out, rounding included, and, for a polygon that is a
// rectangle along the axes as placed, the bounds of its core (without the rounding): then the
// bounds are the shape. One pass over the vertices gives both, in Box2D's own order of sums.
bool placeChild(const b2Shape* shape, int child, const b2Transform& xf, b2AABB& bounds, b2AABB& core) {
    if (shape->GetType() != b2Shape::e_polygon) {
        shape->ComputeAABB(&bounds, xf, child);
        return false;
    }
    const auto* p = static_cast<const b2PolygonShape*>(shape);
    // Worked out in locals: the stores through the references would be redone at every vertex.
    b2Vec2 lower = b2Mul(xf, p->m_vertices[0]), upper = lower;
    for (int i = 1; i < p->m_count; ++i) {
        b2Vec2 v = b2Mul(xf, p->m_vertices[i]);
        lower = b2Min(lower, v);
        upper = b2Max(upper, v);
    }
    const b2Vec2 r(p->m_radius, p->m_radius);
    bounds.lowerBound = lower - r;
    bounds.upperBound = upper + r;
    if (xf.q.s != 0.0f || p->m_count != 4) return false;
    for (int i = 0; i < 4; ++i)
        if (p->m_normals[i].x != 0.0f && p->m_normals[i].y != 0.0f) return false;
    core.lowerBound = lower;
    core.upperBound = upper;
    return true;
}

float gapBetween(const b2AABB& a, const b2AABB& b) {
    return std::max(std::max(a.lowerBound.x - b.upperBound.x, b.lowerBound.x - a.upperBound.x),
                    std::max(a.lowerBound.y - b.upperBound.y, b.lowerBound.y - a.upperBound.y));
}

// What b2TestOverlap answers for the two shapes, worked out from their bounds
// where they settle it: shapes whose bounds lie clearly apart, and two
// rectangles along the axes (whose distance is that of their cores less both
// roundings) clearly nearer or farther than touching. `coreA` is null unless A
// is such a rectangle; B's bounds and core are kept in `placed` for the next probe.
bool shapesOverlap(const b2Shape* a, int childA, const b2AABB& boundsA, const b2AABB* coreA, const b2Transform& xa,
                   const b2Shape* b, int childB, const b2Transform& xb, detail::PlacedChild& placed) {
    if (!placed.bounded) {
        placed.boxCore = placeChild(b, childB, xb, placed.bounds, placed.core);
        placed.bounded = true;
    }
    if (gapBetween(boundsA, placed.bounds) > kSureOverlap) return false;
    if (coreA && placed.boxCore) {
        const b2AABB& coreB = placed.core;
        float gx = std::max(0.0f, std::max(coreA->lowerBound.x - coreB.upperBound.x, coreB.lowerBound.x - coreA->upperBound.x));
        float gy = std::max(0.0f, std::max(coreA->lowerBound.y - coreB.upperBound.y, coreB.lowerBound.y - coreA->upperBound.y));
        float apart = std::sqrt(gx * gx + gy * gy) - (a->m_radius + b->m_radius);
        if (apart < -kSureOverlap) return true;
        if (apart > kSureOverlap) return false;
    }
    return b2TestOverlap(a, childA, b, childB, xa, xb);
}

}  // namespace

void Physics2DWorld::probeOne(const KinematicProbe& probe, b2Fixture* g, detail::PlacedChild* placed) {
    Collider2D* self = probe.self;
    Collider2D* other = colliderOf(g);
    if (!other || other == self) return;
    b2Body* gb = g->GetBody();
    if (gb->GetType() == b2_dynamicBody || gb == probe.fixture->GetBody()) return;  // Box2D's own pairs
    const auto& os = *other->state_;
    // Two kinematic shapes are tested once, from the older one.
    if (os.kinematic && os.serial < self->state_->serial) return;
    if (!((matrix_[self->state_->layer & 31] >> (os.layer & 31)) & 1u)) return;
    const int children = g->GetShape()->GetChildCount();
    for (int gc = 0; gc < children; ++gc) {
        detail::PlacedChild fresh;
        if (shapesOverlap(probe.fixture->GetShape(), probe.child, probe.bounds, probe.boxCore ? &probe.core : nullptr,
                          probe.fixture->GetBody()->GetTransform(), g->GetShape(), gc, gb->GetTransform(),
                          placed && children == 1 ? *placed : fresh)) {
            std::uint32_t slot = findOrAddPair(self, other);
            Pair& p = pairs_[slot];
            if (p.suppAt < 0) {
                p.suppAt = static_cast<int>(supp_.size());
                supp_.push_back(slot);
            }
            p.suppStep = step_;
            break;
        }
    }
}

void Physics2DWorld::testKinematicPairs() {
    probes_.clear();
    for (Collider2D* k : kinematic_) {
        auto* s = k->state_.get();
        if (!s || s->index < 0) continue;
        for (b2Fixture* f : s->fixtures)
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                KinematicProbe& probe = probes_.emplace_back();
                probe.self = k;
                probe.fixture = f;
                probe.child = child;
                // The shape's own bounds, not its grown proxy: fewer candidates, and every shape
                // that may touch it still meets them (the others' proxies hold their shapes).
                probe.boxCore = placeChild(f->GetShape(), child, f->GetBody()->GetTransform(), probe.bounds, probe.core);
                probe.near = probe.bounds;
                const b2Vec2 margin{kSureOverlap, kSureOverlap};
                probe.near.lowerBound -= margin;
                probe.near.upperBound += margin;
            }
    }
    // The broad phase reports the proxies a box meets in the order of its tree, whatever the box,
    // and a proxy met by a box is met by every box around it. So probes lying close (the shapes of
    // one object, mostly) ask once about the box around them all, and each takes from the answer
    // the proxies its own box meets, in the order its own question would have found them.
    const b2BroadPhase& broadPhase = world_.GetContactManager().m_broadPhase;
    struct Direct {
        Physics2DWorld* world;
        const b2BroadPhase* broadPhase;
        const KinematicProbe* probe;
        bool QueryCallback(int32 proxyId) {
            world->probeOne(*probe, static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId))->fixture, nullptr);
            return true;
        }
    };
    struct Collect {
        const b2BroadPhase* broadPhase;
        std::vector<ProbeCandidate>* out;
        bool QueryCallback(int32 proxyId) {
            out->push_back({broadPhase->GetFatAABB(proxyId),
                            static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId))->fixture, {}});
            return true;
        }
    };
    for (std::size_t i = 0; i < probes_.size();) {
        b2AABB box = probes_[i].near;
        std::size_t end = i + 1;
        for (; end < probes_.size(); ++end) {
            b2AABB joined;
            joined.Combine(box, probes_[end].near);
            if (joined.GetPerimeter() > box.GetPerimeter() + probes_[end].near.GetPerimeter()) break;
            box = joined;
        }
        if (end == i + 1) {
            Direct direct{this, &broadPhase, &probes_[i]};
            broadPhase.Query(&direct, box);
        } else {
            candidates_.clear();
            Collect collect{&broadPhase, &candidates_};
            broadPhase.Query(&collect, box);
            for (std::size_t k = i; k < end; ++k)
                for (ProbeCandidate& c : candidates_)
                    if (b2TestOverlap(c.fat, probes_[k].near)) probeOne(probes_[k], c.fixture, &c.placed);
        }
        i = end;
    }
}

// ---------------------------------------------------------------- dispatch

void Physics2DWorld::dispatch() {
    dispatching_ = true;
    // What to look at: pairs that changed, pairs the world tests itself (they may have stopped
    // touching without telling), and pairs someone hears every step.
    for (std::uint32_t slot : supp_) queue(slot);
    work_.swap(dirty_);
    dirty_.clear();
    for (std::uint32_t slot : listened_)
        if (!pairs_[slot].queued) {
            pairs_[slot].queued = true;
            work_.push_back(slot);
        }
    for (std::size_t w = 0; w < work_.size(); ++w) {
        std::uint32_t slot = work_[w];
        Pair& p = pairs_[slot];
        p.queued = false;
        if (!p.used) continue;
        bool touching = p.touch > 0 || (p.suppAt >= 0 && p.suppStep == step_);
        bool trigger = p.trigger;
        bool wasTrigger = p.track.reportedTrigger;
        detail::PairEvent ev = p.track.advance(touching, trigger, p.blip);
        p.blip = false;
        bool done = !touching && !p.track.reported;
        if (ev != detail::PairEvent::None && p.listen)
            deliver(slot, p.serial, p.a, p.b, p.suppAt >= 0, ev, trigger, wasTrigger);
        // A pair that touches no more is forgotten (unless a call-back already did).
        if (done && slot < pairs_.size() && pairs_[slot].used) freePair(slot);
    }
    work_.clear();
    dispatching_ = false;
    freeSlots_.insert(freeSlots_.end(), pendingFree_.begin(), pendingFree_.end());
    pendingFree_.clear();
}

void Physics2DWorld::deliver(std::uint32_t i, std::uint32_t serial, Collider2D* a, Collider2D* b, bool supp,
                             detail::PairEvent ev, bool trigger, bool wasTrigger) {
    ContactCache cache;
    cache.a = a;
    cache.b = b;
    cache.supp = supp;
    cache.enterVelocity = pairs_[i].enterVelocity;
    using E = detail::PairEvent;
    switch (ev) {
        case E::Enter: deliverPhase(kEnter, trigger, a, b, &cache, i, serial); break;
        case E::Stay: deliverPhase(kStay, trigger, a, b, &cache, i, serial); break;
        case E::Exit: deliverPhase(kExit, wasTrigger, a, b, nullptr, i, serial); break;
        case E::EnterExit:
            if (deliverPhase(kEnter, trigger, a, b, &cache, i, serial)) deliverPhase(kExit, trigger, a, b, nullptr, i, serial);
            break;
        case E::Flip:
            if (deliverPhase(kExit, wasTrigger, a, b, nullptr, i, serial)) deliverPhase(kEnter, trigger, a, b, &cache, i, serial);
            break;
        case E::None: break;
    }
}

bool Physics2DWorld::deliverPhase(int phase, bool trigger, Collider2D* a, Collider2D* b, ContactCache* cache,
                                  std::uint32_t i, std::uint32_t serial) {
    if (cache) cache->entering = phase == kEnter;
    return detail::deliverBothSides(
        a, b, [&](Collider2D* self, Collider2D* other, bool selfIsA) {
            deliverSide(phase, trigger, self, other, cache, selfIsA, bodyObjectOf(*self));
        },
        [&] { return pairAlive(i, serial); });
}

SceneObject* Physics2DWorld::bodyObjectOf(const Collider2D& c) const {
    return c.state_ && c.state_->body ? c.state_->body->gameObject() : c.gameObject();
}

void Physics2DWorld::deliverSide(int phase, bool trigger, Collider2D* self, Collider2D* other, ContactCache* cache,
                                 bool selfIsA, SceneObject* selfBodyObject) {
    detail::deliverSide(game(), static_cast<detail::ContactPhase>(phase), trigger, self, other, selfBodyObject,
                        [&](Collision2D& rec) { fillRecord(rec, self, other, cache, selfIsA); });
}

namespace {
b2Vec2 velocityOf(const Collider2D& c, const std::vector<b2Fixture*>& fixtures) {
    (void)c;
    return fixtures.empty() ? b2Vec2(0, 0) : fixtures.front()->GetBody()->GetLinearVelocity();
}
}  // namespace

void Physics2DWorld::fillRecord(Collision2D& rec, Collider2D* self, Collider2D* other, ContactCache* cache,
                                bool selfIsA) {
    rec.collider = other;
    rec.otherCollider = self;
    rec.rigidbody = other->attachedRigidbody();
    rec.otherRigidbody = self->attachedRigidbody();
    rec.gameObject = other->gameObject();
    b2Vec2 rv = velocityOf(*other, other->state_->fixtures) - velocityOf(*self, self->state_->fixtures);
    // An enter reports the speed at which they met; Box2D's solver has already stopped them.
    if (cache && cache->entering && !cache->supp) rv = selfIsA ? cache->enterVelocity : -cache->enterVelocity;
    rec.relativeVelocity = {rv.x, rv.y};
    rec.contactCount = 0;
    if (!cache) return;
    if (!cache->ready) fillContacts(*cache);
    for (int k = 0; k < cache->count; ++k) {
        ContactPoint2D& cp = rec.contactPoints[static_cast<std::size_t>(k)];
        b2Vec2 n = selfIsA ? -cache->normal[k] : cache->normal[k];
        cp.point = {cache->point[k].x, cache->point[k].y};
        cp.normal = {n.x, n.y};
        cp.separation = cache->separation[k];
        cp.collider = other;
        cp.otherCollider = self;
    }
    rec.contactCount = cache->count;
}

void Physics2DWorld::fillContacts(ContactCache& cache) {
    cache.ready = true;
    cache.count = 0;
    Collider2D* a = cache.a;
    Collider2D* b = cache.b;
    const auto& fa = a->state_->fixtures;
    const auto& fb = b->state_->fixtures;
    if (fa.empty() || fb.empty()) return;
    auto push = [&](const b2WorldManifold& wm, int n, b2Vec2 normalAB) {
        for (int k = 0; k < n && cache.count < Collision2D::kMaxContacts; ++k) {
            cache.point[cache.count] = wm.points[k];
            cache.normal[cache.count] = normalAB;
            cache.separation[cache.count] = wm.separations[k];
            ++cache.count;
        }
    };
    if (cache.supp) {
        for (b2Fixture* x : fa)
            for (b2Fixture* y : fb) {
                b2Manifold m;
                bool flipped;
                const b2Transform& xa = x->GetBody()->GetTransform();
                const b2Transform& xb = y->GetBody()->GetTransform();
                if (!collide(m, x->GetShape(), xa, y->GetShape(), xb, flipped)) continue;
                b2WorldManifold wm;
                if (flipped) {
                    wm.Initialize(&m, xb, y->GetShape()->m_radius, xa, x->GetShape()->m_radius);
                    push(wm, m.pointCount, -wm.normal);
                } else {
                    wm.Initialize(&m, xa, x->GetShape()->m_radius, xb, y->GetShape()->m_radius);
                    push(wm, m.pointCount, wm.normal);
                }
            }
        return;
    }
    // Walk the contacts of the side less likely to have many (not the ground).
    b2Body* body = fa.front()->GetBody();
    if (body->GetType() == b2_staticBody) body = fb.front()->GetBody();
    for (b2ContactEdge* e = body->GetContactList(); e && cache.count < Collision2D::kMaxContacts; e = e->next) {
        b2Contact* k = e->contact;
        if (!k->IsTouching()) continue;
        Collider2D* ca = colliderOf(k->GetFixtureA());
        Collider2D* cb = colliderOf(k->GetFixtureB());
        bool ab = ca == a && cb == b;
        if (!ab && !(ca == b && cb == a)) continue;
        b2WorldManifold wm;
        k->GetWorldManifold(&wm);
        push(wm, k->GetManifold()->pointCount, ab ? wm.normal : -wm.normal);
    }
}

// ---------------------------------------------------------------- a shape leaves

void Physics2DWorld::exitAllPairsOf(Collider2D& c, SceneObject* bodyObject) {
    std::vector<detail::OwedExit<Collider2D>> owed;
    std::vector<std::uint32_t> slots = c.state_->pairs;
    for (std::uint32_t slot : slots) {
        Pair& p = pairs_[slot];
        if (!p.used) continue;
        if (p.track.reported) owed.push_back({Ref<Collider2D>(p.a == &c ? p.b : p.a), p.track.reportedTrigger, p.a == &c});
        freePair(slot);
    }
    detail::deliverOwedExits(
        c, bodyObject, owed,
        [&](Collider2D* self, Collider2D* other, bool trigger, bool selfIsA, SceneObject* selfBodyObject) {
            deliverSide(kExit, trigger, self, other, nullptr, selfIsA, selfBodyObject);
        },
        [&](const Collider2D& other) { return bodyObjectOf(other); });
}

}  // namespace engine
