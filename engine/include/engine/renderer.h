#pragma once
// What draws an object: the renderer base (draw order, materials, property
// block, world bounds, visibility) and the sprite, mesh and line renderers.
// Headless these are state that tests and a drawer read.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/mesh.h"

namespace engine {

class Sprite;
class Mesh;

// The owner of a renderer's values that change every frame: it brings the
// block up to date when someone reads it, instead of writing it each frame
// (a field of thousands of quads, most frames read by no one). It counts its
// changes; a read after a change fills the block again.
class PropertyBlockSource {
public:
    virtual void fillPropertyBlock(MaterialPropertyBlock& block) = 0;
    // Its own changes and those of the counter it shares: both only grow, so
    // the sum moves whenever either does.
    std::uint64_t blockChanges() const { return blockChanges_ + (sharedChanges_ ? *sharedChanges_ : 0); }

protected:
    PropertyBlockSource() = default;
    PropertyBlockSource(const PropertyBlockSource&) = default;
    PropertyBlockSource& operator=(const PropertyBlockSource&) = default;
    ~PropertyBlockSource() = default;
    // Counts a change: the next read of the block fills it.
    void blockChanged() { ++blockChanges_; }
    // Changes counted once for many sources (a field that advances all its
    // members in one step); the counter outlives the source.
    void shareChanges(const std::uint64_t* counter) { sharedChanges_ = counter; }

private:
    std::uint64_t blockChanges_ = 0;
    const std::uint64_t* sharedChanges_ = nullptr;
};

class Renderer : public Component {
public:
    Renderer() = default;
    // A copy draws with the same materials but owns no copies of them yet.
    Renderer(const Renderer& o);
    Renderer& operator=(const Renderer&) = delete;

    // --- draw order: by sorting layer, then order, lower first ---
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // Position of the layer in the project's sorting layers; 0 ("Default") for an unknown name.
    int sortingLayerIndex() const;

    // --- materials ---
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of material 0, made on first use (none without a material).
    std::shared_ptr<Material> material();
    void setMaterial(std::shared_ptr<Material> m) { setSharedMaterial(std::move(m)); }
    // Own copies of every material.
    std::vector<std::shared_ptr<Material>> materials();
    void setMaterials(std::vector<std::shared_ptr<Material>> m);

    // --- property block, drawn over the materials' values ---
    // A block set here stands until the source's next change.
    void setPropertyBlock(const MaterialPropertyBlock& b) {
        block_ = b;
        if (blockSource_) blockSourceSeen_ = blockSource_->blockChanges();
    }
    void getPropertyBlock(MaterialPropertyBlock& out) const { out = propertyBlock(); }
    const MaterialPropertyBlock& propertyBlock() const {
        if (blockSource_ && blockSource_->blockChanges() != blockSourceSeen_) fillFromSource();
        return block_;
    }
    // The source from now on (null for none); the block takes its values at
    // once, and keeps the last values of the source it leaves.
    void setPropertyBlockSource(PropertyBlockSource* s);
    PropertyBlockSource* propertyBlockSource() const { return blockSource_; }

    // --- bounds and visibility ---
    // World box of what it draws; none when it draws nothing (no sprite, no mesh, no points).
    virtual std::optional<Bounds> worldBounds() const = 0;
    // The world box, or an empty box at the object's position.
    Bounds bounds() const;
    // Seen by an enabled camera at the latest visibility test, and the object is active.
    bool isVisible() const;

