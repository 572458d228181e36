#pragma once

#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

// The cyclic handing-out that ObjectPooler, ObjectPoller1 and ObjectPoller2 share.
namespace cyclic_pool {
using ObjectList = std::vector<engine::Ref<engine::SceneObject>>;
// pulledAmount inactive copies of the template; none without a template.
ObjectList makeCopies(const engine::Ref<engine::SceneObject>& pooledObject, int pulledAmount);
// The copy after the one handed out last, skipping index 0 on every round
// (the first request gives index 1); nullptr when the index falls past the
// end of a list of fewer than two copies.
engine::SceneObject* next(const ObjectList& list, int& counter);
}  // namespace cyclic_pool

// Makes a fixed number of inactive copies of one template at start and hands
// them out in turn, neither moved nor activated.
class ObjectPooler : public engine::Component {
public:
    // The instance created last (ObjectPoller3 to ObjectPoller10 included).
    static inline engine::Ref<ObjectPooler> current;

    engine::Ref<engine::SceneObject> pooledObject;
    int pulledAmount = 20;
    // Not consulted: the list never grows.
    bool willGrow = true;

    void awake() override;
    void start() override;
    // nullptr before start.
    engine::SceneObject* getPooledObject();

private:
    std::optional<cyclic_pool::ObjectList> listPooledObject;
    int counter = 0;
};
