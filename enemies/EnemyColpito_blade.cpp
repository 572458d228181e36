// Blade hits on an enemy (damage behind a short gate, sparks, semi-moon
// barriers, stun, the parry, the blade kill), the knock-backs that push the
// hero away from an enemy, and the shock cycle.
#include <string>

#include "destruction/Barrier.h"
#include "destruction/ExplosionThread.h"
#include "enemies/Animazione3d.h"
#include "enemies/Autoregnerate.h"
#include "enemies/EnemyColpito.h"
#include "enemies/SequenceFireEnemyContainer.h"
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
// Sparks and damage have separate gates, isShow and isHiSword. This delay is four times the damage
// gate, so a hit can do damage without showing new sparks.
constexpr float kBladeSparksSeconds = 0.2f;
constexpr float kBladeRecoilSeconds = 0.1f;
constexpr float kShockFirstSeconds = 1;
constexpr float kShockNextSeconds = 0.1f;
constexpr int kShockCycles = 2;
// One blade hit in this many is parried by an enemy with a shield clip.
constexpr int kBladeParryOneIn = 7;
// Impulse strengths. The sideways ones get their sign from bladeAwayFromEnemy; kKnockBumpUp is
// passed on as it is.
constexpr float kKnockLight = 15;
constexpr float kKnockBumpAcross = 20;
constexpr float kKnockBumpUp = 30;
constexpr float kKnockStrong = 65;
constexpr float kKnockBlade = 19;
constexpr float kBladeSparkRise = 2;
constexpr float kBladeRecoilPush = 25;
constexpr const char* kBladeRecoilClip = "damage_barrier";
constexpr const char* kBladeBossBarrier = "BLUE_TOTAL";

// Throws when there is no hero, unlike the knock-backs that read player and quietly do nothing.
CharacterMove& enemyColpitoHero() {
    CharacterMove* hero = zStaticUtils::getPlayer();
    if (!hero) throw engine::MissingReferenceError("no CharacterMove on \"Player\"");
    return *hero;
}

// Negative while the hero stands left of the enemy: he is always pushed away.
float bladeAwayFromEnemy(const CharacterMove& hero, const engine::SceneObject& enemy, float force) {
    // With the hero at x 4, the enemy at x 6 and force 19 the result is -19. At equal x the hero
    // goes to the positive side.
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
    // In a runner game one blade contact kills outright, before any barrier, parry or damage gate
    // is looked at.
    if (CharacterMove* hero = player.get(); hero && hero->isRunnerGame()) {
        destroyWithCoins();
        return;
    }
    meshFilterColorColpito();
    auto* brain = getComponent<z_enemyFollowPlayer>();
    // An open semi-moon barrier adds damage here, outside the isHiSword gate, and
    // showExplosionSpada then adds its own. With power 5, no barrier object, an open gate and no
    // parry, the blow costs 5 + 5 = 10.
    if (isDaColpireSemiluna()) {
        if (isBoss && brain) brain->enemy3dColpito();
        decrementaEneregia();
        showExplosionSpada();
    }
    // isStordimento means a stun is available. If the boss barrier has already used it up during
    // this blow, this block is skipped, so the enemy is not stunned twice.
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
    // Sparks come before the parry roll, so a parried blow shows them too.
    if (!isShow) {
        if (isBoss)
            scintilleExplosionBos(yOffset);
        else
            scintilleExplosion(isVolatile ? 2 : yOffset);
        isShow = true;
        invoke(kSparksCall, kBladeSparksSeconds);
    }
    // The roll runs from 1 to 7, and a 1 parries. It returns before isHiSword is touched, so a
    // parried pass adds no damage and leaves the gate open for the next one.
    if (auto* brain = getComponent<z_enemyFollowPlayer>();
        brain && brain->isHaveShield() && engine::Random::range(1, kBladeParryOneIn + 1) == 1) {
        applicazioneForzaContrariaAlNemicoSword();
        brain->enemy3dColpitoShield();
        return;
    }
    CharacterMove* hero = player.get();
    // The gate keeps one swing that touches the enemy repeatedly from doing damage on each touch.
    // It also makes the second pass from colpitoDaUnaSpada harmless when the first one has just
    // closed it.
    if (hero && hero->getIsSpada() && isHiSword) {
        // With power 5, a barrier tagged barriera_nemica_blue costs the enemy 5 when the semi-moon
        // test passes and 0 when it fails. Behind a barrier with another tag the same cases cost
        // 10 and 5.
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
    // The kill is decided here because decrementaEneregia just counts. A blow that leaves the
    // enemy alive pushes the hero back, even if the gate or the barrier stopped its damage.
    if (counterBulletOneHit < maxHit) {
        applicazioneForzaContrariaAlNemicoSword();
        return;
    }
    // An enemy already in its death sequence stops here, so the kill is not counted or sounded
    // again.
    if (isMortoSequenza) return;
    if (hero) hero->incrementaUccisoConSpada();
    // Draws 1 to 7: 1 to 5 pick the first sound, 6 and 7 the second, so the odds are 5 to 2.
    // countExplosionSwordSound records the same choice and is set before destroyWithCoins starts
    // the death.
    const int draw = engine::Random::range(1, 8);
    if (const auto& blade = armSelect::getInstance()->arm_sword) {
        bladePlaySound(draw <= 5 ? blade->Name_sound_explosion() : blade->Name_sound_explosion2());
    }
    countExplosionSwordSound = draw <= 5 ? 1 : 0;
    isSpadaScintille = true;
    destroyWithCoins();
}

// Tells whether the blade gets past the semi-moon barrier. This is more than a question: for a
// boss whose minions are dead it also triggers the stun, so each call can change isStordimento.
bool EnemyColpito::isDaColpireSemiluna() {
    engine::SceneObject* limit = barrierPositionLimit.get();
    if (!limit) return false;
    if (engine::SceneObject* barrier = barriera.get()) {
        const std::string& name = barrier->name();
        if (name == kBladeBossBarrier && isBoss) {
            // The boss barrier lets the blade through, stunning the boss, only
            // once every minion of its spawner is dead.
            const auto* guard = barrier->getComponent<Barrier>();
            // If the barrier has no spawner with an Autoregnerate, the name test below refuses it
            // and the boss barrier stays closed.
            engine::SceneObject* spawner = guard ? guard->autoGenerateEnemy.get() : nullptr;
            if (const auto* minions = spawner ? spawner->getComponent<Autoregnerate>() : nullptr) {
                if (!minions->isEnemyDistrutti()) return false;
                colpitoConStordimentoRipartenzaBOSS();
                return true;
            }
        }
        if (name != "BLUE_SEMIL" && name != "VERDE_SEMIL") return false;
    }
    auto* brain = getComponent<z_enemyFollowPlayer>();
    CharacterMove* hero = player.get();
    if (!brain || !hero) return false;
    // The hero must be on the side the enemy is turned to, measured from the barrier limit and not
    // from the enemy. With the limit at x 5, a hero at 3 needs girato_a_sinistra and one at 8
    // needs girato_a_destra. At exactly 5 the blade is refused.
    const float l = limit->position().x;
    const float h = hero->object().position().x;
    const int facing = brain->getRotateLeft_or_right();
    if (l > h && facing == girato_a_sinistra) return true;
    if (l < h) return facing == girato_a_destra;
    return false;
}

// Adds the weapon's power to the counter without testing for death, so a caller has to compare it
// with maxHit afterwards, as showExplosionSpada does. The laser counterpart tests by itself.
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
    // For xOffset 1, a lies between 1 and 3.5 and b between 0 and 1. With a 2 and b 0.5, a hero
    // with haRuotato set gets bursts at -2 and 2, otherwise at 2 and 0.5.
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
    // The integer draw gives 0 or 1, so the second burst sits at one of two fixed offsets.
    const float b = static_cast<float>(engine::Random::range(0, 2));
    CharacterMove* hero = player.get();
    if (hero && hero->haRuotato)
        tipoScinitllaExp(-a, a, offestY);
    else
        tipoScinitllaExp(a, b, offestY);
}

