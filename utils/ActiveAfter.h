#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// Shows sceneLoad, or else its first child (hiding deactiveObjectOnStart),
// secondAfter seconds after it starts, or at once for 0 or less.
class ActiveAfter : public engine::Component {
public:
    engine::Ref<engine::SceneObject> deactiveObjectOnStart;
    engine::Ref<engine::SceneObject> sceneLoad;
    float secondAfter = 0;

    void start() override;
    void attiva();
};
