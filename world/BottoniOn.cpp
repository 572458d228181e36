/*
 * Destroys the laser object when the hero's shape enters while both button objects are switched
 * on. The buttons are looked at on entry, so lighting one while he stands inside does nothing
 * until he enters again.
 */
#include "world/BottoniOn.h"

#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

void BottoniOn::start() { player = zStaticUtils::getPlayer(); }

void BottoniOn::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag(z_nomi::collison_player3d)) return;
    const engine::SceneObject* first = bottone_1.get();
    const engine::SceneObject* second = bottone_2.get();
    // A button reference that is empty counts as unlit and keeps the barrier.
    if (!first || !second || !first->activeSelf() || !second->activeSelf()) return;
    if (engine::SceneObject* barrier = laser.get()) engine::SceneObject::destroy(barrier);
}

ENGINE_REGISTER_COMPONENT(BottoniOn, r) {
    r.field("laser", &BottoniOn::laser);
    r.field("bottone_1", &BottoniOn::bottone_1);
    r.field("bottone_2", &BottoniOn::bottone_2);
    r.field("player", &BottoniOn::player);
}
