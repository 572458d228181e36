/*
 * Evaluates cubic Bezier curves for 2D and 3D points, and lets a component take its four control
 * points from scene objects.
 */
#include "engine/bezier.h"

#include "engine/scene_object.h"

namespace engine {

namespace {
// The weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
template <class V>
V bezierPoint(V p0, V p1, V p2, V p3, float t) {
    t = mathf::clamp01(t);
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}
}  // namespace

Vector3 cubicBezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) { return bezierPoint(p0, p1, p2, p3, t); }

Vector2 cubicBezier(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) { return bezierPoint(p0, p1, p2, p3, t); }

// A missing or empty entry falls back to this object's own position, so a short list still gives a
// curve.
Vector3 BezierCurve::controlPosition(int i) const {
    if (i >= 0 && i < static_cast<int>(controlPoints.size()))
        if (SceneObject* o = controlPoints[static_cast<std::size_t>(i)].get()) return o->position();
    SceneObject* self = gameObject();
    return self ? self->position() : Vector3{};
}

Vector3 BezierCurve::pointAt(float t) const {
    return cubicBezier(controlPosition(0), controlPosition(1), controlPosition(2), controlPosition(3), t);
}

ENGINE_REGISTER_COMPONENT(BezierCurve, r) { r.field("controlPoints", &BezierCurve::controlPoints); }

}  // namespace engine
