/*
 * Moves an enemy down the screen each frame and removes it on a hit or below the view. A touch by
 * the ship or a bullet leaves an explosion copy first, while leaving the view destroys it
 * silently.
 */
#include "enemies/EnemyControl.h"

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/physics2d.h"
#include "engine/scene_object.h"

namespace {
constexpr float kEnemyControlFallSpeed = 400.5f;
constexpr const char* kEnemyControlShipTag = "PlayerShipTag";
constexpr const char* kEnemyControlBulletTag = "PlayerBulletTag";
}  // namespace

void EnemyControl::start() { speed = kEnemyControlFallSpeed; }

void EnemyControl::update() {
    const engine::Vector3 p = object().position();
    // Scaled by frame time: 400.5 at 0.02 seconds moves it 8.01 units. Depth is forced to 0.
    object().setPosition({p.x, p.y - speed * engine::Time::deltaTime(), 0});
    // Without a main camera there is no view to leave.
    const engine::Camera* view = engine::Camera::main();
    // Reads the position again, so the test uses the place after this frame's move.
    if (view && view->viewportToWorldPoint({0, 0, 0}).y > object().position().y) engine::SceneObject::destroy(&object());
}

void EnemyControl::onTriggerEnter2D(engine::Collider2D& other) {
    if (!other.compareTag(kEnemyControlShipTag) && !other.compareTag(kEnemyControlBulletTag)) return;
    playEsplosione();
    engine::SceneObject::destroy(&object());
}

void EnemyControl::playEsplosione() {
    if (engine::SceneObject* tmpl = ExplosionGo.get())
        engine::SceneObject::instantiate(*tmpl, object().position(), tmpl->rotation());
}

ENGINE_REGISTER_COMPONENT(EnemyControl, r) {
    r.field("ExplosionGo", &EnemyControl::ExplosionGo);
    r.method("playEsplosione", &EnemyControl::playEsplosione);
}
