// Shot placement: at which muzzle a shot starts, whether it is raised or
// lowered, which way it flies when the hero faces left or swims, the pooled
// copies, the double pistols' barrels and the delayed second barrels.
#include <string>

#include "engine/animator.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"
#include "weapons/CollisioneMissile.h"
#include "weapons/armSelect.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Puts a shot's copy at a muzzle, then gives it its direction, so each placing method sets the
// position before it calls flyOutward or swimOutward. The speed has to be set earlier still,
// because swimming negates it. Copies come from the pool or are instantiated, and a null copy is
// tolerated throughout. The double pistols share one shot counter, which picks the barrel, the
// flash and, through the helper that names it, the animation.
CollisioneMissile* missileOf(SceneObject* copy) { return copy ? copy->getComponent<CollisioneMissile>() : nullptr; }

}  // namespace

void CharacterMove::setShotSpeed(SceneObject* copy, float speed) {
    if (CollisioneMissile* m = missileOf(copy)) m->speed = speed;
}

void CharacterMove::flashAt(std::size_t index, Vector3 at) {
    const zStaticUtils::TemplateList list = zStaticUtils::getListEsplosioniProiettili();
    // A missing or short list means no flash; the shot itself is not affected.
    if (!list || list->size() <= index) return;
    if (SceneObject* effect = (*list)[index].get()) SceneObject::instantiate(*effect)->setPosition(at);
}

Vector3 CharacterMove::muzzlePosition(const Ref<SceneObject>& muzzle) const {
    // Without the muzzle (a hero with no gun models) the hero's own position serves.
    const SceneObject* at = muzzle ? muzzle.get() : &object();
    return at->position();
}

void CharacterMove::flyOutward(SceneObject* copy) {
    CollisioneMissile* missile = missileOf(copy);
    if (!missile) return;
    // Swimming is tested first, so a swimmer's shot takes its direction from positions and is not
    // mirrored here, even when he faces left.
    if (isNuota) {
        swimOutward(copy);
    } else if (haRuotato) {
        missile->roateBullet();
    }
}

void CharacterMove::swimOutward(SceneObject* copy) {
    CollisioneMissile* missile = missileOf(copy);
    if (!missile) return;
    // From the hero's centre out through the muzzle, in any direction he points.
    const Vector3 d = object().position() - copy->position();
    // The vector points from the muzzle back to the hero, and the negated speed below turns the
    // flight outward. With the hero at (0, 0) and the muzzle at (2, 1) it is (-2, -1), and a speed
    // of 50 becomes -50.
    missile->setDirection(d.x, d.y);
    missile->speed = -missile->speed;
}

void CharacterMove::settaProtiettileFire(const Ref<SceneObject>& bullet, float xOff, float yOff) {
    (void)xOff;
    SceneObject* copy = bullet.get();
    if (!copy) return;
    const Vector3 m = muzzlePosition(pistol1_position);
    copy->setPosition({m.x, m.y, 0});
    // During preload the copy goes 10000 units above the muzzle instead of to it.
    if (isFirePreload) copy->setPosition({m.x, m.y + 10000, 0});

    const Vector3 hero = object().position();
    // In this mode the shot starts on the hero's own x, one unit below him for 1 and one above for
    // 2. The early return skips flyOutward, so facing and swimming do not change its direction.
    if (gioco_palla_UpDown) {
        setShotSpeed(copy, 100);
        const int upOrDown = mover().getUpOrDown();
        if (upOrDown == 1) copy->setPosition({hero.x, hero.y - 1, 0});
        else if (upOrDown == 2) copy->setPosition({hero.x, hero.y + 1, 0});
        return;
    }
    // kNoOffset means "stay at the muzzle". Any other value starts the shot from the hero's
    // position, one unit higher when he faces left: with the hero at y 2 and yOff 0.5 it starts at
    // 2.5 facing right and at 3.5 facing left.
    if (yOff != kNoOffset) copy->setPosition({hero.x, hero.y + yOff + (haRuotato ? 1.0f : 0.0f), 0});
    flyOutward(copy);
}

void CharacterMove::settaProtiettileFire2(const Ref<SceneObject>& bullet02) {
    SceneObject* copy = bullet02.get();
    if (!copy) return;
    const Vector3 m2 = muzzlePosition(pistol2_position);
    copy->setPosition({m2.x, m2.y, 0});
    // When the second muzzle is above world height 4, the shot starts half a unit below the first
    // muzzle instead. With the second at 4.6 and the first at 4.2, it starts at 3.7.
    if (copy->position().y > 4) {
        const Vector3 m1 = muzzlePosition(pistol1_position);
        copy->setPosition({m1.x, m1.y - 0.5f, 0});
    }
    // Comes after the height test so that preload wins over it.
    if (isFirePreload) copy->setPosition({m2.x, m2.y + 10000, 0});
    if (isNuota) swimOutward(copy);
    // Mirrored when facing left, swimming or not.
    if (CollisioneMissile* missile = missileOf(copy); missile && haRuotato) missile->roateBullet();
}

