/*
 * Moves an object after followObject each frame, either pinned at an offset or as a dragon with
 * eased height, and runs the dragon's fire attacks. An attack starts in invokeFireDragon, which
 * takes isLockPosition_y_Dragon and schedules the shots by name with invoke.
 * startWithDealyDragonRun ends the attack by releasing that lock. The same lock keeps a second
 * attack from starting and holds the height while the runner moves. The dragon branch of start
 * must run before any attack, as it sets up the hero, input, shot templates and explosions.
 */
#include "player/FollowScript.h"

#include <cmath>

#include "destruction/ExplosionThread.h"
#include "destruction/WoodsCrash.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/game.h"
#include "engine/physics3d.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"
#include "weapons/CollisioneMissile.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Two decimals, a midpoint going to the even neighbour.
double roundedToCents(float x) { return std::nearbyint(static_cast<double>(x) * 100.0) / 100.0; }

}  // namespace

// Plain followers need none of this setup. The animator is taken from the object's first child and
// may be missing, in which case the dragon still flies and fires without animation.
void FollowScript::start() {
    if (!isDragon) return;
    for (const std::string& name : {drago_roar_1, drago_roar_2})
        if (auto clip = engine::Resources::load<engine::AudioClip>(name)) engine::SoundManager::registerEffect(clip);
    proiettileDrago1 = engine::Resources::loadTemplate("ProiettiliDrago/Drago_proiettile_1");
    proiettileDrago2 = engine::Resources::loadTemplate("ProiettiliDrago/Drago_proiettile_2");
    player = zStaticUtils::getPlayer();
    playerInput = zStaticUtils::getPlayerInput();
    threadExp = std::make_shared<ExplosionThread>(player.get());
    if (SceneObject* first = zStaticUtils::getFirstChild(&object())) animatorDragon = first->getComponent<engine::Animator>();
    invoke("startWithDealyDragonRun", 0.1f);
}

// Serves both as the delayed start of flight and as the end of each fire sequence: it restores
// animation speed 1, which the fast sequence changes, and frees the height lock.
void FollowScript::startWithDealyDragonRun() {
    playOnDragon("dragon_fly");
    if (engine::Animator* a = animatorDragon.get()) a->speed = 1;
    isLockPosition_y_Dragon = false;
}

void FollowScript::invokeFireDragon() {
    if (isLockPosition_y_Dragon) return;
    // The fill is read before the lock is taken: a level without a fire bar
    // must not leave the dragon locked (and its height held) for good.
    const float fill = player.checked()->getFillAmountFireBar();
    isLockPosition_y_Dragon = true;
    // A fill of 0.85f also counts as strong, because widened to double it is about 0.85000002,
    // just above 0.85. Only the strong attack empties the fire bar.
    if (static_cast<double>(fill) > kStrongFill || fill == 1) {
        roar(drago_roar_2);
        invokeFireDragon_2_sqeuence();
        player.checked()->setFireBarZero();
    } else {
        roar(drago_roar_1);
        if (speedAnimationDrago1 == 0) invokeFireDragon_1_sqeuence();
        else invokeFireDragon_1_sqeuence_speed();
    }
}

// The shot leaves 0.5 s into the animation, and the lock is released at 1.6 s.
void FollowScript::invokeFireDragon_1_sqeuence() {
    invoke("fireDragon", 0.5f);
    playOnDragon("fire");
    invoke("startWithDealyDragonRun", 1.6f);
}

// The quick variant shoots after 0.05 s and unlocks after 0.5 s, playing the same animation at
// speedAnimationDrago1.
void FollowScript::invokeFireDragon_1_sqeuence_speed() {
    invoke("fireDragon", 0.05f);
    playOnDragon("fire");
    if (engine::Animator* a = animatorDragon.get()) a->speed = speedAnimationDrago1;
    invoke("startWithDealyDragonRun", 0.5f);
}

// Seven shots leave in a chain, each step scheduling the next. Counted from here: 0.5 s at angle
// 0, 0.6 s at -3, 0.7 s at 3 and 5, 0.75 s at 5 again, 0.8 s and 0.9 s at 0. The lock is released
// at 2.6 s, well after the last one.
void FollowScript::invokeFireDragon_2_sqeuence() {
    invoke("fireDragon2", 0.5f);
    playOnDragon("fire_dragon_2");
    invoke("startWithDealyDragonRun", 2.6f);
}

