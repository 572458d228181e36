/*
 * Hides the sprites of direct children once, at start, so a child added later is not touched.
 */
#include "utils/SpriteRemove.h"

#include "engine/renderer.h"
#include "engine/scene_object.h"

void SpriteRemove::start() {
    for (engine::SceneObject* child : object().children())
        if (auto* s = child->getComponent<engine::SpriteRenderer>()) s->setEnabled(false);
}

ENGINE_REGISTER_COMPONENT(SpriteRemove, r) {}
