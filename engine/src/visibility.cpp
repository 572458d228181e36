#include "engine/visibility.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <typeinfo>

#include <xmmintrin.h>

#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/texture.h"

namespace engine {

ENGINE_REGISTER_MODULE(Visibility, 400);

// The watch on one mesh's vertices: the entries whose filter held that mesh at their last look.
struct Visibility::MeshWatch final : VertexWatch {
    MeshWatch(Visibility& v, VertexList& l) : owner(&v), list(&l) {}
    void verticesChanged() override { owner->meshChanged(*this); }
    void listGone() override { list = nullptr; }
    Visibility* owner;
    VertexList* list;  // null once the mesh is gone
    std::vector<std::uint32_t> slots;
};

Visibility::~Visibility() {
    for (const auto& w : watches_)
        if (w->list) w->list->setWatch(nullptr);
}

void Visibility::render() { update(); }

void Visibility::track(Renderer* r) {
    if (!exists(r) || !members_.insert(r->lifeToken().get()).second) return;
    Tracked t;
    t.renderer = Ref<Renderer>(r);
    t.object = r->gameObject();
    t.object->hasRenderer_ = true;
    if (typeid(*r) == typeid(SpriteRenderer)) t.kind = Kind::Sprite;
    else if (typeid(*r) == typeid(MeshRenderer)) t.kind = Kind::Mesh;
    else if (typeid(*r) == typeid(ParticleSystem)) t.kind = Kind::Particles;
    else if (typeid(*r) == typeid(LineRenderer)) t.kind = Kind::Line;
    t.active = t.object->activeInHierarchy_;
    t.activeAt = &t.object->activeInHierarchy_;
    t.versionAt = &t.object->world_.version;
    if (t.kind == Kind::Sprite) t.partAt = &static_cast<SpriteRenderer*>(r)->sprite;
    else if (t.kind != Kind::Mesh) t.partAt = r;
    r->visibilitySlot_ = static_cast<std::uint32_t>(tracked_.size());
    t.nextOnObject = firstOf(*t.object);
    t.object->visibilitySlot_ = r->visibilitySlot_;
    t.walked = true;  // walked at the next test, like every entry that joins
    joined_.push_back(r->visibilitySlot_);
    if (t.kind == Kind::Line) lines_.push_back(r->visibilitySlot_);
    tracked_.push_back(std::move(t));
}

void Visibility::tell(std::uint32_t slot) {
    Tracked& t = tracked_[slot];
    if (t.walked || t.parked) return;  // walked anyway, or woken by activation
    if (walking_ && slot > cursor_) {
        if (t.dueAt == tests_) return;
        t.dueAt = tests_;
        auto from = wokenNow_.begin() + static_cast<std::ptrdiff_t>(wokenAt_);
        auto at = std::lower_bound(from, wokenNow_.end(), slot);
        if (at == wokenNow_.end() || *at != slot) {
            wokenNow_.insert(at, slot);
            nextWoken_ = std::min(nextWoken_, slot);
        }
    } else {
        if (t.dueAt == tests_ + 1) return;
        t.dueAt = tests_ + 1;
        woken_.push_back(slot);
    }
}

std::uint32_t Visibility::firstOf(const SceneObject& o) const {
    // An object whose renderers all left the list at a compaction keeps a slot now another's.
    const std::uint32_t s = o.visibilitySlot_;
    return s < tracked_.size() && tracked_[s].object == &o ? s : kNone;
}

void Visibility::objectChanged(SceneObject& o) {
    for (std::uint32_t s = firstOf(o); s != kNone; s = tracked_[s].nextOnObject) tell(s);
    // Every waiting entry of it is now due for a look, whose placing marks the
    // object again: further moves before then need not tell.
    o.visibilityTold_ = false;
}

void Visibility::rendererChanged(Renderer& r) {
    const std::uint32_t s = r.visibilitySlot_;
    if (s >= tracked_.size() || tracked_[s].renderer.raw() != &r) return;
    tracked_[s].partsStale = true;
    tell(s);
}

void Visibility::objectPartsChanged(SceneObject& o) {
    for (std::uint32_t s = firstOf(o); s != kNone; s = tracked_[s].nextOnObject) {
        tracked_[s].partsStale = true;
        tell(s);
    }
}

bool Visibility::shapesChanged() const {
    return MeshSlot::assignments() != meshAssignmentsSeen_ || Sprite::shapeChanges() != spriteShapesSeen_;
}

void Visibility::markShapesSeen() {
    meshAssignmentsSeen_ = MeshSlot::assignments();
    spriteShapesSeen_ = Sprite::shapeChanges();
}

void Visibility::meshChanged(MeshWatch& w) {
    // Told during the walk, the entries ahead of it are looked at in this test,
    // as a walk over every entry would; between tests the watch is taken in once.
    if (walking_) {
        for (std::uint32_t s : w.slots) tell(s);
        return;
    }
    w.pending = true;
    changedMeshes_.push_back(&w);
}

void Visibility::watchMesh(Tracked& t, Mesh* mesh) {
    unwatchMesh(t);
    if (!mesh) return;
    VertexList& list = mesh->vertices;
    MeshWatch* w = nullptr;
    if (VertexWatch* held = list.watch()) {
        w = dynamic_cast<MeshWatch*>(held);
        if (!w || w->owner != this) return;  // another's watch: the entry stays walked
    } else {
        watches_.push_back(std::make_unique<MeshWatch>(*this, list));
        w = watches_.back().get();
        list.setWatch(w);
    }
    t.watch = w;
    t.watchIndex = static_cast<std::uint32_t>(w->slots.size());
    w->slots.push_back(static_cast<std::uint32_t>(&t - tracked_.data()));
}

void Visibility::unwatchMesh(Tracked& t) {
    if (!t.watch) return;
    std::vector<std::uint32_t>& slots = t.watch->slots;
    const std::uint32_t last = slots.back();
    slots[t.watchIndex] = last;
    tracked_[last].watchIndex = t.watchIndex;
    slots.pop_back();
    t.watch = nullptr;
}

// Inlined into the walk, its only caller, with visit below.
[[gnu::always_inline]] inline void Visibility::place(std::uint32_t slot) {
    Tracked& t = tracked_[slot];
    // A sprite renderer, and a mesh renderer whose filter lives and whose mesh
    // (if any) is watched, waits to be told. One its call-backs destroyed is
    // walked, and found gone.
    const bool lives = !t.gone;
    // A particle system without particles waits too: its first emission tells
    // it. A line renderer is compared with its last look at every test.
    const bool toldOfParts =
        t.kind == Kind::Sprite || t.kind == Kind::Line || (t.kind == Kind::Particles && !t.bounds) ||
        (t.kind == Kind::Mesh && t.filter.token() && t.filter.token()->alive && (!t.hadMesh || t.watch));
    const bool waits = lives && toldOfParts && t.tested && t.steadyVisits >= kSteadyVisits && !std::isnan(t.margin) &&
                       !std::isnan(t.boxDrift);
    if (!waits) {
        t.walked = true;
        nextWalk_.push_back(slot);
        return;
    }
    // Only a box that follows the transform needs the object's moves: one with
    // nothing to show (a sprite renderer without a sprite, a filter without a
    // mesh) stays so wherever it is, and a change of its parts tells it.
    if (t.bounds && !t.object->visibilityTold_) {
        t.object->visibilityTold_ = true;
        // A call-back of its visit may have moved it while the object was
        // unmarked: that move told no one.
        if (t.object->transformVersion() != t.transformVersion) tell(slot);
    }
    // The answer stands while viewTravel_ - testedAt + boxDrift < margin (see visit):
    // queued a little early, for the rounding of those sums; visit makes the exact test.
    const double at = t.testedAt + static_cast<double>(t.margin) - static_cast<double>(t.boxDrift);
    if (t.queued && at == t.dueTravel) return;
    ++t.dueNumber;
    t.dueTravel = at;
    t.queued = at != std::numeric_limits<double>::infinity();
    if (!t.queued) return;
    const double early = at - 1e-9 * (std::fabs(t.testedAt) + std::fabs(static_cast<double>(t.margin)) +
                                       std::fabs(static_cast<double>(t.boxDrift)) + 1);
    queueDue({early, slot, t.dueNumber});
}

namespace {
// A travel's bits, which for the numbers from zero up grow as the numbers do.
std::uint64_t travelBits(double travel) { return std::bit_cast<std::uint64_t>(travel); }
// The bin of a travel's bits against those of the travel taken to: one past the
// highest bit in which they differ, 0 when they are the same.
int dueBinOf(std::uint64_t bits, std::uint64_t takenTo) { return 64 - std::countl_zero(bits ^ takenTo); }
// A bin's bit among the filled ones (bins 1 to 64).
std::uint64_t filledBit(int bin) { return std::uint64_t{1} << (bin - 1); }
}  // namespace

void Visibility::queueDue(const Due& d) {
    ++dueCount_;
    // A travel not a number is never due: it waits in the last bin, which no test parts.
    int bin = 64;
    if (d.travel <= dueTakenTo_) bin = 0;
    else if (d.travel == d.travel) bin = dueBinOf(travelBits(d.travel), travelBits(dueTakenTo_));
    dueBins_[bin].push_back(d);
    if (bin) dueFilled_ |= filledBit(bin);
}

void Visibility::takeDue(double travel) {
    const auto take = [this](const Due& d) {
        popped_.push_back(d);
        const char* e = reinterpret_cast<const char*>(&tracked_[d.slot]);
        __builtin_prefetch(e);
        __builtin_prefetch(e + offsetof(Tracked, dueNumber));
    };
    const auto takeAll = [&](std::vector<Due>& bin) {
        for (const Due& d : bin) take(d);
        dueCount_ -= bin.size();
        bin.clear();
    };
    takeAll(dueBins_[0]);
    if (!(travel > dueTakenTo_)) return;
    const std::uint64_t from = travelBits(dueTakenTo_), to = travelBits(travel);
    // The bins below the travel's own hold travels below it; the bins above hold
    // travels whose highest differing bit from it is that from the last one.
    const int own = dueBinOf(to, from);
    for (std::uint64_t below = dueFilled_ & (filledBit(own) - 1); below; below &= below - 1)
        takeAll(dueBins_[std::countr_zero(below) + 1]);
    dueFilled_ &= ~(filledBit(own) - 1);
    dueTakenTo_ = travel;
    if (!(dueFilled_ & filledBit(own))) return;
    dueFilled_ &= ~filledBit(own);
    std::vector<Due> parted;
    parted.swap(dueBins_[own]);
    for (const Due& d : parted) {
        if (d.travel <= travel) {
            take(d);
            --dueCount_;
            continue;
        }
        const int bin = dueBinOf(travelBits(d.travel), to);
        dueBins_[bin].push_back(d);
        dueFilled_ |= filledBit(bin);
    }
    parted.clear();
    dueBins_[own].swap(parted);  // its room, for the next items of that bin
}

template <class Drop>
void Visibility::dropDue(Drop drop) {
    dueCount_ = 0;
    for (int b = 0; b < kDueBins; ++b) {
        std::erase_if(dueBins_[b], drop);
        dueCount_ += dueBins_[b].size();
        if (b && dueBins_[b].empty()) dueFilled_ &= ~filledBit(b);
    }
}

void Visibility::clearDue() {
    for (std::vector<Due>& bin : dueBins_) bin.clear();
    dueFilled_ = 0;
    dueCount_ = 0;
}

void Visibility::objectDeactivated(SceneObject& o) {
    for (std::uint32_t s = firstOf(o); s != kNone; s = tracked_[s].nextOnObject) {
        tracked_[s].active = false;
        tell(s);
    }
}

void Visibility::componentGone(Component& c) {
    for (std::uint32_t s = firstOf(*c.gameObject()); s != kNone; s = tracked_[s].nextOnObject)
        if (static_cast<Component*>(tracked_[s].renderer.raw()) == &c) {
            tracked_[s].gone = true;
            ++goneTold_;
        }
}

void Visibility::objectActivated(SceneObject& o) {
    for (std::uint32_t s = firstOf(o); s != kNone; s = tracked_[s].nextOnObject) {
        Tracked& t = tracked_[s];
        t.active = true;
        if (!t.parked || t.gone) continue;
        t.parked = false;
        // One behind the walk's place is walked at the next test, as a walk over every entry would.
        tell(s);
    }
}

std::vector<Renderer*> Visibility::renderers() {
    std::vector<Renderer*> out;
    out.reserve(tracked_.size());
    for (const Tracked& t : tracked_)
        if (Renderer* r = t.renderer.get()) out.push_back(r);
    return out;
}

bool Visibility::View::sameShape(const View& o) const {
    const Camera::Frustum &a = frustum, &b = o.frustum;
    return camera.raw() == o.camera.raw() && camera.token() == o.camera.token() && orthographic == o.orthographic &&
           orthographicSize == o.orthographicSize && fieldOfView == o.fieldOfView &&
           nearClipPlane == o.nearClipPlane && farClipPlane == o.farClipPlane && aspect == o.aspect &&
           a.unrotated == b.unrotated && a.inverseRotation.x == b.inverseRotation.x &&
           a.inverseRotation.y == b.inverseRotation.y && a.inverseRotation.z == b.inverseRotation.z &&
           a.inverseRotation.w == b.inverseRotation.w;
}

bool Visibility::View::operator==(const View& o) const {
    return sameShape(o) && transformVersion == o.transformVersion;
}

bool Visibility::refreshViews() {
    nextViews_.clear();
    for (Camera* c : Camera::allCameras()) {
        View v;
        v.camera = Ref<Camera>(c);
        v.transformVersion = c->object().transformVersion();
        v.orthographic = c->orthographic;
        v.orthographicSize = c->orthographicSize;
        v.fieldOfView = c->fieldOfView;
        v.nearClipPlane = c->nearClipPlane;
        v.farClipPlane = c->farClipPlane;
        v.aspect = c->aspect();  // follows the viewport, the screen and the target texture
        v.frustum = c->frustum();
        v.plainReach = v.frustum.unrotated;
        for (int i = 0; i < 6; ++i) {
            const Vector3& n = v.frustum.normal[i];
            const float length = n.magnitude();
            v.divisor[i] = length > 0 ? length : 1.0f;
            v.plainReach = v.plainReach && std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z);
            const float row[8] = {n.x, n.y, n.z, std::fabs(n.x), std::fabs(n.y), std::fabs(n.z),
                                  v.frustum.offset[i], v.divisor[i]};
            for (int k = 0; k < 8; ++k) v.planes[k][i] = row[k];
        }
        // The two planes past the six: always inside, with no margin to give.
        for (int i = 6; i < 8; ++i) {
            for (int k = 0; k < 6; ++k) v.planes[k][i] = 0;
            v.planes[6][i] = std::numeric_limits<float>::infinity();
            v.planes[7][i] = 1;
        }
        nextViews_.push_back(std::move(v));
    }
    bool changed = nextViews_ != views_;
    if (changed) {
        // A view that only moved keeps every answer whose margin it has not used up.
        bool moved = nextViews_.size() == views_.size();
        double travel = 0;
        for (std::size_t i = 0; moved && i < views_.size(); ++i) {
            moved = nextViews_[i].sameShape(views_[i]);
            travel = std::max(travel, static_cast<double>((nextViews_[i].frustum.position - views_[i].frustum.position).magnitude()));
        }
        if (moved) viewTravel_ += travel;
        else ++viewEpoch_;
    }
    std::swap(views_, nextViews_);
    return changed;
}

