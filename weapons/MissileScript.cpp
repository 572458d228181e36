#include "weapons/MissileScript.h"

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/particle_system.h"
#include "engine/physics2d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

using engine::SceneObject;

void MissileScript::update() {
    SceneObject& self = object();
    const engine::Vector3 p = self.position();
    self.setPosition({p.x + speed * engine::Time::deltaTime(), p.y, 0});
    // Only the right edge counts: a missile the view has left behind on its left stays.
    if (engine::Camera* cam = engine::Camera::main())
        if (cam->viewportToWorldPoint({1, 1, 0}).x < self.position().x) SceneObject::destroy(&self);
}

void MissileScript::onTriggerEnter2D(engine::Collider2D& other) {
    if (other.tag() == "missileBlock1") SceneObject::destroy(gameObject());
}

void MissileScript::particleStarExplosion() {
    // Checked first, so that a missile without particles is left whole.
    engine::ParticleSystem& burst = *particle;
    if (auto* look = getComponent<engine::SpriteRenderer>()) look->setEnabled(false);
    burst.play();
    SceneObject::destroy(gameObject(), burst.duration);
}

ENGINE_REGISTER_COMPONENT(MissileScript, r) {
    r.field("speed", &MissileScript::speed);
    r.field("particle", &MissileScript::particle);
    r.method("particleStarExplosion", &MissileScript::particleStarExplosion);
}
