#pragma once
// A terrain piece built along a closed path of 2D vertices in its object's
// own space (the last vertex joins the first). It draws the filled path
// with the MeshFilter and MeshRenderer of its object and gives the object
// collision shapes along the path: 2D shapes, or a 3D wall mesh extruded
// along z (solid from either side) for pieces that 3D bodies and character
// controllers must meet.
//
// Each segment faces one way (top, left, right or bottom) by its outward
// normal; a slope of exactly 45 degrees counts as top or bottom. Per way, a
// surface offset pushes the collision surface out along the normal
// (negative: into the piece) and a flag says whether those segments collide.
// With every segment colliding the 2D shape is one solid polygon; otherwise
// each run of colliding segments is an edge chain.
//
// The piece owns the PolygonCollider2D, EdgeCollider2D and MeshCollider
// components of its object: it rewrites them whenever it rebuilds, which it
// does by itself when the path, offsets, flags or collider settings change.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/registry.h"

namespace engine {

class Mesh;

class PathTerrain : public Component {
public:
    enum Edge : int { Top = 0, Left = 1, Right = 2, Bottom = 3 };

    // --- settings ---
    std::vector<Vector2> pathVertices;
    // Indexed by Edge, in world units of the object's own space.
    std::array<float, 4> surfaceOffset{0, 0, 0, 0};
    // Indexed by Edge: segments facing that way collide.
    std::array<bool, 4> edgeCollision{true, true, true, true};
    bool use3DCollider = false;
    float colliderDepth = 1;  // thickness of the 3D walls along z, centred on the piece

    PathTerrain() = default;
    // A copy builds its own mesh when it wakes; it shares nothing with the original.
    PathTerrain(const PathTerrain& o);

    // Rebuilds the mesh and the shapes from the settings now.
    void rebuild();
    // Switches the drawing of the mesh on or off; the shapes stay.
    void setMeshVisible(bool on);
    bool meshVisible() const;
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

    struct Outline {
        std::vector<Vector2> points;  // own space, offsets applied
        bool closed = false;          // the last point joins the first
    };
    // The collision outlines the settings give: one closed outline when
    // every segment collides, else one open chain per run of colliding segments.
    std::vector<Outline> collisionOutlines() const;
    // Which way each segment faces (segment i runs from vertex i to the next),
    // for the path without repeated vertices.
    std::vector<Edge> segmentEdges() const;

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    struct Settings {
        std::vector<Vector2> path;
        std::array<float, 4> offset{};
        std::array<bool, 4> collide{};
        bool use3D = false;
        float depth = 0;
    };
    Settings current() const;
    void rebuildIfChanged();
    void buildMesh(const std::vector<Vector2>& path);
    void buildShapes(const std::vector<Outline>& outlines);

    std::shared_ptr<Mesh> mesh_;
    Settings built_;
    bool hasBuilt_ = false;
};

// Fixed-length lists, read from and shown as lists of exactly N values.
template <class E, std::size_t N>
struct FieldTraits<std::array<E, N>> {
    static constexpr FieldKind kind = FieldKind::List;
    static constexpr bool mayReference = FieldTraits<E>::mayReference;
    static void remap(std::array<E, N>& v, const RemapTable& t) {
        if constexpr (mayReference)
            for (auto& e : v) FieldTraits<E>::remap(e, t);
    }
    static const FieldCodec& codec() {
        using L = std::array<E, N>;
        using A = detail::ListAccess<L>;
        void (*remapFn)(const FieldCodec&, void*, const RemapTable&) = nullptr;
        if constexpr (mayReference) remapFn = [](const FieldCodec&, void* v, const RemapTable& t) { remap(*static_cast<L*>(v), t); };
        static const FieldCodec c = detail::listCodec(
            {N, &A::size, &A::at, [](const void* v, std::size_t) -> void* { return new L(*static_cast<const L*>(v)); },
             &A::item, &A::commit, &A::discard},
            FieldTraits<E>::codec(), remapFn);
        return c;
    }
};

}  // namespace engine