namespace {
const std::shared_ptr<Mesh> kNoMesh;
const std::optional<Bounds> kNoBounds;
}  // namespace

bool Visibility::meshUnchanged(const Tracked& t) {
    // The test of refreshMeshBounds below for nothing having changed, on its own for the common case.
    if (!t.tested || t.object->transformVersion() != t.transformVersion) return false;
    if (!t.filter.token() || !t.filter.token()->alive) return false;
    const std::shared_ptr<Mesh>& held = t.filter.raw()->mesh;
    if (held.owner_before(t.mesh) || t.mesh.owner_before(held) || (held != nullptr) != t.hadMesh) return false;
    return (held ? held->vertices.changes() : 0) == t.meshChanges;
}

bool Visibility::refreshMeshBounds(Tracked& t, std::uint64_t version) {
    // The mesh keeps its box until its vertices change; the world box follows
    // from it and the transform. The filter's life is read from its token
    // alone: one found by a look-up sits on the object.
    MeshFilter* f = t.filter.token() && t.filter.token()->alive ? t.filter.raw() : nullptr;
    if (!f) {
        // Components join at the end, so the first filter stays the first while it lives.
        f = t.object->getComponent<MeshFilter>();
        t.filter = Ref<MeshFilter>(f);
    }
    const std::shared_ptr<Mesh>& held = f ? f->mesh : kNoMesh;
    const Mesh* mesh = held.get();
    // The same mesh (by its owner, which the entry keeps from being reused for
    // another), its vertices unchanged and the object where it was: nothing changed.
    const bool sameMesh = !held.owner_before(t.mesh) && !t.mesh.owner_before(held) && (mesh != nullptr) == t.hadMesh;
    const std::uint64_t changes = mesh ? mesh->vertices.changes() : 0;
    if (t.tested && version == t.transformVersion && sameMesh && changes == t.meshChanges) return false;
    t.meshChanges = changes;
    if (!sameMesh) {
        t.mesh = held;
        t.meshAt = mesh ? mesh->vertices.changesAt() : nullptr;
        t.hadMesh = mesh != nullptr;
        watchMesh(t, held.get());
    }
    const std::optional<Bounds>& local = mesh ? mesh->keptBounds() : kNoBounds;
    // Centre and half-size, as the mesh keeps its box.
    Vector3 lc = local ? local->center : Vector3{}, le = local ? local->extents : Vector3{};
    if (t.tested && version == t.transformVersion && t.bounds.has_value() == local.has_value() && lc == t.localMin &&
        le == t.localMax)
        return false;
    t.localMin = lc;
    t.localMax = le;
    t.transformVersion = version;
    std::optional<Bounds> b;
    if (local) b = t.object->localToWorldMatrix().transformBox(local->min(), local->max());  // transformBounds, inline
    bool same = t.tested && b.has_value() == t.bounds.has_value() &&
                (!b || (b->center == t.bounds->center && b->extents == t.bounds->extents));
    t.bounds = b;
    t.boxesKnown = b && t.testedBounds;
    return !same;
}

