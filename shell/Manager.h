#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Sprite;
}

// Registers and warms up the enemies' hit sound, and can collect the
// sprites every loaded object shows.
class Manager : public engine::Component {
public:
    // Distinct by name.
    std::vector<std::shared_ptr<engine::Sprite>> listaSprtInScene;

    void start() override;

    void colpiNemici();
    // Collects the sprites once, until unloadSprite_and_destroy_gameObject.
    void loadOnLatency();
    void addSpriteInList(const std::shared_ptr<engine::Sprite>& sprite);
    void unloadSprite_and_destroy_gameObject();

private:
    void addSpriteOf(engine::SceneObject* o);
    // Each child's own descendants first, then the child.
    static void GetAllChilds(engine::SceneObject* o, std::vector<engine::SceneObject*>& out);

    bool isFirstCalled = false;
    std::vector<engine::Ref<engine::SceneObject>> allGameObj_in_scene;
};
