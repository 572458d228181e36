/*
 * Keeps what scene objects need to be drawn: their materials, and the world-space boxes of
 * sprites, meshes and lines. The sprite, mesh and line versions of worldBounds turn local geometry
 * into a world box, or return nothing when there is nothing to measure, and bounds() then falls
 * back to a point. awake puts the renderer under the Game's Visibility module; after that, a
 * changed sprite or flip reaches the module through partChanged and tellVisibility. Material
 * getters swap per-renderer copies into sharedMaterials and remember them in owned_. The
 * registrations at the end name the fields for the component system.
 */
#include "engine/renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/field_json.h"
#include "engine/game.h"
#include "engine/mesh.h"
#include "engine/scene_object.h"
#include "engine/texture.h"
#include "engine/visibility.h"

namespace engine {

Bounds transformBounds(const SceneObject& o, Vector3 mn, Vector3 mx) {
    return o.localToWorldMatrix().transformBox(mn, mx);
}

// ---------------------------------------------------------------- renderer

Renderer::Renderer(const Renderer& o)
    : Component(o),
      sortingLayerName(o.sortingLayerName),
      sortingOrder(o.sortingOrder),
      sharedMaterials(o.sharedMaterials),
      // The copy has no source: it keeps the values the original shows now.
      block_(o.propertyBlock()) {}

// Passing null detaches the source and leaves block_ with its last values, while a new source
// writes its own into the block at once. Setting the same source again does nothing.
void Renderer::setPropertyBlockSource(PropertyBlockSource* s) {
    if (s == blockSource_) return;
    propertyBlock();  // the block keeps what the old source shows now
    blockSource_ = s;
    if (s) fillFromSource();
}

// Needs a non-null blockSource_. The change count is taken before the values, so block_ can later
// be compared with the state it was filled from.
void Renderer::fillFromSource() const {
    blockSourceSeen_ = blockSource_->blockChanges();
    blockSource_->fillPropertyBlock(block_);
}

void Renderer::awake() {
    if (SceneObject* o = gameObject()) o->game().module<Visibility>().track(this);
}

// A negative index from the settings is raised to 0, the same answer as outside a Game, so callers
// can use the result without a sign check.
int Renderer::sortingLayerIndex() const {
    Game* g = Game::currentOrNull();
    if (!g) return 0;
    return std::max(0, g->settings().sortingLayerIndex(sortingLayerName));
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

// Writes slot 0, creating it if the list is empty. Dropping owned_[0] makes m count as shared even
// if it was this renderer's own copy, so the next material() call copies it again.
void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty()) sharedMaterials.resize(1);
    sharedMaterials[0] = std::move(m);
    if (!owned_.empty()) owned_[0].reset();
}

void Renderer::setMaterials(std::vector<std::shared_ptr<Material>> m) {
    sharedMaterials = std::move(m);
    owned_.clear();
}

namespace {
// Makes the slot hold a copy belonging to one renderer. owned remembers that copy: while the slot
// still holds it, it is returned as it is, so repeated calls copy once. If the slot has been given
// another material since, the pointers differ and a new copy is made. A slot holding "Wood"
// becomes "Wood (Instance)" on the first call and stays that on the second.
std::shared_ptr<Material> ownCopy(std::shared_ptr<Material>& slot, std::shared_ptr<Material>& owned) {
    if (!slot) return nullptr;
    if (owned != slot) {
        auto copy = std::make_shared<Material>(*slot);
        copy->name = slot->name + " (Instance)";
        slot = copy;
        owned = copy;
    }
    return slot;
}
}  // namespace

// The copy constructor does not carry owned_ over, so a copied renderer makes its own copy here
// even of a material the first one owned; its name then ends in "(Instance) (Instance)".
std::shared_ptr<Material> Renderer::material() {
    if (sharedMaterials.empty()) return nullptr;
    // New entries are null and match no filled slot, which is what makes the first request copy.
    if (owned_.size() < sharedMaterials.size()) owned_.resize(sharedMaterials.size());
    return ownCopy(sharedMaterials[0], owned_[0]);
}

