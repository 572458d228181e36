#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// The component of enemy bullet templates.
class EnemyBullet : public engine::Component {
public:
    // Its explosion template; may be none.
    engine::Ref<engine::SceneObject> esplosioneSelezionata;
    // An object carrying a MultiEnemyBullet; may be none.
    engine::Ref<engine::SceneObject> multiFireExplosion;

    // Drops the pending delayed self-destruction, so that a template
    // registered as a pool is not destroyed.
    void canceInvokeAutodestroy();
    // The bullet hit the hero: one damage step of one point.
    void decreaseHelathPoints();
};
