/*
 * Runs the enemy's attack cycle: a tick peeks the next sequence entry, plays its clip, fires
 * through anim3d and books the following tick from a fresh peek. isAttaccoInAzioneSword latches
 * one attack, so a tick that arrives while it is set only rebooks; attaccoEnemy3dSwordOFF,
 * restartMove or attaccoRestartIniziale releases it. The hit and shield reactions push the next
 * tick a full interval away before they play their clips.
 */
#include "enemies/Animazione3d.h"
#include "enemies/SequenceFireEnemyContainer.h"
#include "enemies/z_enemyFollowPlayer.h"
#include "engine/scene_object.h"

// The attack timer is one pending delayed call of kTimer on game time: every
// scheduling replaces the pending one. An enemy whose sequence has no entries
// has no interval to wait, so it schedules no attack.

bool z_enemyFollowPlayer::hasSequence() const {
    Animazione3d* a = anim3d.get();
    return a && a->getSequenceContainer();
}

std::shared_ptr<SequenceFireEnemy> z_enemyFollowPlayer::peekedEntry() const {
    if (!hasSequence()) return nullptr;
    return anim3d->getSequenceContainer()->getPrefabColpoDaSparareNoIncrement();
}

// Cancels before it looks for an entry, so a false result also means that no tick is left pending.
bool z_enemyFollowPlayer::scheduleAtRepeatInterval() {
    cancelInvoke(kTimer);
    auto e = peekedEntry();
    if (!e) return false;
    invoke(kTimer, e->tempoDiRipetizione);
    return true;
}

void z_enemyFollowPlayer::CancelInvokeRipetiSwordOnly() {
    isReapetAttaccoEnable = false;
    cancelInvoke(kTimer);
}

// Without a sequence container the pending tick stays as it was; with a container but no entry it
// is cancelled and none follows.
void z_enemyFollowPlayer::invocaRipetizioneColpo() {
    if (!hasSequence()) return;
    CancelInvokeRipetiSwordOnly();
    scheduleAtRepeatInterval();
}

void z_enemyFollowPlayer::invocaRipetizioneColpo(float timeFirstAttack) {
    if (!hasSequence() || !peekedEntry()) return;
    cancelInvoke(kTimer);
    invoke(kTimer, timeFirstAttack);
}

void z_enemyFollowPlayer::restartFire() {
    if (!anim3d || !getComponent<Animazione3d>()) return;
    CancelInvokeRipetiSwordOnly();
    scheduleAtRepeatInterval();
}

void z_enemyFollowPlayer::attaccoRestartIniziale() {
    Animazione3d* a = anim3d.get();
    if (!a) return;
    if (isDelayEnableFight != 0) {
        cancelInvoke(kTimer);
        a->animazioneInizialeIncCasoDiAttivazioneForzata();
    } else {
        play(a->walk, a->walk_speed, false);
    }
    // Released before the first tick is booked, because a latch left over from earlier would make
    // that tick skip its attack.
    isAttaccoInAzioneSword = false;
    if (!getComponent<Animazione3d>() || !peekedEntry()) return;
    CancelInvokeRipetiSwordOnly();
    invoke(kTimer, kFirstAttackAfterEnable);
}

void z_enemyFollowPlayer::restartMove() {
    bossColliderAndBarrierEnable(false);
    isAttaccoInAzioneSword = false;
}

void z_enemyFollowPlayer::ripetiSwordOnly() {
    isReapetAttaccoEnable = true;
    attaccaConSwordOnly();
}

void z_enemyFollowPlayer::attaccaConSwordOnly() {
    if (!getComponent<Animazione3d>() || !hasSequence()) return;
    auto entry = peekedEntry();
    if (!entry) return;
    if (!isAttaccoInAzioneSword) {
        isAttaccoInAzioneSword = true;
        bossColliderAndBarrierEnable(true);
        if (isMeshVisible()) {
            // The controller's draw that follows returns this same entry.
            play(entry->nomeAnimazioneAssociata, entry->speedAnimazioneAssociata, true);
            anim3d->sparaColpoNemico();
        } else {
            // Nothing was played, so the latch is released for the next tick. With
            // timeFirstAttackValue at 0.5 the retry comes after 0.5 seconds; at 0 the code falls
            // through to the entry's interval.
            isAttaccoInAzioneSword = false;
            if (timeFirstAttackValue != 0) {
                invocaRipetizioneColpo(timeFirstAttackValue);
                return;
            }
        }
    }
    cancelInvoke(kTimer);
    invocaRipetizioneColpo();
}

// With no hit clip set, a hit leaves the timer untouched.
void z_enemyFollowPlayer::enemy3dColpito() {
    Animazione3d* a = anim3d.get();
    if (!a || !getComponent<Animazione3d>() || a->colpito.empty()) return;
    CancelInvokeRipetiSwordOnly();
    scheduleAtRepeatInterval();
    play(a->colpito, a->colpito_speed, true);
}

void z_enemyFollowPlayer::enemy3dColpitoBoss(float speedColpito) {
    (void)speedColpito;  // the stun plays the walk clip whatever the caller passes
    Animazione3d* a = anim3d.get();
    if (!a || !getComponent<Animazione3d>()) return;
    CancelInvokeRipetiSwordOnly();
    scheduleAtRepeatInterval();
    play(a->walk, a->walk_speed, false);
}

// False means that no shield clip was played and the pending tick was left as it was.
bool z_enemyFollowPlayer::enemy3dColpitoShield() {
    Animazione3d* a = getComponent<Animazione3d>();
    if (!a || a->shield.empty() || !anim3d) return false;
    scheduleAtRepeatInterval();  // keeps isReapetAttaccoEnable
    play(a->shield, a->shiedl_speed, true);
    return true;
}
