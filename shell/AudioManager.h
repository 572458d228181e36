#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "shell/Sound.h"

// The named-sound registry, a component on the main camera.
class AudioManager : public engine::Component {
public:
    // Slow-motion state of the registry.
    bool isSlow = false;
    // The registered entries, in insertion order.
    std::vector<std::shared_ptr<Sound>> sounds;

    // The registry on the main camera; none without a main camera or registry.
    static AudioManager* Main();

    // Leaves slow motion: every entry that is playing goes back to pitch 1.
    void disableSlowSound();
};
