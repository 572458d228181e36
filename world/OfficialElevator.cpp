/*
 * Drives a body back and forth around the height it had in start(), with the flag what holding the
 * direction between frames.
 */
#include "world/OfficialElevator.h"

#include "engine/game.h"
#include "engine/physics2d.h"
#include "engine/scene_object.h"

void OfficialElevator::start() {
    rb = getComponent<engine::Rigidbody2D>();
    startY = rb.checked()->position().y;
}

void OfficialElevator::update() {
    engine::Rigidbody2D* body = rb.checked();
    const engine::Vector2 step = speed * engine::Time::deltaTime();
    body->movePosition(what ? body->position() - step : body->position() + step);
    const float y = body->position().y;
    // With startY 10 and spostamento 3 it turns down at 13 and up at 7. Since the upper bound
    // selects -speed, speed.y must be positive for it to turn back.
    if (y >= startY + spostamento) what = true;
    if (y <= startY - spostamento) what = false;
}

ENGINE_REGISTER_COMPONENT(OfficialElevator, r) {
    r.field("what", &OfficialElevator::what);
    r.field("maxTimer", &OfficialElevator::maxTimer);
    r.field("speed", &OfficialElevator::speed);
    r.field("spostamento", &OfficialElevator::spostamento);
}
