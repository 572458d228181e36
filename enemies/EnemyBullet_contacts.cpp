// The ordered contact rules of an enemy bullet.
#include <initializer_list>
#include <string_view>

#include "destruction/BarrierCounter.h"
#include "destruction/ExplosionThread.h"
#include "enemies/EnemyBullet.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

namespace {
bool enemyBulletTagIn(const engine::Collider& c, std::initializer_list<std::string_view> tags) {
    for (std::string_view t : tags) {
        if (c.tag() == t) return true;
    }
    return false;
}
}  // namespace

// Whole tags are compared. onTriggerEnter asks this only for the tag_missile_torretta kind, which
// therefore also ends on "tag_cassa_1" and "gravityblock"; those two tags are not in its last
// list.
bool EnemyBullet::standartCheckCollision(const engine::Collider& other) const {
    return enemyBulletTagIn(other, {"CollisionTagPlayer", "tag_cassa_1", "gravityblock", "BloccoJump", "Barriera",
                                    "terrain", "shield"});
}

// More than a test: each call with an electric blade adds a kill when a hero is given, so a
// contact that matched must not be asked about twice. A null player only skips the count.
bool EnemyBullet::isChangeDirection_SPD_LSR(engine::Collider& other, CharacterMove* player) {
    if (zStaticUtils::isSpada(&other)) return true;
    if (!zStaticUtils::isSpadaElectric(&other)) return false;
    if (player) player->incrementaUccisoConSpada();
    return true;
}

bool EnemyBullet::colliderLaserRosso(engine::Collider& other, int kind) {
    // Testing the kind first keeps the blade check, and its kill count, from running here for
    // other bullets; onTriggerEnter makes that check itself right after.
    if (kind != kRedLaser || !isChangeDirection_SPD_LSR(other, player.get())) return false;
    // Only a positive speed is turned: 500 becomes -1000, and a later blade finds it negative and
    // leaves it alone.
    if (speed > 0) {
        speed *= -2;
        zStaticUtils::explosionRed(&object());
        if (player) player->incrementaUccisoConSpada();
    }
    // Under this tag EnemyCollider accepts the laser as a hero shot and passes it on to the boss.
    object().setTag("bullet_pistol_one");
    const engine::Vector3 s = object().localScale();
    object().setLocalScale({-s.x, -s.y, s.z});
    return true;
}

bool EnemyBullet::colliderBall(engine::Collider& other, int tagInstance) {
    // From the initial count of 1, three shots raise it to 4 and the fourth bursts the ball;
    // terrain bursts it at once. A ball returns true for every contact, so the rules after this
    // one never see it.
    if (tagInstance != kBall) return false;
    if (other.compareTag("bullet_pistol_one")) {
        if (jCount == 4) {
            eseguiEsplosione();
        } else {
            ++jCount;
        }
    } else if (other.compareTag("terrain")) {
        eseguiEsplosione();
    }
    return true;
}

void EnemyBullet::onTriggerEnter(engine::Collider& other) {
    if (colliderLaserRosso(other, tag_chi_sono)) return;
    if (isChangeDirection_SPD_LSR(other, player.get())) {
        stopAllCorutine();
        if (auto* barrier = other.object().getComponent<BarrierCounter>()) {
            // The barrier counts the shot; only the explosion kind decides whether the bullet ends.
            barrier->incraseHit(1);
            playEsplosioneOnly();
        } else {
            playEsplosioneOnly();
            deactivate();
        }
    }
    // A hero with sferaFuoco set skips this rule; unless the bullet is a ball, he then ends it in
    // the last rule, with playEsplosioneOnly instead of playEsplosione.
    if (other.compareTag("Player") && player && !player->sferaFuoco) {
        playEsplosione();
        deactivate();
        return;
    }
    // Without isEnemyBulletCheck an enemy tag matches none of the later lists and the bullet flies
    // on.
    if (enemyBulletTagIn(other, {"EnemyTipe", "RobotEnemy"}) && isEnemyBulletCheck) {
        playEsplosioneOnly();
        return;
    }
    if (other.compareTag("shield")) {
        stopAllCorutine();
        playEsplosioneOnly();
        return;
    }
    // This adds only particles and does not return: terrain goes on to the rules below, while
    // "Respawn" is in none of their lists.
    if (!enemyBulletTagIn(other, {"EnemyTipe", "RobotEnemy", "water_enter"}) && !zStaticUtils::isSpadaElectric(&other) &&
        player && !player->isInFoderSword() && enemyBulletTagIn(other, {"terrain", "Respawn"}) && thredExp) {
        thredExp->exp_yellow_particle_150(object().position(), 0, 0);
    }
    if (other.compareTag("missiletype1")) {
        playEsplosioneOnly();
        deactivate();
        return;
    }
    if (colliderBall(other, tag_chi_sono)) return;
    if (tag_chi_sono == tag_missile_torretta && (other.compareTag("sword_uno") || standartCheckCollision(other))) {
        playEsplosioneOnly();
        deactivate();
    }
    if (other.compareTag("MovingPlatform")) {
        playEsplosioneOnly();
        deactivate();
        return;
    }
    if (!enemyBulletTagIn(other, {"CollisionTagPlayer", "Player", "BloccoJump", "Barriera", "terrain", "shield"})) {
        return;
    }
    if (tipoEsplosione != exp_gialla_big && tag_chi_sono == kJumpBlockKind && other.compareTag("BloccoJump")) {
        if (jCount == 2) {
            playEsplosioneOnly();
            deactivate();
        } else {
            ++jCount;
        }
    }
    playEsplosioneOnly();
    deactivate();
}
