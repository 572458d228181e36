// Turning a 2D collider's settings into Box2D shapes in its body's space.
// Box2D takes convex polygons of at most 8 vertices and asserts on
// degenerate ones, so outlines are validated, split and welded here; shapes
// that collapse (a scale of 0 during a tween, coincident points) are left
// out rather than handed over.

#include <algorithm>
#include <bit>
#include <cmath>

#include "physics2d_world.h"

namespace engine {

namespace detail {

// A circle stays a circle under uneven scale and takes the larger axis: lengths of 2 and 3 give 3.
float Map2D::radiusScale() const {
    return std::max(std::sqrt(m[0] * m[0] + m[1] * m[1]), std::sqrt(m[2] * m[2] + m[3] * m[3]));
}

bool Map2D::near(const Map2D& o) const {
    for (int i = 0; i < 6; ++i) {
        // The tolerance is absolute for small entries and relative above 1: 0.5 allows 0.00001,
        // while 200 allows 0.002. This keeps rounding far from the origin from causing rebuilds.
        float tol = 1e-5f * std::max(1.0f, std::fabs(m[i]));
        if (std::fabs(m[i] - o.m[i]) > tol) return false;
    }
    return true;
}

}  // namespace detail

namespace {

// Points closer than Box2D's own slop count as one; its square also serves as the smallest
// accepted area.
constexpr float kWeld = b2_linearSlop;

// Twice the signed area of the triangle o, a, b: positive for a left turn, negative for a right
// turn, zero when collinear. From (0,0), the points (1,0) and (0,1) give 1.
float shapesCross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, positive for counter-clockwise outlines. It is a template so that it takes both
// Vector2 outlines and the b2Vec2 arrays given to Box2D.
template <class Point>
float shapesSignedArea(const Point* p, std::size_t n) {
    float a = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& u = p[i];
        const Point& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}
float shapesSignedArea(const std::vector<Vector2>& p) { return shapesSignedArea(p.data(), p.size()); }

// Drops points closer than the weld distance to the previous kept one, and
// a closing point that repeats the first. In place: a kept point never goes
// past the one being read.
void weld(std::vector<Vector2>& p, bool closed) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 v = p[i];
        // Non-finite points are skipped before the distance test, where a NaN would compare as
        // false and be kept.
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) continue;
        if (kept > 0 && (v - p[kept - 1]).sqrMagnitude() < kWeld * kWeld) continue;
        p[kept++] = v;
    }
    p.resize(kept);
    if (closed)
        while (p.size() > 1 && (p.back() - p.front()).sqrMagnitude() < kWeld * kWeld) p.pop_back();
}

