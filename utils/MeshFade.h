#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class SceneObject;
}

// Pulses the alpha of another object's material 0 -> 1 -> 0 every 2 x duration.
class MeshFade : public engine::Component {
public:
    engine::Ref<engine::SceneObject> shark;
    float duration = 1;

    void update() override;
};
