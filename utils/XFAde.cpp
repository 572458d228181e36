/*
 * Moves a sprite's alpha part of the way to maximum each frame, overwriting its tint with white.
 */
#include "utils/XFAde.h"

#include "engine/game.h"
#include "engine/math.h"
#include "engine/renderer.h"

void XFAde::update() {
    engine::SpriteRenderer* r = sprite.get();
    if (!r) return;
    // At speed 5 and 0.02 s the share is 0.1: toward maximum 1, alpha goes 0, 0.1, 0.19.
    r->color = engine::Color(1, 1, 1, engine::mathf::lerp(r->color.a, maximum, speed * engine::Time::deltaTime()));
}

ENGINE_REGISTER_COMPONENT(XFAde, r) {
    r.field("maximum", &XFAde::maximum);
    r.field("speed", &XFAde::speed);
    r.field("sprite", &XFAde::sprite);
}
