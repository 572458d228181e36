#include "engine/mesh.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include <xmmintrin.h>

#include "presentation_json.h"

namespace engine {

void Mesh::setTriangles(std::vector<int> t) {
    if (t.size() % 3 != 0) throw std::invalid_argument("Mesh triangles must come in threes");
    for (int i : t)
        if (i < 0 || i >= static_cast<int>(vertices.size()))
            throw std::invalid_argument("Mesh triangle index " + std::to_string(i) + " is outside the vertices");
    triangles = std::move(t);
}

void Mesh::clear() {
    vertices.clear();
    uv.clear();
    colors.clear();
    normals.clear();
    triangles.clear();
}

bool VertexList::sameAs(const Vector3* p, std::size_t n) const {
    // Bit for bit: a rewrite with the same values is no change.
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    return v_.size() == n && (n == 0 || std::memcmp(v_.data(), p, n * sizeof(Vector3)) == 0);
}

void Mesh::refreshBounds() const {
    kept_.changes = vertices.changes();
    kept_.known = true;
    if (vertices.empty()) {
        kept_.box = std::nullopt;
        return;
    }
    // A vertex a lane each: water rewrites its columns every step, and each
    // change costs this walk. The lanes pick as std::min(lo, v) and
    // std::max(hi, v) do (v only when v < lo, or hi < v: a NaN never), so the
    // box is the same to the bit; the fourth lane is not read.
    const std::size_t n = vertices.size();
    const float* f = &vertices.data()->x;
    __m128 lo = _mm_setr_ps(f[0], f[1], f[2], 0), hi = lo;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const __m128 v = _mm_loadu_ps(f + 3 * i);  // its three parts and the next vertex's x
        lo = _mm_min_ps(v, lo);
        hi = _mm_max_ps(v, hi);
    }
    if (n > 1) {
        // The last one from the four floats that end the list: the one before's z, then its own.
        __m128 v = _mm_loadu_ps(f + 3 * (n - 1) - 1);
        v = _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 3, 2, 1));
        lo = _mm_min_ps(v, lo);
        hi = _mm_max_ps(v, hi);
    }
    alignas(16) float mn[4], mx[4];
    _mm_store_ps(mn, lo);
    _mm_store_ps(mx, hi);
    kept_.box = Bounds::fromMinMax({mn[0], mn[1], mn[2]}, {mx[0], mx[1], mx[2]});
}

namespace {

// "mesh":
//   {"vertices": [[x, y, z], ...], "uv": [[u, v], ...], "colors": [[r, g, b, a], ...],
//    "normals": [[x, y, z], ...], "triangles": [0, 1, 2, ...]}
std::shared_ptr<Resource> loadMesh(const Json& j, const ResourceLoadContext& ctx) {
    auto m = std::make_shared<Mesh>();
    for (const Json& v : j.value("vertices", Json::array())) m->vertices.push_back(presentation_json::vector3(v));
    for (const Json& v : j.value("uv", Json::array())) m->uv.push_back(presentation_json::vector2(v));
    for (const Json& v : j.value("colors", Json::array())) m->colors.push_back(presentation_json::color(v));
    for (const Json& v : j.value("normals", Json::array())) m->normals.push_back(presentation_json::vector3(v));
    try {
        m->setTriangles(j.value("triangles", std::vector<int>{}));
    } catch (const std::invalid_argument& e) {
        ctx.error(e.what());
    }
    return m;
}

}  // namespace

ENGINE_REGISTER_RESOURCE(Mesh, "mesh", loadMesh);

ENGINE_REGISTER_COMPONENT(MeshFilter, r) { r.field("mesh", &MeshFilter::mesh); }

}  // namespace engine
