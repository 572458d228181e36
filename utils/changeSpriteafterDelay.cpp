/*
 * Swaps the sprite once, after a delay, for the one another object's renderer then holds.
 */
#include "utils/changeSpriteafterDelay.h"

#include "engine/renderer.h"
#include "engine/scene_object.h"

// The method is named by text, so renaming startChange means changing this string too.
void changeSpriteafterDelay::start() { invoke("startChange", timeChangeSprite); }

void changeSpriteafterDelay::startChange() {
    auto* own = getComponent<engine::SpriteRenderer>();
    engine::SceneObject* source = sprite.get();
    auto* from = source ? source->getComponent<engine::SpriteRenderer>() : nullptr;
    // If either renderer is absent, the present sprite stays.
    if (own && from) own->sprite = from->sprite;
}

ENGINE_REGISTER_COMPONENT(changeSpriteafterDelay, r) {
    r.field("timeChangeSprite", &changeSpriteafterDelay::timeChangeSprite);
    r.field("sprite", &changeSpriteafterDelay::sprite);
    r.method("startChange", &changeSpriteafterDelay::startChange);
}
