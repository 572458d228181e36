#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider2D;
class SceneObject;
}  // namespace engine

// The bouncing pad with a fixed squash: the hero's 2D body entering it gets
// a power jump of the pad's force and widens the camera for the jump. As with
// JumpCollision, only an idle pad launches.
class jumpCollisionParameter : public engine::Component {
public:
    engine::Ref<engine::SceneObject> player;  // the object tagged "Player"; not otherwise read
    float initialPosition = 0;                 // not otherwise read
    int caso = 3;                              // 1 growing, 2 shrinking, 3 idle
    float tempoDiRimpiciolimento = 0;
    float costanteRimpiciolimento = 0;         // phase length in seconds (scene)
    bool jumoOk = false;                       // not used
    float force = 0;                           // 0 means no upward force (scene)

    void start() override;
    void update() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
};
