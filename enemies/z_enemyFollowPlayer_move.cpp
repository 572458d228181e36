/*
 * Moves the enemy once per fixed step: it idles when both hero and enemy are outside the range,
 * and otherwise steps toward a hero who is near enough, turns, and restarts the walk clip if
 * needed. roateLeft and the object's rotation must change together, since steps follow the
 * object's own x axis. ripartenzaAnimazione and isIdleAzionato carry the change from walking to
 * idling and back across steps.
 */
#include "enemies/Animazione3d.h"
#include "enemies/z_enemyFollowPlayer.h"
#include "engine/animator.h"
#include "engine/game.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

namespace {
constexpr float kWakeDistance = 64;
constexpr float kFollowDeadZone = 0.4f;
constexpr float kDepthOffset = -3;
}  // namespace

// ---------------------------------------------------------------- per step

void z_enemyFollowPlayer::fixedUpdate() {
    if (pauseMove) return;
    if (noOnEnable) controllaERiparti();
    if (!isNemicoMuoviti()) return;
    if (!isINRANGE()) {
        ripartenzaAnimazione = true;
        if (!anim3d || isIdleAzionato) return;
        const std::string current = engine::toLowerAscii(anim3d->getCurrentAnimation());
        // An attack clip other than the walk clip is left to play.
        if (current == engine::toLowerAscii(anim3d->walk) || !isAnimazione_Attacco()) settaInIdle();
        return;
    }
    const float x = object().position().x;
    const float heroX = player->object().position().x;
    const float dt = engine::Time::deltaTime();
    // The move comes before the turn: on the step the hero changes side the
    // enemy still takes one step along its old facing.
    if (x >= heroX + kFollowDeadZone) {
        isLeftOrderSizeZ(zFlip);
        moveAlongOwnX(dt);
        enableRoateLEFT();
    } else if (x <= heroX - kFollowDeadZone) {
        isRightOrderSizeZ(zFlip);
        moveAlongOwnX(dt);
        enableRoateRIGHT();
    } else {
        return;
    }
    ripartiAnimazione();
}

// ---------------------------------------------------------------- tests

bool z_enemyFollowPlayer::iAmInRangeMaxMin() const {
    const float x = object().position().x;
    return rangeXMin < x && x < rangeXMax;
}

// Either one inside is enough. With a range of 0 to 20, an enemy at 25 still follows a hero at 15,
// but not one at 30.
bool z_enemyFollowPlayer::isINRANGE() const {
    CharacterMove* hero = player.get();
    if (!hero) return false;
    const float heroX = hero->object().position().x;
    if (rangeXMin < heroX && heroX < rangeXMax) return true;
    return iAmInRangeMaxMin();
}

bool z_enemyFollowPlayer::isNemicoMuoviti() const {
    CharacterMove* hero = player.get();
    if (!hero) return false;
    const float heroX = hero->object().position().x;
    const float x = object().position().x;
    return heroX > x - kWakeDistance && heroX < x + kWakeDistance;
}

// Needs anim3d set and the names in listaAttacchiLower already in lower case, since only the
// current clip's name is converted.
bool z_enemyFollowPlayer::isAnimazione_Attacco() const {
    const std::string current = engine::toLowerAscii(anim3d->getCurrentAnimation());
    for (const std::string& n : listaAttacchiLower)
        if (current == n) return true;
    return false;
}

// ---------------------------------------------------------------- moving and turning

// Along the object's own x axis, so the direction follows the facing.
void z_enemyFollowPlayer::moveAlongOwnX(float dt) {
    // At speed 2 and a step of 0.02 seconds this is 0.04 units, toward negative x once
    // half-turned.
    engine::SceneObject& self = object();
    self.setPosition(self.position() + self.right() * (speed * dt));
}

namespace {
// Subtracts 180 degrees from the world y angle.
void halfTurn(engine::SceneObject& o) { o.setRotation(engine::Quaternion::euler(0, -180, 0) * o.rotation()); }

void setWorldZ(engine::SceneObject& o, float z) {
    engine::Vector3 p = o.position();
    p.z = z;
    o.setPosition(p);
}
}  // namespace

// The guard allows one half-turn per change of side, as fixedUpdate calls this on every step to
// the left.
void z_enemyFollowPlayer::enableRoateLEFT() {
    if (roateLeft != 1) return;
    halfTurn(object());
    roateLeft = 2;
}

void z_enemyFollowPlayer::enableRoateRIGHT() {
    if (roateLeft != 2) return;
    halfTurn(object());
    roateLeft = 1;
}

void z_enemyFollowPlayer::isLeftOrderSizeZ(const engine::Ref<engine::SceneObject>& go) {
    if (engine::SceneObject* o = go.get()) setWorldZ(*o, zForcePos);
    if (engine::SceneObject* b = zFlipBarrier.get()) setWorldZ(*b, zForcePos + kDepthOffset);
}

// Sets zFlip's depth in its parent's frame, whereas the barrier gets a world depth: with zForcePos
// 5 the barrier goes to 2 for either side.
void z_enemyFollowPlayer::isRightOrderSizeZ(const engine::Ref<engine::SceneObject>& go) {
    if (engine::SceneObject* o = go.get()) {
        engine::Vector3 p = o->localPosition();
        p.z = kDepthOffset;
        o->setLocalPosition(p);
    }
    if (engine::SceneObject* b = zFlipBarrier.get()) setWorldZ(*b, zForcePos + kDepthOffset);
}

void z_enemyFollowPlayer::depthOnEnable() {
    if (engine::SceneObject* o = zFlip.get()) setWorldZ(*o, zForcePos + kDepthOffset);
}

// ---------------------------------------------------------------- clips

void z_enemyFollowPlayer::ripartiAnimazione() {
    Animazione3d* a = anim3d.get();
    if (!ripartenzaAnimazione || !a || a->getCurrentAnimation() == a->walk) return;
    // Lets a later out-of-range step go idle again.
    isIdleAzionato = false;
    play(a->walk, a->walk_speed, true);
    if (animator) {
        zStaticUtils::playAnimation(animator, nomeAnimazione);
        animator->speed = speedAnimation;
        ripartenzaAnimazione = false;
    }
}

void z_enemyFollowPlayer::settaInIdle() {
    Animazione3d& a = *anim3d;
    a.stopAnimazione();
    play(a.idle, a.idle_speed, true);
    // The timer keeps running while the fight is off.
    CancelInvokeRipetiSwordOnly();
    if (auto e = peekedEntry()) invoke(kTimer, e->tempoDiRipetizione);
    a.restartAfterFire();
    // Keeps fixedUpdate from coming back here on each step, which would restart the interval every
    // time and hold off the attack tick.
    isIdleAzionato = true;
}

// Judges by the enemy's own position, not the hero's. Walk, idle and listed attack clips are left
// to play, so calling this on every step does not restart them.
bool z_enemyFollowPlayer::controllaERiparti() {
    const bool inside = iAmInRangeMaxMin();
    Animazione3d* a = anim3d.get();
    if (!a) return inside;
    const std::string current = engine::toLowerAscii(a->getCurrentAnimation());
    const bool isWalk = current == engine::toLowerAscii(a->walk);
    const bool isIdle = current == engine::toLowerAscii(a->idle);
    const bool isAttack = isAnimazione_Attacco();
    if (inside) {
        if (!isIdle && !isAttack && !isWalk) play(a->walk, a->walk_speed, false);
    } else if (!isWalk && !isAttack && !isIdle) {
        play(a->idle, a->idle_speed, false);
    }
    return inside;
}
