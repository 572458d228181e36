#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// A world picker: hides the world panel and shows the chosen world's level
// panel. Only world 1 has one.
class MenuScriptSelectWorld : public engine::Component {
public:
    static constexpr int tag_world_1 = 1;
    static constexpr int tag_world_2 = 2;
    static constexpr int tag_world_3 = 3;

    engine::Ref<engine::SceneObject> worldPanel, levelPanel_1, levelPanel_2, levelPanel_3;

    void worldSelect(int number_worldSelect);
};
