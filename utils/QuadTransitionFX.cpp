#include "utils/QuadTransitionFX.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/game.h"
#include "engine/random.h"

int QuadTransitionFX::_RampUV_ID = -1;
int QuadTransitionFX::_LifeColor_ID = -1;

std::uint32_t QuadLifeField::add(float lifeTime, float cycleLength) {
    catchUp();
    lifeTimes_.push_back(lifeTime);
    cycleLengths_.push_back(cycleLength);
    return static_cast<std::uint32_t>(lifeTimes_.size() - 1);
}

namespace {

// A lone quad's advance in each lane: the same addition, the same compare and
// reset (no fused operations: the same bits). All bits clear is +0, what the
// reset writes; NaN compares false and stays.
template <class Lanes, class Mask>
[[gnu::always_inline]] inline void advanceLanes(Lanes& life, const Lanes& cycle, const Lanes& dt) {
    life += dt;
    life = reinterpret_cast<Lanes>(reinterpret_cast<Mask>(life) & ~(life > cycle));
}

// Blocks of Chains vectors stay in registers through all the kept frames, each
// frame in order; chains side by side hide the latency of one. Returns how
// many slots it did: whole blocks from the start.
template <class Lanes, class Mask, int Chains>
[[gnu::always_inline]] inline std::size_t playBlocks(float* life, const float* cycle, std::size_t n,
                                                     const float* frames, unsigned count) {
    constexpr std::size_t width = sizeof(Lanes) / sizeof(float), block = width * Chains;
    std::size_t i = 0;
    for (; i + block <= n; i += block) {
        Lanes l[Chains], c[Chains];
        std::memcpy(l, life + i, sizeof l);
        std::memcpy(c, cycle + i, sizeof c);
        for (unsigned f = 0; f < count; ++f) {
            Lanes d;
            for (std::size_t k = 0; k < width; ++k) d[k] = frames[f];
#pragma GCC unroll 8
            for (int k = 0; k < Chains; ++k) advanceLanes<Lanes, Mask>(l[k], c[k], d);
        }
        std::memcpy(life + i, l, sizeof l);
    }
    return i;
}

typedef float Lanes4 __attribute__((vector_size(16)));
typedef std::int32_t Mask4 __attribute__((vector_size(16)));

// Eight lanes where the processor has them, and three-operand forms that need
// no copies: less than half the instructions. Additions and compares are those
// of four lanes, so the bits are too.
__attribute__((target("avx"))) std::size_t playBlocksOfEight(float* life, const float* cycle, std::size_t n,
                                                             const float* frames, unsigned count) {
    typedef float Lanes8 __attribute__((vector_size(32)));
    typedef std::int32_t Mask8 __attribute__((vector_size(32)));
    return playBlocks<Lanes8, Mask8, 4>(life, cycle, n, frames, count);
}

}  // namespace

void QuadLifeField::playKeptFrames() const {
    static const bool hasAvx = __builtin_cpu_supports("avx");
    const unsigned frames = keptFrames_;
    keptFrames_ = 0;
    float* life = lifeTimes_.data();
    const float* cycle = cycleLengths_.data();
    const std::size_t n = lifeTimes_.size();
    std::size_t i = hasAvx ? playBlocksOfEight(life, cycle, n, frames_, frames)
                           : playBlocks<Lanes4, Mask4, 4>(life, cycle, n, frames_, frames);
    i += playBlocks<Lanes4, Mask4, 1>(life + i, cycle + i, n - i, frames_, frames);
    for (; i < n; ++i) {
        float l = life[i];
        for (unsigned f = 0; f < frames; ++f) advanceLife(l, frames_[f], cycle[i]);
        life[i] = l;
    }
}

QuadTransitionFX::QuadTransitionFX(const engine::SceneObject& quadTemplate, float x, float y, float z,
                                   QuadLifeField* field)
    : position{x, y, z} {
    if (_RampUV_ID < 0) {
        _RampUV_ID = engine::Shader::propertyToID("_RampUV");
        _LifeColor_ID = engine::Shader::propertyToID("_LifeColor");
    }
    engine::SceneObject* copy = engine::SceneObject::instantiate(quadTemplate);
    _go = copy;
    _renderer = copy->getComponent<engine::Renderer>();
    copy->setPosition(position);

    const float lifeTime = engine::Random::value() * cycleLength();
    if (field) {
        field_ = field;
        slot_ = field->add(lifeTime, cycleLength());
        shareChanges(field->changes());
    } else {
        lifeTime_ = lifeTime;
    }
    _currentRampColor = {0, 1, 1, 1};
    updateLife();
    if (engine::Renderer* r = _renderer.get()) r->setPropertyBlockSource(this);
}

QuadTransitionFX::QuadTransitionFX(QuadTransitionFX&& o) noexcept
    : engine::PropertyBlockSource(o),
      _rampUmin(o._rampUmin),
      _rampUwidth(o._rampUwidth),
      _rampVmin(o._rampVmin),
      _rampVheight(o._rampVheight),
      _rampUv(o._rampUv),
      _currentRampColor(o._currentRampColor),
      _go(std::move(o._go)),
      _renderer(std::move(o._renderer)),
      position(o.position),
      _mpb(std::move(o._mpb)),
      FadeInDuration(o.FadeInDuration),
      FadeOffsetDuration(o.FadeOffsetDuration),
      FadeOutDuration(o.FadeOutDuration),
      FadeTransitionDuration(o.FadeTransitionDuration),
      lifeTime_(o.lifeTime_),
      field_(o.field_),
      slot_(o.slot_) {
    if (engine::Renderer* r = _renderer.get())
        if (r->propertyBlockSource() == &o) r->setPropertyBlockSource(this);
}

QuadTransitionFX::~QuadTransitionFX() {
    if (engine::Renderer* r = _renderer.get())
        if (r->propertyBlockSource() == this) r->setPropertyBlockSource(nullptr);
}

void QuadTransitionFX::Update() { advance(engine::Time::deltaTime()); }

void QuadTransitionFX::setFadeDurations(float fadeIn, float hold, float fadeOut, float transition) {
    FadeInDuration = fadeIn;
    FadeOffsetDuration = hold;
    FadeOutDuration = fadeOut;
    FadeTransitionDuration = transition;
    if (field_) field_->setCycleLength(slot_, cycleLength());
}

void QuadTransitionFX::fillPropertyBlock(engine::MaterialPropertyBlock& block) {
    updateColours();
    // The block only ever holds these two values: overwriting them in place
    // keeps its entries, so the quads allocate nothing frame after frame.
    _mpb.setVector(_RampUV_ID, _rampUv);
    _mpb.setVector(_LifeColor_ID,
                   engine::Vector4{_currentRampColor.r, _currentRampColor.g, _currentRampColor.b, _currentRampColor.a});
    block = _mpb;
}
