// Contact rules: pass on, explode and vanish, or (missiles) burst on enemies only.
#include <array>
#include <string>
#include <string_view>

#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "enemies/EnemyBullet.h"
#include "player/CharacterMove.h"
#include "utils/z_nomi.h"
#include "weapons/CollisioneMissile.h"

namespace {

// Compared with the whole tag, case included. RobotEnemy also contains "enem", but being listed
// here it takes the world branch, which skips the enemy-bullet exclusion.
constexpr std::array<std::string_view, 10> kWorldTags = {
    "woods_exp", "Respawn", "tag_cassa_1", "gravityblock", "RobotEnemy",
    "terrain", "MovingPlatform", "trap", "terrain_jump_left", "terrain_jump_right"};

}  // namespace

void CollisioneMissile::onTriggerEnter(engine::Collider& other) {
    isInTerrainMissile = true;
    isEsplosione(other);
}

// Without a hero onBoat is false, so objects carrying EnemyBullet are still excluded.
bool CollisioneMissile::escludiProiettileCheHannoColliderManonDevonoEsplodere(engine::Collider& other) const {
    const bool onBoat = player && player->isMotoscafo;
    return !onBoat && other.gameObject() && other.gameObject()->getComponent<EnemyBullet>();
}

void CollisioneMissile::isEsplosione(engine::Collider& other) {
    if (!other.isPresent()) return;
    const std::string& tag = other.tag();
    // Lowered so that "EnemyTipe" and "RobotEnemy" both match "enem"; barrier must be lower case
    // to match too.
    const std::string low = engine::toLowerAscii(tag);
    const bool enemy = low.find("enem") != std::string::npos;

    // No return here: isEsplosoGia keeps a later checkExplosion in the same contact from showing a
    // second effect.
    if (tag == z_nomi::barriera_nemica) checkExplosion();

    if (isMissile) {
        if (enemy && !escludiProiettileCheHannoColliderManonDevonoEsplodere(other)) {
            esplosioneMissile();
            soundExplosionCorrelativa();
        }
        // A missile leaves on every contact, so world tags never destroy it here.
        return;
    }

    bool world = low.find(barrier) != std::string::npos;
    for (std::string_view w : kWorldTags) world = world || tag == w;
    if (world) {
        soundExplosionCorrelativa();
        checkExplosion();
        engine::SceneObject::destroy(gameObject());
        return;
    }
    if (enemy) {
        if (escludiProiettileCheHannoColliderManonDevonoEsplodere(other)) return;
        // Grenade kinds show their effect and remove themselves, so the general path must not
        // follow.
        if (esplosioneProiettileLanciaGranate()) return;
        checkExplosion();
        engine::SceneObject::destroy(gameObject());
    }
}

void CollisioneMissile::checkExplosionAndDestroy() {
    // Makes repeated calls harmless, as from a sensor that reports on each stay.
    if (isEsplosoGia) return;
    checkExplosion();
    engine::SceneObject::destroy(gameObject());
}
