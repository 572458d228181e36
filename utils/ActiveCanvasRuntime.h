#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// Shows canvasObject when it starts.
class ActiveCanvasRuntime : public engine::Component {
public:
    engine::Ref<engine::SceneObject> canvasObject;

    void start() override;
    void MakeActive();
};
