/*
 * Fixes a window of absolute coordinates around the object at start and offers it through
 * accessors, along with calls that destroy the object or stop a fade. The window does not follow
 * the object if it moves later.
 */
#include "world/DistanceController.h"

#include "engine/scene_object.h"
#include "utils/AnimationFadeInOut.h"

namespace {
constexpr float kDistanceControllerHalfWidth = 230;
}  // namespace

void DistanceController::start() {
    // Zero counts as not set: an object at x 100 then gets the range -130 to 330.
    if (distanceOcclusing == 0) distanceOcclusing = kDistanceControllerHalfWidth;
    const engine::Vector3 at = object().position();
    x_min_distance = at.x - distanceOcclusing;
    x_max_distance = at.x + distanceOcclusing;
    // The field goes in as a reach and comes out as an edge, so start must run only once. At y 50,
    // a reach of 20 becomes 30; a second run would make it 20.
    y_min_distance = at.y - y_min_distance;
    y_max_distance = at.y + y_max_distance;
}

void DistanceController::distruggimi() {
    if (!isIndistruttibile) engine::SceneObject::destroy(gameObject());
}

void DistanceController::disableFade() {
    // An empty reference, or an object without the fade component, is ignored.
    if (!animGOFade) return;
    if (auto* fade = animGOFade->getComponent<AnimationFadeInOut>()) fade->stopCorutineX();
}

ENGINE_REGISTER_COMPONENT(DistanceController, r) {
    r.field("nemicoDiRifierimento", &DistanceController::nemicoDiRifierimento);
    r.field("enemyTurret", &DistanceController::enemyTurret);
    r.field("animGOFade", &DistanceController::animGOFade);
    r.field("isIndistruttibile", &DistanceController::isIndistruttibile);
    r.field("isDistanceDeeleteOFF", &DistanceController::isDistanceDeeleteOFF);
    r.field("isUpperControlDistance", &DistanceController::isUpperControlDistance);
    r.field("y_min_distance", &DistanceController::y_min_distance);
    r.field("y_max_distance", &DistanceController::y_max_distance);
    r.field("distanceOcclusing", &DistanceController::distanceOcclusing);
    r.field("isMeshRender", &DistanceController::isMeshRender);
    r.method("distruggimi", &DistanceController::distruggimi);
}
