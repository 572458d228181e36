#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

// On a chain's parent: makes every link passable for a moment, then solid
// again, and keeps making them solid every secondDealy seconds from then on.
class DisableChainTime : public engine::Component {
public:
    float secondDealy = 0.5f;  // (scene)
    std::vector<engine::Ref<engine::SceneObject>> listaFigli;

    void start() override;

    void disableChainSecond();
    void ripristinaTag();
};
