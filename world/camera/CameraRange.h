#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// Zooms the main camera out to zoomTargetMax while the hero is inside a
// stretch of the level (between two x markers, optionally two height
// markers) and back in to zoomTargetMin elsewhere, at about 2 units a
// second, shifting the second follow camera's framing offset with it.
class CameraRange : public engine::Component {
public:
    float offsetCameraY = -0.9f;
    float zoomTarget = 0;
    float sizeCurrentCameraOrtographic = 0;  // the last zoom reached
    float zoomTargetMax = 16;
    float zoomTargetMin = 14;
    engine::Ref<CharacterMove> player;
    engine::Ref<engine::SceneObject> minPositionY;  // (scene, optional)
    engine::Ref<engine::SceneObject> maxPositionY;  // (scene, optional)
    engine::Ref<engine::SceneObject> minPosition;   // left end (scene)
    engine::Ref<engine::SceneObject> maxPosition;   // right end (scene)
    float rangeXMin = 0;
    float rangeXMax = 0;
    float speedCameraZoom = 4;

    static constexpr float kZoomStep = 0.5f;
    static constexpr float kDefaultOffsetY = 0.9f;

    void start() override;
    void update() override { controllaZoomAzione(); }

    void recupueraRangeObject();
    void controllaZoomAzione();
    void actionZoomOut();
    void actionZoomIn();
    void offsetCameraTo();
    void offsetCameraDefault();
    bool isINRANGE() const;
    bool isINRANGE_Y() const;
};
