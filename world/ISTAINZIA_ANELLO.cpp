/*
 * Places a ring copy at this object's position, with a default rotation instead of its own, unless
 * anellos is set or the resource is missing.
 */
#include "world/ISTAINZIA_ANELLO.h"

#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

void ISTAINZIA_ANELLO::start() {
    if (anellos) return;
    engine::SceneObject* ring = zStaticUtils::getResourceGameobjectName("Anelli/AnelloFisso");
    if (!ring) return;
    engine::SceneObject::instantiate(*ring, object().position(), engine::Quaternion{});
}

ENGINE_REGISTER_COMPONENT(ISTAINZIA_ANELLO, r) { r.field("anellos", &ISTAINZIA_ANELLO::anellos); }
