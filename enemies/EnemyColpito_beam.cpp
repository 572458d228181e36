// The damage ticks of the hero's beams on an enemy and the beam's impact effect.
#include "enemies/EnemyColpito.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/ObjectOffset.h"
#include "utils/z_nomi.h"
#include "weapons/CLaserController.h"
#include "weapons/armSelect.h"

namespace {

// Game seconds.
constexpr float kBeamTickSeconds = 0.5f;
// The beam time when the weapon names none (-1).
constexpr float kBeamDefaultSeconds = 3;

}  // namespace

// At most one tick every 0.5 s, and only inside the beam time of the current
// lock, which starts at the lock's first tick.
void EnemyColpito::VolmarnHit(const engine::LightningArcHit* hit) {
    (void)hit;
    CharacterMove* hero = player.get();
    if (!hero || !hero->getIsLaserInExecute() || isTimeLaserScaduto || isLaserStaDecrementando) return;
    // The damage goes in first, so the code below still runs after a tick that kills the enemy.
    decrementaEnergiaLaser();
    isLaserStaDecrementando = true;
    // The beam time is booked once per lock, because resettaRipartenzaLaser clears this flag when
    // a beam starts. Booking it on each tick would push the end back every 0.5 s, and a 3 s beam
    // time would not run out while the beam kept hitting.
    if (!isTimerCheckLaserInExecute) {
        const int time = armSelect::getInstance()->getLaserTime();
        cancelInvoke(kBeamTimeCall);
        invoke(kBeamTimeCall, time == -1 ? kBeamDefaultSeconds : static_cast<float>(time));
        isTimerCheckLaserInExecute = true;
    }
    cancelInvoke(kBeamTickCall);
    invoke(kBeamTickCall, kBeamTickSeconds);
}

void EnemyColpito::decrementaEnergiaLaser() {
    decrementaEneregiaConLaser(armSelect::getInstance()->getPowerBulletMagicArmaSelect());
}

// Damage counts up towards maxHit; nothing is subtracted. With maxHit 10 and dec 4 the counter
// goes 4, 8, 12, and the third tick kills.
void EnemyColpito::decrementaEneregiaConLaser(int dec) {
    meshFilterColorColpito();
    counterBulletOneHit += dec;
    if (counterBulletOneHit >= maxHit) destroyWithCoins();
}

// Once isTimeLaserScaduto is set, VolmarnHit ignores the beam until resettaRipartenzaLaser clears
// it. The flag is set even when there is no hero whose beams could be switched off.
void EnemyColpito::maxTimeLaserScaduto() {
    if (CharacterMove* hero = player.get()) hero->deattivaAllLaser();
    isTimeLaserScaduto = true;
}

void EnemyColpito::explosionLegataAlLaserCorrente(const engine::Ref<engine::SceneObject>& explosionLaserCorrente) {
    engine::SceneObject* tmpl = explosionLaserCorrente.get();
    CharacterMove* hero = player.get();
    if (!tmpl || !hero || !hero->getIsLaserInExecute()) return;
    engine::SceneObject* copy = engine::SceneObject::instantiate(*tmpl);
    auto* offset = copy->getComponent<ObjectOffset>();
    if (!offset) return;
    const engine::Vector3 p = object().position();
    // x_offset is subtracted, y_offset is added, and z_offset replaces the enemy's depth. An enemy
    // at (10, 2) with offsets 1, 3 and -5 puts the effect at (9, 5, -5).
    copy->setPosition({p.x - offset->x_offset, p.y + offset->y_offset, offset->z_offset});
}

void EnemyColpito::explosioneByLaser() {
    CharacterMove* hero = player.get();
    if (!hero) return;
    engine::SceneObject* beam = nullptr;
    // Beams without a case here, such as tag_laser_rosso_int, leave no impact effect.
    switch (hero->getCurrentLaser()) {
        case z_nomi::tag_laser_rosso331_int: beam = hero->get_Laser_rosso331(); break;
        case z_nomi::tag_laser_blue_rifle_int: beam = hero->get_Laser_Blue_rifle(); break;
        case z_nomi::tag_laser_super_rifle_viola_int: beam = hero->get_Laser_super_viola(); break;
        case z_nomi::tag_laser_fucile_int: beam = hero->get_Laser_fucile(); break;
        case z_nomi::tag_laser_black_double_int: beam = hero->get_Laser_black_double(); break;
        case z_nomi::tag_laser_verde_fisso_int: beam = hero->get_laser_verde_fisso(); break;
        default: return;
    }
    if (!beam) return;
    if (auto* controller = beam->getComponent<CLaserController>())
        explosionLegataAlLaserCorrente(controller->explosionLegataAlLaser);
}
