/*
 * Changes the hero's gravity when his 2D body enters, then leaves a burst behind and destroys the
 * zone. isRipristinaGravity chooses between the two CharacterMove calls. burstAt is static and
 * takes its effect from the zStaticUtils list, so it can be used without a zone;
 * particleStarExplosion is a separate ending that uses the zone's own particles.
 */
#include "world/CollisioneGravity.h"

#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/physics2d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

namespace {
constexpr std::size_t kGravityBurstItem = 7;
}  // namespace

void CollisioneGravity::start() { player = zStaticUtils::getPlayer(); }

void CollisioneGravity::onTriggerEnter2D(engine::Collider2D& other) {
    if (!other.compareTag("CollisionTagPlayer")) return;
    if (CharacterMove* hero = player.get()) {
        if (isRipristinaGravity) hero->ripristinaGravity();
        else hero->playerChangeGravity();
    }
    // The burst is an object of its own, so destroying the zone next does not end it. Both steps
    // run even without a hero.
    burstAt(object().position());
    engine::SceneObject::destroy(&object());
}

void CollisioneGravity::burstAt(engine::Vector3 at) {
    const zStaticUtils::TemplateList effects = zStaticUtils::getInstance_CrashTerrain();
    // Index 7 needs at least eight entries, so the size is tested before the slot is read.
    if (!effects || effects->size() <= kGravityBurstItem || !(*effects)[kGravityBurstItem]) {
        engine::Log::error("gravity zone: \"Crashterrain\" has no eighth effect; no burst shown");
        return;
    }
    engine::SceneObject* copy = engine::SceneObject::instantiate(*(*effects)[kGravityBurstItem].get());
    copy->setPosition(at);
    if (auto* ps = copy->getComponent<engine::ParticleSystem>()) ps->play();
}

void CollisioneGravity::particleStarExplosion() {
    if (auto* sprite = getComponent<engine::SpriteRenderer>()) sprite->setEnabled(false);
    engine::ParticleSystem* ps = particle.get();
    // The sprite is already hidden here, but without particles the zone is not destroyed.
    if (!ps) return;
    engine::SceneObject::destroy(&object(), ps->duration);
    ps->play();
}

ENGINE_REGISTER_COMPONENT(CollisioneGravity, r) {
    r.field("isRipristinaGravity", &CollisioneGravity::isRipristinaGravity);
    r.field("particle", &CollisioneGravity::particle);
    r.method("particleStarExplosion", &CollisioneGravity::particleStarExplosion);
}
