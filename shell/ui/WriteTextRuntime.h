#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "shell/ui/WriteTextRuntimeNew.h"

namespace engine {
class Animator;
}

// The typewriter that may end with an animation instead: with animatorObj
// set, its controller stands frozen while the text is written and then plays
// nameAnimation at speedAnim, and nothing is hidden.
class WriteTextRuntime : public WriteTextRuntimeNew {
public:
    float speedAnim = 1;
    std::string nameAnimation;
    engine::Ref<engine::SceneObject> animatorObj;

    void awake() override;
    void deactObject() override;

private:
    engine::Ref<engine::Animator> anim;
};
