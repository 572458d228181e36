#pragma once

#include "engine/component.h"

// Where an effect appears relative to the object that spawns it.
class ObjectOffset : public engine::Component {
public:
    float x_offset = 0;
    float y_offset = 0;
    float z_offset = 0;

    // -x_offset when isDestra is 1, x_offset otherwise.
    float getX(int isDestra) const { return isDestra == 1 ? -x_offset : x_offset; }
};