[[gnu::always_inline]] inline bool Visibility::refreshBounds(Tracked& t, const Renderer& r) {
    std::uint64_t version = t.object->transformVersion();
    if (t.kind == Kind::Sprite) {
        // The world box is the local box under the transform: when neither
        // changed, it did not either, and there is nothing to work out.
        // The local box stands until the sprite, its shape or a flip is told
        // to have changed: a sprite that only moves is not read.
        Vector3 mn = t.localMin, mx = t.localMax;
        bool hasSprite = t.bounds.has_value();
        if (t.partsStale || !t.tested) {
            const auto& s = static_cast<const SpriteRenderer&>(r);
            const Sprite* sprite = s.sprite.get();
            hasSprite = sprite != nullptr;
            mn = mx = Vector3{};
            if (sprite) {
                Vector2 lo, hi;
                sprite->localBox(s.flipX, s.flipY, lo, hi);
                mn = {lo.x, lo.y, 0};
                mx = {hi.x, hi.y, 0};
            }
            t.partsStale = false;
        }
        if (t.tested && version == t.transformVersion && t.bounds.has_value() == hasSprite && mn == t.localMin &&
            mx == t.localMax)
            return false;
        t.localMin = mn;
        t.localMax = mx;
        t.transformVersion = version;
        std::optional<Bounds> b;
        if (hasSprite) {
            const SceneObject& o = *t.object;
            const SceneObject::WorldPlacement& w = o.world();
            t.boxPosition = w.position;
            t.boxRotation = w.rotation;
            t.boxScale = w.scale;
            t.boxLocalVersion = o.localVersion_;
            if (o.parent_) {
                const SceneObject::WorldPlacement& p = o.parent_->world();  // clean with the object's
                t.parentPosition = p.position;
                t.parentRotation = p.rotation;
                t.parentScale = p.scale;
            }
            b = t.object->localToWorldMatrix().transformBox(mn, mx);  // transformBounds, inline
            // Room for the rounding of the sums of a slid box's centre and of the position it follows.
            auto size = [](Vector3 v) {
                return std::fabs(static_cast<double>(v.x)) + std::fabs(static_cast<double>(v.y)) +
                       std::fabs(static_cast<double>(v.z));
            };
            t.slideSlack = 0x1p-20 * (size(b->center) + size(w.position)) + 1e-18;
        }
        bool same = t.tested && b.has_value() == t.bounds.has_value() &&
                    (!b || (b->center == t.bounds->center && b->extents == t.bounds->extents));
        t.bounds = b;
        t.boxesKnown = b && t.testedBounds;
        return !same;
    }
    if (t.kind == Kind::Mesh) return refreshMeshBounds(t, version);
    if (t.kind == Kind::Other) calledBack_ = true;  // a box of a kind the walk does not know
    if (t.kind == Kind::Line) {
        // What scanLines compares with.
        const auto& l = static_cast<const LineRenderer&>(r);
        t.meshChanges = l.positions.changes();
        t.startWidth = l.startWidth;
        t.endWidth = l.endWidth;
        t.worldSpace = l.useWorldSpace;
    }
    std::optional<Bounds> b = r.worldBounds();
    bool same = t.tested && b.has_value() == t.bounds.has_value() &&
                (!b || (b->center == t.bounds->center && b->extents == t.bounds->extents));
    t.transformVersion = version;
    t.bounds = b;
    t.boxesKnown = b && t.testedBounds;
    return !same;
}

