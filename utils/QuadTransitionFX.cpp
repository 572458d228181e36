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

typedef float Lanes __attribute__((vector_size(16)));
typedef std::int32_t Mask __attribute__((vector_size(16)));

// A lone quad's advance in each lane: the same addition, the same compare and
// reset (no fused operations: the same bits). All bits clear is +0, what the
// reset writes; NaN compares false and stays.
inline Lanes advanceLanes(Lanes life, Lanes cycle, Lanes dt) {
    life += dt;
    return reinterpret_cast<Lanes>(reinterpret_cast<Mask>(life) & ~(life > cycle));
}

inline Lanes load(const float* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store(float* p, Lanes v) { std::memcpy(p, &v, sizeof v); }

}  // namespace

void QuadLifeField::playKeptFrames() const {
    const unsigned frames = keptFrames_;
    keptFrames_ = 0;
    float* life = lifeTimes_.data();
    const float* cycle = cycleLengths_.data();
    const std::size_t n = lifeTimes_.size();
    std::size_t i = 0;
    // Sixteen quads stay in registers through all the kept frames, each
    // frame in order; four chains side by side hide the latency of one.
    for (; i + 16 <= n; i += 16) {
        Lanes l0 = load(life + i), l1 = load(life + i + 4), l2 = load(life + i + 8), l3 = load(life + i + 12);
        const Lanes c0 = load(cycle + i), c1 = load(cycle + i + 4), c2 = load(cycle + i + 8),
                    c3 = load(cycle + i + 12);
        for (unsigned f = 0; f < frames; ++f) {
            const float dt = frames_[f];
            const Lanes d = {dt, dt, dt, dt};
            l0 = advanceLanes(l0, c0, d);
            l1 = advanceLanes(l1, c1, d);
            l2 = advanceLanes(l2, c2, d);
            l3 = advanceLanes(l3, c3, d);
        }
        store(life + i, l0);
        store(life + i + 4, l1);
        store(life + i + 8, l2);
        store(life + i + 12, l3);
    }
    for (; i + 4 <= n; i += 4) {
        Lanes l = load(life + i);
        const Lanes c = load(cycle + i);
        for (unsigned f = 0; f < frames; ++f) {
            const float dt = frames_[f];
            l = advanceLanes(l, c, Lanes{dt, dt, dt, dt});
        }
        store(life + i, l);
    }
    for (; i < n; ++i) {
        float l = life[i];
        for (unsigned f = 0; f < frames; ++f) {
            l += frames_[f];
            if (l > cycle[i]) l = 0;
        }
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
