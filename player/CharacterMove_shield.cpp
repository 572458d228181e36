// The shield pose (an animation with a box collider that enemies detect)
// and the green barriers, copies of templates placed ahead of the hero.
#include "engine/animator.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

// Does nothing for a missing object or one without a box collider, so both callers may pass
// whatever the reference holds.
void enableShieldCollider(SceneObject* shield, bool on) {
    if (!shield) return;
    if (auto* box = shield->getComponent<engine::BoxCollider>()) box->setEnabled(on);
}

}  // namespace

// The lasers are switched off before the guard, so they go out even when the pose is refused, for
// example on a rope or with the shield already up.
void CharacterMove::showShield() {
    deattivaAllLaser();
    if (isInRope || !shieldAnimatior || isInShield || isStopFire) return;
    zStaticUtils::forceCloseLAserAll(&listaArmiDaFuoco);
    tagSword = shieldAnimatior->object().name();
    // A pending call would otherwise run in the middle of the pose.
    cancelInvoke("rinfoderaPistola");
    if (SceneObject* bare = bracciaAnimazione.get()) bare->setActive(false);
    if (SceneObject* arm = object_animation_Fire.get()) arm->setActive(false);
    if (SceneObject* shield = shield1.get()) shield->setActive(true);
    enableShieldCollider(scudo.get(), true);
    zStaticUtils::playAnimation(shieldAnimatior, "shield_animation");
    if (SceneObject* sheath = foderaSword.get()) sheath->setActive(true);
    // ripristinaDalNuoto() reads this flag to keep the bare arms hidden while the shield is up.
    isInShield = true;
}

void CharacterMove::shieldOff() {
    // An early direct call must drop the delayed one, or that would cut short the next pose.
    cancelInvoke("shieldOff");
    if (!shieldAnimatior || !isInShield) return;
    enableShieldCollider(scudo.get(), false);
    if (SceneObject* bare = bracciaAnimazione.get()) bare->setActive(true);
    zStaticUtils::playAnimation(shieldAnimatior, "shield_animation_reverse");
    isInShield = false;
    if (isNuota) zStaticUtils::playAnimation(animatorBraccia, z_nomi::nuota_animazione_braccia);
}

void CharacterMove::BarrieraVerde() {
    // Mirrors the offsets for a turned hero: with the muzzle at x 10 the barrier lands at 13, or
    // at 7 when haRuotato is set.
    const float side = haRuotato ? -1.0f : 1.0f;
    SceneObject* barrier = SceneObject::instantiate(*barrier_green_another.checked());
    const Vector3 muzzle = pistol1_position.checked()->position();
    barrier->setPosition({muzzle.x + 3 * side, muzzle.y + 1.4f, barrier->position().z});
    const Vector3 hero = object().position();
    flashAt(3, {hero.x + 6.5f * side, hero.y, hero.z});
    if (fireBar && !isRunnerGame()) setFireBarZero();
}

void CharacterMove::BarrieraBlue() {
    const Vector3 hero = object().position();
    SceneObject::instantiate(*barrier_green.checked())->setPosition({hero.x, hero.y + 1.4f, 3});
    flashAt(10, hero);
}
