// Blade hits on an enemy (damage behind a short gate, sparks, semi-moon
// barriers, stun, the parry, the blade kill), the knock-backs that push the
// hero away from an enemy, and the shock cycle.
#include <string>

#include "destruction/ExplosionThread.h"
#include "enemies/EnemyColpito.h"
#include "enemies/EnemyFlipHorizontale.h"
#include "enemies/z_enemyFollowPlayer.h"
#include "engine/audio.h"
#include "engine/physics3d.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "weapons/armModel.h"
#include "weapons/armSelect.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

namespace {

// Game seconds.
constexpr float kBladeGateSeconds = 0.05f;
constexpr float kBladeSparksSeconds = 0.2f;
constexpr float kBladeRecoilSeconds = 0.1f;
constexpr float kShockFirstSeconds = 1;
constexpr float kShockNextSeconds = 0.1f;
constexpr int kShockCycles = 2;
// One blade hit in this many is parried by an enemy with a shield clip.
constexpr int kBladeParryOneIn = 7;
constexpr float kKnockLight = 15;
constexpr float kKnockBumpAcross = 20;
constexpr float kKnockBumpUp = 30;
constexpr float kKnockStrong = 65;
constexpr float kKnockBlade = 19;

CharacterMove& enemyColpitoHero() {
    CharacterMove* hero = zStaticUtils::getPlayer();
    if (!hero) throw engine::MissingReferenceError("no CharacterMove on \"Player\"");
    return *hero;
}

// Negative while the hero stands left of the enemy: he is always pushed away.
float bladeAwayFromEnemy(const CharacterMove& hero, const engine::SceneObject& enemy, float force) {
    return hero.object().position().x < enemy.position().x ? -force : force;
}

void bladePlaySound(const std::string& name) {
    if (name.empty()) return;
    auto clip = engine::Resources::load<engine::AudioClip>(name);
    if (!clip) return;
    engine::SoundManager::registerEffect(clip);
    engine::SoundManager::playEffect(clip);
}

}  // namespace

// ---------------------------------------------------------------- blade hits

void EnemyColpito::colpitoDaUnaSpada() {
    if (isBoss)
        if (engine::SceneObject* extra = bossScorpCollider.get()) extra->setActive(false);
    if (CharacterMove* hero = player.get(); hero && hero->isRunnerGame()) {
        destroyWithCoins();
        return;
    }
    meshFilterColorColpito();
    auto* brain = getComponent<z_enemyFollowPlayer>();
    if (isDaColpireSemiluna()) {
        if (isBoss && brain) brain->enemy3dColpito();
        decrementaEneregia();
        showExplosionSpada();
    }
    if (brain && isStordimento) {
        brain->enemy3dColpito();
        isStordimento = false;
        invoke(kStunCall, tempoDiStorimentoRepeat);
    }
    if (engine::SceneObject* flip = enemy3dFlipHorizontal.get())
        if (auto* turner = flip->getComponent<EnemyFlipHorizontale>()) turner->enemy3dColpito();
    // The death sequence may have run above; it is guarded, so a second pass
    // over a dead enemy drops nothing more.
    showExplosionSpada();
}

void EnemyColpito::showExplosionSpada() {
    if (!isShow) {
        if (isBoss)
            scintilleExplosionBos(yOffset);
        else
            scintilleExplosion(isVolatile ? 2 : yOffset);
        isShow = true;
        invoke(kSparksCall, kBladeSparksSeconds);
    }
    if (auto* brain = getComponent<z_enemyFollowPlayer>();
        brain && brain->isHaveShield() && engine::Random::range(1, kBladeParryOneIn + 1) == 1) {
        applicazioneForzaContrariaAlNemicoSword();
        brain->enemy3dColpitoShield();
        return;
    }
    CharacterMove* hero = player.get();
    if (hero && hero->getIsSpada() && isHiSword) {
        if (engine::SceneObject* barrier = barriera.get()) {
            if (isDaColpireSemiluna()) {
                if (!isBoss) enemy3dColpitoForceSpeed(1, getComponent<engine::Collider>());
                decrementaEneregia();
            }
            if (barrier->tag() != z_nomi::barriera_nemica_blue) decrementaEneregia();
        } else {
            decrementaEneregia();
        }
        isHiSword = false;
        invoke(kSwordGateCall, kBladeGateSeconds);
    }
    if (counterBulletOneHit < maxHit) {
        applicazioneForzaContrariaAlNemicoSword();
        return;
    }
    if (isMortoSequenza) return;
    if (hero) hero->incrementaUccisoConSpada();
    const int draw = engine::Random::range(1, 8);
    if (const auto& blade = armSelect::getInstance()->arm_sword) {
        bladePlaySound(draw <= 5 ? blade->Name_sound_explosion() : blade->Name_sound_explosion2());
    }
    countExplosionSwordSound = draw <= 5 ? 1 : 0;
    isSpadaScintille = true;
    destroyWithCoins();
}

bool EnemyColpito::isDaColpireSemiluna() {
    engine::SceneObject* limit = barrierPositionLimit.get();
    if (!limit) return false;
    if (engine::SceneObject* barrier = barriera.get()) {
        const std::string& name = barrier->name();
        // Still to come: a "BLUE_TOTAL" boss barrier lets the blade through
        // (stunning the boss) once its minion respawner has none left alive.
        if (name != "BLUE_SEMIL" && name != "VERDE_SEMIL") return false;
    }
    auto* brain = getComponent<z_enemyFollowPlayer>();
    CharacterMove* hero = player.get();
    if (!brain || !hero) return false;
    const float l = limit->position().x;
    const float h = hero->object().position().x;
    const int facing = brain->getRotateLeft_or_right();
    if (l > h && facing == girato_a_sinistra) return true;
    if (l < h) return facing == girato_a_destra;
    return false;
}

