#include "utils/QuadTransitionFX.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/game.h"
#include "engine/random.h"

int QuadTransitionFX::_RampUV_ID = -1;
int QuadTransitionFX::_LifeColor_ID = -1;

std::uint32_t QuadLifeField::add(float lifeTime, float cycleLength) {
    lifeTimes_.push_back(lifeTime);
    cycleLengths_.push_back(cycleLength);
    return static_cast<std::uint32_t>(lifeTimes_.size() - 1);
}

void QuadLifeField::advance(float dt) {
    // Four quads a step, each lane the same addition and the same compare and
    // reset as a lone quad's advance (no fused operations: the same bits).
    typedef float Lanes __attribute__((vector_size(16)));
    typedef std::int32_t Mask __attribute__((vector_size(16)));
    float* life = lifeTimes_.data();
    const float* cycle = cycleLengths_.data();
    const std::size_t n = lifeTimes_.size();
    const Lanes step = {dt, dt, dt, dt};
    std::size_t i = 0;
#pragma GCC unroll 2
    for (; i + 4 <= n; i += 4) {
        Lanes l, c;
        std::memcpy(&l, life + i, sizeof l);
        std::memcpy(&c, cycle + i, sizeof c);
        l += step;
        // All bits clear is +0, what the reset writes; NaN compares false and stays.
        const Mask past = l > c;
        l = reinterpret_cast<Lanes>(reinterpret_cast<Mask>(l) & ~past);
        std::memcpy(life + i, &l, sizeof l);
    }
    for (; i < n; ++i) {
        life[i] += dt;
        if (life[i] > cycle[i]) life[i] = 0;
    }
    ++changes_;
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
