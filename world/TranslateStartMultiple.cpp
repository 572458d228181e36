/*
 * Passes the hero's entry on to each listed object that carries a TranslateLeftRightUpDown, by
 * calling its startTransalte; a flag makes later entries do nothing.
 */
#include "world/TranslateStartMultiple.h"

#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "utils/z_nomi.h"
#include "world/TranslateLeftRightUpDown.h"

void TranslateStartMultiple::onTriggerEnter2D(engine::Collider2D& other) {
    if (other.compareTag(z_nomi::collison_player)) startTranslateElement();
}

void TranslateStartMultiple::startTranslateElement() {
    // An empty list leaves the flag unset, so a list filled later can still be started.
    if (listaTranslateObject.empty() || startEffettuato) return;
    for (const engine::Ref<engine::SceneObject>& ref : listaTranslateObject)
        if (engine::SceneObject* entry = ref.get())
            if (auto* platform = entry->getComponent<TranslateLeftRightUpDown>()) platform->startTransalte();
    // Set after the loop even if some entries had no platform to start.
    startEffettuato = true;
}

ENGINE_REGISTER_COMPONENT(TranslateStartMultiple, r) {
    r.field("startEffettuato", &TranslateStartMultiple::startEffettuato);
    r.field("listaTranslateObject", &TranslateStartMultiple::listaTranslateObject);
    r.method("startTranslateElement", &TranslateStartMultiple::startTranslateElement);
}
