/*
 * Sets the mesh renderer's sorting layer and order in awake, then gives its materials fixed render
 * queues in start, using the renderer that awake stored.
 */
#include "utils/MeshSortingOrder.h"

#include <memory>
#include <vector>

#include "engine/material.h"

namespace {
constexpr int kFirstMaterialQueue = -9;
constexpr int kOtherMaterialsQueue = -10;
}  // namespace

void MeshSortingOrder::awake() {
    rend = getComponent<engine::MeshRenderer>();
    if (engine::MeshRenderer* r = rend.get()) {
        r->sortingLayerName = layerName;
        r->sortingOrder = order;
    }
}

void MeshSortingOrder::start() {
    engine::MeshRenderer* r = rend.get();
    if (!r || r->sharedMaterials.empty()) return;
    // The renderer's own copies, so the shared materials of other meshes keep their queues.
    std::vector<std::shared_ptr<engine::Material>> mats = r->materials();
    // Three materials get -9, -10 and -10. The index decides, so an empty first slot does not pass
    // -9 on to the second.
    for (std::size_t i = 0; i < mats.size(); ++i)
        if (mats[i]) mats[i]->setRenderQueue(i == 0 ? kFirstMaterialQueue : kOtherMaterialsQueue);
}

ENGINE_REGISTER_COMPONENT(MeshSortingOrder, r) {
    r.field("layerName", &MeshSortingOrder::layerName);
    r.field("order", &MeshSortingOrder::order);
    r.field("rend", &MeshSortingOrder::rend);
}
