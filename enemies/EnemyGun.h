#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

// A small fixed enemy gun: every `intervallo` seconds it fires one copy of
// its enemy-bullet template from its own place towards the hero.
// Still to come: the enemy gun's own fields and fire sequences replace this
// least form, which lets the demo show enemy bullets meanwhile.
class EnemyGun : public engine::Component {
public:
    std::string colpo;       // resource path of the bullet template (scene)
    float intervallo = 2;    // seconds between shots (scene)
    float speed = 10;        // the bullet's speed, world units per second (scene)

    void start() override;
    void spara();

private:
    engine::Ref<engine::SceneObject> template_;
};
