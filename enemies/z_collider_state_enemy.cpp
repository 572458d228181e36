#include "enemies/z_collider_state_enemy.h"

#include "engine/physics2d.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

static constexpr float kLaserStateStepSeconds = 0.1f;

void z_collider_state_enemy::start() {
    player = zStaticUtils::getPlayer();
    if (CharacterMove* hero = player.get()) maxLaser = hero->getLaserHit();
}

// Each entry starts its own chain: two body shapes entering without a leave
// between them spend the allowance twice as fast.
void z_collider_state_enemy::onTriggerEnter2D(engine::Collider2D& other) {
    if (player && other.compareTag(z_nomi::collison_player)) decrementaLaserPoint();
}

void z_collider_state_enemy::onTriggerExit2D(engine::Collider2D& other) {
    if (player && other.compareTag(z_nomi::collison_player)) stopDecrementaLaserPoint();
}

// A negative allowance never reaches 0: such a hazard never kills.
void z_collider_state_enemy::decrementaLaserPoint() {
    CharacterMove* hero = player.get();
    if (!hero) return;
    if (maxLaser == 0) {
        hero->DistruggiPlayer();
        return;
    }
    maxLaser -= 1;
    invoke(kStepCall, kLaserStateStepSeconds);
}

void z_collider_state_enemy::stopDecrementaLaserPoint() { cancelInvoke(kStepCall); }

ENGINE_REGISTER_COMPONENT(z_collider_state_enemy, r) {
    r.method(z_collider_state_enemy::kStepCall, &z_collider_state_enemy::decrementaLaserPoint);
    r.method("stopDecrementaLaserPoint", &z_collider_state_enemy::stopDecrementaLaserPoint);
}
