#include "utils/QuadTransitionFX.h"

#include <algorithm>
#include <cmath>

#include "engine/game.h"
#include "engine/random.h"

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
      _currentRampColor(o._currentRampColor),
      _go(std::move(o._go)),
      _renderer(std::move(o._renderer)),
      position(o.position),
      _mpb(std::move(o._mpb)) {
    if (engine::Renderer* r = _renderer.get())
        if (r->propertyBlockSource() == &o) r->setPropertyBlockSource(this);
}

QuadTransitionFX::~QuadTransitionFX() {
    if (engine::Renderer* r = _renderer.get())
        if (r->propertyBlockSource() == this) r->setPropertyBlockSource(nullptr);
}

void QuadTransitionFX::Update() { advance(engine::Time::deltaTime()); }

void QuadTransitionFX::fillPropertyBlock(engine::MaterialPropertyBlock& block) {
    updateColours();
    // The block only ever holds these two values: overwriting them in place
    // keeps its entries, so the quads allocate nothing frame after frame.
    _mpb.setVector(_RampUV_ID, _rampUv);
    _mpb.setVector(_LifeColor_ID,
                   engine::Vector4{_currentRampColor.r, _currentRampColor.g, _currentRampColor.b, _currentRampColor.a});
    block = _mpb;
}
