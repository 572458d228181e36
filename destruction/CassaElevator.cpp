/*
 * Makes a crate follow a moving platform through the scene hierarchy, while the elevator flag
 * records whether it is in contact.
 */
#include "destruction/CassaElevator.h"

#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "utils/z_nomi.h"

void CassaElevator::onTriggerEnter2D(engine::Collider2D& other) {
    // Only entering checks the tag; leaving any trigger clears the flag.
    if (!other.compareTag(z_nomi::movingPlatform)) return;
    elevator = true;
    object().setParent(&other.object());
}

// The crate stays the platform's child after it leaves.
void CassaElevator::onTriggerExit2D(engine::Collider2D&) { elevator = false; }

ENGINE_REGISTER_COMPONENT(CassaElevator, r) { r.field("elevator", &CassaElevator::elevator); }
