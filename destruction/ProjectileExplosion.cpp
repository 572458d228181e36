#include "destruction/ProjectileExplosion.h"

#include "engine/scene_object.h"
#include "weapons/CollisioneMissile.h"

using engine::SceneObject;

void ProjectileExplosion::explodeAndDestroy(CollisioneMissile& shot) {
    SceneObject& o = shot.object();
    // A projectile already on its way out (or back in its pool) has exploded.
    if (o.isDestroying() || !o.activeInHierarchy()) return;
    if (SceneObject* exp = shot.getEsplosioneCorrispettivaAlColpo())
        SceneObject::instantiate(*exp, o.position(), exp->rotation());
    if (shot.isPooledFrom) o.setActive(false);
    else SceneObject::destroy(&o);
}
