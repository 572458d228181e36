#pragma once

#include "engine/material.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

// One quad of the transition field: its own copy of the quad template, cycling
// through fade-in, hold, fade-out and a colour ramp. Its values reach the
// shader through a property block, so no material is copied. The quad is its
// renderer's block source: the block takes the quad's latest values whenever
// it is read, so a frame that nobody draws writes no block.
class QuadTransitionFX final : public engine::PropertyBlockSource {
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

    // The cycle length: fade-in, hold and fade-out.
    float cycleLength() const { return FadeInDuration + FadeOutDuration + FadeOffsetDuration; }

    engine::Ref<engine::SceneObject> _go;
    engine::Ref<engine::Renderer> _renderer;
    engine::Vector3 position;
    engine::MaterialPropertyBlock _mpb;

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

    // Shader-property ids of "_RampUV" and "_LifeColor", looked up once for all quads.
    static int _RampUV_ID;
    static int _LifeColor_ID;

    // The life update: colours and property block from LifeTime, applied to the renderer.
    void updateLife();

    // The block of the latest life update: "_RampUV" and "_LifeColor".
    void fillPropertyBlock(engine::MaterialPropertyBlock& block) override;
};
