#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/game.h"
#include "engine/scene_object.h"

namespace engine {

namespace {

class ParticleModule : public Module {
public:
    std::vector<Ref<ParticleSystem>> systems;

    void animationUpdate(float dt) override {
        std::erase_if(systems, [](const Ref<ParticleSystem>& r) { return !r.alive(); });
        auto list = systems;
        for (const auto& r : list)
            if (ParticleSystem* p = r.get(); p && p->gameObject()->activeInHierarchy()) p->simulate(dt);
    }
};
ENGINE_REGISTER_MODULE(ParticleModule, 160);

template <class F>
void forChildren(ParticleSystem& self, F f) {
    SceneObject* o = self.gameObject();
    if (!o) return;
    for (ParticleSystem* p : o->getComponentsInChildren<ParticleSystem>(true))
        if (p != &self) f(*p);
}

}  // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Renderer(o),
      duration(o.duration),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      startDelay(o.startDelay),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startColor(o.startColor),
      rateOverTime(o.rateOverTime),
      burstCount(o.burstCount),
      maxParticles(o.maxParticles),
      deathSubEmitters(o.deathSubEmitters) {}

void ParticleSystem::awake() {
    Renderer::awake();
    gameObject()->game().module<ParticleModule>().systems.emplace_back(this);
}

void ParticleSystem::onEnable() {
    if (playOnAwake && !playing_) play(false);
}

void ParticleSystem::onDisable() {
    // Only switching the object off ends the particles; a disabled renderer
    // merely stops drawing them.
    SceneObject* o = gameObject();
    if (o && !o->activeInHierarchy()) {
        playing_ = emitting_ = paused_ = false;
        particles_.clear();
    }
}

void ParticleSystem::play(bool withChildren) {
    if (paused_) {
        paused_ = false;
    } else if (!playing_ || !emitting_) {
        playing_ = emitting_ = true;
        burstDone_ = false;
        time_ = 0;
        carry_ = 0;
    }
    if (withChildren) forChildren(*this, [](ParticleSystem& p) { p.play(false); });
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
    emitting_ = false;
    paused_ = false;
    if (clearParticles) particles_.clear();
    if (particles_.empty()) playing_ = false;
    if (withChildren) forChildren(*this, [clearParticles](ParticleSystem& p) { p.stop(false, clearParticles); });
}

void ParticleSystem::clear(bool withChildren) {
    particles_.clear();
    if (!emitting_) playing_ = false;
    if (withChildren) forChildren(*this, [](ParticleSystem& p) { p.clear(false); });
}

void ParticleSystem::pause(bool withChildren) {
    if (playing_) paused_ = true;
    if (withChildren) forChildren(*this, [](ParticleSystem& p) { p.pause(false); });
}

bool ParticleSystem::isEmitting() const { return playing_ && emitting_ && !paused_; }

bool ParticleSystem::isAlive(bool withChildren) const {
    if (emitting_ || !particles_.empty()) return true;
    if (!withChildren || !gameObject()) return false;
    for (ParticleSystem* p : gameObject()->getComponentsInChildren<ParticleSystem>(true))
        if (p != this && (p->emitting_ || !p->particles_.empty())) return true;
    return false;
}

void ParticleSystem::emit(int n) {
    int room = std::max(0, maxParticles - particleCount());
    particles_.insert(particles_.end(), static_cast<std::size_t>(std::min(n, room)), 0.0f);
}

void ParticleSystem::simulate(float dt) {
    if (paused_ || !playing_ || dt <= 0) return;
    std::size_t before = particles_.size();
    for (float& age : particles_) age += dt;
    std::erase_if(particles_, [this](float age) { return age >= startLifetime; });
    if (particles_.size() < before)
        for (const auto& sub : deathSubEmitters)
            if (ParticleSystem* p = sub.get()) p->play(false);

    float remaining = dt;
    while (emitting_ && remaining > 0) {
        if (time_ < startDelay) {
            float step = std::min(remaining, startDelay - time_);
            time_ += step;
            remaining -= step;
            if (time_ < startDelay) break;
        }
        if (!burstDone_) {
            emit(burstCount);
            burstDone_ = true;
        }
        float end = startDelay + std::max(0.0f, duration);
        float step = std::min(remaining, end - time_);
        carry_ += rateOverTime * step;
        int n = static_cast<int>(std::floor(carry_));
        carry_ -= static_cast<float>(n);
        emit(n);
        time_ += step;
        remaining -= step;
        if (time_ >= end - 1e-6f) {
            // The start delay comes once, not at every cycle.
            if (loop && duration > 0) {
                time_ = startDelay;
                burstDone_ = false;
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

std::optional<Bounds> ParticleSystem::worldBounds() const {
    SceneObject* o = gameObject();
    if (!o || particles_.empty()) return std::nullopt;
    // Where a particle can have got to: the farthest travel plus its size.
    float reach = std::fabs(startSpeed) * startLifetime + startSize * 0.5f;
    return Bounds{o->position(), {reach, reach, reach}};
}

ENGINE_REGISTER_COMPONENT(ParticleSystem, r) {
    r.inherits<Renderer>();
    r.field("duration", &ParticleSystem::duration);
    r.field("loop", &ParticleSystem::loop);
    r.field("playOnAwake", &ParticleSystem::playOnAwake);
    r.field("startDelay", &ParticleSystem::startDelay);
    r.field("startLifetime", &ParticleSystem::startLifetime);
    r.field("startSpeed", &ParticleSystem::startSpeed);
    r.field("startSize", &ParticleSystem::startSize);
    r.field("startColor", &ParticleSystem::startColor);
    r.field("rateOverTime", &ParticleSystem::rateOverTime);
    r.field("burstCount", &ParticleSystem::burstCount);
    r.field("maxParticles", &ParticleSystem::maxParticles);
    r.field("deathSubEmitters", &ParticleSystem::deathSubEmitters);
}

}  // namespace engine
