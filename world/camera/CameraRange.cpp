/*
 * Chooses at each update between zooming the main camera out and in, from the hero's place
 * relative to the markers. The size changes a little per frame, while sizeCurrentCameraOrtographic
 * is updated only once a target is reached. The framing offset, in contrast, switches at once.
 * Without a hero both range tests fail, so the camera zooms in.
 */
#include "world/camera/CameraRange.h"

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/z_nomi.h"
#include "world/camera/CameraFollow2d.h"

using engine::SceneObject;

namespace {

// Looked up at each call, so a change of main camera is picked up; null when that camera has no
// CameraFollow2d.
CameraFollow2d* rangeMainFollow2d() {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->getComponent<CameraFollow2d>() : nullptr;
}

}  // namespace

void CameraRange::start() {
    SceneObject* heroObject = SceneObject::find(z_nomi::collison_player3d);
    player = heroObject ? heroObject->getComponent<CharacterMove>() : nullptr;
    if (const engine::Camera* cam = engine::Camera::main()) zoomTarget = sizeCurrentCameraOrtographic = cam->orthographicSize;
    recupueraRangeObject();
}

void CameraRange::recupueraRangeObject() {
    // A nonzero rangeXMin means the range is already known, so values set beforehand win over the
    // markers. Moving the x markers later has no effect, unlike the height markers, which are read
    // at each test.
    if (!minPosition || !maxPosition || rangeXMin != 0) return;
    rangeXMin = minPosition->position().x;
    rangeXMax = maxPosition->position().x;
}

bool CameraRange::isINRANGE() const {
    const CharacterMove* hero = player.get();
    if (!hero) return false;
    const float x = hero->object().position().x;
    // Both ends are excluded; with no markers and both limits at 0, no x passes.
    return rangeXMin < x && x < rangeXMax;
}

bool CameraRange::isINRANGE_Y() const {
    const CharacterMove* hero = player.get();
    if (!hero) return false;
    // Unless both height markers are set, any height counts as inside.
    if (!minPositionY || !maxPositionY) return true;
    const float y = hero->object().position().y;
    return minPositionY->position().y < y && y < maxPositionY->position().y;
}

// The size tests pass always with the default targets; they are kept as the
// range's rule for content that sets other targets.
void CameraRange::controllaZoomAzione() {
    const float s = sizeCurrentCameraOrtographic;
    const bool inY = isINRANGE_Y();
    if (isINRANGE() && inY) {
        if (s >= zoomTargetMin || s < zoomTargetMax) {
            actionZoomOut();
            offsetCameraTo();
        }
    } else if (!inY) {
        actionZoomIn();
        offsetCameraDefault();
    } else if (s <= zoomTargetMax || s > zoomTargetMin) {
        actionZoomIn();
        offsetCameraDefault();
    }
}

void CameraRange::actionZoomOut() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const float size = cam->orthographicSize;
    if (size < zoomTargetMax) {
        // The lerp adds 0.5 * 4 * dt by default: at 0.02 s that is 0.04 units per frame.
        cam->orthographicSize = engine::mathf::lerp(size, size + kZoomStep, speedCameraZoom * engine::Time::deltaTime());
    } else {
        // The camera's size is not snapped to the target: from 15.99 it goes to 16.03, stays
        // there, and 16 is recorded.
        zoomTarget = sizeCurrentCameraOrtographic = zoomTargetMax;
    }
}

// Mirror of actionZoomOut: it only shrinks the view, so a camera already below zoomTargetMin keeps
// its size while the target is recorded as reached.
void CameraRange::actionZoomIn() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const float size = cam->orthographicSize;
    if (size > zoomTargetMin) {
        cam->orthographicSize = engine::mathf::lerp(size, size - kZoomStep, speedCameraZoom * engine::Time::deltaTime());
    } else {
        zoomTarget = sizeCurrentCameraOrtographic = zoomTargetMin;
    }
}

void CameraRange::offsetCameraTo() {
    if (CameraFollow2d* follow = rangeMainFollow2d(); follow && follow->offset.y != offsetCameraY) follow->offset.y = offsetCameraY;
}

void CameraRange::offsetCameraDefault() {
    // Resets only an offset that still equals offsetCameraY, so a height set by other code is
    // kept.
    if (CameraFollow2d* follow = rangeMainFollow2d(); follow && follow->offset.y == offsetCameraY)
        follow->offset.y = kDefaultOffsetY;
}

ENGINE_REGISTER_COMPONENT(CameraRange, r) {
    r.field("offsetCameraY", &CameraRange::offsetCameraY);
    r.field("zoomTarget", &CameraRange::zoomTarget);
    r.field("sizeCurrentCameraOrtographic", &CameraRange::sizeCurrentCameraOrtographic);
    r.field("zoomTargetMax", &CameraRange::zoomTargetMax);
    r.field("zoomTargetMin", &CameraRange::zoomTargetMin);
    r.field("player", &CameraRange::player);
    r.field("minPositionY", &CameraRange::minPositionY);
    r.field("maxPositionY", &CameraRange::maxPositionY);
    r.field("minPosition", &CameraRange::minPosition);
    r.field("maxPosition", &CameraRange::maxPosition);
    r.field("rangeXMin", &CameraRange::rangeXMin);
    r.field("rangeXMax", &CameraRange::rangeXMax);
    r.field("speedCameraZoom", &CameraRange::speedCameraZoom);
    r.method("recupueraRangeObject", &CameraRange::recupueraRangeObject);
    r.method("controllaZoomAzione", &CameraRange::controllaZoomAzione);
    r.method("actionZoomOut", &CameraRange::actionZoomOut);
    r.method("actionZoomIn", &CameraRange::actionZoomIn);
    r.method("offsetCameraTo", &CameraRange::offsetCameraTo);
    r.method("offsetCameraDefault", &CameraRange::offsetCameraDefault);
    r.method("isINRANGE", &CameraRange::isINRANGE);
    r.method("isINRANGE_Y", &CameraRange::isINRANGE_Y);
}
