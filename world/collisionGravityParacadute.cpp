/*
 * Changes the hero's gravity once, on contact: isRipristinaGravity chooses between restoring it
 * and opening the parachute. The zone then bursts through CollisioneGravity and is destroyed.
 * particleStarExplosion is another way out, which contact does not use; it clones the first coin
 * effect and keeps the zone until that effect's duration has passed.
 */
#include "world/collisionGravityParacadute.h"

#include "engine/particle_system.h"
#include "engine/physics2d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "world/CollisioneGravity.h"

void collisionGravityParacadute::start() { player = zStaticUtils::getPlayer(); }

void collisionGravityParacadute::onTriggerEnter2D(engine::Collider2D& other) {
    if (!other.compareTag("CollisionTagPlayer")) return;
    if (CharacterMove* hero = player.get()) {
        if (isRipristinaGravity) {
            hero->ripristinaGravity();
        } else {
            hero->jump = false;
            hero->playerChangeGravityParacadute();
        }
    }
    // These two lines stand outside the hero check, so a tagged collider spends the zone even when
    // no hero was found.
    CollisioneGravity::burstAt(object().position());
    engine::SceneObject::destroy(&object());
}

void collisionGravityParacadute::particleStarExplosion() {
    if (auto* sprite = getComponent<engine::SpriteRenderer>()) sprite->setEnabled(false);
    const zStaticUtils::TemplateList coins = zStaticUtils::getExplosionCoins();
    engine::SceneObject* burst = coins && !coins->empty() ? (*coins)[0].get() : nullptr;
    // The template is tested for a particle system before it is cloned, which is why the copy's
    // own component is used below without a check.
    if (!burst || !burst->getComponent<engine::ParticleSystem>()) return;
    engine::SceneObject* copy = engine::SceneObject::instantiate(*burst);
    copy->setPosition(object().position());
    auto* ps = copy->getComponent<engine::ParticleSystem>();
    engine::SceneObject::destroy(&object(), ps->duration);
    ps->play();
}

ENGINE_REGISTER_COMPONENT(collisionGravityParacadute, r) {
    r.field("isRipristinaGravity", &collisionGravityParacadute::isRipristinaGravity);
    r.method("particleStarExplosion", &collisionGravityParacadute::particleStarExplosion);
}
