#pragma once

#include <algorithm>

#include "engine/material.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

// One quad of the transition field: its own copy of the quad template, cycling
// through fade-in, hold, fade-out and a colour ramp. Its values reach the
// shader through a property block, so no material is copied. The quad is its
// renderer's block source: the block takes the quad's latest values whenever
// it is read, so a frame that nobody draws writes no block. One quad to a
// cache line: the few fields a frame's advance touches never straddle two.
class alignas(64) QuadTransitionFX final : public engine::PropertyBlockSource {
public:
    // Copies the template to (x, y, z) and starts at a random point of the cycle.
    QuadTransitionFX(const engine::SceneObject& quadTemplate, float x, float y, float z);
    // The renderer follows the record when the list that holds it grows.
    QuadTransitionFX(QuadTransitionFX&& o) noexcept;
    QuadTransitionFX(const QuadTransitionFX&) = delete;
    QuadTransitionFX& operator=(const QuadTransitionFX&) = delete;
    QuadTransitionFX& operator=(QuadTransitionFX&&) = delete;
    // The renderer keeps the latest values.
    ~QuadTransitionFX();

    // Advances by the frame time; past the end of the cycle it restarts at 0.
    void Update();
    // Update with the frame time given: the generator reads it once for the whole field.
    void advance(float dt) {
        LifeTime += dt;
        // Back to 0, not to the remainder: every quad restarts its cycle from the beginning.
        if (LifeTime > cycleLength()) LifeTime = 0;
        // The colours follow from LifeTime alone: they are worked out when the
        // block is read, so a frame touches only the quad's first fields.
        blockChanged();
    }

    // The cycle length: fade-in, hold and fade-out.
    float cycleLength() const { return FadeInDuration + FadeOutDuration + FadeOffsetDuration; }

    // What every frame reads and writes comes first, so that a quad's update
    // touches one cache line: the field is walked whole each frame.
    float FadeInDuration = 0.4f;
    // Hold between fade-in and fade-out.
    float FadeOffsetDuration = 0;
    float FadeOutDuration = 1;
    float FadeTransitionDuration = 0.2f;
    // Seconds into the cycle.
    float LifeTime = 0;

    float _rampUmin = 0;
    float _rampUwidth = 1;
    float _rampVmin = 0;
    float _rampVheight = 1;
    engine::Vector4 _rampUv;
    // r: fade-in progress, g: fade-out progress, b: transition progress; a stays 1.
    engine::Color _currentRampColor{0, 1, 1, 1};

    engine::Ref<engine::SceneObject> _go;
    engine::Ref<engine::Renderer> _renderer;
    engine::Vector3 position;
    engine::MaterialPropertyBlock _mpb;

    // Shader-property ids of "_RampUV" and "_LifeColor", looked up once for all quads.
    static int _RampUV_ID;
    static int _LifeColor_ID;

    // The life update: colours and property block from LifeTime, applied to the renderer.
    void updateLife() {
        updateColours();
        blockChanged();
    }
    // The colours and ramp of the present LifeTime.
    void updateColours() {
        const float L = LifeTime;
        const float in = FadeInDuration, off = FadeOffsetDuration, out = FadeOutDuration;
        // The three quotients in one vector division (each lane rounded as a
        // lone division would be), and the picks as min and max, the same values
        // for positive durations: the quads stand at random points of their
        // cycles, so a branch per phase would be mispredicted about every other quad.
        typedef float Lanes __attribute__((vector_size(16)));
        const Lanes num = {L, L - (in + off), L - (in + off * 0.5f), 0};
        const Lanes den = {in, out, FadeTransitionDuration, 1};
        const Lanes q = num / den;
        _currentRampColor.r = std::min(q[0], 1.0f);  // 1 once L > In
        _currentRampColor.g = positivePart(q[1]);    // 0 while L < In + Off
        _currentRampColor.b = std::min(positivePart(q[2]), 1.0f);
        _rampUv = {_rampUmin, _rampUwidth, _rampVmin, _rampVheight};
    }

    // The block of the latest life update: "_RampUV" and "_LifeColor".
    void fillPropertyBlock(engine::MaterialPropertyBlock& block) override;

private:
    // max(x, 0) with no branch: x + |x| is 2x or 0, both exact.
    static float positivePart(float x) { return (x + __builtin_fabsf(x)) * 0.5f; }
};
