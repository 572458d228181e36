#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

// On the object that carries the level's main pool registry; also finds the
// cyclic poolers among its direct children by name.
class PoolerList : public engine::Component {
public:
    static inline const std::string tag_pooler = "--PoolerList";

    // The object's direct children, taken at start.
    std::vector<engine::Ref<engine::SceneObject>> listaPooler;
    // Set 0.01 s after start when the object has at least one child.
    bool isUpdateName = false;

    void start() override;
    void updateName();
    // The next copy of the first child of that name carrying an ObjectPoller1
    // or ObjectPoller2; nullptr for an empty name, before isUpdateName, or
    // when no child matches.
    engine::SceneObject* getPoolObject(const std::string& namePool) const;
};
