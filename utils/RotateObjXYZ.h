#pragma once

#include "engine/component.h"

// RotateObj about local x, or about local y when rotate3d_mode equals rotate_3d_loop.
class RotateObjXYZ : public engine::Component {
public:
    float speed = -100;
    bool isReverseMode = false;
    bool isReverse = false;
    float secondReverse = 2;
    int rotate3d_mode = 0;
    float rotate_3d_loop = 3;

    void start() override;
    void fixedUpdate() override;

    void invokeReverse();
};
