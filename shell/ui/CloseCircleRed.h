#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// A round close button: hides its panel; a press never fails.
class CloseCircleRed : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel;

    void closePanel();
};
