#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// The crate's child trigger: projectiles spin the crate, blades shove it (at most once per 0.05 s).
class CassaSpadaCollisiom : public engine::Component {
public:
    static constexpr float kShotTorque = 3300;
    static constexpr float kBladeForce = 3420;
    static constexpr float kBladeLock = 0.05f;

    engine::Ref<engine::SceneObject> cassa;  // the crate blades push (scene)
    engine::Ref<CharacterMove> player;
    bool disableCollisionSword = false;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void disableCollisionSwordFinish() { disableCollisionSword = false; }
};
