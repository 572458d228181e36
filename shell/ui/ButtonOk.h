#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// An OK button: hides its panel.
class ButtonOk : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel;

    void clickOk();
};
