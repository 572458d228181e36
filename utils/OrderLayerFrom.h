#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/scene_object.h"

// Shifts the sprite orders of its direct children once, at start, then
// removes itself.
class OrderLayerFrom : public engine::Component {
public:
    int sortPadre = 0;
    // Shift so that the lowest negative child order lands on sortPadre.
    bool inPositivo = false;
    // Its direct children, filled at start.
    std::vector<engine::Ref<engine::SceneObject>> lista;

    void start() override;

    // |m - sortPadre|, m being the lowest child sprite order but never above 0.
    int decreaseIfPositive();
};