// The planes' sums and margins of the loop in seen below, four planes a step:
// each lane makes the same products and sums in the same order. A plane's
// margin counts where the loop's std::min or std::max would take it: never a
// NaN, and as no value is a negative zero the least and the most are the same
// in any order. The planes past the six sum to infinity, or to NaN, and count
// for nothing.
void Visibility::plainMargins(const View& v, const Vector3& c, const Vector3& e, bool& in, float& inMargin,
                              float& outMargin) {
    const __m128 cx = _mm_set1_ps(c.x), cy = _mm_set1_ps(c.y), cz = _mm_set1_ps(c.z);
    const __m128 ex = _mm_set1_ps(e.x), ey = _mm_set1_ps(e.y), ez = _mm_set1_ps(e.z);
    const __m128 low = _mm_set1_ps(-1e-5f), up = _mm_set1_ps(1e-5f);
    const __m128 inf = _mm_set1_ps(std::numeric_limits<float>::infinity());
    __m128 least = inf, most = _mm_setzero_ps();
    int outside = 0;
    for (int h = 0; h < 8; h += 4) {
        const auto row = [&](int k) { return _mm_loadu_ps(&v.planes[k][h]); };
        const __m128 dot = _mm_add_ps(_mm_add_ps(_mm_mul_ps(row(0), cx), _mm_mul_ps(row(1), cy)), _mm_mul_ps(row(2), cz));
        const __m128 reach = _mm_add_ps(_mm_add_ps(_mm_mul_ps(row(3), ex), _mm_mul_ps(row(4), ey)), _mm_mul_ps(row(5), ez));
        const __m128 sum = _mm_add_ps(_mm_add_ps(dot, reach), row(6));
        const __m128 len = row(7);
        const __m128 out = _mm_cmplt_ps(sum, low);
        outside |= _mm_movemask_ps(out);
        const __m128 inside = _mm_div_ps(_mm_add_ps(sum, up), len);
        const __m128 away = _mm_div_ps(_mm_sub_ps(low, sum), len);
        const __m128 skip = _mm_or_ps(out, _mm_cmpunord_ps(inside, inside));
        least = _mm_min_ps(_mm_or_ps(_mm_and_ps(skip, inf), _mm_andnot_ps(skip, inside)), least);
        most = _mm_max_ps(_mm_and_ps(out, away), most);
    }
    least = _mm_min_ps(least, _mm_movehl_ps(least, least));
    least = _mm_min_ss(least, _mm_shuffle_ps(least, least, 1));
    most = _mm_max_ps(most, _mm_movehl_ps(most, most));
    most = _mm_max_ss(most, _mm_shuffle_ps(most, most, 1));
    in = outside == 0;
    inMargin = _mm_cvtss_f32(least);
    outMargin = _mm_cvtss_f32(most);
}

