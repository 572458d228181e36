/*
 * Tests the hero's position against a box on every physics step and sets the occluding object to
 * match. fixedUpdate() calls Star() whenever player is empty, so the hero lookup and the reading
 * of the x markers are repeated until he is found. The y markers are read afresh at each test,
 * while the x limits are the copies taken by Star().
 */
#include "world/PuntualOcclusion.h"

#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

void PuntualOcclusion::Star() {
    // Looked up by name without the hero's own guard: a missing hero gives none.
    player = zStaticUtils::getPlayer();
    recupueraRangeObject();
}

void PuntualOcclusion::recupueraRangeObject() {
    // Both markers are needed; with one missing, the range fields keep the values they had.
    if (minPosition && maxPosition) {
        rangeXMin = minPosition->position().x;
        rangeXMax = maxPosition->position().x;
    }
}

bool PuntualOcclusion::isINRANGE() const {
    if (!player) return false;
    const float x = player->object().position().x;
    return rangeXMin < x && x < rangeXMax;
}

bool PuntualOcclusion::isINRANGE_Y() const {
    if (!player) return false;
    if (!minPositionY || !maxPositionY) return true;
    const float y = player->object().position().y;
    return minPositionY->position().y < y && y < maxPositionY->position().y;
}

void PuntualOcclusion::actionZoomOut() {
    if (occlusionObject && !occlusionObject->activeSelf()) occlusionObject->setActive(true);
}

void PuntualOcclusion::actionZoomIn() {
    if (occlusionObject && occlusionObject->activeSelf()) occlusionObject->setActive(false);
}

void PuntualOcclusion::controllaZoomAzione() {
    if (isINRANGE() && isINRANGE_Y()) actionZoomOut();
    else actionZoomIn();
}

void PuntualOcclusion::fixedUpdate() {
    if (!occlusionObject) return;
    // Star() may still find no hero; isINRANGE() is then false and the object is switched off.
    if (!player) Star();
    controllaZoomAzione();
}

ENGINE_REGISTER_COMPONENT(PuntualOcclusion, r) {
    r.field("barriera", &PuntualOcclusion::barriera);
    r.field("occlusionObject", &PuntualOcclusion::occlusionObject);
    r.field("minPositionY", &PuntualOcclusion::minPositionY);
    r.field("maxPositionY", &PuntualOcclusion::maxPositionY);
    r.field("minPosition", &PuntualOcclusion::minPosition);
    r.field("maxPosition", &PuntualOcclusion::maxPosition);
    r.field("rangeXMin", &PuntualOcclusion::rangeXMin);
    r.field("rangeXMax", &PuntualOcclusion::rangeXMax);
}
