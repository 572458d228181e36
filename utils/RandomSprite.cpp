/*
 * Replaces the sprite of the object's SpriteRenderer with a random list entry at start, and
 * changes nothing if the list is empty or the renderer is missing.
 */
#include "utils/RandomSprite.h"

#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/texture.h"

void RandomSprite::start() {
    if (spriteList.empty()) return;
    auto* r = getComponent<engine::SpriteRenderer>();
    if (!r) return;
    r->sprite = spriteList[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(spriteList.size())))];
}

ENGINE_REGISTER_COMPONENT(RandomSprite, r) { r.field("spriteList", &RandomSprite::spriteList); }
