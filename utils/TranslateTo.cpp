/*
 * Waits for the hero's collider, then moves the object a little on each fixed step until it lies
 * below the target.
 */
#include "utils/TranslateTo.h"

#include "engine/game.h"
#include "engine/physics3d.h"
#include "utils/z_nomi.h"

void TranslateTo::onTriggerEnter(engine::Collider& other) {
    if (other.compareTag(z_nomi::collison_player3d)) aziona = true;
}

void TranslateTo::fixedUpdate() {
    engine::SceneObject* t = target.get();
    if (!aziona || !t) return;
    engine::SceneObject& self = object();
    // Tested before the move, so the last step passes the line: at speed 5 and 0.02 s, from 2.05
    // to 1.95 for a target at 2.
    if (self.position().y < t->position().y) return;
    self.translate(engine::Vector3::down() * (speed * engine::Time::deltaTime()), engine::Space::Self);
}

ENGINE_REGISTER_COMPONENT(TranslateTo, r) {
    r.field("aziona", &TranslateTo::aziona);
    r.field("target", &TranslateTo::target);
    r.field("speed", &TranslateTo::speed);
}