void CharacterMove::settaProtiettileFireYoffsset(const Ref<SceneObject>& bullet, float offsetY) {
    SceneObject* copy = bullet.get();
    if (!copy) return;
    const Vector3 m = muzzlePosition(pistol1_position);
    // In preload the 10000 replaces offsetY and is not added to it.
    copy->setPosition({m.x, m.y + (isFirePreload ? 10000 : offsetY), 0});
    flyOutward(copy);
}

void CharacterMove::settaProtiettileFire_SWORD(const Ref<SceneObject>& bullet, float offsetY) {
    SceneObject* copy = bullet.get();
    if (!copy) return;
    const Vector3 at = muzzlePosition(spadaFirePosition);
    // Keeps the z of the sword's muzzle, where the pistol shots are put at z 0.
    copy->setPosition({at.x, at.y + offsetY, at.z});
    // The power is written for each shot from the weapon selected at that moment.
    settaValoreColpoSuperSpada(bullet);
    flyOutward(copy);
}

void CharacterMove::settaValoreColpoSuperSpada(const Ref<SceneObject>& bulletCorrente) {
    if (CollisioneMissile* missile = missileOf(bulletCorrente.get()))
        missile->potenzaColpo = armSelect::getInstance()->getPowerBulletMagicArmaSelect();
}

void CharacterMove::doubleFire(const Ref<SceneObject>& bullet) {
    // Odd counts use the second barrel, even ones the first. The flash for weapon 13 comes on
    // multiples of three, so count 3 fires the second barrel with a flash and count 4 the first
    // without one.
    if (doubleFirePistol % 2 == 1) settaProtiettileFire2(bullet);
    else settaProtiettileFire(bullet, kNoOffset, kNoOffset);
    if (doubleFirePistol % 3 == 0 && armSelect::getInstance()->getNameArmSelect() == 13) {
        const Vector3 m = muzzlePosition(pistol1_position);
        flashAt(2, {m.x, m.y + 1, m.z});
    }
    // Has to stay last: it advances the counter, and both tests above must see the same count.
    cambiaAnimazioneDouble();
}

void CharacterMove::cambiaAnimazioneDouble() {
    // The name is taken before the count moves on, so the hands alternate.
    const std::string name =
        zStaticUtils::nameByChangeFire(armSelect::getInstance()->getNameArmSelect(), Ref<CharacterMove>(this));
    ++doubleFirePistol;
    startAnimazioneInModoCorrett(name);
}

SceneObject* CharacterMove::istanziaProiettile(const Ref<SceneObject>& proiettileINST) {
    SceneObject* shot = proiettileINST.get();
    if (!shot) return nullptr;
    // The shot's name is used to find the known template, and the copy is made from that one.
    const Ref<SceneObject> known = zStaticUtils::getProiettileByNameProiettilePooler(shot->name(), Ref<CharacterMove>(this));
    SceneObject* copy = zStaticUtils::istanziaDaPooler_1_objDefaultInst_2_pooler(known, poolerList);
    // The copy may come back inactive and is woken here, before the caller places it. The result
    // can be null.
    if (copy && !copy->activeSelf()) copy->setActive(true);
    return copy;
}

void CharacterMove::startAnimazioneInModoCorrett(const std::string& nomeAnimazione) {
    // A delayed call waiting under this name is dropped first, even when there is no animator to
    // play it on.
    cancelInvoke(nomeAnimazione);
    if (nomeAnimazione.empty() || !animation_fire) return;
    zStaticUtils::startAnimazioneInModoCorrett(nomeAnimazione, animation_fire);
}

void CharacterMove::sparaColpo2_double_rfile_conRitardo() {
    SceneObject* shot = proiettile_rifle_double_laser.get();
    if (!shot) return;
    // Instantiates a fresh copy, unlike the three methods below, which go through the pool.
    SceneObject* copy = SceneObject::instantiate(*shot);
    // The speed is set before placing, because a swimmer's shot has it negated there. In the other
    // order it would end at 50 instead of -50 and fly inward.
    setShotSpeed(copy, 50);
    settaProtiettileFire2(copy);
}

void CharacterMove::sparaColpo2Super_rfile_conRitardo() {
    SceneObject* copy = istanziaProiettile(proiettile_super_rifle_laser2);
    // No null test is needed: both this call and the next one return early without a copy.
    setShotSpeed(copy, 50);
    settaProtiettileFire2(copy);
}

void CharacterMove::super_super_proiettile_super_rifle_laser2_conRitardo() {
    SceneObject* copy = istanziaProiettile(super_proiettile_super_rifle_laser2);
    setShotSpeed(copy, 50);
    settaProtiettileFire2(copy);
}

void CharacterMove::super_super_proiettile_rifle_double_laser2_conRitardo() {
    SceneObject* copy = istanziaProiettile(super_proiettile_rifle_double_laser2);
    setShotSpeed(copy, 50);
    settaProtiettileFire2(copy);
}

SceneObject* CharacterMove::rotateBullet(SceneObject* bullet) {
    if (!bullet) return bullet;
    Vector3 e = bullet->localEulerAngles();
    // Half a turn about the local y axis, relative to the present angle, so a second call on the
    // same bullet brings it back to its first facing.
    e.y -= 180;
    bullet->setLocalEulerAngles(e);
    return bullet;
}
