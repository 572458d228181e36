#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// A back button: hides its panel.
class BackFromPanel : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panelVisible;

    void chiudiPannello();
};
