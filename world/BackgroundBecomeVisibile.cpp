/*
 * Shortly after start, walks the game's objects once and adds an OnBecome to those on the
 * background layer that have none.
 */
#include "world/BackgroundBecomeVisibile.h"

#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "utils/OnBecome.h"

namespace {
const char* const kBackgroundLayerName = "background2";
}

void BackgroundBecomeVisibile::start() { invoke("filterByLayer", 0.01f); }

void BackgroundBecomeVisibile::delayLayer() { filterByLayer(); }

void BackgroundBecomeVisibile::filterByLayer() {
    engine::Game& game = engine::Game::current();
    const int layer = game.settings().layerFromName(kBackgroundLayerName);
    // A negative index means the layer name was not found, so the walk is given up.
    if (layer < 0) {
        engine::Log::error(describe() + ": the project declares no layer \"background2\"");
        return;
    }
    for (engine::SceneObject* o : game.allObjects()) {
        if (o->isTemplate() || !o->activeInHierarchy() || o->layer() != layer) continue;
        // The check lets the walk be repeated without giving an object a second OnBecome.
        if (!o->getComponent<OnBecome>()) o->addComponent<OnBecome>();
    }
}

ENGINE_REGISTER_COMPONENT(BackgroundBecomeVisibile, r) {
    r.method("delayLayer", &BackgroundBecomeVisibile::delayLayer);
    r.method("filterByLayer", &BackgroundBecomeVisibile::filterByLayer);
}
