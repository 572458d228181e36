/*
 * Copies the Brick template to the pointer's place in the world on a left click, gives the copy a
 * random width and a matching mass, and schedules its removal.
 */
#include "world/Clickspawn.h"

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/random.h"
#include "engine/scene_object.h"

void Clickspawn::update() {
    if (!engine::Input::getMouseButtonDown(0)) return;
    engine::SceneObject* t = Brick.get();
    engine::Camera* cam = engine::Camera::main();
    if (!t || !cam) {
        engine::Log::error(describe() + ": needs a Brick and a main camera to drop a brick");
        return;
    }
    const engine::Vector3 mouse = engine::Input::mousePosition();
    // The added 10 goes into the depth that the camera converts from.
    const engine::Vector3 at = cam->screenToWorldPoint({mouse.x, mouse.y, mouse.z + 10});
    engine::SceneObject* brick = engine::SceneObject::instantiate(*t, at, t->rotation());
    // It keeps the template's rotation: the random turn's range is 0 to 0.
    const engine::Vector3 scale = engine::Vector3{engine::Random::range(1.0f, 2.0f), 0.6f, 1} * 0.4f;
    brick->setLocalScale(scale);
    // Mass follows the scaled area: a roll of 1.5 gives a scale of 0.6 by 0.24 and a mass of 0.72.
    if (auto* body = brick->getComponent<engine::Rigidbody2D>()) body->mass = scale.x * scale.y * 5;
    engine::SceneObject::destroy(brick, 1.4f);
}

ENGINE_REGISTER_COMPONENT(Clickspawn, r) { r.field("Brick", &Clickspawn::Brick); }
