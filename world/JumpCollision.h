#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider2D;
class SceneObject;
}  // namespace engine

// A bouncing pad: the hero's 2D body (tag "CollisionTagPlayer") entering it
// gets a super jump of the pad's power, and the pad squashes by scaling
// itself up and back down. The hero's jump acts only while the pad is idle,
// so a pad still bouncing gives no second jump.
class JumpCollision : public engine::Component {
public:
    bool isEsplosioneDiretta = false;          // not read (scene)
    engine::Ref<engine::SceneObject> player;  // the object tagged "Player"; not otherwise read
    float initialPosition = 0;                 // not otherwise read
    int caso = 3;                              // 1 growing, 2 shrinking, 3 idle
    float tempoDiRimpiciolimento = 0;          // time left in the phase
    float costanteRimpiciolimento = 0;         // phase length in seconds (scene)
    bool jumoOk = false;                       // not used
    bool isOneShot = false;                    // not read (scene)
    int potenza = 0;                           // 0: the hero's own 2780 (scene)
    float sizeScaleMax = 2;
    float sizeScaleMin = 1;

    void start() override;
    void update() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    // Content entry point: the squash without a jump.
    void StartScala();
};
