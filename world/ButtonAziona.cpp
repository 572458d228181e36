/*
 * Runs a button that can depend on others: a press goes through once the listed preceding buttons
 * have isButtonPremuto set, then sets this button's own flag, which buttons listing this one read
 * in turn. A refused press changes nothing and is not remembered, so it has to be repeated later.
 */
#include "world/ButtonAziona.h"

#include "destruction/MultiExplosionScript.h"
#include "engine/scene_object.h"
#include "utils/AnimationFadeInOut.h"

void ButtonAziona::start() {
    if (engine::SceneObject* lit = accendiBottone.get(); lit && lit->activeSelf()) lit->setActive(false);
}

// Entries without a ButtonAziona are passed over.
bool ButtonAziona::isBottoniPrecedentiPremuti() const {
    // An empty list lets the press through.
    for (const engine::Ref<engine::SceneObject>& ref : listaBottoniPrecedenti) {
        const engine::SceneObject* entry = ref.get();
        const ButtonAziona* button = entry ? entry->getComponent<ButtonAziona>() : nullptr;
        if (button && !button->isButtonPremuto) return false;
    }
    return true;
}

// A repeated press sets the traps off again.
void ButtonAziona::azionaBottone() {
    if (!isBottoniPrecedentiPremuti()) return;
    isButtonPremuto = true;
    // The fader is destroyed with the first accepted press, so later ones skip the picture.
    // Without a fader the picture stays unlit, yet the press still counts and sets off the traps.
    if (auto* fader = getComponent<AnimationFadeInOut>()) {
        if (engine::SceneObject* lit = accendiBottone.get()) lit->setActive(true);
        engine::SceneObject::destroy(fader);
    }
    for (const engine::Ref<engine::SceneObject>& ref : listaDaDistruggere)
        if (engine::SceneObject* entry = ref.get())
            if (auto* trap = entry->getComponent<MultiExplosionScript>()) trap->explosion();
}

ENGINE_REGISTER_COMPONENT(ButtonAziona, r) {
    r.field("accendiBottone", &ButtonAziona::accendiBottone);
    r.field("listaDaDistruggere", &ButtonAziona::listaDaDistruggere);
    r.field("listaBottoniPrecedenti", &ButtonAziona::listaBottoniPrecedenti);
    r.field("isButtonPremuto", &ButtonAziona::isButtonPremuto);
    r.method("azionaBottone", &ButtonAziona::azionaBottone);
    r.method("isButtonPremutoQuestion", &ButtonAziona::isButtonPremutoQuestion);
    r.method("isBottoniPrecedentiPremuti", &ButtonAziona::isBottoniPrecedentiPremuti);
}
