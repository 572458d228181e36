#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;
class ExplosionThread;

// A flock of birds that scatters when the hero reaches it, ending his fireball.
class BirdsExp : public engine::Component {
public:
    engine::Ref<CharacterMove> player;
    // One bird, loaded when created; its CollisioneMissile flies it along its rotation.
    engine::Ref<engine::SceneObject> proiettile_birds_no_collider;
    std::shared_ptr<ExplosionThread> expThread;

    // The twelve birds of the flock, in launch order.
    struct Bird {
        float speed;
        float angle;  // degrees about z
    };
    static const Bird kBirds[12];

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
    void birdsFlyFunction();
};
