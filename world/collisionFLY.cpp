/*
 * Puts the hero into air-swimming when his tagged collider enters, and plays the zone's own burst
 * in the same call. A hero set in the scene is kept; otherwise start looks him up. The splash is
 * separate from contact: it is registered by name and clones an effect from a shared list.
 */
#include "world/collisionFLY.h"

#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/physics2d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

namespace {
constexpr std::size_t kAirSwimSplashItem = 1;
}  // namespace

void collisionFLY::start() {
    if (!player) player = zStaticUtils::getPlayer();
}

void collisionFLY::onTriggerEnter2D(engine::Collider2D& other) {
    if (!other.compareTag("CollisionTagPlayer")) return;
    CharacterMove* hero = player.get();
    // This return comes before the burst, so a hero in sferaFuoco does not use up the zone.
    if (!hero || hero->sferaFuoco) return;
    particleStarExplosion();
    hero->setIsNuota(true);
}

void collisionFLY::particleStarExplosion() {
    engine::ParticleSystem* ps = particle.get();
    if (!ps) return;
    if (auto* sprite = getComponent<engine::SpriteRenderer>()) sprite->setEnabled(false);
    engine::SceneObject::destroy(&object(), ps->duration);
    ps->play();
}

void collisionFLY::schizzi() {
    const zStaticUtils::TemplateList effects = zStaticUtils::getInstance_CrashTerrain();
    // The size is tested before the entry is read, so a list of one entry ends in the log message
    // instead of a read past its end.
    if (!effects || effects->size() <= kAirSwimSplashItem || !(*effects)[kAirSwimSplashItem]) {
        engine::Log::error(describe() + ": \"Crashterrain\" has no second effect; no splash shown");
        return;
    }
    const engine::Vector3 own = object().position();
    engine::SceneObject* copy = engine::SceneObject::instantiate(*(*effects)[kAirSwimSplashItem].get());
    // The x comes from the hero, but the height and depth come from the zone.
    copy->setPosition({player.checked()->object().position().x - 6.5f, own.y - 2, own.z});
}

ENGINE_REGISTER_COMPONENT(collisionFLY, r) {
    r.field("player", &collisionFLY::player);
    r.field("particle", &collisionFLY::particle);
    r.method("particleStarExplosion", &collisionFLY::particleStarExplosion);
    r.method("schizzi", &collisionFLY::schizzi);
}
