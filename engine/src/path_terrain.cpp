/*
 * Turns a closed 2D path into a filled mesh and matching colliders. The path is cleaned first,
 * then each segment gets an outward normal and is classed by the way it faces. That class picks
 * the segment's collision offset and whether it collides at all, and the colliding segments become
 * outlines for 2D shapes or 3D walls. The mesh is filled from the cleaned path without offsets. A
 * snapshot of the settings last built is compared on enable, before physics and before drawing, so
 * changes are picked up without an explicit rebuild.
 */
#include "engine/path_terrain.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/game.h"
#include "engine/mesh.h"
#include "engine/physics2d.h"
#include "engine/physics3d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

namespace engine {

namespace {

// A distance, so it is squared wherever it meets sqrMagnitude.
constexpr float kSame = 1e-6f;
// A miter at a sharp corner is held to this many times the larger offset.
constexpr float kMiterLimit = 4;

// Positive when o, a, b turn counter-clockwise, zero when they lie on one line; the value is twice
// the triangle's area.
float cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Positive for a counter-clockwise path, negative for a clockwise one. The remainder joins the
// last vertex to the first.
float signedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// The path without repeated neighbours (nor a last vertex repeating the first).
std::vector<Vector2> cleanPath(const std::vector<Vector2>& in) {
    std::vector<Vector2> out;
    for (const Vector2& v : in) {
        // One NaN would make the signed area NaN and so upset the direction of all the normals.
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) continue;
        // Compared with the last vertex kept, not the last one read, so a run of repeats shrinks
        // to one.
        if (!out.empty() && (v - out.back()).sqrMagnitude() <= kSame * kSame) continue;
        out.push_back(v);
    }
    while (out.size() > 1 && (out.back() - out.front()).sqrMagnitude() <= kSame * kSame) out.pop_back();
    return out;
}

// Outward unit normals of the segments of a closed path of at least 3 vertices.
std::vector<Vector2> outwardNormals(const std::vector<Vector2>& p) {
    const bool ccw = signedArea(p) >= 0;
    std::vector<Vector2> n(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vector2 d = p[(i + 1) % p.size()] - p[i];
        // Walking counter-clockwise, the outside is on the right: a bottom segment with d = (1, 0)
        // gets (0, -1). A clockwise path takes the other side.
        n[i] = (ccw ? Vector2{d.y, -d.x} : Vector2{-d.y, d.x}).normalized();
    }
    return n;
}

// Exact diagonals count as Top or Bottom, not as a side: (0.6, 0.8) is Top, (0.8, 0.6) is Right.
PathTerrain::Edge facing(Vector2 n) {
    if (n.y > 0 && n.y >= std::fabs(n.x)) return PathTerrain::Top;
    if (n.y < 0 && -n.y >= std::fabs(n.x)) return PathTerrain::Bottom;
    return n.x < 0 ? PathTerrain::Left : PathTerrain::Right;
}

// Where vertex i moves to when the segments before and after it are pushed
// out by their offsets: the meeting point of the two pushed lines.
Vector2 offsetVertex(Vector2 v, Vector2 nPrev, float oPrev, Vector2 nNext, float oNext) {
    if (oPrev == 0 && oNext == 0) return v;
    float det = nPrev.x * nNext.y - nPrev.y * nNext.x;
    Vector2 q;
    if (std::fabs(det) < 1e-4f) {
        // Straight on, or folding back on itself: no meeting point to speak of.
        q = (nPrev * oPrev + nNext * oNext) * 0.5f;
    } else {
        // Solves nPrev·q = oPrev and nNext·q = oNext. For a right side pushed by 0.5 meeting a top
        // pushed by 0.2, the normals (1, 0) and (0, 1) give q = (0.5, 0.2). The determinant nears
        // zero as the segments become parallel, hence the branch above.
        q = {(oPrev * nNext.y - nPrev.y * oNext) / det, (nPrev.x * oNext - oPrev * nNext.x) / det};
    }
    float limit = kMiterLimit * std::max(std::fabs(oPrev), std::fabs(oNext));
    float len = q.magnitude();
    if (len > limit && len > 0) q = q * (limit / len);
    return v + q;
}

// Expects a, b, c counter-clockwise. Points on the border count as inside.
bool insideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping; triangles wound counter-clockwise. An outline that crosses
// itself keeps the triangles clipped before the clipping got stuck.
std::vector<int> triangulate(const std::vector<Vector2>& p) {
    std::vector<int> tris;
    if (p.size() < 3) return tris;
    std::vector<int> idx(p.size());
    std::iota(idx.begin(), idx.end(), 0);
    // Only the index list is reversed. The triangles still refer to positions in p, so the caller
    // must keep its vertices in that order.
    if (signedArea(p) < 0) std::reverse(idx.begin(), idx.end());
    while (idx.size() > 3) {
        bool clipped = false;
        const std::size_t m = idx.size();
        for (std::size_t i = 0; i < m && !clipped; ++i) {
            int a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
            // A straight or inward corner cannot be an ear.
            if (cross(p[a], p[b], p[c]) <= 0) continue;
            bool ear = true;
            for (std::size_t j = 0; j < m && ear; ++j) {
                int k = idx[j];
                if (k == a || k == b || k == c) continue;
                // Where the path touches itself, two vertices share a position; such a twin must
                // not block the ear.
                if (p[k] == p[a] || p[k] == p[b] || p[k] == p[c]) continue;
                if (insideTriangle(p[k], p[a], p[b], p[c])) ear = false;
            }
            if (!ear) continue;
            tris.insert(tris.end(), {a, b, c});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // A full round without an ear would repeat forever, so what has been clipped so far is
        // returned.
        if (!clipped) return tris;
    }
    if (cross(p[idx[0]], p[idx[1]], p[idx[2]]) > 0) tris.insert(tris.end(), {idx[0], idx[1], idx[2]});
    return tris;
}

// Exactly n components of type C on the object: existing ones are kept in
// order, extras destroyed, missing ones added.
template <class C>
std::vector<C*> exactly(SceneObject& o, std::size_t n) {
    std::vector<C*> have = o.getComponents<C>();
    for (std::size_t i = n; i < have.size(); ++i) o.game().destroyImmediate(have[i]);
    // Cuts off the pointers to the components just destroyed.
    have.resize(std::min(have.size(), n));
    while (have.size() < n) have.push_back(o.addComponent<C>());
    return have;
}

}  // namespace

// Copies the settings only. mesh_ is left out because buildMesh empties and refills it in place,
// so a shared one would change under both objects.
PathTerrain::PathTerrain(const PathTerrain& o)
    : Component(o),
      pathVertices(o.pathVertices),
      surfaceOffset(o.surfaceOffset),
      edgeCollision(o.edgeCollision),
      use3DCollider(o.use3DCollider),
      colliderDepth(o.colliderDepth) {}

// The order here has to match the members of Settings. A new setting also belongs in the
// comparison in rebuildIfChanged, or changing it goes unnoticed.
PathTerrain::Settings PathTerrain::current() const {
    return {pathVertices, surfaceOffset, edgeCollision, use3DCollider, colliderDepth};
}

// One entry for each segment of the cleaned path, so the indices can differ from those of
// pathVertices when vertices were dropped.
std::vector<PathTerrain::Edge> PathTerrain::segmentEdges() const {
    std::vector<Vector2> p = cleanPath(pathVertices);
    std::vector<Edge> out;
    if (p.size() < 3) return out;
    for (Vector2 n : outwardNormals(p)) out.push_back(facing(n));
    return out;
}

std::vector<PathTerrain::Outline> PathTerrain::collisionOutlines() const {
    std::vector<Outline> out;
    std::vector<Vector2> p = cleanPath(pathVertices);
    const std::size_t n = p.size();
    if (n < 3) return out;
    std::vector<Vector2> normals = outwardNormals(p);
    std::vector<Edge> edges;
    for (Vector2 nv : normals) edges.push_back(facing(nv));
    auto offsetOf = [&](std::size_t seg) { return surfaceOffset[static_cast<std::size_t>(edges[seg])]; };
    auto collides = [&](std::size_t seg) { return edgeCollision[static_cast<std::size_t>(edges[seg])]; };

    std::vector<Vector2> moved(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t prev = (i + n - 1) % n;
        // Vertex i lies between segments i - 1 and i, so segment s later runs from moved[s] to
        // moved[s + 1].
        moved[i] = offsetVertex(p[i], normals[prev], offsetOf(prev), normals[i], offsetOf(i));
    }

    std::size_t colliding = 0;
    for (std::size_t s = 0; s < n; ++s) colliding += collides(s) ? 1 : 0;
    if (colliding == 0) return out;
    if (colliding == n) {
        out.push_back({moved, true});
        return out;
    }
    // Each run starts at a colliding segment after one that does not.
    for (std::size_t s = 0; s < n; ++s) {
        if (!collides(s) || collides((s + n - 1) % n)) continue;
        Outline chain;
        chain.points.push_back(moved[s]);
        // Ends because at least one segment does not collide here. With segments 3 and 0 colliding
        // out of four, the run starts at 3 and holds moved[3], moved[0] and moved[1], crossing the
        // end of the list as one chain.
        for (std::size_t k = s; collides(k); k = (k + 1) % n) chain.points.push_back(moved[(k + 1) % n]);
        out.push_back(std::move(chain));
    }
    return out;
}

void PathTerrain::rebuild() {
    SceneObject* o = gameObject();
    if (!o) return;
    // The snapshot is what rebuildIfChanged compares with, so a forced rebuild is not repeated at
    // the next check.
    built_ = current();
    hasBuilt_ = true;
    buildMesh(cleanPath(pathVertices));
    buildShapes(collisionOutlines());
}

void PathTerrain::rebuildIfChanged() {
    // Compared in place: this runs every frame and step on every piece.
    bool same = hasBuilt_ && pathVertices == built_.path && surfaceOffset == built_.offset &&
                edgeCollision == built_.collide && use3DCollider == built_.use3D && colliderDepth == built_.depth;
    if (!same) rebuild();
}

void PathTerrain::buildMesh(const std::vector<Vector2>& path) {
    SceneObject& o = object();
    auto* filter = getComponent<MeshFilter>();
    if (!filter) filter = o.addComponent<MeshFilter>();
    if (!getComponent<MeshRenderer>()) o.addComponent<MeshRenderer>();
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->name = o.name() + " path";
    }
    std::vector<Vector3> verts;
    std::vector<Vector2> uv;
    std::vector<int> tris;
    if (path.size() >= 3) {
        for (Vector2 v : path) {
            verts.push_back(v);
            uv.push_back(v);  // one texture repeat per world unit
        }
        tris = triangulate(path);
    }
    // The vertices go in before the triangles, because Mesh::setTriangles throws on an index
    // outside the vertices it holds. A path with fewer than 3 vertices leaves the mesh empty.
    mesh_->clear();
    mesh_->setVertices(std::move(verts));
    mesh_->setUV(std::move(uv));
    mesh_->setTriangles(std::move(tris));
    filter->mesh = mesh_;
}