// The spark table: rows in the order they are tried, the first naming the
// sword in the slot shows its effect. The axe (444) and the great sword (448)
// have no row and show none.
namespace {

struct BladeSparkRow {
    int swords[2];  // 0: no second id
    EnemyColpito::SparkEffect effect;
};

// The named methods further down pick their row by index, so a new row belongs at the end;
// inserting one earlier would shift their effects.
const BladeSparkRow kBladeSparkRows[] = {
    {{430, 0}, &ExplosionThread::exp_yellowScintille},  // scintillaBlue
    {{432, 431}, &ExplosionThread::exp_redScintille},   // scinitillaRed
    {{433, 0}, &ExplosionThread::exp_greenScintille},   // scinitillaGreen
    {{446, 0}, &ExplosionThread::exp_yellowScintille},  // scintillaSwordDragon
    {{445, 0}, &ExplosionThread::exp_grey},             // scintilla_hammer_magic
    {{447, 0}, &ExplosionThread::exp_yellowScintille},  // scintilla_samurai_sword
};


bool bladeRowNames(const BladeSparkRow& row, int sword) {
    // The test against 0 matters when no sword is loaded: bladeInSlot then gives 0, which would
    // otherwise match the unused second id of a row such as {430, 0}.
    return sword == row.swords[0] || (row.swords[1] != 0 && sword == row.swords[1]);
}

// The sword in the slot, or 0 when none is loaded.
int bladeInSlot() {
    const auto& blade = armSelect::getInstance()->Arm_sword();
    return blade ? blade->Name1() : 0;
}

// A row shows its effect twice from the spark origin, the second pair of
// offsets two higher; false when the sword in the slot is not the row's.
bool bladeSparkRow(EnemyColpito& enemy, const BladeSparkRow& row, float s1, float s2, float offestY) {
    if (!bladeRowNames(row, bladeInSlot())) return false;
    if (ExplosionThread* sparks = enemy.expThread.get()) {
        const engine::Vector3 at = enemy.getPosizione();
        (sparks->*row.effect)(at, s1, offestY);
        (sparks->*row.effect)(at, s2, offestY + kBladeSparkRise);
    }
    // True means the row was the right one, even if there was no expThread to show it, so the
    // search in tipoScinitllaExp ends here.
    return true;
}

}  // namespace

