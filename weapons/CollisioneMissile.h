#pragma once

#include "engine/component.h"

// The projectile component that every projectile template carries. Its
// flight and contact rules come with the projectile's own behaviour; what is
// here is what the firing code and the pool registry set and read.
class CollisioneMissile : public engine::Component {
public:
    // Units per second; set by the firing code on each fresh copy.
    float speed = 0;
    // The damage enemies take from this projectile.
    int potenzaColpo = 0;
    // Pool-owned: the projectile's end deactivates its object instead of destroying it.
    bool isPooledFrom = false;
    // The red axe was thrown while the hero faced left.
    bool isRuotatoOnfireStartAxeRed = false;

    void setIsPooledFrom(bool ispool) { isPooledFrom = ispool; }
    void setIsRuotatoOnfireStartAxeRed(bool setValue) { isRuotatoOnfireStartAxeRed = setValue; }
    // The explosion template that goes with the projectile's name, read on a
    // template before any copy starts; nullptr for a name without one.
    engine::SceneObject* getEsplosioneCorrispettivaAlColpo() const;
};
