/*
 * Reports the hero's arrival in an area to the area manager and switches that area's children as a
 * group. start() gathers the hero, the children and the manager's object, which the other methods
 * then rely on. Contacts do not touch the child list.
 */
#include "world/z_zListActive.h"

#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "world/z_GestioneListArea.h"

void z_zListActive::start() {
    player = zStaticUtils::getPlayer();
    getAllChild();
    gestoreAree = zStaticUtils::getGestioneArea();
}

void z_zListActive::getAllChild() {
    // Appends without clearing, so a second call would list every child twice. Children added
    // after start() are not in the list.
    for (int i = 0; i < object().childCount(); ++i) listaNemiciNellArea.emplace_back(object().child(i));
}

void z_zListActive::ActiveAllEnemy() {
    // Does nothing if start() found no hero.
    if (player) zStaticUtils::activeAllObject(&listaNemiciNellArea, true);
}

void z_zListActive::deActiveAllEnemy() {
    if (player) zStaticUtils::activeAllObject(&listaNemiciNellArea, false);
}

void z_zListActive::onTriggerEnter2D(engine::Collider2D& other) {
    if (!other.compareTag("CollisionTagPlayer") || !gestoreAree) return;
    // numeroArea has to equal this area's index in the manager's listArea.
    if (auto* manager = gestoreAree->getComponent<z_GestioneListArea>()) manager->settaAreaCorrente(numeroArea);
}

void z_zListActive::onTriggerExit2DArea(engine::Collider2D&) {
    auto* own = getComponent<engine::Collider>();
    if (!own || !own->compareTag("CollisionTagPlayer") || !gestoreAree) return;
    if (auto* manager = gestoreAree->getComponent<z_GestioneListArea>()) manager->settaAreaCorrente(numeroArea + 1);
}

ENGINE_REGISTER_COMPONENT(z_zListActive, r) {
    r.field("numeroArea", &z_zListActive::numeroArea);
    r.method("ActiveAllEnemy", &z_zListActive::ActiveAllEnemy);
    r.method("deActiveAllEnemy", &z_zListActive::deActiveAllEnemy);
}
