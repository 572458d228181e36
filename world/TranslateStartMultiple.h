#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider2D;
}

// A zone that starts a list of translating platforms once, when the hero's
// 2D body enters it.
class TranslateStartMultiple : public engine::Component {
public:
    bool startEffettuato = false;
    std::vector<engine::Ref<engine::SceneObject>> listaTranslateObject;  // (scene)

    void onTriggerEnter2D(engine::Collider2D& other) override;

    void startTranslateElement();
};
