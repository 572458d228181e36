#pragma once
// Particle systems as a count of live particles: emission over a duration
// (optionally looping), bursts, a fixed lifetime, play, stop and clear.
// Simulated on game time in the animation phase of the frame; a drawer reads
// the count and the settings.

#include <vector>

#include "engine/object_ref.h"
#include "engine/renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
public:
    ParticleSystem() = default;
    // A copy has the settings, not the particles.
    ParticleSystem(const ParticleSystem& o);

    float duration = 5;       // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;  // plays when it is enabled
    float startDelay = 0;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::white();
    float rateOverTime = 10;  // particles per second
    int burstCount = 0;       // particles at the start of each cycle
    int maxParticles = 1000;
    // Systems that play where a particle of this one dies.
    std::vector<Ref<ParticleSystem>> deathSubEmitters;

    // The with-children forms act on every particle system under the object too.
    void play(bool withChildren = true);
    // Stops emitting; particles already out live on, unless clear is asked.
    void stop(bool withChildren = true, bool clearParticles = false);
    void clear(bool withChildren = true);
    void pause(bool withChildren = true);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const;
    bool isStopped() const { return !playing_ && particles_.empty(); }
    // Emitting or showing particles.
    bool isAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // Advances by dt seconds: ages particles, emits new ones.
    void simulate(float dt);

    std::optional<Bounds> worldBounds() const override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void emit(int n);
    bool playing_ = false, paused_ = false, emitting_ = false, burstDone_ = false;
    float time_ = 0, carry_ = 0;
    std::vector<float> particles_;  // age of each live particle
};

}  // namespace engine
