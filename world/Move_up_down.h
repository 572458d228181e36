#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// Moves its object up and down along its own up axis between `positionyStart`
// above and `positionyEnd` below where it was created; the hero's body
// entering its trigger sets the hero's elevator flag. Also the rising bubbles.
class Move_up_down : public engine::Component {
public:
    // What a frame's move reads comes first, next to the component's own
    // fields: two lines of memory a mover instead of three.
    float initialPosition = 0;
    float positionyStart = 0;  // travel above the start (scene)
    float positionyEnd = 0;    // travel below the start (scene)
    float speed = 2;           // up, units per second (scene)
    float speed_down = 2;      // down, units per second (scene)
    bool dirRight = true;      // moving up
    // Objects whose RotateObj turns the other way at each turn. (scene)
    std::vector<engine::Ref<engine::SceneObject>> listaRotazione;
    bool isCollision = false;  // not used (scene)
    bool oneShot = false;      // not used (scene)
    engine::Ref<CharacterMove> player;

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

    void changeStartRotation();
};
