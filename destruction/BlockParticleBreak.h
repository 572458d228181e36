#pragma once

#include "engine/object_ref.h"

namespace engine {
class Component;
class ParticleSystem;
class SceneObject;
}  // namespace engine

// The break shared by the 2D blocks: the block's sprite is hidden, its
// particle effect plays and the block goes once the effect has run. Without
// a particle effect the content is broken: an error is logged and the block
// stays as it is.
void blockParticleBreak(engine::Component& block, const engine::Ref<engine::ParticleSystem>& particle);
// A copy of effect at the block's position; nothing without one.
void blockPlaceEffect(engine::Component& block, const engine::Ref<engine::SceneObject>& effect);
