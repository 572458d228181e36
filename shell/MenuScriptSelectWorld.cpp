/*
 * Swaps one menu panel for another. The world panel is hidden whatever number arrives, and each
 * panel reference is resolved and tested before use, so an unset one is skipped. Registration
 * binds the panels and the handler by name.
 */
#include "shell/MenuScriptSelectWorld.h"

#include "engine/scene_object.h"

void MenuScriptSelectWorld::worldSelect(int number_worldSelect) {
    if (engine::SceneObject* worlds = worldPanel.get()) worlds->setActive(false);
    // Worlds 2 and 3 have no level panel of their own yet.
    if (number_worldSelect == tag_world_1)
        if (engine::SceneObject* levels = levelPanel_1.get()) levels->setActive(true);
}

ENGINE_REGISTER_COMPONENT(MenuScriptSelectWorld, r) {
    r.field("worldPanel", &MenuScriptSelectWorld::worldPanel);
    r.field("levelPanel_1", &MenuScriptSelectWorld::levelPanel_1);
    r.field("levelPanel_2", &MenuScriptSelectWorld::levelPanel_2);
    r.field("levelPanel_3", &MenuScriptSelectWorld::levelPanel_3);
    r.method("worldSelect", &MenuScriptSelectWorld::worldSelect);
}
