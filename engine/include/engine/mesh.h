#pragma once
// Triangle meshes, loaded from content or built in code (dynamic meshes are
// rewritten every frame or step), and the component that holds an object's mesh.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/resources.h"

namespace engine {

class Mesh : public Resource {
public:
    // Per vertex; uv, colours and normals are empty or as long as vertices.
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<Vector3> normals;
    std::vector<int> triangles;  // three vertex indices per triangle

    // The setters replace the lists; they are the same as writing the fields.
    void setVertices(std::vector<Vector3> v) { vertices = std::move(v); }
    void setUV(std::vector<Vector2> v) { uv = std::move(v); }
    void setColors(std::vector<Color> c) { colors = std::move(c); }
    void setNormals(std::vector<Vector3> n) { normals = std::move(n); }
    // Throws std::invalid_argument for a count that is not a multiple of 3
    // or an index outside the vertices.
    void setTriangles(std::vector<int> t);
    void clear();
    // Marks a mesh rewritten often; only a drawer cares.
    void markDynamic() { dynamic = true; }
    bool dynamic = false;

    // Box around the vertices in the mesh's own space; none without vertices.
    // Kept from the last call and worked out again only when the vertices differ.
    std::optional<Bounds> bounds() const { return keptBounds(); }
    // The same box without a copy.
    const std::optional<Bounds>& keptBounds() const {
        if (!boundsKnown_ || !sameAsBoundsOf()) refreshBounds();
        return bounds_;
    }

private:
    bool sameAsBoundsOf() const;
    void refreshBounds() const;
    mutable std::vector<Vector3> boundsOf_;  // the vertices the kept box was made from
    mutable std::optional<Bounds> bounds_;
    mutable bool boundsKnown_ = false;
};

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
