#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// Switches one occluding object on while the hero is inside a box given by
// marker objects, and off while he is outside it.
class PuntualOcclusion : public engine::Component {
public:
    engine::Ref<engine::SceneObject> barriera;  // editor, unused
    engine::Ref<CharacterMove> player;
    engine::Ref<engine::SceneObject> occlusionObject;  // editor
    engine::Ref<engine::SceneObject> minPositionY, maxPositionY;  // editor; either missing: no vertical limit
    engine::Ref<engine::SceneObject> minPosition, maxPosition;    // editor
    float rangeXMin = 0, rangeXMax = 0;                            // editor, or from the markers

    void fixedUpdate() override;

    void Star();
    void recupueraRangeObject();
    void controllaZoomAzione();
    void actionZoomOut();
    void actionZoomIn();
    bool isINRANGE() const;
    bool isINRANGE_Y() const;
};
