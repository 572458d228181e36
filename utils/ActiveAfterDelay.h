#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// Shows blackStop when it starts; delayStart seconds later hides it and
// shows goActive (only when goActive is set).
class ActiveAfterDelay : public engine::Component {
public:
    engine::Ref<engine::SceneObject> blackStop;
    float delayStart = 0;
    engine::Ref<engine::SceneObject> goActive;

    void start() override;
    void attivaGo();
};
