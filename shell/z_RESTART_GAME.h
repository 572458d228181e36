#pragma once

#include "engine/component.h"

// The game manager's level restart, behind the plain restart panel's button.
class z_RESTART_GAME : public engine::Component {
public:
    // Drops the level caches, stops the sound effects and loads the active
    // scene again by its name.
    void restartLevelDelay();
};
