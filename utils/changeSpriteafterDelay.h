#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// timeChangeSprite seconds after it starts, its own sprite renderer takes the
// sprite that the renderer of `sprite` shows at that moment.
class changeSpriteafterDelay : public engine::Component {
public:
    float timeChangeSprite = 0;
    engine::Ref<engine::SceneObject> sprite;

    void start() override;
    void startChange();
};