bool Visibility::seen(const std::optional<Bounds>& b, float& margin) const {
    // The same sums as Camera::sees, keeping how far each plane is from
    // changing the answer: a view moved by d changes a plane's sum by at most
    // d times its normal's length.
    margin = std::numeric_limits<float>::infinity();
    if (!b) return false;
    bool any = false;
    float outside = 0;  // the largest margin of the views that see it
    float keepOut = std::numeric_limits<float>::infinity();   // the smallest margin of the views that do not
    for (const View& v : views_) {
        if (!v.camera.get()) continue;
        const Camera::Frustum& f = v.frustum;
        Vector3 c = b->center - f.position;
        Vector3 ex{b->extents.x, 0, 0}, ey{0, b->extents.y, 0}, ez{0, 0, b->extents.z};
        if (!f.unrotated) {
            c = f.inverseRotation * c;
            ex = f.inverseRotation * ex;
            ey = f.inverseRotation * ey;
            ez = f.inverseRotation * ez;
        }
        bool in = true;
        float inMargin = std::numeric_limits<float>::infinity(), outMargin = 0;
        if (v.plainReach) {
            // Unturned, each half-size lies along one axis: a finite normal's dot
            // with it is the one product (the others are zeros, which add nothing),
            // and its absolute value is that of the parts.
            const Vector3 e{std::fabs(b->extents.x), std::fabs(b->extents.y), std::fabs(b->extents.z)};
            plainMargins(v, c, e, in, inMargin, outMargin);
        } else {
            for (int i = 0; i < 6; ++i) {
                const Vector3& n = f.normal[i];
                float reach = std::fabs(Vector3::dot(n, ex)) + std::fabs(Vector3::dot(n, ey)) + std::fabs(Vector3::dot(n, ez));
                float sum = Vector3::dot(n, c) + reach + f.offset[i];
                float len = v.divisor[i];
                if (sum < -1e-5f) {
                    in = false;
                    outMargin = std::max(outMargin, (-1e-5f - sum) / len);
                } else {
                    inMargin = std::min(inMargin, (sum + 1e-5f) / len);
                }
            }
        }
        // Room for the rounding of sums made at other positions.
        float slack = 1e-3f + 1e-5f * (std::fabs(c.x) + std::fabs(c.y) + std::fabs(c.z) + b->extents.x + b->extents.y + b->extents.z);
        if (in) {
            // Seen while any view that sees it still does.
            outside = any ? std::max(outside, inMargin - slack) : inMargin - slack;
            any = true;
        } else {
            keepOut = std::min(keepOut, outMargin - slack);
        }
    }
    // Seen: it stays seen while the view that sees it does. Not seen: while no view reaches it.
    margin = std::max(0.0f, any ? outside : keepOut);
    return any;
}

void Visibility::notify(Renderer& r, bool visible) {
    calledBack_ = true;
    SceneObject* o = r.gameObject();
    std::vector<Ref<Component>> targets;
    targets.reserve(o->components().size());
    for (const auto& c : o->components()) targets.emplace_back(c.get());
    for (const Ref<Component>& t : targets) {
        Component* c = t.get();
        if (!c || c->gameObject() != o) continue;
        if (visible) game().guarded(c, "onBecameVisible", [c] { c->onBecameVisible(); });
        else game().guarded(c, "onBecameInvisible", [c] { c->onBecameInvisible(); });
    }
}

// Whether the rotations and the scales are equal part by part, as == on each
// float says (a NaN never, and zeros of either sign alike), in one compare.
[[gnu::always_inline]] inline bool sameTurnAndScale(const Quaternion& q, const Vector3& s, const Quaternion& q0,
                                                    const Vector3& s0) {
    const auto three = [](const Vector3& v) __attribute__((always_inline)) {
        // x and y in one load, z beside them; the fourth lane is zero in both.
        return _mm_movelh_ps(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&v.x)), _mm_load_ss(&v.z));
    };
    const __m128 turn = _mm_cmpeq_ps(_mm_loadu_ps(&q.x), _mm_loadu_ps(&q0.x));
    return _mm_movemask_ps(_mm_and_ps(turn, _mm_cmpeq_ps(three(s), three(s0)))) == 0xF;
}

