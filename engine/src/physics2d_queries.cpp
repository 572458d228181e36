// Ray and overlap queries of the 2D world.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/scene_object.h"
#include "physics2d_world.h"

namespace engine {

using namespace detail;

// ---------------------------------------------------------------- queries

namespace {

// Stands in for an infinite ray length, as Box2D needs a finite end point.
constexpr float kHugeDistance = 1e5f;

// Bit n of the mask admits layer n: mask 8 lets layer 3 through, as 8 >> 3 is 1. The & 31 keeps
// the shift within the width of the mask.
bool inMask(const Collider2D* c, int mask) { return (static_cast<unsigned>(mask) >> (c->gameObject()->layer() & 31)) & 1u; }

// Keeps the nearest hit. Box2D reports fixtures in no useful order, so each accepted hit returns
// its fraction, which clips the ray there and spares the search anything farther.
struct RayCallback final : b2RayCastCallback {
    int mask;
    b2Fixture* best = nullptr;
    int bestChild = 0;
    // Above the largest possible fraction of 1, so the first accepted hit is taken.
    float bestFraction = 2;
    b2Vec2 point, normal;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        Collider2D* c = colliderOf(f);
        // Returning -1 skips this fixture and leaves the ray at its current length.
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
        // Returning true continues the query; false would end it and lose later colliders.
        if (!c || !inMask(c, mask)) return true;
        // A collider can own several fixtures, such as a capsule's two circles and box, but is
        // listed once.
        if (std::find(out->begin(), out->end(), c) != out->end()) return true;
        // The tree query matches only bounding boxes, so the real shapes are tested here.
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
    // Written as a negation so that a NaN distance also gives an empty hit.
    if (dir.sqrMagnitude() == 0 || !(distance > 0)) return hit;
    // Moves and settings changed since the last step must reach Box2D before the ray is cast.
    sync();
    float length = std::isfinite(distance) ? distance : kHugeDistance;
    RayCallback cb;
    cb.mask = layerMask;
    b2Vec2 p1 = toB2(origin), p2 = toB2(origin + dir * length);
    world_.RayCast(&cb, p1, p2);
    if (!cb.best) return hit;
    // The direction has unit length, so the fraction converts directly: 0.25 of an 8 unit ray is
    // 2.
    float d = cb.bestFraction * length;
    b2Vec2 point = cb.point, normal = cb.normal;
    if (!std::isfinite(distance)) {
        // A very long ray loses precision; measure the hit again with a short one.
        b2RayCastInput in;
        in.p1 = p1;
        // Reaches one unit past the first estimate, so the surface lies inside the short ray: an
        // estimate of 40 gives a ray of 41.
        in.p2 = toB2(origin + dir * (d + 1.0f));
        in.maxFraction = 1;
        for (int child = 0; child < cb.best->GetShape()->GetChildCount(); ++child) {
            b2RayCastOutput out;
            if (cb.best->RayCast(&out, in, child)) {
                float dd = out.fraction * (d + 1.0f);
                // Accepts only a result near the estimate; with none, the long ray's values stay.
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
    // An endless ray has no meaningful ratio, so its fraction is 0.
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
    // Ordering by serial hides the tree's traversal order from callers. The whole vector is
    // sorted, including entries it held before the call.
    std::sort(out.begin(), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->state_->serial < b->state_->serial; });
}

}  // namespace engine
