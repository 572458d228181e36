/*
 * Finds a child LineRenderer once, then copies the two end positions into its first two points on
 * each update. If the line or an end is missing, that frame changes nothing.
 */
#include "weapons/laserScript.h"

#include "engine/renderer.h"
#include "engine/scene_object.h"

void laserScript::start() {
    laserLine = getComponentInChildren<engine::LineRenderer>();
    if (engine::LineRenderer* line = laserLine.get()) line->setWidth(kWidth, kWidth);
}

void laserScript::update() {
    engine::LineRenderer* line = laserLine.get();
    engine::SceneObject* from = startPoint.get();
    engine::SceneObject* to = endPoint.get();
    if (!line || !from || !to) return;
    // Points 0 and 1 have to exist before they are written.
    if (line->positionCount() < 2) line->setPositionCount(2);
    line->setPosition(0, from->position());
    line->setPosition(1, to->position());
}

ENGINE_REGISTER_COMPONENT(laserScript, r) {
    r.field("startPoint", &laserScript::startPoint);
    r.field("endPoint", &laserScript::endPoint);
}
