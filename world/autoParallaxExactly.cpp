/*
 * Places a layer from the main camera's x and an anchor X worked out in start, divided by offset,
 * which must not be 0. The reference's height and depth are read again at each physics step, but
 * its x enters the placement only through start, so moving it sideways later does not move the
 * layer.
 */
#include "world/autoParallaxExactly.h"

#include "engine/camera.h"
#include "engine/scene_object.h"

void autoParallaxExactly::start() {
    engine::SceneObject* ref = objectREalPosition.get();
    if (!ref) return;
    const float refX = ref->position().x;
    if (enableFollia) {
        // Replaces the editor's shift so that a following layer meets the reference when the
        // camera does. With refX 20, offset 4 and addspeedOffeset 0, offsetRis is 200, the shift
        // 40 and X 60; a camera at 20 then gives (60 + 20) / 4 = 20.
        offsetRis = (offset - 2) * 100;
        scosatamentoIniziale = refX * offsetRis / 100;
    }
    // Applied with or without enableFollia; in a following layer it changes the final x by
    // -addspeedOffeset / offset.
    scosatamentoIniziale = scosatamentoIniziale - addspeedOffeset;
    X = refX + scosatamentoIniziale;
}

void autoParallaxExactly::onEnable() {
    updateParallax = false;
    invoke("changeClock", 0.1f);
}

void autoParallaxExactly::fixedUpdate() { updatexPosition(); }

void autoParallaxExactly::changeClock() { updateParallax = true; }

void autoParallaxExactly::updatexPosition() {
    engine::Camera* cam = engine::Camera::main();
    engine::SceneObject* ref = objectREalPosition.get();
    if (!cam || !ref) return;
    const float c = cam->object().position().x;
    const engine::Vector3 r = ref->position();
    // The camera x is added when following, unlike autoParallax's difference.
    const float x = followCamera ? (X + c) / offset : (X - c) / offset;
    object().setPosition({x, r.y, r.z});
}

bool autoParallaxExactly::isStartParallase() {
    engine::Camera* cam = engine::Camera::main();
    engine::SceneObject* ref = objectREalPosition.get();
    if (!cam || !ref) return false;
    const float c = cam->object().position().x;
    const float r = ref->position().x;
    return c + 45 > r - 45 && c - 45 < r + 45;
}

ENGINE_REGISTER_COMPONENT(autoParallaxExactly, r) {
    r.field("objectREalPosition", &autoParallaxExactly::objectREalPosition);
    r.field("enableFollia", &autoParallaxExactly::enableFollia);
    r.field("scosatamentoIniziale", &autoParallaxExactly::scosatamentoIniziale);
    r.field("scosatamentoY", &autoParallaxExactly::scosatamentoY);
    r.field("addspeedOffeset", &autoParallaxExactly::addspeedOffeset);
    r.field("offsetRis", &autoParallaxExactly::offsetRis);
    r.field("offsetdiff", &autoParallaxExactly::offsetdiff);
    r.field("updateParallax", &autoParallaxExactly::updateParallax);
    r.field("X", &autoParallaxExactly::X);
    r.field("offset", &autoParallaxExactly::offset);
    r.field("followCamera", &autoParallaxExactly::followCamera);
    r.method("changeClock", &autoParallaxExactly::changeClock);
    r.method("updatexPosition", &autoParallaxExactly::updatexPosition);
    r.method("isStartParallase", &autoParallaxExactly::isStartParallase);
}
