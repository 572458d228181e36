#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

// A boss's minion spawner. The boss barrier asks it whether any minion of the
// current wave is still alive.
class Autoregnerate : public engine::Component {
public:
    // Minion templates; only entry 0 is spawned. None: the minions count as dead. (scene)
    std::vector<engine::Ref<engine::SceneObject>> listaNemici;
    // The wrappers of the current wave; a wrapper whose first child is gone holds a dead minion.
    std::vector<engine::Ref<engine::SceneObject>> listaNemiciIstanziati;

    // Still to come: the spawn waves, their patrol ranges and the check timer that refills them.
    // True when there are no templates or no minion of the current wave is alive (also before any wave).
    bool isEnemyDistrutti() const;
};
