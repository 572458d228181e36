/*
 * Cycles a platform through a list of points. start() picks the first goal, then each update()
 * takes one step towards it and, on arrival, selects the next.
 */
#include "world/zz_moving_patform.h"

#include "engine/game.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/scene_object.h"

void zz_moving_patform::start() {
    // Also catches an empty list. currentPoint then stays unset, and update() returns early every
    // frame.
    if (pointsSelection < 0 || pointsSelection >= static_cast<int>(points.size())) {
        engine::Log::error(describe() + ": pointsSelection " + std::to_string(pointsSelection) + " is not one of its " +
                           std::to_string(points.size()) + " points; it stays where it is");
        return;
    }
    currentPoint = points[static_cast<std::size_t>(pointsSelection)];
}

void zz_moving_patform::update() {
    engine::SceneObject* moved = platform.get();
    engine::SceneObject* goal = currentPoint.get();
    // An empty entry in points halts the cycle here, because the index only advances further down.
    if (!moved || !goal) return;
    moved->setPosition(engine::mathf::moveTowards(moved->position(), goal->position(), moveSpeed * engine::Time::deltaTime()));
    // Arrival is judged on this component's own object, which is usually the platform.
    if ((object().position() - goal->position()).sqrMagnitude() < 1e-10f) {
        // Reached within 0.00001 units, the root of 1e-10. With three points the index runs 0, 1,
        // 2, 0.
        if (++pointsSelection >= static_cast<int>(points.size())) pointsSelection = 0;
        currentPoint = points[static_cast<std::size_t>(pointsSelection)];
    }
}

ENGINE_REGISTER_COMPONENT(zz_moving_patform, r) {
    r.field("platform", &zz_moving_patform::platform);
    r.field("moveSpeed", &zz_moving_patform::moveSpeed);
    r.field("points", &zz_moving_patform::points);
    r.field("pointsSelection", &zz_moving_patform::pointsSelection);
}