EnemyColpito::SparkEffect EnemyColpito::sparkEffectOf(int swordName1) {
    for (const BladeSparkRow& row : kBladeSparkRows)
        if (bladeRowNames(row, swordName1)) return row.effect;
    return nullptr;
}

// Sparks start at the head if there is one, otherwise at the enemy itself. The depth is zScintille
// in both cases.
engine::Vector3 EnemyColpito::getPosizione() const {
    const engine::SceneObject* head = headEnemy.get();
    const engine::Vector3 p = head ? head->position() : object().position();
    return {p.x, p.y, zScintille};
}

bool EnemyColpito::scintillaBlue(float a, float b, float y) { return bladeSparkRow(*this, kBladeSparkRows[0], a, b, y); }
bool EnemyColpito::scinitillaRed(float a, float b, float y) { return bladeSparkRow(*this, kBladeSparkRows[1], a, b, y); }
bool EnemyColpito::scinitillaGreen(float a, float b, float y) { return bladeSparkRow(*this, kBladeSparkRows[2], a, b, y); }
bool EnemyColpito::scintillaSwordDragon(float a, float b, float y) { return bladeSparkRow(*this, kBladeSparkRows[3], a, b, y); }
bool EnemyColpito::scintilla_hammer_magic(float a, float b, float y) { return bladeSparkRow(*this, kBladeSparkRows[4], a, b, y); }
bool EnemyColpito::scintilla_samurai_sword(float a, float b, float y) { return bladeSparkRow(*this, kBladeSparkRows[5], a, b, y); }

void EnemyColpito::tipoScinitllaExp(float scostamento1, float scostamento2, float offestY) {
    for (const BladeSparkRow& row : kBladeSparkRows)
        if (bladeSparkRow(*this, row, scostamento1, scostamento2, offestY)) return;
}

// A blade on a 3D enemy behind its barrier: the enemy plays its barrier clip
// and the hero bounces off, at most once every 0.1 s.
void EnemyColpito::enemy3dColpitoForceSpeed(float speedColpito, const engine::Collider* collider) {
    engine::SceneObject* flip = enemy3dFlipHorizontal.get();
    auto* anim = flip ? flip->getComponent<Animazione3d>() : nullptr;
    if (!anim || !isEnemyPuoEssereColpito) return;
    // The gate closes before the attack entry is looked up, so an enemy without one still waits
    // out the 0.1 s, with no push and no clip.
    isEnemyPuoEssereColpito = false;
    invoke("enemyEnemy3dColpitoForceSpeedEnable", kBladeRecoilSeconds);
    SequenceFireEnemyContainer* sequence = anim->getSequenceContainer();
    const SequenceFireEnemyContainer::Entry next = sequence ? sequence->getPrefabColpoDaSparareNoIncrement() : nullptr;
    if (!next) return;
    // The next attack's repeat time is read, but nothing is rescheduled with
    // it: the enemy's attacks keep their own timing.
    (void)next->tempoDiRipetizione;
    // The push is measured from the collider that was passed in, or from the enemy when there is
    // none.
    engine::SceneObject* volume = collider ? &collider->object() : &object();
    zStaticUtils::applicazioneForzaContrariaAlNemico(player, kBladeRecoilPush, volume);
    anim->olt_startAnimation_without_colpo(speedColpito, kBladeRecoilClip, true);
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
    // While getIsNuota holds, the hero loses no energy and is not pushed. Otherwise this bump
    // costs him energy, which the other three knock-backs do not.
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
    // Stops the enemy's own body before and after the push, so that the blow moves the hero and
    // leaves the enemy without speed.
    forceZero();
    CharacterMove& hero = enemyColpitoHero();
    hero.mover().impulseByAngle(hero.getDirectionWater(), bladeAwayFromEnemy(hero, object(), kKnockBlade), 0);
    forceZero();
}

// ---------------------------------------------------------------- the shock cycle

void EnemyColpito::scossa_Decrease_launch_Health() {
    // Together with scossa_decrease_effettivo this forms a loop. Starting from 2, the count drops
    // to 1 after 1 s, the loop restarts 0.1 s later, and the count reaches 0 at 2.1 s.
    if (scossa_count_decrease > 0) invoke("scossa_decrease_effettivo", kShockFirstSeconds);
}

void EnemyColpito::scossa_decrease_effettivo() {
    scossa_count_decrease -= 1;
    if (scossa_count_decrease > 0) {
        invoke("scossa_Decrease_launch_Health", kShockNextSeconds);
        return;
    }
    // The count is refilled so that the next shock has its full cycles. Raising maxHit lets the
    // enemy take that much more damage before the kill test passes.
    scossa_count_decrease = kShockCycles;
    maxHit += armSelect::getInstance()->getPowerBulletMagicArmaSelect();
    is_in_scossa = false;
}
