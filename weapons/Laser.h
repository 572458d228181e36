#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class LineRenderer;
}

// A straight beam along the object's negated right axis: up to 20 units, or
// to what a ray meets first.
class Laser : public engine::Component {
public:
    static constexpr float kLength = 20;

    engine::Ref<engine::LineRenderer> lr;

    void start() override;
    void update() override;
};
