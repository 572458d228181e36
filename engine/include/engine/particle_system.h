#pragma once
// Particle systems: emission over a duration (optionally looping), bursts,
// a fixed lifetime, play, stop and clear; each particle moves from its
// emission point at the start speed, falls under scaled gravity, and changes
// size and colour over its life. Simulated on game time in the animation
// phase of the frame; a drawer reads the live particles and the settings.
//
// The live particles sit in one pool of at most maxParticles, oldest first:
// an emission that finds it full drops the oldest to make room.

#include <cstdint>
#include <vector>

#include "engine/object_ref.h"
#include "engine/renderer.h"

namespace engine {

// Where particles live once emitted: in the object's own space (they move
// with it) or in the world (they stay where they were emitted).
enum class ParticleSpace { Local = 0, World = 1 };

struct Particle {
    Vector3 position;  // in the system's simulation space
    Vector3 velocity;  // units per second, same space
    float age = 0;
    float lifetime = 1;
    float rotation = 0;  // degrees, about the view axis
    float spin = 0;      // degrees per second
    // Life used up: 0 at emission, 1 at death.
    float life() const { return lifetime > 0 ? age / lifetime : 1; }
};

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

    // --- motion ---
    // Particles leave within this angle (degrees, in the x-y plane) around
    // the object's up; 360 sends them every way.
    float spreadAngle = 360;
    float shapeRadius = 0;      // emission points lie on a disc of this radius
    float gravityModifier = 0;  // times the 2D world's gravity
    float startRotationRange = 0;  // degrees; each particle starts at a random turn within +- this
    float spinRange = 0;           // degrees per second, +- this
    ParticleSpace simulationSpace = ParticleSpace::Local;

    // --- over the lifetime: factors from birth to death, lerped ---
    float sizeAtStart = 1, sizeAtEnd = 1;
    Color colorAtStart = Color::white(), colorAtEnd = Color::white();

    // --- texture sheet: the material's texture cut into tiles, played over the life ---
    int sheetTilesX = 1, sheetTilesY = 1;
    float sheetCycles = 1;  // times the sheet plays in one life

    // The with-children forms act on every particle system under the object too.
    void play(bool withChildren = true);
    // Stops emitting; particles already out live on, unless clear is asked.
    void stop(bool withChildren = true, bool clearParticles = false);
    void clear(bool withChildren = true);
    void pause(bool withChildren = true);
    // Emits n particles at once, playing or not.
    void emit(int n);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const;
    bool isStopped() const { return !playing_ && particles_.empty(); }
    // Emitting or showing particles.
    bool isAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // The live particles, oldest first.
    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's place in the world, whatever the simulation space.
    Vector3 worldPosition(const Particle& p) const;
    // Its size (world units, before the object's scale) and colour now.
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;
    // The tile of the texture sheet it shows now, row by row from the top-left.
    int sheetFrameOf(const Particle& p) const;

    // Advances by dt seconds: ages and moves particles, emits new ones.
    void simulate(float dt);

    std::optional<Bounds> worldBounds() const override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class ParticleModule;
    // Into the walk of playing systems, once it has awoken.
    void joinWalk();
    Particle spawn();
    float random01();
    bool playing_ = false, paused_ = false, emitting_ = false, burstDone_ = false;
    float time_ = 0, carry_ = 0;
    std::uint32_t seed_ = 0x9e3779b9u;
    std::vector<Particle> particles_;  // oldest first
    // The box of the particles' positions in the simulation space, from the last step.
    Vector3 boxMin_, boxMax_;
    void updateBox();
    // The walk of playing systems: its place there, and whether it is listed.
    std::uint64_t order_ = 0;
    bool awake_ = false, listed_ = false;
};

}  // namespace engine
