#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// Laser-closing marker on laser weapon models and laser blades; its presence
// is what counts, its two operations do nothing.
class z_z_close_laser : public engine::Component {
public:
    engine::Ref<engine::SceneObject> objectScriptToCloseLaser;
    int autofireRpeat = 0;

    void laserFire() {}
    void laserOff() {}
};
