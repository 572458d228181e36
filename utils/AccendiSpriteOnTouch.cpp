/*
 * Toggles a sprite renderer from trigger events: start switches it off, a collider tagged as the
 * 3D player switches it on by entering and off by leaving.
 */
#include "utils/AccendiSpriteOnTouch.h"

#include "engine/physics3d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "utils/z_nomi.h"

void AccendiSpriteOnTouch::start() { switchSprite(false); }

void AccendiSpriteOnTouch::onTriggerEnter(engine::Collider& other) {
    if (other.compareTag(z_nomi::collison_player3d)) switchSprite(true);
}

void AccendiSpriteOnTouch::onTriggerExit(engine::Collider& other) {
    if (other.compareTag(z_nomi::collison_player3d)) switchSprite(false);
}

void AccendiSpriteOnTouch::switchSprite(bool on) {
    // An empty reference or an object without a SpriteRenderer is ignored.
    engine::SceneObject* o = spriteOn.get();
    if (auto* r = o ? o->getComponent<engine::SpriteRenderer>() : nullptr) r->setEnabled(on);
}

ENGINE_REGISTER_COMPONENT(AccendiSpriteOnTouch, r) { r.field("spriteOn", &AccendiSpriteOnTouch::spriteOn); }
