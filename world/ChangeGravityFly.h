#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

class CharacterMove;
class ExplosionThread;
class PlayerInput;

// The flight zone of runner levels: the hero's mover shape (tag "Player")
// entering it starts gliding flight, or ends it in a restore zone, and
// releases a flock of birds. A zone acts once and removes itself unless it
// is immortal, in which case it is re-armed 0.4 s of game time after acting.
class ChangeGravityFly : public engine::Component {
public:
    // Twelve birds leave the zone, each at its own speed and heading.
    struct BirdLaunch {
        float speed;
        float angle;  // degrees about the depth axis
    };
    static const BirdLaunch kBirds[12];

    engine::Ref<engine::SceneObject> blocco;    // shown when a flight starts (scene)
    engine::Ref<engine::SceneObject> lockArea;  // shown after each contact that keeps the zone (scene)
    float addForceRight = 0;                     // above 0: the hero is launched forward (scene)
    engine::Ref<engine::SceneObject> barreira;  // destroyed after each contact that keeps the zone (scene)
    engine::Ref<engine::SceneObject> proiettile_birds_no_collider;
    engine::Ref<engine::SceneObject> birdsFly;  // not used (scene)
    float cameraDistance = 0;                    // main camera size when a flight starts (scene)
    float cameraDistanceOrigin = 16;             // not used (scene)
    bool isImmortalElement = false;              // (scene)
    bool isRipristinaGravita = false;            // the zone ends flight (scene)
    engine::Ref<PlayerInput> inputPlayer;
    engine::Ref<CharacterMove> player;
    std::shared_ptr<ExplosionThread> expThread;
    bool isEnable = true;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    void enableDisableFly();
    // Ends the burning ball and, unless the zone is immortal, releases the birds.
    void birdsFlyFunction();
    void enableElement() { isEnable = true; }
    void enableLockArea();

private:
    void act(engine::Collider& other);
    // The steps of every contact that leaves the zone in place.
    void afterContact();
};
