#include "utils/QuadTransitionFX.h"

#include <algorithm>
#include <cmath>

#include "engine/game.h"
#include "engine/random.h"

namespace {
// max(x, 0) with no branch: x + |x| is 2x or 0, both exact.
float positivePart(float x) { return (x + std::fabs(x)) * 0.5f; }
}  // namespace

int QuadTransitionFX::_RampUV_ID = -1;
int QuadTransitionFX::_LifeColor_ID = -1;

QuadTransitionFX::QuadTransitionFX(const engine::SceneObject& quadTemplate, float x, float y, float z)
    : position{x, y, z} {
    if (_RampUV_ID < 0) {
        _RampUV_ID = engine::Shader::propertyToID("_RampUV");
        _LifeColor_ID = engine::Shader::propertyToID("_LifeColor");
    }
    engine::SceneObject* copy = engine::SceneObject::instantiate(quadTemplate);
    _go = copy;
    _renderer = copy->getComponent<engine::Renderer>();
    copy->setPosition(position);

    LifeTime = engine::Random::value() * cycleLength();
    _currentRampColor = {0, 1, 1, 1};
    updateLife();
    if (engine::Renderer* r = _renderer.get()) r->setPropertyBlockSource(this);
}

QuadTransitionFX::QuadTransitionFX(QuadTransitionFX&& o) noexcept
    : engine::PropertyBlockSource(o),
      _go(std::move(o._go)),
      _renderer(std::move(o._renderer)),
      position(o.position),
      _mpb(std::move(o._mpb)),
      FadeInDuration(o.FadeInDuration),
      FadeOffsetDuration(o.FadeOffsetDuration),
      FadeOutDuration(o.FadeOutDuration),
      FadeTransitionDuration(o.FadeTransitionDuration),
      LifeTime(o.LifeTime),
      _rampUmin(o._rampUmin),
      _rampUwidth(o._rampUwidth),
      _rampVmin(o._rampVmin),
      _rampVheight(o._rampVheight),
      _rampUv(o._rampUv),
      _currentRampColor(o._currentRampColor) {
    if (engine::Renderer* r = _renderer.get())
        if (r->propertyBlockSource() == &o) r->setPropertyBlockSource(this);
}

QuadTransitionFX::~QuadTransitionFX() {
    if (engine::Renderer* r = _renderer.get())
        if (r->propertyBlockSource() == this) r->setPropertyBlockSource(nullptr);
}

void QuadTransitionFX::Update() {
    LifeTime += engine::Time::deltaTime();
    // Back to 0, not to the remainder: every quad restarts its cycle from the beginning.
    if (LifeTime > cycleLength()) LifeTime = 0;
    updateLife();
}

void QuadTransitionFX::updateLife() {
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
    _currentRampColor.g = positivePart(q[1]);  // 0 while L < In + Off
    _currentRampColor.b = std::min(positivePart(q[2]), 1.0f);
    _rampUv = {_rampUmin, _rampUwidth, _rampVmin, _rampVheight};
    blockChanged();
}

void QuadTransitionFX::fillPropertyBlock(engine::MaterialPropertyBlock& block) {
    // The block only ever holds these two values: overwriting them in place
    // keeps its entries, so the quads allocate nothing frame after frame.
    _mpb.setVector(_RampUV_ID, _rampUv);
    _mpb.setVector(_LifeColor_ID,
                   engine::Vector4{_currentRampColor.r, _currentRampColor.g, _currentRampColor.b, _currentRampColor.a});
    block = _mpb;
}
