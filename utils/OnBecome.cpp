/*
 * Looks up the sprite renderer on each visibility callback and writes its flag when that changes
 * it; without a renderer nothing happens.
 */
#include "utils/OnBecome.h"

#include "engine/renderer.h"

void OnBecome::onBecameVisible() {
    if (auto* s = getComponent<engine::SpriteRenderer>(); s && !s->enabled()) s->setEnabled(true);
}

void OnBecome::onBecameInvisible() {
    if (auto* s = getComponent<engine::SpriteRenderer>(); s && s->enabled()) s->setEnabled(false);
}

ENGINE_REGISTER_COMPONENT(OnBecome, r) {}
