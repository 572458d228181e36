#pragma once

#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

// A cyclic pooler whose object takes the template's name at start, so that
// PoolerList finds it by that name.
class ObjectPoller2 : public engine::Component {
public:
    // The instance created last.
    static inline engine::Ref<ObjectPoller2> current;

    engine::Ref<engine::SceneObject> pooledObject;
    int pulledAmount = 20;
    // Not consulted: the list never grows.
    bool willGrow = true;
    // Empty until start.
    std::optional<std::vector<engine::Ref<engine::SceneObject>>> listPooledObject;

    void awake() override;
    void start() override;
    // nullptr before start.
    engine::SceneObject* getPooledObject();

private:
    int counter = 0;
};
