/*
 * Moves the ball each frame and ends it in one of two ways: removed at once past the right screen
 * edge, or burst by shots or terrain. A burst stops it, hides the sprite and delays its
 * destruction until the particles have played.
 */
#include "enemies/CollisionEnemyBall.h"

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/particle_system.h"
#include "engine/physics2d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

namespace {

// The third hero shot bursts the ball.
constexpr int kBallHitsBeforeBurst = 2;

}  // namespace

void CollisionEnemyBall::update() {
    const engine::Vector3 p = object().position();
    object().setPosition({p.x + speed * engine::Time::deltaTime(), p.y, 0});
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    // Viewport x 1 is the right edge; the left one is not tested.
    if (object().position().x > cam->viewportToWorldPoint({1, 1, 0}).x) engine::SceneObject::destroy(&object());
}

void CollisionEnemyBall::onTriggerEnter2D(engine::Collider2D& other) {
    if (other.compareTag("bullet_pistol_one")) {
        // Shots one and two raise the counter to 2; the third finds it there and bursts the ball.
        if (counterColpito == kBallHitsBeforeBurst)
            eseguiEsplosione();
        else
            counterColpito += 1;
        return;
    }
    if (other.compareTag("terrain")) eseguiEsplosione();
}

void CollisionEnemyBall::eseguiEsplosione() {
    // Holds the ball in place while the particles play.
    speed = 0;
    particleStarExplosion();
    object().setTag("layer");
}

void CollisionEnemyBall::particleStarExplosion() {
    // Further hits during the burst must not restart it or schedule another destruction.
    if (isInExplosion) return;
    if (engine::SceneObject* s = sprite.get())
        if (auto* r = s->getComponent<engine::SpriteRenderer>()) r->setEnabled(false);
    engine::ParticleSystem* burst = particle.get();
    // Without particles the delay is 0.
    engine::SceneObject::destroy(&object(), burst ? burst->duration : 0);
    if (burst) burst->play();
    isInExplosion = true;
}

ENGINE_REGISTER_COMPONENT(CollisionEnemyBall, r) {
    r.field("particle", &CollisionEnemyBall::particle);
    r.field("speed", &CollisionEnemyBall::speed);
    r.field("sprite", &CollisionEnemyBall::sprite);
    r.field("isInExplosion", &CollisionEnemyBall::isInExplosion);
    r.field("counterColpito", &CollisionEnemyBall::counterColpito);
    r.method("eseguiEsplosione", &CollisionEnemyBall::eseguiEsplosione);
    r.method("particleStarExplosion", &CollisionEnemyBall::particleStarExplosion);
}
