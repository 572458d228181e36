#pragma once

class CollisioneMissile;

// A projectile that hits a block or a crate ends there: its explosion (by its
// name) shows where it was and the projectile goes, once.
class ProjectileExplosion {
public:
    static void explodeAndDestroy(CollisioneMissile& shot);
};