// Counter-clockwise convex hull (monotone chain), collinear points dropped.
std::vector<Vector2> hull(std::vector<Vector2> p) {
    // The chain relies on this left to right order, with ties broken by y. At least one point is
    // required, since the upper pass starts from size - 1; addConvex passes three or more.
    std::sort(p.begin(), p.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vector2> h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && shapesCross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // The upper chain runs back from the second-last point. The bound t stops it from popping
    // points of the finished lower chain.
    for (std::size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && shapesCross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // The upper chain ends on the starting point again, so the last entry is dropped: a square
    // collects 5 entries and keeps 4.
    h.resize(k > 1 ? k - 1 : k);
    return h;
}

bool isConvex(const std::vector<Vector2>& p) {
    // p is counter-clockwise.
    for (std::size_t i = 0, n = p.size(); i < n; ++i)
        if (shapesCross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
    // Straight corners pass, since only a right turn fails; hull removes them later.
    return true;
}

// Needs a counter-clockwise triangle. Points on the border count as inside, so an ear that touches
// another vertex is refused.
bool pointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return shapesCross(a, b, p) >= 0 && shapesCross(b, c, p) >= 0 && shapesCross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise outline.
std::vector<std::array<Vector2, 3>> shapesTriangulate(std::vector<Vector2> p) {
    std::vector<std::array<Vector2, 3>> tris;
    // Every pass removes a vertex or leaves the loop, so this is a generous upper bound: 5 points
    // allow 33 passes.
    std::size_t guard = p.size() * p.size() + 8;
    while (p.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (std::size_t i = 0, n = p.size(); i < n; ++i) {
            Vector2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            // A reflex or flat corner cannot be an ear.
            if (shapesCross(a, b, c) <= 0) continue;
            bool ear = true;
            for (std::size_t j = 0; j < n && ear; ++j) {
                // The candidate's own corners lie on its border and would otherwise always reject
                // it.
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                if (pointInTriangle(p[j], a, b, c)) ear = false;
            }
            if (!ear) continue;
            tris.push_back({a, b, c});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            // Removing a vertex changes the corners beside it and shifts the indices, so the
            // search starts over.
            break;
        }
        if (!clipped) break;  // not a simple outline; keep what was clipped
    }
    if (p.size() == 3) tris.push_back({p[0], p[1], p[2]});
    return tris;
}

}  // namespace

// Flattens the settings that shape the fixtures into floats, which sameKey later compares bit by
// bit. The slot order must match there, or a collider would look changed at each check.
void Physics2DWorld::keyOf(const Collider2D& c, float (&key)[8]) {
    key[0] = c.isTrigger ? 1.0f : 0.0f;
    key[1] = c.friction;
    key[2] = c.bounciness;
    key[3] = c.offset.get().x;
    key[4] = c.offset.get().y;
    // Unused slots are zeroed, so nothing is left over from an earlier key.
    key[5] = key[6] = key[7] = 0;
    switch (c.shape_) {
        case Collider2D::Shape::Box:
            key[5] = static_cast<const BoxCollider2D&>(c).size.get().x;
            key[6] = static_cast<const BoxCollider2D&>(c).size.get().y;
            break;
        case Collider2D::Shape::Circle: key[5] = static_cast<const CircleCollider2D&>(c).radius; break;
        case Collider2D::Shape::Capsule: {
            const auto& k = static_cast<const CapsuleCollider2D&>(c);
            key[5] = k.size.get().x;
            key[6] = k.size.get().y;
            key[7] = static_cast<float>(k.direction.get());
            break;
        }
        // Outlines have no fixed size, so their points are compared separately, through pointsOf
        // and the state's keyPoints.
        default: break;
    }
}

// Returns a pointer into the collider itself, valid only as long as its point list; null means the
// shape has no outline.
const std::vector<Vector2>* Physics2DWorld::pointsOf(const Collider2D& c) {
    if (c.shape_ == Collider2D::Shape::Polygon) return &static_cast<const PolygonCollider2D&>(c).points;
    if (c.shape_ == Collider2D::Shape::Edge) return &static_cast<const EdgeCollider2D&>(c).points;
    return nullptr;
}

// Refills the three shape lists from scratch, with every point taken through the map. The lists
// may all end up empty when the collider has collapsed.
void Physics2DWorld::makeShapes(const Collider2D& c, const detail::Map2D& map) {
    polys_.clear();
    circles_.clear();
    edges_.clear();
    const float scale = map.radiusScale();

    // The one path to polygons for boxes, triangles and convex outlines. Welding, hull and area
    // checks come first, because Box2D asserts on degenerate input.
    auto addConvex = [&](std::vector<Vector2> pts) {
        weld(pts, true);
        if (pts.size() < 3) return;
        std::vector<Vector2> h = hull(std::move(pts));
        if (h.size() < 3 || shapesSignedArea(h) < kWeld * kWeld) return;
        // Fan the hull into polygons Box2D accepts.
        for (std::size_t start = 1; start + 1 < h.size(); start += b2_maxPolygonVertices - 2) {
            // Each piece holds h[0] and up to 7 further points, and shares an edge with the next.
            // With a limit of 8, a hull of 10 gives h0 to h7, then h0, h7, h8, h9.
            std::size_t end = std::min(h.size(), start + b2_maxPolygonVertices - 1);
            b2Vec2 v[b2_maxPolygonVertices];
            int n = 0;
            v[n++] = {h[0].x, h[0].y};
            for (std::size_t i = start; i < end; ++i) v[n++] = {h[i].x, h[i].y};
            // A sliver is skipped alone; the other pieces of the hull remain.
            if (n < 3 || shapesSignedArea(v, static_cast<std::size_t>(n)) < kWeld * kWeld) continue;
            b2PolygonShape s;
            s.Set(v, n);
            polys_.push_back(s);
        }
    };
    auto addCircle = [&](Vector2 centre, float r) {
        // The negated test also rejects NaN, and the second one an infinite radius.
        if (!(r * scale > kWeld * 0.5f) || !std::isfinite(r * scale)) return;
        b2CircleShape s;
        Vector2 p = map.apply(centre);
        s.m_p.Set(p.x, p.y);
        s.m_radius = r * scale;
        circles_.push_back(s);
    };
    auto addBox = [&](Vector2 centre, Vector2 half) {
        if (!(half.x > 0) || !(half.y > 0)) return;
        // Corners are mapped one by one, so rotation and skew carry over, and the hull restores
        // counter-clockwise order after a mirroring scale.
        addConvex({map.apply(centre + Vector2{-half.x, -half.y}), map.apply(centre + Vector2{half.x, -half.y}),
                   map.apply(centre + Vector2{half.x, half.y}), map.apply(centre + Vector2{-half.x, half.y})});
    };

    switch (c.shape_) {
        case Collider2D::Shape::Box: {
            const auto& b = static_cast<const BoxCollider2D&>(c);
            addBox(c.offset.get(), {std::fabs(b.size.get().x) * 0.5f, std::fabs(b.size.get().y) * 0.5f});
            break;
        }
        case Collider2D::Shape::Circle:
            addCircle(c.offset.get(), std::fabs(static_cast<const CircleCollider2D&>(c).radius));
            break;
        case Collider2D::Shape::Capsule: {
            const auto& k = static_cast<const CapsuleCollider2D&>(c);
            float w = std::fabs(k.size.get().x), h = std::fabs(k.size.get().y);
            bool vertical = k.direction == CapsuleDirection2D::Vertical;
            float along = vertical ? h : w, across = vertical ? w : h;
            float r = across * 0.5f;
            // Half the distance between the cap centres. A vertical 1 by 3 capsule has r = 0.5 and
            // half = 1: circles at 1 above and below the offset, and a 1 by 2 box between them.
            float half = std::max(0.0f, along * 0.5f - r);
            // A capsule no longer than it is wide becomes one circle on the larger side: 2 wide
            // and 1 high gives radius 1.
            if (half <= 0) {
                addCircle(c.offset.get(), std::max(along, across) * 0.5f);
                break;
            }
            Vector2 axis = vertical ? Vector2{0, half} : Vector2{half, 0};
            addCircle(c.offset.get() + axis, r);
            addCircle(c.offset.get() - axis, r);
            addBox(c.offset.get(), vertical ? Vector2{r, half} : Vector2{half, r});
            break;
        }
        case Collider2D::Shape::Polygon: {
            std::vector<Vector2> pts;
            for (const Vector2& v : static_cast<const PolygonCollider2D&>(c).points) pts.push_back(map.apply(v + c.offset.get()));
            // Repeated points must go before the convexity test and ear clipping, as they form
            // corners with no area.
            weld(pts, true);
            if (pts.size() < 3) break;
            // Clockwise input or a mirroring scale gives a negative area; isConvex and
            // shapesTriangulate both expect counter-clockwise order.
            if (shapesSignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
            if (isConvex(pts)) {
                addConvex(pts);
            } else {
                // Triangles pass through addConvex too, which drops those too thin for Box2D.
                for (const auto& t : shapesTriangulate(pts)) addConvex({t[0], t[1], t[2]});
            }
            break;
        }
        case Collider2D::Shape::Edge: {
            std::vector<Vector2> pts;
            for (const Vector2& v : static_cast<const EdgeCollider2D&>(c).points) pts.push_back(map.apply(v + c.offset.get()));
            // Welded as an open line, so a last point equal to the first is kept and the chain can
            // close on itself.
            weld(pts, false);
            // Gives one segment fewer than there are points; writing i + 1 < size avoids the
            // unsigned wrap that size - 1 would have on an empty list.
            for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
                b2EdgeShape e;
                // Two-sided edges collide from either side, so the order of the points does not
                // matter.
                e.SetTwoSided({pts[i].x, pts[i].y}, {pts[i + 1].x, pts[i + 1].y});
                edges_.push_back(e);
            }
            break;
        }
    }
}

}  // namespace engine
