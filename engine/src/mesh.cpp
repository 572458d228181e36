#include "engine/mesh.h"

#include <algorithm>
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
    // Most meshes rewritten this often have a handful of vertices: eight bytes at a time.
    static_assert(sizeof(Vector3) == 12);
    const auto* a = reinterpret_cast<const unsigned char*>(vertices.data());
    const auto* b = reinterpret_cast<const unsigned char*>(boundsOf_.data());
    const std::size_t bytes = n * sizeof(Vector3);
    std::uint64_t diff = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        diff |= x ^ y;
    }
    if (i < bytes) {
        std::uint32_t x, y;
        std::memcpy(&x, a + i, 4);
        std::memcpy(&y, b + i, 4);
        diff |= x ^ y;
    }
    return diff == 0;
}

void Mesh::refreshBounds() const {
    // The vertices are a plain field that code rewrites at will (water rewrites
    // its columns every step, mostly with the same values): comparing them
    // with the last ones is cheaper than the box, and never misses a write.
    boundsOf_ = vertices;
    boundsKnown_ = true;
    if (vertices.empty()) {
        bounds_ = std::nullopt;
        return;
    }
    Vector3 mn = vertices[0], mx = vertices[0];
    for (const Vector3& v : vertices) {
        mn = {std::min(mn.x, v.x), std::min(mn.y, v.y), std::min(mn.z, v.z)};
        mx = {std::max(mx.x, v.x), std::max(mx.y, v.y), std::max(mx.z, v.z)};
    }
    bounds_ = Bounds::fromMinMax(mn, mx);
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
