/*
 * Breaks the block on a 2D contact with a pistol bullet or the fireball hero, putting a scaled
 * copy of the first wood explosion in its place. The hero is looked up once in awake; without him
 * only bullets break the block.
 */
#include "destruction/WoodExplosion.h"

#include "destruction/ExplosionController.h"
#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

using engine::SceneObject;

void WoodExplosion::awake() { player = zStaticUtils::getPlayer(); }

void WoodExplosion::onTriggerEnter2D(engine::Collider2D& other) {
    // Any other type makes the block ignore all contacts.
    if (tipoDiEsplosione != "legno") return;
    const bool shot = other.compareTag(z_nomi::bullet_pistol_one);
    const bool fireball = other.compareTag(z_nomi::collison_player) && player && player->sferaFuoco;
    if (!shot && !fireball) return;
    const auto woods = zStaticUtils::getWoodsExplosion();
    if (woods && !woods->empty() && (*woods)[0]) {
        SceneObject* copy = zStaticUtils::istanziaNoPooler((*woods)[0]);
        copy->setPosition(object().position());
        copy->setLocalScale({scale, scale, 0});
        if (auto* c = copy->getComponent<ExplosionController>()) c->startExplosion();
    }
    // Reached even when no explosion template was available, so the block goes in either case.
    SceneObject::destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(WoodExplosion, r) {
    r.field("tipoDiEsplosione", &WoodExplosion::tipoDiEsplosione);
    r.field("scale", &WoodExplosion::scale);
    r.method("rotateRandom", &WoodExplosion::rotateRandom);
}
