/*
 * Keeps one class-wide flag for terrain beside the hero. Trigger contacts set and clear it, while
 * isStay can set it from jump state and arrow keys alone, so it may be true without a contact.
 */
#include "player/ContactRight.h"

#include "engine/physics2d.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

void ContactRight::start() { player = zStaticUtils::getPlayer(); }

void ContactRight::onTriggerEnter2D(engine::Collider2D& other) {
    if (other.compareTag(z_nomi::terrain)) isInTerrainLateral = true;
}

void ContactRight::onTriggerExit2D(engine::Collider2D&) { isInTerrainLateral = false; }

void ContactRight::isStay() {
    if (!player) player = zStaticUtils::getPlayer();
    const CharacterMove& h = *player.checked();
    // With haRuotato set, the left arrow counts as toward his facing side, otherwise the right.
    const bool towardFacing = h.haRuotato ? h.getArrowLeftDown() : h.getArrowRightDown();
    if (h.jumpCount == 1 && towardFacing) isInTerrainLateral = true;
}

ENGINE_REGISTER_COMPONENT(ContactRight, r) {
    r.field("player", &ContactRight::player);
    r.method("isStay", &ContactRight::isStay);
}