void EnemyColpito::decrementaEneregia() {
    counterBulletOneHit += armSelect::getInstance()->getPowerBulletArmaSelect();
    meshFilterColorColpito();
}

void EnemyColpito::colpitoConStordimentoRipartenzaBOSS() {
    auto* brain = getComponent<z_enemyFollowPlayer>();
    if (!brain || !isStordimento) return;
    brain->enemy3dColpitoBoss(0.8f);
    isStordimento = false;
    invoke(kStunCall, tempoDiStorimentoRepeat);
}

// ---------------------------------------------------------------- sparks

void EnemyColpito::scintilleExplosionBos(float offestY) {
    const float a = engine::Random::range(1.0f, xOffset + 2.5f);
    const float b = engine::Random::range(0.0f, xOffset);
    CharacterMove* hero = player.get();
    if (hero && hero->haRuotato)
        tipoScinitllaExp(-a, a, offestY);
    else
        tipoScinitllaExp(a, b, offestY);
}

void EnemyColpito::scintilleExplosion(float offestY) {
    const float a = engine::Random::range(1.0f, 2.5f);
    const float b = static_cast<float>(engine::Random::range(0, 2));
    CharacterMove* hero = player.get();
    if (hero && hero->haRuotato)
        tipoScinitllaExp(-a, a, offestY);
    else
        tipoScinitllaExp(a, b, offestY);
}

// The sparks of the blade in the sword slot, twice: the second pair of
// offsets two higher. Blades without sparks of their own show none.
void EnemyColpito::tipoScinitllaExp(float scostamento1, float scostamento2, float offestY) {
    ExplosionThread* sparks = expThread.get();
    const auto& blade = armSelect::getInstance()->arm_sword;
    if (!sparks || !blade) return;
    void (ExplosionThread::*effect)(engine::Vector3, float, float) = nullptr;
    switch (blade->name1) {
        case 430:
        case 446:
        case 447: effect = &ExplosionThread::exp_yellowScintille; break;
        case 431:
        case 432: effect = &ExplosionThread::exp_redScintille; break;
        case 433: effect = &ExplosionThread::exp_greenScintille; break;
        case 445: effect = &ExplosionThread::exp_grey; break;
        default: return;
    }
    const engine::Vector3 p = object().position();
    const engine::Vector3 at{p.x, p.y, zScintille};
    (sparks->*effect)(at, scostamento1, offestY);
    (sparks->*effect)(at, scostamento2, offestY + 2);
}

void EnemyColpito::enemy3dColpitoForceSpeed(float speedColpito, const engine::Collider* collider) {
    (void)speedColpito;
    (void)collider;
    if (!isEnemyPuoEssereColpito) return;
    isEnemyPuoEssereColpito = false;
    invoke("enemyEnemy3dColpitoForceSpeedEnable", kBladeRecoilSeconds);
    // Still to come: the enemy's barrier recoil (its clip and the hero pushed back).
}

void EnemyColpito::forceZero() {
    if (auto* body = getComponent<engine::Rigidbody>()) {
        body->setVelocity({0, 0, 0});
        body->setAngularVelocity({0, 0, 0});
    }
}

// ---------------------------------------------------------------- knock-backs

void EnemyColpito::applicazioneForzaContrariaAlNemicoUP() {
    CharacterMove& hero = enemyColpitoHero();
    if (hero.getIsNuota()) return;
    PlayerInput& mover = hero.mover();
    mover.decrementaEnergiaAlPlayer();
    mover.impulseByAngle(hero.getDirectionWater(), bladeAwayFromEnemy(hero, object(), kKnockBumpAcross), kKnockBumpUp);
}

void EnemyColpito::applicazioneForzaContrariaAlNemicoLight() {
    CharacterMove* hero = player.get();
    if (!hero) return;
    hero->mover().impulseByAngle(hero->getDirectionWater(), bladeAwayFromEnemy(*hero, object(), kKnockLight), 0);
}

void EnemyColpito::applicazioneForzaContrariaAlNemico() {
    CharacterMove* hero = player.get();
    if (!hero) return;
    hero->mover().impulseByAngle(hero->getDirectionWater(), bladeAwayFromEnemy(*hero, object(), kKnockStrong), 0);
}

void EnemyColpito::applicazioneForzaContrariaAlNemicoSword() {
    forceZero();
    CharacterMove& hero = enemyColpitoHero();
    hero.mover().impulseByAngle(hero.getDirectionWater(), bladeAwayFromEnemy(hero, object(), kKnockBlade), 0);
    forceZero();
}

// ---------------------------------------------------------------- the shock cycle

void EnemyColpito::scossa_Decrease_launch_Health() {
    if (scossa_count_decrease > 0) invoke("scossa_decrease_effettivo", kShockFirstSeconds);
}

void EnemyColpito::scossa_decrease_effettivo() {
    scossa_count_decrease -= 1;
    if (scossa_count_decrease > 0) {
        invoke("scossa_Decrease_launch_Health", kShockNextSeconds);
        return;
    }
    scossa_count_decrease = kShockCycles;
    maxHit += armSelect::getInstance()->getPowerBulletMagicArmaSelect();
    is_in_scossa = false;
}
