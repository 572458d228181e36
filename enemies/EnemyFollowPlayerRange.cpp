/*
 * Moves an enemy near its current target and turns its wheel. Each update picks the target again
 * from player and firend, applies the range gate and the distance test, then moves in one of two
 * modes. The wheel turn comes last and reads dirRight, so it sees a reversal made in the same
 * frame.
 */
#include "enemies/EnemyFollowPlayerRange.h"

#include <cmath>

#include "enemies/PatrolStep.h"
#include "engine/game.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/Character_friend_script.h"
#include "utils/zStaticUtils.h"

void EnemyFollowPlayerRange::awake() {
    initialPosition = object().position().x;
    if (!isFollowPlayer) dirRight = false;
    if (rangePosition == 0) rangePosition = kDefaultSpan;
}

void EnemyFollowPlayerRange::start() { player = zStaticUtils::getPlayer(); }

void EnemyFollowPlayerRange::update() {
    genericPlayer = zStaticUtils::getCorrectPlayer(player, firend);
    const float dt = engine::Time::deltaTime();
    if (engine::SceneObject* target = genericPlayer.get()) {
        engine::SceneObject& self = object();
        const float x = self.position().x;
        const float tx = target->position().x;
        // Outside its own range it acts only while the target is inside; else not even the wheel turns.
        if ((x > rangeXMax || x < rangeXMin) && !(rangeXMin < tx && tx < rangeXMax)) return;
        if (std::fabs(tx - x) < kNear) {
            const float half = static_cast<float>(rangePosition);
            if (isFollowPlayer) {
                enemy_moves::alongOwnX(self, dirRight ? speed * dt : -speed * dt);
                const float nx = self.position().x;
                // With a start at 100 and a half-width of 10, reaching 110 sets the heading left
                // and reaching 90 sets it right; in between it stays. The new heading moves the
                // body from the next step on.
                if (nx >= initialPosition + half) dirRight = false;
                if (nx <= initialPosition - half) dirRight = true;
            } else {
                enemy_moves::patrolStep(self, initialPosition, half, dirRight, speed * dt);
            }
        }
    }
    // Reached also with no target or one 20 or more units away, so the wheel goes on turning in
    // the last heading while the body stands still.
    FlipHorizontalRuota(dirRight);
}

void EnemyFollowPlayerRange::FlipHorizontalRuota(bool directionForward) {
    engine::SceneObject* wheel = ruotaPlayer.get();
    if (!wheel) return;
    const float angle = ruotaVelocita * engine::Time::deltaTime();
    // At 90 degrees per second and a frame of 0.02 s the turn is 1.8 degrees, negative about z for
    // a forward heading.
    wheel->rotate({0, 0, directionForward ? -angle : angle}, engine::Space::Self);
}

ENGINE_REGISTER_COMPONENT(EnemyFollowPlayerRange, r) {
    r.field("initialPosition", &EnemyFollowPlayerRange::initialPosition);
    r.field("player", &EnemyFollowPlayerRange::player);
    r.field("firend", &EnemyFollowPlayerRange::firend);
    r.field("rangePosition", &EnemyFollowPlayerRange::rangePosition);
    r.field("isFollowPlayer", &EnemyFollowPlayerRange::isFollowPlayer);
    r.field("rangeXMax", &EnemyFollowPlayerRange::rangeXMax);
    r.field("rangeXMin", &EnemyFollowPlayerRange::rangeXMin);
    r.field("genericPlayer", &EnemyFollowPlayerRange::genericPlayer);
    r.field("ruotaPlayer", &EnemyFollowPlayerRange::ruotaPlayer);
    r.field("ruotaVelocita", &EnemyFollowPlayerRange::ruotaVelocita);
    r.field("dirRight", &EnemyFollowPlayerRange::dirRight);
    r.field("speed", &EnemyFollowPlayerRange::speed);
    r.method("FlipHorizontalRuota", &EnemyFollowPlayerRange::FlipHorizontalRuota);
}
