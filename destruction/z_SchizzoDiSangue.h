#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// A blood splash that starts hidden and shows, for good, when the enemy
// shield it belongs to is hit.
class z_SchizzoDiSangue : public engine::Component {
public:
    // Nothing happens without one. (scene)
    engine::Ref<engine::SceneObject> OBJparticle;

    void start() override;
    void schizzaSangue();
};
