#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider2D;
}

// Starts a set of translating platforms and rotating objects once: when a
// lever's rotation asks, when the hero enters its zone (starIfTrigger), or
// when content calls it.
class GestoreMultipleTranslate : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> listaTranslateObject;  // (scene)
    bool startEffettuato = false;
    bool starIfTrigger = false;  // (scene)

    void onTriggerEnter2D(engine::Collider2D& other) override;

    void startTranslateElement();
    bool isStartEffettuato() const { return startEffettuato; }
    void restart_and_play();
    void delayControlStart() { startTranslateElement(); }
};
