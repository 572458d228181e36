// The damage ticks of the hero's beams on an enemy and the beam's impact effect.
#include "enemies/EnemyColpito.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/ObjectOffset.h"
#include "weapons/armSelect.h"

namespace {

// Game seconds.
constexpr float kBeamTickSeconds = 0.5f;
// The beam time when the weapon names none.
constexpr float kBeamDefaultSeconds = 3;

}  // namespace

void EnemyColpito::VolmarnHit(const engine::LightningArcHit* hit) {
    (void)hit;
    CharacterMove* hero = player.get();
    if (!hero || !hero->getIsLaserInExecute() || isTimeLaserScaduto || isLaserStaDecrementando) return;
    armSelect& arms = *armSelect::getInstance();
    counterBulletOneHit += arms.getPowerBulletMagicArmaSelect();
    meshFilterColorColpito();
    if (counterBulletOneHit >= maxHit) destroyWithCoins();
    isLaserStaDecrementando = true;
    invoke(kBeamTickCall, kBeamTickSeconds);
    if (!isTimerCheckLaserInExecute) {
        isTimerCheckLaserInExecute = true;
        const int time = arms.getLaserTime();
        invoke(kBeamTimeCall, time == -1 ? kBeamDefaultSeconds : static_cast<float>(time));
    }
    // Still to come: the lightning-arc package's hit message reaches this tick by name.
}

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
    const float dx = hero->haRuotato ? -offset->x_offset : offset->x_offset;
    copy->setPosition({p.x + dx, p.y + offset->y_offset, offset->z_offset});
}
