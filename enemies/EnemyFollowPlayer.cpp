/*
 * Walks an enemy in fixed steps while the hero is close, leaving the movement itself to the
 * enemy_moves helpers. awake records the starting x as the patrol centre, start looks up the hero,
 * and fixedUpdate runs its tests in order and takes no step when one of them fails. dirRight and
 * initialPosition carry the patrol from step to step.
 */
#include "enemies/EnemyFollowPlayer.h"

#include <cmath>

#include "enemies/PatrolStep.h"
#include "engine/game.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

void EnemyFollowPlayer::awake() {
    initialPosition = object().position().x;
    if (!isFollowPlayer) dirRight = false;
    if (rangePosition == 0) rangePosition = kDefaultSpan;
}

void EnemyFollowPlayer::start() { player = zStaticUtils::getPlayer(); }

// Needs a live player, which fixedUpdate checks first. The limit is exclusive: an enemy at 60
// moves for a hero at 99 but not at 100.
bool EnemyFollowPlayer::isInRange() const {
    return std::fabs(player->object().position().x - object().position().x) < kNear;
}

void EnemyFollowPlayer::fixedUpdate() {
    CharacterMove* hero = player.get();
    if (!hero || IsPauseMove()) return;
    const float heroY = hero->object().position().y;
    if (g_maxY && (heroY < g_minY->position().y || heroY > g_maxY->position().y)) return;
    if (!isInRange()) return;
    const float dt = engine::Time::deltaTime();
    engine::SceneObject& self = object();
    if (isFollowPlayer)
        enemy_moves::alongOwnX(self, speed * dt);
    else
        enemy_moves::patrolStep(self, initialPosition, static_cast<float>(rangePosition), dirRight, speed * dt);
}

ENGINE_REGISTER_COMPONENT(EnemyFollowPlayer, r) {
    r.inherits<PauseMoveExtend>();
    r.field("g_maxY", &EnemyFollowPlayer::g_maxY);
    r.field("g_minY", &EnemyFollowPlayer::g_minY);
    r.field("initialPosition", &EnemyFollowPlayer::initialPosition);
    r.field("player", &EnemyFollowPlayer::player);
    r.field("rangePosition", &EnemyFollowPlayer::rangePosition);
    r.field("isFollowPlayer", &EnemyFollowPlayer::isFollowPlayer);
    r.field("dirRight", &EnemyFollowPlayer::dirRight);
    r.field("speed", &EnemyFollowPlayer::speed);
}