    void awake() override;

private:
    friend class Visibility;
    // Which material slots hold copies this renderer made.
    std::vector<std::shared_ptr<Material>> owned_;
    void fillFromSource() const;
    // Filled from the source when read: a read of a const renderer may bring it up to date.
    mutable MaterialPropertyBlock block_;
    PropertyBlockSource* blockSource_ = nullptr;
    mutable std::uint64_t blockSourceSeen_ = 0;
    bool visible_ = false;
    std::uint32_t visibilitySlot_ = ~std::uint32_t{0};  // its entry in the visibility list, once tracked

protected:
    // A part of what its box is made of changed, other than its object's placement.
    void tellVisibility();
};

class SpriteRenderer;

// A sprite renderer's sprite: a shared pointer that tells its renderer when
// it takes another sprite, so that the visibility test looks at the renderer
// only then. Write it by assignment (or reset()), not through a reference to
// the shared pointer inside.
class SpriteSlot : public std::shared_ptr<Sprite> {
public:
    SpriteSlot() = default;
    SpriteSlot(std::nullptr_t) {}
    // A copy belongs to no renderer until one takes it as its own.
    SpriteSlot(const SpriteSlot& o) : std::shared_ptr<Sprite>(o) {}
    SpriteSlot& operator=(const SpriteSlot& o) { return *this = static_cast<const std::shared_ptr<Sprite>&>(o); }
    SpriteSlot& operator=(std::shared_ptr<Sprite> s);
    SpriteSlot& operator=(std::nullptr_t) { return *this = std::shared_ptr<Sprite>(); }
    void reset() { *this = std::shared_ptr<Sprite>(); }

private:
    friend class SpriteRenderer;
    SpriteRenderer* owner_ = nullptr;
};

// A sprite renderer's flip: a flag that tells its renderer when it changes.
class SpriteFlip {
public:
    SpriteFlip() = default;
    SpriteFlip(const SpriteFlip& o) : on_(o.on_) {}
    SpriteFlip& operator=(const SpriteFlip& o) { return *this = o.on_; }
    SpriteFlip& operator=(bool on);
    operator bool() const { return on_; }

private:
    friend class SpriteRenderer;
    bool on_ = false;
    SpriteRenderer* owner_ = nullptr;
};

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() { own(); }
    SpriteRenderer(const SpriteRenderer& o);

    SpriteSlot sprite;
    // Alpha is not clamped: fades may write values below 0 or above 1.
    Color color = Color::white();
    SpriteFlip flipX, flipY;

    std::optional<Bounds> worldBounds() const override;

private:
    friend class SpriteSlot;
    friend class SpriteFlip;
    void own();
    // The sprite or a flip changed: the box may have.
    void partChanged();
};

// Content sets a renderer's sprite as it sets any resource field, through the slot's assignment.
template <>
struct FieldTraits<SpriteSlot> {
    static constexpr FieldKind kind = FieldKind::Other;
    static constexpr bool mayReference = false;
    static const FieldCodec& codec();
};

// Content reads a flip as a boolean and sets it through the flag's assignment.
template <>
struct FieldTraits<SpriteFlip> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static constexpr bool mayReference = false;
    static const FieldCodec& codec();
};

// Draws the mesh of the object's MeshFilter.
class MeshRenderer : public Renderer {
public:
    std::optional<Bounds> worldBounds() const override;
};

class LineRenderer : public Renderer {
public:
    // Counts its changes as a mesh's vertices do, so that the box is worked
    // out again only after one (water lines rewrite every point each step).
    VertexList positions;
    bool useWorldSpace = true;  // false: points are in the object's own space
    bool loop = false;
    float startWidth = 1, endWidth = 1;
    Color startColor = Color::white(), endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions.size()); }
    // New points are at the origin.
    void setPositionCount(int n);
    // Throws std::out_of_range for an index outside the points.
    void setPosition(int index, Vector3 p);
    Vector3 getPosition(int index) const;
    void setPositions(std::vector<Vector3> p) { positions = std::move(p); }
    void setWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }
    // Points in world space.
    std::vector<Vector3> worldPositions() const;

    std::optional<Bounds> worldBounds() const override;

private:
    // The box as last worked out, and what it was worked out from; a copy works its own out afresh.
    struct KeptBox {
        std::uint64_t changes = 0, version = 0;
        float startWidth = 0, endWidth = 0;
        bool worldSpace = false, known = false;
        std::optional<Bounds> box;
        KeptBox() = default;
        KeptBox(const KeptBox&) {}
        KeptBox& operator=(const KeptBox&) {
            known = false;
            return *this;
        }
    };
    mutable KeptBox kept_;
};

// World box of a local box under an object's placement.
Bounds transformBounds(const SceneObject& o, Vector3 localMin, Vector3 localMax);

}  // namespace engine
