/*
 * Start switches the object off and the trigger callback switches it on, ignoring colliders
 * without the hero's tag. Nothing handles leaving, so further entries just show it again.
 */
#include "utils/BoxColliderActive.h"

#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "utils/z_nomi.h"

void BoxColliderActive::start() {
    if (engine::SceneObject* o = activeObject.get()) o->setActive(false);
}

void BoxColliderActive::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag(z_nomi::collison_player3d)) return;
    if (engine::SceneObject* o = activeObject.get()) o->setActive(true);
}

ENGINE_REGISTER_COMPONENT(BoxColliderActive, r) { r.field("activeObject", &BoxColliderActive::activeObject); }
