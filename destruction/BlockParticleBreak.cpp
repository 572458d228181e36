/*
 * Holds the two block effects as free functions, so that separate block components can share them
 * by passing themselves in.
 */
#include "destruction/BlockParticleBreak.h"

#include "engine/component.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

void blockParticleBreak(engine::Component& block, const engine::Ref<engine::ParticleSystem>& particle) {
    engine::ParticleSystem* effect = particle.get();
    if (!effect) {
        engine::Log::error(block.describe() + ": no particle effect to break with");
        return;
    }
    // Only the sprite is hidden at once; the object has to live on for the effect's duration,
    // because the effect may belong to it.
    if (auto* sprite = block.getComponent<engine::SpriteRenderer>()) sprite->setEnabled(false);
    effect->play();
    engine::SceneObject::destroy(&block.object(), effect->duration);
}

void blockPlaceEffect(engine::Component& block, const engine::Ref<engine::SceneObject>& effect) {
    // The copy keeps the template's own rotation, not the block's.
    if (const engine::SceneObject* e = effect.get())
        engine::SceneObject::instantiate(*e, block.object().position(), e->rotation());
}
