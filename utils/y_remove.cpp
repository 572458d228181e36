/*
 * Swaps the visibility of two objects as the hero enters and leaves a trigger; until the first
 * contact this component leaves both as they are.
 */
#include "utils/y_remove.h"

#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "utils/z_nomi.h"

void y_remove::onTriggerEnter(engine::Collider& other) {
    if (other.compareTag(z_nomi::collison_player3d)) heroInside(true);
}

void y_remove::onTriggerExit(engine::Collider& other) {
    if (other.compareTag(z_nomi::collison_player3d)) heroInside(false);
}

// Either reference may be empty; the other object is still switched.
void y_remove::heroInside(bool inside) {
    if (engine::SceneObject* o = gameObjectActive.get()) o->setActive(inside);
    if (engine::SceneObject* o = elementiDeact.get()) o->setActive(!inside);
}

ENGINE_REGISTER_COMPONENT(y_remove, r) {
    r.field("gameObjectActive", &y_remove::gameObjectActive);
    r.field("elementiDeact", &y_remove::elementiDeact);
}
