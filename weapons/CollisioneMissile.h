#pragma once

#include "engine/component.h"
#include "engine/math.h"

// The projectile component that every projectile template carries. Its
// flight and contact rules come with the projectile's own behaviour; what is
// here is what the firing code and the pool registry set and read.
class CollisioneMissile : public engine::Component {
public:
    // The folder prefix a started copy puts before its template's name;
    // enemies and breakables tell the weapon by the resulting name.
    static constexpr const char* kNamePrefix = "Proiettili/";

    // Units per second; set by the firing code on each fresh copy.
    float speed = 0;
    // The damage enemies take from this projectile.
    int potenzaColpo = 0;
    // Pool-owned: the projectile's end deactivates its object instead of destroying it.
    bool isPooledFrom = false;
    // The red axe was thrown while the hero faced left.
    bool isRuotatoOnfireStartAxeRed = false;
    // Unit flight direction given by setDirection, and whether one was given.
    engine::Vector2 direction{0, 0};
    bool isDirectionSet = false;

    // Renames the copy "Proiettili/" + its template's name.
    void start() override;

    void setIsPooledFrom(bool ispool) { isPooledFrom = ispool; }
    void setIsRuotatoOnfireStartAxeRed(bool setValue) { isRuotatoOnfireStartAxeRed = setValue; }
    // Keeps the normalised direction and turns the copy to atan2(y, x) degrees
    // about the depth axis.
    void setDirection(float x, float y);
    // Mirrors the heading to fly left: a depth-axis angle a becomes 180 - a
    // when positive, -(a + 180) when negative, -180 when 0.
    void roateBullet();
    // The explosion template that goes with the projectile's name, read on a
    // template before any copy starts; nullptr for a name without one.
    engine::SceneObject* getEsplosioneCorrispettivaAlColpo() const;
};
