/*
 * Toggles the object in goBoxCollider by activating or deactivating it; no collider size is
 * altered, and both calls do nothing when the reference is empty.
 */
#include "utils/IncraseBoxCollider.h"

#include "engine/scene_object.h"

void IncraseBoxCollider::changeSizeToDesiderate() {
    if (engine::SceneObject* o = goBoxCollider.get()) o->setActive(true);
}

void IncraseBoxCollider::restoreSizeToDesiderate() {
    if (engine::SceneObject* o = goBoxCollider.get()) o->setActive(false);
}

ENGINE_REGISTER_COMPONENT(IncraseBoxCollider, r) {
    r.field("goBoxCollider", &IncraseBoxCollider::goBoxCollider);
    r.method("changeSizeToDesiderate", &IncraseBoxCollider::changeSizeToDesiderate);
    r.method("restoreSizeToDesiderate", &IncraseBoxCollider::restoreSizeToDesiderate);
}
