/*
 * Moves and turns a rigid body from the two input axes, scaled by frame time so that speed does
 * not depend on frame rate.
 */
#include "player/WASDPlayerMove.h"

#include "engine/game.h"
#include "engine/input.h"
#include "engine/physics3d.h"

void WASDPlayerMove::start() { _rigidBody = getComponent<engine::Rigidbody>(); }

void WASDPlayerMove::update() {
    engine::Rigidbody& body = *_rigidBody;
    const float dt = engine::Time::deltaTime();
    // Taken before the turn, so this frame's step follows the old heading.
    const engine::Vector3 forward = body.rotation() * engine::Vector3::forward();
    body.movePosition(body.position() + forward * (engine::Input::getAxis("Vertical") * dt * static_cast<float>(stepSpeed)));
    // At full axis and dt 0.02 this is 150 * 0.02 = 3 degrees.
    const float turn = engine::Input::getAxis("Horizontal") * dt * static_cast<float>(lookAroundSpeed);
    body.moveRotation(body.rotation() * engine::Quaternion::euler({0, turn, 0}));
}

ENGINE_REGISTER_COMPONENT(WASDPlayerMove, r) {
    r.field("stepSpeed", &WASDPlayerMove::stepSpeed);
    r.field("lookAroundSpeed", &WASDPlayerMove::lookAroundSpeed);
    r.field("_rigidBody", &WASDPlayerMove::_rigidBody);
}
