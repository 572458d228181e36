/*
 * Switches the objects behind touching colliders on or off from three trigger callbacks, each
 * checking activeSelf() first so that setActive() runs only on a real change.
 */
#include "world/OcclusingObject.h"

#include "engine/physics2d.h"
#include "engine/scene_object.h"

namespace {
// Matches the lowercase text anywhere in the tag, so "big_rope" counts and "Rope" does not.
bool occlusingIsRope(const engine::Collider2D& other) { return other.tag().find("rope") != std::string::npos; }
}  // namespace

void OcclusingObject::onTriggerEnter2D(engine::Collider2D& other) {
    if (!other.compareTag("CollisionTagPlayer") && !other.object().activeSelf()) other.object().setActive(true);
}

void OcclusingObject::onTriggerStay2D(engine::Collider2D& other) {
    if (!occlusingIsRope(other) && !other.object().activeSelf()) other.object().setActive(true);
}

void OcclusingObject::onTriggerExit2D(engine::Collider2D& other) {
    if (!occlusingIsRope(other) && other.object().activeSelf()) other.object().setActive(false);
}

ENGINE_REGISTER_COMPONENT(OcclusingObject, r) {}
