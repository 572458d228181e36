/*
 * Applies a sorting layer and order to the object's mesh renderer, and can attach a copied shadow
 * object to it on request.
 */
#include "utils/MeshOrderOk.h"

#include "utils/BlobFakeParameter.h"

void MeshOrderOk::awake() {
    rend = getComponent<engine::MeshRenderer>();
    if (engine::MeshRenderer* r = rend.get()) {
        r->sortingLayerName = layerName;
        r->sortingOrder = order;
    }
}

void MeshOrderOk::start() {
    rend = getComponent<engine::MeshRenderer>();
    engine::MeshRenderer* r = rend.get();
    // Only the order is applied again, so a change to layerName after awake has no effect here.
    if (r && !r->sharedMaterials.empty()) r->sortingOrder = order;
}

void MeshOrderOk::istanziaOmbraFake() {
    engine::SceneObject* original = blobFake.get();
    if (!original) return;
    // The offsets are read from the template; without them no copy is made.
    const BlobFakeParameter* param = original->getComponent<BlobFakeParameter>();
    if (!param) return;
    engine::SceneObject* shadow = engine::SceneObject::instantiate(*original);
    shadow->setParent(&object(), true);
    shadow->setPosition({0, 0, 0});
    // This local position is set last and decides where the shadow ends up, relative to the mesh.
    shadow->setLocalPosition({param->parameterPosX, param->parameterPosY, 0});
}

ENGINE_REGISTER_COMPONENT(MeshOrderOk, r) {
    r.field("blobFake", &MeshOrderOk::blobFake);
    r.field("layerName", &MeshOrderOk::layerName);
    r.field("order", &MeshOrderOk::order);
    r.field("rend", &MeshOrderOk::rend);
    r.method("istanziaOmbraFake", &MeshOrderOk::istanziaOmbraFake);
}
