#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object_ref.h"

class ExplosionThread;
class PlayerInput;

// An oxygen bubble: the hero touching it, in the water or not, gets 5 more
// seconds of oxygen; it leaves in a puff of blue smoke.
class OxygenCollider : public engine::Component {
public:
    engine::Ref<PlayerInput> playerInput;
    std::shared_ptr<ExplosionThread> expThread;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};
