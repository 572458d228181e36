#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// A background layer pushed by the hero's running speed each physics step
// while the hero is near its reference object; it waits a moment after
// every change of speed, and stands while the hero stands.
class autoParallaxByPlayer : public engine::Component {
public:
    engine::Ref<engine::SceneObject> objectREalPosition;  // editor
    engine::Ref<CharacterMove> player;
    float percentualeSpeed = 0;  // editor
    float lastPositionX = 0;     // hero x at the last move
    float lastPlayerSpeed = 0;
    bool isChangeSpeed = false;  // a speed change is settling

    void start() override;
    void fixedUpdate() override;

    void enable();
    void startMotion();
    // The hero within 30 units of the reference.
    bool isStartParallase();
};
