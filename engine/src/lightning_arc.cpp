/*
 * Draws a jagged arc between two points and reports the objects it passes through. Each lateUpdate
 * runs discharge, which takes the two ends, rebuilds the line's points, collects strikes along the
 * straight chord and then sends hitMessage to each struck object. The random jolts affect only the
 * drawing; the rays ignore them. The strikes stay in strikes_ until the next discharge or until
 * the component is disabled.
 */
#include "engine/lightning_arc.h"

#include <algorithm>
#include <any>

#include "engine/physics2d.h"
#include "engine/physics3d.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

namespace engine {

namespace {
// How far past a hit the next ray starts: inside a solid shape, so that
// shape is not met again.
constexpr float kStepPast = 1e-3f;
// Arcs shorter than this have no usable direction; dividing by their length would blow up.
constexpr float kShortest = 1e-4f;

// A raw hit from either physics world, before sorting and filtering. The bare pointer is used only
// within findStrikes, where no message handler runs.
struct Strike {
    float distance;  // along the arc from its start
    SceneObject* object;
    Vector3 point;
};
}  // namespace

// Without a start object the arc leaves from its own object, and without that from the zero
// vector.
Vector3 LightningArc::startPoint() const {
    if (SceneObject* s = startObject.get()) return s->position();
    SceneObject* self = gameObject();
    return self ? self->position() : Vector3{};
}

Vector3 LightningArc::endPoint() const {
    if (SceneObject* e = endObject.get()) return e->position();
    return endPosition;
}

LineRenderer* LightningArc::line() const { return getComponent<LineRenderer>(); }

void LightningArc::awake() {
    if (!line()) object().addComponent<LineRenderer>();
}

void LightningArc::onDisable() {
    if (LineRenderer* l = line()) l->setPositionCount(0);
    strikes_.clear();
}

void LightningArc::lateUpdate() { discharge(); }

void LightningArc::discharge() {
    Vector3 a = startPoint(), b = endPoint();
    reshape(a, b);
    findStrikes(a, b);
    if (hitMessage.empty()) return;
    // Handlers may destroy the target, other targets or the arc itself.
    Ref<LightningArc> self(this);
    // Looping over a copy matters because a handler may call discharge again, which clears and
    // refills strikes_.
    std::vector<LightningArcHit> hits = strikes_;
    for (const LightningArcHit& h : hits) {
        if (!self) return;
        if (SceneObject* o = h.object.get()) o->sendMessage(hitMessage, Arg(std::any(h)));
    }
}

void LightningArc::reshape(Vector3 a, Vector3 b) {
    LineRenderer* l = line();
    if (!l) return;
    // Zero or negative segments still give one straight piece; n pieces need n + 1 points.
    int n = std::max(1, segments);
    Vector3 chord = b - a;
    // Jolts go sideways in the drawing plane; an arc seen end-on jolts upwards.
    Vector3 side = Vector3::cross(chord, Vector3::forward()).normalized();
    if (side == Vector3{}) side = Vector3::up();
    std::vector<Vector3> pts(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        Vector3 p = a + chord * (static_cast<float>(i) / static_cast<float>(n));
        // Inner points alone are jolted, so the arc stays attached at both ends.
        if (i > 0 && i < n) p += side * Random::range(-amplitude, amplitude);
        pts[static_cast<std::size_t>(i)] = p;
    }
    // Set outright, since a + chord * 1 can miss b by a rounding error.
    pts.front() = a;
    pts.back() = b;
    l->useWorldSpace = true;
    l->setPositions(std::move(pts));
}

// Covers the arc's own object, the start object and the children of both. The end object is not
// excluded, so it can be struck.
bool LightningArc::isOwnShape(const SceneObject* o) const {
    const SceneObject* self = gameObject();
    if (self && (o == self || o->isChildOf(self))) return true;
    const SceneObject* from = startObject.get();
    return from && (o == from || o->isChildOf(from));
}

void LightningArc::findStrikes(Vector3 a, Vector3 b) {
    strikes_.clear();
    Vector3 chord = b - a;
    float length = chord.magnitude();
    if (length < kShortest) return;
    Vector3 dir = chord / length;
    std::vector<Strike> found;

    // 3D shapes: each ray reports only the nearest shape, so the arc is walked
    // from hit to hit.
    float travelled = 0;
    // With a length of 10 and a hit at 3, the next ray starts at 3.001 and reaches 6.999 further.
    // The cap counts rays, so the arc's own shapes use it up as well.
    for (int k = 0; k < kMaxStrikes && travelled < length; ++k) {
        RaycastHit hit;
        if (!Physics::raycast(a + dir * travelled, dir, hit, length - travelled, hitLayers)) break;
        if (hit.collider)
            if (SceneObject* o = hit.collider->gameObject()) found.push_back({travelled + hit.distance, o, hit.point});
        travelled += hit.distance + kStepPast;
    }

    // 2D shapes, along the arc's trace in the plane.
    Vector2 flat = chord.xy();
    float flatLength = flat.magnitude();
    // An arc running purely along z has no trace in the plane and skips the 2D shapes.
    if (flatLength >= kShortest) {
        Vector2 flatDir = flat / flatLength;
        float along = 0;
        for (int k = 0; k < kMaxStrikes && along < flatLength; ++k) {
            RaycastHit2D hit =
                Physics2D::raycast(a.xy() + flatDir * along, flatDir, flatLength - along, hitLayers);
            if (!hit) break;
            // The fraction of the flat trace is turned back into a distance along the full arc, so
            // that 2D and 3D hits sort together. For a chord of (3, 0, 4), a hit 1.5 along the
            // trace gives f = 0.5 and a distance of 2.5.
            float f = (along + hit.distance) / flatLength;
            if (SceneObject* o = hit.collider->gameObject()) {
                Vector3 p = a + chord * f;
                found.push_back({length * f, o, {hit.point.x, hit.point.y, p.z}});
            }
            along += hit.distance + kStepPast;
        }
    }

    // Stable, so at equal distances the 3D hits stay ahead of the 2D ones.
    std::stable_sort(found.begin(), found.end(), [](const Strike& x, const Strike& y) { return x.distance < y.distance; });
    for (const Strike& s : found) {
        if (isOwnShape(s.object)) continue;
        // An object with several shapes is reported once; because of the sort, its nearest hit is
        // the one kept.
        bool seen = std::any_of(strikes_.begin(), strikes_.end(),
                                [&](const LightningArcHit& h) { return h.object.get() == s.object; });
        if (seen) continue;
        strikes_.push_back({Ref<SceneObject>(s.object), s.point, Ref<LightningArc>(this)});
    }
}

ENGINE_REGISTER_COMPONENT(LightningArc, r) {
    r.field("startObject", &LightningArc::startObject);
    r.field("endObject", &LightningArc::endObject);
    r.field("endPosition", &LightningArc::endPosition);
    r.field("segments", &LightningArc::segments);
    r.field("amplitude", &LightningArc::amplitude);
    r.field("hitMessage", &LightningArc::hitMessage);
    r.field("hitLayers", &LightningArc::hitLayers);
    r.method("discharge", &LightningArc::discharge);
}

}  // namespace engine