namespace {
// How far a box may have moved any plane's test since `was`: the centre's
// travel and the half-sizes' change (a plane's sum moves by at most their
// lengths times its normal's).
float boxDrift(const Bounds& now, const Bounds& was) {
    return (now.center - was.center).magnitude() + (now.extents - was.extents).magnitude();
}
}  // namespace

namespace {
// The eight flag bytes from kind on, as one word (byte i in bits 8i to 8i+7).
template <class T>
[[gnu::always_inline]] inline std::uint64_t flagsOf(const T& t) {
    static_assert(offsetof(T, gone) == offsetof(T, kind) + 1 && offsetof(T, active) == offsetof(T, kind) + 2 &&
                  offsetof(T, partsStale) == offsetof(T, kind) + 3 && offsetof(T, tested) == offsetof(T, kind) + 4 &&
                  offsetof(T, walked) == offsetof(T, kind) + 5 && offsetof(T, steadyVisits) == offsetof(T, kind) + 6 &&
                  offsetof(T, boxesKnown) == offsetof(T, kind) + 7);
    static_assert(std::endian::native == std::endian::little);
    std::uint64_t w;
    std::memcpy(&w, &t.kind, sizeof w);
    return w;
}
// Its bytes of partsStale and tested, and what they read for a sprite whose local box stands.
constexpr std::uint64_t kStaleAndTested = 0xFFFFull << 24, kTestedOnly = 1ull << 32;
}  // namespace

// The walk is bound by memory: what entries ahead of it point to is fetched
// while one is checked, in steps, each reading only what the step before fetched.
// Inlined into the walk: the compiler finds a call that only fetches ahead to
// have no effect, and drops it.
[[gnu::always_inline]] inline void Visibility::prefetchEntry(const Tracked& t) {
    static_assert(sizeof(Tracked) % 64 == 0 && offsetof(Tracked, renderer) + sizeof(t.renderer) <= kHotLines * 64);
    // The queue's items are told from their first line and the line from dueNumber on.
    static_assert(offsetof(Tracked, dueNumber) % 64 == 0 && offsetof(Tracked, queued) < offsetof(Tracked, dueNumber) + 64 &&
                  offsetof(Tracked, parked) < offsetof(Tracked, dueNumber) + 64);
    const char* e = reinterpret_cast<const char*>(&t);
    // Unrolled: a loop here costs more than the fetches it issues.
#pragma GCC unroll 8
    for (std::size_t at = 0; at < kHotLines * 64; at += 64) __builtin_prefetch(e + at);
}

[[gnu::always_inline]] inline void Visibility::prefetchParts(const Tracked& t) {
    // The object's world version and flags.
    __builtin_prefetch(t.versionAt);
    __builtin_prefetch(t.activeAt);
    const char* e = reinterpret_cast<const char*>(&t);
    if (t.kind == Kind::Sprite) {
        // A slide's test reads the rest of the world placement and the
        // object's own version, which lie in the bytes before the world version.
        __builtin_prefetch(static_cast<const char*>(t.versionAt) - 64);
        // Only a visit that works the local box out again reads the sprite.
        if ((flagsOf(t) & kStaleAndTested) != kTestedOnly) __builtin_prefetch(&t.partAt);
        return;
    }
    // Other kinds are placed after their visit, and meshes read their filter and mesh.
#pragma GCC unroll 8
    for (std::size_t at = kHotLines * 64; at < sizeof(Tracked); at += 64) __builtin_prefetch(e + at);
}

[[gnu::always_inline]] inline void Visibility::prefetchLast(const Tracked& t) {
    if (t.kind == Kind::Mesh) {
        // The filter's life and its mesh pointer (which lies within its first
        // two lines), and the change count of the mesh's vertices.
        __builtin_prefetch(t.filter.token().get());
        const char* f = reinterpret_cast<const char*>(t.filter.raw());
        __builtin_prefetch(f);
        __builtin_prefetch(f + 64);
        __builtin_prefetch(t.meshAt);
    } else if ((flagsOf(t) & (0xFF | kStaleAndTested)) != (static_cast<unsigned char>(Kind::Sprite) | kTestedOnly)) {
        // Any but a sprite whose local box stands.
        __builtin_prefetch(t.partAt);
    }
}

[[gnu::always_inline]] inline bool Visibility::standsWhileSliding(Tracked& t) const {
    // Under the same rotation and scale the box's half-sizes are the same and
    // its centre moves by the slide, give or take the rounding of the centre's
    // sums (a few units in the last place of its parts). The box's drift since
    // the test is then at most the drift of the box last worked out and the
    // slide, with room for those roundings: while that is under the margin,
    // the test below would find the answer standing too.
    if (t.viewEpoch != viewEpoch_) return false;
    // From the placement now and what it will say, and the placement the box was worked out under.
    auto slid = [&](const SceneObject::WorldPlacement& now, std::uint64_t version, const Vector3& from,
                    const Quaternion& q, const Vector3& scale) __attribute__((always_inline)) {
        // One that stood still since the last visit is looked at in full, so that it may come to wait.
        if (version == t.transformVersion || version == t.visitedVersion) return false;
        t.visitedVersion = version;
        if (!sameTurnAndScale(now.rotation, now.scale, q, scale)) return false;
        // The slide's length in floats is within a few units in the last place
        // of the true one, or overflows to infinity; one that underflows is
        // within the slack's smallest part.
        const Vector3& to = now.position;
        const float dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
        // The float root, as std::sqrt takes it, without its check for a negative sum to set errno.
        const double slide = _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(dx * dx + dy * dy + dz * dz)));
        const double drift =
            (static_cast<double>(t.boxDrift) + t.slideSlack + slide * (1 + 0x1p-18)) * (1 + 0x1p-20);
        return viewTravel_ - t.testedAt + drift < t.margin;
    };
    const SceneObject& o = *t.object;
    if (o.worldStale_ && o.parent_ && o.localVersion_ == t.boxLocalVersion) {
        // Its own placement as it was under a parent that only slid: it slid
        // with the parent (give or take the rounding of its position's sums),
        // and its world placement is left to be worked out by whoever reads it.
        const SceneObject::WorldPlacement& p = o.parent_->world();
        return slid(p, std::max(p.version, o.localVersion_), t.parentPosition, t.parentRotation, t.parentScale);
    }
    const SceneObject::WorldPlacement& w = o.world();
    return slid(w, w.version, t.boxPosition, t.boxRotation, t.boxScale);
}