void PathTerrain::buildShapes(const std::vector<Outline>& outlines) {
    SceneObject& o = object();
    if (use3DCollider) {
        // Each mode removes the other's colliders, so flipping use3DCollider leaves none behind.
        exactly<PolygonCollider2D>(o, 0);
        exactly<EdgeCollider2D>(o, 0);
        std::vector<MeshCollider*> walls = exactly<MeshCollider>(o, outlines.empty() ? 0 : 1);
        if (walls.empty()) return;
        // The walls are centred on z = 0 and the sign of the depth is ignored: a depth of 2 or -2
        // runs from -1 to 1.
        const float front = -std::fabs(colliderDepth) * 0.5f, back = std::fabs(colliderDepth) * 0.5f;
        std::vector<Vector3> verts;
        std::vector<int> tris;
        for (const Outline& line : outlines) {
            // A closed outline of n points has n walls, the last leading back to the first point;
            // an open one has n - 1.
            std::size_t segs = line.closed ? line.points.size() : line.points.size() - 1;
            for (std::size_t s = 0; s < segs; ++s) {
                Vector2 a = line.points[s], b = line.points[(s + 1) % line.points.size()];
                // Index of this wall's first corner; its four corners are not shared with the
                // neighbouring walls.
                int base = static_cast<int>(verts.size());
                verts.insert(verts.end(), {Vector3{a.x, a.y, front}, Vector3{b.x, b.y, front}, Vector3{b.x, b.y, back},
                                           Vector3{a.x, a.y, back}});
                // Both windings: the walls are solid from either side, as the 2D chains are.
                tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3, base, base + 2, base + 1,
                                         base, base + 3, base + 2});
            }
        }
        // New lists every time: the 3D world notices a new mesh by its storage.
        walls.front()->setMesh(std::move(verts), std::move(tris));
        return;
    }
    exactly<MeshCollider>(o, 0);
    // Only a path whose segments all collide gives a closed outline, and that becomes one filled
    // polygon. Otherwise each run becomes an open edge chain.
    const bool solid = outlines.size() == 1 && outlines.front().closed;
    std::vector<PolygonCollider2D*> polygons = exactly<PolygonCollider2D>(o, solid ? 1 : 0);
    std::vector<EdgeCollider2D*> chains = exactly<EdgeCollider2D>(o, solid ? 0 : outlines.size());
    if (solid) {
        polygons.front()->points = outlines.front().points;
        return;
    }
    for (std::size_t i = 0; i < outlines.size(); ++i) chains[i]->points = outlines[i].points;
}

