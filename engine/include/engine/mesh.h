#pragma once
// Triangle meshes, loaded from content or built in code (dynamic meshes are
// rewritten every frame or step), and the component that holds an object's mesh.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/resources.h"

namespace engine {

// Told of a change of a vertex list's values: the visibility test keeps one
// on each mesh it shows, so that it looks at a mesh's renderers only after its
// vertices changed. `pending` says it has been told since it last took the
// change in: later changes need not tell it again.
class VertexWatch {
public:
    bool pending = false;
    virtual void verticesChanged() = 0;
    // The list is going away: it tells no one from now on.
    virtual void listGone() = 0;

protected:
    ~VertexWatch() = default;
};

// A mesh's vertices: read as a plain list, and counting the writes that
// change them, so that the mesh's box is worked out again only after one
// (water rewrites its columns every step, mostly with the same values).
// Assigning the same values again changes nothing; any writable access to an
// element (operator[], data(), begin(), front(), ...) counts as a change, at
// the time of the access: write through a fresh access, not a pointer or
// reference kept from an earlier frame.
class VertexList {
public:
    using value_type = Vector3;
    using size_type = std::size_t;
    using iterator = std::vector<Vector3>::iterator;
    using const_iterator = std::vector<Vector3>::const_iterator;

    VertexList() = default;
    VertexList(std::vector<Vector3> v) : v_(std::move(v)) {}
    VertexList(std::initializer_list<Vector3> v) : v_(v) {}
    // A copy has its own count's value but not the watch.
    VertexList(const VertexList& o) : v_(o.v_), changes_(o.changes_) {}
    ~VertexList() {
        if (watch_) watch_->listGone();
    }
    // Another list's values count as a change of this one's (its count is its own).
    VertexList& operator=(const VertexList& o) { return *this = o.v_; }
    VertexList& operator=(std::vector<Vector3> v) {
        if (!sameAs(v.data(), v.size())) {
            v_ = std::move(v);
            changed();
        }
        return *this;
    }
    VertexList& operator=(std::initializer_list<Vector3> v) {
        if (!sameAs(v.begin(), v.size())) {
            v_.assign(v.begin(), v.end());
            changed();
        }
        return *this;
    }

    const std::vector<Vector3>& list() const { return v_; }
    operator const std::vector<Vector3>&() const { return v_; }
    std::size_t size() const { return v_.size(); }
    bool empty() const { return v_.empty(); }
    const Vector3& operator[](std::size_t i) const { return v_[i]; }
    const Vector3& at(std::size_t i) const { return v_.at(i); }
    const Vector3& front() const { return v_.front(); }
    const Vector3& back() const { return v_.back(); }
    const Vector3* data() const { return v_.data(); }
    const_iterator begin() const { return v_.begin(); }
    const_iterator end() const { return v_.end(); }
    const_iterator cbegin() const { return v_.cbegin(); }
    const_iterator cend() const { return v_.cend(); }
    bool operator==(const VertexList& o) const { return v_ == o.v_; }
    bool operator==(const std::vector<Vector3>& o) const { return v_ == o; }

    // Writable access: each counts as a change.
    Vector3& operator[](std::size_t i) { return changed(), v_[i]; }
    Vector3& at(std::size_t i) { return changed(), v_.at(i); }
    Vector3& front() { return changed(), v_.front(); }
    Vector3& back() { return changed(), v_.back(); }
    Vector3* data() { return changed(), v_.data(); }
    iterator begin() { return changed(), v_.begin(); }
    iterator end() { return changed(), v_.end(); }
    void push_back(Vector3 p) { changed(), v_.push_back(p); }
    template <class... A>
    Vector3& emplace_back(A&&... a) { return changed(), v_.emplace_back(std::forward<A>(a)...); }
    void pop_back() { changed(), v_.pop_back(); }
    void clear() { changed(), v_.clear(); }
    void resize(std::size_t n) { changed(), v_.resize(n); }
    void reserve(std::size_t n) { v_.reserve(n); }

    // Grows with every change.
    std::uint64_t changes() const { return changes_; }
    // Where the count lies, for a reader that fetches it ahead.
    const void* changesAt() const { return &changes_; }

