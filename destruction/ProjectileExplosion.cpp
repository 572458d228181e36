#include "destruction/ProjectileExplosion.h"

#include <stdexcept>

#include "engine/scene_object.h"
#include "weapons/CollisioneMissile.h"

using engine::SceneObject;

void ProjectileExplosion::explodeAndDestroy(CollisioneMissile& shot) {
    SceneObject& o = shot.object();
    // A projectile already on its way out (or back in its pool) has exploded.
    if (o.isDestroying() || !o.activeInHierarchy()) return;
    SceneObject* exp = nullptr;
    // An explosion list the content cuts short leaves the shot without one; the shot still ends.
    try {
        exp = shot.getEsplosioneCorrispettivaAlColpo();
    } catch (const std::out_of_range&) {
    }
    if (exp) SceneObject::instantiate(*exp, o.position(), exp->rotation());
    if (shot.isPooledFrom) o.setActive(false);
    else SceneObject::destroy(&o);
}
