#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// A bubble that bursts after a random 1 to 3 s, or at every physics step
// once past `maxUpper`, and goes 1 s after its first burst.
class BollaEsplodi : public engine::Component {
public:
    // The burst; its first child is the visible part. (scene)
    engine::Ref<engine::SceneObject> esplosioneBolla;
    float rangeTimerExplosion = 0;
    float maxUpper = 0;  // x past which it bursts (scene)

    void start() override;
    void fixedUpdate() override;

    void expBubble();
    void destroyConRitardo();
};
