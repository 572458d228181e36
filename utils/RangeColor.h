#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// Reveals its first child, for good, once the hero's x lies between the x of
// rangeMinRed and that of rangeMaxGreen (both ends included).
class RangeColor : public engine::Component {
public:
    engine::Ref<engine::SceneObject> rangeMaxGreen;
    engine::Ref<engine::SceneObject> rangeMinRed;
    // Taken at start.
    engine::Ref<engine::SceneObject> firstChild;
    engine::Ref<CharacterMove> player;

    void start() override;
    void fixedUpdate() override;
};
