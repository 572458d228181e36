/*
 * Answers the hero or the motorboat touching the water by calling into CharacterMove. The hero
 * gets a splash and then watherUP, while the boat gets a position reset and then its loop. The
 * splash is copied from a template list supplied by zStaticUtils.
 */
#include "world/CollisionWatherUP.h"

#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/physics2d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

void CollisionWatherUP::start() {
    if (!player) player = zStaticUtils::getPlayer();
}

void CollisionWatherUP::onTriggerEnter2D(engine::Collider2D& other) {
    CharacterMove* hero = player.get();
    if (!hero) return;
    // This branch returns early, so with sferaFuoco set the hero only splashes and the boat gets
    // no calls.
    if (hero->sferaFuoco) {
        if (other.compareTag(z_nomi::collison_player)) schizzi();
        return;
    }
    if (other.compareTag(z_nomi::collison_player)) {
        schizzi();
        hero->watherUP();
    }
    if (other.compareTag("Motoscafo")) {
        hero->resetPositionMotoscafo();
        hero->loopMotoscafo();
    }
}

void CollisionWatherUP::setActiveObj() {
    // The flag does not follow a direct setActive on the object, so switching through this pair
    // keeps both in step.
    active = true;
    object().setActive(true);
}

void CollisionWatherUP::deActvieObj() {
    active = false;
    object().setActive(false);
}

void CollisionWatherUP::schizzi() {
    CharacterMove* hero = player.get();
    if (!hero) return;
    const zStaticUtils::TemplateList list = zStaticUtils::getInstance_CrashTerrain();
    // The size is tested before index 1 is read; a short list or an empty slot ends in a logged
    // error and no splash.
    if (!list || list->size() < 2 || !(*list)[1]) {
        engine::Log::error("CollisionWatherUP.schizzi: the crumbling-terrain effects \"Crashterrain\" have no second entry");
        return;
    }
    const engine::Vector3 at = object().position();
    // Takes x from the hero and height from the surface: a hero at x 20 over a surface at y 5
    // gives x 13.5 and y 3.
    engine::SceneObject::instantiate(*(*list)[1])->setPosition({hero->object().position().x - 6.5f, at.y - 2, at.z});
}

void CollisionWatherUP::particleStarExplosion() {
    engine::ParticleSystem* ps = particle.get();
    // Without particles, the sprite stays visible and the object is kept.
    if (!ps) return;
    if (auto* sprite = getComponent<engine::SpriteRenderer>()) sprite->setEnabled(false);
    engine::SceneObject::destroy(&object(), ps->duration);
    ps->play();
}

ENGINE_REGISTER_COMPONENT(CollisionWatherUP, r) {
    r.field("player", &CollisionWatherUP::player);
    r.field("particle", &CollisionWatherUP::particle);
    r.field("active", &CollisionWatherUP::active);
    r.method("setActiveObj", &CollisionWatherUP::setActiveObj);
    r.method("deActvieObj", &CollisionWatherUP::deActvieObj);
    r.method("getActiveObj", &CollisionWatherUP::getActiveObj);
    r.method("particleStarExplosion", &CollisionWatherUP::particleStarExplosion);
    r.method("schizzi", &CollisionWatherUP::schizzi);
}