void FollowScript::fireDragon() {
    if (!fireObject) return;
    threadExp->exp_yellow_big(positionStartFire.checked()->position(), 8, -3);
    sparaProiettile1Dragone();
}

void FollowScript::fireDragon2() {
    // Without fireObject the chain stops here, since later steps are scheduled only from this one.
    // The return to flight was scheduled separately, so the lock is still released.
    if (!fireObject) return;
    threadExp->exp_yellow_big(positionStartFire.checked()->position(), 8, -3);
    sparaProiettile2Dragone();
    invoke("sparaProiettile2Dragone_2", 0.1f);
}

void FollowScript::sparaProiettile1Dragone() { shoot(proiettileDrago1, 0); }

void FollowScript::sparaProiettile2Dragone() { shoot(proiettileDrago2, 0); }

void FollowScript::sparaProiettile2Dragone_2() {
    if (!fireObject) return;
    threadExp->exp_yellow_big(positionStartFire.checked()->position(), 8, -2);
    shoot(proiettileDrago2, -3);
    invoke("sparaProiettile2Dragone_3", 0.1f);
}

void FollowScript::sparaProiettile2Dragone_3() {
    if (!fireObject) return;
    shoot(proiettileDrago2, 3);
    invoke("sparaProiettile2Dragone_4", 0.1f);
    // The angle 5 shot is fired twice, once directly below and once 0.05 s later.
    invoke("sparaProiettile2Dragone_3_3", 0.05f);
    sparaProiettile2Dragone_3_3();
}

void FollowScript::sparaProiettile2Dragone_3_3() {
    if (!fireObject) return;
    shoot(proiettileDrago2, 5);
}

void FollowScript::sparaProiettile2Dragone_4() {
    if (!fireObject) return;
    threadExp->exp_red_big(positionStartFire.checked()->position(), 8, -1);
    shoot(proiettileDrago2, 0);
    invoke("sparaProiettile2Dragone_5", 0.1f);
}

void FollowScript::sparaProiettile2Dragone_5() {
    if (!fireObject) return;
    shoot(proiettileDrago2, 0);
}

// Makes a fresh copy of the template for each shot. Its angle is set before its place, and z is
// forced to 0; a mouth at y 10 gives a start at y 8.4.
void FollowScript::shoot(const Ref<SceneObject>& proiettile, float angle) {
    SceneObject* copy = SceneObject::instantiate(*proiettile.checked());
    if (auto* missile = copy->getComponent<CollisioneMissile>()) missile->speed = kShotSpeed;
    zStaticUtils::rotateAngleZ(copy, angle);
    const Vector3 mouth = positionStartFire.checked()->position();
    copy->setPosition({mouth.x, mouth.y - kShotDrop, 0});
}

void FollowScript::playOnDragon(const std::string& state) {
    if (engine::Animator* a = animatorDragon.get()) a->play(state);
}

void FollowScript::roar(const std::string& clip) { engine::SoundManager::playEffect(clip); }

bool FollowScript::runnerMoving() const { return playerInput.checked()->speedRunner != 0; }

// Compares neighbouring frames and uses 0 in position_old for "no sample". With x at 12.341,
// 12.343 and 12.36, the first call stores and returns false, the second returns true as both round
// to 12.34, and the third clears the sample. The next call only stores again, so standing still is
// recognised one call after that at the earliest.
bool FollowScript::isDragoSpostamentoSePlayerFermo(float currentPosition) {
    if (position_old != 0) {
        if (roundedToCents(position_old) == roundedToCents(currentPosition)) {
            position_old = currentPosition;
            return true;
        }
        position_old = 0;
        return false;
    }
    position_old = currentPosition;
    return false;
}

void FollowScript::update() {
    if (!isDragon) {
        const Vector3 f = followObject.checked()->position();
        object().setPosition({f.x + offesetX, f.y + offesetY, 0});
        return;
    }
    followAsDragon();
}

