/*
 * Places a layer at each update from the main camera's distance to the reference X, divided by
 * offset, which must not be 0.
 */
#include "world/autoParallax.h"

#include "engine/camera.h"
#include "engine/scene_object.h"

void autoParallax::start() {
    if (engine::Camera* cam = engine::Camera::main()) X = cam->object().position().x + scosatamentoIniziale;
}

void autoParallax::update() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const float c = cam->object().position().x;
    // With X 10, offset 4 and the camera at 18, the layer sits at 2 when following and at -2
    // otherwise.
    const float x = followCamera ? (c - X) / offset : (X - c) / offset;
    // The layer's depth is always put back to 0.
    object().setPosition({x, scosatamentoY, 0});
}

ENGINE_REGISTER_COMPONENT(autoParallax, r) {
    r.field("scosatamentoIniziale", &autoParallax::scosatamentoIniziale);
    r.field("scosatamentoY", &autoParallax::scosatamentoY);
    r.field("X", &autoParallax::X);
    r.field("offset", &autoParallax::offset);
    r.field("followCamera", &autoParallax::followCamera);
}