// Switches the drawing only; the colliders stay as they are.
void PathTerrain::setMeshVisible(bool on) {
    SceneObject* o = gameObject();
    if (!o) return;
    auto* r = getComponent<MeshRenderer>();
    if (!r) r = o->addComponent<MeshRenderer>();
    r->setEnabled(on);
}

bool PathTerrain::meshVisible() const {
    auto* r = getComponent<MeshRenderer>();
    return r && r->enabled();
}

void PathTerrain::awake() { rebuild(); }

// Catches settings changed while the component was disabled.
void PathTerrain::onEnable() { rebuildIfChanged(); }

// Settings changed by code reach the shapes before the physics step and the mesh before drawing.
void PathTerrain::fixedUpdate() { rebuildIfChanged(); }

void PathTerrain::lateUpdate() { rebuildIfChanged(); }

ENGINE_REGISTER_COMPONENT(PathTerrain, r) {
    r.field("pathVertices", &PathTerrain::pathVertices);
    r.field("surfaceOffset", &PathTerrain::surfaceOffset);
    r.field("edgeCollision", &PathTerrain::edgeCollision);
    r.field("use3DCollider", &PathTerrain::use3DCollider);
    r.field("colliderDepth", &PathTerrain::colliderDepth);
    r.method("rebuild", &PathTerrain::rebuild);
}

}  // namespace engine
