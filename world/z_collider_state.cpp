/*
 * Turns trigger contacts into a countdown that ends in DistruggiPlayer(). start() has to find the
 * hero first, since contacts are ignored while player is empty. Entering runs a tick at once, each
 * tick schedules the next, and leaving cancels the pending one but keeps the count.
 */
#include "world/z_collider_state.h"

#include "engine/physics2d.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

namespace {
constexpr float kBeamTickSeconds = 0.1f;
}  // namespace

void z_collider_state::start() {
    CharacterMove* hero = zStaticUtils::getPlayer();
    if (!hero) return;
    player = hero;
    maxLaser = hero->getLaserHit();
}

bool z_collider_state::colliderPlayer(const engine::Collider2D& collider) const {
    return player && collider.compareTag("CollisionTagPlayer");
}

void z_collider_state::onTriggerEnter2D(engine::Collider2D& other) {
    if (colliderPlayer(other)) decrementaLaserPoint();
}

void z_collider_state::onTriggerExit2D(engine::Collider2D& other) {
    if (colliderPlayer(other)) stopDecrementaLaserPoint();
}

void z_collider_state::decrementaLaserPoint() {
    CharacterMove* hero = player.get();
    if (!hero) return;
    // Tested before the decrement, so with maxLaser 2 the ticks at 0 and 0.1 s spend it and the
    // one at 0.2 s kills.
    if (maxLaser == 0) {
        hero->DistruggiPlayer();
        return;
    }
    maxLaser -= 1;
    invoke("decrementaLaserPoint", kBeamTickSeconds);
}

void z_collider_state::stopDecrementaLaserPoint() { cancelInvoke("decrementaLaserPoint"); }

ENGINE_REGISTER_COMPONENT(z_collider_state, r) {
    r.field("maxLaser", &z_collider_state::maxLaser);
    r.method("decrementaLaserPoint", &z_collider_state::decrementaLaserPoint);
    r.method("stopDecrementaLaserPoint", &z_collider_state::stopDecrementaLaserPoint);
}
