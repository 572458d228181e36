#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Sprite;
}

// Dresses the pieces of an explosion template: child i's grandchild gets
// sprite i, turned to a random angle. The object has one child more than
// there are sprites; the last child is left as it is.
class ExplosionAnimazioneContrllata : public engine::Component {
public:
    // One sprite per piece, in child order. (scene)
    std::vector<std::shared_ptr<engine::Sprite>> listaSprite;
    // The object's direct children, taken at start.
    std::vector<engine::Ref<engine::SceneObject>> listaFigli;

    void start() override;
    // A pooled copy is dressed again at every revival, not only at its first start.
    void onEnable() override;
    // Nothing changes unless the children are one more than the sprites.
    void settaSprite();
};