[[gnu::always_inline]] inline bool Visibility::visit(std::size_t index, bool camerasChanged) {
    Tracked& t = tracked_[index];
    // Read before the store below, which a wider load of the same bytes would wait for.
    const bool slideCandidate = (flagsOf(t) & kSlideFlagsMask) == kSlideFlags;
    t.walked = false;  // until placed again after the visit: what is told during it is queued
    if (!slideCandidate) {
        // A tracked renderer sits on an object for its life.
        if (t.gone) return false;
        if (!t.active) {
            t.renderer.raw()->visible_ = t.visible = false;
            t.tested = false;
            t.parked = true;
            return false;
        }
    } else if (standsWhileSliding(t)) {
        // Walked again, as place would find for a box that moved: placed here.
        t.steadyVisits = 0;
        t.walked = true;
        nextWalk_.push_back(static_cast<std::uint32_t>(index));
        return false;
    }
    Renderer* r = t.renderer.raw();
    bool moved = t.kind == Kind::Mesh && meshUnchanged(t) ? false : refreshBounds(t, *r);
    t.visitedVersion = t.transformVersion;
    t.steadyVisits = moved ? 0 : static_cast<std::uint8_t>(std::min<int>(t.steadyVisits + 1, kSteadyVisits));
    if (!moved && !camerasChanged) return true;
    // Still the answer of the last test while the views and the box have together
    // moved less than its margin: a box creeping inside the view (a wave, a
    // piece sliding) or far outside it needs no new test.
    if (t.tested && t.viewEpoch == viewEpoch_ && t.bounds.has_value() == t.testedBounds.has_value()) {
        if (moved && t.bounds) t.boxDrift = boxDrift(*t.bounds, *t.testedBounds);
        if (viewTravel_ - t.testedAt + t.boxDrift < t.margin) return true;
    }
    t.tested = true;
    t.boxDrift = 0;
    t.viewEpoch = viewEpoch_;
    t.testedAt = viewTravel_;
    t.testedBounds = t.bounds;
    t.boxesKnown = t.bounds.has_value();
    bool now = seen(t.bounds, t.margin);
    if (now == t.visible) return true;
    r->visible_ = t.visible = now;
    notify(*r, now);  // may add entries: t is not used past here
    return true;
}

void Visibility::scanLines(std::uint32_t from) {
    calledBack_ = false;
    for (auto at = std::lower_bound(lines_.begin(), lines_.end(), from); at != lines_.end(); ++at) {
        const std::uint32_t s = *at;
        const Tracked& t = tracked_[s];
        if (t.walked || t.parked || t.gone) continue;
        // A waiting entry's renderer lives: its destruction marks the entry gone.
        const auto* l = static_cast<const LineRenderer*>(t.renderer.raw());
        // A NaN width never compares equal, and has it looked at every test.
        if (l->positions.changes() != t.meshChanges || l->startWidth != t.startWidth || l->endWidth != t.endWidth ||
            l->useWorldSpace != t.worldSpace)
            tell(s);
    }
}