// Gives every filled slot its own copy and returns the list by value; null slots stay null.
std::vector<std::shared_ptr<Material>> Renderer::materials() {
    if (owned_.size() < sharedMaterials.size()) owned_.resize(sharedMaterials.size());
    for (std::size_t i = 0; i < sharedMaterials.size(); ++i) ownCopy(sharedMaterials[i], owned_[i]);
    return sharedMaterials;
}

// With no box to give, the result has no size and sits at the object's position, or at a default
// Vector3 when there is no object.
Bounds Renderer::bounds() const {
    if (auto b = worldBounds()) return *b;
    SceneObject* o = gameObject();
    return {o ? o->position() : Vector3{}, {}};
}

bool Renderer::isVisible() const {
    SceneObject* o = gameObject();
    return visible_ && o && o->activeInHierarchy();
}

// A slot with all bits set marks a renderer that is not tracked yet.
void Renderer::tellVisibility() {
    // Before it is tracked its first test looks at it anyway.
    if (visibilitySlot_ == ~std::uint32_t{0}) return;
    if (SceneObject* o = gameObject()) o->game().module<Visibility>().rendererChanged(*this);
}

// ---------------------------------------------------------------- sprite, mesh, line

SpriteSlot& SpriteSlot::operator=(std::shared_ptr<Sprite> s) {
    // The comparison has to come before the base assignment, because s is moved from there.
    // Assigning the sprite already held tells the owner nothing.
    const bool other = s != *this;
    std::shared_ptr<Sprite>::operator=(std::move(s));
    if (other && owner_) owner_->partChanged();
    return *this;
}

SpriteFlip& SpriteFlip::operator=(bool on) {
    const bool other = on != on_;
    on_ = on;
    if (other && owner_) owner_->partChanged();
    return *this;
}

SpriteRenderer::SpriteRenderer(const SpriteRenderer& o)
    : Renderer(o), sprite(o.sprite), color(o.color), flipX(o.flipX), flipY(o.flipY) {
    own();
}

// The parts report changes through owner_, so they must point at the renderer they sit in. The
// copy constructor calls this for the same reason: the new parts have to report to the new
// renderer.
void SpriteRenderer::own() {
    sprite.owner_ = this;
    flipX.owner_ = this;
    flipY.owner_ = this;
}

void SpriteRenderer::partChanged() { tellVisibility(); }

const FieldCodec& FieldTraits<SpriteSlot>::codec() { return detail::resourceSlotCodec<SpriteSlot, Sprite>(); }

const FieldCodec& FieldTraits<SpriteFlip>::codec() {
    // A boolean's reading and showing, on the flag's value.
    static const FieldCodec c = [] {
        // Starts from the bool codec and replaces the two functions that touch the value. They go
        // through a local bool, since v points to a SpriteFlip and not to a bool, and the final
        // assignment uses its operator=, so a flip set from JSON also reaches partChanged.
        FieldCodec f = detail::valueCodec<bool>();
        f.get = [](const FieldCodec&, const void* v) -> Json {
            const bool on = *static_cast<const SpriteFlip*>(v);
            const FieldCodec& b = detail::valueCodec<bool>();
            return b.get(b, &on);
        };
        f.set = [](const FieldCodec&, void* v, const Json& j, const FieldContext& ctx) {
            bool on = false;
            const FieldCodec& b = detail::valueCodec<bool>();
            b.set(b, &on, j, ctx);  // throws on a value that is not one, leaving the flag as it was
            *static_cast<SpriteFlip*>(v) = on;
        };
        return f;
    }();
    return c;
}

// The sprite is flat, so its local box has z = 0 on both corners before the object's matrix is
// applied.
std::optional<Bounds> SpriteRenderer::worldBounds() const {
    SceneObject* o = gameObject();
    if (!o || !sprite) return std::nullopt;
    Vector2 mn, mx;
    sprite->localBox(flipX, flipY, mn, mx);
    return transformBounds(*o, {mn.x, mn.y, 0}, {mx.x, mx.y, 0});
}

// The mesh comes from a MeshFilter on the same object, looked up on each call. No filter, no mesh
// or a mesh without bounds gives no box.
std::optional<Bounds> MeshRenderer::worldBounds() const {
    SceneObject* o = gameObject();
    if (!o) return std::nullopt;
    auto* f = o->getComponent<MeshFilter>();
    if (!f || !f->mesh) return std::nullopt;
    auto b = f->mesh->bounds();
    if (!b) return std::nullopt;
    return transformBounds(*o, b->min(), b->max());
}

