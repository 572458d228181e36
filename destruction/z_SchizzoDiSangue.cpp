/*
 * Switches the linked object off at start and on at schizzaSangue; nothing here switches it off
 * again, so repeated calls leave it on.
 */
#include "destruction/z_SchizzoDiSangue.h"

#include "engine/scene_object.h"

void z_SchizzoDiSangue::start() {
    if (engine::SceneObject* splash = OBJparticle.get()) splash->setActive(false);
}

void z_SchizzoDiSangue::schizzaSangue() {
    if (engine::SceneObject* splash = OBJparticle.get()) splash->setActive(true);
}

ENGINE_REGISTER_COMPONENT(z_SchizzoDiSangue, r) {
    r.field("OBJparticle", &z_SchizzoDiSangue::OBJparticle);
    r.method("schizzaSangue", &z_SchizzoDiSangue::schizzaSangue);
}