void Visibility::update() {
    bool camerasChanged = refreshViews();
    scanLines(0);
    // What waiting entries were told of since the last test, queued for this one.
    for (MeshWatch* w : changedMeshes_) {
        w->pending = false;
        for (std::uint32_t s : w->slots) tell(s);
    }
    changedMeshes_.clear();
    // A view of another shape, a filter that took another mesh or a sprite of
    // another shape: every waiting entry is looked at.
    const bool all = viewEpoch_ != viewEpochSeen_ || shapesChanged();
    viewEpochSeen_ = viewEpoch_;
    markShapesSeen();
    if (all) {
        clearDue();
        for (std::size_t i = 0; i < tracked_.size(); ++i) {
            tracked_[i].queued = false;
            tracked_[i].partsStale = true;
            tell(static_cast<std::uint32_t>(i));
        }
    } else if (camerasChanged) {
        // Those whose margin the views' travel may have used up: all taken off
        // first, so that their entries (which lie apart) are fetched together.
        popped_.clear();
        takeDue(viewTravel_);
        for (const Due& d : popped_) {
            Tracked& t = tracked_[d.slot];
            if (!t.queued || t.dueNumber != d.number) continue;
            t.queued = false;
            tell(d.slot);
        }
    }
    if (dueCount_ > 64 + 2 * tracked_.size()) {
        dropDue([this](const Due& d) {
            const Tracked& t = tracked_[d.slot];
            return !t.queued || t.dueNumber != d.number;
        });
    }
    ++tests_;
    // The entries to walk: those walked last time and still active, those that
    // joined since, and those told or activated since, merged in slot order.
    walk_.insert(walk_.end(), joined_.begin(), joined_.end());
    joined_.clear();
    wokenNow_.swap(woken_);
    woken_.clear();
    std::sort(wokenNow_.begin(), wokenNow_.end());
    wokenNow_.erase(std::unique(wokenNow_.begin(), wokenNow_.end()), wokenNow_.end());
    nextWalk_.clear();
    // By slot, without holding an entry across call-backs: they may destroy
    // renderers (which then test as missing), make new ones (which join and
    // wait for the next test), activate objects or change what is told (whose
    // entries ahead of the walk's place are walked in this test).
    std::size_t at = 0;
    wokenAt_ = 0;
    walking_ = true;
    constexpr std::size_t kAhead = 8;
    // The first entries of each list are fetched here, as the walk fetches
    // those further on: in steps, the loads of each step overlapping.
    for (const std::vector<std::uint32_t>* list : {&walk_, &wokenNow_}) {
        const std::vector<std::uint32_t>& l = *list;
        for (std::size_t i = 0; i < std::min(l.size(), 2 * kAhead + 1); ++i) prefetchEntry(tracked_[l[i]]);
        for (std::size_t i = 0; i < std::min(l.size(), kAhead + 1); ++i) prefetchParts(tracked_[l[i]]);
        for (std::size_t i = 0; i < std::min(l.size(), kAhead / 2 + 1); ++i) prefetchLast(tracked_[l[i]]);
    }
    // The walk list stands still during the walk (the next one is gathered
    // apart), so its place and end are kept here; tell keeps nextWoken_.
    const std::uint32_t* const walk = walk_.data();
    const std::size_t walkSize = walk_.size();
    nextWoken_ = wokenNow_.empty() ? kNone : wokenNow_.front();
    for (;;) {
        const std::uint32_t ahead = at < walkSize ? walk[at] : kNone;
        std::uint32_t slot;
        if (nextWoken_ <= ahead) {
            if (nextWoken_ == kNone) break;
            slot = wokenNow_[wokenAt_++];
            nextWoken_ = wokenAt_ < wokenNow_.size() ? wokenNow_[wokenAt_] : kNone;
            if (ahead == slot) ++at;  // in both: looked at once
            // Told entries lie apart: theirs is fetched ahead as the walk's is.
            const std::size_t w = wokenAt_;
            if (w + 2 * kAhead < wokenNow_.size()) prefetchEntry(tracked_[wokenNow_[w + 2 * kAhead]]);
            if (w + kAhead < wokenNow_.size()) prefetchParts(tracked_[wokenNow_[w + kAhead]]);
            if (w + kAhead / 2 < wokenNow_.size()) prefetchLast(tracked_[wokenNow_[w + kAhead / 2]]);
        } else {
            slot = ahead;
            ++at;
            if (at + 2 * kAhead < walkSize) prefetchEntry(tracked_[walk[at + 2 * kAhead]]);
            if (at + kAhead < walkSize) prefetchParts(tracked_[walk[at + kAhead]]);
            if (at + kAhead / 2 < walkSize) prefetchLast(tracked_[walk[at + kAhead / 2]]);
        }
        cursor_ = slot;
        if (visit(slot, camerasChanged)) place(slot);
        // Only a call-back (or another kind's own box) runs code that may change
        // what is told of. A changed line: those ahead are looked at in this test,
        // as a walk over every entry would; the next test's scan finds the others.
        if (!calledBack_) [[likely]]
            continue;
        scanLines(slot + 1);
        if (shapesChanged()) [[unlikely]] {
            // A call-back gave a filter another mesh or a sprite another shape:
            // the waiting entries ahead are looked at in this test, the others in the next.
            markShapesSeen();
            for (std::size_t i = 0; i < tracked_.size(); ++i) {
                tracked_[i].partsStale = true;
                tell(static_cast<std::uint32_t>(i));
            }
        }
    }
    walking_ = false;
    wokenNow_.clear();
    walk_.swap(nextWalk_);
    // Entries of destroyed renderers leave the walk when it meets them, and the
    // list in batches: a compaction moves and renumbers every entry, so it
    // waits until a good part of the list is gone (effects that end every few
    // frames would otherwise cost that each time).
    if (goneTold_ > 32 + tracked_.size() / 8) compact();
}

void Visibility::compact() {
    goneTold_ = 0;
    // Each entry's new slot (kNone for those that leave), so that every list
    // keeps what it held, renumbered: the entries waiting to be told keep
    // waiting, with their items in the queue.
    // A renderer is destroyed exactly when the runtime's release of it marks
    // its entry gone: the marks are read, not every renderer's life token and
    // presence, which lie apart.
    std::vector<std::uint32_t>& to = renumbered_;
    to.assign(tracked_.size(), kNone);
    std::uint32_t kept = 0;
    for (std::size_t i = 0; i < tracked_.size(); ++i) {
        if (!tracked_[i].gone) to[i] = kept++;
        else members_.erase(tracked_[i].renderer.token().get());
    }
    if (kept == tracked_.size()) return;
    std::erase_if(tracked_, [](const Tracked& t) { return t.gone; });
    // The map keeps the order of slots, so that each list stays in its order.
    const auto renumber = [&to](std::vector<std::uint32_t>& slots) {
        std::erase_if(slots, [&to](std::uint32_t& s) { return (s = to[s]) == kNone; });
    };
    renumber(walk_);
    renumber(woken_);
    renumber(joined_);
    renumber(lines_);
    dropDue([&to](Due& d) { return (d.slot = to[d.slot]) == kNone; });
    for (const auto& w : watches_) {
        w->slots.clear();
        w->pending = false;
    }
    changedMeshes_.clear();
    for (Tracked& t : tracked_) t.object->visibilitySlot_ = kNone;
    for (std::size_t i = 0; i < tracked_.size(); ++i) {
        Tracked& t = tracked_[i];
        const auto slot = static_cast<std::uint32_t>(i);
        t.renderer.raw()->visibilitySlot_ = slot;
        t.nextOnObject = t.object->visibilitySlot_;
        t.object->visibilitySlot_ = slot;
        if (t.watch) {
            t.watchIndex = static_cast<std::uint32_t>(t.watch->slots.size());
            t.watch->slots.push_back(slot);
        }
    }
    std::erase_if(watches_, [](const std::unique_ptr<MeshWatch>& w) {
        if (!w->slots.empty()) return false;
        if (w->list) w->list->setWatch(nullptr);
        return true;
    });
}

}  // namespace engine
