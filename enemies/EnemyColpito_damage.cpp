// Damage from projectiles, the fireball and fire zones; the shared energy bar and the hit flash.
#include "enemies/EnemyColpito.h"
#include "engine/material.h"
#include "engine/physics3d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "weapons/CollisioneMissile.h"
#include "weapons/armSelect.h"

namespace {

// Game seconds.
constexpr float kFireZoneTickSeconds = 0.1f;
constexpr float kBarDelaySeconds = 0.001f;
constexpr float kFlashSeconds = 0.4f;
constexpr int kBallGameBonus = 50000;

}  // namespace

// Gives -1 when the collider carries no CollisioneMissile, which addDamage then replaces with the
// power of the weapon in hand.
int EnemyColpito::decrementaEnergy(const engine::Collider& collider) {
    auto* missile = collider.getComponent<CollisioneMissile>();
    return missile ? missile->potenzaColpo : -1;
}

// 0 and -1 mean "no damage of its own": the weapon in hand deals its power.
void EnemyColpito::addDamage(int damage) {
    // Hits add up towards maxHit instead of counting down. With maxHit 100 and hits of 40 the
    // counter goes 40, 80, 120, and the third hit starts the death.
    if (damage == 0 || damage == -1) damage = armSelect::getInstance()->getPowerBulletArmaSelect();
    counterBulletOneHit += damage;
    if (counterBulletOneHit >= maxHit) destroyWithCoins();
}

// The flash also books the redraw of the bar before the damage is added. That works because the
// bar is drawn by a delayed call, which reads the counter after addDamage.
void EnemyColpito::colpitoDaProiettile(const engine::Collider& collider) {
    const int damage = decrementaEnergy(collider);
    meshFilterColorColpito();
    addDamage(damage);
}

void EnemyColpito::decrementaEnergiaSferaDiFuoco(int decrementa) {
    int damage = decrementa;
    // The bonus goes in before addDamage, so during the ball game a decrementa of 0 arrives as
    // 50000 and is not swapped for the weapon's power.
    if (CharacterMove* hero = player.get(); hero && hero->getIsGiocoPalla()) damage += kBallGameBonus;
    meshFilterColorColpito();
    addDamage(damage);
}

// ---------------------------------------------------------------- fire zones

void EnemyColpito::decrementaLaserPoint() {
    // Each call takes one from laserHit and books the next tick; the call that finds 0 plays the
    // death effect and books nothing more.
    if (laserHit == 0) {
        playEsplosione();
        return;
    }
    laserHit -= 1;
    invoke(kFireZoneTick, kFireZoneTickSeconds);
}

// Only the pending tick is dropped. laserHit keeps its value, so a later burn goes on from where
// this one stopped.
void EnemyColpito::stopDecrementaLaserPoint() { cancelInvoke(kFireZoneTick); }

// ---------------------------------------------------------------- the shared bar

// An enemy without energy shows an empty bar rather than dividing by zero.
float EnemyColpito::energyBarFill(int maxHit, int counterBulletOneHit) {
    if (maxHit == 0) return 0;
    // With maxHit 200 and 50 taken, 150 / 200 fills 0.75 of the bar. The casts come before the
    // division, which would otherwise be whole-number and give 0.
    return static_cast<float>(maxHit - counterBulletOneHit) / static_cast<float>(maxHit);
}

void EnemyColpito::settaEnemyBar() {
    // Several hits within the delay leave one pending redraw.
    cancelInvoke(kBarCall);
    invoke(kBarCall, kBarDelaySeconds);
}

void EnemyColpito::settaEnemyBarDelay() {
    engine::Image* bar = enemyBar.get();
    if (!bar) return;
    bar->gameObject()->setActive(true);
    bar->setFillAmount(energyBarFill(maxHit, counterBulletOneHit));
}

// ---------------------------------------------------------------- the hit flash

std::vector<engine::Material*> EnemyColpito::flashMaterials() {
    std::vector<engine::Material*> out;
    engine::SceneObject* mesh = meshEnemy.get();
    auto* r = mesh ? mesh->getComponent<engine::Renderer>() : nullptr;
    // Without a renderer on meshEnemy the list is empty, even when material2 or meshEnemy2 is set.
    if (!r) return out;
    const auto own = r->materials();
    if (!own.empty() && own[0]) out.push_back(own[0].get());
    if (material2) out.push_back(material2.get());
    if (engine::SceneObject* second = meshEnemy2.get())
        if (auto* r2 = second->getComponent<engine::Renderer>())
            if (auto m = r2->material()) out.push_back(m.get());
    // meshEnemy3 only acts as a switch here: the material added is the second slot of meshEnemy.
    if (meshEnemy3 && own.size() > 1 && own[1]) out.push_back(own[1].get());
    return out;
}

void EnemyColpito::meshFilterColorColpito() {
    settaEnemyBar();
    const auto rgb = [&](std::size_t i) { return i < rgbColpito.size() ? rgbColpito[i] : 0.0f; };
    for (engine::Material* m : flashMaterials()) {
        // The tint is added to colorPartenza, not to the current colour, so quick hits don't pile
        // up: 0.2 plus 0.5 gives 0.7 each time. Channels absent from rgbColpito add 0, and alpha
        // stays.
        m->setColor({colorPartenza.r + rgb(0), colorPartenza.g + rgb(1), colorPartenza.b + rgb(2), colorPartenza.a});
        // Cancelling first leaves one pending restore, counted from the latest hit, however many
        // materials are tinted.
        cancelInvoke(kColourCall);
        invoke(kColourCall, kFlashSeconds);
    }
}

void EnemyColpito::ripristinaColoreStandard() {
    for (engine::Material* m : flashMaterials()) m->setColor(colorPartenza);
}
