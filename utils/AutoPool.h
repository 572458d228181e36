#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

class Quarnel;

// Gives its pooled copy back to the pool named Name, DeathTimer seconds after
// the copy is taken.
class AutoPool : public engine::Component {
public:
    float DeathTimer = 2;
    std::string Name;
    // Wait in game time; false: real time.
    bool ScaledTime = true;
    // Set by the pool on the template; copies inherit it.
    engine::Ref<Quarnel> MasterPool;

    void Initiate();
    void Initiate(float Delay);
    // Restarts the wait; an inactive object starts none.
    void Initiate(float Delay, bool Scaled);

private:
    engine::Routine giveBackAfter(float Delay, bool Scaled);
};
