/*
 * Redraws a curve as a line of straight segments. On awake it finds the line and the curve on its
 * own object and sizes the line; each update then resamples the whole curve, so movement of the
 * control points shows in the next drawn line.
 */
#include "weapons/CLaserRenderer.h"

#include "engine/bezier.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

void CLaserRenderer::awake() {
    line_renderer = getComponent<engine::LineRenderer>();
    bezier = getComponent<engine::BezierCurve>();
    // update divides by node_count, and 0 would give 0/0 for the first point.
    if (node_count < 1) {
        engine::Log::error("CLaserRenderer on \"" + object().name() + "\": node_count must be at least 1, not " +
                           std::to_string(node_count) + "; 1 is used");
        node_count = 1;
    }
    set_vertex_count(node_count + 1);
}

void CLaserRenderer::update() {
    engine::LineRenderer* line = line_renderer.get();
    engine::BezierCurve* curve = bezier.get();
    if (!line || !curve) return;
    // node_count can change after awake, and the loop below needs a slot for each index up to
    // node_count.
    if (line->positionCount() != node_count + 1) set_vertex_count(node_count + 1);
    // The casts keep the fraction: with 4 segments, i = 1 gives 0.25, where integer division would
    // give 0.
    for (int i = 0; i <= node_count; ++i)
        line->setPosition(i, curve->pointAt(static_cast<float>(i) / static_cast<float>(node_count)));
}

void CLaserRenderer::set_vertex_count(int count) {
    if (engine::LineRenderer* line = line_renderer.get()) line->setPositionCount(count);
}

ENGINE_REGISTER_COMPONENT(CLaserRenderer, r) {
    r.field("node_count", &CLaserRenderer::node_count);
    r.method("set_vertex_count", &CLaserRenderer::set_vertex_count);
}
