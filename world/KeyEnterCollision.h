#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

class ExplosionThread;

// A key-use trigger: bursts into a red explosion, opens a trap block's key
// gate and removes itself; any other tipoExplosion than "red_explosion"
// leaves it doing nothing.
class KeyEnterCollision : public engine::Component {
public:
    static inline const std::string red_explosion = "red_explosion";

    engine::Ref<engine::SceneObject> multiExp;  // carries MultiExplosionScript (scene)
    std::string tipoExplosion = red_explosion;   // (scene)
    std::shared_ptr<ExplosionThread> expThread;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};
