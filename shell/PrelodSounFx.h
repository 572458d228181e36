#pragma once

#include <memory>

#include "engine/component.h"

namespace engine {
class AudioClip;
}

// The one-clip effect sound of projectile, explosion and shot templates.
class PrelodSounFx : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> audioX;
    // Seconds before the clip plays; 0 plays at once.
    float start_with_delay = 0;
    // The clip is not played when the projectile carrying it hits. (scene)
    bool isNoInCrash = false;

    // Plays the clip once, after start_with_delay seconds when that is not 0.
    void startSound();

    // Muted warm-up: mutes every effect, plays the clip once so that it is
    // loaded and plays it again for real after the warm-up delay.
    void preloadSound();
    // Plays the clip once as an effect at the current effects settings.
    void restartSound();
};
