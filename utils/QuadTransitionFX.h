#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/material.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

// One frame of a quad's life: back to 0, not to the remainder, past the end of
// its cycle, so that every quad restarts its cycle from the beginning.
inline void advanceLife(float& life, float dt, float cycleLength) {
    life += dt;
    if (life > cycleLength) life = 0;
}

// The life times and cycle lengths of a field of quads, side by side, each
// quad keeping its slot; one frame of the field is one change of every quad.
// The frames are kept and played over the whole field at once when anyone
// reads or writes a slot, or when many are kept: most frames nobody reads
// the field, and then a frame touches none of it.
class QuadLifeField {
public:
    // A new slot holding lifeTime, its quad's cycle of cycleLength seconds;
    // the frames kept so far are not its own.
    std::uint32_t add(float lifeTime, float cycleLength);
    void reserve(std::size_t n) {
        lifeTimes_.reserve(n);
        cycleLengths_.reserve(n);
    }
    float lifeTime(std::uint32_t slot) const {
        catchUp();
        return lifeTimes_[slot];
    }
    float& lifeTime(std::uint32_t slot) {
        catchUp();
        return lifeTimes_[slot];
    }
    void setCycleLength(std::uint32_t slot, float length) {
        catchUp();
        cycleLengths_[slot] = length;
    }
    // Every slot as QuadTransitionFX::advance moves one quad, and one change for all.
    void advance(float dt) {
        frames_[keptFrames_++] = dt;
        ++changes_;
        if (keptFrames_ == kMaxKeptFrames) catchUp();
    }
    const std::uint64_t* changes() const { return &changes_; }

private:
    static constexpr unsigned kMaxKeptFrames = 64;
    void catchUp() const {
        if (keptFrames_) playKeptFrames();
    }
    void playKeptFrames() const;

    // Brought up to date by a read: mutable, as a renderer's block is.
    mutable std::vector<float> lifeTimes_;
    std::vector<float> cycleLengths_;
    float frames_[kMaxKeptFrames] = {};
    mutable unsigned keptFrames_ = 0;
    std::uint64_t changes_ = 0;
};

// One quad of the transition field: its own copy of the quad template, cycling
// through fade-in, hold, fade-out and a colour ramp. Its values reach the
// shader through a property block, so no material is copied. The quad is its
// renderer's block source: the block takes the quad's latest values whenever
// it is read, so a frame that nobody draws writes no block.
class QuadTransitionFX final : public engine::PropertyBlockSource {
public:
    // Copies the template to (x, y, z) and starts at a random point of the
    // cycle. With a field, the life time lives in the field, which must
    // outlive the quad.
    QuadTransitionFX(const engine::SceneObject& quadTemplate, float x, float y, float z,
                     QuadLifeField* field = nullptr);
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
        advanceLife(lifeTimeSlot(), dt, cycleLength());
        // The colours follow from the life time alone: they are worked out
        // when the block is read.
        blockChanged();
    }

    // Seconds into the cycle. Setting it counts no change, as the life update does.
    float lifeTime() const { return field_ ? field_->lifeTime(slot_) : lifeTime_; }
    void setLifeTime(float t) { lifeTimeSlot() = t; }

    // The cycle length: fade-in, hold and fade-out.
    float cycleLength() const { return FadeInDuration + FadeOutDuration + FadeOffsetDuration; }
    // Set together, so that a field learns the new cycle length.
    void setFadeDurations(float fadeIn, float hold, float fadeOut, float transition);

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

    // The life update: colours and property block from the life time, applied to the renderer.
    void updateLife() {
        updateColours();
        blockChanged();
    }
    // The colours and ramp of the present life time.
    void updateColours() {
        const float L = lifeTime();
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
    float& lifeTimeSlot() { return field_ ? field_->lifeTime(slot_) : lifeTime_; }
    // max(x, 0) with no branch: x + |x| is 2x or 0, both exact.
    static float positivePart(float x) { return (x + __builtin_fabsf(x)) * 0.5f; }

    float FadeInDuration = 0.4f;
    // Hold between fade-in and fade-out.
    float FadeOffsetDuration = 0;
    float FadeOutDuration = 1;
    float FadeTransitionDuration = 0.2f;
    // The life time of a quad of no field.
    float lifeTime_ = 0;
    QuadLifeField* field_ = nullptr;
    std::uint32_t slot_ = 0;
};
