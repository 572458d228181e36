#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// Switches a chain on only while the main camera is inside a horizontal
// window around this object; without a chain it removes its own object.
class MyRopeDistanceRemove : public engine::Component {
public:
    engine::Ref<engine::SceneObject> catenaRealtiva;  // (scene)
    engine::Ref<CharacterMove> player;
    // Half-widths of the window; 0 is read as 40. (scene)
    float rangeXMax_add = 0;
    float rangeXMin_add = 0;
    float rangeXMax = 0;
    float rangeXMin = 0;
    engine::Ref<engine::SceneObject> cameraInstance;

    void start() override;
    void fixedUpdate() override;

    // Strictly inside: a camera exactly at a bound is out.
    bool isINRANGE() const;
    void setRangeXMax();
    void setRangeXmin();
    void autoSetPlayer();
};
