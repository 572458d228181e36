#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

// Replays an explosion each time the button "Fire1" goes down.
class MagiclExplosions : public engine::Component {
public:
    // Each is skipped when not set. (scene)
    engine::Ref<engine::ParticleSystem> ExplodeVideoParticles;
    engine::Ref<engine::ParticleSystem> SparkParticles;
    engine::Ref<engine::AudioSource> ExplodeAudio;

    // On the press: both systems cleared, then Explosion.
    void update() override;
    // Both systems and the sound start.
    void Explosion();
};
