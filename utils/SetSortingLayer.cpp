/*
 * Resolves a renderer at start or, failing that, on a later frame, then copies the layer name and
 * order into it on every update.
 */
#include "utils/SetSortingLayer.h"

void SetSortingLayer::start() {
    if (!MyRenderer)
        if (engine::SceneObject* o = renderObject.get()) MyRenderer = o->getComponent<engine::Renderer>();
}

void SetSortingLayer::update() {
    // While the reference is empty this look-up repeats each frame, so a renderer added to the
    // object later is still picked up.
    if (!MyRenderer) MyRenderer = getComponent<engine::Renderer>();
    engine::Renderer* r = MyRenderer.get();
    if (!r) return;
    r->sortingLayerName = MySortingLayer;
    r->sortingOrder = MySortingOrderInLayer;
}

ENGINE_REGISTER_COMPONENT(SetSortingLayer, r) {
    r.field("renderObject", &SetSortingLayer::renderObject);
    r.field("MyRenderer", &SetSortingLayer::MyRenderer);
    r.field("MySortingLayer", &SetSortingLayer::MySortingLayer);
    r.field("MySortingOrderInLayer", &SetSortingLayer::MySortingOrderInLayer);
}
