/*
 * Turns contacts with the crate's trigger into motion of a rigidbody. A pistol bullet is told to
 * explode and puts a spin on the parent object, while a blade replaces the motion of cassa with a
 * sideways push. The hero's haRuotato flag picks the direction in both cases. A blade hit also
 * sets a lock, which a delayed call clears.
 */
#include "destruction/CassaSpadaCollisiom.h"

#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "weapons/CollisioneMissile.h"

void CassaSpadaCollisiom::start() { player = zStaticUtils::getPlayer(); }

void CassaSpadaCollisiom::onTriggerEnter(engine::Collider& other) {
    if (other.compareTag(z_nomi::bullet_pistol_one)) {
        if (auto* shot = other.object().getComponent<CollisioneMissile>()) shot->checkExplosionAndDestroy();
        const bool left = player.checked()->haRuotato;
        if (engine::SceneObject* padre = object().parent())
            if (auto* body = padre->getComponent<engine::Rigidbody>())
                body->addTorque({0, 0, left ? kShotTorque : -kShotTorque});
        return;
    }
    const engine::Ref<engine::Collider> ref(&other);
    if (!(zStaticUtils::isSpada(ref) || zStaticUtils::isSpadaElectric(ref)) || disableCollisionSword) return;
    if (!cassa) return;
    if (auto* body = cassa->getComponent<engine::Rigidbody>()) {
        // Clearing the velocity first makes the shove start from rest, so earlier motion neither
        // weakens nor adds to it.
        body->setVelocity({0, 0, 0});
        body->addForce({player.checked()->haRuotato ? -kBladeForce : kBladeForce, 0, 0});
    }
    disableCollisionSword = true;
    cancelInvoke("disableCollisionSwordFinish");
    invoke("disableCollisionSwordFinish", kBladeLock);
}

ENGINE_REGISTER_COMPONENT(CassaSpadaCollisiom, r) {
    r.field("cassa", &CassaSpadaCollisiom::cassa);
    r.field("disableCollisionSword", &CassaSpadaCollisiom::disableCollisionSword);
    // The delayed unlock is requested by this name, so the string here and those in onTriggerEnter
    // have to agree.
    r.method("disableCollisionSwordFinish", &CassaSpadaCollisiom::disableCollisionSwordFinish);
}