void LineRenderer::setPositionCount(int n) { positions.resize(static_cast<std::size_t>(std::max(0, n))); }

void LineRenderer::setPosition(int index, Vector3 p) {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("LineRenderer position " + std::to_string(index) + " is outside its " +
                                std::to_string(positionCount()) + " points");
    positions[static_cast<std::size_t>(index)] = p;
}

Vector3 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("LineRenderer position " + std::to_string(index) + " is outside its points");
    return positions[static_cast<std::size_t>(index)];
}

std::vector<Vector3> LineRenderer::worldPositions() const {
    // World-space points need no work. Without an object there is no transform to apply, so the
    // local points are returned unchanged.
    if (useWorldSpace) return positions;
    std::vector<Vector3> out;
    SceneObject* o = gameObject();
    if (!o) return positions;
    out.reserve(positions.size());
    for (const Vector3& p : positions) out.push_back(o->transformPoint(p));
    return out;
}

// The padded box is kept in kept_ and worked out again when the points, the object's transform,
// the space or either width differs. In world space the version is fixed at 0, so moving the
// object does not discard the box. Anything new that affects the box must join this comparison, or
// an old box would be returned.
std::optional<Bounds> LineRenderer::worldBounds() const {
    SceneObject* o = gameObject();
    if (positions.empty() || !o) return std::nullopt;
    // Points in the object's space follow its placement too.
    const std::uint64_t version = useWorldSpace ? 0 : o->transformVersion();
    KeptBox& k = kept_;
    if (k.known && k.changes == positions.changes() && k.version == version && k.worldSpace == useWorldSpace &&
        k.startWidth == startWidth && k.endWidth == endWidth)
        return k.box;
    k.known = true;
    k.changes = positions.changes();
    k.version = version;
    k.worldSpace = useWorldSpace;
    k.startWidth = startWidth;
    k.endWidth = endWidth;
    // The points as worldPositions gives them, without a list of them.
    auto at = [&](const Vector3& p) { return useWorldSpace ? p : o->transformPoint(p); };
    // Starting from the first point, not from zero, keeps the origin out of the box of a line that
    // lies elsewhere.
    Vector3 mn = at(positions[0]), mx = mn;
    for (const Vector3& q : positions) {
        Vector3 p = at(q);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    }
    // Half of the wider width pads every axis, after the transform, so the object's scale does not
    // change it. Widths 0.2 and -0.6 give h = 0.3, and a line from (0,0,0) to (4,0,0) gets a box
    // from (-0.3,-0.3,-0.3) to (4.3,0.3,0.3).
    float h = std::max(std::fabs(startWidth), std::fabs(endWidth)) * 0.5f;
    Vector3 pad{h, h, h};
    k.box = Bounds::fromMinMax(mn - pad, mx + pad);
    return k.box;
}

ENGINE_REGISTER_COMPONENT(Renderer, r) {
    r.field("sortingLayerName", &Renderer::sortingLayerName);
    r.field("sortingOrder", &Renderer::sortingOrder);
    // Per-renderer copies show up here as well, because ownCopy puts them into this same list.
    r.field("materials", &Renderer::sharedMaterials);
}

ENGINE_REGISTER_COMPONENT(SpriteRenderer, r) {
    r.inherits<Renderer>();
    r.field("sprite", &SpriteRenderer::sprite);
    r.field("color", &SpriteRenderer::color);
    r.field("flipX", &SpriteRenderer::flipX);
    r.field("flipY", &SpriteRenderer::flipY);
}

ENGINE_REGISTER_COMPONENT(MeshRenderer, r) { r.inherits<Renderer>(); }

ENGINE_REGISTER_COMPONENT(LineRenderer, r) {
    r.inherits<Renderer>();
    r.field("positions", &LineRenderer::positions);
    r.field("useWorldSpace", &LineRenderer::useWorldSpace);
    r.field("loop", &LineRenderer::loop);
    r.field("startWidth", &LineRenderer::startWidth);
    r.field("endWidth", &LineRenderer::endWidth);
    r.field("startColor", &LineRenderer::startColor);
    r.field("endColor", &LineRenderer::endColor);
}

}  // namespace engine
