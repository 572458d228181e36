#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class BezierCurve;
class LineRenderer;
}  // namespace engine

// Samples the beam's curve into its line every frame: node_count segments,
// node_count + 1 points at the parameters 0, 1/node_count ... 1.
class CLaserRenderer : public engine::Component {
public:
    int node_count = 1;  // (scene) at least 1
    engine::Ref<engine::LineRenderer> line_renderer;
    engine::Ref<engine::BezierCurve> bezier;

    void awake() override;
    void update() override;

    void set_vertex_count(int count);
};
