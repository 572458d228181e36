#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/scene_object.h"

// Eases toward the hero's x on the line y = 0, z = 0.
class Translate : public engine::Component {
public:
    // The object tagged "Player", taken at start.
    engine::Ref<engine::SceneObject> player;

    void start() override;
    void update() override;
};
