/*
 * Switches another object on from the enable callback; an unset reference is skipped.
 */
#include "utils/Attivami.h"

#include "engine/scene_object.h"

void Attivami::onEnable() {
    if (engine::SceneObject* o = oggettoDaAtttivare.get()) o->setActive(true);
}

ENGINE_REGISTER_COMPONENT(Attivami, r) { r.field("oggettoDaAtttivare", &Attivami::oggettoDaAtttivare); }
