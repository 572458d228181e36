/*
 * Starts a whole list of moving objects with one call. The zone trigger, restart_and_play and
 * delayControlStart lead to startTranslateElement, where startEffettuato lets a set start once
 * until restart_and_play clears it.
 */
#include "world/GestoreMultipleTranslate.h"

#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "utils/z_nomi.h"
#include "world/RotateAnimationController.h"
#include "world/TranslateLeftRightUpDown.h"

void GestoreMultipleTranslate::onTriggerEnter2D(engine::Collider2D& other) {
    if (starIfTrigger && other.compareTag(z_nomi::collison_player)) startTranslateElement();
}

void GestoreMultipleTranslate::startTranslateElement() {
    // An empty list returns without setting the flag, so a list filled later can still be started.
    if (listaTranslateObject.empty() || startEffettuato) return;
    for (const engine::Ref<engine::SceneObject>& ref : listaTranslateObject) {
        engine::SceneObject* entry = ref.get();
        if (!entry) continue;
        // The two components are looked up independently: an entry with both gets both started,
        // and one with neither is passed over.
        if (auto* platform = entry->getComponent<TranslateLeftRightUpDown>()) platform->startTransalte();
        if (auto* rotation = entry->getComponent<RotateAnimationController>()) rotation->animationPlay();
    }
    startEffettuato = true;
}

void GestoreMultipleTranslate::restart_and_play() {
    // The flag has to be cleared first, or the call below would return at its guard after an
    // earlier start.
    startEffettuato = false;
    startTranslateElement();
}

ENGINE_REGISTER_COMPONENT(GestoreMultipleTranslate, r) {
    r.field("listaTranslateObject", &GestoreMultipleTranslate::listaTranslateObject);
    r.field("startEffettuato", &GestoreMultipleTranslate::startEffettuato);
    r.field("starIfTrigger", &GestoreMultipleTranslate::starIfTrigger);
    r.method("startTranslateElement", &GestoreMultipleTranslate::startTranslateElement);
    r.method("restart_and_play", &GestoreMultipleTranslate::restart_and_play);
    r.method("delayControlStart", &GestoreMultipleTranslate::delayControlStart);
}
