#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// A column of rising, fading bubbles: one copy of `bubbleVertical` every
// `timreRestart` seconds, each given the column's speed, fade and scale.
class GeneratoreBollaVerticale : public engine::Component {
public:
    // The bubble: a Move_up_down and an AnimationFadeInOut. (scene)
    engine::Ref<engine::SceneObject> bubbleVertical;
    float timreRestart = 1;  // seconds between bubbles (scene)
    float speedBolla = 0;    // (scene)
    float fadeSpeed = 0;     // (scene)
    float scaleBolla = 1;    // (scene)
    bool isRandomSizeBolla = false;  // not used (scene)
    float minSize = 0, maxSize = 1;  // not used (scene)

    void start() override;
    // Emits one bubble and schedules the next.
    void restartBubble();
    void randomSizeBolla() {}
};
