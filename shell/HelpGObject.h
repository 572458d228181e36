#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// A help area: its panel shows while the hero's body stands in the area's
// 3D trigger.
class HelpGObject : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panelHelpCorrispettivo;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};
