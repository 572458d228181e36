#pragma once

#include <vector>

#include "engine/component.h"
#include "utils/QuadTransitionFX.h"

// Makes and drives the whole transition field: _numFX quads scattered over
// x -10..10, y -5..5, z 0..20, each advanced once a frame.
class FX_generator : public engine::Component {
public:
    FX_generator() = default;
    // A copy makes its own field when it starts; the quads stay with the original.
    FX_generator(const FX_generator& o) : Component(o), _numFX(o._numFX) {}
    FX_generator& operator=(const FX_generator&) = delete;

private:
    // Before the quads: they read their life times from it until their end.
    QuadLifeField lifeField_;

public:
    std::vector<QuadTransitionFX> quadList;
    int _numFX = 2000;

    void start() override;
    void update() override;
};
