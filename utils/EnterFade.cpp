/*
 * Switches objectFade off on entry and on again on exit, for colliders with the hero's tag.
 * Nothing is set at start, so the object keeps its configured state until the first entry.
 */
#include "utils/EnterFade.h"

#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "utils/z_nomi.h"

void EnterFade::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag(z_nomi::collison_player3d)) return;
    if (engine::SceneObject* o = objectFade.get()) o->setActive(false);
}

void EnterFade::onTriggerExit(engine::Collider& other) {
    if (!other.compareTag(z_nomi::collison_player3d)) return;
    if (engine::SceneObject* o = objectFade.get()) o->setActive(true);
}

ENGINE_REGISTER_COMPONENT(EnterFade, r) { r.field("objectFade", &EnterFade::objectFade); }
