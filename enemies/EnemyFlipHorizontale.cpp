/*
 * Turns an enemy to face the hero and times its attacks through an Animazione3d on another object.
 * Start takes that controller, begins the walk animation and books the first attack; each attack
 * then books the next. The fixed step aims the rotation and flips the scale when the hero changes
 * side. A pause stops the turning and the attacks, but the timer keeps going.
 */
#include "enemies/EnemyFlipHorizontale.h"

#include <cmath>

#include "enemies/Animazione3d.h"
#include "enemies/SequenceFireEnemyContainer.h"
#include "engine/game.h"
#include "engine/scene_object.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kTurnRate = 10;   // slerp factor per second
constexpr float kDeadZone = 1;    // units either side before a flip
}  // namespace

void EnemyFlipHorizontale::start() {
    // A hero set in the editor means the controller is never taken.
    if (player) return;
    player = engine::SceneObject::findWithTag("Player");
    engine::SceneObject* carrier = animazione3dObj.get();
    Animazione3d* a = carrier ? carrier->getComponent<Animazione3d>() : nullptr;
    if (!a) return;
    anim3d = a;
    a->InitSequenzaColpi();
    a->settaSeAnimazione_Animation_or_Animator(a->old_animation);
    startAnimazione3d();
    invocaRipetizioneColpo();
}

void EnemyFlipHorizontale::turnTowardAim(float dt) {
    // A step of 0.02 seconds gives a factor of 0.2, a fifth of the remaining turn, so the turn
    // slows as it nears the aim.
    engine::SceneObject& self = object();
    self.setRotation(engine::Quaternion::slerp(self.rotation(), q, dt * kTurnRate));
}

void EnemyFlipHorizontale::fixedUpdate() {
    engine::SceneObject* hero = player.get();
    if (!hero || IsPauseMove()) return;
    engine::SceneObject& self = object();
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 heroPos = hero->position();
    if (isFollowPlayer) {
        const engine::Vector3 d = heroPos - self.position();
        // The angle is measured from the x axis: a hero 3 right and 3 up gives 45 degrees.
        q = engine::Quaternion::angleAxis(std::atan2(d.y, d.x) * kRadToDeg, engine::Vector3::forward());
        if (isPiantaCarnivora) {
            // Forced at every step, so while following only the left-hand branch below can run for
            // this kind. It turns there, and rotateLeft limits the flip to one.
            roateRight = true;
        } else {
            turnTowardAim(dt);
            if (engine::SceneObject* shield = daMettereSeHaLoScudo.get()) self.setPosition(shield->position());
        }
    }
    if (!ruotaFaccia) return;
    const float x = self.position().x;
    // The dead zone stops flicker when the hero is right above or below: at x 10 the enemy flips
    // beyond 11 or under 9 and keeps its side between.
    if (heroPos.x > x + kDeadZone && !roateRight) {
        flipX();
        roateRight = true;
        rotateLeft = false;
    } else if (heroPos.x < x - kDeadZone && roateRight) {
        if (isPiantaCarnivora) turnTowardAim(dt);
        if (!rotateLeft) {
            flipX();
            roateRight = false;
            rotateLeft = true;
        }
    }
}

void EnemyFlipHorizontale::flipX() {
    engine::SceneObject& self = object();
    engine::Vector3 s = self.localScale();
    // Mirrors y despite the name: an enemy rotated about 180 degrees to aim left would otherwise
    // be upside down.
    s.y = -s.y;
    self.setLocalScale(s);
}

void EnemyFlipHorizontale::startAnimazione3d() {
    if (Animazione3d* a = anim3d.get()) a->olt_startAnimation_without_colpo(a->walk_speed, a->walk, false);
}

bool EnemyFlipHorizontale::scheduleAtRepeatInterval() {
    // Cancelling first keeps a single attack timer however many callers ask for one.
    cancelInvoke(kTimer);
    Animazione3d* a = anim3d.get();
    SequenceFireEnemyContainer* c = a ? a->getSequenceContainer() : nullptr;
    // Only looks at the next attack for its interval, without moving the sequence on. With none,
    // no timer is left running and the result is false.
    auto e = c ? c->getPrefabColpoDaSparareNoIncrement() : nullptr;
    if (!e) return false;
    invoke(kTimer, e->tempoDiRipetizione);
    return true;
}

void EnemyFlipHorizontale::invocaRipetizioneColpo() {
    if (anim3d && anim3d->getSequenceContainer()) scheduleAtRepeatInterval();
}

void EnemyFlipHorizontale::attaccaConSwordOnly() {
    Animazione3d* a = anim3d.get();
    // The test is on this object, not on the controller's carrier.
    if (!getComponent<Animazione3d>() || !a || !a->getSequenceContainer()) return;
    // While paused the attack is skipped, yet the timer is booked again below, so attacks resume
    // by themselves.
    if (!IsPauseMove()) {
        // Kept: this draw and the controller's own count two uses per attack.
        if (auto e = a->getSequenceContainer()->getPrefabColpoDaSparare()) {
            a->olt_startAnimation_without_colpo(e->speedAnimazioneAssociata, e->nomeAnimazioneAssociata, true);
            a->sparaColpoNemico();
        }
    }
    invocaRipetizioneColpo();
}

void EnemyFlipHorizontale::enemy3dColpito() {
    Animazione3d* a = anim3d.get();
    if (!a || a->colpito.empty()) return;
    // A hit restarts the full wait, so repeated hits put off the next attack.
    scheduleAtRepeatInterval();
    a->olt_startAnimation_without_colpo(a->colpito_speed, a->colpito, true);
}

void EnemyFlipHorizontale::restartPauseMoveFromFlip() {
    startAnimazione3d();
    // The pause is lifted before the timer is booked afresh.
    IsPauseMove(false);
    invocaRipetizioneColpo();
}

ENGINE_REGISTER_COMPONENT(EnemyFlipHorizontale, r) {
    r.inherits<PauseMoveExtend>();
    r.field("isFollowPlayer", &EnemyFlipHorizontale::isFollowPlayer);
    r.field("player", &EnemyFlipHorizontale::player);
    r.field("ruotaFaccia", &EnemyFlipHorizontale::ruotaFaccia);
    r.field("daMettereSeHaLoScudo", &EnemyFlipHorizontale::daMettereSeHaLoScudo);
    r.field("isPiantaCarnivora", &EnemyFlipHorizontale::isPiantaCarnivora);
    r.field("roateRight", &EnemyFlipHorizontale::roateRight);
    r.field("rotateLeft", &EnemyFlipHorizontale::rotateLeft);
    r.field("q", &EnemyFlipHorizontale::q);
    r.field("animazione3dObj", &EnemyFlipHorizontale::animazione3dObj);
    r.field("anim3d", &EnemyFlipHorizontale::anim3d);
    r.method("enemy3dColpito", &EnemyFlipHorizontale::enemy3dColpito);
    r.method("restartPauseMoveFromFlip", &EnemyFlipHorizontale::restartPauseMoveFromFlip);
    // The timer calls by name, so kTimer must stay registered here or the booked attack would find
    // no method.
    r.method(EnemyFlipHorizontale::kTimer, &EnemyFlipHorizontale::ripetiSwordOnly);
    r.method("flipX", &EnemyFlipHorizontale::flipX);
    r.method("startAnimazione3d", &EnemyFlipHorizontale::startAnimazione3d);
    r.method("invocaRipetizioneColpo", &EnemyFlipHorizontale::invocaRipetizioneColpo);
    r.method("attaccaConSwordOnly", &EnemyFlipHorizontale::attaccaConSwordOnly);
}
