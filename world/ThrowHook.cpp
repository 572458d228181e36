/*
 * While a mouse button or finger is held, turns the pointer into a world point and spawns one hook
 * at this object, handing it that point as its destiny. As long as curHook is set, further frames
 * throw nothing.
 */
#include "world/ThrowHook.h"

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/scene_object.h"
#include "world/RopeScript.h"

void ThrowHook::update() {
    const bool held = engine::Input::getMouseButton(0) || engine::Input::touchCount() > 0;
    if (!held) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Vector3 screen = engine::Input::mousePosition();
    // A touch replaces the mouse position; with several fingers down, the first one aims.
    if (engine::Input::touchCount() > 0) {
        const engine::Vector2 touch = engine::Input::getTouch(0).position;
        screen = {touch.x, touch.y, 0};
    }
    const engine::Vector3 point = camera->screenToWorldPoint(screen);
    // One hook at a time.
    if (curHook) return;
    engine::SceneObject* thrown =
        engine::SceneObject::instantiate(*hook.checked(), object().position(), engine::Quaternion{});
    curHook = thrown;
    if (auto* rope = thrown->getComponent<RopeScript>()) rope->destiny = {point.x, point.y};
}

ENGINE_REGISTER_COMPONENT(ThrowHook, r) {
    r.field("hook", &ThrowHook::hook);
    r.field("curHook", &ThrowHook::curHook);
}
