/*
 * Tints a sprite through its renderer's property block, writing an amount of 0 while off and
 * refreshing the values in each lateUpdate so that field changes show.
 */
#include "engine/sprite_tint.h"

#include "engine/material.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

namespace engine {

Color SpriteTint::tinted(Color base) const {
    Color c = Color::lerp(base, tintColor, mathf::clamp01(amount));
    // The base alpha is restored, so tinting does not change opacity.
    c.a = base.a;
    return c;
}

void SpriteTint::write(bool on) {
    auto* sprite = getComponent<SpriteRenderer>();
    if (!sprite) return;
    MaterialPropertyBlock block;
    // The current block is read first so that its other properties are kept.
    sprite->getPropertyBlock(block);
    block.setColor(kColorProperty, tintColor);
    block.setFloat(kAmountProperty, on ? mathf::clamp01(amount) : 0.0f);
    sprite->setPropertyBlock(block);
}

// A tint that starts switched off must not show the block's default either.
void SpriteTint::awake() { write(false); }

void SpriteTint::onEnable() { write(true); }

void SpriteTint::onDisable() { write(false); }

void SpriteTint::lateUpdate() { write(true); }

ENGINE_REGISTER_COMPONENT(SpriteTint, r) {
    r.field("tintColor", &SpriteTint::tintColor);
    r.field("amount", &SpriteTint::amount);
}

}  // namespace engine
