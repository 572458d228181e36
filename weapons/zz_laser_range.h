#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// A laser-range marker: it looks at the hero's body entering and leaving and
// does nothing with it; its one operation does nothing either.
class zz_laser_range : public engine::Component {
public:
    engine::Ref<engine::SceneObject> laserRange;  // (scene) not read

    void setLaserRange(bool isAct) { (void)isAct; }
};
