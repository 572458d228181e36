#pragma once

#include <memory>

#include "engine/component.h"

namespace engine {
class AudioClip;
}

// Plays its clip once through the sound manager when its object starts.
class SndExp : public engine::Component {
public:
    // Nothing plays without one. (scene)
    std::shared_ptr<engine::AudioClip> audioX;

    void start() override;
    // A pooled copy sounds again at every revival, not only at its first start.
    void onEnable() override;
    void startSoundExplosion();
};