    // The one watch told of changes (null for none).
    VertexWatch* watch() const { return watch_; }
    void setWatch(VertexWatch* w) { watch_ = w; }

private:
    bool sameAs(const Vector3* p, std::size_t n) const;
    void changed() {
        ++changes_;
        if (watch_ && !watch_->pending) [[unlikely]]
            watch_->verticesChanged();
    }
    std::vector<Vector3> v_;
    std::uint64_t changes_ = 0;
    VertexWatch* watch_ = nullptr;
};

// Content reads and writes a vertex list as a list of points; a write replaces it whole.
template <>
struct FieldTraits<VertexList> {
    static constexpr FieldKind kind = FieldKind::List;
    static constexpr bool mayReference = false;
    static const FieldCodec& codec() {
        using Copy = std::vector<Vector3>;
        static const FieldCodec c = detail::listCodec(
            {0, [](const void* l) { return static_cast<const VertexList*>(l)->size(); },
             [](const void* l, std::size_t i) -> const void* { return &(*static_cast<const VertexList*>(l))[i]; },
             [](const void*, std::size_t n) -> void* { return new Copy(n); },
             [](void* c, std::size_t i) -> void* { return &(*static_cast<Copy*>(c))[i]; },
             [](void* l, void* c) {
                 *static_cast<VertexList*>(l) = std::move(*static_cast<Copy*>(c));
                 delete static_cast<Copy*>(c);
             },
             [](void* c) { delete static_cast<Copy*>(c); }},
            FieldTraits<Vector3>::codec(), nullptr);
        return c;
    }
};

class Mesh : public Resource {
public:
    // Per vertex; uv, colours and normals are empty or as long as vertices.
    VertexList vertices;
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
    // Kept from the last call and worked out again only after the vertices changed.
    std::optional<Bounds> bounds() const { return keptBounds(); }
    // The same box without a copy.
    const std::optional<Bounds>& keptBounds() const {
        if (!kept_.known || vertices.changes() != kept_.changes) refreshBounds();
        return kept_.box;
    }

private:
    // The kept box; a copy of a mesh works its own out afresh.
    struct KeptBox {
        std::uint64_t changes = 0;  // the vertices' change count it was made at
        std::optional<Bounds> box;
        bool known = false;
        KeptBox() = default;
        KeptBox(const KeptBox&) {}
        KeptBox& operator=(const KeptBox&) {
            known = false;
            return *this;
        }
    };
    void refreshBounds() const;
    mutable KeptBox kept_;
};

// A filter's mesh: a shared pointer whose assignments are counted, so that
// the visibility test looks at filters again only after some filter took
// another mesh. Write it by assignment (or reset()), not through a reference
// to the shared pointer inside.
class MeshSlot : public std::shared_ptr<Mesh> {
public:
    MeshSlot() = default;
    MeshSlot(const MeshSlot& o) : std::shared_ptr<Mesh>(o) { ++assignments_; }
    MeshSlot(std::shared_ptr<Mesh> m) : std::shared_ptr<Mesh>(std::move(m)) { ++assignments_; }
    MeshSlot& operator=(const MeshSlot& o) {
        std::shared_ptr<Mesh>::operator=(o);
        ++assignments_;
        return *this;
    }
    MeshSlot& operator=(std::shared_ptr<Mesh> m) {
        std::shared_ptr<Mesh>::operator=(std::move(m));
        ++assignments_;
        return *this;
    }
    void reset() { *this = std::shared_ptr<Mesh>(); }

    // Grows with every assignment to any filter's mesh.
    static std::uint64_t assignments() { return assignments_; }

private:
    static inline std::uint64_t assignments_ = 0;
};

// Content sets a filter's mesh as it sets any resource field, through the slot's assignment.
template <>
struct FieldTraits<MeshSlot> {
    static constexpr FieldKind kind = FieldKind::Other;
    static constexpr bool mayReference = false;
    static const FieldCodec& codec() { return detail::resourceSlotCodec<MeshSlot, Mesh>(); }
};

class MeshFilter : public Component {
public:
    MeshSlot mesh;
};

}  // namespace engine
