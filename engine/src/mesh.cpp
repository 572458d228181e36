#include "engine/mesh.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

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

bool Mesh::sameAsBoundsOf() const {
    // Bit for bit, so that a rewrite with the same values keeps the box.
    const std::size_t n = vertices.size();
    if (boundsOf_.size() != n) return false;
    if (n > 16) return std::memcmp(vertices.data(), boundsOf_.data(), n * sizeof(Vector3)) == 0;
    // Most meshes rewritten this often have a handful of vertices.
    static_assert(sizeof(Vector3) == 3 * sizeof(std::uint32_t));
    std::uint32_t diff = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 &a = vertices[i], &b = boundsOf_[i];
        diff |= (std::bit_cast<std::uint32_t>(a.x) ^ std::bit_cast<std::uint32_t>(b.x)) |
                (std::bit_cast<std::uint32_t>(a.y) ^ std::bit_cast<std::uint32_t>(b.y)) |
                (std::bit_cast<std::uint32_t>(a.z) ^ std::bit_cast<std::uint32_t>(b.z));
    }
    return diff == 0;
}

std::optional<Bounds> Mesh::bounds() const {
    // The vertices are a plain field that code rewrites at will (water rewrites
    // its columns every step, mostly with the same values): comparing them
    // with the last ones is cheaper than the box, and never misses a write.
    if (boundsKnown_ && sameAsBoundsOf()) return bounds_;
    boundsOf_ = vertices;
    boundsKnown_ = true;
    if (vertices.empty()) return bounds_ = std::nullopt;
    Vector3 mn = vertices[0], mx = vertices[0];
    for (const Vector3& v : vertices) {
        mn = {std::min(mn.x, v.x), std::min(mn.y, v.y), std::min(mn.z, v.z)};
        mx = {std::max(mx.x, v.x), std::max(mx.y, v.y), std::max(mx.z, v.z)};
    }
    return bounds_ = Bounds::fromMinMax(mn, mx);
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
