#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class ParticleSystem;
}

// A rolling ball hazard: it moves sideways, bursts at the third hero shot or
// on terrain, and goes once it has passed the right edge of the screen.
class CollisionEnemyBall : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particle;  // (scene) the burst; its duration is the ball's last life
    float speed = 0;                               // (scene) units per second, positive to the right
    engine::Ref<engine::SceneObject> sprite;       // (scene) hidden at the burst
    bool isInExplosion = false;
    int counterColpito = 0;  // hero shots taken

    void update() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

    void eseguiEsplosione();
    void particleStarExplosion();
};
