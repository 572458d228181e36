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
    Vector3 mn = vertices[0], mx = vertices[0];
    for (const Vector3& v : vertices) {
        mn = {std::min(mn.x, v.x), std::min(mn.y, v.y), std::min(mn.z, v.z)};
        mx = {std::max(mx.x, v.x), std::max(mx.y, v.y), std::max(mx.z, v.z)};
    }
    kept_.box = Bounds::fromMinMax(mn, mx);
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
