/*
 * Aims by the first touch: start finds the friend and points its direction right, then update
 * rotates this object and writes the same aim to the friend's directionBazooka. Nothing changes
 * without a friend, with touch aiming off, or while the finger rests.
 */
#include "player/z_touchRotation.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "player/Character_friend_script.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
}

void z_touchRotation::start() {
    engine::SceneObject* f = engine::SceneObject::find(Character_friend_script::objectName);
    characterFriend = f ? f->getComponent<Character_friend_script>() : nullptr;
    characterFriend.checked()->directionBazooka = {1, 0};
}

void z_touchRotation::update() {
    Character_friend_script* f = characterFriend.get();
    if (!f || !f->isRotationBazzooka || engine::Input::touchCount() == 0) return;
    const engine::Touch touch = engine::Input::getTouch(0);
    if (touch.phase != engine::TouchPhase::Moved) return;
    engine::Camera& camera = *engine::Ref<engine::Camera>(engine::Camera::main()).checked();
    // The object goes to screen space because the touch position is in pixels.
    const engine::Vector3 self = camera.worldToScreenPoint(object().position());
    // The depth part of the screen point stays in d, and so in its length.
    const engine::Vector3 d = engine::Vector3{touch.position.x, touch.position.y, 0} - self;
    // Depth does not affect the angle: a finger 100 right and 100 up gives 45 degrees.
    object().setRotation(engine::Quaternion::euler(0, 0, std::atan2(d.y, d.x) * kRadToDeg));
    // Depth does shorten the pair: d = (3, 4, -12) has length 13 and gives about (0.23, 0.31).
    const engine::Vector3 n = d.normalized();
    f->directionBazooka = {n.x, n.y};
}

ENGINE_REGISTER_COMPONENT(z_touchRotation, r) { r.field("characterFriend", &z_touchRotation::characterFriend); }
