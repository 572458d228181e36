#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// A falling enemy: it drops at a fixed speed, explodes when the hero's ship
// or bullets touch it and vanishes once below the bottom of the view.
class EnemyControl : public engine::Component {
public:
    engine::Ref<engine::SceneObject> ExplosionGo;  // explosion template (scene)

    void start() override;
    void update() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

    void playEsplosione();

    float fallSpeed() const { return speed; }

private:
    float speed = 0;  // units per second, set at start
};
