/*
 * Shows one of three story objects, chosen by a stored integer that is read again on each call.
 */
#include "shell/GestoreStartFumetto.h"

#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

void GestoreStartFumetto::avviaScenaCorretta() {
    const int tag = zStaticUtils::getValueFromSharedPreferencesInt(tag_storia);
    engine::SceneObject* chosen = tag == tag_storia_drago      ? storiaDrago.get()
                                  : tag == tag_storia_iniziale ? storiaIniziale.get()
                                                               : stroiaScorpioneTrasform.get();
    // An unset reference leaves the scene unchanged. Nothing here hides the other two objects, so
    // a second call under another stored value leaves both stories shown.
    if (chosen) chosen->setActive(true);
}

ENGINE_REGISTER_COMPONENT(GestoreStartFumetto, r) {
    r.field("storiaIniziale", &GestoreStartFumetto::storiaIniziale);
    r.field("storiaDrago", &GestoreStartFumetto::storiaDrago);
    r.field("stroiaScorpioneTrasform", &GestoreStartFumetto::stroiaScorpioneTrasform);
    r.method("avviaScenaCorretta", &GestoreStartFumetto::avviaScenaCorretta);
    r.method("returnToScene", &GestoreStartFumetto::returnToScene);
}
