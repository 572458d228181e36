/*
 * Pairs sprites with pieces by child index and turns each dressed piece at random, reading the
 * children afresh on each run.
 */
#include "destruction/ExplosionAnimazioneContrllata.h"

#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

void ExplosionAnimazioneContrllata::start() { settaSprite(); }

void ExplosionAnimazioneContrllata::onEnable() {
    // At the first activation start does the dressing; testing hasStarted keeps it from being done
    // twice.
    if (hasStarted()) settaSprite();
}

void ExplosionAnimazioneContrllata::settaSprite() {
    listaFigli = zStaticUtils::getChildList(gameObject());
    // Four sprites, for example, need exactly five children. On a mismatch listaFigli has been
    // refreshed, but no piece is touched.
    if (listaFigli.size() != listaSprite.size() + 1) return;
    for (std::size_t i = 0; i < listaSprite.size(); ++i) {
        engine::SceneObject* piece = zStaticUtils::getFirstChild(zStaticUtils::getFirstChild(listaFigli[i]));
        auto* renderer = piece ? piece->getComponent<engine::SpriteRenderer>() : nullptr;
        // A child without a renderer is skipped together with its sprite, so the later pairs stay
        // aligned.
        if (!renderer) continue;
        renderer->sprite = listaSprite[i];
        zStaticUtils::rotateAngleZ(piece, static_cast<float>(engine::Random::range(0, 360)));
    }
}

ENGINE_REGISTER_COMPONENT(ExplosionAnimazioneContrllata, r) {
    r.field("listaSprite", &ExplosionAnimazioneContrllata::listaSprite);
    r.field("listaFigli", &ExplosionAnimazioneContrllata::listaFigli);
    r.method("settaSprite", &ExplosionAnimazioneContrllata::settaSprite);
}
