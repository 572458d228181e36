#pragma once

#include <memory>

#include "engine/component.h"

namespace engine {
class AudioClip;
}

// The one-clip effect sound of projectile, explosion and shot templates.
class PrelodSounFx : public engine::Component {
public:
    // Seconds before the clip plays; 0 plays at once.
    float start_with_delay = 0;
    // Skips the play at creation once (the flag is then cleared).
    bool isNoInStart = false;
    // Read by the contact code of projectiles and enemies: no contact sound.
    bool isNoInCrash = false;
    std::shared_ptr<engine::AudioClip> audioX;

    void start() override;

    // Muted warm-up: mutes every effect, plays the clip once so that it is
    // loaded and plays it again for real after the warm-up delay, with the
    // effects volume back by the sound switch.
    void preloadSound();
    // Plays the clip once as an effect at the current effects settings.
    void restartSound();
    void startSound();

    // The end of a warm-up (a delayed call). Without its own restore a warm-up that runs
    // after the level start's (a boss appearing mid-level) would leave every
    // effect muted.
    void endWarmUp();
};
