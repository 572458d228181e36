#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
struct LightningArcHit;
}
class CharacterMove;
class PlayerInput;

// An outline box around an enemy: while the hero's body touches it he loses
// health and is lifted (unless he dives as a fireball); lightning arcs that
// strike the box hurt the enemy it belongs to.
class BoxColliderDiContorno : public engine::Component {
public:
    // The enemy (carrying EnemyColpito) of this box; none: arc hits are ignored. (scene)
    engine::Ref<engine::SceneObject> enemyCollider;

    void start() override;
    void onTriggerStay(engine::Collider& other) override;

    // The arc's hit message: one beam tick on the enemy; the record is not read.
    void VolmarnHit(const engine::LightningArcHit& hit);

private:
    engine::Ref<PlayerInput> player;  // the hero's mover, found at start
    engine::Ref<CharacterMove> p;     // the hero, found at start; none: contacts are ignored
};
