#pragma once
// Cubic Bézier curves: the point for a parameter of four control points, and
// a component whose control points are scene objects, so that moving an
// object (a muzzle, a target) bends the curve.

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {

// The point of the curve p0..p3 at t; t is clamped to 0..1, so 0 gives p0 and 1 gives p3.
Vector3 cubicBezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
Vector2 cubicBezier(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t);

class BezierCurve : public Component {
public:
    // The first four are the curve's control points, in world space. A missing
    // one stands at this component's own object.
    std::vector<Ref<SceneObject>> controlPoints;

    // World point of the curve at t in 0..1 (clamped).
    Vector3 pointAt(float t) const;
    // World position of control point i (0..3).
    Vector3 controlPosition(int i) const;
};

}  // namespace engine