void FollowScript::followAsDragon() {
    SceneObject& self = object();
    const Vector3 here = self.position();
    const Vector3 f = followObject.checked()->position();
    // The height eases towards the hero's plus the offset: easing towards the
    // hero alone and adding the offset after would lift the dragon by the
    // offset again every frame, far off the screen.
    const Vector3 aim{f.x, f.y + offesetY, f.z};
    // Only y of the eased point is used; x follows the hero without delay. At trackingSpeed 2 and
    // a frame of 0.02 s, the height closes 4 percent of the gap.
    const float h = engine::mathf::lerp(here, aim, trackingSpeed * engine::Time::deltaTime()).y;
    // A held height applies only while the runner moves. x still follows, and returning here
    // leaves the standstill sample untouched.
    if ((StopPositionDrago || isLockPosition_y_Dragon) && runnerMoving()) {
        self.setPosition({f.x + offesetX, here.y, 0});
        return;
    }
    if (isDragoSpostamentoSePlayerFermo(playerInput.checked()->object().position().x)) {
        // At the default speedDragon of 0.1 the creep is 0.02 units per second along the dragon's
        // own right, until touching the hero sets isStopDragon.
        if (!isStopDragon)
            self.setLocalPosition(self.localPosition() + self.right() * (speedDragon * engine::Time::deltaTime() * 0.2f));
        return;
    }
    // Once the hero is no longer standing still, the creep is allowed again for his next stop.
    isStopDragon = false;
    self.setPosition({f.x + offesetX, h, 0});
}

void FollowScript::onTriggerEnter(engine::Collider& other) {
    if (!isDragon) return;
    if (other.compareTag(".punte")) {
        player.checked()->DistruggiPlayer();
    } else if (other.compareTag("Player")) {
        if (runnerMoving()) isStopDragon = true;
    } else if (other.compareTag("woods_exp")) {
        if (auto* wood = other.getComponent<WoodsCrash>()) wood->startExp();
    } else if (other.compareTag("StopDragonAltezza")) {
        // Markers work in pairs: one holds the height, the next frees it.
        StopPositionDrago = !StopPositionDrago;
    }
}

ENGINE_REGISTER_COMPONENT(FollowScript, r) {
    r.field("isDragon", &FollowScript::isDragon);
    r.field("followObject", &FollowScript::followObject);
    r.field("offesetX", &FollowScript::offesetX);
    r.field("offesetY", &FollowScript::offesetY);
    r.field("trackingSpeed", &FollowScript::trackingSpeed);
    r.field("speedDragon", &FollowScript::speedDragon);
    r.field("isStopDragon", &FollowScript::isStopDragon);
    r.field("drago_roar_1", &FollowScript::drago_roar_1);
    r.field("drago_roar_2", &FollowScript::drago_roar_2);
    r.field("speedAnimationDrago1", &FollowScript::speedAnimationDrago1);
    r.field("positionStartFire", &FollowScript::positionStartFire);
    r.field("fireObject", &FollowScript::fireObject);
    r.field("isLockPosition_y_Dragon", &FollowScript::isLockPosition_y_Dragon);
    r.field("StopPositionDrago", &FollowScript::StopPositionDrago);
    r.field("position_old", &FollowScript::position_old);
    r.method("invokeFireDragon", &FollowScript::invokeFireDragon);
    r.method("setSpeedFloat", &FollowScript::setSpeedFloat);
    r.method("setStopPositionDrago", &FollowScript::setStopPositionDrago);
    r.method("dragon_fire", &FollowScript::dragon_fire);
    // The names passed to invoke as strings are registered from here on, so a renamed step has to
    // change in both places.
    r.method("startWithDealyDragonRun", &FollowScript::startWithDealyDragonRun);
    r.method("fireDragon", &FollowScript::fireDragon);
    r.method("fireDragon2", &FollowScript::fireDragon2);
    r.method("sparaProiettile2Dragone_2", &FollowScript::sparaProiettile2Dragone_2);
    r.method("sparaProiettile2Dragone_3", &FollowScript::sparaProiettile2Dragone_3);
    r.method("sparaProiettile2Dragone_3_3", &FollowScript::sparaProiettile2Dragone_3_3);
    r.method("sparaProiettile2Dragone_4", &FollowScript::sparaProiettile2Dragone_4);
    r.method("sparaProiettile2Dragone_5", &FollowScript::sparaProiettile2Dragone_5);
}
