#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"

namespace engine {
class AudioClip;
}

// Registers an enemy's effect clips with the sound manager ahead of use.
class SoundPreloadEnemy : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> lstSnd;

    void start() override;
};
