/*
 * Moves the object one step, then compares its world x with the two bounds.
 */
#include "world/Move_lef_right.h"

#include "engine/game.h"
#include "engine/scene_object.h"

void Move_lef_right::awake() { initialPosition = object().position().x; }

void Move_lef_right::fixedUpdate() {
    const float step = speed * engine::Time::deltaTime();
    object().translate({dirRight ? step : -step, 0, 0});
    const float x = object().position().x;
    // Sets the direction instead of flipping it, so an overshoot cannot turn it twice: start 100
    // and travel 200 turn at 300 and -100.
    if (x >= initialPosition + spostamento) dirRight = false;
    if (x <= initialPosition - spostamento) dirRight = true;
}

ENGINE_REGISTER_COMPONENT(Move_lef_right, r) {
    r.field("spostamento", &Move_lef_right::spostamento);
    r.field("dirRight", &Move_lef_right::dirRight);
    r.field("speed", &Move_lef_right::speed);
}
